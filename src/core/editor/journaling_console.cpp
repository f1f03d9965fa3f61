#include "core/editor/journaling_console.h"

#include "core/support/little_endian.h"

namespace kaldor {

Status JournalingConsole::read(std::uint32_t address, std::span<std::uint8_t> out) {
  if (Status flushed = Flush(); !flushed) return flushed;
  return inner_.read(address, out);
}

Status JournalingConsole::readMany(std::span<const ReadRange> ranges) {
  if (Status flushed = Flush(); !flushed) return flushed;
  return inner_.readMany(ranges);
}

Status JournalingConsole::writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) {
  return Hold(Call::block, address, {data.begin(), data.end()});
}

Status JournalingConsole::writeByte(std::uint32_t address, std::uint8_t value) {
  return Hold(Call::byte, address, {value});
}

Status JournalingConsole::writeWord32(std::uint32_t address, std::uint32_t value) {
  const auto bytes = Le32Bytes(value);
  return Hold(Call::word32, address, {bytes.begin(), bytes.end()});
}

Status JournalingConsole::finish() {
  const Status flushed = Flush();
  const Status closed = inner_.finish();
  held_.clear();
  failed_ = {};
  return flushed ? closed : flushed;
}

Status JournalingConsole::Hold(Call call, std::uint32_t address, std::vector<std::uint8_t> bytes) {
  if (!failed_) return failed_;
  held_.push_back({call, address, std::move(bytes)});
  return {};
}

Status JournalingConsole::Flush() {
  if (!failed_) return failed_;
  if (held_.empty()) return {};
  std::vector<Held> held = std::move(held_);
  held_.clear();

  JournalEntry entry;
  entry.link = link_;
  entry.what = what_;
  entry.undoes = undoes_;
  for (const Held& write : held) entry.writes.push_back({write.address, std::vector<std::uint8_t>(write.bytes.size()), write.bytes});
  std::vector<ReadRange> ranges;
  for (JournalWrite& write : entry.writes) ranges.push_back({write.address, write.before});
  if (Status s = inner_.readMany(ranges); !s) return failed_ = s;
  if (Status s = journal_.Append(entry, notifier_); !s) return failed_ = s;

  for (const Held& write : held) {
    Status sent;
    switch (write.call) {
      case Call::block: sent = inner_.writeBlock(write.address, write.bytes); break;
      case Call::byte: sent = inner_.writeByte(write.address, write.bytes[0]); break;
      case Call::word32: sent = inner_.writeWord32(write.address, LoadLe32(std::span(write.bytes).first<4>())); break;
    }
    if (!sent) return failed_ = sent;
  }
  return {};
}

}  // namespace kaldor
