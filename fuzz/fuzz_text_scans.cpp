// The texts the user types that the program reads as numbers: the horse
// base address (read as "%X" reads it), compared with the C library's own
// conversion and the refusals the program adds (no sign before an address,
// no number beyond 32 bits, nothing when no digit follows); and every other
// number, funds among them, read by the number rule, compared with a
// reference that turns the full-width forms into ASCII and matches a
// regular expression.
//
// Input: the text, given to all.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/support/text_scans.h"
#include "fuzz_check.h"

namespace kaldor::fuzz {
namespace {

// The blanks "%X" and "%d" skip in the C locale.
bool IsCBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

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

// The number rule another way round: full-width signs, digits, commas and
// the ideographic space become ASCII, then the whole text must match.
std::optional<std::int64_t> ReferenceNumber(std::string_view text) {
  std::string ascii;
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("\xE3\x80\x80")) {
      ascii += ' ';
      i += 3;
    } else if (rest.size() >= 3 && rest.starts_with("\xEF\xBC") &&
               (rest[2] == '\x8B' || rest[2] == '\x8C' || rest[2] == '\x8D' ||
                (static_cast<unsigned char>(rest[2]) >= 0x90 && static_cast<unsigned char>(rest[2]) <= 0x99))) {
      const auto last = static_cast<unsigned char>(rest[2]);
      ascii += last == 0x8B ? '+' : last == 0x8C ? ',' : last == 0x8D ? '-' : static_cast<char>('0' + last - 0x90);
      i += 3;
    } else {
      // A byte that is an ASCII stand-in would be read as one: mark it.
      ascii += rest[0] == ' ' || rest[0] == '+' || rest[0] == '-' || rest[0] == ',' ||
                       (rest[0] >= '0' && rest[0] <= '9') || IsCBlank(rest[0])
                   ? rest[0]
                   : 'x';
      i += 1;
    }
  }
  static const std::regex kRule(R"(^[ \t\n\v\f\r]*([+-]?)([0-9]{1,3}(,[0-9]{3})+|[0-9]+)[ \t\n\v\f\r]*$)");
  std::smatch match;
  if (!std::regex_match(ascii, match, kRule)) return std::nullopt;
  std::string digits = match[2].str();
  std::erase(digits, ',');
  if (digits.size() > 18) return std::nullopt;
  const std::int64_t magnitude = std::stoll(digits);
  return match[1].str() == "-" ? -magnitude : magnitude;
}

}  // namespace
}  // namespace kaldor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  using namespace kaldor::fuzz;

  const std::string_view text = AsText({data, size});
  KALDOR_REQUIRE(ParseBaseAddress(text) == ReferenceBaseAddress(text));
  const std::optional<std::int64_t> number = ScanNumber(text);
  KALDOR_REQUIRE(number == ReferenceNumber(text));
  const bool funds32 = number && *number >= -2147483648LL && *number <= 2147483647LL;
  KALDOR_REQUIRE(ScanFunds(text) ==
                 (funds32 ? std::optional<std::int32_t>(static_cast<std::int32_t>(*number)) : std::nullopt));

  // What the program shows comes back as the same number.
  if (const auto address = ParseBaseAddress(text)) {
    KALDOR_REQUIRE(ParseBaseAddress(AddressText(*address)) == address);
  }
  if (const auto funds = ScanFunds(text)) {
    KALDOR_REQUIRE(ScanFunds(FundsText(*funds)) == funds);
  }
  if (number) {
    KALDOR_REQUIRE(ScanNumber(GroupedDecimal(*number)) == number);
  }
  return 0;
}
