/*
 * Serializes the branch and its delay-slot nop into eight bytes, 10 00 FF FF 00 00 00 00.
 */
#include "cli/peers/malta_boot_rom.h"

namespace kaldor::test {

std::vector<std::uint8_t> IdleLoopBios() {
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t word : {kBranchToSelf, kNop}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  }
  return bytes;
}

}  // namespace kaldor::test
