// The picture loader: shows a Deluxe Paint picture (IFF ILBM) on the VGA
// adapter. A 640x480 picture is shown in mode 12h (16 colours, 4 planes), a
// 320x200 one in mode 13h (256 colours, 8 planes); the BODY is taken to be
// ByteRun1-compressed and unmasked. Colours come from CMAP, each 8-bit
// component c becoming the DAC's c * 63 / 255.
//
// Damaged files never write outside a row or outside video memory:
// - a file that is not FORM/ILBM, of another size, or without BMHD, CMAP or
//   BODY before its end is not shown (the mode, once set, stays, blank);
// - the chunk search only moves forward, by whole chunks and their pad byte,
//   and stops at the file's end;
// - each chunk is read to its own length at most; the search for the next one
//   starts after the whole chunk; colours missing from a short CMAP are black;
// - a ByteRun1 run is cut at the end of its plane row (the rest of a copied
//   run is read and dropped);
// - decoding stops where the file ends, keeping the rows decoded so far.
#ifndef ORVEX_LBMPIECES_PICTURE_H
#define ORVEX_LBMPIECES_PICTURE_H

#include "lbmpieces/file.h"
#include "platform/vga/adapter.h"

// The 6-bit DAC component for an 8-bit colour map component.
constexpr int DacComponent(int component) { return component * 63 / 255; }

// Reads the picture from `file` (opened; at its start) and shows it.
void LoadPicture(TFile& file, platform::vga::Adapter& vga);

#endif
