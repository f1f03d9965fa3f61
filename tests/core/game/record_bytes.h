#pragma once
// A horse record with some bytes set, for the game tests' fixtures.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/game/horse_record.h"

namespace kaldor::test {

// (offset, value) pairs.
using ByteSet = std::vector<std::pair<std::size_t, std::uint8_t>>;

inline HorseRecord With(HorseRecord r, const ByteSet& bytes) {
  for (const auto& [offset, value] : bytes) r.bytes()[offset] = value;
  return r;
}

}  // namespace kaldor::test
