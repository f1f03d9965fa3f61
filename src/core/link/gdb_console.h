#pragma once
// The Console over an emulator's GDB server. Each operation has a connection
// of its own, opened by its first command and closed by finish(): an
// emulator that pauses the game while a client is connected then holds it
// still for exactly one edit, and lets it run between edits.
//
// The first failure of an operation is told to the user, and from then on
// every call of that operation fails at once without sending; finish() closes
// the connection and returns that first failure.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/console.h"
#include "core/link/rsp_client.h"
#include "core/notifier.h"

namespace kaldor {

inline constexpr std::string_view kDefaultGdbHost = "127.0.0.1";
inline constexpr std::uint16_t kDefaultGdbPort = 2345;

struct GdbPeer {
  std::string host;
  std::uint16_t port = kDefaultGdbPort;
  // HOST:PORT, an IPv6 host in brackets.
  std::string text() const;
};

// "HOST:PORT", "[IPV6]:PORT" or "HOST" (the default port); the empty text is
// 127.0.0.1:2345. nullopt with the reason in error when the text is none of
// these or the port is not 1..65535.
std::optional<GdbPeer> ParseGdbPeer(std::string_view text, std::string& error);

class GdbConsole final : public Console {
 public:
  GdbConsole(GdbPeer peer, Notifier& notifier, RspTimeouts timeouts = {});

  Status read(std::uint32_t address, std::span<std::uint8_t> out) override;
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) override;
  Status writeByte(std::uint32_t address, std::uint8_t value) override;
  Status writeWord32(std::uint32_t address, std::uint32_t value) override;
  Status finish() override;

  const GdbPeer& peer() const { return peer_; }

 private:
  enum class Direction { read, write };

  Status Begin();
  Status Write(std::uint32_t address, std::span<const std::uint8_t> data);
  Status Fail(std::uint32_t address, std::size_t count, Direction direction);

  GdbPeer peer_;
  Notifier& notifier_;
  RspTimeouts timeouts_;
  RspClient client_;
  Status failed_;  // the first failure of the current operation
};

}  // namespace kaldor
