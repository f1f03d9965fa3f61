#pragma once
// The Console over the cartridge link. A byte that stays unanswered ends the
// operation: nothing more is sent, finish() included. A failed greeting stops
// its command and the rest of the operation; finish() still closes it.

#include "core/console/console.h"
#include "core/cartridge/link_commands.h"

namespace kaldor {

class CartridgeConsole final : public Console {
 public:
  // A read that did not end with "OK" is not used; the user is told so.
  explicit CartridgeConsole(ByteLink& link) : commands_(link), messages_(link.messages()) {}

  Status read(std::uint32_t address, std::span<std::uint8_t> out) override;
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) override;
  Status writeByte(std::uint32_t address, std::uint8_t value) override;
  Status writeWord32(std::uint32_t address, std::uint32_t value) override;
  Status finish() override;

 private:
  Status Track(Status status);

  LinkCommands commands_;
  Messages& messages_;
  bool timedOut_ = false;  // within the current operation
};

}  // namespace kaldor
