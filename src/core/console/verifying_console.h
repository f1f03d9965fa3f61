#pragma once
// A Console that reads every write back within the same operation and
// reports when the console does not hold what was sent.

#include "core/console/console.h"
#include "core/support/message.h"

namespace kaldor {

class VerifyingConsole final : public Console {
 public:
  VerifyingConsole(Console& inner, Messages& messages) : inner_(inner), messages_(messages) {}

  Status read(std::uint32_t address, std::span<std::uint8_t> out) override;
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) override;
  Status writeByte(std::uint32_t address, std::uint8_t value) override;
  Status writeWord32(std::uint32_t address, std::uint32_t value) override;
  Status finish() override;
  Status readMany(std::span<const ReadRange> ranges) override { return inner_.readMany(ranges); }

 private:
  Status Verify(std::uint32_t address, std::span<const std::uint8_t> sent);

  Console& inner_;
  Messages& messages_;
};

}  // namespace kaldor
