#pragma once
// The port pair and retry limit: loaded from kaldor.ini at start, shown in
// the status line, applied and saved by the settings page's button.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <span>

#include "core/settings/ini_file.h"
#include "core/settings/port_pair.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

inline constexpr std::int32_t kDefaultPortChoice = 2;
inline constexpr std::int32_t kDefaultRetryLimit = 2000;
inline constexpr std::int32_t kRetrySpinnerMax = 32767;

// Choice 0..3: $300 + 16 * choice and the port two above; 4: $378/$379;
// anything else (no item selected): $320/$322.
PortPair SelectPortPair(std::int32_t choice);

// "RETRY:%d回  PORT:$%03X" from RetryLimit and DataPort; in English
// "RETRY:%d  PORT:$%03X". What is stored or printed as JSON takes the
// Japanese, whatever the language in force.
std::string ShowLinkStatus(const PortSettings& settings, Language language = CurrentLanguage());
// The same with one space between the two, for a line with less room.
std::string ShowShortLinkStatus(const PortSettings& settings, Language language = CurrentLanguage());
// "PORT:$%03X": the pair alone, where the line has no room for more.
std::string PortStatusText(const PortSettings& settings);

// What the retry spinner shows for a retry limit: the limit brought into
// 0..32767.
std::int32_t RetrySpinnerPosition(std::int32_t retryLimit);

// What start-up puts in force and on the page (the status line is
// ShowLinkStatus of its ports).
struct StartSettings {
  std::int32_t choice = kDefaultPortChoice;   // radio selection, -1..4
  PortSettings ports;                         // ports from choice, retry as read
  std::int32_t spinner = kDefaultRetryLimit;  // retry spinner position
  IniText file;                               // the whole file, for the sections of others
};

// Reads the file (never writes it). Port is clamped to -1..4 as the radio
// group does; a Retry that is unreadable or negative gives 2000. A missing or
// unreadable file gives the defaults.
StartSettings LoadSettings(const std::string& iniPath);

// A key of another section, saved with the port keys in the same write.
struct IniEntry {
  std::string section;
  std::string key;
  std::string value;
};

// "ポートを$%0X、リトライ回数を%d回に設定しました。"
Phrase ConfirmationText(std::uint16_t dataPort, std::int32_t retryLimit);

// The apply-and-save of the settings button: puts the pair of choice and the
// spinner's position in force (whether or not the file can be written), then
// writes Port and Retry to section "Port". On success the confirmation goes out
// (caption "設定", information); when the file cannot be written that is
// reported instead and the Status says Error::file. The caller then refreshes
// the status line. The entries given are written in the same save.
Status ApplySettings(const std::string& iniPath, std::int32_t choice, std::int32_t spinnerPosition,
                     PortSettings& inForce, Messages& messages, std::span<const IniEntry> alsoSaved = {});

}  // namespace kaldor
