// Whole cheat files, byte for byte, for each emulator: a 32-bit funds value
// and a 92-byte record with three changed bytes; splitting a long edit into
// several cheats; names cleaned of what each format cannot carry.

#include "core/cheats/cheat_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace kaldor {
namespace {

// Pairs before[k] with after[k] at address + k. The loop is bounded by before alone, so after must
// be at least as long, or it would be read past its end. Bytes that stay equal get an entry too,
// which is how a guarded code can know the other half of a halfword.
MemoryEdit Edit(std::uint32_t address, const std::vector<std::uint8_t>& before,
                const std::vector<std::uint8_t>& after) {
  MemoryEdit edit;
  for (std::size_t k = 0; k < before.size(); ++k) {
    edit[address + static_cast<std::uint32_t>(k)] = {before[k], after[k]};
  }
  return edit;
}

// Funds 100,000 -> 1,000,000; horse 3's record (byte k holds k) with bytes
// 0x10, 0x21 and 0x22 changed: one alone in its halfword, two on either side
// of a halfword boundary.
std::vector<Cheat> FundsAndRecord() {
  // All 92 bytes go into the edit although three change, so each changed byte has a known partner
  // for its condition.
  std::vector<std::uint8_t> before(92);
  for (std::size_t k = 0; k < before.size(); ++k) before[k] = static_cast<std::uint8_t>(k);
  std::vector<std::uint8_t> after = before;
  // The record starts at 0x800EF750, so this byte is at 0x800EF760, the low half of its halfword:
  // 0x1110 becomes 0x11C8 when guarded, while the plain form writes only the byte, 300EF760 00C8.
  after[0x10] = 0xC8;
  // Offset 0x21 is the high byte of the halfword at 0x800EF770 (0x2120 becomes 0x0520) and 0x22
  // the low byte of the next (0x2322 becomes 0x2363), so two adjacent bytes still need two codes.
  after[0x21] = 0x05;
  after[0x22] = 0x63;
  // The order counts: the expected files have the funds first, as cheat0 in RetroArch's numbering.
  return {
      {"資金 1,000,000", Edit(0x800EE8E4, {0xA0, 0x86, 0x01, 0x00}, {0x40, 0x42, 0x0F, 0x00})},
      {"馬3 サクラ スピード 200", Edit(0x800EF750, before, after)},
  };
}

// One format and mode with the complete text expected, final newline included. The label in what
// also becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct FileCase {
  const char* what;
  CheatFormat format;
  CheatMode mode;
  std::string file;
};

class CheatFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(CheatFileTest, WritesTheFileTheEmulatorReads) {
  const FileCase& c = GetParam();
  EXPECT_EQ(RenderCheats(FundsAndRecord(), c.format, c.mode), c.file);
}

// Both modes start from the same two cheats. Except for DuckStation, once gives each write a D0
// condition on the old halfword, and hold gives bare writes. For the funds' high half, 0x0001 to
// 0x000F, only the low byte changes, so hold uses the byte code 300EE8E6 000F.
INSTANTIATE_TEST_SUITE_P(
    Formats, CheatFileTest,
    ::testing::Values(
        FileCase{"codes_once", CheatFormat::codes, CheatMode::once,
                 "D00EE8E4 86A0\n800EE8E4 4240\nD00EE8E6 0001\n800EE8E6 000F\n"
                 "D00EF760 1110\n800EF760 11C8\nD00EF770 2120\n800EF770 0520\nD00EF772 2322\n800EF772 2363\n"},
        FileCase{"codes_hold", CheatFormat::codes, CheatMode::hold,
                 "800EE8E4 4240\n300EE8E6 000F\n300EF760 00C8\n300EF771 0005\n300EF772 0063\n"},
        FileCase{
            "retroarch_once", CheatFormat::retroarch, CheatMode::once,
            "cheats = 2\n"
            "\n"
            "cheat0_desc = \"kaldor 資金 1,000,000\"\n"
            "cheat0_code = \"D00EE8E4 86A0+800EE8E4 4240+D00EE8E6 0001+800EE8E6 000F\"\n"
            "cheat0_enable = true\n"
            "\n"
            "cheat1_desc = \"kaldor 馬3 サクラ スピード 200\"\n"
            "cheat1_code = \"D00EF760 1110+800EF760 11C8+D00EF770 2120+800EF770 0520+D00EF772 2322+800EF772 2363\"\n"
            "cheat1_enable = true\n"},
        FileCase{"retroarch_hold", CheatFormat::retroarch, CheatMode::hold,
                 "cheats = 2\n"
                 "\n"
                 "cheat0_desc = \"kaldor 資金 1,000,000\"\n"
                 "cheat0_code = \"800EE8E4 4240+300EE8E6 000F\"\n"
                 "cheat0_enable = true\n"
                 "\n"
                 "cheat1_desc = \"kaldor 馬3 サクラ スピード 200\"\n"
                 "cheat1_code = \"300EF760 00C8+300EF771 0005+300EF772 0063\"\n"
                 "cheat1_enable = true\n"},
        // DuckStation applies a Manual cheat once by itself: no conditions.
        FileCase{"duckstation_once", CheatFormat::duckstation, CheatMode::once,
                 "[kaldor 資金 1,000,000]\n"
                 "Author = kaldor\n"
                 "Description = 一度だけ書き込みます（手動で適用）\n"
                 "Type = Gameshark\n"
                 "Activation = Manual\n"
                 "800EE8E4 4240\n300EE8E6 000F\n"
                 "\n"
                 "[kaldor 馬3 サクラ スピード 200]\n"
                 "Author = kaldor\n"
                 "Description = 一度だけ書き込みます（手動で適用）\n"
                 "Type = Gameshark\n"
                 "Activation = Manual\n"
                 "300EF760 00C8\n300EF771 0005\n300EF772 0063\n"},
        FileCase{"duckstation_hold", CheatFormat::duckstation, CheatMode::hold,
                 "[kaldor 資金 1,000,000]\n"
                 "Author = kaldor\n"
                 "Description = 毎フレーム書き込み、値を保ちます\n"
                 "Type = Gameshark\n"
                 "Activation = EndFrame\n"
                 "800EE8E4 4240\n300EE8E6 000F\n"
                 "\n"
                 "[kaldor 馬3 サクラ スピード 200]\n"
                 "Author = kaldor\n"
                 "Description = 毎フレーム書き込み、値を保ちます\n"
                 "Type = Gameshark\n"
                 "Activation = EndFrame\n"
                 "300EF760 00C8\n300EF771 0005\n300EF772 0063\n"},
        FileCase{"pcsx_once", CheatFormat::pcsx, CheatMode::once,
                 "[*kaldor 資金 1,000,000]\n"
                 "D00EE8E4 86A0\n800EE8E4 4240\nD00EE8E6 0001\n800EE8E6 000F\n"
                 "\n"
                 "[*kaldor 馬3 サクラ スピード 200]\n"
                 "D00EF760 1110\n800EF760 11C8\nD00EF770 2120\n800EF770 0520\nD00EF772 2322\n800EF772 2363\n"},
        FileCase{"epsxe_hold", CheatFormat::epsxe, CheatMode::hold,
                 "#kaldor 資金 1,000,000\n"
                 "800EE8E4 4240\n300EE8E6 000F\n"
                 "\n"
                 "#kaldor 馬3 サクラ スピード 200\n"
                 "300EF760 00C8\n300EF771 0005\n300EF772 0063\n"}),
    [](const auto& param) { return std::string(param.param.what); });

// RetroArch ignores a whole file whose first line is "<BOM>cheats = N".
TEST(CheatFile, RetroArchFileOpensWithItsCountAndNoByteOrderMark) {
  // rfind with position 0 can match only at the very start, so even a three-byte mark before the
  // count would fail this.
  const std::string file = RenderCheats(FundsAndRecord(), CheatFormat::retroarch, CheatMode::once);
  EXPECT_EQ(file.rfind("cheats = 2\n", 0), 0U);
}

// 40 halfwords, every byte changed: 80 guarded lines in three cheats of at
// most 32 lines, each condition beside its write; 40 plain lines in two.
TEST(CheatFile, SplitsALongEditIntoCheatsOfAtMost32Lines) {
  // 80 bytes from an even address fill 40 whole halfwords, so each gives a condition and a write
  // when guarded, and a single 16-bit write when plain.
  std::vector<std::uint8_t> before(80, 0x00);
  std::vector<std::uint8_t> after(80, 0x01);
  const std::vector<Cheat> cheats{{"馬0 ハヤテ", Edit(0x80100000, before, after)}};

  // Splits a PCSX file back into its cheats. A line starting with "[*" opens a cheat, blank lines
  // are skipped, and any other line joins the latest cheat, so the file must begin with a header:
  // back() on an empty vector is undefined.
  const auto cheatsIn = [](const std::string& file) {
    std::vector<std::pair<std::string, std::vector<std::string>>> found;  // name, code lines
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("[*", 0) == 0) {
        found.push_back({line, {}});
      } else if (!line.empty()) {
        found.back().second.push_back(line);
      }
    }
    return found;
  };
  // 80 lines split as 32 + 32 + 16. As 32 is even, no condition is parted from its write.
  const auto guarded = cheatsIn(RenderCheats(cheats, CheatFormat::pcsx, CheatMode::once));
  ASSERT_EQ(guarded.size(), 3U);
  EXPECT_EQ(guarded[0].first, "[*kaldor 馬0 ハヤテ (1/3)]");
  EXPECT_EQ(guarded[2].first, "[*kaldor 馬0 ハヤテ (3/3)]");
  EXPECT_EQ(guarded[0].second.size(), 32U);
  EXPECT_EQ(guarded[1].second.size(), 32U);
  EXPECT_EQ(guarded[2].second.size(), 16U);
  // The first cheat's 32 lines cover 16 halfwords, offsets 0x00 to 0x1E, so the second runs from
  // 0x20 to 0x3E.
  EXPECT_EQ(guarded[1].second.front(), "D0100020 0000");  // a condition opens each cheat
  EXPECT_EQ(guarded[1].second.back(), "8010003E 0101");   // and its write closes it

  // Without conditions the 40 lines split as 32 + 8.
  const auto plain = cheatsIn(RenderCheats(cheats, CheatFormat::pcsx, CheatMode::hold));
  ASSERT_EQ(plain.size(), 2U);
  EXPECT_EQ(plain[1].first, "[*kaldor 馬0 ハヤテ (2/2)]");
  EXPECT_EQ(plain[1].second.size(), 8U);

  // The count in the header is of the parts after splitting, not of the cheats passed in. Keys
  // count from 0 and part numbers from 1, so cheat1 is (2/2).
  const std::string retroarch = RenderCheats(cheats, CheatFormat::retroarch, CheatMode::hold);
  EXPECT_THAT(retroarch, ::testing::StartsWith("cheats = 2\n"));
  EXPECT_THAT(retroarch, ::testing::HasSubstr("cheat1_desc = \"kaldor 馬0 ハヤテ (2/2)\"\n"));
}

TEST(CheatFile, NamesLoseWhatTheirFormatCannotCarry) {
  const std::vector<Cheat> cheats{{"A\"B[C]D\\E#F;G\tH\nI", Edit(0x80000000, {0}, {1})}};
  // Serves the formats whose first line carries the name. RetroArch's first line is the count, so
  // its whole file is compared instead.
  const auto firstLine = [&](CheatFormat format) {
    const std::string file = RenderCheats(cheats, format, CheatMode::hold);
    return file.substr(0, file.find('\n'));
  };
  // The quote has to go because it would end the quoted description; brackets, backslash, # and ;
  // stay.
  EXPECT_EQ(RenderCheats(cheats, CheatFormat::retroarch, CheatMode::hold),
            "cheats = 1\n\ncheat0_desc = \"kaldor AB[C]D\\E#F;GHI\"\ncheat0_code = \"30000000 0001\"\n"
            "cheat0_enable = true\n");
  // Here the quote stays, but brackets, backslash, # and ; go along with the tab and newline.
  EXPECT_EQ(firstLine(CheatFormat::duckstation), "[kaldor A\"BCDEFGHI]");
  EXPECT_EQ(firstLine(CheatFormat::pcsx), "[*kaldor A\"BCD\\E#F;GHI]");
  // Brackets may stay, as no bracket closes this header; the backslash goes.
  EXPECT_EQ(firstLine(CheatFormat::epsxe), "#kaldor A\"B[C]DE#F;GHI");
}

// A PCSX line holds at most 254 characters: a long name is cut, between
// characters, before the part number.
TEST(CheatFile, PcsxNamesFitTheirLine) {
  std::string name;
  // The character takes three bytes in UTF-8, so the name alone is longer than a line may be.
  for (int k = 0; k < 100; ++k) name += "サ";  // 300 bytes
  std::vector<std::uint8_t> before(80, 0x00);
  std::vector<std::uint8_t> after(80, 0x01);
  const std::vector<Cheat> cheats{{name, Edit(0x80100000, before, after)}};
  const std::string file = RenderCheats(cheats, CheatFormat::pcsx, CheatMode::hold);
  const std::string first = file.substr(0, file.find('\n'));
  EXPECT_LE(first.size(), 254U);
  EXPECT_THAT(first, ::testing::EndsWith("ササ (1/2)]"));
  // The fixed text around the name is 16 bytes, leaving 238 of 254: 79 characters fill 237, and a
  // remainder here would mean one was cut in the middle.
  EXPECT_EQ((first.size() - std::string("[*kaldor  (1/2)]").size()) % 3, 0U);  // whole characters only
}

TEST(CheatFile, KnowsWhenNothingChanges) {
  EXPECT_TRUE(NoCode({}));
  // The edit has entries but each byte keeps its value, so an answer based on the edit being empty
  // would be wrong.
  EXPECT_TRUE(NoCode(std::vector<Cheat>{{"資金 0", Edit(0x800EE8E4, {0, 0}, {0, 0})}}));
  EXPECT_FALSE(NoCode(FundsAndRecord()));
}

}  // namespace
}  // namespace kaldor
