// The settings file is whatever the user or another program left beside the
// executable. Reading it must never fail hard, reading a value must agree with
// a plain reference parser, and writing one key must touch that key's line
// (or add whole lines) and no other byte.
//
// Input: one byte choosing section, key (bits 0-3) and whether a number or a
// text is written (bit 4), four bytes of the number (most significant first),
// for a text a length byte and the text, then the file's text.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/ini_file.h"
#include "fuzz_check.h"

namespace kaldor::fuzz {
namespace {

// The names the program uses, and spellings that must find them.
constexpr std::array<std::string_view, 4> kSections = {"Port", "Link", "port", "PORT"};
constexpr std::array<std::string_view, 4> kKeys = {"Port", "Retry", "Kind", "gdb"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsDigitIn(char c, int base) {
  if (c >= '0' && c <= '9') return true;
  return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// The value rule written out the long way: blanks around it dropped, then a
// prefix (0x, 0X, x, X, $) and hex digits, or an optional sign and decimal
// digits; leading zeros do not count towards the length; the number must
// lie in signed 32 bits.
std::optional<std::int32_t> ReferenceIniInt(std::string_view value) {
  const std::size_t first = value.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = value.find_last_not_of(" \t");
  std::string_view s = value.substr(first, last - first + 1);

  int base = 10;
  bool negative = false;
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  } else if (s[0] == 'x' || s[0] == 'X' || s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (const char c : s) {
    if (!IsDigitIn(c, base)) return std::nullopt;
  }
  const std::size_t nonZero = s.find_first_not_of('0');
  s = nonZero == std::string_view::npos ? std::string_view("0") : s.substr(nonZero);
  if (s.size() > (base == 10 ? 10u : 8u)) return std::nullopt;
  const unsigned long long magnitude = std::stoull(std::string(s), nullptr, base);
  const unsigned long long limit = negative ? 2147483648ULL : 2147483647ULL;
  if (magnitude > limit) return std::nullopt;
  const auto signedMagnitude = static_cast<long long>(magnitude);
  return static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
}

void CheckParse(std::string_view value) { KALDOR_REQUIRE(ParseIniInt(value) == ReferenceIniInt(value)); }

// The text's lines without their line ends, split as the reader splits them:
// at each LF, one CR before it belonging to the line end.
std::vector<std::string_view> LineContents(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    const std::size_t end = nl > pos && text[nl - 1] == '\r' ? nl - 1 : nl;
    lines.push_back(text.substr(pos, end - pos));
    pos = nl + 1;
  }
  return lines;
}

// A line "[name]" (blanks around it and inside the brackets allowed) opens
// the section.
bool HasSection(std::string_view text, std::string_view section) {
  const auto trim = [](std::string_view v) {
    const std::size_t first = v.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string_view();
    return v.substr(first, v.find_last_not_of(" \t") - first + 1);
  };
  for (const std::string_view content : LineContents(text)) {
    const std::string_view line = trim(content);
    if (line.empty() || line.front() != '[') continue;
    const std::size_t close = line.find(']');
    if (close != std::string_view::npos && SameIgnoringCase(trim(line.substr(1, close - 1)), section)) {
      return true;
    }
  }
  return false;
}

// A text that ends in a lone CR gets its line end completed when lines are
// added after it; with LF line ends that CR and the new LF make one CRLF, so
// the last line's content loses the CR. No byte changes, and the file then
// reads as any reader of CRLF files reads it; that is accepted here.
bool CompletedLastLine(std::string_view before, std::string_view old, std::string_view now) {
  if (before.empty() || before.back() != '\r' || old.empty() || old.back() != '\r') return false;
  if (before.substr(before.size() - old.size()) != old) return false;  // not the last line
  return now == old.substr(0, old.size() - 1);
}

// The same for a value on that last line: its CR and the blanks before it go.
bool CompletedLastValue(std::string_view before, const std::optional<std::string>& old,
                        const std::optional<std::string>& now) {
  if (!old || !now || before.empty() || before.back() != '\r' || old->empty() || old->back() != '\r') {
    return false;
  }
  std::string_view body(old->data(), old->size() - 1);
  while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.remove_suffix(1);
  return *now == body;
}

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  return n;
}

// A key that was there: the text differs from before only inside one line.
void CheckReplacedInPlace(std::string_view before, std::string_view after) {
  const std::size_t prefix = CommonPrefix(before, after);
  const std::size_t limit = std::min(before.size(), after.size()) - prefix;
  const std::size_t suffix = CommonSuffix(before, after, limit);
  const std::string_view gone = before.substr(prefix, before.size() - prefix - suffix);
  const std::string_view come = after.substr(prefix, after.size() - prefix - suffix);
  KALDOR_REQUIRE(gone.find('\n') == std::string_view::npos);
  KALDOR_REQUIRE(come.find('\n') == std::string_view::npos);
  KALDOR_REQUIRE(LineContents(before).size() == LineContents(after).size());
}

// A key that was missing: bytes were only added, and what was added is the
// key's line, after its section's line when the section was missing too.
void CheckAppended(std::string_view before, std::string_view after, std::string_view section, std::string_view keyLine,
                   bool hadSection) {
  KALDOR_REQUIRE(after.size() > before.size());
  const std::size_t prefix = CommonPrefix(before, after);
  KALDOR_REQUIRE(after.substr(after.size() - (before.size() - prefix)) == before.substr(prefix));

  // Every line that was there is still there, in order; the new ones are
  // exactly the section line (when it was missing) and the key line.
  const std::vector<std::string_view> old = LineContents(before);
  const std::vector<std::string_view> now = LineContents(after);
  std::vector<std::string_view> added;
  std::size_t o = 0;
  for (const std::string_view line : now) {
    if (o < old.size() && (line == old[o] || CompletedLastLine(before, old[o], line))) {
      ++o;
    } else {
      added.push_back(line);
    }
  }
  KALDOR_REQUIRE(o == old.size());
  const std::string sectionLine = "[" + std::string(section) + "]";
  if (hadSection) {
    KALDOR_REQUIRE(added.size() == 1 && added[0] == keyLine);
  } else {
    KALDOR_REQUIRE(added.size() == 2 && added[0] == sectionLine && added[1] == keyLine);
  }
}

// A text value as the program writes one (a link kind, HOST:PORT): one line,
// no blanks around it, which the reader would drop.
std::string OneLineValue(std::string_view raw) {
  std::string value(raw);
  for (char& c : value) {
    if (c == '\r' || c == '\n') c = '.';
  }
  const std::size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

}  // namespace
}  // namespace kaldor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  using namespace kaldor::fuzz;

  InputReader input(data, size);
  const std::uint8_t choice = input.Byte();
  const std::int32_t written = input.Int32();
  const bool textValue = (choice & 0x10u) != 0;
  const std::string writtenText =
      textValue ? OneLineValue(AsText(input.Take(input.Byte() % 32u))) : std::to_string(written);
  const std::string text(AsText(input.Rest()));
  const std::string_view section = kSections[choice & 3u];
  const std::string_view key = kKeys[(choice >> 2) & 3u];
  const auto write = [&](IniText& ini) {
    if (textValue) {
      ini.SetValue(section, key, writtenText);
    } else {
      ini.WriteInt(section, key, written);
    }
  };

  // The whole text as one value, and every value the reader finds.
  CheckParse(text);
  const IniText ini(text);
  for (const std::string_view s : kSections) {
    for (const std::string_view k : kKeys) {
      const std::optional<std::string> value = ini.Value(s, k);
      if (!value) {
        KALDOR_REQUIRE(ini.ReadInt(s, k, -12345) == -12345);
        continue;
      }
      CheckParse(*value);
      KALDOR_REQUIRE(value->find('\n') == std::string::npos);
      KALDOR_REQUIRE(value->empty() || (value->front() != ' ' && value->front() != '\t' && value->back() != ' ' &&
                                        value->back() != '\t'));
      const std::optional<std::int32_t> parsed = ParseIniInt(*value);
      KALDOR_REQUIRE(ini.ReadInt(s, k, -12345) == parsed.value_or(-12345));
    }
  }

  // One key written: only its line changes, or whole lines are added.
  IniText edited = ini;
  write(edited);
  KALDOR_REQUIRE(edited.Value(section, key) == writtenText);
  if (!textValue) KALDOR_REQUIRE(edited.ReadInt(section, key, written ^ 1) == written);
  if (ini.Value(section, key)) {
    CheckReplacedInPlace(text, edited.text());
  } else {
    CheckAppended(text, edited.text(), section, std::string(key) + "=" + writtenText, HasSection(text, section));
  }

  // Every other key reads as before.
  for (const std::string_view s : kSections) {
    for (const std::string_view k : kKeys) {
      if (SameIgnoringCase(s, section) && SameIgnoringCase(k, key)) continue;
      const std::optional<std::string> was = ini.Value(s, k);
      const std::optional<std::string> now = edited.Value(s, k);
      KALDOR_REQUIRE(now == was || CompletedLastValue(text, was, now));
    }
  }

  // The same write again changes nothing.
  IniText again = edited;
  write(again);
  KALDOR_REQUIRE(again.text() == edited.text());
  return 0;
}
