// What terminals send for keys, decoded into PC key bytes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/console/keyboard.h"

namespace detail = platform::console::detail;

namespace {

// Decodes all of bytes; the reader answers "nothing yet" to a timed read past
// the end, and the end of input to a blocking one.
std::vector<int> Decode(const std::string& bytes) {
  size_t next = 0;
  detail::KeyDecoder decoder([&](int timeoutMs) {
    if (next < bytes.size()) return static_cast<int>(static_cast<unsigned char>(bytes[next++]));
    return timeoutMs < 0 ? detail::InputEnded : detail::NoByteYet;
  });
  std::vector<int> keys;
  for (int key = decoder.Next(); key >= 0; key = decoder.Next()) keys.push_back(key);
  return keys;
}

TEST(KeyDecoder, TerminalSequencesBecomeScanCodes) {
  const struct {
    const char* bytes;
    std::vector<int> keys;
  } cases[] = {
      {"\x1b[A", {0, 0x48}},    {"\x1b[B", {0, 0x50}},    {"\x1b[C", {0, 0x4D}},
      {"\x1b[D", {0, 0x4B}},    {"\x1bOA", {0, 0x48}},    {"\x1b[H", {0, 0x47}},
      {"\x1b[F", {0, 0x4F}},    {"\x1bOH", {0, 0x47}},    {"\x1b[1~", {0, 0x47}},
      {"\x1b[4~", {0, 0x4F}},   {"\x1b[2~", {0, 0x52}},   {"\x1b[3~", {0, 0x53}},
      {"\x1b[5~", {0, 0x49}},   {"\x1b[6~", {0, 0x51}},   {"\x1bOP", {0, 0x3B}},
      {"\x1bOS", {0, 0x3E}},    {"\x1b[11~", {0, 0x3B}},  {"\x1b[15~", {0, 0x3F}},
      {"\x1b[17~", {0, 0x40}},  {"\x1b[21~", {0, 0x44}},  {"\x1b[23~", {0, 0x85}},
      {"\x1b[24~", {0, 0x86}},  {"\x1b[[A", {0, 0x3B}},   {"\x1b[[E", {0, 0x3F}},
      {"\x1b[1;5C", {0, 0x4D}}, {"\x1b[3;2~", {0, 0x53}},
      {"\x1b", {27}},           {"\x1bx", {27, 'x'}},     {"\x7f", {8}},
      {"\r", {13}},             {"\x1b[99~a", {'a'}},     {"\x1b[Z", {0, 0x0F}},    {"\x1b[Eb", {'b'}},
      {"a\x1b[Bz", {'a', 0, 0x50, 'z'}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << "case " << &c - cases;
}

}  // namespace
