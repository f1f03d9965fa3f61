#pragma once
// The cartridge firmware's numbered commands. Each opens with the greeting,
// sends its code, then its operands and data through the byte link.

#include <cstdint>
#include <span>

#include "core/cartridge/byte_link.h"
#include "core/support/status.h"

namespace kaldor {

namespace command {
inline constexpr std::uint8_t kReadMemory = 0x01;
inline constexpr std::uint8_t kCode02 = 0x02;
inline constexpr std::uint8_t kCode03 = 0x03;
inline constexpr std::uint8_t kCode04 = 0x04;
inline constexpr std::uint8_t kCode05 = 0x05;
inline constexpr std::uint8_t kCode07 = 0x07;
inline constexpr std::uint8_t kWriteByte = 0x08;
inline constexpr std::uint8_t kWriteBlock = 0x09;
inline constexpr std::uint8_t kFinishTransfer = 0x0D;
inline constexpr std::uint8_t kWriteWord32 = 0x11;
}  // namespace command

inline constexpr std::uint32_t kReadMagic = 0x12345678;
inline constexpr std::uint8_t kFiller = 0xFF;
inline constexpr std::uint32_t kFiller32 = 0xFF;

// A command's outcome and, where the command has one, the value received for
// its last byte or value.
template <typename T>
struct CommandResult {
  Status status;
  T value{};
};

class LinkCommands {
 public:
  explicit LinkCommands(ByteLink& link) : link_(link) {}

  // Code 1. Magic, address, count, data with checksum, eight 0x00 bytes, "OK".
  // Failures: Error::badMagic ("error in command01", buffer untouched),
  // Error::badChecksum ("error in checksum", buffer keeps what arrived),
  // Error::noOk (no message, buffer filled), greeting and timeout errors.
  Status ReadMemory(std::uint32_t address, std::span<std::uint8_t> buffer);
  CommandResult<std::uint8_t> WriteByte(std::uint32_t address, std::uint8_t value);      // code 8
  Status WriteBlock(std::uint32_t address, std::span<const std::uint8_t> data);          // code 9
  CommandResult<std::uint32_t> WriteWord32(std::uint32_t address, std::uint32_t value);  // code 0x11
  CommandResult<std::uint8_t> FinishTransfer();                                          // code 0x0D

  // The commands no operation uses, by their exchanges alone.
  CommandResult<std::uint8_t> Command02();
  CommandResult<std::uint16_t> Command03(std::uint32_t value, std::uint16_t a, std::uint16_t b);
  CommandResult<std::uint8_t> Command04();
  CommandResult<std::uint8_t> Command05(std::uint8_t value);
  CommandResult<std::uint32_t> Command07();
  // ReadMemory of 8 bytes at 0x80000A00 + 8 * index (index sign-extended).
  Status ReadIndexed8(std::span<std::uint8_t, 8> buffer, std::int16_t index);

 private:
  ByteLink& link_;
};

}  // namespace kaldor
