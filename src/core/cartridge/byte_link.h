#pragma once
// The byte-for-byte exchange with the cartridge: every byte sent returns one
// byte, after the busy bit of the status port has cleared. On top of it the
// greeting that opens every command and the 16- and 32-bit exchanges, most
// significant byte first.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/cartridge/port_io.h"
#include "core/console/link_trace.h"
#include "core/settings/port_pair.h"
#include "core/support/link_progress.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

// Sees every exchanged byte: what was sent and what came back (nullopt when
// the byte stayed unanswered).
using ExchangeTrace = std::function<void(std::uint8_t sent, std::optional<std::uint8_t> received)>;

// The exchanges as trace lines: the byte sent and the byte received as two
// upper-case hex digits each ("69 64"), "--" for a byte never answered.
ExchangeTrace ByteTraceLines(LinkTrace lines);

class ByteLink {
 public:
  ByteLink(PortIo& io, const PortSettings& settings, LinkProgress& progress, Messages& messages)
      : io_(io), settings_(settings), progress_(progress), messages_(messages) {}

  void SetTrace(ExchangeTrace trace) { trace_ = std::move(trace); }

  // Writes the byte, polls the busy bit up to RetryLimit times (signed
  // comparison, no delay), reads the answer. When every poll showed busy the
  // user is told that the operation was stopped, and nullopt comes back; the
  // bar is then left full, for the front end to empty once the user has read
  // why.
  std::optional<std::uint8_t> ExchangeByte(std::uint8_t out);

  // 'i' -> 'd' (one retry of 'i'), then 'n' -> 'o'. Error::greeting after
  // "error in 'i d'" or "error in 'n o'", Error::linkTimeout after a timeout.
  Status Handshake();

  std::optional<std::uint16_t> ExchangeWord16(std::uint16_t out);
  std::optional<std::uint32_t> ExchangeWord32(std::uint32_t out);

  // Where the link's messages go.
  Messages& messages() { return messages_; }

 private:
  PortIo& io_;
  const PortSettings& settings_;
  LinkProgress& progress_;
  Messages& messages_;
  ExchangeTrace trace_;
};

}  // namespace kaldor
