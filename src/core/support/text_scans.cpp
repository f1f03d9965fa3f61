/*
 * Reads and writes numbers and hex as text without regard to locale. ScanNumber walks UTF-8
 * through PieceAt, which folds ASCII and full-width characters into one set of pieces, so the
 * grammar is written once. The hex writers all go through AppendHexByte, and BytesFromHex reverses
 * HexBytes. Malformed input to the two readers gives nullopt, never a partial value.
 */
#include "core/support/text_scans.h"

#include <cstddef>

namespace kaldor {

namespace {

// The UTF-8 of the full-width forms: U+FF0B ＋, U+FF0C ，, U+FF0D －, and the
// digits U+FF10..U+FF19 are EF BC 8B, 8C, 8D and 90..99; U+3000 is E3 80 80.
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kFullWidthLead = "\xEF\xBC";

enum class Piece { blank, plus, minus, digit, separator, other };

// The piece at text[i], its size and (for a digit) its value.
Piece PieceAt(std::string_view text, std::size_t i, std::size_t& size, int& digit) {
  // Also the size for other, though ScanNumber stops there and does not step over it.
  size = 1;
  const char c = text[i];
  if (IsScanBlank(c)) return Piece::blank;
  if (c == '+') return Piece::plus;
  if (c == '-') return Piece::minus;
  if (c == ',') return Piece::separator;
  if (c >= '0' && c <= '9') {
    digit = c - '0';
    return Piece::digit;
  }
  const std::string_view rest = text.substr(i);
  if (rest.starts_with(kIdeographicSpace)) {
    size = 3;
    return Piece::blank;
  }
  // The length check keeps rest[2] inside the text when a character is cut short at the end.
  if (rest.size() >= 3 && rest.starts_with(kFullWidthLead)) {
    size = 3;
    // Plain char may be signed, and then 0x8B would compare as a negative number.
    const auto last = static_cast<unsigned char>(rest[2]);
    if (last == 0x8B) return Piece::plus;
    if (last == 0x8C) return Piece::separator;
    if (last == 0x8D) return Piece::minus;
    if (last >= 0x90 && last <= 0x99) {
      digit = last - 0x90;
      return Piece::digit;
    }
  }
  return Piece::other;
}

}  // namespace

std::optional<std::int64_t> ScanNumber(std::string_view utf8) {
  std::size_t i = 0;
  std::size_t size = 0;
  int digit = 0;
  // At the end of the text this gives other and leaves size and digit as they were, so the loops
  // and the sign test check i as well.
  const auto piece = [&] { return i < utf8.size() ? PieceAt(utf8, i, size, digit) : Piece::other; };
  while (i < utf8.size() && piece() == Piece::blank) i += size;
  bool negative = false;
  if (const Piece sign = piece(); i < utf8.size() && (sign == Piece::plus || sign == Piece::minus)) {
    negative = sign == Piece::minus;
    i += size;
  }
  std::int64_t magnitude = 0;
  int digits = 0;
  int group = 0;           // digits since the last separator (or the start)
  bool separated = false;  // a separator has been seen
  while (i < utf8.size()) {
    const Piece p = piece();
    if (p == Piece::digit) {
      // Eighteen digits stay below the 64-bit limit of about 9.22e18, so the next line cannot
      // overflow. Leading zeros count too.
      if (++digits > 18) return std::nullopt;
      magnitude = magnitude * 10 + digit;
      ++group;
    } else if (p == Piece::separator) {
      // The first group holds one to three digits, every later one three.
      if (group == 0 || group > 3 || (separated && group != 3)) return std::nullopt;
      separated = true;
      group = 0;
    } else {
      break;
    }
    i += size;
  }
  // The last group has no separator after it to check it: "5,00" ends with group 2 and "5," with
  // group 0, and both fail here. A lone sign fails for having no digits.
  if (digits == 0 || (separated && group != 3)) return std::nullopt;
  while (i < utf8.size() && piece() == Piece::blank) i += size;
  // Whatever stopped the digit loop must have been trailing blanks: "12abc" stops at the a and is
  // refused.
  if (i != utf8.size()) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  // Equal sizes let one index serve both views below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void AppendHexByte(std::string& text, std::uint8_t byte, HexCase letters) {
  const char* digits = letters == HexCase::upper ? "0123456789ABCDEF" : "0123456789abcdef";
  text.push_back(digits[byte >> 4]);
  text.push_back(digits[byte & 0xF]);
}

std::string HexBytes(std::span<const std::uint8_t> bytes, HexCase letters) {
  std::string text;
  text.reserve(2 * bytes.size());
  for (const std::uint8_t byte : bytes) AppendHexByte(text, byte, letters);
  return text;
}

std::optional<std::vector<std::uint8_t>> BytesFromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigitValue(text[i]);
    const int low = HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "1F" gives 1 * 16 + 15 = 31.
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::string HexAddress(std::uint32_t address) {
  std::string text;
  text.reserve(8);
  // Highest byte first, so 0x1C becomes 00, 00, 00, 1C.
  for (int shift = 24; shift >= 0; shift -= 8) {
    AppendHexByte(text, static_cast<std::uint8_t>(address >> shift));
  }
  return text;
}

std::string GroupedDecimal(std::int64_t value) {
  // The magnitude as unsigned, so that the smallest value has one as well.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: in "12345" the comma falls at i = 2, where three remain.
    // The i > 0 test keeps "123" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string SecondsText(std::chrono::milliseconds time) {
  const auto ms = time.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    // Adding 1000 keeps the leading zeros: 50 ms gives "1050", then "050", and "05" after
    // trimming, so the text is "0.05". The remainder is not zero, so the trimming stops at a
    // digit.
    std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

}  // namespace kaldor
