/*
 * Turns locale names, command-line words and language codes into a language, and holds the one in
 * force for the whole process. A choice is either automatic, resolved through SystemLanguage
 * whenever it is made concrete, or one fixed language. The order of the language tables matters,
 * because their first and last entries serve as fallbacks.
 */
#include "core/support/language.h"

#include <iterator>
#include <atomic>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kaldor {
namespace {

constexpr std::string_view kAuto = "auto";
constexpr std::string_view kPseudo = "pseudo";

std::atomic<Language> current{kLanguages[0]};

// A locale as a pattern takes it: "ja*" any that starts with "ja", "*" any.
bool Matches(std::string_view locale, std::string_view pattern) {
  // A lone "*" leaves an empty prefix, which any locale matches. A locale shorter than the prefix
  // is no error: substr gives what there is, so "j" against "ja*" compares unequal.
  if (!pattern.empty() && pattern.back() == '*') {
    pattern.remove_suffix(1);
    return locale.substr(0, pattern.size()) == pattern;
  }
  return locale == pattern;
}

#ifndef _WIN32
std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}
#endif

}  // namespace

const LanguageRow& RowOf(Language language) {
  for (const LanguageRow& row : kLanguageRows) {
    if (row.language == language) return row;
  }
  return kLanguageRows[std::size(kLanguageRows) - 1];  // the pseudo-language speaks as the last
}

std::string_view LanguageChoiceName(LanguageChoice choice) {
  // Both words are settled before RowOf: automatic would otherwise come out as the code of the
  // system's language, and pseudo as the last row's.
  if (choice == LanguageChoice::automatic) return kAuto;
  if (choice == LanguageChoice::pseudo) return kPseudo;
  return RowOf(ChosenLanguage(choice)).code;
}

std::optional<LanguageChoice> ParseLanguageChoice(std::string_view word) {
  if (word == kAuto) return LanguageChoice::automatic;
  if (word == kPseudo) return LanguageChoice::pseudo;
  for (const LanguageRow& row : kLanguageRows) {
    if (row.code == word) return ChoiceOf(row.language);
  }
  return std::nullopt;
}

Language LanguageOfLocale(std::optional<std::string_view> lcAll, std::optional<std::string_view> lcMessages,
                          std::optional<std::string_view> lang) {
  for (const std::optional<std::string_view>& variable : {lcAll, lcMessages, lang}) {
    if (!variable || variable->empty()) continue;
    for (const LanguageRow& row : kLanguageRows) {
      for (const std::string_view pattern : row.locales) {
        if (!pattern.empty() && Matches(*variable, pattern)) return row.language;
      }
    }
    // The first variable with a value decides even when no pattern fits it; later ones are not
    // asked.
    return kLanguages[std::size(kLanguages) - 1];
  }
  return kLanguages[0];
}

Language SystemLanguage() {
#ifdef _WIN32
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  std::string narrow;
  // If the call fails, narrow stays empty, which LanguageOfLocale skips like an unset variable,
  // giving the first language.
  if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) > 0) {
    for (const wchar_t* c = name; *c != 0; ++c) narrow += *c == L'-' ? '_' : static_cast<char>(*c & 0x7F);
  }
  return LanguageOfLocale(std::nullopt, std::nullopt, narrow);
#else
  return LanguageOfLocale(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
#endif
}

std::optional<LanguageChoice> LanguageAsked(std::span<const char* const> arguments) {
  constexpr std::string_view kLang = "--lang";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    std::optional<std::string_view> value;
    // A "--lang" that ends the arguments has no value, fails both tests and is passed over.
    if (word == kLang && i + 1 < arguments.size()) {
      value = arguments[i + 1];
    } else if (word.substr(0, kLang.size() + 1) == "--lang=") {
      value = word.substr(kLang.size() + 1);
    }
    if (value) return ParseLanguageChoice(*value).value_or(LanguageChoice::automatic);
  }
  return std::nullopt;
}

Language ChosenLanguage(LanguageChoice choice) {
  if (choice == LanguageChoice::automatic) return SystemLanguage();
  // Needs both enums in the same order, the choices one higher: choice 2 is language 1, and
  // ChoiceOf adds the one back.
  return static_cast<Language>(static_cast<int>(choice) - 1);
}

LanguageChoice ChoiceOf(Language language) { return static_cast<LanguageChoice>(static_cast<int>(language) + 1); }

// Relaxed order is enough, as no other data is published through this value.
Language CurrentLanguage() { return current.load(std::memory_order_relaxed); }

void SetLanguage(Language language) { current.store(language, std::memory_order_relaxed); }

}  // namespace kaldor
