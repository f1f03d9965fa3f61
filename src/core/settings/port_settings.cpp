#include "core/settings/port_settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/settings/file_replacement.h"
#include "core/settings/ini_file.h"

namespace kaldor {

namespace {

constexpr std::string_view kSection = "Port";
constexpr std::string_view kPortKey = "Port";
constexpr std::string_view kRetryKey = "Retry";
constexpr std::string_view kSettingsFileName = "kaldor.ini";
constexpr std::string_view kSettingsCaption = "設定";
constexpr std::string_view kLinkSection = "Link";
constexpr std::string_view kKindKey = "Kind";
constexpr std::string_view kGdbKey = "Gdb";
constexpr std::string_view kVerifyKey = "Verify";

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The radio group has items 0..4 and -1 for "none selected"; it brings any
// other index to the nearer end.
constexpr std::int32_t kLowestChoice = -1;
constexpr std::int32_t kHighestChoice = 4;

}  // namespace

std::optional<LinkKind> ParseLinkKind(std::string_view text) {
  for (const LinkKind kind : {LinkKind::port, LinkKind::sim, LinkKind::gdb}) {
    if (SameWord(text, LinkKindName(kind))) return kind;
  }
  return std::nullopt;
}

std::string_view LinkKindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::port: return "port";
    case LinkKind::sim: return "sim";
    case LinkKind::gdb: return "gdb";
  }
  return "port";
}

std::string SettingsPathFor(std::string_view executablePath) {
  const std::size_t sep = executablePath.find_last_of("/\\:");
  const std::string_view dir =
      sep == std::string_view::npos ? std::string_view() : executablePath.substr(0, sep + 1);
  return std::string(dir) + std::string(kSettingsFileName);
}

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

std::string ShowLinkStatus(const LinkSettings& settings) {
  char text[64];
  std::snprintf(text, sizeof text, "RETRY:%d回  PORT:$%03X", settings.retryLimit,
                static_cast<unsigned>(settings.dataPort));
  return text;
}

std::int32_t RetrySpinnerPosition(std::int32_t retryLimit) {
  // A limit above the spinner's range shows as its top, not as whatever its
  // low 16 bits would make of it (50000 would show 0).
  return std::clamp(retryLimit, 0, kRetrySpinnerMax);
}

StartSettings LoadSettings(const std::string& iniPath) {
  const IniText ini = LoadIniFile(iniPath).value_or(IniText());

  StartSettings start;
  start.choice = std::clamp(ini.ReadInt(kSection, kPortKey, kDefaultPortChoice), kLowestChoice,
                            kHighestChoice);
  // A negative limit would let no byte wait at all; it counts as unreadable.
  const std::int32_t retry = ini.ReadInt(kSection, kRetryKey, kDefaultRetryLimit);
  start.link.retryLimit = retry < 0 ? kDefaultRetryLimit : retry;

  const PortPair pair = SelectPortPair(start.choice);
  start.link.dataPort = pair.dataPort;
  start.link.statusPort = pair.statusPort;
  start.status = ShowLinkStatus(start.link);
  start.spinner = RetrySpinnerPosition(start.link.retryLimit);

  start.linkChoice.kind = ParseLinkKind(ini.Value(kLinkSection, kKindKey).value_or(""))
                              .value_or(LinkKind::port);
  const std::string gdb = ini.Value(kLinkSection, kGdbKey).value_or("");
  if (!gdb.empty()) start.linkChoice.gdbAddress = gdb;
  start.linkChoice.verify = ini.ReadInt(kLinkSection, kVerifyKey, 0) != 0;
  return start;
}

std::string ConfirmationText(std::uint16_t dataPort, std::int32_t retryLimit) {
  char text[160];
  std::snprintf(text, sizeof text, "ポートを$%X、リトライ回数を%d回に設定しました。",
                static_cast<unsigned>(dataPort), retryLimit);
  return text;
}

Status ApplySettings(const std::string& iniPath, std::int32_t choice, std::int32_t spinnerPosition,
                     LinkSettings& inForce, Notifier& notifier, const LinkChoice* linkChoice) {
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
    ini->WriteInt(kSection, kPortKey, choice);
    ini->WriteInt(kSection, kRetryKey, inForce.retryLimit);
    if (linkChoice != nullptr) {
      ini->SetValue(kLinkSection, kKindKey, LinkKindName(linkChoice->kind));
      ini->SetValue(kLinkSection, kGdbKey, linkChoice->gdbAddress);
      ini->WriteInt(kLinkSection, kVerifyKey, linkChoice->verify ? 1 : 0);
    }
    saved = SaveIniFile(iniPath, *ini);
  }
  if (!saved) {
    notifier.Notify("設定ファイル「" + iniPath +
                        "」に書き込めませんでした。\n"
                        "新しいポートとリトライ回数は、プログラムを終了するまで有効です。",
                    kSettingsCaption, MessageKind::error);
    return Error::file;
  }
  notifier.Notify(ConfirmationText(inForce.dataPort, inForce.retryLimit), kSettingsCaption,
                  MessageKind::information);
  return {};
}

}  // namespace kaldor
