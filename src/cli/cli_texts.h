#pragma once
// What kaldor-cli itself says to the user, beside what the editor says.

#include <string_view>

#include "core/support/message.h"

namespace kaldor::cli {

inline constexpr Text kCliTexts[] = {
    // {0}: the trace file.
    {"cli.cannot-trace", "トレースファイル「{0}」を開けません。"},
    // {0}: a file the command would create.
    {"cli.file-exists", "「{0}」はすでにあります。置き換えるには --force を付けてください。何も書き込んでいません。"},
    // A number in an argument. {0}: the text given, {1} and {2}: the range.
    {"cli.not-a-number-in", "「{0}」は数として読めません。{1} から {2} までの整数を指定してください。"},
    {"cli.not-a-number-from", "「{0}」は数として読めません。{1} 以上の整数を指定してください。"},
    {"cli.out-of-range", "{0} は範囲の外です。{1} から {2} までの整数を指定してください。"},
    {"cli.below-range", "{0} は範囲の外です。{1} 以上の整数を指定してください。"},
};
consteval const Text& CliText(std::string_view key) { return FindText(kCliTexts, key); }

}  // namespace kaldor::cli
