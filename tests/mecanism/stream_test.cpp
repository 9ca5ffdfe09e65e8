/*
 * Pins the byte layout of stored objects, strings and ints, the handling of damaged input, and the
 * register that maps class numbers to prototypes. A test writes a scratch file through Written and
 * compares the bytes, or feeds bytes through Reading and looks at the result and at Error. The
 * register must be filled before objects are written or read, since a record starts with an index
 * into it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "common/error.h"
#include "mecanism/atom.h"
#include "mecanism/disk.h"
#include "mecanism/object.h"
#include "scratch_dir.h"

namespace {

// RegisterObject stores the class's index here, and the constructor copies it into Register, so
// instances made afterwards are written with the right class number.
short REGTCOUNTED = 0;

// Counts live instances, so a failed read can be shown to free what it built.
class TCounted : public TObject {
 public:
  TCounted() {
    Register = REGTCOUNTED;
    Ident = "TCounted";
    Live++;
  }
  ~TCounted() override {
    if (Destroyed == FALSE) Done();
    Live--;
  }
  TAtom* Duplicate() override { return new TCounted; }
  static inline int Live = 0;
};

// The register with TAtom at 0, TObject at 1 and TCounted at 2.
class StreamTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    // The base SetUp has already pointed OrvexPath at the scratch directory, where the register
    // writes its log.
    InitRegister();
    RegisterObject(new TAtom, &REGTATOM);
    RegisterObject(new TObject, &REGTOBJECT);
    RegisterObject(new TCounted, &REGTCOUNTED);
    // Reset after registration, because the prototype itself was counted when it was built.
    TCounted::Live = 0;
    ASSERT_EQ(Error, 0);
  }
  void TearDown() override {
    DoneRegister();
    ScratchDirTest::TearDown();
  }

  Bytes Written(const std::function<void(TDisk*)>& write) {
    {
      // The inner block closes the file before it is read back.
      TDisk out(PathOf("stream").c_str(), DiskWrite);
      write(&out);
    }
    return ReadBytes("stream");
  }

  std::unique_ptr<TDisk> Reading(const Bytes& bytes) {
    WriteBytes("stream", bytes);
    return std::make_unique<TDisk>(PathOf("stream").c_str(), DiskRead);
  }
};

TEST_F(StreamTest, ObjectRecordIsFourteenBytesAndReadsBackUnselected) {
  TObject object;
  object.Status = SfMouseInside | SfSelected;
  object.Options = OfSelectable;
  // Class index 1 in two bytes, then four bytes each for the number of sons (0), Status (both
  // flags, 3) and Options (2). Sons, when present, follow their count and come before the father's
  // Status and Options.
  const Bytes expected = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00,
                          0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
  EXPECT_EQ(Written([&](TDisk* d) { WriteObject(d, &object); }), expected);

  auto in = Reading(expected);
  std::unique_ptr<TAtom> read(ReadObject(in.get()));
  ASSERT_NE(read, nullptr);
  TObject* copy = dynamic_cast<TObject*>(read.get());
  ASSERT_NE(copy, nullptr);
  // SfSelected was in the record but is dropped on reading; the other flag survives.
  EXPECT_EQ(copy->Status, SfMouseInside);
  EXPECT_EQ(copy->Options, OfSelectable);
  EXPECT_EQ(copy->Register, 1);
  EXPECT_STREQ(copy->Ident, "TObject");
}

TEST_F(StreamTest, FatherWithTwoSonsRoundTripsAndTheLastSonReadIsSelected) {
  TObject father;
  TObject* first = new TObject;
  TObject* second = new TCounted;
  first->Options = OfSelectable | OfFollowLeft;
  second->Options = OfSelectable | OfFollowTop;
  father.Insert(first);
  father.Insert(second);
  Bytes bytes = Written([&](TDisk* d) { WriteObject(d, &father); });
  EXPECT_EQ(bytes.size(), 14u + 14u + 14u);

  auto in = Reading(bytes);
  std::unique_ptr<TObject> copy(dynamic_cast<TObject*>(ReadObject(in.get())));
  ASSERT_NE(copy, nullptr);
  TObject* son = copy->Son();
  ASSERT_NE(son, nullptr);
  EXPECT_EQ(son->Options, OfSelectable | OfFollowLeft);
  EXPECT_EQ(son->GetStatus(SfSelected), 0);
  EXPECT_STREQ(son->Ident, "TObject");
  son = son->Next();
  ASSERT_NE(son, nullptr);
  EXPECT_EQ(son->Options, OfSelectable | OfFollowTop);
  // The selection comes from inserting the sons again in order, a selectable one taking it from
  // the one before.
  EXPECT_EQ(son->GetStatus(SfSelected), SfSelected);
  EXPECT_STREQ(son->Ident, "TCounted");
  EXPECT_NE(dynamic_cast<TCounted*>(son), nullptr);
  EXPECT_EQ(son->Next(), nullptr);
  EXPECT_EQ(copy->Son()->Last(), son) << "the reader keeps the father's last son";
}

TEST_F(StreamTest, StringsAndInts) {
  Bytes bytes = Written([](TDisk* d) {
    WriteString(d, nullptr);
    WriteString(d, "");
    WriteString(d, "abc");
    WriteInt(d, -2);
  });
  // Null and the empty string are both written as length 0, so both read back as null.
  const Bytes expected = {0, 0, 0, 0, 3, 0, 'a', 'b', 'c', 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(bytes, expected);

  auto in = Reading(expected);
  // A non-null start value shows that ReadString itself stores the null.
  char* null = reinterpret_cast<char*>(1);
  char* empty = reinterpret_cast<char*>(1);
  char* abc = nullptr;
  int value = 0;
  ReadString(in.get(), &null);
  ReadString(in.get(), &empty);
  ReadString(in.get(), &abc);
  ReadInt(in.get(), &value);
  EXPECT_EQ(null, nullptr);
  EXPECT_EQ(empty, nullptr);
  EXPECT_STREQ(abc, "abc");
  EXPECT_EQ(value, -2);
  SafeFree(abc);

  ReadInt(in.get(), &value);   // at the end: the value stays
  EXPECT_EQ(Error, ErrRead);
  EXPECT_EQ(value, -2);
}

TEST_F(StreamTest, AllOnesIntIsMinusOneAndNegativeStringLengthIsDamage) {
  // The first four bytes are a valid int; the next two give a signed 16-bit length of -1, which is
  // refused.
  auto in = Reading({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'});
  int value = 0;
  ReadInt(in.get(), &value);
  EXPECT_EQ(value, -1);
  char* s = reinterpret_cast<char*>(1);
  ReadString(in.get(), &s);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(Error, ErrDamagedObject);
}

TEST_F(StreamTest, TooLongStringIsRefusedAndNothingWritten) {
  // The length is a signed 16-bit number, and the longest, 32767, is stored as FF 7F. One more
  // would not fit, and then not even the length is written.
  std::string huge(MaxStringLength + 1, 'x');
  std::string longest(MaxStringLength, 'y');
  EXPECT_EQ(Written([&](TDisk* d) { WriteString(d, huge.c_str()); }).size(), 0u);
  EXPECT_EQ(Error, ErrWrite);
  Error = 0;
  Bytes bytes = Written([&](TDisk* d) { WriteString(d, longest.c_str()); });
  ASSERT_EQ(bytes.size(), 2u + MaxStringLength);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0x7F);
}

// Damaged records: ReadObject returns null, sets Error and frees every object
// it had built. Deeper cases are in the replayed fuzz corpus.
TEST_F(StreamTest, DamagedRecordFreesWhatWasBuilt) {
  const Bytes goodSon = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // A father of class 2 with two sons; the second one ends after its class and two of the four
  // count bytes.
  Bytes truncatedSecondSon = {2, 0, 2, 0, 0, 0};
  truncatedSecondSon.insert(truncatedSecondSon.end(), goodSon.begin(), goodSon.end());
  truncatedSecondSon.insert(truncatedSecondSon.end(), {2, 0, 0, 0});
  Bytes plainAtomSon = {2, 0, 2, 0, 0, 0};
  plainAtomSon.insert(plainAtomSon.end(), goodSon.begin(), goodSon.end());
  // The plain atom's record is six bytes: class 0 and a count of 0.
  plainAtomSon.insert(plainAtomSon.end(), {0, 0, 0, 0, 0, 0});
  Bytes unknownGrandsonClass = {2, 0, 1, 0, 0, 0, 2, 0, 1, 0, 0, 0, 9, 0};

  struct Case {
    const char* what;
    Bytes bytes;
    int error;
  };
  const Case cases[] = {
      {"second son cut short", truncatedSecondSon, ErrEndOfFile},
      {"a plain atom under an object", plainAtomSon, ErrDamagedObject},
      {"unknown class of a grandson", unknownGrandsonClass, ErrDamagedObject},
  };
  for (const Case& c : cases) {
    auto in = Reading(c.bytes);
    EXPECT_EQ(ReadObject(in.get()), nullptr) << c.what;
    EXPECT_EQ(Error, c.error) << c.what;
    // Live would stay above 0 if the father or a finished son were left behind.
    EXPECT_EQ(TCounted::Live, 0) << c.what;
    Error = 0;
  }
}

TEST_F(StreamTest, PendingErrorReadsNothing) {
  auto in = Reading({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Error = ErrOpen;
  EXPECT_EQ(ReadObject(in.get()), nullptr);
  EXPECT_EQ(Error, ErrOpen);
  Error = 0;
  // The same stream now gives an object, so the refused call had not consumed a byte.
  std::unique_ptr<TAtom> read(ReadObject(in.get()));
  EXPECT_NE(read, nullptr);
}

// The register: growth, indices and its log.
class RegisterTest : public ScratchDirTest {};

TEST_F(RegisterTest, GrowsByTenAtThe11thAnd21stAndLogsEveryClass) {
  InitRegister();
  EXPECT_EQ(NbRegObjectsMax, 10);
  std::vector<TAtom*> prototypes;
  short index = -1;
  for (int i = 0; i < 21; i++) {
    prototypes.push_back(i == 0 ? new TAtom : new TObject);
    RegisterObject(prototypes.back(), &index);
    EXPECT_EQ(index, i);
    EXPECT_EQ(prototypes.back()->Register, i);
    // The capacity grows only when it is full: i = 10 is the 11th entry and gives 20, i = 20 is
    // the 21st and gives 30.
    EXPECT_EQ(NbRegObjectsMax, i < 10 ? 10 : i < 20 ? 20 : 30) << "after registration " << i + 1;
  }
  for (int i = 0; i < 21; i++) EXPECT_EQ(RegObjects[i], prototypes[i]);
  DoneRegister();
  EXPECT_EQ(Error, 0);

  std::string log = "ORVEX Object Register\r\n\r\n0000 - TAtom\r\n";
  for (int i = 1; i < 21; i++) {
    char line[32];
    snprintf(line, sizeof line, "%04X - TObject\r\n", i);
    log += line;
  }
  Bytes bytes = ReadBytes("REGISTER.LOG");
  std::string file(bytes.begin(), bytes.end());
  EXPECT_EQ(file, log);
  // The log numbers classes in hexadecimal, so index 10 appears as 000A and 20 as 0014.
  EXPECT_NE(file.find("\r\n000A - TObject\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\n0014 - TObject\r\n"), std::string::npos);
}

}  // namespace
