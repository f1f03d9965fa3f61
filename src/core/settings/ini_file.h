#pragma once
// kaldor.ini, read and written the way the Windows private-profile functions
// do it, but stricter where it matters to us: a value is a signed 32-bit
// number or it is unreadable, and writing one key rewrites that key's value
// and not one other byte of the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/support/message.h"

namespace kaldor {

// A signed 32-bit number: decimal with an optional sign, or hexadecimal after
// "0x", "0X", "x", "X" or "$" (no sign before the prefix; above 0x7FFFFFFF is
// out of range). Anything else (empty, trailing letters, out of range) is
// nullopt. Blanks (space, tab) around the value are not part of it.
std::optional<std::int32_t> ParseIniInt(std::string_view value);

// The text of an INI file, held as it is and edited in place.
class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }

  // The raw value of the first key of that name in the first section of that
  // name (both without regard to case), blanks around it removed.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // ReadInt: the value parsed by ParseIniInt, or fallback.
  std::int32_t ReadInt(std::string_view section, std::string_view key, std::int32_t fallback) const;

  // Replaces that key's value in place, or adds the key at the end of the
  // section, or adds the section at the end of the file. Every other byte stays
  // as it was; new lines take the file's own line end (CRLF for a new file).
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  void WriteInt(std::string_view section, std::string_view key, std::int32_t value);

 private:
  std::string text_;
};

// Reads the whole file; a missing or unreadable file gives nullopt.
std::optional<IniText> LoadIniFile(const std::string& path);

// Replaces path with the whole text (see FileReplacement). Returns false when
// any step failed; path is then as it was. A save whose folder could not be
// synced stands, and is told in messages.
bool SaveIniFile(const std::string& path, const IniText& ini, Messages& messages);

}  // namespace kaldor
