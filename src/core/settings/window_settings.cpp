#include "core/settings/window_settings.h"

#include <string>
#include <string_view>

namespace kaldor {
namespace {

constexpr std::string_view kSection = "Window";
constexpr std::string_view kLanguageKey = "Language";

}  // namespace

LanguageChoice WindowLanguage(const IniText& ini) {
  const std::optional<std::string> word = ini.Value(kSection, kLanguageKey);
  return word ? ParseLanguageChoice(*word).value_or(LanguageChoice::automatic) : LanguageChoice::automatic;
}

IniEntry WindowLanguageEntry(LanguageChoice choice) {
  return {std::string(kSection), std::string(kLanguageKey), std::string(LanguageChoiceName(choice))};
}

}  // namespace kaldor
