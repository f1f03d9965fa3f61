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

#include "core/console/ram_check.h"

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

// Bytes of that part that every part HoldsTheGame accepts holds in a range,
// taken from the same ranges: horse 0's fields kept in spinners' ranges, the
// month/week byte, and the high bytes of the year and of horse 0's name
// slot (neither below zero). Horse 0's dirt aptitude first: never zero, and
// 10 values of 256.
std::span<const RamByte> GameCheckBytes();

// The check as the process link's search takes it.
RamCheck GameRamCheck();

}  // namespace kaldor
