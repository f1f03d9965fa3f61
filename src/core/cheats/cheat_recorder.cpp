/*
 * Folds each batch of held writes into the caller's edit and sends none of them on. The work is
 * done on a copy that replaces the edit only at the end, so a failed read leaves the edit as it
 * was.
 */
#include "core/cheats/cheat_recorder.h"

#include <array>
#include <cstdint>

namespace kaldor {

Status CheatRecorder::Release(std::vector<HeldWrite>& writes) {
  MemoryEdit edit = edit_;
  for (const HeldWrite& write : writes) {
    for (std::size_t k = 0; k < write.after.size(); ++k) {
      const auto address = static_cast<std::uint32_t>(write.address + k);
      const auto [at, fresh] = edit.try_emplace(address, ByteChange{write.before[k], write.after[k]});
      // A byte going 10 to 20 and later to 30 ends up as 10 to 30.
      if (!fresh) at->second.after = write.after[k];
    }
  }

  // The other halves of halfwords the writes touch only in part.
  std::vector<std::uint32_t> partners;
  for (const auto& entry : edit) {
    // Flipping the lowest bit gives the other byte of the halfword, in either direction.
    const std::uint32_t partner = entry.first ^ 1u;
    if (!edit.contains(partner)) partners.push_back(partner);
  }
  std::vector<std::array<std::uint8_t, 1>> held(partners.size());
  std::vector<ReadRange> ranges;
  for (std::size_t k = 0; k < partners.size(); ++k) ranges.push_back({partners[k], held[k]});
  if (!ranges.empty()) {
    if (Status s = inner().readMany(ranges); !s) return s;
  }
  for (std::size_t k = 0; k < partners.size(); ++k) edit.try_emplace(partners[k], ByteChange{held[k][0], held[k][0]});

  edit_ = std::move(edit);
  return {};
}

}  // namespace kaldor
