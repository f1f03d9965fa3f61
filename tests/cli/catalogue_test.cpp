// The catalogue of texts: every translation of every language keeps its
// source's placeholders, and English is free of Japanese characters; a text
// renders in the language in force, a translation missing from a catalogue
// falls back to the source. (scripts/translations check, run by the test
// command, makes sure the catalogues hold every text of the sources.)

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "core/support/catalogue_rows.h"
#include "core/support/message.h"

namespace kaldor {
namespace {

std::set<std::string> Placeholders(std::string_view text) {
  std::set<std::string> found;
  const std::string s(text);
  const std::regex placeholder("%[1-9]");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

// Kana, kanji, and full-width forms (「」（）、。 and the like), in UTF-8.
bool HasJapanese(std::string_view text) {
  const std::string s(text);
  static const std::regex japanese(
      "\xE3[\x80-\x83][\x80-\xBF]|[\xE4-\xE9][\x80-\xBF][\x80-\xBF]|\xEF[\xBC-\xBF][\x80-\xBF]");
  return std::regex_search(s, japanese);
}

TEST(Catalogue, JapaneseCharactersAreFound) {
  for (const char* japanese : {"馬", "ハヤテ", "ｱﾄﾞﾚｽ", "「", "（", "。", "、", "５"})
    EXPECT_TRUE(HasJapanese(japanese)) << japanese;
  EXPECT_FALSE(HasJapanese("Horse \"a\" (5 bytes), 800F1370. \u00e9"));
}

TEST(Catalogue, EveryTranslationKeepsItsPlaceholders) {
  for (const Language language : kLanguages) {
    if (language == kLanguages[0]) continue;
    std::size_t count = 0;
    for (const CatalogueRow& row : CatalogueRows(language)) {
      SCOPED_TRACE(std::string(RowOf(language).code) + " " + std::string(row.context) + ": " + std::string(row.source));
      ++count;
      EXPECT_FALSE(row.translation.empty());
      EXPECT_EQ(Placeholders(row.source), Placeholders(row.translation));
      if (RowOf(language).code == "en") {
        EXPECT_FALSE(HasJapanese(row.translation)) << row.translation;
      }
    }
    EXPECT_GT(count, 400u) << RowOf(language).code;
  }
}

// The pseudo-language brackets every text and keeps its placeholders.
TEST(Catalogue, ThePseudoLanguageBracketsEveryText) {
  std::size_t count = 0;
  for (const CatalogueRow& row : CatalogueRows(Language::pseudo)) {
    ++count;
    EXPECT_TRUE(row.translation.starts_with("[") && row.translation.ends_with("]")) << row.translation;
    EXPECT_EQ(Placeholders(row.source), Placeholders(row.translation)) << row.translation;
  }
  EXPECT_GT(count, 400u);
  EXPECT_EQ(KT("game", "スピード").In(Language::pseudo), "[Šþééđ ····]");
}

// A text renders in the language in force, and a phrase's arguments with it.
TEST(Catalogue, PhrasesRenderInTheLanguageInForce) {
  const Phrase phrase(
      KT("support", "「%1」は別の kaldor が使っています。%2秒待ちましたが空きませんでした。何もしていません。"),
      {"/tmp/x.ram", "5"});
  SetLanguage(Language::en);
  const std::string english = phrase.Render();
  SetLanguage(Language::ja);
  EXPECT_EQ(phrase.Render(),
            "「/tmp/x.ram」は別の kaldor が使っています。5秒待ちましたが空きませんでした。何もしていません。");
  EXPECT_EQ(
      english,
      "\"/tmp/x.ram\" is in use by another kaldor. It was still in use after 5 seconds of waiting. Nothing was done.");
}

}  // namespace
}  // namespace kaldor
