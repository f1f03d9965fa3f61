#pragma once
// A made-up game state for trying kaldor without a console: funds, a date,
// and eight named horses at the default base address and stride.

#include <cstdint>
#include <span>
#include <vector>

namespace kaldor {

// ram: the console's main RAM, kMainRamSize bytes.
void WriteDemoGame(std::span<std::uint8_t> ram);

// A whole main RAM, zero but for the demo game.
std::vector<std::uint8_t> DemoGameRam();

}  // namespace kaldor
