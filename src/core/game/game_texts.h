#pragma once
// What the ranch and horse operations say to the user.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

inline constexpr Text kGameTexts[] = {
    // {0}: address ("800F1370"), {1}: size.
    {"game.outside-ram",
     "アドレス {0} からの {1} バイトはPSのメインRAM(2MB)の外にあるため、読み書きしませんでした。",
     "The {1} bytes from address {0} lie outside the PlayStation's main RAM (2 MB), "
     "so they were not read or written."},
    {"game.funds-unreadable",
     "資金の欄を -2147483648 から 2147483647 までの整数として読めないため、何も送信しませんでした。",
     "The funds box cannot be read as a whole number from -2147483648 to 2147483647, so nothing was sent."},
    // A spinner's text that is no number of its range. {0}: what the page
    // calls the box, {1} and {2}: the range.
    {"game.number-unreadable",
     "{0}の欄を {1} から {2} までの整数として読めないため、何もしませんでした。",
     "The {0} box cannot be read as a whole number from {1} to {2}, so nothing was done."},
    // {0}: the text as typed.
    {"game.bad-base-address",
     "ベースアドレス「{0}」を16進数のアドレスとして読めません。\n何も送信していません。",
     "The base address \"{0}\" cannot be read as a hexadecimal address.\nNothing was sent."},
};
consteval const Text& GameText(std::string_view key) { return FindText(kGameTexts, key); }

}  // namespace kaldor
