// Byte port I/O for hardware probes. The bus in use is chosen once from
// ORVEX_PORTS:
//   unset or "none"  no port access: every read answers 0xFF, writes are lost;
//   "simulated[:k=v,...]"  a simulated sound card (see SimulatedCard);
//   "direct"         real port access (x86 Linux, needs root; refused otherwise,
//                    falling back to "none" with a message on stderr).
#ifndef ORVEX_PLATFORM_PORTS_PORTS_H
#define ORVEX_PLATFORM_PORTS_PORTS_H

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ports {

class Bus {
 public:
  virtual ~Bus() = default;
  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t value) = 0;
  // False when nothing on the bus can ever answer, so probes need not wait.
  virtual bool CanAnswer() const { return true; }
};

// The process's bus, chosen at the first call.
Bus& Current();
// Tests and demos: use this bus from now on (null: back to the environment's).
void Use(std::unique_ptr<Bus> bus);

// No port access: reads answer 0xFF.
class NoPorts : public Bus {
 public:
  uint8_t In(uint16_t) override { return 0xFF; }
  void Out(uint16_t, uint8_t) override {}
  bool CanAnswer() const override { return false; }
};

// What a simulated sound card answers.
struct CardSettings {
  uint16_t address = 0x220;      // base port
  uint8_t dspMajor = 4;
  uint8_t dspMinor = 13;
  std::string identification = "COPYRIGHT (C) SIMULATED DSP";
  uint8_t mixerInterrupt = 0x02; // mixer register 0x80
  uint8_t mixerDma = 0x22;       // mixer register 0x81
  bool silent = false;           // passes the reset, then never answers
};

// Parses "address=0x220,dsp=4.13,irq=0x02,dma=0x22,ident=TEXT,silent"; every
// key is optional. False (settings untouched past the bad key) on a bad key.
bool ParseCardSettings(const std::string& text, CardSettings& settings);

// A sound card's DSP and mixer ports at settings.address: reset (base+6: 1
// then 0) makes 0xAA readable at base+0xA; commands at base+0xC queue their
// answers (0xE1 version, 0xE3 identification text and a zero byte); base+0xE
// bit 7 tells a byte is waiting; base+4/base+5 index and read the mixer.
class SimulatedCard : public Bus {
 public:
  explicit SimulatedCard(CardSettings settings);
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

 private:
  void Queue(uint8_t byte);
  CardSettings settings_;
  std::string answer_;     // bytes waiting at the read-data port
  uint8_t resetState_ = 0;
  uint8_t mixerIndex_ = 0;
  bool resetDone_ = false;
};

}  // namespace platform::ports

#endif
