// Mappings: pictures made into pixmaps and drawn through a borrowed memory
// context; the 16-colour icon, the colour-group icon with its stream form,
// the zone that shows a mapping, and the two icon colour tables.
#include "graphics/mapping.h"

#include <memory>

#include "common/error.h"
#include "mecanism/atom.h"

GrColor IconeColorTable[IconeTableWords];
GrColor SysIconeColorTable[NbColorGroups * SysIconeTableWords];

short REGTMAPPINGOBJECT = 0;
const char* IDENTTMAPPINGOBJECT = "TMappingObject";

namespace {

// A picture read from a stream larger than this is a damaged file.
constexpr int MaxPictureSide = 4096;

bool PictureSizeAcceptable(int w, int h) {
  return w >= 0 && h >= 0 && w <= MaxPictureSide && h <= MaxPictureSide;
}

}  // namespace

void InitMapping() {
  IconeColorTable[0] = NbSysColors;
  for (int k = 0; k < NbSysColors; k++) IconeColorTable[k + 1] = NoSysColor[k];
  for (int g = 0; g < NbColorGroups; g++) {
    GrColor* table = SysIconeTable(g);
    table[0] = NbGroupColors;
    for (int k = 0; k < NbGroupColors; k++) table[k + 1] = NoSysColor[int(SysColorGroup[g][k])];
  }
}

void DoneMapping() {}

// ---- TMapping -------------------------------------------------------------------

TMapping::TMapping() : Width(0), Height(0) { Init(nullptr); }

TMapping::TMapping(int w, int h, const char* data, const GrColor* table) : Width(w), Height(h) {
  Init(data ? GrBuildPixmap(data, w, h, table) : nullptr);
}

TMapping::~TMapping() { GrDestroyPattern(Drawing); }

void TMapping::Init(GrPattern* pattern) {
  Drawing = pattern;
  Options = MappingDeletedWithObject;
}

// A context on the stack is pointed at the pixmap's pixels for the blit: a
// context made by the layer would allocate pixels of its own at every draw.
void TMapping::Draw(int x, int y) {
  if (!Drawing || !Drawing->gp_pxp_source.gf_baseaddr[0]) return;
  char* pixels[4] = {Drawing->gp_pxp_source.gf_baseaddr[0], nullptr, nullptr, nullptr};
  GrContext borrowed;
  if (!GrCreateContext(Width, Height, pixels, &borrowed)) return;
  borrowed.gc_frame = Drawing->gp_pxp_source;
  GrBitBlt(nullptr, x, y, &borrowed, 0, 0, Width, Height, GrWRITE);
}

void TMapping::SetColorGroup(char) {}

void TMapping::Read(TDisk* d) {
  ReadInt(d, &Width);
  ReadInt(d, &Height);
}

void TMapping::Write(TDisk* d) {
  WriteInt(d, Width);
  WriteInt(d, Height);
}

// ---- TIcone ---------------------------------------------------------------------

TIcone::TIcone(int w, int h, const char* data) : TMapping(w, h, data, IconeColorTable) {}

// ---- TSysIcone ------------------------------------------------------------------

TSysIcone::TSysIcone() { Init(nullptr); }

TSysIcone::TSysIcone(int w, int h, const char* data) : TMapping(w, h, data, SysIconeTable(0)) {
  Init(data);
}

TSysIcone::~TSysIcone() {
  if (Options & MappingOwnsDescription) delete[] Description;
}

void TSysIcone::Init(const char* data) {
  Description = data;
  ColorGroup = 0;
}

// A group outside 0..4 has no colour table and is ignored.
void TSysIcone::SetColorGroup(char group) {
  if (group == ColorGroup || group < 0 || group >= NbColorGroups) return;
  ColorGroup = group;
  Rebuild();
}

void TSysIcone::Rebuild() {
  GrDestroyPattern(Drawing);
  Drawing = Description ? GrBuildPixmap(Description, Width, Height, SysIconeTable(ColorGroup)) : nullptr;
}

// A damaged size (error 119) or a short file leaves an icon without pixels, or
// with the pixels that could be read (the rest black).
void TSysIcone::Read(TDisk* d) {
  TMapping::Read(d);
  if (Options & MappingOwnsDescription) delete[] Description;
  Description = nullptr;
  Options &= ~MappingOwnsDescription;
  if (Error == 0 && !PictureSizeAcceptable(Width, Height)) Error = ErrDamagedObject;
  if (Error != 0) {
    Width = Height = 0;
  } else if (Width * Height > 0) {
    char* pixels = new char[Width * Height]();
    d->Read(pixels, Width * Height);
    Description = pixels;
    Options |= MappingOwnsDescription;
  }
  Rebuild();
}

// An icon without a description writes black pixels, so the record keeps the
// size it announces.
void TSysIcone::Write(TDisk* d) {
  TMapping::Write(d);
  int size = Width * Height;
  if (size <= 0) return;
  if (Description) {
    d->Write(Description, size);
    return;
  }
  auto black = std::make_unique<char[]>(size);
  d->Write(black.get(), size);
}

// ---- TMappingObject -------------------------------------------------------------

TMappingObject::TMappingObject() { Init(nullptr); }

TMappingObject::TMappingObject(int x, int y, TMapping* m)
    : TZone(x, y, m ? m->Width : 0, m ? m->Height : 0) {
  Init(m);
}

TMappingObject::~TMappingObject() {
  if (Destroyed == FALSE) Done();
}

void TMappingObject::Init(TMapping* m) {
  Register = REGTMAPPINGOBJECT;
  Ident = IDENTTMAPPINGOBJECT;
  Mapp = m;
}

void TMappingObject::Done() {
  if (Mapp && (Mapp->Options & MappingDeletedWithObject)) delete Mapp;
  Mapp = nullptr;
  TZone::Done();
}

TAtom* TMappingObject::Duplicate() { return new TMappingObject; }

void TMappingObject::Draw(TRect&) {
  if (Mapp) Mapp->Draw(Corner.X(), Corner.Y());
}

void TMappingObject::SetColorGroup(char group) {
  if (Mapp) Mapp->SetColorGroup(group);
  TZone::SetColorGroup(group);
}
