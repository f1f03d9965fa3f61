#pragma once
// What the cartridge link says to the user.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

inline constexpr Text kCartridgeTexts[] = {
    // The cartridge that stops answering used to end the program; we stop
    // the operation instead and say so.
    {"cartridge.stopped", "通信に失敗しました。\n操作を中止しました。"},
    {"cartridge.stopped.caption", "ERROR!"},
    {"cartridge.greeting-id", "error in 'i d'"},
    {"cartridge.greeting-no", "error in 'n o'"},
    {"cartridge.read-magic", "error in command01"},
    {"cartridge.read-checksum", "error in checksum"},
    {"cartridge.read-no-ok", "読込みの終わりに\"OK\"が届きませんでした。\n読み込んだデータは使いません。"},
    // Port access not granted. {0}: data port, {1}: status port ("$320").
    {"cartridge.ports-denied",
     "I/Oポート{0}/{1}へのアクセスが許可されていません。\n"
     "root で起動するか、プログラムに CAP_SYS_RAWIO を与えてください:\n"
     "  sudo setcap cap_sys_rawio+ep <プログラムのパス>\n"
     "カーネルがロックダウン中のときは許可できません。"},
    {"cartridge.ports-unsupported",
     "このシステムではI/Oポート{0}/{1}に直接アクセスできません。\n"
     "カートリッジはx86のLinuxかWindowsでお使いください。"
     "エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。"},
    // {2}: what the system answered, one of the three below.
    {"cartridge.ports-refused",
     "I/Oポート{0}/{1}へのアクセスをシステムが認めませんでした（{2}）。\n"
     "エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。"},
    {"cartridge.no-port-calls", "このカーネルにはポートへのアクセスがありません"},
    {"cartridge.ports-invalid", "ポート番号が使えません"},
    // {0}: an errno.
    {"cartridge.system-error", "システムのエラー {0}"},
    {"cartridge.no-library", "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。"},
    // {0}: this program's bitness (64).
    {"cartridge.library-bitness",
     "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。\n"
     "このpar_dll.dllは別のビット数(32ビットなど)のプログラム用です。"
     "このkaldorは{0}ビット版なので、{0}ビット用のpar_dll.dllが必要です。"},
};
consteval const Text& CartridgeText(std::string_view key) { return FindText(kCartridgeTexts, key); }

}  // namespace kaldor
