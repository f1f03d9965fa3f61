#pragma once
// Every key of kaldor.ini, once: its section and name, what its value is,
// its default, and who reads it. The readers (port_settings, window_settings,
// link/link_words) take their keys from here; the README's table of
// settings lists the same rows.

#include <string_view>

#include "core/settings/ini_file.h"

namespace kaldor {

enum class SettingsKey {
  portChoice,  // [Port] Port
  retry,       // [Port] Retry
  linkKind,    // [Link] Kind
  gdb,         // [Link] Gdb
  retroarch,   // [Link] RetroArch
  process,     // [Link] Process
  verify,      // [Link] Verify
  resume,      // [Link] Resume
  journal,     // [Link] Journal
  language,    // [Window] Language
};

struct SettingsKeyRow {
  SettingsKey id;
  std::string_view section;
  std::string_view key;
  std::string_view value;         // what it holds
  std::string_view defaultValue;  // when it is absent
  std::string_view reader;        // the code that reads and writes it
};

inline constexpr SettingsKeyRow kSettingsKeys[] = {
    {SettingsKey::portChoice, "Port", "Port", "0..4: $300, $310, $320, $330, $378 (-1: none chosen, $320)", "2",
     "settings/port_settings"},
    {SettingsKey::retry, "Port", "Retry", "busy polls allowed per byte", "2000", "settings/port_settings"},
    {SettingsKey::linkKind, "Link", "Kind", "port, sim, gdb, retroarch or process", "port", "link/link_words"},
    {SettingsKey::gdb, "Link", "Gdb", "the emulator's GDB server, HOST:PORT", "127.0.0.1:2345", "link/link_words"},
    {SettingsKey::retroarch, "Link", "RetroArch", "RetroArch's network command port, HOST:PORT", "127.0.0.1:55355",
     "link/link_words"},
    {SettingsKey::process, "Link", "Process",
     "the emulator's program name, never a process id (empty: every emulator's)", "", "link/link_words"},
    {SettingsKey::verify, "Link", "Verify", "1: read every write back", "0", "link/link_words"},
    {SettingsKey::resume, "Link", "Resume", "auto, always or never", "auto", "link/link_words"},
    {SettingsKey::journal, "Link", "Journal", "1: keep the write journal, 0: not", "(absent: the link's own)",
     "link/link_words"},
    {SettingsKey::language, "Window", "Language", "auto or a language's code", "auto", "settings/window_settings"},
};

constexpr const SettingsKeyRow& KeyRow(SettingsKey id) {
  for (const SettingsKeyRow& row : kSettingsKeys) {
    if (row.id == id) return row;
  }
  return kSettingsKeys[0];
}

// The key's value in the file, as written; nullopt when absent.
inline std::optional<std::string> ReadKey(const IniText& file, SettingsKey id) {
  const SettingsKeyRow& row = KeyRow(id);
  return file.Value(row.section, row.key);
}

}  // namespace kaldor
