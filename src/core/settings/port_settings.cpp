#include "core/settings/port_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/settings/ini_file.h"
#include "core/settings/settings_keys.h"
#include "core/support/file_replacement.h"

namespace kaldor {

namespace {

constexpr const SettingsKeyRow& kPortKey = KeyRow(SettingsKey::portChoice);
constexpr const SettingsKeyRow& kRetryKey = KeyRow(SettingsKey::retry);

// The radio group has items 0..4 and -1 for "none selected"; it brings any
// other index to the nearer end.
constexpr std::int32_t kLowestChoice = -1;
constexpr std::int32_t kHighestChoice = 4;

}  // namespace

PortPair SelectPortPair(std::int32_t choice) {
  // Compared unsigned, so that -1 (no item selected) falls to the last case.
  const auto index = static_cast<std::uint32_t>(choice);
  if (index < 4) {
    const auto data = static_cast<std::uint16_t>(0x300 + 16 * index);
    return {data, static_cast<std::uint16_t>(data + 2)};
  }
  if (index == 4) return {0x378, 0x379};  // the status port is the next one, not +2
  return {0x320, 0x322};
}

namespace {

std::string RetryAndPort(const Text& text, const PortSettings& settings, Language language) {
  char port[16];
  std::snprintf(port, sizeof port, "%03X", static_cast<unsigned>(settings.dataPort));
  return Phrase(text, {std::to_string(settings.retryLimit), port}).Render(language);
}

}  // namespace

std::string ShowLinkStatus(const PortSettings& settings, Language language) {
  return RetryAndPort(KT("settings", "RETRY:%1回  PORT:$%2"), settings, language);
}

std::string ShowShortLinkStatus(const PortSettings& settings, Language language) {
  return RetryAndPort(KT("settings", "RETRY:%1回 PORT:$%2"), settings, language);
}

std::string PortStatusText(const PortSettings& settings) {
  char text[16];
  std::snprintf(text, sizeof text, "PORT:$%03X", static_cast<unsigned>(settings.dataPort));
  return text;
}

std::int32_t RetrySpinnerPosition(std::int32_t retryLimit) {
  // A limit above the spinner's range shows as its top, not as whatever its
  // low 16 bits would make of it (50000 would show 0).
  return std::clamp(retryLimit, 0, kRetrySpinnerMax);
}

StartSettings LoadSettings(const std::string& iniPath) {
  StartSettings start;
  start.file = LoadIniFile(iniPath).value_or(IniText());
  const IniText& ini = start.file;
  start.choice =
      std::clamp(ini.ReadInt(kPortKey.section, kPortKey.key, kDefaultPortChoice), kLowestChoice, kHighestChoice);
  // A negative limit would let no byte wait at all; it counts as unreadable.
  const std::int32_t retry = ini.ReadInt(kRetryKey.section, kRetryKey.key, kDefaultRetryLimit);
  start.ports.retryLimit = retry < 0 ? kDefaultRetryLimit : retry;

  const PortPair pair = SelectPortPair(start.choice);
  start.ports.dataPort = pair.dataPort;
  start.ports.statusPort = pair.statusPort;
  start.spinner = RetrySpinnerPosition(start.ports.retryLimit);
  return start;
}

Phrase ConfirmationText(std::uint16_t dataPort, std::int32_t retryLimit) {
  char port[8];
  std::snprintf(port, sizeof port, "%X", static_cast<unsigned>(dataPort));
  return {KT("settings", "ポートを$%1、リトライ回数を%2回に設定しました。"), {port, std::to_string(retryLimit)}};
}

Status ApplySettings(const std::string& iniPath, std::int32_t choice, std::int32_t spinnerPosition,
                     PortSettings& inForce, Messages& messages, std::span<const IniEntry> alsoSaved) {
  // The new values work from here on, whatever becomes of the file.
  const PortPair pair = SelectPortPair(choice);
  inForce.dataPort = pair.dataPort;
  inForce.statusPort = pair.statusPort;
  inForce.retryLimit = std::clamp(spinnerPosition, 0, kRetrySpinnerMax);

  // A file that is there but cannot be read is not rewritten from nothing:
  // that would throw away everything else in it.
  std::optional<IniText> ini = LoadIniFile(iniPath);
  if (!ini) {
    std::error_code ec;
    const auto st = std::filesystem::status(PathFromUtf8(iniPath), ec);
    if (st.type() == std::filesystem::file_type::not_found) ini = IniText();
  }

  bool saved = false;
  if (ini) {
    ini->WriteInt(kPortKey.section, kPortKey.key, choice);
    ini->WriteInt(kRetryKey.section, kRetryKey.key, inForce.retryLimit);
    for (const IniEntry& entry : alsoSaved) ini->SetValue(entry.section, entry.key, entry.value);
    saved = SaveIniFile(iniPath, *ini, messages);
  }
  if (!saved) {
    messages.Add(ErrorMessage(
        KT("settings", "設定"),
        {KT("settings",
            "設定ファイル「%1」に書き込めませんでした。\n新しいポートとリトライ回数は、プログラムを終了するまで有効です。"),
         {ShownPath(iniPath)}}));
    return Error::file;
  }
  messages.Add(InformationMessage(KT("settings", "設定"), ConfirmationText(inForce.dataPort, inForce.retryLimit)));
  return {};
}

}  // namespace kaldor
