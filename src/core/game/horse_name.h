#pragma once
// Horse names in the game's own 9-byte character code. Only decoded, never
// encoded: the bytes travel unchanged between console, buffer and file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kaldor {

inline constexpr std::size_t kHorseNameSize = 9;
using HorseNameRecord = std::array<std::uint8_t, kHorseNameSize>;

// Codes 26..110 have an entry; 0 ends the name; any other code decodes to
// "〓" (cp932 0x81AC).
inline constexpr std::uint8_t kFirstNameCode = 26;
inline constexpr std::uint8_t kLastNameCode = 110;

// cp932 text, at most 18 bytes.
std::string DecodeHorseName(const HorseNameRecord& name);
// The same text in UTF-8, for the window and the CLI.
std::string DecodeHorseNameUtf8(const HorseNameRecord& name);

}  // namespace kaldor
