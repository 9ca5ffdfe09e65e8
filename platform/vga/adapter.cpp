/*
 * Keeps the emulated card as four byte planes, palette registers and a DAC table, and turns port
 * writes, segment accesses and pixel calls into changes of them. Pixel and memory writes both end
 * in WritePlaneByte, which raises the generation only when a byte takes a new value, so a viewer
 * learns of a stale frame by comparing two numbers. A register behind an index port takes two
 * writes in order: its number first, then its value.
 */
#include "platform/vga/adapter.h"

namespace platform::vga {

namespace {

constexpr int PlanarBytesPerRow = 640 / 8;
constexpr int ChunkyWidth = 320;

// The EGA palette the BIOS loads in the 16-colour modes: register i names one
// of the 64 EGA colours (bits 0-2 blue, green, red at 2/3, bits 3-5 at 1/3).
constexpr std::array<uint8_t, PaletteRegisters> EgaRegisters = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
constexpr int EgaColours = 64;
// The grey ramp of the 256-colour default palette, colours 16 to 31.
constexpr std::array<uint8_t, 16> GreyRamp = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Each component adds two thirds from its high bit and one third from its low one, on the 0 to 63
// scale: 0x14 has bits 2 and 4 set, so red is 42, green 21 and blue 0, a brown.
Rgb6 EgaColour(int bits) {
  auto component = [bits](int high, int low) {
    return static_cast<uint8_t>((bits >> high & 1) * 42 + (bits >> low & 1) * 21);
  };
  return {component(2, 5), component(1, 4), component(0, 3)};
}

}  // namespace

Adapter::Adapter() { LoadDefaultPalette(); }

void Adapter::SetMode(int mode) {
  if (mode != ModeText80x25 && mode != Mode640x480x16 && mode != Mode320x200x256) return;
  mode_ = mode;
  for (auto& plane : planes_) plane.fill(0);
  mapMask_ = 0x0F;
  readMap_ = 0;
  // The default palette fills only the first 32 or 64 entries, so without this the rest would keep
  // colours of the previous mode.
  dac_.fill({});
  LoadDefaultPalette();
  ++generation_;
}

// 16-colour modes: the EGA colours through the EGA registers; 256 colours:
// the 16 EGA-compatible colours, the grey ramp, the rest black.
void Adapter::LoadDefaultPalette() {
  if (mode_ == Mode320x200x256) {
    for (int i = 0; i < PaletteRegisters; ++i) {
      paletteRegisters_[i] = static_cast<uint8_t>(i);
      dac_[i] = EgaColour(EgaRegisters[i]);
      dac_[16 + i] = {GreyRamp[i], GreyRamp[i], GreyRamp[i]};
    }
    return;
  }
  // Register values index the DAC, which holds EGA colour i at entry i: register 6 holds 0x14 and
  // so shows entry 20.
  paletteRegisters_ = EgaRegisters;
  for (int i = 0; i < EgaColours; ++i) dac_[i] = EgaColour(i);
}

void Adapter::SetPaletteRegister(int index, int value) {
  if (index < 0 || index >= PaletteRegisters || paletteRegisters_[index] == (value & 0x3F)) return;
  paletteRegisters_[index] = static_cast<uint8_t>(value & 0x3F);
  ++generation_;
}

void Adapter::WritePixel(int x, int y, uint8_t colour) {
  if (!OnScreen(x, y)) return;
  if (mode_ == Mode320x200x256) {
    // Pixel (5, 1) is offset 325, which is plane 1, byte 81.
    uint32_t offset = static_cast<uint32_t>(y * ChunkyWidth + x);
    WritePlaneByte(offset & 3, offset >> 2, colour);
    return;
  }
  uint32_t address = static_cast<uint32_t>(y * PlanarBytesPerRow + x / 8);
  uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
  for (int plane = 0; plane < Planes; ++plane) {
    // Eight pixels share this byte, so it is read and merged to keep the other seven. The map mask
    // plays no part here.
    uint8_t byte = planes_[plane][address];
    WritePlaneByte(plane, address, (colour >> plane & 1) ? byte | bit : byte & ~bit);
  }
}

uint8_t Adapter::ReadPixel(int x, int y) const {
  if (!OnScreen(x, y)) return 0;
  if (mode_ == Mode320x200x256) {
    uint32_t offset = static_cast<uint32_t>(y * ChunkyWidth + x);
    return planes_[offset & 3][offset >> 2];
  }
  uint32_t address = static_cast<uint32_t>(y * PlanarBytesPerRow + x / 8);
  int shift = 7 - x % 8;
  uint8_t colour = 0;
  for (int plane = 0; plane < Planes; ++plane) colour |= static_cast<uint8_t>((planes_[plane][address] >> shift & 1) << plane);
  return colour;
}

void Adapter::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case PortSequencerIndex: sequencerIndex_ = value; break;
    case PortSequencerData:
      if (sequencerIndex_ == SequencerMapMask) mapMask_ = value & 0x0F;
      break;
    case PortGraphicsIndex: graphicsIndex_ = value; break;
    case PortGraphicsData:
      if (graphicsIndex_ == GraphicsReadMapSelect) readMap_ = value & 3;
      break;
    case PortDacWriteIndex:
      dacIndex_ = value;
      // Starts again at red, so that a triple left half written does not shift the next one.
      dacComponent_ = 0;
      break;
    case PortDacData: WriteDacComponent(value); break;
    default: break;
  }
}

// Red, green, blue in turn; after blue the index moves to the next colour.
void Adapter::WriteDacComponent(uint8_t value) {
  Rgb6& colour = dac_[dacIndex_];
  uint8_t component = value & 0x3F;
  if (dacComponent_ == 0) colour.red = component;
  if (dacComponent_ == 1) colour.green = component;
  if (dacComponent_ == 2) colour.blue = component;
  if (++dacComponent_ == 3) {
    dacComponent_ = 0;
    // The index is eight bits wide, so colour 255 is followed by colour 0.
    ++dacIndex_;
  }
  ++generation_;
}

void Adapter::WriteMemory(uint32_t offset, uint8_t value) {
  if (offset >= SegmentBytes || mode_ == ModeText80x25) return;
  if (mode_ == Mode320x200x256) {
    // The map mask holds here too: with mask 1 only offsets divisible by four are written.
    if (mapMask_ >> (offset & 3) & 1) WritePlaneByte(offset & 3, offset >> 2, value);
    return;
  }
  // The screen takes 38400 bytes of each plane (480 rows of 80); writes beyond them are kept and
  // still raise the generation.
  for (int plane = 0; plane < Planes; ++plane)
    if (mapMask_ >> plane & 1) WritePlaneByte(plane, offset, value);
}

uint8_t Adapter::ReadMemory(uint32_t offset) const {
  if (offset >= SegmentBytes || mode_ == ModeText80x25) return 0;
  if (mode_ == Mode320x200x256) return planes_[offset & 3][offset >> 2];
  return planes_[readMap_][offset];
}

void Adapter::WritePlaneByte(int plane, uint32_t address, uint8_t value) {
  uint8_t& byte = planes_[plane][address];
  if (byte == value) return;
  byte = value;
  ++generation_;
}

int Adapter::Width() const {
  if (mode_ == Mode640x480x16) return 640;
  if (mode_ == Mode320x200x256) return ChunkyWidth;
  return 0;
}

int Adapter::Height() const {
  if (mode_ == Mode640x480x16) return 480;
  if (mode_ == Mode320x200x256) return 200;
  return 0;
}

int Adapter::PaletteRegister(int index) const {
  return index >= 0 && index < PaletteRegisters ? paletteRegisters_[index] : 0;
}

Rgb6 Adapter::Dac(int index) const { return index >= 0 && index < DacColours ? dac_[index] : Rgb6{}; }

}  // namespace platform::vga
