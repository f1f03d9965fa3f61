#pragma once
// The window's --help, in the catalogue's two languages: it is answered
// before there is an application to load the window's translation into.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

inline constexpr Text kWindowHelpTexts[] = {
    {"window.help.program", "動いているゲームのリアルタイムエディタ: 牧場の資金、年月週、馬。",
     "Live editor for a running game: ranch funds, calendar and horses."},
    // {0}: the program's name.
    {"window.help.usage", "使い方: {0} [オプション]", "Usage: {0} [options]"},
    {"window.help.options", "オプション:", "Options:"},
    {"window.help.help", "このヘルプを表示します。", "Displays help on commandline options."},
    {"window.help.version", "バージョンを表示します。", "Displays version information."},
    {"window.help.lang", "画面の言語: auto（システムの言語）、ja、en。指定しなければ設定のページで選んだもの。",
     "Language of the window: auto (the system's), ja or en. Without it, the one chosen on the settings page."},
    // Where kaldor.ini is without --ini, on Linux and on Windows.
    {"window.help.ini", "kaldor.ini の代わりに使う設定ファイル（既定は ~/.config/kaldor、ビルドツリーではプログラムの隣のもの）。",
     "Settings file instead of kaldor.ini (in ~/.config/kaldor; beside the program in a build tree)."},
    {"window.help.ini.windows",
     "kaldor.ini の代わりに使う設定ファイル（既定はプログラムの隣、インストールしたものでは %APPDATA%\\kaldor のもの）。",
     "Settings file instead of kaldor.ini (beside the program; in %APPDATA%\\kaldor when installed)."},
};
consteval const Text& WindowHelpText(std::string_view key) { return FindText(kWindowHelpTexts, key); }

}  // namespace kaldor
