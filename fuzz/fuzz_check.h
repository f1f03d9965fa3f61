#pragma once
// What every fuzzer here uses: a check that stops the run with a readable
// reason, and a reader that takes the input apart front to back.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace kaldor::fuzz {

// A broken promise of the code under test: libFuzzer keeps the input that
// led here as a crash.
[[noreturn]] inline void Violation(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: violated: %s\n", file, line, what);
  std::abort();
}

#define KALDOR_REQUIRE(condition) \
  ((condition) ? static_cast<void>(0) : ::kaldor::fuzz::Violation(#condition, __FILE__, __LINE__))

// The input taken from the front; past its end every read gives zeros.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

  std::uint8_t Byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  std::int32_t Int32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<std::int32_t>(v);
  }
  // Up to count bytes, fewer at the end of the input.
  std::span<const std::uint8_t> Take(std::size_t count) {
    const std::size_t n = count < Left() ? count : Left();
    const auto part = bytes_.subspan(at_, n);
    at_ += n;
    return part;
  }
  std::span<const std::uint8_t> Rest() { return Take(Left()); }
  std::size_t Left() const { return bytes_.size() - at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace kaldor::fuzz
