#pragma once
// A made-up game state for trying kaldor without a console: funds, a date,
// and eight named horses at the default base address and stride.

#include <cstdint>
#include <span>

namespace kaldor {

// ram: the console's main RAM, kMainRamSize bytes.
void WriteDemoGame(std::span<std::uint8_t> ram);

}  // namespace kaldor
