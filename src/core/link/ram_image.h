#pragma once
// The simulated console's main RAM kept in a file: exactly 2 MiB, byte k is
// console address 0x80000000 + k.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kaldor {

// The image, or nullopt with the reason when the file is missing, unreadable
// or not exactly kMainRamSize bytes.
std::optional<std::vector<std::uint8_t>> LoadRamImage(const std::string& path, std::string& error);

// Writes to a temporary file beside path and renames it over path, so that
// path holds either the old image or the new one.
bool SaveRamImage(const std::string& path, std::span<const std::uint8_t> ram, std::string& error);

}  // namespace kaldor
