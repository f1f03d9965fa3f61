#pragma once
// A test of whether a stretch of memory is the console's main RAM with a
// known program's data in it, as a search through an emulator's memory uses
// it: the part of RAM it reads, the test itself, and what it implies of a few
// bytes, which the search tries first at every place it looks.

#include <cstdint>
#include <span>

namespace kaldor {

// A byte that every part the test accepts holds in a range: the byte at
// offset (into the part) is at least min and at most max.
struct RamByte {
  std::uint32_t offset = 0;
  std::uint8_t min = 0;
  std::uint8_t max = 0xFF;
};

// The test, on the part of main RAM from `from` to `to` (offsets).
// nonZero: where in that part a halfword lies that the program never leaves
// zero (none: ~0u). bytes: what holds implies, the one that rules out most
// places first (none: every place is tested by holds); each of them and
// nonZero only pass over places holds would refuse, and never decide alone.
struct RamCheck {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  bool (*holds)(std::span<const std::uint8_t> part) = nullptr;
  std::uint32_t nonZero = ~0u;
  std::span<const RamByte> bytes;
};

}  // namespace kaldor
