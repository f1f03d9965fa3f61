#include "core/settings/ini_file.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/support/file_replacement.h"
#include "core/support/text_scans.h"

namespace kaldor {

namespace {

constexpr std::int64_t kIntMax = 2147483647;
constexpr std::int64_t kIntMinMagnitude = 2147483648;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Digits in the given base up to limit; nullopt when there are none, when a
// character is not a digit, or when the number passes limit.
std::optional<std::int64_t> ParseMagnitude(std::string_view digits, int base, std::int64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0 || d >= base) return std::nullopt;
    value = value * base + d;
    if (value > limit) return std::nullopt;
  }
  return value;
}

// One line of the text: [begin, contentEnd) is the line without its line
// end, [contentEnd, end) the line end itself ("\r\n", "\n" or nothing on the
// last line).
struct Line {
  std::size_t begin;
  std::size_t contentEnd;
  std::size_t end;
};

std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) {
      lines.push_back({pos, text.size(), text.size()});
      break;
    }
    const std::size_t contentEnd = (nl > pos && text[nl - 1] == '\r') ? nl - 1 : nl;
    lines.push_back({pos, contentEnd, nl + 1});
    pos = nl + 1;
  }
  return lines;
}

std::string_view Content(const std::string& text, const Line& line) {
  return std::string_view(text).substr(line.begin, line.contentEnd - line.begin);
}

// The section name of a "[name]" line, blanks inside the brackets removed.
std::optional<std::string_view> SectionName(std::string_view content) {
  const std::string_view s = TrimBlanks(content);
  if (s.empty() || s.front() != '[') return std::nullopt;
  const std::size_t close = s.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(s.substr(1, close - 1));
}

// Where a "key=value" line's value lies, relative to the line's start.
struct KeyLine {
  std::string_view key;
  std::size_t valueBegin;
  std::size_t valueEnd;
};

std::optional<KeyLine> ParseKeyLine(std::string_view content) {
  const std::string_view lead = TrimBlanks(content);
  if (lead.empty() || lead.front() == ';' || lead.front() == '[') return std::nullopt;
  const std::size_t eq = content.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::size_t valueBegin = eq + 1;
  std::size_t valueEnd = content.size();
  while (valueBegin < valueEnd && IsBlank(content[valueBegin])) ++valueBegin;
  while (valueEnd > valueBegin && IsBlank(content[valueEnd - 1])) --valueEnd;
  return KeyLine{TrimBlanks(content.substr(0, eq)), valueBegin, valueEnd};
}

// The lines of the first section of that name: [first, last) indexes into
// lines, the header excluded.
struct SectionSpan {
  std::size_t header;
  std::size_t first;
  std::size_t last;
};

std::optional<SectionSpan> FindSection(const std::string& text, const std::vector<Line>& lines,
                                       std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(Content(text, lines[i]));
    if (!name || !EqualsIgnoringCase(*name, section)) continue;
    std::size_t j = i + 1;
    while (j < lines.size() && !SectionName(Content(text, lines[j]))) ++j;
    return SectionSpan{i, i + 1, j};
  }
  return std::nullopt;
}

struct KeyHit {
  std::size_t line;
  KeyLine key;
};

std::optional<KeyHit> FindKey(const std::string& text, const std::vector<Line>& lines, const SectionSpan& span,
                              std::string_view key) {
  for (std::size_t i = span.first; i < span.last; ++i) {
    const auto parsed = ParseKeyLine(Content(text, lines[i]));
    if (parsed && EqualsIgnoringCase(parsed->key, key)) return KeyHit{i, *parsed};
  }
  return std::nullopt;
}

// New lines follow the file's first line end; a file without one is written
// the Windows way.
std::string_view LineEndOf(const std::string& text) {
  const std::size_t nl = text.find('\n');
  if (nl == std::string::npos) return "\r\n";
  return (nl > 0 && text[nl - 1] == '\r') ? std::string_view("\r\n") : std::string_view("\n");
}

}  // namespace

// A sign before a hexadecimal prefix ("-0x10", "+$10") is not accepted: the
// file only ever holds what we write, which is decimal, and a hand-edited
// value is either a plain number or a plain hex number.
std::optional<std::int32_t> ParseIniInt(std::string_view value) {
  std::string_view s = TrimBlanks(value);
  if (s.empty()) return std::nullopt;

  std::size_t prefix = 0;
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    prefix = 2;
  } else if (s[0] == 'x' || s[0] == 'X' || s[0] == '$') {
    prefix = 1;
  }
  if (prefix > 0) {
    // The value is a signed 32-bit number, so hexadecimal above 0x7FFFFFFF
    // is out of range like any other number beyond it.
    const auto magnitude = ParseMagnitude(s.substr(prefix), 16, kIntMax);
    if (!magnitude) return std::nullopt;
    return static_cast<std::int32_t>(*magnitude);
  }

  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  const auto magnitude = ParseMagnitude(s, 10, negative ? kIntMinMagnitude : kIntMax);
  if (!magnitude) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -*magnitude : *magnitude);
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  const std::vector<Line> lines = SplitLines(text_);
  const auto span = FindSection(text_, lines, section);
  if (!span) return std::nullopt;
  const auto hit = FindKey(text_, lines, *span, key);
  if (!hit) return std::nullopt;
  const std::string_view content = Content(text_, lines[hit->line]);
  return std::string(content.substr(hit->key.valueBegin, hit->key.valueEnd - hit->key.valueBegin));
}

std::int32_t IniText::ReadInt(std::string_view section, std::string_view key, std::int32_t fallback) const {
  const auto raw = Value(section, key);
  if (!raw) return fallback;
  return ParseIniInt(*raw).value_or(fallback);
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::vector<Line> lines = SplitLines(text_);
  const std::string eol(LineEndOf(text_));
  const std::string keyLine = std::string(key) + "=" + std::string(value);

  const auto span = FindSection(text_, lines, section);
  if (!span) {
    if (!text_.empty() && text_.back() != '\n') text_ += eol;
    text_ += "[" + std::string(section) + "]" + eol + keyLine + eol;
    return;
  }

  if (const auto hit = FindKey(text_, lines, *span, key)) {
    const std::size_t begin = lines[hit->line].begin + hit->key.valueBegin;
    text_.replace(begin, hit->key.valueEnd - hit->key.valueBegin, value);
    return;
  }

  // After the section's last non-blank line, so that blank lines that part it
  // from the next section stay where they are.
  std::size_t after = span->header;
  for (std::size_t i = span->first; i < span->last; ++i) {
    if (!TrimBlanks(Content(text_, lines[i])).empty()) after = i;
  }
  const Line& line = lines[after];
  if (line.contentEnd == line.end) {
    // The last line of the file, without a line end of its own.
    text_.insert(line.end, eol + keyLine + eol);
  } else {
    text_.insert(line.end, keyLine + eol);
  }
}

void IniText::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
  SetValue(section, key, std::to_string(value));
}

std::optional<IniText> LoadIniFile(const std::string& path) {
  const std::filesystem::path file = PathFromUtf8(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  // Read in blocks rather than through stream iterators, which GCC's
  // optimiser warns about from inside the standard library.
  std::string text;
  char block[4096];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return IniText(std::move(text));
}

bool SaveIniFile(const std::string& path, const IniText& ini, Messages& messages) {
  FileReplacement out;
  if (!out.Open(PathFromUtf8(path)) || !out.Write(std::string_view(ini.text())) || !out.Commit()) return false;
  if (out.folderError()) messages.Add(UnsyncedSaveMessage(path, out.folderError()));
  return true;
}

}  // namespace kaldor
