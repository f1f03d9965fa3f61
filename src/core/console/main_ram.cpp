#include "core/console/main_ram.h"

namespace kaldor {

std::optional<std::uint32_t> MainRamOffset(std::uint32_t address) {
  for (const std::uint32_t base : kMainRamMirrors) {
    // Unsigned wrap makes addresses below the base land far out of range.
    const std::uint32_t offset = address - base;
    if (offset < kMainRamSize) return offset;
  }
  return std::nullopt;
}

bool InMainRam(std::uint32_t address, std::uint32_t count) {
  for (const std::uint32_t base : kMainRamMirrors) {
    const std::uint32_t offset = address - base;
    // The end of a mirror counts as inside it, for an empty range.
    if (offset <= kMainRamSize && count <= kMainRamSize - offset) return true;
  }
  return false;
}

}  // namespace kaldor
