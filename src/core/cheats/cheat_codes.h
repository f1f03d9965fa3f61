#pragma once
// PlayStation cheat codes (the GameShark form every emulator and cheat
// cartridge reads) for a change of console memory. Each code is 8 + 4
// upper-case hex digits; AAAAAA is the offset in main RAM (address &
// 0x1FFFFF):
//
//   80AAAAAA VVVV   write 16 bits, least significant byte at A (A even)
//   30AAAAAA 00VV   write 8 bits
//   D0AAAAAA VVVV   do the next code only while the 16 bits at A are VVVV
//   E0AAAAAA 00VV   do the next code only while the byte at A is VV
//
// Emulators apply enabled codes every frame. A code alone holds its value;
// a condition on the old value before each write makes the write happen
// once. Exactly one condition stands before a write, never two in a row:
// cores differ on chains.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kaldor {

// One byte of console memory an edit touches: what it held, what it gets.
struct ByteChange {
  std::uint8_t before = 0;
  std::uint8_t after = 0;

  friend bool operator==(const ByteChange&, const ByteChange&) = default;
};

// The bytes an edit touches, by console address. Bytes that keep their
// value may be present (the other half of a changed halfword, so that a
// 16-bit condition can name it).
using MemoryEdit = std::map<std::uint32_t, ByteChange>;

enum class CodeForm {
  // Each halfword with a change: a 16-bit condition on its old value and a
  // 16-bit write of its new one; where the other byte of the halfword is not
  // in the edit, an 8-bit condition and an 8-bit write of the changed byte.
  guarded,
  // Only what changes, held: a halfword whose two bytes both change gets a
  // 16-bit write, a lone changed byte an 8-bit write.
  plain,
};

// The code lines, lowest address first ("D00EE8E4 86A0", "800EE8E4 4240").
// Nothing for an edit that changes nothing.
std::vector<std::string> CheatCodeLines(const MemoryEdit& edit, CodeForm form);

}  // namespace kaldor
