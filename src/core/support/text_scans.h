#pragma once
// The few character rules that several readers and writers of text share:
// the number a user types, hexadecimal digits, the blanks a C scan skips,
// bytes as hex text.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kaldor {

// 0..15 for a hex digit of either case, -1 for anything else.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The blanks that "%d" and "%X" skip before a number.
constexpr bool IsScanBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A whole number as a user types it, by the one rule of every numeric input:
// white space around it (ASCII blanks and the ideographic space U+3000); an
// optional sign (+ - ＋ －); ASCII or full-width digits; either no separator
// or one (, or ，) between every group of three digits ("5,000,000",
// "５，０００"). nullopt for anything else ("", "1e6", "5,00", "12abc", "1 000")
// and for more than 18 digits; a field then checks its own range.
std::optional<std::int64_t> ScanNumber(std::string_view utf8);

// Equal when upper- and lower-case ASCII letters are taken as the same.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

enum class HexCase { upper, lower };

// Two digits per byte, no separator.
void AppendHexByte(std::string& text, std::uint8_t byte, HexCase letters = HexCase::upper);
std::string HexBytes(std::span<const std::uint8_t> bytes, HexCase letters = HexCase::upper);
// The other way: two digits of either case per byte, nothing between them.
// nullopt for an odd number of characters or any that is not a hex digit
// (a blank, a sign, "0x"); an empty text is no bytes.
std::optional<std::vector<std::uint8_t>> BytesFromHex(std::string_view text);

// Eight upper-case digits, leading zeros kept ("800F0A10", "0000001C").
std::string HexAddress(std::uint32_t address);

// A whole number with a comma every three digits: "1,000,000", "-12,345".
std::string GroupedDecimal(std::int64_t value);

// Seconds as a message says them: "3" for 3000 ms, "0.25" for 250 ms.
std::string SecondsText(std::chrono::milliseconds time);

}  // namespace kaldor
