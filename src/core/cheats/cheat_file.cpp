/*
 * Renders a list of cheats as the text of one output format. RenderCheats picks the code form from
 * format and mode, lets Parts turn each edit into named pieces of limited length, and then only
 * wraps those pieces in the format's syntax. Names lose the characters the format gives a meaning
 * to before they are written. Nothing is kept between calls.
 */
#include "core/cheats/cheat_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kaldor {
namespace {

// A PCSX line holds at most this many characters.
constexpr std::size_t kLongestPcsxLine = 254;

// Conditions remain for mode once outside DuckStation, bare codes included.
CodeForm FormFor(CheatFormat format, CheatMode mode) {
  // DuckStation applies a Manual cheat once by itself: no condition needed.
  if (format == CheatFormat::duckstation || mode == CheatMode::hold) return CodeForm::plain;
  return CodeForm::guarded;
}

// What each format cannot carry in a name: control characters anywhere;
// '"' ends a RetroArch value; '[' and ']' frame PCSX and DuckStation names,
// '\' makes a DuckStation or ePSXe group, '#' and ';' start a DuckStation
// comment.
std::string_view Unwanted(CheatFormat format) {
  switch (format) {
    case CheatFormat::retroarch:
      return "\"";
    case CheatFormat::duckstation:
      return "[]\\#;";
    case CheatFormat::pcsx:
      return "[]";
    case CheatFormat::epsxe:
      return "\\";
    case CheatFormat::codes:
      break;
  }
  return "";
}

std::string Cleaned(std::string_view name, CheatFormat format) {
  std::string clean;
  for (const char c : name) {
    // The bytes of a multi-byte UTF-8 character are 0x80 or more and pass whole; without the
    // unsigned cast they could be negative and count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || Unwanted(format).find(c) != std::string_view::npos) continue;
    clean += c;
  }
  return clean;
}

// At most most bytes of UTF-8 text, never cutting a character.
std::string_view Shortened(std::string_view text, std::size_t most) {
  if (text.size() <= most) return text;
  // The cut steps back from a continuation byte to the start of its character: 資金 is six bytes,
  // and with most at 4 the end moves from 4 to 3, leaving 資.
  std::size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// One cheat of the output: its name and at most kMostLinesPerCheat lines.
struct Part {
  std::string name;
  std::vector<std::string> lines;
};

std::vector<Part> Parts(std::span<const Cheat> cheats, CheatFormat format, CodeForm form) {
  std::vector<Part> parts;
  for (const Cheat& cheat : cheats) {
    const std::vector<std::string> lines = CheatCodeLines(cheat.edit, form);
    // Rounds up: 70 lines make three parts of 32, 32 and 6. An edit that changes nothing has no
    // lines and so makes no part.
    const std::size_t count = (lines.size() + kMostLinesPerCheat - 1) / kMostLinesPerCheat;
    std::string name = Cleaned("kaldor " + cheat.name, format);
    for (std::size_t k = 0; k < count; ++k) {
      const std::string suffix =
          count > 1 ? " (" + std::to_string(k + 1) + "/" + std::to_string(count) + ")" : std::string();
      // The suffix stays whole and the name gives way: beside " (1/3)" it may take 254 - 3 - 6 =
      // 245 bytes.
      if (format == CheatFormat::pcsx) name = Shortened(name, kLongestPcsxLine - 3 - suffix.size());  // "[*" "]"
      // Guarded lines come in pairs and the limit is even, so a split falls between pairs; an odd
      // limit would part a condition from its write.
      const auto first = lines.begin() + static_cast<std::ptrdiff_t>(k * kMostLinesPerCheat);
      const auto last =
          lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), (k + 1) * kMostLinesPerCheat));
      parts.push_back({name + suffix, {first, last}});
    }
  }
  return parts;
}

}  // namespace

// Also true for an empty list. The test matches CheatCodeLines, which gives no line unless some
// byte's value differs.
bool NoCode(std::span<const Cheat> cheats) {
  return std::none_of(cheats.begin(), cheats.end(), [](const Cheat& cheat) {
    return std::any_of(cheat.edit.begin(), cheat.edit.end(),
                       [](const auto& byte) { return byte.second.before != byte.second.after; });
  });
}

const Text& WhereCheatsGo(CheatFormat format) { return CheatFileTypeOf(format).where; }

std::string RenderCheats(std::span<const Cheat> cheats, CheatFormat format, CheatMode mode) {
  const std::vector<Part> parts = Parts(cheats, format, FormFor(format, mode));
  std::string text;
  switch (format) {
    case CheatFormat::codes:
      for (const Part& part : parts) {
        for (const std::string& line : part.lines) text += line + "\n";
      }
      break;
    case CheatFormat::retroarch:
      // Counts parts, not cheats, because a split cheat takes several numbered entries, starting
      // at cheat0.
      text = "cheats = " + std::to_string(parts.size()) + "\n";
      for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::string key = "cheat" + std::to_string(k);
        std::string codes;
        for (const std::string& line : parts[k].lines) codes += (codes.empty() ? "" : "+") + line;
        text += "\n" + key + "_desc = \"" + parts[k].name + "\"\n" + key + "_code = \"" + codes + "\"\n" + key +
                "_enable = true\n";
      }
      break;
    case CheatFormat::duckstation:
      for (const Part& part : parts) {
        text += (text.empty() ? "[" : "\n[") + part.name + "]\nAuthor = kaldor\n";
        // The activation alone carries the mode here, since the codes have no condition in either
        // one.
        text += mode == CheatMode::once
                    ? "Description = 一度だけ書き込みます（手動で適用）\nType = Gameshark\nActivation = Manual\n"
                    : "Description = 毎フレーム書き込み、値を保ちます\nType = Gameshark\nActivation = EndFrame\n";
        for (const std::string& line : part.lines) text += line + "\n";
      }
      break;
    case CheatFormat::pcsx:
    case CheatFormat::epsxe:
      for (const Part& part : parts) {
        if (!text.empty()) text += "\n";
        text += format == CheatFormat::pcsx ? "[*" + part.name + "]\n" : "#" + part.name + "\n";
        for (const std::string& line : part.lines) text += line + "\n";
      }
      break;
  }
  return text;
}

}  // namespace kaldor
