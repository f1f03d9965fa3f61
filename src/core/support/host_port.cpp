/*
 * Reads a peer's address as the user writes it and puts it back into text. ParseHostPort starts
 * from the caller's defaults and overwrites only the half the text gives, so ":80" keeps the
 * default host and "example" the default port. One bad part refuses the whole text.
 */
#include "core/support/host_port.h"

#include <charconv>

namespace kaldor {
namespace {

// The value is read wider than 16 bits, so that 65536 is refused here and not wrapped to 0. The
// check on end refuses "80x"; leading zeros pass.
std::optional<std::uint16_t> ParsePort(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::string HostPort::text() const {
  const bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<HostPort> ParseHostPort(std::string_view text, const HostPort& defaults) {
  HostPort peer = defaults;
  if (text.empty()) return peer;

  std::string_view host = text;
  std::string_view port;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    // A close at 1 is "[]", brackets with no host.
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      if (port.empty()) return std::nullopt;
    }
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    // Splitting at the last colon leaves a colon in the host of "::1", which is how the bare IPv6
    // form shows itself.
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    // More than one colon is an IPv6 address, which needs its brackets.
    if (host.find(':') != std::string_view::npos || port.empty()) return std::nullopt;
  }
  if (host.find_first_of(" \t[]/") != std::string_view::npos) return std::nullopt;
  for (const char c : host) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;  // would break the settings line
  }
  if (!host.empty()) peer.host = std::string(host);
  if (!port.empty()) {
    const auto number = ParsePort(port);
    if (!number) return std::nullopt;
    peer.port = *number;
  }
  return peer;
}

}  // namespace kaldor
