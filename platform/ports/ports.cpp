// Port buses: none, simulated sound card, direct access.
#include "platform/ports/ports.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define ORVEX_HAVE_DIRECT_PORTS 1
#endif

namespace platform::ports {
namespace {

// The pointer is built on the first call, so it is ready even during static initialisation
// elsewhere. It is returned by reference so that Current and Use can replace the bus.
std::unique_ptr<Bus>& Installed() {
  static std::unique_ptr<Bus> bus;
  return bus;
}

#ifdef ORVEX_HAVE_DIRECT_PORTS
// Real ports of an x86 PC; permission for the sound card's range is asked once.
class DirectPorts : public Bus {
 public:
  uint8_t In(uint16_t port) override { return inb(port); }
  // outb takes the value first and the port second, the reverse of Out.
  void Out(uint16_t port, uint8_t value) override { outb(value, port); }
};
#endif

// Every path returns a bus, as Current dereferences the result; an unset variable counts as
// "none".
std::unique_ptr<Bus> FromEnvironment() {
  const char* choice = std::getenv("ORVEX_PORTS");
  std::string text = choice ? choice : "none";
  if (text == "none") return std::make_unique<NoPorts>();
  if (text.rfind("simulated", 0) == 0) {
    CardSettings settings;
    // Skips the nine letters of "simulated" and one separator, so "simulated:irq=5" leaves
    // "irq=5".
    std::string keys = text.size() > 10 ? text.substr(10) : "";
    // Bad settings do not stop the card from being made: it keeps those read before the bad item
    // and the defaults for the rest.
    if (!ParseCardSettings(keys, settings))
      std::fprintf(stderr, "ORVEX_PORTS: bad simulated card settings \"%s\"\n", keys.c_str());
    return std::make_unique<SimulatedCard>(settings);
  }
  if (text == "direct") {
#ifdef ORVEX_HAVE_DIRECT_PORTS
    // Asks for ports 0x200 to 0x2FF. The system refuses this to unprivileged processes, and the
    // program then runs on NoPorts.
    if (ioperm(0x200, 0x100, 1) == 0) return std::make_unique<DirectPorts>();
    std::perror("ORVEX_PORTS=direct: ioperm");
#else
    std::fprintf(stderr, "ORVEX_PORTS=direct: not available on this machine\n");
#endif
    return std::make_unique<NoPorts>();
  }
  std::fprintf(stderr, "ORVEX_PORTS: unknown bus \"%s\", using none\n", text.c_str());
  return std::make_unique<NoPorts>();
}

bool ParseNumber(const std::string& text, unsigned long max, unsigned long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal, so "0x220" is 544 and "010" is
  // 8. Trailing characters or a value above max fail and leave out unchanged.
  unsigned long value = std::strtoul(text.c_str(), &end, 0);
  if (*end != '\0' || value > max) return false;
  out = value;
  return true;
}

bool ParseVersion(const std::string& text, CardSettings& settings) {
  size_t dot = text.find('.');
  unsigned long major = 0, minor = 0;
  // Both halves must parse before either is stored. "4.13" gives 4 and 13, while "4.1.2" fails
  // because "1.2" is not a number.
  if (dot == std::string::npos || !ParseNumber(text.substr(0, dot), 255, major) ||
      !ParseNumber(text.substr(dot + 1), 255, minor))
    return false;
  settings.dspMajor = static_cast<uint8_t>(major);
  settings.dspMinor = static_cast<uint8_t>(minor);
  return true;
}

bool ParseSetting(const std::string& key, const std::string& value, CardSettings& settings) {
  unsigned long n = 0;
  // The limit 0xFFF0 keeps the card's last port, address + 0xF, within 16 bits. A known key with a
  // bad number falls through the chain to the final false.
  if (key == "address" && ParseNumber(value, 0xFFF0, n)) settings.address = static_cast<uint16_t>(n);
  else if (key == "dsp") return ParseVersion(value, settings);
  else if (key == "irq" && ParseNumber(value, 255, n)) settings.mixerInterrupt = static_cast<uint8_t>(n);
  else if (key == "dma" && ParseNumber(value, 255, n)) settings.mixerDma = static_cast<uint8_t>(n);
  else if (key == "ident") settings.identification = value;
  else if (key == "silent" && value.empty()) settings.silent = true;
  else return false;
  return true;
}

}  // namespace

// The environment is read on first use, unless Use has installed a bus before. The reference is
// valid only until Use replaces the bus.
Bus& Current() {
  if (!Installed()) Installed() = FromEnvironment();
  return *Installed();
}

void Use(std::unique_ptr<Bus> bus) { Installed() = std::move(bus); }

bool ParseCardSettings(const std::string& text, CardSettings& settings) {
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    if (item.empty()) continue;
    size_t equal = item.find('=');
    // Without an equals sign the position is npos, so the whole item becomes the key, as in
    // "silent".
    std::string key = item.substr(0, equal);
    std::string value = equal == std::string::npos ? "" : item.substr(equal + 1);
    if (!ParseSetting(key, value, settings)) return false;
  }
  return true;
}

SimulatedCard::SimulatedCard(CardSettings settings) : settings_(std::move(settings)) {}

void SimulatedCard::Queue(uint8_t byte) {
  // A silent card still answers its first reset, then queues nothing more.
  if (!settings_.silent || !resetDone_) answer_.push_back(static_cast<char>(byte));
}

uint8_t SimulatedCard::In(uint16_t port) {
  if (port < settings_.address || port > settings_.address + 0xF) return 0xFF;
  switch (port - settings_.address) {
    case 0xA: {
      // Each read takes the oldest waiting byte, and an empty queue reads as 0xFF; port 0xE tells
      // the two apart, with 0x80 while bytes wait.
      if (answer_.empty()) return 0xFF;
      uint8_t byte = static_cast<uint8_t>(answer_.front());
      answer_.erase(0, 1);
      return byte;
    }
    case 0xC: return 0x00;                          // never busy
    case 0xE: return answer_.empty() ? 0x00 : 0x80;
    // Reads the mixer register last selected through port 0x4.
    case 0x5:
      if (mixerIndex_ == 0x80) return settings_.mixerInterrupt;
      if (mixerIndex_ == 0x81) return settings_.mixerDma;
      return 0x00;
    default: return 0xFF;
  }
}

void SimulatedCard::Out(uint16_t port, uint8_t value) {
  if (port < settings_.address || port > settings_.address + 0xF) return;
  switch (port - settings_.address) {
    case 0x6:
      // A reset is a 1 followed by a 0. The 0xAA must be queued before resetDone_ is set, or a
      // silent card would drop it.
      if (resetState_ == 1 && value == 0) {
        answer_.clear();
        Queue(0xAA);
        resetDone_ = true;
      }
      resetState_ = value;
      break;
    case 0xC:
      // Answers are added behind any unread bytes: the version as major then minor, the
      // identification with a closing zero byte.
      if (value == 0xE1) {
        Queue(settings_.dspMajor);
        Queue(settings_.dspMinor);
      } else if (value == 0xE3) {
        for (char c : settings_.identification) Queue(static_cast<uint8_t>(c));
        Queue(0);
      }
      break;
    case 0x4: mixerIndex_ = value; break;
    default: break;
  }
}

}  // namespace platform::ports
