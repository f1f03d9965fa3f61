#pragma once
// What the console decorators say to the user.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

inline constexpr Text kConsoleTexts[] = {
    // {0}: the block's address ("$800F1370"), {1}: its size, {2}: how many
    // bytes differ, {3}: the first that differs, {4}: sent there, {5}: read.
    {"console.verify-mismatch",
     "書込みの確認で違いが見つかりました。\n{0} から {1} バイトのうち {2} バイトが"
     "送った値と違います（最初は {3}: 送信 {4}、読出し {5}）。",
     "Checking the write found a difference.\nOf the {1} bytes from {0}, {2} differ "
     "from what was sent (the first at {3}: sent {4}, read {5})."},
    // {0}: why no link could be set up or bound.
    {"console.unavailable",
     "コンソールにつながっていないため、操作できません。\n{0}",
     "There is no link to the console, so this cannot be done.\n{0}"},
};
consteval const Text& ConsoleText(std::string_view key) { return FindText(kConsoleTexts, key); }

}  // namespace kaldor
