#pragma once
// What saving the settings says to the user.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

inline constexpr Text kSettingsTexts[] = {
    {"settings.caption", "設定", "Settings"},
    // {0}: the data port in hex ("320"), {1}: the retry count.
    {"settings.saved",
     "ポートを${0}、リトライ回数を{1}回に設定しました。",
     "The port was set to ${0} and the retry count to {1}."},
    // The status line's name of the cartridge link. {0}: the retry limit,
    // {1}: the data port in hex ("320").
    {"status.retry-port", "RETRY:{0}回  PORT:${1}", "RETRY:{0}  PORT:${1}"},
    // The same for a line with less room.
    {"status.retry-port-short", "RETRY:{0}回 PORT:${1}", "RETRY:{0} PORT:${1}"},
    // {0}: the settings file.
    {"settings.cannot-save",
     "設定ファイル「{0}」に書き込めませんでした。\n新しいポートとリトライ回数は、プログラムを終了するまで有効です。",
     "The settings file \"{0}\" could not be written.\n"
     "The new port and retry count apply until the program ends."},
};
consteval const Text& SettingsText(std::string_view key) { return FindText(kSettingsTexts, key); }

}  // namespace kaldor
