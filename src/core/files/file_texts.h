#pragma once
// What the horse data files say to the user.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

inline constexpr Text kFileTexts[] = {
    {"file.error.caption", "File Error!"},
    {"file.info.caption", "情報"},
    // The original's text, then {0}: the file, {1}: why (FileErrorReason).
    {"file.cannot-open", "ファイルオープンエラー\n{0}: {1}"},
    {"file.cannot-write", "馬データファイルを書き込めませんでした。元のファイルはそのまま残っています。\n{0}: {1}"},
    {"file.cannot-read", "馬データファイルを読み込めませんでした。\n{0}: {1}"},
    // {0}: the file, {1}: its size in bytes.
    {"file.wrong-size", "馬データファイル（101バイト）ではありません。読込を中止しました。\n{0}: {1} バイト"},
    {"file.not-old", "旧カルドレアの馬データファイル（93バイト）ではありません。読込を中止しました。\n{0}: {1} バイト"},
    {"file.saved", "馬データ書込完了"},
    {"file.loaded", "馬データ読込完了"},
    {"file.converted", "馬データ読込、変換完了"},
};
consteval const Text& FileText(std::string_view key) { return FindText(kFileTexts, key); }

}  // namespace kaldor
