#pragma once
// Texts in the pseudo-language: every text of the catalogue renders there
// bracketed ("[Šþééđ ····]"), its arguments inside it, so that what stands
// outside the brackets of a text shown did not come from the catalogue; and
// the pseudo-language is made from English, so that Japanese in it came from
// a text that went past the catalogue into an argument.

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace kaldor::test {

// The words of text outside its brackets, split at white space (a bracketed
// part ends a word too); nullopt when its brackets do not pair up.
inline std::optional<std::vector<std::string>> WordsOutsideBrackets(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  const auto end = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (const char c : text) {
    if (c == '[') {
      if (depth++ == 0) end();
    } else if (c == ']') {
      if (--depth < 0) return std::nullopt;
    } else if (depth == 0) {
      if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
        end();
      } else {
        word += c;
      }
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

// word without the punctuation around it ("(--ram", "EDIT...", "0..3:").
inline std::string_view Trimmed(std::string_view word) {
  constexpr std::string_view kPunctuation = ".,:;!?\"'()";
  while (!word.empty() && kPunctuation.find(word.front()) != std::string_view::npos) word.remove_prefix(1);
  while (!word.empty() && kPunctuation.find(word.back()) != std::string_view::npos) word.remove_suffix(1);
  return word;
}

}  // namespace kaldor::test
