// The sound card probe against the simulated card: scan, version names,
// mixer settings and a card that stops answering.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/ports/ports.h"
#include "toolbox/sound/sblaster.h"

namespace console = platform::console;
namespace ports = platform::ports;

namespace {

// Each test starts from a test clock, an empty capture and zeroed channel numbers. The zeros
// matter because these are globals and a probe can succeed without setting the interrupt number.
class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseTestClock();
    console::UseCapture();
    SB_IntNo = 0;
    SB_DMA8 = 0;
    SB_DMA16 = 0;
  }
  // Takes the simulated card out again, so it does not outlive the test.
  void TearDown() override { ports::Use(nullptr); }

  // Probes a simulated card built from the settings text; returns the result
  // of InitSBlaster and everything printed.
  std::string Probe(const std::string& settings) {
    // The card must be in place before InitSBlaster runs, since the probe talks to whatever ports
    // are in use. The result joins screen row 1, where the detection line stands, with the
    // captured standard output.
    ports::CardSettings card;
    EXPECT_TRUE(ports::ParseCardSettings(settings, card)) << settings;
    ports::Use(std::make_unique<ports::SimulatedCard>(card));
    InitSBlaster();
    return console::RowText(1) + "\n" + console::CapturedStdOut();
  }
};

TEST_F(ProbeTest, NoPortsReportsNothingDetected) {
  ports::Use(std::make_unique<ports::NoPorts>());
  InitSBlaster();
  EXPECT_FALSE(SB_Present);
  // rfind with position 0 is a prefix test: it gives 0 when the row starts with the text, whatever
  // follows it.
  EXPECT_EQ(console::RowText(1).rfind("Sound-Blaster driver  : DSP not detected.", 0), 0u)
      << console::RowText(1);
}

// Nothing can answer without port access, so the scan does not wait for
// the resets (the test clock would have moved by each Delay).
TEST_F(ProbeTest, NoPortsScanWithoutWaiting) {
  ports::Use(std::make_unique<ports::NoPorts>());
  const long before = platform::clock::Milliseconds();
  InitSBlaster();
  EXPECT_EQ(platform::clock::Milliseconds(), before);
}

// 0x220 and 0x280 are found, while a card at 0x290 lies past the end of the scan and counts as
// absent.
TEST_F(ProbeTest, FindsCardsOnlyInTheScannedRange) {
  struct Case { const char* address; bool found; const char* line; };
  const Case cases[] = {
      {"0x220", true, "Sound-Blaster driver  : DSP detected at adress : 0x220"},
      {"0x280", true, "Sound-Blaster driver  : DSP detected at adress : 0x280"},
      {"0x290", false, "Sound-Blaster driver  : DSP not detected."},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the line of the card before cannot satisfy the check.
    console::UseCapture();
    Probe(std::string("address=") + c.address);
    EXPECT_EQ(SB_Present, c.found) << c.address;
    EXPECT_EQ(console::RowText(1).rfind(c.line, 0), 0u) << c.address << ": " << console::RowText(1);
  }
}

// The minor version is a number, not a decimal fraction: 4.05 has minor 5 and prints as V4.5,
// while 4.11 has minor 11.
TEST_F(ProbeTest, NamesTheModelFromTheMinorVersion) {
  struct Case { const char* dsp; const char* line; };
  const Case cases[] = {
      {"4.05", "DSP version V4.5 -> SB16\n"},
      {"4.11", "DSP version V4.11 -> SB16 SCSI-2\n"},
      {"4.13", "DSP version V4.13 -> SB AWE32\n"},
  };
  for (const Case& c : cases) {
    console::UseCapture();
    std::string out = Probe(std::string("dsp=") + c.dsp);
    EXPECT_NE(out.find(std::string("                        ") + c.line), std::string::npos) << out;
    EXPECT_TRUE(SB_Present) << c.dsp;
  }
}

// The major version must be at least 4; a card that answers with 3.2 is found but not accepted.
TEST_F(ProbeTest, OlderDspIsRefused) {
  std::string out = Probe("dsp=3.2");
  EXPECT_FALSE(SB_Present);
  EXPECT_NE(out.find("Not a SB16+ DSP.\n"), std::string::npos) << out;
}

// The mixer values are bit masks. 0x02 has bit 1 set, which stands for interrupt 5; 0x22 has bits
// 1 and 5 set, which give 8-bit channel 1 and 16-bit channel 5.
TEST_F(ProbeTest, ReportsIdentificationAndChannels) {
  std::string out = Probe("ident=SIMULATED CARD,irq=0x02,dma=0x22");
  EXPECT_TRUE(SB_Present);
  EXPECT_EQ(SB_IntNo, 5);
  EXPECT_EQ(SB_DMA8, 1);
  EXPECT_EQ(SB_DMA16, 5);
  EXPECT_NE(out.find("                        SIMULATED CARD\n"), std::string::npos) << out;
  EXPECT_NE(out.find("                        IRQ Line       = 0x5\n"), std::string::npos) << out;
  EXPECT_NE(out.find("                        DMA 8bits      = Channel 0x1\n"), std::string::npos);
  EXPECT_NE(out.find("                        DMA 16bits     = Channel 0x5\n"), std::string::npos);
}

TEST_F(ProbeTest, MixerSettingsThatNameNoSingleLine) {
  // Two interrupt bits set: the line stays as it was and the step succeeds.
  Probe("irq=0x03,dma=0x22");
  EXPECT_TRUE(SB_Present);
  EXPECT_EQ(SB_IntNo, 0);

  console::UseCapture();
  // 0x04 sets bit 2, which names no 8-bit channel, so the probe fails there even though the
  // interrupt is valid.
  std::string out = Probe("irq=0x02,dma=0x04");
  EXPECT_FALSE(SB_Present);
  EXPECT_NE(out.find("DMA 8bits channel Line not set\n"), std::string::npos) << out;

  console::UseCapture();
  // Unlike two bits, no interrupt bit at all is an error.
  out = Probe("irq=0x00");
  EXPECT_FALSE(SB_Present);
  EXPECT_NE(out.find("IRQ Line not set\n"), std::string::npos) << out;
}

// A card that never answers yields no usable version, so it ends with the same message as one that
// is too old.
TEST_F(ProbeTest, SilentCardEndsTheProbeInBoundedTime) {
  std::string out = Probe("silent");
  EXPECT_FALSE(SB_Present);
  EXPECT_NE(out.find("Not a SB16+ DSP.\n"), std::string::npos) << out;
}

// A number must be valid to its last character, so the G spoils the address, and a version needs
// both major and minor parts.
TEST(CardSettings, RejectsUnknownKeysAndBadNumbers) {
  ports::CardSettings card;
  EXPECT_FALSE(ports::ParseCardSettings("volume=3", card));
  EXPECT_FALSE(ports::ParseCardSettings("address=0x2G0", card));
  EXPECT_FALSE(ports::ParseCardSettings("dsp=4", card));
  EXPECT_TRUE(ports::ParseCardSettings("address=0x240,dsp=4.5", card));
  EXPECT_EQ(card.address, 0x240);
  EXPECT_EQ(card.dspMinor, 5);
}

}  // namespace
