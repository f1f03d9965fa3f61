/*
 * Turns console reads and writes into memory commands for a GDB server, and turns each failure of
 * the client into a message and an error code. Every call goes through Begin, which connects when
 * no connection is open, and then to the client; if either step fails, Fail notifies the user and
 * keeps the code in failed_. While failed_ holds an error, Begin returns it before the connection
 * is touched, so one operation gives at most one message. Each operation must end with finish(),
 * which closes the connection and clears failed_ for the next.
 */
#include "core/link/gdb_console.h"

#include <array>
#include <charconv>
#include <utility>

namespace kaldor {
namespace {

constexpr std::string_view kCaption = "ERROR";
constexpr std::string_view kStopped = "\n操作を中止しました。";
constexpr std::string_view kCheckServer =
    "\nエミュレータでGDBサーバーが有効になっているか、ホストとポート番号が合っているか確認してください。";

// "3" for 3000 ms, "0.2" for 200 ms.
std::string SecondsText(std::chrono::milliseconds time) {
  const auto ms = time.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    // Adding 1000 keeps the zeros in front: 50 ms gives "1050", then "050", and "0.05" in the end.
    // The remainder is not zero here, so the loop below stops at a digit before the text runs out.
    std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

std::string AddressText(std::uint32_t address) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  // Fills in from the right, four bits a digit, so a short address keeps its leading zeros:
  // 0x1F800 gives "0001F800".
  for (int i = 7; i >= 0; --i, address >>= 4) text[static_cast<std::size_t>(i)] = kDigits[address & 0xF];
  return text;
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts no sign or leading space and reports a number too large for unsigned;
  // comparing end with the end of the text also turns away "2345x".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::string GdbPeer::text() const {
  // The brackets keep the colons of the host apart from the one before the port, so ParseGdbPeer
  // can read the result back: "::1" and 2345 give "[::1]:2345".
  const bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<GdbPeer> ParseGdbPeer(std::string_view text, std::string& error) {
  const auto refuse = [&]() -> std::optional<GdbPeer> {
    error = "the GDB server must be given as HOST:PORT (for example 127.0.0.1:2345), not \"" +
            std::string(text) + "\"";
    return std::nullopt;
  };
  // Parts that the text leaves out keep these defaults: ":3333" changes only the port, "localhost"
  // only the host.
  GdbPeer peer{std::string(kDefaultGdbHost), kDefaultGdbPort};
  if (text.empty()) return peer;

  std::string_view host = text;
  std::string_view port;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close == 1) return refuse();
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    // After the bracket comes either nothing or a colon with a port: "[::1]" is accepted with the
    // default port, "[::1]3333" is refused.
    if (!rest.empty()) {
      if (rest.front() != ':') return refuse();
      port = rest.substr(1);
      if (port.empty()) return refuse();
    }
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    // More than one colon is an IPv6 address, which needs its brackets.
    if (host.find(':') != std::string_view::npos || port.empty()) return refuse();
  }
  if (host.find_first_of(" \t[]/") != std::string_view::npos) return refuse();
  for (const char c : host) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return refuse();  // would break the settings line
  }
  if (!host.empty()) peer.host = std::string(host);
  if (!port.empty()) {
    const auto number = ParsePort(port);
    if (!number) return refuse();
    peer.port = *number;
  }
  return peer;
}

GdbConsole::GdbConsole(GdbPeer peer, Notifier& notifier, RspTimeouts timeouts)
    : peer_(std::move(peer)), notifier_(notifier), timeouts_(timeouts), client_(timeouts) {}

Status GdbConsole::read(std::uint32_t address, std::span<std::uint8_t> out) {
  if (const Status begun = Begin(); !begun) return begun;
  if (!client_.ReadMemory(address, out)) return Fail(address, out.size(), Direction::read);
  return {};
}

Status GdbConsole::writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) {
  return Write(address, data);
}

Status GdbConsole::writeByte(std::uint32_t address, std::uint8_t value) {
  // The span points at the parameter itself, which lives until Write returns.
  return Write(address, std::span<const std::uint8_t>(&value, 1));
}

Status GdbConsole::writeWord32(std::uint32_t address, std::uint32_t value) {
  // The lowest byte goes first whatever the byte order of the host: 0x12345678 is sent as 78 56 34
  // 12.
  const std::array<std::uint8_t, 4> bytes = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return Write(address, bytes);
}

Status GdbConsole::finish() {
  client_.Close();
  const Status status = failed_;
  failed_ = {};
  return status;
}

Status GdbConsole::Begin() {
  // This must come before the look at the connection; otherwise a call after a dropped connection
  // would open a new one in the middle of a failed operation.
  if (!failed_) return failed_;
  if (client_.open()) return {};
  // The zero address and count are only fillers, as the texts for a failed connection do not show
  // them.
  if (!client_.Open(peer_.host, peer_.port)) return Fail(0, 0, Direction::read);
  return {};
}

Status GdbConsole::Write(std::uint32_t address, std::span<const std::uint8_t> data) {
  if (const Status begun = Begin(); !begun) return begun;
  if (!client_.WriteMemory(address, data)) return Fail(address, data.size(), Direction::write);
  return {};
}

Status GdbConsole::Fail(std::uint32_t address, std::size_t count, Direction direction) {
  const std::string server = "エミュレータのGDBサーバー " + peer_.text();
  const bool reading = direction == Direction::read;
  const std::string range = "（アドレス " + AddressText(address) + "、" + std::to_string(count) + "バイト）";
  std::string text;
  // Holds for each case below that does not set a code of its own: dropped, refused, unsupported
  // and garbled.
  Error error = Error::linkProtocol;
  switch (client_.failure()) {
    case RspFailure::connect:
      text = server + " に接続できません（" + client_.detail() + "）。" + std::string(kCheckServer);
      error = Error::linkUnavailable;
      break;
    case RspFailure::connectTimeout:
      text = server + " に接続できません（" + SecondsText(timeouts_.connect) +
             "秒以内に応答がありません）。" + std::string(kCheckServer);
      error = Error::linkUnavailable;
      break;
    case RspFailure::timeout:
      text = server + " から" + SecondsText(timeouts_.reply) + "秒以内に応答がありません。" +
             std::string(kStopped);
      error = Error::linkTimeout;
      break;
    case RspFailure::dropped:
      text = server + " との接続が切れました。" + std::string(kStopped);
      break;
    case RspFailure::refused:
      text = server + (reading ? " がメモリの読み込み" : " がメモリへの書き込み") + range +
             "を拒否しました（" + client_.detail() + "）。" + std::string(kStopped);
      break;
    case RspFailure::unsupported:
      text = server + (reading ? " はメモリの読み込み（m）" : " はメモリへの書き込み（M）") +
             "に対応していません。" + std::string(kStopped);
      break;
    case RspFailure::garbled:
    case RspFailure::none:
      text =
          server + " から理解できない応答がありました（" + client_.detail() + "）。" + std::string(kStopped);
      break;
  }
  notifier_.Notify(text, kCaption, MessageKind::error);
  // From here on Begin refuses the rest of the operation, until finish() hands this code out and
  // clears it.
  failed_ = error;
  return failed_;
}

}  // namespace kaldor
