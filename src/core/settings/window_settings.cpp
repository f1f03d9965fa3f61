/*
 * Reads the window's language from the settings and builds the entry that saves it, both through
 * one key row, so that the two name the same section and key.
 */
#include "core/settings/window_settings.h"

#include <string>
#include <string_view>

#include "core/settings/settings_keys.h"

namespace kaldor {
namespace {

constexpr const SettingsKeyRow& kLanguageKey = KeyRow(SettingsKey::language);

}  // namespace

LanguageChoice WindowLanguage(const IniText& ini) {
  const std::optional<std::string> word = ini.Value(kLanguageKey.section, kLanguageKey.key);
  return word ? ParseLanguageChoice(*word).value_or(LanguageChoice::automatic) : LanguageChoice::automatic;
}

IniEntry WindowLanguageEntry(LanguageChoice choice) {
  // IniEntry owns its strings, so the row's views are copied.
  return {std::string(kLanguageKey.section), std::string(kLanguageKey.key), std::string(LanguageChoiceName(choice))};
}

}  // namespace kaldor
