/*
 * Turns a map of byte changes into lines of cheat code text. The edit is walked in address order,
 * one halfword at a time; each halfword with a change becomes one write, which in the guarded form
 * has a condition on the old value ahead of it.
 */
#include "core/cheats/cheat_codes.h"

#include <cstdio>
#include <optional>

namespace kaldor {
namespace {

constexpr std::uint32_t kRamOffsetMask = 0x1FFFFF;

std::string Code(unsigned type, std::uint32_t address, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%06X %04X", type, address & kRamOffsetMask, value & 0xFFFFu);
  return text;
}

bool Changes(const ByteChange* byte) { return byte != nullptr && byte->before != byte->after; }

// Two bytes as the halfword they make, least significant first.
unsigned Halfword(std::uint8_t low, std::uint8_t high) {
  return static_cast<unsigned>(low) | static_cast<unsigned>(high) << 8;
}

}  // namespace

std::vector<std::string> CheatCodeLines(const MemoryEdit& edit, CodeForm form) {
  std::vector<std::string> lines;
  const auto find = [&edit](std::uint32_t address) -> const ByteChange* {
    const auto it = edit.find(address);
    return it == edit.end() ? nullptr : &it->second;
  };
  // Each halfword once, in address order.
  std::optional<std::uint32_t> previous;
  for (const auto& entry : edit) {
    const std::uint32_t even = entry.first & ~1u;
    // The map is sorted, so the two bytes of a halfword follow each other and comparing with the
    // last one is enough.
    if (previous == even) continue;
    previous = even;
    const ByteChange* low = find(even);
    const ByteChange* high = find(even + 1);
    if (!Changes(low) && !Changes(high)) continue;

    // Guarded needs both old bytes known, plain needs both changed, or the unchanged byte would be
    // held too. With low 10 to 20 and high kept at 05 (hex), guarded gives D0 0510 and 80 0520,
    // plain 30 0020.
    if (low != nullptr && high != nullptr && (form == CodeForm::guarded || (Changes(low) && Changes(high)))) {
      if (form == CodeForm::guarded) lines.push_back(Code(0xD0, even, Halfword(low->before, high->before)));
      lines.push_back(Code(0x80, even, Halfword(low->after, high->after)));
      continue;
    }
    // Exactly one of the two gets past the check here, so a guarded halfword still has a single
    // condition before its write.
    for (const auto& [at, byte] : {std::pair{even, low}, std::pair{even + 1, high}}) {
      if (!Changes(byte)) continue;
      if (form == CodeForm::guarded) lines.push_back(Code(0xE0, at, byte->before));
      lines.push_back(Code(0x30, at, byte->after));
    }
  }
  return lines;
}

}  // namespace kaldor
