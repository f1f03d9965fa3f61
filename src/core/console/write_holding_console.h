#pragma once
// The step the write journal and the cheat recorder share: a Console that
// holds the writes of an operation until it reads again or ends, then reads
// the bytes those writes will replace, in the same operation, and hands each
// write with its bytes before to Release. What Release does with them (send
// them after journaling, or keep them as cheat codes and send nothing) is the
// subclass's business.

#include <cstdint>
#include <vector>

#include "core/console/console.h"

namespace kaldor {

// A write as the operation made it: the call, where, the bytes as they land
// in memory (a 32-bit word least significant byte first), and the bytes they
// replace.
struct HeldWrite {
  enum class Call { block, byte, word32 };
  Call call = Call::block;
  std::uint32_t address = 0;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
};

class WriteHoldingConsole : public Console {
 public:
  Status read(std::uint32_t address, std::span<std::uint8_t> out) final;
  Status readMany(std::span<const ReadRange> ranges) final;
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) final;
  Status writeByte(std::uint32_t address, std::uint8_t value) final;
  Status writeWord32(std::uint32_t address, std::uint32_t value) final;
  Status finish() final;

 protected:
  explicit WriteHoldingConsole(Console& inner) : inner_(inner) {}

  // The writes held since the operation last read, in their order, each
  // with its bytes before. The operation is still open: Release may read or
  // write through inner(). A failure stops the operation: later reads and
  // writes are refused with it until finish().
  virtual Status Release(std::vector<HeldWrite>& writes) = 0;

  Console& inner() { return inner_; }
  // Sends a held write as the call it was made with.
  Status Send(const HeldWrite& write);

 private:
  Status Hold(HeldWrite::Call call, std::uint32_t address, std::vector<std::uint8_t> bytes);
  Status Flush();

  Console& inner_;
  std::vector<HeldWrite> held_;
  Status failed_;  // the first failure of the current operation
};

}  // namespace kaldor
