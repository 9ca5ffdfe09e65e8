// An emulated VGA adapter, enough of one for programs that drive the hardware
// themselves: BIOS modes 03h (text; no frame here), 12h (640x480, 16 colours,
// four bit planes) and 13h (320x200, 256 colours, one byte per pixel, chained
// over the planes), the sequencer map mask, the graphics controller's read map
// select, the DAC with 6-bit components, the 16 palette registers, and video
// memory at A000:0000 as a 64 KiB byte range.
//
// Every access is bounds-checked: offsets past the segment, pixels off the
// screen, registers that do not exist and unknown ports are ignored (reads
// give 0), as unmapped hardware would.
#ifndef ORVEX_PLATFORM_VGA_ADAPTER_H
#define ORVEX_PLATFORM_VGA_ADAPTER_H

#include <array>
#include <cstdint>

namespace platform::vga {

// BIOS video modes (int 10h, AH = 00h).
constexpr int ModeText80x25 = 0x03;
constexpr int Mode640x480x16 = 0x12;
constexpr int Mode320x200x256 = 0x13;

// I/O ports and the register indices behind them.
constexpr uint16_t PortSequencerIndex = 0x3C4;
constexpr uint16_t PortSequencerData = 0x3C5;
constexpr uint16_t PortDacWriteIndex = 0x3C8;
constexpr uint16_t PortDacData = 0x3C9;
constexpr uint16_t PortGraphicsIndex = 0x3CE;
constexpr uint16_t PortGraphicsData = 0x3CF;
constexpr uint8_t SequencerMapMask = 2;
constexpr uint8_t GraphicsReadMapSelect = 4;

constexpr int Planes = 4;
constexpr uint32_t SegmentBytes = 0x10000;  // A000:0000 to A000:FFFF
constexpr int PaletteRegisters = 16;
constexpr int DacColours = 256;

struct Rgb6 {
  uint8_t red = 0, green = 0, blue = 0;  // 0..63
  bool operator==(const Rgb6&) const = default;
};

class Adapter {
 public:
  Adapter();  // powered up in text mode

  // BIOS int 10h, AH = 00h: sets a mode, clears video memory, enables every
  // plane in the map mask and loads the mode's default palette. Other modes
  // are not installed and leave everything as it was.
  void SetMode(int mode);
  // BIOS int 10h, AX = 1000h: palette register `index` (0..15) shows DAC
  // colour `value` (6 bits).
  void SetPaletteRegister(int index, int value);
  // BIOS int 10h, AH = 0Ch and 0Dh: pixel write and read in the current
  // graphics mode, all planes at once.
  void WritePixel(int x, int y, uint8_t colour);
  uint8_t ReadPixel(int x, int y) const;

  // OUT to a port.
  void Out(uint16_t port, uint8_t value);

  // Video memory at A000:offset. Planar mode: a write reaches each plane
  // enabled in the map mask, a read answers the plane of the read map select.
  // Mode 13h: byte `offset` is pixel `offset` (plane offset mod 4).
  void WriteMemory(uint32_t offset, uint8_t value);
  uint8_t ReadMemory(uint32_t offset) const;

  int Mode() const { return mode_; }
  int Width() const;   // 0 in text mode
  int Height() const;  // 0 in text mode
  int PaletteRegister(int index) const;
  Rgb6 Dac(int index) const;
  // Changes whenever a byte of video memory, a DAC colour, a palette register
  // or the mode changes: whenever what the screen shows may have changed.
  uint64_t Generation() const { return generation_; }

 private:
  bool OnScreen(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
  void LoadDefaultPalette();
  void WritePlaneByte(int plane, uint32_t address, uint8_t value);
  void WriteDacComponent(uint8_t value);

  int mode_ = ModeText80x25;
  std::array<std::array<uint8_t, SegmentBytes>, Planes> planes_{};
  uint8_t sequencerIndex_ = 0;
  uint8_t graphicsIndex_ = 0;
  uint8_t mapMask_ = 0x0F;
  uint8_t readMap_ = 0;
  std::array<uint8_t, PaletteRegisters> paletteRegisters_{};
  std::array<Rgb6, DacColours> dac_{};
  uint8_t dacIndex_ = 0;
  int dacComponent_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace platform::vga

#endif
