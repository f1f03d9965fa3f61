#pragma once
// What kaldor-cli itself says to the user, beside what the editor says.

#include <string_view>

#include "core/support/message.h"

namespace kaldor::cli {

inline constexpr Text kCliTexts[] = {
    // {0}: the trace file.
    {"cli.cannot-trace", "トレースファイル「{0}」を開けません。"},
};
consteval const Text& CliText(std::string_view key) { return FindText(kCliTexts, key); }

}  // namespace kaldor::cli
