// The catalogue of texts: every table of the core and of kaldor-cli, each
// text in Japanese and English with the same placeholders, English free of
// Japanese characters, keys that name one text each; and no table in the
// sources that this list leaves out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "app/command_line_texts.h"
#include "cli/cli_texts.h"
#include "cli/help_texts.h"
#include "core/cartridge/cartridge_texts.h"
#include "core/console/console_texts.h"
#include "core/editor/editor_texts.h"
#include "core/files/file_texts.h"
#include "core/game/game_texts.h"
#include "core/gdb/gdb_texts.h"
#include "core/retroarch/retroarch_texts.h"
#include "core/settings/settings_texts.h"
#include "core/support/message.h"

namespace kaldor {
namespace {

struct Table {
  std::string_view name;  // as declared: kGdbTexts
  std::span<const Text> texts;
};

const Table kTables[] = {
    {"kCommonTexts", kCommonTexts},       {"kCartridgeTexts", kCartridgeTexts}, {"kConsoleTexts", kConsoleTexts},
    {"kEditorTexts", kEditorTexts},       {"kFileTexts", kFileTexts},           {"kGameTexts", kGameTexts},
    {"kHorseFieldTexts", kHorseFieldTexts}, {"kSexTexts", kSexTexts},           {"kColourTexts", kColourTexts},
    {"kGdbTexts", kGdbTexts},             {"kRetroArchTexts", kRetroArchTexts}, {"kSettingsTexts", kSettingsTexts},
    {"kLinkWordTexts", kLinkWordTexts},
    {"cli::kCliTexts", cli::kCliTexts},   {"cli::kHelpTexts", cli::kHelpTexts},
    {"kWindowHelpTexts", kWindowHelpTexts},
};

std::multiset<std::string> Placeholders(std::string_view text) {
  std::multiset<std::string> found;
  const std::string s(text);
  const std::regex placeholder("\\{[0-9]+\\}");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

std::set<std::string> Distinct(const std::multiset<std::string>& all) { return {all.begin(), all.end()}; }

// Kana, kanji, and full-width forms (「」（）、。 and the like), in UTF-8.
bool HasJapanese(std::string_view text) {
  const std::string s(text);
  static const std::regex japanese("\xE3[\x80-\x83][\x80-\xBF]|[\xE4-\xE9][\x80-\xBF][\x80-\xBF]|\xEF[\xBC-\xBF][\x80-\xBF]");
  return std::regex_search(s, japanese);
}

TEST(Catalogue, JapaneseCharactersAreFound) {
  for (const char* japanese : {"馬", "ハヤテ", "ｱﾄﾞﾚｽ", "「", "（", "。", "、", "５"}) EXPECT_TRUE(HasJapanese(japanese)) << japanese;
  EXPECT_FALSE(HasJapanese("Horse \"a\" (5 bytes), 800F1370. \u00e9"));
}

TEST(Catalogue, EveryTextIsInBothLanguagesWithTheSamePlaceholders) {
  std::set<std::string_view> keys;
  std::size_t count = 0;
  for (const Table& table : kTables) {
    for (const Text& text : table.texts) {
      SCOPED_TRACE(std::string(table.name) + " " + std::string(text.key));
      ++count;
      EXPECT_TRUE(keys.insert(text.key).second) << "the key names two texts";
      EXPECT_FALSE(text.ja.empty());
      EXPECT_FALSE(text.en.empty()) << "no English";
      EXPECT_EQ(Distinct(Placeholders(text.ja)), Distinct(Placeholders(text.en)));
      // A language is named in its own words in either language (日本語).
      const bool ownName = text.key.starts_with("language.") && text.en == text.ja;
      EXPECT_FALSE(HasJapanese(text.en) && !ownName) << text.en;
    }
  }
  EXPECT_GT(count, 100u);
}

// A table added to the sources without being added above would go
// unchecked.
TEST(Catalogue, EveryTableOfTheSourcesIsListed) {
  std::set<std::string> listed;
  for (const Table& table : kTables) {
    const std::string_view name = table.name;
    listed.insert(std::string(name.substr(name.rfind(':') == std::string_view::npos ? 0 : name.rfind(':') + 1)));
  }
  const std::regex declaration("constexpr Text (k[A-Za-z]+)\\[\\]");
  std::set<std::string> declared;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KALDOR_SOURCE_DIR)) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
      declared.insert((*it)[1].str());
    }
  }
  EXPECT_EQ(declared, listed);
}

// A text renders in the language in force, and a phrase's arguments with it.
TEST(Catalogue, PhrasesRenderInTheLanguageInForce) {
  const Phrase phrase(CommonText("file.busy"), {"/tmp/x.ram", "5"});
  SetLanguage(Language::en);
  const std::string english = phrase.Render();
  SetLanguage(Language::ja);
  EXPECT_EQ(phrase.Render(), "「/tmp/x.ram」は別の kaldor が使っています。5秒待ちましたが空きませんでした。何もしていません。");
  EXPECT_NE(english.find("/tmp/x.ram"), std::string::npos);
  EXPECT_FALSE(HasJapanese(english)) << english;
}

}  // namespace
}  // namespace kaldor
