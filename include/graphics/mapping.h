// Pictures compiled into the program, turned into pixmaps through a colour
// table and drawn: TIcone in the 16 system colours, TSysIcone in the 4
// colours of a colour group (rebuilt when the group changes), and the zone
// TMappingObject that shows one.
//
// Picture format: Width x Height bytes, row by row from the top, no padding;
// each byte an index into the colour table the pixmap is built with.
#ifndef ORVEX_GRAPHICS_MAPPING_H
#define ORVEX_GRAPHICS_MAPPING_H

#include "graphics/colors.h"
#include "graphics/zone.h"
#include "mecanism/disk.h"
#include "platform/gr/gr.h"

// Bits of TMapping::Options.
constexpr int MappingDeletedWithObject = 1;   // a TMappingObject showing it deletes it
constexpr int MappingOwnsDescription = 2;     // a TSysIcone frees its Description

// Colour tables (word 0 the count, then the colours), filled by InitMapping.
constexpr int IconeTableWords = NbSysColors + 1;
constexpr int SysIconeTableWords = NbGroupColors + 1;
extern GrColor IconeColorTable[IconeTableWords];                          // value k: NoSysColor[k]
extern GrColor SysIconeColorTable[NbColorGroups * SysIconeTableWords];    // table g at g * 5
inline GrColor* SysIconeTable(int group) { return SysIconeColorTable + group * SysIconeTableWords; }

class TMapping {
 public:
  TMapping();
  // Builds the pixmap from data (w x h bytes) through table; no pixmap when
  // data is null.
  TMapping(int w, int h, const char* data, const GrColor* table);
  TMapping(const TMapping&) = delete;
  TMapping& operator=(const TMapping&) = delete;
  virtual ~TMapping();

  void Init(GrPattern* pattern);
  // Copies the whole picture with its top-left pixel at screen (x, y),
  // within the current clip box; nothing without a pixmap.
  void Draw(int x, int y);
  virtual void SetColorGroup(char group);
  virtual void Read(TDisk* d);    // Width and Height
  virtual void Write(TDisk* d);

  GrPattern* Drawing;   // owned, or null
  int Width;
  int Height;
  int Options;
};

class TIcone : public TMapping {
 public:
  TIcone() = default;
  TIcone(int w, int h, const char* data);   // through IconeColorTable
  ~TIcone() override = default;
};

class TSysIcone : public TMapping {
 public:
  TSysIcone();
  // data is kept, not copied: the caller keeps it alive (built-in drawings).
  TSysIcone(int w, int h, const char* data);
  ~TSysIcone() override;

  void Init(const char* data);
  // Rebuilds the pixmap in the colours of group (0 to 4) when it changes.
  void SetColorGroup(char group) override;
  // Stream form: Width, Height, then Width x Height raw pixel bytes.
  void Read(TDisk* d) override;
  void Write(TDisk* d) override;

  const char* Description;   // the picture data
  char ColorGroup;           // group the pixmap is built for

 private:
  void Rebuild();
};

extern short REGTMAPPINGOBJECT;
extern const char* IDENTTMAPPINGOBJECT;   // "TMappingObject"

// A zone that shows a mapping and covers it exactly.
class TMappingObject : public TZone {
 public:
  TMappingObject();
  TMappingObject(int x, int y, TMapping* m);
  ~TMappingObject() override;

  void Init(TMapping* m);
  void Done();
  TAtom* Duplicate() override;
  void Draw(TRect& area) override;
  void SetColorGroup(char group) override;

  TMapping* Mapp;   // deleted with the object when its Options has bit 0
};

void InitMapping();
void DoneMapping();

#endif
