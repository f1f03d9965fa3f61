/*
 * Turns a horse file's bytes into one line of text and back. Encoding appends the checksum to the
 * file's bytes and cuts the whole into five-bit symbols. Reading goes the other way in stages:
 * FindHorseCode looks for a prefix, BodyFrom collects the symbols after it, and Decode turns them
 * into bytes and compares the checksum. LoadHorseCode hands the bytes on to the horse only when
 * every stage has passed; otherwise Refusal words the fault for the user.
 */
#include "core/files/horse_code.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace kaldor {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
// The prefix is "KALDOR", the version number, "-".
constexpr std::string_view kCodeName = kHorseCodePrefix.substr(0, 6);
// The 7 taken off is the six letters and the "-", so whatever lies between them is the version.
constexpr std::string_view kVersion = kHorseCodePrefix.substr(6, kHorseCodePrefix.size() - 7);
static_assert(kCodeName == "KALDOR" && kVersion == "1");
constexpr std::size_t kBodyBytes = kHorseFileSize + kHorseCodeChecksumSize;
using Body = std::array<std::uint8_t, kBodyBytes>;

// Entry n is what eight single-bit CRC steps make of the byte n, so that HorseCodeChecksum can
// take a whole byte per step.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// ASCII only and independent of the locale; any other byte comes back unchanged.
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetterOrDigit(char c) { return IsDigit(c) || (Upper(c) >= 'A' && Upper(c) <= 'Z'); }

// The symbol's value, none for a letter or digit outside the alphabet.
std::optional<std::uint8_t> SymbolValue(char c) {
  // The position in the alphabet is the value: "b" gives 1, "7" gives 31.
  const std::size_t at = kAlphabet.find(Upper(c));
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(at);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) { return Upper(a) == Upper(b); });
}

// The body after a prefix that ends at from: its letters and digits in
// upper case, line breaks passed over until it is complete.
std::string BodyFrom(std::string_view text, std::size_t from) {
  // Letters and digits are counted on past kHorseCodeSymbols, so that a body with extra ones is
  // told as too long and not silently cut. Once the body is complete a line break ends it, which
  // keeps the next line's words out.
  std::string body;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (IsLetterOrDigit(c)) {
      body += Upper(c);
    } else if ((c != '\n' && c != '\r') || body.size() >= kHorseCodeSymbols) {
      break;
    }
  }
  return body;
}

// A body of the right length, judged and decoded.
FoundHorseCode Decode(std::string_view body) {
  FoundHorseCode found;
  // Set beforehand for both early returns below: a symbol outside the alphabet and a checksum that
  // differs.
  found.fault = HorseCodeFault::wrongChecksum;
  Body bytes{};
  std::uint32_t bits = 0;
  int held = 0;
  std::size_t at = 0;
  for (const char c : body) {
    const auto value = SymbolValue(c);
    if (!value) return found;
    // Only the lowest held bits count; older ones drift off the top. "KA" is 01010 00000: ten bits
    // held, the byte 0x50 written, two bits kept. The caller's 168 symbols fill bytes exactly.
    bits = (bits << 5) | *value;
    held += 5;
    if (held >= 8) {
      held -= 8;
      bytes[at++] = static_cast<std::uint8_t>(bits >> held);
    }
  }
  const std::span<const std::uint8_t> file(bytes.data(), kHorseFileSize);
  std::uint32_t stored = 0;
  for (std::size_t i = kHorseFileSize; i < kBodyBytes; ++i) stored = (stored << 8) | bytes[i];
  if (stored != HorseCodeChecksum(file)) return found;
  found.fault = HorseCodeFault::none;
  std::copy(file.begin(), file.end(), found.bytes.begin());
  return found;
}

Message Refusal(const FoundHorseCode& found) {
  const std::string prefix(kHorseCodePrefix);
  Phrase why(std::string{});
  switch (found.fault) {
    case HorseCodeFault::unknownVersion:
      why = {
          KT("files",
             "%1 で始まる馬コードは、このkaldorの知らない版のものです（読めるのは %2 で始まるコードです）。新しいkaldorで読み込んでください。"),
          {found.prefix, prefix}};
      break;
    case HorseCodeFault::wrongLength:
      why = {
          KT("files",
             "馬コードの長さが違います。%1 の後が %2 文字ですが、%3 文字のはずです。コードの一部が欠けているか、余計な文字が付いています。"),
          {prefix, std::to_string(found.symbols), std::to_string(kHorseCodeSymbols)}};
      break;
    case HorseCodeFault::wrongChecksum:
      why = KT("files",
               "馬コードのチェックサムが合いません。コードのどこかが途中で変わっています。コピーし直してください。");
      break;
    case HorseCodeFault::none:
    case HorseCodeFault::noCode:
      why = {KT("files", "馬コードが見つかりません。%1 で始まるコードを貼り付けてください。"), {prefix}};
      break;
  }
  return ErrorMessage(KT("files", "馬コード"), std::move(why));
}

}  // namespace

std::uint32_t HorseCodeChecksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  // Empty input leaves the start value, which the final xor turns into 0.
  for (const std::uint8_t byte : bytes) crc = kCrcTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string EncodeHorseCode(const HorseFileBytes& file) {
  Body body{};
  std::copy(file.begin(), file.end(), body.begin());
  const std::uint32_t checksum = HorseCodeChecksum(file);
  for (std::size_t i = 0; i < kHorseCodeChecksumSize; ++i) {
    // Most significant byte first: the shifts are 24, 16, 8, 0, as Decode puts them together
    // again.
    body[kHorseFileSize + i] = static_cast<std::uint8_t>(checksum >> (8 * (kHorseCodeChecksumSize - 1 - i)));
  }
  std::string code(kHorseCodePrefix);
  code.reserve(kHorseCodeLength);
  std::uint32_t bits = 0;
  int held = 0;
  for (const std::uint8_t byte : body) {
    bits = (bits << 8) | byte;
    held += 8;
    // At most four bits wait from the byte before, so a byte yields one or two symbols.
    while (held >= 5) {
      held -= 5;
      code += kAlphabet[(bits >> held) & 0x1Fu];
    }
  }
  return code;
}

FoundHorseCode FindHorseCode(std::string_view text) {
  std::optional<FoundHorseCode> otherVersion;
  for (std::size_t at = 0; at + kCodeName.size() <= text.size(); ++at) {
    if (!StartsWithIgnoringCase(text.substr(at), kCodeName)) continue;
    const std::size_t digits = at + kCodeName.size();
    std::size_t end = digits;
    while (end < text.size() && IsDigit(text[end])) ++end;
    // The name without digits and "-" after it is ordinary text; the search goes on at the next
    // character.
    if (end == digits || end == text.size() || text[end] != '-') continue;
    const std::string_view version = text.substr(digits, end - digits);
    ++end;  // the "-"
    // Compared as text, so a long run of digits cannot overflow, and "01" counts as another
    // version.
    if (version != kVersion) {
      if (!otherVersion) {
        otherVersion = FoundHorseCode{};
        otherVersion->fault = HorseCodeFault::unknownVersion;
        for (const char c : text.substr(at, end - at)) otherVersion->prefix += Upper(c);
      }
      // The loop's own step then lands just after the "-": for "KALDOR2-" at 0, end is 8 and the
      // search resumes at 8.
      at = end - 1;
      continue;
    }
    const std::string body = BodyFrom(text, end);
    if (body.size() != kHorseCodeSymbols) {
      FoundHorseCode found;
      found.fault = HorseCodeFault::wrongLength;
      found.symbols = body.size();
      return found;
    }
    return Decode(body);
  }
  // Reached only when no prefix of this version was found.
  if (otherVersion) return *otherVersion;
  return {};
}

Status LoadHorseCode(std::string_view text, CurrentHorse& horse, Messages& messages) {
  const FoundHorseCode found = FindHorseCode(text);
  if (found.fault != HorseCodeFault::none) {
    messages.Add(Refusal(found));
    return Error::refused;
  }
  LoadHorseBytes(found.bytes, horse, messages);
  return {};
}

}  // namespace kaldor
