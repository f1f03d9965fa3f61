#pragma once
// The language kaldor speaks: Japanese (the original's texts) or English.
// Both programs take --lang auto|ja|en; auto follows the system. Texts are
// rendered in the language in force, which a program sets at start (and the
// window again when the user picks another).

#include <optional>
#include <span>
#include <string_view>

namespace kaldor {

enum class Language { ja, en };

// What the user chose: a language, or the system's.
enum class LanguageChoice { automatic, ja, en };

// "auto", "ja", "en": the words of --lang and of [Window] Language.
std::string_view LanguageChoiceName(LanguageChoice choice);
std::optional<LanguageChoice> ParseLanguageChoice(std::string_view word);

// The rule for auto on systems with locale variables: the first of LC_ALL,
// LC_MESSAGES and LANG that is set (and not empty) decides; none, "C",
// "C.*", "POSIX" or "ja*" give Japanese, anything else English.
Language LanguageOfLocale(std::optional<std::string_view> lcAll, std::optional<std::string_view> lcMessages,
                          std::optional<std::string_view> lang);
// The system's language: on Windows the user's UI language (Japanese for
// Japanese, else English), elsewhere the rule above on this process's
// environment.
Language SystemLanguage();
// The value of --lang among a program's arguments (those after its name), as
// "--lang WORD" or "--lang=WORD"; none when not given, auto when the word is
// not one of its own (which the program's parse then refuses).
std::optional<LanguageChoice> LanguageAsked(std::span<const char* const> arguments);
// A choice made concrete.
Language ChosenLanguage(LanguageChoice choice);

// The language texts are rendered in (Japanese until set).
Language CurrentLanguage();
void SetLanguage(Language language);

}  // namespace kaldor
