/*
 * Checks the settings text code at three levels: reading one integer, finding and editing keys in
 * a text held in memory, and moving that text to and from disk. Tables of input and expected
 * result drive the parsing and editing tests, so a new rule there is usually one more row. The
 * disk tests work in a scratch folder and hand the save a message list, which has to stay empty
 * when the save succeeds.
 */
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/scratch_dir.h"

namespace kaldor {
namespace {

struct ParseCase {
  const char* text;
  std::optional<std::int32_t> expected;
};

// A sign goes with decimal digits only, so "-0x10" is unreadable although "-1" and "0x64" are
// fine. Hex has the same signed limit as decimal and does not wrap: "0xFFFFFFFF" gives no value,
// not -1.
TEST(ParseIniInt, AcceptsSignedDecimalAndPrefixedHexWithinSigned32Bits) {
  const ParseCase cases[] = {
      {"2", 2},
      {"-1", -1},
      {"+5", 5},
      {"0", 0},
      {"0x64", 100},
      {"0X64", 100},
      {"x64", 100},
      {"X64", 100},
      {"$64", 100},
      {"$fF", 255},
      {" 7 ", 7},
      {"\t-7\t", -7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0x7FFFFFFF", 2147483647},
      {"000000000000012", 12},
      // Unreadable: nothing, letters, signs in the wrong place, out of range.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"3a", std::nullopt},
      {"1 2", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"0xG1", std::nullopt},
      {"-0x10", std::nullopt},
      {"+$10", std::nullopt},
      {"--1", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x80000000", std::nullopt},
      {"0xFFFFFFFF", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseIniInt(c.text), c.expected) << "value \"" << c.text << "\"";
  }
}

TEST(IniText, FindsTheFirstMatchingSectionAndKeyWithoutRegardToCase) {
  const IniText ini(
      "Port=8\r\n"  // before any section: belongs to none
      "[Other]\r\n"
      "Port=7\r\n"
      "[pORt]\r\n"
      ";Port=6\r\n"  // a comment
      "  PORT  =  3 \r\n"
      "port=4\r\n"  // the first key wins
      "Empty=\r\n"
      "[Port]\r\n"
      "Port=5\r\n"  // the first section wins
      "Retry=9\r\n");
  EXPECT_EQ(ini.Value("Port", "Port"), "3");
  EXPECT_EQ(ini.ReadInt("PORT", "port", -99), 3);
  EXPECT_EQ(ini.Value("port", "empty"), "");
  // The key is found but its empty value is no integer, so ReadInt falls back to -99 while Value
  // returns "".
  EXPECT_EQ(ini.ReadInt("Port", "Empty", -99), -99);
  // Retry stands only in the second [Port] section. The search stays within the first match,
  // [pORt], so the default comes back and not 9.
  EXPECT_EQ(ini.ReadInt("Port", "Retry", -99), -99);
  EXPECT_EQ(ini.ReadInt("Other", "Port", -99), 7);
  EXPECT_EQ(ini.ReadInt("Missing", "Port", -99), -99);
}

// One edit in section "Port", which the loop below supplies. Both texts are whole files, so a
// stray change anywhere else fails the case too.
struct EditCase {
  const char* name;
  const char* before;
  const char* key;
  const char* value;
  const char* after;
};

TEST(IniText, SetValueChangesOnlyThatKeysValue) {
  const EditCase cases[] = {
      {"replaced in place, spelling and CRLF kept", "; kaldor\r\n[port]\r\n  PORT = 3 \r\nRetry=1\r\n", "Port", "4",
       "; kaldor\r\n[port]\r\n  PORT = 4 \r\nRetry=1\r\n"},
      {"empty value filled", "[Port]\nPort=\nRetry=1\n", "Port", "2", "[Port]\nPort=2\nRetry=1\n"},
      {"missing key after the section's last non-blank line", "[Port]\nPort=1\n\n\n[Other]\nx=1\n", "Retry", "5",
       "[Port]\nPort=1\nRetry=5\n\n\n[Other]\nx=1\n"},
      {"missing key in an empty section", "[Port]\r\n\r\n[Other]\r\n", "Port", "2",
       "[Port]\r\nPort=2\r\n\r\n[Other]\r\n"},
      {"missing key, section on the last line without a line end", "[Port]\r\nPort=1", "Retry", "5",
       "[Port]\r\nPort=1\r\nRetry=5\r\n"},
      {"a commented key does not count", "[Port]\n;Port=1\n", "Port", "2", "[Port]\n;Port=1\nPort=2\n"},
      {"the same key in another section is left alone", "[Other]\nPort=7\n[Port]\nRetry=1\n", "Port", "3",
       "[Other]\nPort=7\n[Port]\nRetry=1\nPort=3\n"},
      {"only the first matching section", "[Port]\nPort=1\n[PORT]\nPort=9\n", "Port", "2",
       "[Port]\nPort=2\n[PORT]\nPort=9\n"},
      {"missing section, file ending without a line end", "[A]\r\nx=1", "Port", "2",
       "[A]\r\nx=1\r\n[Port]\r\nPort=2\r\n"},
      {"missing section, LF file", "[A]\nx=1\n", "Port", "2", "[A]\nx=1\n[Port]\nPort=2\n"},
      {"empty file", "", "Port", "2", "[Port]\r\nPort=2\r\n"},
  };
  for (const EditCase& c : cases) {
    IniText ini(c.before);
    // An added line takes the line end the text already uses; an empty text gets CRLF. A missing
    // key goes after the section's last non-blank line: with "Port=1" and two blank lines,
    // "Retry=5" lands before the blanks.
    ini.SetValue("Port", c.key, c.value);
    EXPECT_EQ(ini.text(), c.after) << c.name;
  }
}

TEST(IniText, WriteIntTwiceLeavesOneLinePerKey) {
  IniText ini;
  // The second round has to find the lines written by the first and replace their values;
  // appending again would leave four key lines.
  for (int round = 0; round < 2; ++round) {
    ini.WriteInt("Port", "Port", -1);
    ini.WriteInt("Port", "Retry", 2000);
  }
  EXPECT_EQ(ini.text(), "[Port]\r\nPort=-1\r\nRetry=2000\r\n");
}

TEST(IniFile, SavesAndLoadsTheTextExactly) {
  test::ScratchDir dir;
  const std::string path = dir.File("kaldor.ini");
  // An absent file gives nullopt, not an IniText without text.
  EXPECT_EQ(LoadIniFile(path), std::nullopt);

  // Mixed line ends, a blank line, non-ASCII bytes and no final line end: normalising any of them
  // on the way would break the comparisons below.
  const std::string text = "; settings\r\n[Port]\r\nPort=4\r\n\r\n[Other]\nkey = value\n\xE3\x81\x82";
  Messages said;
  ASSERT_TRUE(SaveIniFile(path, IniText(text), said));
  EXPECT_EQ(test::ReadText(path), text);
  const auto loaded = LoadIniFile(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->text(), text);

  // Saving an empty text over the longer file must leave none of the old bytes behind.
  ASSERT_TRUE(SaveIniFile(path, IniText(""), said));
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(test::ReadText(path), "");
  // Nothing left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(IniFile, SaveIntoAMissingDirectoryFails) {
  test::ScratchDir dir;
  Messages said;
  EXPECT_FALSE(SaveIniFile(dir.File("missing/kaldor.ini"), IniText("[Port]\r\n"), said));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace kaldor
