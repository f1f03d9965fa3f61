/*
 * Checks that saving and loading a horse file keep to one layout, 9 name bytes then the 92-byte
 * record, and that a refused call leaves the file or the horse as it was. The tests work in a
 * ScratchDir, call SaveHorseFile or LoadHorseFile, then compare the Status, the bytes on disk or
 * in memory, and the messages gathered in a Messages recorder. EditedHorse supplies the horse to
 * save, and FileBytes gives the bytes its file should hold. One field stays out of a load: the
 * name index remains the one the editor already has.
 */
#include "core/files/horse_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/horse_fixtures.h"
#include "core/support/file_replacement.h"
#include "support/recorders.h"

namespace kaldor {
namespace {

using test::Bytes;
using test::Message;
using test::Rendered;
using test::ScratchDir;

const Message kSaved{"馬データ書込完了", "情報", MessageKind::information};
const Message kLoaded{"馬データ読込完了", "情報", MessageKind::information};
// The original's text, then the file (as the system writes paths) and why.
Message OpenError(const std::string& path, const std::string& why) {
  return {"ファイルオープンエラー\n" + ShownPath(path) + ": " + why, "File Error!", MessageKind::error};
}
// The name comes first, so record offset n sits at file offset 9 + n and the whole file is 9 + 92
// = 101 bytes.
Bytes FileBytes(const CurrentHorse& horse) {
  Bytes bytes(horse.currentHorseName.begin(), horse.currentHorseName.end());
  bytes.insert(bytes.end(), horse.currentHorse.bytes().begin(), horse.currentHorse.bytes().end());
  return bytes;
}

// A horse as read, with four fields edited on the page.
struct EditedHorse {
  static CurrentHorse Collected() {
    CurrentHorse expected = test::ReadHorse();
    auto& b = expected.currentHorse.bytes();
    b[HorseRecord::kSpeed] = 200;
    // Colour and condition fill just the low four bits of their bytes. The mask keeps the high
    // four, so a byte 0xA7 given colour 3 becomes 0xA3.
    b[HorseRecord::kCoatColour] = static_cast<std::uint8_t>((b[HorseRecord::kCoatColour] & 0xF0) | 3);
    b[HorseRecord::kCondition] = static_cast<std::uint8_t>((b[HorseRecord::kCondition] & 0xF0) | 9);
    b[HorseRecord::kSpecialState] = 0;
    return expected;
  }
};

TEST(SaveHorseFile, WritesTheNameThenTheCollectedRecord) {
  ScratchDir dir;
  const std::string path = dir.File("horse.dat");
  Messages said;

  const CurrentHorse expected = EditedHorse::Collected();
  EXPECT_EQ(SaveHorseFile(path, expected, said), Status());

  const Bytes file = test::ReadBytes(path);
  // ASSERT rather than EXPECT, because the lines below index into the file and would read past the
  // end of a shorter one.
  ASSERT_EQ(file.size(), 101u);
  // The parentheses around the braced list are needed: the preprocessor would otherwise split the
  // macro's arguments at its commas.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 9), (Bytes{30, 40, 50, 60, 70, 80, 90, 100, 0}));
  EXPECT_EQ(file[9 + 2], 0x23);  // nameIndex at file offsets 11..12
  EXPECT_EQ(file[9 + 3], 0x01);
  EXPECT_EQ(file, FileBytes(expected));
  EXPECT_EQ(Rendered(said), std::vector<Message>{kSaved});
}

TEST(SaveHorseFile, ReplacesAnExistingFile) {
  ScratchDir dir;
  const std::string path = dir.File("horse.dat");
  // The old file is longer than the new one, so a save that wrote over it without cutting it would
  // leave 199 bytes of 0xAA behind.
  test::WriteBytes(path, Bytes(300, 0xAA));
  Messages said;

  EXPECT_EQ(SaveHorseFile(path, EditedHorse::Collected(), said), Status());
  EXPECT_EQ(test::ReadBytes(path), FileBytes(EditedHorse::Collected()));
  // One entry in the directory means the save left no helper file beside its target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(SaveHorseFile, ATargetThatCannotBeOpenedIsToldAndLeftAlone) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  const struct {
    std::string path;
    const char* why;
  } cases[] = {{dir.File("missing/horse.dat"), "見つかりません"}, {dir.File("folder"), "フォルダです"}};
  for (const auto& c : cases) {
    Messages said;
    EXPECT_EQ(SaveHorseFile(c.path, EditedHorse::Collected(), said), Status(Error::fileOpen));
    EXPECT_EQ(Rendered(said), std::vector<Message>{OpenError(c.path, c.why)}) << c.path;
  }
  // A save does not create the missing parent directory, and it puts nothing inside a folder that
  // has the target's name.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));
}

TEST(SaveHorseFile, AFailedSaveLeavesTheOldFile) {
  ScratchDir dir;
  const test::BindingPermissions binding;
  // Permissions do not stop every user (root on POSIX passes them), and there the saves below
  // would succeed.
  if (!binding) GTEST_SKIP() << "permissions do not bind here";
  std::filesystem::create_directory(dir.path() / "locked");
  const std::string inLocked = (dir.path() / "locked" / "horse.dat").string();
  const std::string readOnly = dir.File("readonly.dat");
  const Bytes old = test::Pattern(101, 9);
  test::WriteBytes(inLocked, old);
  test::WriteBytes(readOnly, old);
  // Locked only after the file is written, since a directory without write permission takes no new
  // entries. The file's own permissions stay as they were, so the refusal comes from the
  // directory.
  std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms(0555));
  // Here the directory stays writable and only the file is read-only. On POSIX a rename onto such
  // a file would go through, so this case holds the save to respecting the file's own permission.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);

  const struct {
    std::string path;
    const char* why;
  } cases[] = {{inLocked, "アクセスが許可されていません"}, {readOnly, "読み取り専用です"}};
  for (const auto& c : cases) {
    Messages said;
    EXPECT_EQ(SaveHorseFile(c.path, EditedHorse::Collected(), said), Status(Error::fileOpen));
    EXPECT_EQ(test::ReadBytes(c.path), old) << c.path;
    EXPECT_EQ(Rendered(said), std::vector<Message>{OpenError(c.path, c.why)}) << c.path;
  }
}

TEST(LoadHorseFile, ASaveLoadsBackByteForByte) {
  ScratchDir dir;
  const std::string path = dir.File("horse.dat");
  Messages said;
  const CurrentHorse saved = EditedHorse::Collected();
  ASSERT_EQ(SaveHorseFile(path, saved, said), Status());

  // Another horse of the same slot in the editor meanwhile.
  CurrentHorse other;
  other.currentHorse.bytes().fill(0xEE);
  other.currentHorseName.fill(0xEE);
  // A load keeps the name index of the horse in the editor, so both horses need the same one for
  // the full comparison below to hold. The 0xEE fill makes any other byte the load missed stand
  // out.
  other.currentHorse.setNameIndex(saved.currentHorse.nameIndex());

  EXPECT_EQ(LoadHorseFile(path, other, said), Status());
  EXPECT_EQ(other, saved);
  EXPECT_EQ(Rendered(said), (std::vector<Message>{kSaved, kLoaded}));
}

TEST(LoadHorseFile, KeepsTheCurrentNameIndex) {
  const struct {
    std::uint8_t low;
    std::uint8_t high;
    std::size_t size;
  } cases[] = {{0x00, 0x00, 101}, {0xFF, 0x7F, 101}, {0x34, 0x12, 101}};
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string path = dir.File("horse.dat");
    Bytes file = test::Pattern(c.size, 3);
    file[11] = c.low;
    file[12] = c.high;
    test::WriteBytes(path, file);

    CurrentHorse horse = test::ReadHorse();
    // As a signed little-endian 16-bit value, -2 is stored as FE FF, which differs from the index
    // bytes in each case's file.
    horse.currentHorse.setNameIndex(-2);
    Messages said;
    EXPECT_EQ(LoadHorseFile(path, horse, said), Status());

    Bytes expected(file.begin(), file.begin() + 101);
    expected[11] = 0xFE;  // -2, the slot the editor had
    expected[12] = 0xFF;
    EXPECT_EQ(FileBytes(horse), expected) << "size " << c.size;
    EXPECT_EQ(Rendered(said), std::vector<Message>{kLoaded});
  }
}

// Only a file of exactly 101 bytes is a horse: a text log, a short file or
// an old one is refused, naming the file and its size.
TEST(LoadHorseFile, RefusesEveryOtherSizeAndChangesNothing) {
  const struct {
    const char* name;
    int size;  // -1: no file; -2: a directory
    const char* message;
  } cases[] = {
      {"missing", -1, nullptr},  {"directory", -2, nullptr},    {"empty", 0, "0"},
      {"50 bytes", 50, "50"},    {"100 bytes", 100, "100"},     {"an old 93-byte file", 93, "93"},
      {"102 bytes", 102, "102"}, {"a 4 KiB log", 4096, "4096"},
  };
  // The sizes 100 and 102 sit one byte either side of the right one, and 93 is the size of an old
  // horse file, which has its own import.
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string path = dir.File("horse.dat");
    if (c.size == -2) std::filesystem::create_directory(path);
    if (c.size >= 0) test::WriteBytes(path, test::Pattern(static_cast<std::size_t>(c.size), 7));

    CurrentHorse horse = test::ReadHorse();
    Messages said;
    // Two kinds of failure: a path that cannot be opened as a file gives fileOpen, while a file
    // that opens but has the wrong size gives file. An empty file belongs to the second kind.
    EXPECT_EQ(LoadHorseFile(path, horse, said), Status(c.size < 0 ? Error::fileOpen : Error::file)) << c.name;
    EXPECT_EQ(horse, test::ReadHorse()) << c.name;
    const Message expected = c.message == nullptr
                                 ? OpenError(path, c.size == -1 ? "見つかりません" : "フォルダです")
                                 : Message{"馬データファイル（101バイト）ではありません。読込を中止しました。\n" +
                                               path + ": " + c.message + " バイト",
                                           "File Error!", MessageKind::error};
    EXPECT_EQ(Rendered(said), std::vector<Message>{expected}) << c.name;
  }
}

}  // namespace
}  // namespace kaldor
