/*
 * Holds the RetroArch link's user messages in Japanese and English as a table built at compile
 * time. Callers name a message by its key, and RetroArchText finds the row during compilation, so
 * no search is left for run time. Some rows are complete messages, while others are fragments
 * meant to be passed as arguments to them.
 */
#pragma once
// What the RetroArch link says to the user. {0} is always the server
// ("RetroArch（127.0.0.1:55355）") unless said otherwise.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

// Each row is key, Japanese, English. A placeholder number means the same argument in both
// languages, but its position may differ: the English of read-short starts with {2} and names the
// server later. The fragments bring their own spacing: "stopped" begins with a line break and the
// English "where" with a space, so the texts around them put none before {1} or the last argument.
// With "where" filled in, read-only reads "cannot be written at 800F1370 in main RAM (120 bytes)".
inline constexpr Text kRetroArchTexts[] = {
    {"retroarch.server", "RetroArch（{0}）", "RetroArch ({0})"},
    {"retroarch.stopped", "\n操作を中止しました。", "\nThe operation was stopped."},
    // {0}: address, {1}: size.
    {"retroarch.read-outside-ram",
     "アドレス {0} からの {1} バイトはPSのメインRAM(2MB)の外にあるため、読み込みませんでした。",
     "The {1} bytes from address {0} lie outside the PlayStation's main RAM (2 MB), so they were not read."},
    {"retroarch.write-outside-ram",
     "アドレス {0} からの {1} バイトはPSのメインRAM(2MB)の外にあるため、書き込みませんでした。",
     "The {1} bytes from address {0} lie outside the PlayStation's main RAM (2 MB), so they were not written."},
    // {0}: the host name.
    {"retroarch.host-unknown",
     "RetroArchのホスト「{0}」のIPv4アドレスが見つかりません。",
     "No IPv4 address was found for the RetroArch host \"{0}\"."},
    {"retroarch.cannot-send", "{0}に送れません。", "Sending to {0} failed."},
    {"retroarch.cannot-receive", "{0}から受け取れません。", "Receiving from {0} failed."},
    {"retroarch.user-stopped", "{0}の応答を待つのをやめました。{1}", "Stopped waiting for a reply from {0}.{1}"},
    // {1}: seconds.
    {"retroarch.silent",
     "{0}から{1}秒以内に応答がありません。\nRetroArchが動いていて、設定の「ネットワークコマンド」"
     "（network_cmd_enable）が有効か、ポート番号が合っているか確認してください。",
     "No reply from {0} within {1} s.\nCheck that RetroArch is running, that \"Network Commands\" "
     "(network_cmd_enable) is on in its settings, and that the port number is right."},
    // {1}: seconds; {2}, and the last argument of the texts below: that the operation stopped.
    {"retroarch.replies-missing",
     "{0}からの応答が{1}秒以内にそろいませんでした。{2}",
     "Not all replies from {0} came within {1} s.{2}"},
    {"retroarch.no-game",
     "{0}はゲームを動かしていません。\nPlayStationのコアでゲームを起動してから、もう一度お試しください。",
     "{0} is not running a game.\nStart a game with a PlayStation core, then try again."},
    {"retroarch.no-memory-map",
     "{0}のコアがメモリマップを公開していないため、ゲームのメモリを読み書きできません。\n"
     "メモリマップを公開するPlayStationのコア（PCSX ReARMed 2024年以降、Beetle PSX 2026年以降）をお使いください。",
     "The core in {0} does not publish a memory map, so the game's memory cannot be read or written.\n"
     "Use a PlayStation core that publishes one (PCSX ReARMed from 2024, Beetle PSX from 2026)."},
    // {1}: where ("（メインRAMの 800F1370、120バイト）").
    {"retroarch.where", "（メインRAMの {0}、{1}バイト）", " at {0} in main RAM ({1} bytes)"},
    {"retroarch.no-main-ram",
     "{0}のコアのメモリマップにメインRAMがありません{1}。{2}",
     "The memory map of the core in {0} has no main RAM{1}.{2}"},
    {"retroarch.read-only",
     "{0}のコアのメインRAMは書き込みできません{1}。{2}",
     "The main RAM of the core in {0} cannot be written{1}.{2}"},
    // {2}: RetroArch's own words.
    {"retroarch.read-refused",
     "{0}がメモリの読み込み{1}を拒否しました（{2}）。{3}",
     "{0} refused to read memory{1}: {2}.{3}"},
    {"retroarch.write-refused",
     "{0}がメモリへの書き込み{1}を拒否しました（{2}）。{3}",
     "{0} refused to write memory{1}: {2}.{3}"},
    // {2}: how many bytes came.
    {"retroarch.read-short",
     "{0}から読めたのは{1}のうち {2} バイトだけでした。{3}",
     "Only {2} bytes of the memory{1} could be read from {0}.{3}"},
    {"retroarch.write-short",
     "{0}に書き込めたのは{1}のうち {2} バイトだけでした。{3}",
     "Only {2} bytes of the memory{1} could be written to {0}.{3}"},
};
// Being consteval, it accepts only a key known at compile time, not one put together while
// running. The reference it returns may be kept, since a constant result can refer only to static
// storage.
consteval const Text& RetroArchText(std::string_view key) { return FindText(kRetroArchTexts, key); }

}  // namespace kaldor
