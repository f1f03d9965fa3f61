/*
 * Keeps the Japanese and English wordings of the horse file messages side by side in one table,
 * from which FileText picks an entry by its key while compiling.
 */
#pragma once
// What the horse data files say to the user.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

// Each entry is a key, the Japanese and the English. Both wordings must use the same {0} and {1},
// since the caller fills them without regard to the language.
inline constexpr Text kFileTexts[] = {
    {"file.error.caption", "File Error!", "File Error!"},
    {"file.info.caption", "情報", "Information"},
    // The original's text, then {0}: the file, {1}: why (FileErrorReason).
    {"file.cannot-open", "ファイルオープンエラー\n{0}: {1}", "The file could not be opened.\n{0}: {1}"},
    {"file.cannot-write",
     "馬データファイルを書き込めませんでした。元のファイルはそのまま残っています。\n{0}: {1}",
     "The horse data file could not be written. The original file is left as it was.\n{0}: {1}"},
    {"file.cannot-read",
     "馬データファイルを読み込めませんでした。\n{0}: {1}",
     "The horse data file could not be read.\n{0}: {1}"},
    // {0}: the file, {1}: its size in bytes.
    {"file.wrong-size",
     "馬データファイル（101バイト）ではありません。読込を中止しました。\n{0}: {1} バイト",
     "This is not a horse data file (101 bytes). Loading was stopped.\n{0}: {1} bytes"},
    {"file.not-old",
     "旧カルドレアの馬データファイル（93バイト）ではありません。読込を中止しました。\n{0}: {1} バイト",
     "This is not a horse data file of the old edition (93 bytes). Loading was stopped.\n{0}: {1} bytes"},
    {"file.saved", "馬データ書込完了", "Horse data saved."},
    {"file.loaded", "馬データ読込完了", "Horse data loaded."},
    {"file.converted", "馬データ読込、変換完了", "Horse data loaded and converted."},
};
// The key must be a compile-time constant. The reference that comes back can be kept, as it must
// refer to an object that lasts as long as the program.
consteval const Text& FileText(std::string_view key) { return FindText(kFileTexts, key); }

}  // namespace kaldor
