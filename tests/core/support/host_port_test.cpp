#include "core/support/host_port.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kaldor {
namespace {

TEST(HostPort, ParsesHostAndPort) {
  struct Case {
    const char* text;
    const char* host;  // nullptr: refused
    std::uint16_t port;
    const char* shown;
  };
  // A missing host or port comes from the fallback, yet a colon with no port after it is refused.
  // An IPv6 host needs its brackets: "::1:2345" does not show where the port starts.
  const Case cases[] = {
      {"", "127.0.0.1", 2345, "127.0.0.1:2345"},
      {"localhost:3333", "localhost", 3333, "localhost:3333"},
      {"192.168.1.5", "192.168.1.5", 2345, "192.168.1.5:2345"},
      {":3333", "127.0.0.1", 3333, "127.0.0.1:3333"},
      {"[::1]:2345", "::1", 2345, "[::1]:2345"},
      {"[::1]", "::1", 2345, "[::1]:2345"},
      {"host:65535", "host", 65535, "host:65535"},
      {"host:", nullptr, 0, ""},
      {"host:0", nullptr, 0, ""},
      {"host:65536", nullptr, 0, ""},
      {"host:12x", nullptr, 0, ""},
      {"host:-1", nullptr, 0, ""},
      {"::1:2345", nullptr, 0, ""},
      {"[::1", nullptr, 0, ""},
      {"local\nhost:2345", nullptr, 0, ""},
      {"host\r:2345", nullptr, 0, ""},
      {"[::1]2345", nullptr, 0, ""},
      {"my host:2345", nullptr, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto peer = ParseHostPort(c.text, HostPort{"127.0.0.1", 2345});
    // Refused rows stop here, since peer holds no value to read; their port and shown are never
    // compared.
    if (c.host == nullptr) {
      EXPECT_FALSE(peer);
      continue;
    }
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->host, c.host);
    EXPECT_EQ(peer->port, c.port);
    // The host is kept bare, so text() has to put the brackets back: "::1" and 2345 give
    // "[::1]:2345".
    EXPECT_EQ(peer->text(), c.shown);
  }
}

}  // namespace
}  // namespace kaldor
