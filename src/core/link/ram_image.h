#pragma once
// The simulated console's main RAM kept in a file: exactly 2 MiB, byte k is
// console address 0x80000000 + k. An emulator's debug menu can save one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

// The image; nullopt, after telling the user (a plain message, as for a link
// that cannot be set up), when the file is missing, unreadable or not exactly
// kMainRamSize bytes.
std::optional<std::vector<std::uint8_t>> LoadRamImage(const std::string& path, Messages& messages);

// Writes to a temporary file beside path and renames it over path, so that
// path holds either the old image or the new one. A failure is told.
Status SaveRamImage(const std::string& path, std::span<const std::uint8_t> ram, Messages& messages);

}  // namespace kaldor
