#pragma once
// The language kaldor speaks: Japanese (the original's texts), English, or
// any other of translations/languages.txt (the build makes the Language and
// LanguageChoice enums from it). Both programs take --lang auto or a
// language's code; auto follows the system. Texts are rendered in the
// language in force, which a program sets at start (and the window again
// when the user picks another).

#include <optional>
#include <span>
#include <string_view>

#include "catalogue_languages.h"  // generated

namespace kaldor {

// The row of a language.
const LanguageRow& RowOf(Language language);

// "auto" or a language's code: the words of --lang and of [Window] Language
// ("pseudo", the tests' language, is understood but never offered).
std::string_view LanguageChoiceName(LanguageChoice choice);
std::optional<LanguageChoice> ParseLanguageChoice(std::string_view word);

// The rule for auto on systems with locale variables: the first of LC_ALL,
// LC_MESSAGES and LANG that is set (and not empty) decides: the first
// language one of whose locale patterns it matches ("C", "C.*", "POSIX" and
// "ja*" are Japanese's; English's "*" takes the rest). None set: Japanese.
Language LanguageOfLocale(std::optional<std::string_view> lcAll, std::optional<std::string_view> lcMessages,
                          std::optional<std::string_view> lang);
// The system's language: on Windows the user's UI language ("ja-JP" read as
// the locale ja_JP), elsewhere the rule above on this process's environment.
Language SystemLanguage();
// The value of --lang among a program's arguments (those after its name), as
// "--lang WORD" or "--lang=WORD"; none when not given, auto when the word is
// not one of its own (which the program's parse then refuses).
std::optional<LanguageChoice> LanguageAsked(std::span<const char* const> arguments);
// A choice made concrete.
Language ChosenLanguage(LanguageChoice choice);
// The choice of one language.
LanguageChoice ChoiceOf(Language language);

// The language texts are rendered in (Japanese until set).
Language CurrentLanguage();
void SetLanguage(Language language);

}  // namespace kaldor
