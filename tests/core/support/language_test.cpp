// The language of --lang auto: the first locale variable that is set decides.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "core/support/language.h"

namespace kaldor {
namespace {

TEST(Language, TheFirstLocaleVariableSetDecides) {
  using V = std::optional<std::string_view>;
  const struct {
    V lcAll, lcMessages, lang;
    Language expected;
  } cases[] = {
      {{}, {}, {}, Language::ja},   // nothing set
      {{}, {}, "C", Language::ja},  // the C locale
      {{}, {}, "C.UTF-8", Language::ja},
      {{}, {}, "POSIX", Language::ja},
      {{}, {}, "ja_JP.UTF-8", Language::ja},
      {{}, {}, "en_US.UTF-8", Language::en},
      {{}, {}, "xx_XX", Language::en},                   // a language of no line: the last line's
      {"", "", "en_GB.UTF-8", Language::en},             // empty counts as not set
      {"ja_JP.eucJP", {}, "en_US.UTF-8", Language::ja},  // LC_ALL before LANG
      {{}, "en_US.UTF-8", "ja_JP.UTF-8", Language::en},  // LC_MESSAGES before LANG
      {"C", "en_US.UTF-8", {}, Language::ja},
      {{}, {}, "Japanese", Language::en},  // only "ja..." is Japanese
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
        << c.lcAll.value_or("-") << " " << c.lcMessages.value_or("-") << " " << c.lang.value_or("-");
  }
}

TEST(Language, ChoicesByTheirWords) {
  EXPECT_EQ(ParseLanguageChoice("auto"), LanguageChoice::automatic);
  EXPECT_EQ(ParseLanguageChoice("ja"), LanguageChoice::ja);
  EXPECT_EQ(ParseLanguageChoice("en"), LanguageChoice::en);
  EXPECT_EQ(ParseLanguageChoice("EN"), std::nullopt);
  EXPECT_EQ(ParseLanguageChoice("jp"), std::nullopt);
  EXPECT_EQ(LanguageChoiceName(LanguageChoice::automatic), "auto");
  EXPECT_EQ(ChosenLanguage(LanguageChoice::en), Language::en);
  EXPECT_EQ(ChosenLanguage(LanguageChoice::ja), Language::ja);
}

}  // namespace
}  // namespace kaldor
