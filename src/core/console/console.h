#pragma once
// Anything that can read and write console memory, one operation at a time:
// an operation is a run of reads and writes closed by exactly one finish().
// The cartridge link, the emulator link and the ranch and horse operations
// written once against this interface all meet here.

#include <cstdint>
#include <span>
#include <vector>

#include "core/support/little_endian.h"
#include "core/support/status.h"

namespace kaldor {

// One range of console memory to read, and where its bytes go.
struct ReadRange {
  std::uint32_t address = 0;
  std::span<std::uint8_t> out;
};

class Console {
 public:
  virtual ~Console() = default;

  // Fills out with console memory from address upward. On failure out may
  // hold part of the answer; callers read into a scratch buffer and keep it
  // only when the whole operation succeeded.
  virtual Status read(std::uint32_t address, std::span<std::uint8_t> out) = 0;
  virtual Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) = 0;
  // Unless a link has commands of their own for them (the cartridge does),
  // a block of one byte and a block of four.
  virtual Status writeByte(std::uint32_t address, std::uint8_t value) {
    return writeBlock(address, std::span<const std::uint8_t>(&value, 1));
  }
  // The word lies least significant byte first in console memory.
  virtual Status writeWord32(std::uint32_t address, std::uint32_t value) {
    return writeBlock(address, Le32Bytes(value));
  }
  // Closes the operation. Always called once at its end, also after a failure;
  // a link that can no longer send leaves it at that.
  virtual Status finish() = 0;

  // Several ranges at once, for a link that can ask for them together
  // (ranges close together in one packet, several requests to a datagram);
  // by itself one read after another, in the order given. Stops at the first
  // failure.
  virtual Status readMany(std::span<const ReadRange> ranges) {
    for (const ReadRange& range : ranges) {
      if (Status s = read(range.address, range.out); !s) return s;
    }
    return {};
  }
};

// Runs body (the commands of one operation, returning the first failure) and
// closes the operation with exactly one finish(). The result is body's
// failure, else finish()'s.
template <typename Body>
Status RunOperation(Console& console, Body&& body) {
  const Status status = body();
  const Status closed = console.finish();
  return status ? closed : status;
}

}  // namespace kaldor
