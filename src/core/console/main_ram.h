#pragma once
// The console's 2 MiB main RAM and the three address ranges that reach it.

#include <cstdint>
#include <optional>

namespace kaldor {

inline constexpr std::uint32_t kMainRamSize = 2 * 1024 * 1024;
inline constexpr std::uint32_t kMainRamMirrors[] = {0x00000000, 0x80000000, 0xA0000000};

// The offset into main RAM of an address in any of its mirrors.
std::optional<std::uint32_t> MainRamOffset(std::uint32_t address);

// True when count bytes from address lie inside one mirror of main RAM
// (count 0: when address does, or is the end of one).
bool InMainRam(std::uint32_t address, std::uint32_t count);

}  // namespace kaldor
