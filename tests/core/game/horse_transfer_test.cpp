/*
 * Works out where a horse and its name lie in console memory, then moves both between a
 * CurrentHorse and the console. The record comes first in either direction, because its name index
 * gives the address of the nine name bytes. ReadHorse and WriteHorse end with one finish call,
 * even after a failure, unless the range check refuses the record before the link is used.
 * FakeConsole keeps the ordered list of calls, which the tests compare with the expected traffic,
 * while Messages collects what the user is told.
 */
#include "core/game/horse_transfer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/game/horse_page.h"
#include "support/fake_console.h"
#include "support/recorders.h"

namespace kaldor {
namespace {

using test::ConsoleCall;
using test::FakeConsole;
using test::FinishCall;
using test::ReadCall;
using test::Rendered;
using test::WriteBlockCall;

TEST(HorseAddressTest, RecordAddressForBothStrides) {
  struct Case {
    std::uint32_t base;
    std::uint32_t number;
    Stride stride;
    std::uint32_t expected;
  };
  // Stride::down subtracts 0x960 (2400) bytes per horse and Stride::up adds 0x78 (120). Horse 2 is
  // therefore at 0x800F1370 - 0x12C0 = 0x800F00B0 or at 0x800F1370 + 0xF0 = 0x800F1460. The last
  // two cases fix the arithmetic as modulo 2^32: 0x100 - 0x960 gives 0xFFFFF7A0. No range is
  // checked at this stage; CheckHorseRange does that later.
  for (const Case& c : {
           Case{0x800F1370, 0, Stride::down, 0x800F1370},
           Case{0x800F1370, 0, Stride::up, 0x800F1370},
           Case{0x800F1370, 1, Stride::down, 0x800F0A10},
           Case{0x800F1370, 1, Stride::up, 0x800F13E8},
           Case{0x800F1370, 2, Stride::down, 0x800F00B0},
           Case{0x800F1370, 2, Stride::up, 0x800F1460},
           Case{0x800F1370, 32767, Stride::down, 0x7B5F1CD0},
           Case{0x800F1370, 32767, Stride::up, 0x804B12F8},
           Case{0x00000100, 1, Stride::down, 0xFFFFF7A0},
           Case{0xFFFFFFF0, 1, Stride::up, 0x00000068},
       }) {
    EXPECT_EQ(HorseRecordAddress(c.base, c.number, c.stride), c.expected)
        << std::hex << c.base << " n=" << std::dec << c.number;
  }
}

TEST(HorseAddressTest, NameAddressTakesTheSlotNumberSigned) {
  struct Case {
    std::int16_t nameIndex;
    std::uint32_t expected;
  };
  // Names are nine bytes apart from 0x800EF467, so slot 3 is at 0x800EF467 + 27 = 0x800EF482. A
  // negative index goes below that base: -1 gives 0x800EF45E. Treating the index as unsigned would
  // turn -1 into 65535 and land far above.
  for (const Case& c : {Case{0, 0x800EF467}, Case{1, 0x800EF470}, Case{-1, 0x800EF45E}, Case{3, 0x800EF482},
                        Case{32767, 0x8013745E}, Case{-32768, 0x800A7467}}) {
    EXPECT_EQ(HorseNameAddress(c.nameIndex), c.expected) << c.nameIndex;
  }
}

TEST(BaseAddressTextTest, ReadsTheLeadingHexNumber) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> expected;
  };
  // Leading white space and a 0x prefix are skipped, and reading stops at the first character that
  // is not a hex digit. The limit is on the value, not on the number of digits: 000000000800F1370
  // is accepted, while 100000000 needs 33 bits and gives nullopt. A sign is not accepted.
  const Case cases[] = {
      {"800F1370", 0x800F1370},
      {"800f1370", 0x800F1370},
      {"   800F1370", 0x800F1370},
      {"\t\n800F1370", 0x800F1370},
      {"800F1370 and more", 0x800F1370},
      {"800F1370zz", 0x800F1370},
      {"0x800F1370", 0x800F1370},
      {"0X800f1370", 0x800F1370},
      {"  0x800F1370", 0x800F1370},
      {"FFFFFFFF", 0xFFFFFFFF},
      {"000000000800F1370", 0x800F1370},
      {"0", 0},
      {"0x", 0},  // the 0 is the number
      {"0xg", 0},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"zz", std::nullopt},
      {"x800F1370", std::nullopt},
      {"123456789", std::nullopt},
      {"100000000", std::nullopt},
      {"0x123456789", std::nullopt},
      {"-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBaseAddress(c.text), c.expected) << '"' << c.text << '"';
}

// The text has no 0x prefix and no leading zeros, so 0x00F00000 becomes F00000. ParseBaseAddress
// accepts this form.
TEST(BaseAddressTextTest, WritesUpperCaseHexWithoutPadding) {
  EXPECT_EQ(AddressText(0x800F1370), "800F1370");
  EXPECT_EQ(AddressText(0x800f0a10), "800F0A10");
  EXPECT_EQ(AddressText(0), "0");
  EXPECT_EQ(AddressText(0xA), "A");
  EXPECT_EQ(AddressText(0x00F00000), "F00000");
  EXPECT_EQ(AddressText(0xFFFFFFFF), "FFFFFFFF");
}

TEST(CheckHorseRangeTest, AcceptsMainRamInEveryMirrorAndRefusesTheRest) {
  struct Case {
    std::uint32_t address;
    std::uint32_t count;
    bool ok;
  };
  // The whole range must fit in 2 MB (0x200000 bytes), seen at 0x00000000, 0x80000000 or
  // 0xA0000000. 0x801FFFA4 + 92 is exactly 0x80200000, so it passes, and one byte higher fails.
  // The 0xFFFFFFF0 case guards against wrap-around: in 32 bits its end would be 0x4C, which looks
  // like an address in the lowest mirror.
  for (const Case& c : {Case{0x80000000, 92, true}, Case{0x801FFFA4, 92, true}, Case{0x801FFFA5, 92, false},
                        Case{0x00000000, 92, true}, Case{0xA01FFFF7, 9, true}, Case{0xA01FFFF8, 9, false},
                        Case{0x7FFFFFF0, 92, false}, Case{0xFFFFFFF0, 92, false}, Case{0x1F800000, 9, false}}) {
    Messages said;
    const Status status = CheckHorseRange(c.address, c.count, said);
    EXPECT_EQ(status.ok(), c.ok) << std::hex << c.address;
    // A refusal adds exactly one message and an accepted range adds none, so callers need not
    // report it again.
    EXPECT_EQ(Rendered(said).size(), c.ok ? 0u : 1u) << std::hex << c.address;
    EXPECT_EQ(status.error(), c.ok ? Error::none : Error::refused);
  }
}

TEST(CheckHorseRangeTest, MessageNamesTheRangeAndSaysNothingWasSent) {
  Messages said;
  (void)CheckHorseRange(0x801FFFA5, 92, said);
  ASSERT_EQ(Rendered(said).size(), 1u);
  EXPECT_EQ(
      Rendered(said)[0],
      (test::Message{"アドレス 801FFFA5 からの 92 バイトはPSのメインRAM(2MB)の外にあるため、読み書きしませんでした。",
                     "ERROR", MessageKind::error}));
}

std::vector<std::uint8_t> RecordBytes(const HorseRecord& r) { return {r.bytes().begin(), r.bytes().end()}; }

// Horse 1 of the default base, its name in slot 3, opaque bytes in a pattern.
struct ConsoleWithHorse {
  ConsoleWithHorse() {
    // Bytes run from 100 upwards, so a shifted or shortened copy differs from the original. Bytes
    // 2 and 3 are then replaced by the name index, which has to happen before the record is copied
    // into the console.
    for (std::size_t i = 0; i < kHorseRecordSize; ++i) record.bytes()[i] = static_cast<std::uint8_t>(i + 100);
    record.setNameIndex(3);
    console.SetBytes(kAddress, record.bytes());
    console.SetBytes(kNameAddress, name);
  }
  // One step down from the default base: 0x800F1370 - 0x960.
  static constexpr std::uint32_t kAddress = 0x800F0A10;
  static constexpr std::uint32_t kNameAddress = 0x800EF482;
  HorseRecord record;
  // Non-zero values follow the 0, which shows that all nine bytes are transferred and not just
  // those before it.
  HorseNameRecord name = {36, 33, 66, 0, 37, 38, 39, 40, 41};
  FakeConsole console;
  Messages said;
};

// What the current horse holds before a read: anything but what the console has.
CurrentHorse Untouched() {
  CurrentHorse horse;
  horse.currentHorse.bytes().fill(0x77);
  horse.currentHorseName.fill(0x1A);
  return horse;
}

TEST(ReadHorseTest, ReadsRecordThenNameFromTheSlotItNamesThenFinishes) {
  ConsoleWithHorse f;
  CurrentHorse horse = Untouched();
  EXPECT_TRUE(ReadHorse(f.console, f.kAddress, horse, f.said).ok());
  // The name's address cannot be known until the record has arrived, so the order of the two reads
  // is fixed.
  EXPECT_EQ(f.console.calls, (std::vector<ConsoleCall>{
                                 ReadCall(f.kAddress, RecordBytes(f.record)),
                                 ReadCall(f.kNameAddress, {f.name.begin(), f.name.end()}),
                                 FinishCall(),
                             }));
  EXPECT_EQ(horse.currentHorse, f.record);
  EXPECT_EQ(horse.currentHorseName, f.name);
  EXPECT_TRUE(Rendered(f.said).empty());
}

TEST(ReadHorseTest, AFailureAnywhereLeavesTheHorseAndStillFinishesOnce) {
  struct Case {
    int failingCall;
    std::vector<test::CallKind> calls;
  };
  using K = test::CallKind;
  // FailCall counts from 1 and finish counts too, so case 3 is a failing finish after two good
  // reads. Even then the horse stays as it was: ReadHorse must hold the new data back until finish
  // has succeeded. Storing the record as soon as it arrives could pair a new record with an old
  // name.
  for (const Case& c : {Case{1, {K::read, K::finish}}, Case{2, {K::read, K::read, K::finish}},
                        Case{3, {K::read, K::read, K::finish}}}) {
    ConsoleWithHorse f;
    f.console.FailCall(c.failingCall, Error::badChecksum);
    CurrentHorse horse = Untouched();
    EXPECT_EQ(ReadHorse(f.console, f.kAddress, horse, f.said).error(), Error::badChecksum);
    std::vector<K> kinds;
    for (const ConsoleCall& call : f.console.calls) kinds.push_back(call.kind);
    EXPECT_EQ(kinds, c.calls) << "failing call " << c.failingCall;
    EXPECT_EQ(horse, Untouched()) << "failing call " << c.failingCall;
  }
}

TEST(ReadHorseTest, RefusesARecordOutsideMainRamBeforeSendingAnything) {
  ConsoleWithHorse f;
  CurrentHorse horse = Untouched();
  EXPECT_EQ(ReadHorse(f.console, 0x801FFFA5, horse, f.said).error(), Error::refused);
  // Not even finish is called, since the refusal comes before the console is used.
  EXPECT_TRUE(f.console.calls.empty());
  EXPECT_EQ(Rendered(f.said).size(), 1u);
  EXPECT_EQ(horse, Untouched());
}

TEST(WriteHorseTest, WritesRecordThenNameToItsSlotThenFinishes) {
  struct Case {
    std::int16_t nameIndex;
    std::uint32_t nameAddress;
  };
  // The name goes to the slot held in the record being written, not to one read from the console.
  // Slot -1 lies nine bytes below slot 0.
  for (const Case& c : {Case{3, 0x800EF482}, Case{-1, 0x800EF45E}}) {
    FakeConsole console;
    Messages said;
    CurrentHorse horse;
    for (std::size_t i = 0; i < kHorseRecordSize; ++i) horse.currentHorse.bytes()[i] = static_cast<std::uint8_t>(i);
    horse.currentHorse.setNameIndex(c.nameIndex);
    horse.currentHorseName = {26, 27, 28, 0, 9, 9, 9, 9, 9};
    EXPECT_TRUE(WriteHorse(console, 0x800F13E8, horse, said).ok());
    EXPECT_EQ(console.calls, (std::vector<ConsoleCall>{
                                 WriteBlockCall(0x800F13E8, RecordBytes(horse.currentHorse)),
                                 WriteBlockCall(c.nameAddress, {26, 27, 28, 0, 9, 9, 9, 9, 9}),
                                 FinishCall(),
                             }));
    EXPECT_TRUE(Rendered(said).empty());
  }
}

TEST(WriteHorseTest, BeforeAnyReadSendsTheCollectedZeroRecordAndNineZeroNameBytes) {
  FakeConsole console;
  Messages said;
  CurrentHorse horse;
  // Collecting from a default page fills in the spinner values, so the record sent is not entirely
  // zero. The name index stays 0, which puts the name at 0x800EF467.
  CollectHorse(HorsePage{}, horse.currentHorse);
  ASSERT_TRUE(WriteHorse(console, kDefaultHorseBase, horse, said).ok());

  std::vector<std::uint8_t> record(kHorseRecordSize, 0);
  record[HorseRecord::kDirtAptitude] = 1;     // the spinner's lowest value
  // Integer division drops the fraction, so -127 / 2 is -63, stored as 256 - 63 = 193 = 0xC1.
  record[HorseRecord::kWeightOffset] = 0xC1;  // (129 - 256) / 2, the current weight spinner's start
  EXPECT_EQ(console.calls, (std::vector<ConsoleCall>{
                               WriteBlockCall(0x800F1370, record),
                               WriteBlockCall(0x800EF467, std::vector<std::uint8_t>(9, 0)),
                               FinishCall(),
                           }));
}

TEST(WriteHorseTest, AFailedRecordWriteSkipsTheNameButFinishes) {
  FakeConsole console;
  Messages said;
  console.FailCall(1, Error::greeting);
  EXPECT_EQ(WriteHorse(console, kDefaultHorseBase, CurrentHorse{}, said).error(), Error::greeting);
  // The failed write is recorded as a call too, so two calls mean that record and finish were
  // tried and the name was not.
  ASSERT_EQ(console.calls.size(), 2u);
  EXPECT_EQ(console.calls[0].kind, test::CallKind::writeBlock);
  EXPECT_EQ(console.calls[1], FinishCall());
}

TEST(WriteHorseTest, RefusesARecordOutsideMainRamBeforeSendingAnything) {
  FakeConsole console;
  Messages said;
  // 0x80000100 - 0x960 = 0x7FFFF7A0. The base itself is valid; it is the computed record address
  // that gets refused.
  const std::uint32_t address = HorseRecordAddress(0x80000100, 1, Stride::down);  // wraps below main RAM
  EXPECT_EQ(WriteHorse(console, address, CurrentHorse{}, said).error(), Error::refused);
  EXPECT_TRUE(console.calls.empty());
  ASSERT_EQ(Rendered(said).size(), 1u);
  EXPECT_EQ(Rendered(said)[0].text,
            "アドレス 7FFFF7A0 からの 92 バイトはPSのメインRAM(2MB)の外にあるため、読み書きしませんでした。");
}

}  // namespace
}  // namespace kaldor
