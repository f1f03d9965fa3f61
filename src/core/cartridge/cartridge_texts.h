/*
 * Holds the cartridge link's wording as one compile-time table, each row a key followed by its
 * Japanese and English text. CartridgeText picks a row by key during compilation, so no search is
 * left for run time. Numbers in braces mark where values go, and both languages of a row use the
 * same numbers, so one set of values serves either.
 */
#pragma once
// What the cartridge link says to the user.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

// Adjacent literals join into one string, so only commas separate the fields: a comma added inside
// a wording would push its tail into the next field. Line breaks come from \n alone. The texts
// meant for {2} are fragments without a final stop, since they land inside parentheses: with $320,
// $321 and "system error 5", the English cartridge.ports-refused starts "The system refused access
// to I/O ports $320/$321 (system error 5)."
inline constexpr Text kCartridgeTexts[] = {
    // The cartridge that stops answering used to end the program; we stop
    // the operation instead and say so.
    {"cartridge.stopped",
     "通信に失敗しました。\n操作を中止しました。",
     "Communication failed.\nThe operation was stopped."},
    {"cartridge.stopped.caption", "ERROR!", "ERROR!"},
    {"cartridge.greeting-id", "error in 'i d'", "error in 'i d'"},
    {"cartridge.greeting-no", "error in 'n o'", "error in 'n o'"},
    {"cartridge.read-magic", "error in command01", "error in command01"},
    {"cartridge.read-checksum", "error in checksum", "error in checksum"},
    {"cartridge.read-no-ok",
     "読込みの終わりに\"OK\"が届きませんでした。\n読み込んだデータは使いません。",
     "No \"OK\" came at the end of the read.\nThe data read will not be used."},
    // Port access not granted. {0}: data port, {1}: status port ("$320").
    {"cartridge.ports-denied",
     "I/Oポート{0}/{1}へのアクセスが許可されていません。\n"
     "root で起動するか、プログラムに CAP_SYS_RAWIO を与えてください:\n"
     "  sudo setcap cap_sys_rawio+ep <プログラムのパス>\n"
     "カーネルがロックダウン中のときは許可できません。",
     "Access to I/O ports {0}/{1} is not allowed.\n"
     "Start as root, or give the program CAP_SYS_RAWIO:\n"
     "  sudo setcap cap_sys_rawio+ep <path of the program>\n"
     "It cannot be allowed while the kernel is in lockdown."},
    {"cartridge.ports-unsupported",
     "このシステムではI/Oポート{0}/{1}に直接アクセスできません。\n"
     "カートリッジはx86のLinuxかWindowsでお使いください。"
     "エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。",
     "This system cannot access I/O ports {0}/{1} directly.\n"
     "Use the cartridge on x86 Linux or Windows. "
     "The emulators and the demo (the built-in simulated console) work here too."},
    // {2}: what the system answered, one of the three below.
    {"cartridge.ports-refused",
     "I/Oポート{0}/{1}へのアクセスをシステムが認めませんでした（{2}）。\n"
     "エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。",
     "The system refused access to I/O ports {0}/{1} ({2}).\n"
     "The emulators and the demo (the built-in simulated console) work here too."},
    {"cartridge.no-port-calls", "このカーネルにはポートへのアクセスがありません", "this kernel has no port access"},
    {"cartridge.ports-invalid", "ポート番号が使えません", "the port numbers cannot be used"},
    // {0}: an errno.
    {"cartridge.system-error", "システムのエラー {0}", "system error {0}"},
    {"cartridge.no-library",
     "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。",
     "The DLL (PAR_DLL.DLL) could not be linked."},
    // {0}: this program's bitness (64).
    {"cartridge.library-bitness",
     "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。\n"
     "このpar_dll.dllは別のビット数(32ビットなど)のプログラム用です。"
     "このkaldorは{0}ビット版なので、{0}ビット用のpar_dll.dllが必要です。",
     "The DLL (PAR_DLL.DLL) could not be linked.\n"
     "This par_dll.dll is for programs of another bitness (such as 32-bit). "
     "This kaldor is {0}-bit, so it needs a {0}-bit par_dll.dll."},
};
// Being consteval, it accepts only a key known at compile time. The reference it yields must refer
// to an object of static storage, so callers can hold on to it without copying the text.
consteval const Text& CartridgeText(std::string_view key) { return FindText(kCartridgeTexts, key); }

}  // namespace kaldor
