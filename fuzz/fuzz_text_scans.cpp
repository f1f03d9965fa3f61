// The two texts the user types that the program reads as numbers: the horse
// base address (read as "%X" reads it) and the funds (read as "%d" reads
// it). Each is compared with the C library's own conversion, with the
// refusals the program adds: no sign before an address, no number beyond
// 32 bits, nothing when no digit follows.
//
// Input: the text, given to both.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "fuzz_check.h"

namespace kaldor::fuzz {
namespace {

// The blanks "%X" and "%d" skip in the C locale.
bool IsCBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// strtoul stops at the first zero byte, as a C string ends there.
std::optional<std::uint32_t> ReferenceBaseAddress(std::string_view text) {
  const std::string copy(text);
  std::size_t i = 0;
  while (i < copy.size() && IsCBlank(copy[i])) ++i;
  if (i < copy.size() && (copy[i] == '+' || copy[i] == '-')) return std::nullopt;
  const char* begin = copy.c_str() + i;
  char* end = nullptr;
  errno = 0;
  const unsigned long value = std::strtoul(begin, &end, 16);
  if (end == begin || errno == ERANGE || value > 0xFFFFFFFFUL) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> ReferenceFunds(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(copy.c_str(), &end, 10);
  if (end == copy.c_str() || errno == ERANGE) return std::nullopt;
  if (value < -2147483648L || value > 2147483647L) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace
}  // namespace kaldor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  using namespace kaldor::fuzz;

  const std::string_view text = AsText({data, size});
  KALDOR_REQUIRE(ParseBaseAddress(text) == ReferenceBaseAddress(text));
  KALDOR_REQUIRE(ScanFunds(text) == ReferenceFunds(text));

  // What the program shows comes back as the same number.
  if (const auto address = ParseBaseAddress(text)) {
    KALDOR_REQUIRE(ParseBaseAddress(AddressText(*address)) == address);
  }
  if (const auto funds = ScanFunds(text)) {
    KALDOR_REQUIRE(ScanFunds(FundsText(*funds)) == funds);
  }
  return 0;
}
