#pragma once
// Console memory holds wider values least significant byte first; so do the
// horse record and the files that carry it.

#include <array>
#include <cstdint>
#include <span>

namespace kaldor {

constexpr std::uint16_t LoadLe16(std::span<const std::uint8_t, 2> bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

constexpr std::uint32_t LoadLe32(std::span<const std::uint8_t, 4> bytes) {
  return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
         (std::uint32_t{bytes[3]} << 24);
}

constexpr std::array<std::uint8_t, 2> Le16Bytes(std::uint16_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

constexpr std::array<std::uint8_t, 4> Le32Bytes(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

}  // namespace kaldor
