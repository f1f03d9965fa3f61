#pragma once
// The three values the cartridge link reads afresh for every byte. The
// settings are their only writer: at start and when the user applies new
// settings.

#include <cstdint>

namespace kaldor {

struct PortPair {
  std::uint16_t dataPort = 0x320;
  std::uint16_t statusPort = 0x322;

  friend constexpr bool operator==(const PortPair&, const PortPair&) = default;
};

struct PortSettings {
  std::uint16_t dataPort = 0x320;    // written with each outgoing byte, read for each answer
  std::uint16_t statusPort = 0x322;  // polled for the busy bit
  std::int32_t retryLimit = 2000;    // busy polls allowed for one byte (signed)

  PortPair pair() const { return {dataPort, statusPort}; }
};

}  // namespace kaldor
