#pragma once
// Whether a stretch of memory is the console's main RAM with this game's
// ranch in it, told from the game's own data: a year and a month/week byte
// the calendar can hold, and the first horses each an unused slot or a horse
// whose name slot holds a name in the game's code and whose fields lie in
// the ranges the game keeps them in, the first of them not unused. Used to
// find the game in an emulator's memory and to confirm it before each
// operation there; it reads only the part of RAM between kGameCheckFrom and
// kGameCheckTo.

#include <cstdint>
#include <span>

namespace kaldor {

// Offsets into main RAM: the funds word up to the end of horse 0's record.
inline constexpr std::uint32_t kGameCheckFrom = 0x0EE8E4;
inline constexpr std::uint32_t kGameCheckTo = 0x0F13CC;
// Where in that part the year lies, a halfword the game never leaves zero.
inline constexpr std::uint32_t kGameCheckYear = 4;
// How many horses from horse 0 (default base and stride) are looked at.
inline constexpr std::uint32_t kGameCheckHorses = 4;

// part: main RAM from kGameCheckFrom to kGameCheckTo.
bool HoldsTheGame(std::span<const std::uint8_t> part);

}  // namespace kaldor
