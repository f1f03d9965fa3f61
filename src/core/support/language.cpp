#include "core/support/language.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kaldor {
namespace {

constexpr std::array<std::pair<LanguageChoice, std::string_view>, 3> kNames = {{
    {LanguageChoice::automatic, "auto"},
    {LanguageChoice::ja, "ja"},
    {LanguageChoice::en, "en"},
}};

std::atomic<Language> current{Language::ja};

#ifndef _WIN32
std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}
#endif

}  // namespace

std::string_view LanguageChoiceName(LanguageChoice choice) {
  for (const auto& [value, name] : kNames) {
    if (value == choice) return name;
  }
  return "auto";
}

std::optional<LanguageChoice> ParseLanguageChoice(std::string_view word) {
  for (const auto& [value, name] : kNames) {
    if (name == word) return value;
  }
  return std::nullopt;
}

Language LanguageOfLocale(std::optional<std::string_view> lcAll, std::optional<std::string_view> lcMessages,
                          std::optional<std::string_view> lang) {
  for (const std::optional<std::string_view>& variable : {lcAll, lcMessages, lang}) {
    if (!variable || variable->empty()) continue;
    const std::string_view locale = *variable;
    const bool japanese = locale == "C" || locale.substr(0, 2) == "C." || locale == "POSIX" ||
                          locale.substr(0, 2) == "ja";
    return japanese ? Language::ja : Language::en;
  }
  return Language::ja;
}

Language SystemLanguage() {
#ifdef _WIN32
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::ja : Language::en;
#else
  return LanguageOfLocale(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
#endif
}

std::optional<LanguageChoice> LanguageAsked(std::span<const char* const> arguments) {
  constexpr std::string_view kLang = "--lang";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    std::optional<std::string_view> value;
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
  switch (choice) {
    case LanguageChoice::ja: return Language::ja;
    case LanguageChoice::en: return Language::en;
    case LanguageChoice::automatic: break;
  }
  return SystemLanguage();
}

Language CurrentLanguage() { return current.load(std::memory_order_relaxed); }

void SetLanguage(Language language) { current.store(language, std::memory_order_relaxed); }

}  // namespace kaldor
