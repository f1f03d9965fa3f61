#include "core/cartridge/byte_link.h"

#include <string>
#include <utility>

#include "core/support/text_scans.h"

namespace kaldor {

ExchangeTrace ByteTraceLines(LinkTrace lines) {
  return [lines = std::move(lines)](std::uint8_t sent, std::optional<std::uint8_t> received) {
    std::string line;
    AppendHexByte(line, sent);
    line += ' ';
    if (received) {
      AppendHexByte(line, *received);
    } else {
      line += "--";
    }
    lines(line);
  };
}

namespace {

constexpr std::uint8_t kBusyBit = 0x01;

constexpr std::uint8_t kGreetI = 'i';
constexpr std::uint8_t kGreetD = 'd';
constexpr std::uint8_t kGreetN = 'n';
constexpr std::uint8_t kGreetO = 'o';

}  // namespace

std::optional<std::uint8_t> ByteLink::ExchangeByte(std::uint8_t out) {
  // The settings may change between operations, so they are taken per byte.
  const std::uint16_t dataPort = settings_.dataPort;
  const std::uint16_t statusPort = settings_.statusPort;
  const std::int32_t retryLimit = settings_.retryLimit;

  io_.WritePort(dataPort, out);
  // The bar's maximum is the limit's low 16 bits: -1 shows as 65535.
  progress_.Reset(static_cast<std::uint16_t>(static_cast<std::uint32_t>(retryLimit) & 0xFFFFu));

  // A limit of 0 or less makes no status read at all; only exactly 0 then
  // counts as a failure, a negative limit reads the data port at once.
  std::int32_t polls = 0;
  while (polls < retryLimit) {
    if ((io_.ReadPort(statusPort) & kBusyBit) == 0) break;
    progress_.Step();
    ++polls;
  }

  if (polls == retryLimit) {
    if (trace_) trace_(out, std::nullopt);
    // The bar stays full while the user reads why the operation stopped.
    messages_.Add(
        ErrorMessage(KT("cartridge", "ERROR!"), KT("cartridge", "通信に失敗しました。\n操作を中止しました。")));
    return std::nullopt;
  }

  progress_.Clear();
  const std::uint8_t in = io_.ReadPort(dataPort);
  if (trace_) trace_(out, in);
  return in;
}

Status ByteLink::Handshake() {
  std::optional<std::uint8_t> reply = ExchangeByte(kGreetI);
  if (!reply) return Error::linkTimeout;
  if (*reply != kGreetD) {
    // The firmware may miss the first 'i' after a pause; it gets one more.
    reply = ExchangeByte(kGreetI);
    if (!reply) return Error::linkTimeout;
    if (*reply != kGreetD) {
      messages_.Add(ErrorMessage(KT("support", "ERROR"), KT("cartridge", "error in 'i d'")));
      return Error::greeting;
    }
  }
  reply = ExchangeByte(kGreetN);
  if (!reply) return Error::linkTimeout;
  if (*reply != kGreetO) {
    messages_.Add(ErrorMessage(KT("support", "ERROR"), KT("cartridge", "error in 'n o'")));
    return Error::greeting;
  }
  return {};
}

std::optional<std::uint16_t> ByteLink::ExchangeWord16(std::uint16_t out) {
  const std::optional<std::uint8_t> high = ExchangeByte(static_cast<std::uint8_t>(out >> 8));
  if (!high) return std::nullopt;
  const std::optional<std::uint8_t> low = ExchangeByte(static_cast<std::uint8_t>(out & 0xFFu));
  if (!low) return std::nullopt;
  return static_cast<std::uint16_t>((*high << 8) | *low);
}

std::optional<std::uint32_t> ByteLink::ExchangeWord32(std::uint32_t out) {
  std::uint32_t in = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const std::optional<std::uint8_t> reply = ExchangeByte(static_cast<std::uint8_t>((out >> shift) & 0xFFu));
    if (!reply) return std::nullopt;
    in = (in << 8) | *reply;
  }
  return in;
}

}  // namespace kaldor
