#pragma once
// The three values the cartridge link reads afresh for every byte. The
// settings are their only writer: at start and when the user applies new
// settings.

#include <cstdint>
#include <string>
#include <string_view>

namespace kaldor {

struct PortPair {
  std::uint16_t dataPort = 0x320;
  std::uint16_t statusPort = 0x322;

  friend constexpr bool operator==(const PortPair&, const PortPair&) = default;
};

struct LinkSettings {
  std::uint16_t dataPort = 0x320;    // written with each outgoing byte, read for each answer
  std::uint16_t statusPort = 0x322;  // polled for the busy bit
  std::int32_t retryLimit = 2000;    // busy polls allowed for one byte (signed)
};

// Which link stands behind the console: the cartridge on the port pair, an
// emulator's GDB server, or the simulated console.
enum class LinkKind { port, sim, gdb };

inline constexpr std::string_view kDefaultGdbAddress = "127.0.0.1:2345";

struct LinkChoice {
  LinkKind kind = LinkKind::port;
  std::string gdbAddress{kDefaultGdbAddress};  // HOST:PORT
  bool verify = false;                         // read every write back and compare

  friend bool operator==(const LinkChoice&, const LinkChoice&) = default;
};

}  // namespace kaldor
