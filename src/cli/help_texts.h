#pragma once
// kaldor-cli's --help in either language: the program, its groups and
// commands, their arguments and options, and the words of the help's frame.

#include <string>
#include <string_view>

#include "core/support/message.h"

namespace kaldor::cli {

inline constexpr Text kHelpTexts[] = {
    {"help.program", "kaldor-cli: 動いているゲームの牧場と馬を読み書きします",
     "kaldor-cli: read and edit a running game's ranch and horses"},
    // The frame of --help (CLI11's labels).
    {"help.label.usage", "使い方", "Usage"},
    {"help.label.options", "オプション", "Options"},
    {"help.label.options-word", "オプション", "OPTIONS"},
    {"help.label.subcommands", "コマンド", "Subcommands"},
    {"help.label.subcommand-word", "コマンド", "SUBCOMMAND"},
    {"help.label.positionals", "引数", "Positionals"},
    {"help.label.required", "必須", "REQUIRED"},
    {"help.label.needs", "必要", "Needs"},
    {"help.label.excludes", "併用不可", "Excludes"},
    {"help.label.number", "整数", "INT"},
    {"help.help", "この使い方を表示して終わります", "Print this help message and exit"},
    {"help.version", "版を表示して終わります", "print the version and exit"},
    // The groups of commands.
    {"help.group.settings", "ポートの組とリトライ回数", "the port pair and retry limit"},
    {"help.group.funds", "牧場の資金", "the ranch funds"},
    {"help.group.calendar", "年、月、週", "year, month and week"},
    {"help.group.horse", "動いているゲームの馬", "horses of the running game"},
    {"help.group.file", "馬データファイル", "horse data files"},
    {"help.group.sim", "模擬コンソール", "the simulated console"},
    {"help.group.journal", "書込履歴と、書込みを元に戻すこと", "the write journal, and undoing a write"},
    // The options of every command.
    // Where kaldor.ini is without --ini, on Linux and on Windows.
    {"help.ini", "kaldor.ini（~/.config/kaldor、ビルドツリーではプログラムの横）の代わりに使う設定ファイル",
     "settings file instead of kaldor.ini (in ~/.config/kaldor; beside the program in a build tree)"},
    {"help.ini.windows",
     "kaldor.ini（プログラムの横、インストールしたものでは %APPDATA%\\kaldor）の代わりに使う設定ファイル",
     "settings file instead of kaldor.ini (beside the program; in %APPDATA%\\kaldor when installed)"},
    {"help.trace", "やりとりしたバイトやパケットを1行ずつFILEに追記（- は標準エラー）",
     "append one line per exchanged byte or packet to FILE (- for stderr)"},
    {"help.json", "機械で読める出力", "machine-readable output"},
    {"help.base", "馬のベースアドレス（16進数）", "horse base address (hexadecimal)"},
    {"help.stride", "down: ベース - n*0x960、up: ベース + n*0x78", "down: base - n*0x960, up: base + n*0x78"},
    {"help.cheat", "書込みを送る代わりにチートコードにします", "render the writes as cheat codes instead of sending them"},
    {"help.cheat-mode", "once（既定）: 一度だけ書き込む、hold: 毎フレーム保つ",
     "once (default): each write happens once; hold: held every frame"},
    {"help.cheat-out", "チートコードを標準出力の代わりにFILEへ（全部書くか何も書かないか）",
     "write the cheat codes to FILE (whole or not at all) instead of stdout"},
    {"help.lang", "メッセージの言語: auto（システムのもの）、ja、en",
     "language of messages: auto (the system's), ja or en"},
    // The commands.
    {"help.settings.show", "設定ファイルとオプションで決まった設定", "what the settings file and the options put in force"},
    {"help.settings.set", "設定ボタンと同じく、設定して保存します", "apply and save, as the settings button does"},
    {"help.settings.port", "ポートの選択 -1..4", "port choice -1..4"},
    {"help.settings.retry", "リトライ回数 0..32767", "retry count 0..32767"},
    {"help.funds.get", "資金を読みます", "read the funds"},
    {"help.funds.set", "資金を、資金の欄と同じ読み方で書き込みます", "write the funds, read as the funds box is"},
    {"help.funds.text", "整数: 5000000、5,000,000、-1", "a whole number: 5000000, 5,000,000, -1"},
    {"help.funds.max", "999999999を書き込みます", "write 999999999"},
    {"help.calendar.get", "年月週を読みます", "read the calendar"},
    {"help.calendar.set", "月と週を書き込みます（年は書き込みません）", "write month and week (the year is never written)"},
    {"help.calendar.month", "書き込む月", "the month to write"},
    {"help.calendar.week", "書き込む週（月の何週目か）", "the week of the month to write"},
    {"help.horse.get", "馬Nを読んで表示します", "read horse N and show it"},
    {"help.horse.number", "馬の番号", "horse number"},
    {"help.horse.set", "馬Nを読み、ページと同じように編集して書き戻します",
     "read horse N, edit it as on the page, write it back"},
    {"help.horse.edit", "KEY=VALUE、max、normal のどれか", "KEY=VALUE, max or normal"},
    {"help.horse.export", "馬Nを読んで馬データファイルに保存します", "read horse N and save it as a horse data file"},
    {"help.horse.import", "馬Nを読み、FILEを読み込んで書き戻します", "read horse N, load FILE into it, write it back"},
    {"help.horse.file-to-save", "保存先の馬データファイル", "the horse data file to save to"},
    {"help.horse.file-to-load", "読み込む馬データファイル（101バイト、--old では93バイト）",
     "the horse data file to load (101 bytes; 93 with --old)"},
    {"help.horse.list", "馬N .. N+C-1 を読んで1行ずつ一覧にします",
     "read horses N .. N+C-1 and list them, a line each"},
    {"help.horse.from", "最初の馬の番号（既定 0）", "the first horse's number (default 0)"},
    {"help.horse.count", "馬の頭数（既定 32）", "how many horses (default 32)"},
    // The keys of horse set; the buttons by the window's words in each language.
    {"help.edit.keys", "EDITのキー（KEY=VALUE。リストは位置か項目で指定）:",
     "EDIT keys (KEY=VALUE; a list takes its position or its entry):"},
    {"help.edit.max", "「全てMAX」を押す: ページの決まった値", "press \"All MAX\": the page's preset values"},
    {"help.edit.normal", "「馬を普通に戻す」にチェック: 馬の特別な状態が終わります", "tick \"Back to normal\": the horse's special state ends"},
    {"help.file.show", "FILEを新しい馬に読み込んで表示します", "load FILE into a fresh horse and show it"},
    {"help.file.old", "前の版のエディタのファイル形式", "the earlier editor's file format"},
    {"help.sim.init", "RAMイメージを作ります: 全部0か、デモのゲーム", "create a RAM image: all zero, or the demo game"},
    {"help.sim.file", "作るRAMイメージのファイル（2 MiB）", "the RAM image file to create (2 MiB)"},
    {"help.sim.demo", "内蔵のデモのゲームの状態", "the built-in demo game state"},
    {"help.force", "FILEがあれば置き換えます", "replace FILE if it exists"},
    {"help.journal.list", "書込履歴の新しいほうの記録（新しいものが最後）",
     "the newest entries of the write journal, newest last"},
    {"help.journal.count", "記録の数（既定 20）", "how many entries (default 20)"},
    {"help.journal.undo", "記録IDを元に戻します（既定: まだ戻していない最新のもの）",
     "undo entry ID (default: the newest not yet undone)"},
    {"help.journal.id", "記録のID", "the entry's id"},
};
consteval const Text& HelpText(std::string_view key) { return FindText(kHelpTexts, key); }

// The text in the language in force.
inline std::string Help(const Text& text) { return Phrase(text).Render(); }

}  // namespace kaldor::cli
