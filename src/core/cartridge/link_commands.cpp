#include "core/cartridge/link_commands.h"

#include <optional>

namespace kaldor {

namespace {

constexpr std::uint8_t kBlockSeparator = 0x00;  // between a block's count and its data
constexpr std::uint32_t kTrailerWord = 0;       // sent twice after a read's checksum
constexpr std::uint8_t kClosingO = 'O';
constexpr std::uint8_t kClosingK = 'K';
constexpr std::uint32_t kIndexedBase = 0x80000A00;

// Every command opens with the greeting and its code. A failed greeting
// stops the command before its code goes out. The result carries the answer
// to the code, which is all that codes 2 and 0x0D return.
CommandResult<std::uint8_t> Open(ByteLink& link, std::uint8_t code) {
  const Status greeted = link.Handshake();
  if (!greeted) return {greeted, 0};
  const std::optional<std::uint8_t> reply = link.ExchangeByte(code);
  if (!reply) return {Error::linkTimeout, 0};
  return {greeted, *reply};
}

// Sends each byte of data in order; the answers mean nothing to us.
bool SendAll(ByteLink& link, std::span<const std::uint8_t> data) {
  for (const std::uint8_t byte : data) {
    if (!link.ExchangeByte(byte)) return false;
  }
  return true;
}

template <typename T>
CommandResult<T> TimedOut() {
  return {Error::linkTimeout, T{}};
}

// Codes 4 and 5: the code and one byte; the answer to that byte is the result.
CommandResult<std::uint8_t> CodeAndByte(ByteLink& link, std::uint8_t code, std::uint8_t value) {
  const Status status = Open(link, code).status;
  if (!status) return {status, 0};
  const std::optional<std::uint8_t> reply = link.ExchangeByte(value);
  if (!reply) return TimedOut<std::uint8_t>();
  return {status, *reply};
}

}  // namespace

Status LinkCommands::ReadMemory(std::uint32_t address, std::span<std::uint8_t> buffer) {
  if (const Status opened = Open(link_, command::kReadMemory).status; !opened) return opened;

  const std::optional<std::uint32_t> magic = link_.ExchangeWord32(kFiller32);
  if (!magic) return Error::linkTimeout;
  if (*magic != kReadMagic) {
    link_.messages().Add(ErrorMessage(KT("support", "ERROR"), KT("cartridge", "error in command01")));
    return Error::badMagic;
  }

  const auto count = static_cast<std::uint32_t>(buffer.size());
  if (!link_.ExchangeWord32(address)) return Error::linkTimeout;
  if (!link_.ExchangeWord32(count)) return Error::linkTimeout;

  // An empty read may close at once; anything but "OK" makes it go on as an
  // empty block, checksum 0x00 and all.
  if (count == 0) {
    const std::optional<std::uint8_t> first = link_.ExchangeByte(kFiller);
    if (!first) return Error::linkTimeout;
    const std::optional<std::uint8_t> second = link_.ExchangeByte(kFiller);
    if (!second) return Error::linkTimeout;
    if (*first == kClosingO && *second == kClosingK) return {};
  }

  std::uint8_t checksum = 0;
  for (std::uint8_t& slot : buffer) {
    const std::optional<std::uint8_t> reply = link_.ExchangeByte(kFiller);
    if (!reply) return Error::linkTimeout;
    slot = *reply;
    checksum = static_cast<std::uint8_t>(checksum + *reply);
  }

  const std::optional<std::uint8_t> theirs = link_.ExchangeByte(kFiller);
  if (!theirs) return Error::linkTimeout;
  if (*theirs != checksum) {
    link_.messages().Add(ErrorMessage(KT("support", "ERROR"), KT("cartridge", "error in checksum")));
    return Error::badChecksum;
  }

  if (!link_.ExchangeWord32(kTrailerWord)) return Error::linkTimeout;
  if (!link_.ExchangeWord32(kTrailerWord)) return Error::linkTimeout;

  const std::optional<std::uint8_t> o = link_.ExchangeByte(kFiller);
  if (!o) return Error::linkTimeout;
  const std::optional<std::uint8_t> k = link_.ExchangeByte(kFiller);
  if (!k) return Error::linkTimeout;
  // A read without its closing letters is not trusted, but the firmware
  // gives no reason the user could act on, so nothing is shown.
  if (*o != kClosingO || *k != kClosingK) return Error::noOk;
  return {};
}

CommandResult<std::uint8_t> LinkCommands::WriteByte(std::uint32_t address, std::uint8_t value) {
  const Status status = Open(link_, command::kWriteByte).status;
  if (!status) return {status, 0};
  if (!link_.ExchangeWord32(address)) return TimedOut<std::uint8_t>();
  const std::optional<std::uint8_t> reply = link_.ExchangeByte(value);
  if (!reply) return TimedOut<std::uint8_t>();
  return {status, *reply};
}

Status LinkCommands::WriteBlock(std::uint32_t address, std::span<const std::uint8_t> data) {
  if (const Status opened = Open(link_, command::kWriteBlock).status; !opened) return opened;
  if (!link_.ExchangeWord32(address)) return Error::linkTimeout;
  if (!link_.ExchangeWord32(static_cast<std::uint32_t>(data.size()))) return Error::linkTimeout;
  if (!link_.ExchangeByte(kBlockSeparator)) return Error::linkTimeout;
  if (!SendAll(link_, data)) return Error::linkTimeout;
  return {};
}

CommandResult<std::uint32_t> LinkCommands::WriteWord32(std::uint32_t address, std::uint32_t value) {
  const Status status = Open(link_, command::kWriteWord32).status;
  if (!status) return {status, 0};
  if (!link_.ExchangeWord32(address)) return TimedOut<std::uint32_t>();
  const std::optional<std::uint32_t> reply = link_.ExchangeWord32(value);
  if (!reply) return TimedOut<std::uint32_t>();
  return {status, *reply};
}

CommandResult<std::uint8_t> LinkCommands::FinishTransfer() { return Open(link_, command::kFinishTransfer); }

CommandResult<std::uint8_t> LinkCommands::Command02() { return Open(link_, command::kCode02); }

CommandResult<std::uint16_t> LinkCommands::Command03(std::uint32_t value, std::uint16_t a, std::uint16_t b) {
  const Status status = Open(link_, command::kCode03).status;
  if (!status) return {status, 0};
  if (!link_.ExchangeWord32(value)) return TimedOut<std::uint16_t>();
  // B goes out before A.
  if (!link_.ExchangeWord16(b)) return TimedOut<std::uint16_t>();
  const std::optional<std::uint16_t> reply = link_.ExchangeWord16(a);
  if (!reply) return TimedOut<std::uint16_t>();
  return {status, *reply};
}

CommandResult<std::uint8_t> LinkCommands::Command04() { return CodeAndByte(link_, command::kCode04, kFiller); }

CommandResult<std::uint8_t> LinkCommands::Command05(std::uint8_t value) {
  return CodeAndByte(link_, command::kCode05, value);
}

CommandResult<std::uint32_t> LinkCommands::Command07() {
  const Status status = Open(link_, command::kCode07).status;
  if (!status) return {status, 0};
  const std::optional<std::uint32_t> reply = link_.ExchangeWord32(kFiller32);
  if (!reply) return TimedOut<std::uint32_t>();
  return {status, *reply};
}

Status LinkCommands::ReadIndexed8(std::span<std::uint8_t, 8> buffer, std::int16_t index) {
  // The index is signed: negative indices reach below the base.
  const auto offset = static_cast<std::uint32_t>(static_cast<std::int32_t>(index) * 8);
  return ReadMemory(kIndexedBase + offset, buffer);
}

}  // namespace kaldor
