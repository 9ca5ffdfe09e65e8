// Sound card probe over the platform's port bus. The scan and detection lines
// are written straight to the console at the saved cursor; the identification
// lines go to standard output.
#include "toolbox/sound/sblaster.h"

#include <cstdio>

#include "common/basic.h"
#include "platform/console/console.h"
#include "platform/ports/ports.h"

namespace console = platform::console;

// Looks for a DSP by resetting it at successive base addresses, then prints its version and
// identification and reads the interrupt and DMA settings from the mixer into these globals.
// SB_Adr is both the scan's loop variable and the base that In and Out add to each port offset, so
// port traffic goes to the address tried last. InitSBlaster runs the whole probe and sets
// SB_Present only if every required step succeeds; a failed probe may already have changed the
// other globals.
bool SB_Present = false;
uint16_t SB_Adr = 0x210;
uint16_t SB_IntNo = 0;
uint8_t SB_DMA8 = 0;
uint8_t SB_DMA16 = 0;

namespace {

// DSP and mixer ports, relative to the base address.
constexpr uint16_t MixerIndexPort = 0x4;
constexpr uint16_t MixerDataPort = 0x5;
constexpr uint16_t ResetPort = 0x6;
constexpr uint16_t ReadDataPort = 0xA;
constexpr uint16_t WritePort = 0xC;
constexpr uint16_t ReadStatusPort = 0xE;

constexpr uint8_t ResetAnswer = 0xAA;
constexpr uint8_t CommandVersion = 0xE1;
constexpr uint8_t CommandIdentification = 0xE3;
constexpr uint8_t MixerInterrupt = 0x80;
constexpr uint8_t MixerDma = 0x81;

// Reads of a status port before giving up even when the clock stands still
// (the settable test clock), so that no wait can last for ever.
constexpr long MaxPolls = 200000;
constexpr int IdentificationSize = 100;
constexpr int MaxIdentificationReads = 1000;

const char* const Indent = "                        ";

uint8_t In(uint16_t offset) { return platform::ports::Current().In(SB_Adr + offset); }
void Out(uint16_t offset, uint8_t value) { platform::ports::Current().Out(SB_Adr + offset, value); }

// Polls until the status port's bit 7 equals wanted; false on time-out.
bool WaitStatus(uint16_t port, bool wanted) {
  long start = GetTime();
  for (long polls = 0; polls < MaxPolls; ++polls) {
    if (((In(port) & 0x80) != 0) == wanted) return true;
    if (GetTime() - start > DspTimeout) return false;
  }
  return false;
}

// The index has to be written first, because it selects the mixer register that the data port then
// returns.
uint8_t ReadMixer(uint8_t index) {
  Out(MixerIndexPort, index);
  return In(MixerDataPort);
}

void BackToPrompt(int column, int row) {
  console::GotoXY(column, row);
  console::ClearToEndOfLine();
}

bool ScanForDsp(int column, int row) {
  for (SB_Adr = 0x210; SB_Adr <= 0x280; SB_Adr += 0x10) {
    console::GotoXY(column, row);
    console::Printf("Scanning DSP at : 0x%3X", SB_Adr);
    if (DSP_Reset()) return true;
  }
  // A scan that finds nothing leaves the loop with 0x290 in SB_Adr, so the last address tried is
  // put back.
  SB_Adr = 0x280;
  return false;
}

const char* ModelName(int minor) {
  if (minor <= 10) return "SB16";
  if (minor == 11) return "SB16 SCSI-2";
  return "SB AWE32";
}

void ReportIdentification() {
  char text[IdentificationSize];
  int stored = 0;
  DSP_Write(CommandIdentification);
  for (int reads = 0; reads < MaxIdentificationReads; ++reads) {
    uint8_t byte = DSP_Read();
    if (byte == 0) break;
    // Bytes past the 99th are read but dropped, which keeps room for the terminating zero while
    // the rest of the reply is drained. A zero byte ends the text, and so does a time-out, since
    // DSP_Read returns 0 for both.
    if (stored < IdentificationSize - 1) text[stored++] = static_cast<char>(byte);
  }
  text[stored] = '\0';
  console::StdOutPrintf("%s%s\n", Indent, text);
}

bool DetectInterrupt() {
  switch (ReadMixer(MixerInterrupt) & 0x0F) {
    case 0:
      console::StdOutPrintf("%sIRQ Line not set\n", Indent);
      return false;
    case 1: SB_IntNo = 2; break;
    case 2: SB_IntNo = 5; break;
    case 4: SB_IntNo = 7; break;
    case 8: SB_IntNo = 10; break;
    default: break;
  }
  console::StdOutPrintf("%sIRQ Line       = 0x%X\n", Indent, SB_IntNo);
  return true;
}

bool DetectDma() {
  uint8_t setting = ReadMixer(MixerDma);
  // One register holds both choices: bits 0, 1 and 3 select the 8-bit channel, bits 5 to 7 the
  // 16-bit one. A setting of 0x22 gives channels 1 and 5.
  switch (setting & 0x0B) {
    case 0:
      console::StdOutPrintf("%sDMA 8bits channel Line not set\n", Indent);
      return false;
    case 1: SB_DMA8 = 0; break;
    case 2: SB_DMA8 = 1; break;
    case 8: SB_DMA8 = 3; break;
    default: break;
  }
  console::StdOutPrintf("%sDMA 8bits      = Channel 0x%X\n", Indent, SB_DMA8);
  switch (setting & 0xE0) {
    case 0:
      console::StdOutPrintf("%sDMA 16bits channel Line not set\n", Indent);
      return false;
    case 0x20: SB_DMA16 = 5; break;
    case 0x40: SB_DMA16 = 6; break;
    case 0x80: SB_DMA16 = 7; break;
    default: break;
  }
  console::StdOutPrintf("%sDMA 16bits     = Channel 0x%X\n", Indent, SB_DMA16);
  return true;
}

}  // namespace

// Bit 7 of the status port is set once a byte is ready. The 0 returned on time-out looks the same
// as a data byte of 0.
uint8_t DSP_Read() {
  if (!WaitStatus(ReadStatusPort, true)) return 0;
  return In(ReadDataPort);
}

void DSP_Write(uint8_t value) {
  WaitStatus(WritePort, false);
  Out(WritePort, value);
}

int DSP_Reset() {
  Out(ResetPort, 1);
  // Without port access no reset can succeed: the waits would only hold the
  // start-up (some 130 ms over the scan).
  if (!platform::ports::Current().CanAnswer()) {
    Out(ResetPort, 0);
    return 0;
  }
  // The reset port has to hold 1 for a moment before it drops to 0; the DSP then answers with
  // 0xAA.
  Delay(1);
  Out(ResetPort, 0);
  long noted = GetTime();
  for (long polls = 0; polls < MaxPolls; ++polls) {
    if (In(ReadDataPort) == ResetAnswer) return 1;
    // The first change of the clock ends the wait, so it lasts at most one clock step.
    if (GetTime() != noted) return 0;
  }
  return 0;
}

int SB_Detect() {
  int column = console::WhereX();
  int row = console::WhereY();
  if (!ScanForDsp(column, row)) {
    BackToPrompt(column, row);
    console::Write("DSP not detected.\r\n");
    return 0;
  }
  BackToPrompt(column, row);
  console::Printf("DSP detected at adress : 0x%3x\r\n", SB_Adr);

  DSP_Write(CommandVersion);
  // The version arrives as two bytes, major first, so the order of these reads matters. A silent
  // DSP yields 0 for major and is turned away by the test below.
  int major = DSP_Read();
  int minor = DSP_Read();
  if (major <= 3) {
    BackToPrompt(column, row);
    console::StdOut("Not a SB16+ DSP.\n");
    return 0;
  }
  console::StdOutPrintf("%sDSP version V%d.%d -> %s\n", Indent, major, minor, ModelName(minor));
  ReportIdentification();
  if (!DetectInterrupt()) return 0;
  return DetectDma() ? 1 : 0;
}

void InitSBlaster() {
  console::Write("Sound-Blaster driver  : ");
  SB_Present = SB_Detect() != 0;
}

void DoneSBlaster() {}
