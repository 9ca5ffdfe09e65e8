// The built-in pictures, in the picture format of graphics/mapping.h. The
// ICO_ arrays are descriptions for TSysIcone (values 0 to 3 of a colour
// group, 2 the background); DESICO_WORLD is a 16-colour picture shown by the
// one drawing object, ICO_WORLD.
#ifndef ORVEX_DRAWINGS_DRAWINGS_H
#define ORVEX_DRAWINGS_DRAWINGS_H

#include "graphics/mapping.h"

extern const char DESICO_WORLD[32 * 32];
extern const char ICO_OK[16 * 11];
extern const char ICO_CANCEL[13 * 12];
extern const char ICO_CHECK[9 * 10];
extern const char ICO_RADIO1[16 * 16];    // ring shaded dark at the top: pressed
extern const char ICO_RADIO2[16 * 16];    // ring shaded light at the top: released
extern const char ICO_RADIO3[9 * 9];      // the dot
extern const char ICO_FRAME1[10 * 10];    // window-frame corners: top left,
extern const char ICO_FRAME2[10 * 10];    // top right,
extern const char ICO_FRAME3[10 * 10];    // bottom right,
extern const char ICO_FRAME4[10 * 10];    // bottom left

// 32 x 32 TIcone of DESICO_WORLD; a TMappingObject showing it never deletes it.
extern TIcone* ICO_WORLD;

void InitDrawings();
void DoneDrawings();

#endif
