/*
 * Starts the layer once in a scratch directory and checks what it leaves in memory and on disk,
 * then checks the case conversion of key codes. The start test brings debugging up before
 * InitMecanism and shuts both down, in reverse order, before it reads the log files.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/debug.h"
#include "mecanism/atom.h"
#include "mecanism/mecanism.h"
#include "mecanism/object.h"
#include "mecanism/setup.h"
#include "scratch_dir.h"

namespace {

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

using MecanismStart = ScratchDirTest;

TEST_F(MecanismStart, RegistersAtomAndObjectAndLoadsTheConfiguration) {
  // Set before InitDebug, so that the debug log lands in the scratch directory.
  Environment.Set("ORVEXDEBUG", PathOf("DEBUG.TXT"));
  InitDebug(1);
  InitMecanism();
  EXPECT_EQ(REGTATOM, 0);
  EXPECT_EQ(REGTOBJECT, 1);
  ASSERT_EQ(NbRegObjects, 2);
  EXPECT_STREQ(RegObjects[0]->Ident, "TAtom");
  EXPECT_NE(dynamic_cast<TObject*>(RegObjects[1]), nullptr);
  EXPECT_EQ(TObject().Register, 1);
  DoneMecanism();
  DoneDebug();

  EXPECT_EQ(Text(ReadBytes("REGISTER.LOG")),
            "ORVEX Object Register\r\n\r\n0000 - TAtom\r\n0001 - TObject\r\n");
  std::string log = Text(ReadBytes("DEBUG.TXT"));
  size_t mecanism = log.find("  MECANISM...  OK\r\n");
  EXPECT_NE(mecanism, std::string::npos) << log;
  EXPECT_LT(mecanism, log.find("  SETUP...")) << log;
  EXPECT_EQ(ReadBytes("ORVEX.CFG").size(), static_cast<size_t>(SetUpFileSize));
}

TEST(KeyCase, OnlyLettersChangeCase) {
  struct Case {
    int key, upper, lower;
  };
  // The neighbours of the letter ranges are the edge cases: '@' and '[' enclose A to Z, '`' and
  // '{' enclose a to z. 0x1E61 has 'a' in its low byte but a non-zero high byte, so it stays as it
  // is.
  const Case cases[] = {{'a', 'A', 'a'}, {'z', 'Z', 'z'}, {'A', 'A', 'a'}, {'Z', 'Z', 'z'},
                        {'0', '0', '0'}, {'@', '@', '@'}, {'[', '[', '['}, {'`', '`', '`'},
                        {'{', '{', '{'}, {0x3B00, 0x3B00, 0x3B00}, {0x1E00 | 'a', 0x1E61, 0x1E61}};
  for (const Case& c : cases) {
    int upper = c.key, lower = c.key;
    ScanCodeUpr(upper);
    ScanCodeLwr(lower);
    EXPECT_EQ(upper, c.upper) << c.key;
    EXPECT_EQ(lower, c.lower) << c.key;
  }
}

}  // namespace
