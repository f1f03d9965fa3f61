#pragma once
// What the window keeps in the settings file beside the port keys: its
// language ([Window] Language: auto or a language's code; missing or another
// word: auto).

#include "core/settings/ini_file.h"
#include "core/settings/port_settings.h"
#include "core/support/language.h"

namespace kaldor {

LanguageChoice WindowLanguage(const IniText& ini);
IniEntry WindowLanguageEntry(LanguageChoice choice);

}  // namespace kaldor
