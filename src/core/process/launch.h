#pragma once
// Starting an emulator so that kaldor may reach it where Yama
// (kernel.yama.ptrace_scope = 1) lets a user's process read only its own
// descendants: the emulator runs detached from kaldor (it outlives it, as a
// program started from a menu does), and before it starts it lets every
// process of the user attach (PR_SET_PTRACER_ANY). The kernel keeps that
// leave with the process, not with the program, so it holds across the exec
// that starts the emulator. Linux only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/support/message.h"

namespace kaldor {

// command: the program (looked up in PATH) and its arguments. The emulator's
// process id, or nullopt with why in messages.
std::optional<std::int64_t> LaunchReachable(const std::vector<std::string>& command, Messages& messages);

}  // namespace kaldor
