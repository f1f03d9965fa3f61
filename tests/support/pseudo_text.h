#pragma once
// Texts in the pseudo-language: every text of the catalogue renders there
// bracketed and with every Latin letter accented ("[Šþééđ ····]"), its
// arguments inside it. So what stands outside the brackets of a text shown
// did not come from the catalogue; a word of plain letters inside them came
// from an argument, which must be data (or what the user typed, quoted);
// and the pseudo-language is made from English, so that Japanese in it came
// from a text that went past the catalogue.

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace kaldor::test {

struct PseudoWord {
  std::string text;  // as it stands, the punctuation around it included
  bool bracketed;    // inside a text of the catalogue
};

// The words of text, split at white space and at brackets; nullopt when
// its brackets do not pair up.
inline std::optional<std::vector<PseudoWord>> PseudoWords(std::string_view text) {
  std::vector<PseudoWord> words;
  std::string word;
  int depth = 0;
  const auto end = [&] {
    if (!word.empty()) words.push_back({word, depth > 0});
    word.clear();
  };
  for (const char c : text) {
    if (c == '[' || c == ']') {
      end();
      depth += c == '[' ? 1 : -1;
      if (depth < 0) return std::nullopt;
    } else if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      end();
    } else {
      word += c;
    }
  }
  if (depth != 0) return std::nullopt;
  end();
  return words;
}

// Kana, kanji and the full-width forms (「」（）、。 and the like), in UTF-8.
inline bool HasJapanese(std::string_view text) {
  static const std::regex japanese(
      "\xE3[\x80-\x83][\x80-\xBF]|[\xE4-\xE9][\x80-\xBF][\x80-\xBF]|\xEF[\xBC-\xBF][\x80-\xBF]");
  const std::string s(text);
  return std::regex_search(s, japanese);
}

// word without the punctuation and quotes around it ("(--ram", "EDIT...",
// "0..3:", "“pcsxr”").
inline std::string_view Trimmed(std::string_view word) {
  constexpr std::string_view kPunctuation = ".,:;!?\"'()";
  constexpr std::string_view kQuotes[] = {"\u201C", "\u201D"};
  for (bool trimmed = true; trimmed && !word.empty();) {
    trimmed = false;
    if (kPunctuation.find(word.front()) != std::string_view::npos) {
      word.remove_prefix(1);
      trimmed = true;
    } else if (kPunctuation.find(word.back()) != std::string_view::npos) {
      word.remove_suffix(1);
      trimmed = true;
    }
    for (const std::string_view quote : kQuotes) {
      if (word.starts_with(quote)) {
        word.remove_prefix(quote.size());
        trimmed = true;
      }
      if (word.ends_with(quote)) {
        word.remove_suffix(quote.size());
        trimmed = true;
      }
    }
  }
  return word;
}

// What the user typed, as a text of the catalogue quotes it back: "zz",
// “pcsxr” (any punctuation around it aside).
inline bool Quoted(std::string_view word) {
  while (!word.empty() && word.front() == '(') word.remove_prefix(1);
  while (!word.empty() && std::string_view(".,:;!?)").find(word.back()) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  return (word.size() >= 2 && word.front() == '"' && word.back() == '"') ||
         (word.starts_with("\u201C") && word.ends_with("\u201D") && word.size() > 6);
}

// A word of plain letters (no accented one), two of them at least: inside
// brackets, an argument's.
inline bool PlainWord(std::string_view word) {
  int letters = 0;
  for (const char c : word) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ++letters;
  }
  return letters >= 2;
}

}  // namespace kaldor::test
