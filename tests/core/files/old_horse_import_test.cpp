/*
 * Checks the import of old 93-byte horse files, 9 name bytes and an 84-byte record, into the
 * current 92-byte record. ConvertOldHorse is tested first on bare records, against a table of
 * offsets and the sign extension of one value. ImportOldHorseFile is then tested on real files,
 * with its expected record built by ConvertOldHorse, so those tests rely on the earlier ones. The
 * last test runs save, import and load through one recorder to check the order of their messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/files/horse_file.h"
#include "core/files/horse_fixtures.h"
#include "support/recorders.h"

namespace kaldor {
namespace {

using test::Bytes;
using test::Message;
using test::Rendered;
using test::ScratchDir;

const Message kConverted{"馬データ読込、変換完了", "情報", MessageKind::information};
// An old file's refusal names the file and its size.
Message NotOld(const std::string& path, int size) {
  return {"旧カルドレアの馬データファイル（93バイト）ではありません。読込を中止しました。\n" + path + ": " +
              std::to_string(size) + " バイト",
          "File Error!", MessageKind::error};
}
Message OpenError(const std::string& path) {
  return {"ファイルオープンエラー\n" + path + ": 見つかりません", "File Error!", MessageKind::error};
}

// Current record offset <- old record offset, as the old editor's layout
// lines up with ours. Offsets 58..59 take the sign of the old 16-bit value.
std::vector<std::pair<std::size_t, std::size_t>> ConversionTable() {
  // The old layout alternates fields that the current one groups: odd offsets 25..33 go to 29..33,
  // and even offsets 26..32 go to 36..39. Old offset 27 thus feeds 30, while its neighbour 26
  // feeds 36.
  std::vector<std::pair<std::size_t, std::size_t>> table = {{4, 4},   {5, 5},   {29, 25}, {30, 27}, {31, 29}, {32, 31},
                                                            {33, 33}, {34, 34}, {36, 26}, {37, 28}, {38, 30}, {39, 32},
                                                            {40, 36}, {41, 35}, {42, 38}, {46, 39}, {47, 40}, {56, 66},
                                                            {57, 67}, {60, 64}, {61, 65}, {86, 80}, {87, 81}, {88, 82}};
  // One unbroken run of 16 bytes: old 48..63 becomes current 62..77.
  for (std::size_t i = 0; i < 16; ++i) table.emplace_back(62 + i, 48 + i);
  return table;
}

// Each byte differs from the others (0x80 up to 0xD3), so a byte taken from the wrong old offset
// shows up in the comparison.
OldHorseRecord OldPattern() {
  OldHorseRecord old{};
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(0x80 + i);
  return old;
}

TEST(ConvertOldHorse, FeedsEveryTableByteAndKeepsAllOthers) {
  const OldHorseRecord old = OldPattern();  // old byte 67 is 0xC3: negative
  const HorseRecord before = test::ReadHorse().currentHorse;
  HorseRecord record = before;
  ConvertOldHorse(old, record);

  // Starting from the record as it was, then laying the table over it, makes any byte outside the
  // table count as one that must stay unchanged.
  HorseRecord::Bytes expected = before.bytes();
  for (const auto& [to, from] : ConversionTable()) expected[to] = old[from];
  // The high byte of the old 16-bit value, 0xC3, has its top bit set, so both extension bytes are
  // 0xFF.
  expected[58] = 0xFF;
  expected[59] = 0xFF;
  for (std::size_t i = 0; i < kHorseRecordSize; ++i) {
    EXPECT_EQ(record.bytes()[i], expected[i]) << "record offset " << i;
  }
}

TEST(ConvertOldHorse, SignExtendsTheOld16BitValue) {
  // Little-endian pairs around the sign boundary: FE FF is -2, 34 12 is 0x1234, 00 80 is -32768
  // and FF 7F is 32767. Negative values gain two bytes of FF, the others two of 00.
  const struct {
    std::uint8_t low, high;
    std::array<std::uint8_t, 4> expected;
  } cases[] = {
      {0xFE, 0xFF, {0xFE, 0xFF, 0xFF, 0xFF}},
      {0x34, 0x12, {0x34, 0x12, 0x00, 0x00}},
      {0x00, 0x80, {0x00, 0x80, 0xFF, 0xFF}},
      {0xFF, 0x7F, {0xFF, 0x7F, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    OldHorseRecord old{};
    old[66] = c.low;
    old[67] = c.high;
    HorseRecord record = test::ReadHorse().currentHorse;
    ConvertOldHorse(old, record);
    const std::array<std::uint8_t, 4> got = {record.bytes()[56], record.bytes()[57], record.bytes()[58],
                                             record.bytes()[59]};
    EXPECT_EQ(got, c.expected) << int{c.low} << " " << int{c.high};
  }
}

TEST(ImportOldHorseFile, ConvertsIntoTheCurrentHorseAndKeepsItsSlot) {
  ScratchDir dir;
  const std::string path = dir.File("old.dat");
  const Bytes name = {26, 27, 28, 29, 30, 31, 32, 33, 34};
  OldHorseRecord old = OldPattern();
  old[26] = 200;  // speed maximum
  old[27] = 150;  // speed
  // 0x8899 differs from the 0x0123 that ReadHorse sets, so an import that took the file's slot
  // would be caught by the nameIndex check below.
  old[2] = 0x99;  // the old file's own name slot, never taken
  old[3] = 0x88;
  // Sized first: GCC 12 misjudges an insert that grows the vector here.
  Bytes file(name.size() + old.size());
  std::copy(name.begin(), name.end(), file.begin());
  std::copy(old.begin(), old.end(), file.begin() + static_cast<std::ptrdiff_t>(name.size()));
  test::WriteBytes(path, file);

  CurrentHorse horse = test::ReadHorse();
  // The conversion does not feed the growth type, so this marker has to survive the import. It is
  // set before the copy in `before` is taken, so that the expected record carries it too.
  horse.currentHorse.setGrowthType(0x5A);
  const HorseRecord before = horse.currentHorse;
  Messages said;

  EXPECT_EQ(ImportOldHorseFile(path, horse, said), Status());

  EXPECT_EQ(Bytes(horse.currentHorseName.begin(), horse.currentHorseName.end()), name);
  EXPECT_EQ(horse.currentHorse.speedMax(), 200);
  EXPECT_EQ(horse.currentHorse.speed(), 150);
  EXPECT_EQ(horse.currentHorse.nameIndex(), 0x0123);
  EXPECT_EQ(horse.currentHorse.growthType(), 0x5A);
  HorseRecord expected = before;
  ConvertOldHorse(old, expected);
  EXPECT_EQ(horse.currentHorse, expected);
  EXPECT_EQ(Rendered(said), std::vector<Message>{kConverted});
}

TEST(ImportOldHorseFile, RefusesFilesThatAreNot93BytesAndChangesNothing) {
  const struct {
    const char* name;
    int size;  // -1: no file
  } cases[] = {
      {"missing", -1},  {"empty", 0},     {"60 bytes", 60},
      {"92 bytes", 92}, {"94 bytes", 94}, {"a current 101-byte file", 101},
  };
  // The sizes 92 and 94 are one byte off on either side, and 101 is a valid current horse file,
  // which this import must still refuse.
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string path = dir.File("old.dat");
    if (c.size >= 0) test::WriteBytes(path, test::Pattern(static_cast<std::size_t>(c.size), 1));

    CurrentHorse horse = test::ReadHorse();
    Messages said;
    EXPECT_EQ(ImportOldHorseFile(path, horse, said), Status(c.size < 0 ? Error::fileOpen : Error::file)) << c.name;
    EXPECT_EQ(horse, test::ReadHorse()) << c.name;
    EXPECT_EQ(Rendered(said), std::vector<Message>{c.size < 0 ? OpenError(path) : NotOld(path, c.size)}) << c.name;
  }
}

// Six calls, six messages: successes and refusals alternate on one recorder, so a call that said
// nothing, spoke twice or cleared the earlier messages would break the list.
TEST(HorseFiles, EachCallSaysOneThingInTurn) {
  ScratchDir dir;
  const std::string current = dir.File("horse.dat");
  const std::string old = dir.File("old.dat");
  test::WriteBytes(old, test::Pattern(kOldHorseFileSize, 2));
  CurrentHorse horse = test::ReadHorse();
  Messages said;

  EXPECT_TRUE(SaveHorseFile(current, horse, said).ok());
  EXPECT_TRUE(ImportOldHorseFile(old, horse, said).ok());
  // The two formats are told apart by size alone here: the import refuses the 101-byte file just
  // saved, and two calls later the load refuses the 93-byte one.
  EXPECT_FALSE(ImportOldHorseFile(current, horse, said).ok());
  EXPECT_TRUE(LoadHorseFile(current, horse, said).ok());
  EXPECT_FALSE(LoadHorseFile(old, horse, said).ok());
  EXPECT_FALSE(LoadHorseFile(dir.File("none.dat"), horse, said).ok());

  EXPECT_EQ(Rendered(said),
            (std::vector<Message>{
                {"馬データ書込完了", "情報", MessageKind::information},
                kConverted,
                NotOld(current, 101),
                {"馬データ読込完了", "情報", MessageKind::information},
                {"馬データファイル（101バイト）ではありません。読込を中止しました。\n" + old + ": 93 バイト",
                 "File Error!", MessageKind::error},
                OpenError(dir.File("none.dat")),
            }));
}

}  // namespace
}  // namespace kaldor
