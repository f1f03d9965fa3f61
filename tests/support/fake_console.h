#pragma once
// A Console that remembers every call and serves reads from a sparse memory.
// Writes land in the same memory, so a write followed by a read behaves as on
// a console. One call (counted from 1, finish included) can be made to fail.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "core/console/console.h"

namespace kaldor::test {

enum class CallKind { read, writeBlock, writeByte, writeWord32, finish };

struct ConsoleCall {
  CallKind kind;
  std::uint32_t address = 0;
  // read: the bytes served (its length is the count asked for);
  // writes: the bytes as they land in memory (a word least significant first).
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const ConsoleCall&, const ConsoleCall&) = default;
};

inline ConsoleCall ReadCall(std::uint32_t address, std::vector<std::uint8_t> served) {
  return {CallKind::read, address, std::move(served)};
}
inline ConsoleCall WriteBlockCall(std::uint32_t address, std::vector<std::uint8_t> data) {
  return {CallKind::writeBlock, address, std::move(data)};
}
inline ConsoleCall WriteByteCall(std::uint32_t address, std::uint8_t value) {
  return {CallKind::writeByte, address, {value}};
}
inline ConsoleCall WriteWord32Call(std::uint32_t address, std::uint32_t value) {
  return {CallKind::writeWord32,
          address,
          {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
           static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)}};
}
inline ConsoleCall FinishCall() { return {CallKind::finish, 0, {}}; }

inline std::ostream& operator<<(std::ostream& os, const ConsoleCall& call) {
  static constexpr const char* kNames[] = {"read", "writeBlock", "writeByte", "writeWord32", "finish"};
  os << kNames[static_cast<int>(call.kind)];
  if (call.kind == CallKind::finish) return os;
  os << "(" << std::hex << std::uppercase << call.address << ",";
  for (const std::uint8_t b : call.bytes) os << " " << (b < 16 ? "0" : "") << int{b};
  return os << std::dec << ")";
}

class FakeConsole final : public Console {
 public:
  // The call-th call (from 1) returns error; a failing read hands back junk in
  // out, as a link can after part of an answer, and a failing write changes
  // nothing.
  void FailCall(int call, Error error) {
    failAt_ = call;
    failWith_ = error;
  }

  void SetBytes(std::uint32_t address, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) memory[address + static_cast<std::uint32_t>(i)] = bytes[i];
  }
  void SetBytes(std::uint32_t address, std::initializer_list<std::uint8_t> bytes) {
    SetBytes(address, std::span<const std::uint8_t>(bytes.begin(), bytes.size()));
  }
  std::vector<std::uint8_t> Bytes(std::uint32_t address, std::size_t count) const {
    std::vector<std::uint8_t> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = At(address + static_cast<std::uint32_t>(i));
    return out;
  }

  Status read(std::uint32_t address, std::span<std::uint8_t> out) override {
    const bool fail = NextFails();
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = fail ? kJunk : At(address + static_cast<std::uint32_t>(i));
    }
    calls.push_back(ReadCall(address, {out.begin(), out.end()}));
    return fail ? Status(failWith_) : Status();
  }
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) override {
    return Write(WriteBlockCall(address, {data.begin(), data.end()}));
  }
  Status writeByte(std::uint32_t address, std::uint8_t value) override { return Write(WriteByteCall(address, value)); }
  Status writeWord32(std::uint32_t address, std::uint32_t value) override {
    return Write(WriteWord32Call(address, value));
  }
  Status finish() override {
    const bool fail = NextFails();
    calls.push_back(FinishCall());
    return fail ? Status(failWith_) : Status();
  }

  static constexpr std::uint8_t kJunk = 0xEE;

  std::map<std::uint32_t, std::uint8_t> memory;  // unset bytes read as 0
  std::vector<ConsoleCall> calls;

 private:
  std::uint8_t At(std::uint32_t address) const {
    const auto it = memory.find(address);
    return it == memory.end() ? 0 : it->second;
  }
  bool NextFails() { return ++callCount_ == failAt_; }
  Status Write(ConsoleCall call) {
    const bool fail = NextFails();
    if (!fail) SetBytes(call.address, call.bytes);
    calls.push_back(std::move(call));
    return fail ? Status(failWith_) : Status();
  }

  int callCount_ = 0;
  int failAt_ = 0;
  Error failWith_ = Error::none;
};

}  // namespace kaldor::test
