#pragma once
// Where a peer on the network listens: HOST:PORT as the user writes it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kaldor {

struct HostPort {
  std::string host;
  std::uint16_t port = 0;
  // HOST:PORT, an IPv6 host in brackets.
  std::string text() const;
  friend bool operator==(const HostPort&, const HostPort&) = default;
};

// "HOST:PORT", "[IPV6]:PORT" or "HOST" (the default port); the empty text
// gives the defaults. nullopt when the text is none of these, holds a blank
// or a control character (it would break the settings line), or the port is
// not 1..65535.
std::optional<HostPort> ParseHostPort(std::string_view text, const HostPort& defaults);

}  // namespace kaldor
