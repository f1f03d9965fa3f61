#pragma once
// What the GDB link says to the user. {0} is always the server
// ("エミュレータのGDBサーバー 127.0.0.1:3333").

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

inline constexpr Text kGdbTexts[] = {
    {"gdb.server", "エミュレータのGDBサーバー {0}", "the emulator's GDB server {0}"},
    {"gdb.stopped", "\n操作を中止しました。", "\nThe operation was stopped."},
    {"gdb.check-server",
     "\nエミュレータでGDBサーバーが有効になっているか、ホストとポート番号が合っているか確認してください。",
     "\nCheck that the GDB server is enabled in the emulator and that the host and port number are right."},
    // {1}: why (one of the connect reasons below), {2}: what to check.
    {"gdb.cannot-connect", "{0} に接続できません（{1}）。{2}", "Cannot connect to {0} ({1}).{2}"},
    {"gdb.connect-refused", "接続を拒否されました", "connection refused"},
    {"gdb.host-unknown", "ホスト名が見つかりません", "host name not found"},
    {"gdb.host-unreachable", "ホストに到達できません", "host unreachable"},
    {"gdb.system-error", "システムのエラー {0}", "system error {0}"},
    // {0}: seconds.
    {"gdb.connect-timeout", "{0}秒以内に応答がありません", "no reply within {0} s"},
    // {1}: seconds; {2}, and after it in the texts below: that the operation stopped.
    {"gdb.no-reply", "{0} から{1}秒以内に応答がありません。{2}", "No reply from {0} within {1} s.{2}"},
    {"gdb.dropped", "{0} との接続が切れました。{1}", "The connection to {0} was lost.{1}"},
    {"gdb.user-stopped", "{0} の応答を待つのをやめました。{1}", "Stopped waiting for a reply from {0}.{1}"},
    // {1}: the address ("800F1370"), {2}: the size, {3}: the server's answer.
    {"gdb.read-refused",
     "{0} がメモリの読み込み（アドレス {1}、{2}バイト）を拒否しました（{3}）。{4}",
     "Reading memory (address {1}, {2} bytes) was refused by {0} ({3}).{4}"},
    {"gdb.write-refused",
     "{0} がメモリへの書き込み（アドレス {1}、{2}バイト）を拒否しました（{3}）。{4}",
     "Writing memory (address {1}, {2} bytes) was refused by {0} ({3}).{4}"},
    {"gdb.read-unsupported",
     "{0} はメモリの読み込み（m）に対応していません。{1}",
     "Reading memory (m) is not supported by {0}.{1}"},
    {"gdb.write-unsupported",
     "{0} はメモリへの書き込み（M）に対応していません。{1}",
     "Writing memory (M) is not supported by {0}.{1}"},
    {"gdb.request-rejected", "{0} が送った要求を受け付けませんでした。{1}", "A request was not accepted by {0}.{1}"},
    {"gdb.damaged", "{0} からの応答が何度も壊れて届きました。{1}", "Replies from {0} kept arriving damaged.{1}"},
    // {1}: what came.
    {"gdb.garbled",
     "{0} から理解できない応答がありました（{1}）。{2}",
     "A reply from {0} could not be understood ({1}).{2}"},
};
consteval const Text& GdbText(std::string_view key) { return FindText(kGdbTexts, key); }

}  // namespace kaldor
