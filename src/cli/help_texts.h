#pragma once
// kaldor-cli's --help in either language: the program, its groups and
// commands, their arguments and options, and the words of the help's frame.

#include <string>
#include <string_view>

#include "core/support/message.h"

namespace kaldor::cli {

inline std::string Help(const Text& text) { return Phrase(text).Render(); }

}  // namespace kaldor::cli
