/*
 * Queues writes in held_ and reports success at once; a read, readMany or finish() makes Flush
 * fetch the bytes they replace and hand the batch to Release. The first failure stays in failed_
 * and answers later calls until finish() resets both members.
 */
#include "core/console/write_holding_console.h"

#include "core/support/little_endian.h"

namespace kaldor {

Status WriteHoldingConsole::read(std::uint32_t address, std::span<std::uint8_t> out) {
  if (Status flushed = Flush(); !flushed) return flushed;
  return inner_.read(address, out);
}

Status WriteHoldingConsole::readMany(std::span<const ReadRange> ranges) {
  if (Status flushed = Flush(); !flushed) return flushed;
  return inner_.readMany(ranges);
}

Status WriteHoldingConsole::writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) {
  return Hold(HeldWrite::Call::block, address, {data.begin(), data.end()});
}

Status WriteHoldingConsole::writeByte(std::uint32_t address, std::uint8_t value) {
  return Hold(HeldWrite::Call::byte, address, {value});
}

Status WriteHoldingConsole::writeWord32(std::uint32_t address, std::uint32_t value) {
  const auto bytes = Le32Bytes(value);
  return Hold(HeldWrite::Call::word32, address, {bytes.begin(), bytes.end()});
}

Status WriteHoldingConsole::finish() {
  const Status flushed = Flush();
  // The inner console is closed even after a failed flush, whose error is then the one returned.
  const Status closed = inner_.finish();
  held_.clear();
  failed_ = {};
  return flushed ? closed : flushed;
}

Status WriteHoldingConsole::Send(const HeldWrite& write) {
  switch (write.call) {
    case HeldWrite::Call::block:
      return inner_.writeBlock(write.address, write.after);
    case HeldWrite::Call::byte:
      return inner_.writeByte(write.address, write.after[0]);
    case HeldWrite::Call::word32:
      return inner_.writeWord32(write.address, LoadLe32(std::span(write.after).first<4>()));
  }
  return Error::refused;  // not reached: every call is handled above
}

Status WriteHoldingConsole::Hold(HeldWrite::Call call, std::uint32_t address, std::vector<std::uint8_t> bytes) {
  if (!failed_) return failed_;
  // before gets its size here and its contents in Flush. Braces evaluate left to right, so
  // bytes.size() is read before bytes is moved from.
  HeldWrite write{call, address, std::vector<std::uint8_t>(bytes.size()), std::move(bytes)};
  held_.push_back(std::move(write));
  return {};
}

Status WriteHoldingConsole::Flush() {
  if (!failed_) return failed_;
  if (held_.empty()) return {};
  std::vector<HeldWrite> held = std::move(held_);
  held_.clear();
  std::vector<ReadRange> ranges;
  ranges.reserve(held.size());
  // Every range is read before Release sees a write, so two held writes to one address both carry
  // the bytes from before the first.
  for (HeldWrite& write : held) ranges.push_back({write.address, write.before});
  if (Status s = inner_.readMany(ranges); !s) return failed_ = s;
  if (Status s = Release(held); !s) return failed_ = s;
  return {};
}

}  // namespace kaldor
