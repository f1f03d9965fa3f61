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

// "kaldor.ini" beside the program, from the program's full path: everything
// up to and including its last '/', '\\' or ':'.
std::string SettingsPathFor(std::string_view executablePath);

// The settings file in force, from the program's full path. The journal
// lives beside the file chosen.
//
// A copy that keeps everything in its own folder (a build tree, an unpacked
// zip) keeps its settings beside the program; an installed program keeps
// them in the folder of the user who runs it, root included. Which of the two
// a program is, is told by what lies around it, never by whether its folder
// can be written: root can write to /usr/bin, and settings, journal and lock
// files left there belong to no package and outlive its removal.
//   Linux: beside the program when it is in a CMake build tree (a
//   CMakeCache.txt in its folder or in one of the two above it); otherwise
//   kaldor/kaldor.ini in the user's configuration folder ($XDG_CONFIG_HOME
//   when it is an absolute path, else $HOME/.config), which is made when
//   missing. With neither variable set, beside the program after all.
//   Windows: beside the program (an unpacked zip, a build tree), unless the
//   installer's uninstaller lies there: an installed copy keeps its settings
//   in kaldor\kaldor.ini in the user's %APPDATA%, which is made when missing
//   (and beside the program after all without %APPDATA%). The path is given
//   with backslashes, as it is shown.
std::string ChooseSettingsFile(std::string_view executablePath);
#ifdef _WIN32
// The same with %APPDATA% given, in UTF-8 (null: not set).
std::string ChooseSettingsFile(std::string_view executablePath, const char* appData);
#else
// The same with the environment given (null: not set).
std::string ChooseSettingsFile(std::string_view executablePath, const char* xdgConfigHome, const char* home);

// How many folders above its own a program may be and still be taken for
// part of a build tree: both programs are built two below the tree's top
// (<build>/src/app, <build>/src/cli). Looking no higher keeps a
// CMakeCache.txt that happens to lie in some folder far above an installed
// program from making it a built one.
inline constexpr int kBuildTreeDepth = 2;
#endif

// The name the Windows installer gives its uninstaller, which marks an
// installed copy.
inline constexpr std::string_view kUninstallerName = "Uninstall.exe";

// kaldor.ini beside the program (as shown) when there is one there that is
// not the file in force: left from a version that kept an installed
// program's settings beside it when its folder could be written. Empty
// otherwise.
std::string UnusedSettingsBeside(std::string_view executablePath, std::string_view inForce);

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
  std::int32_t choice = kDefaultPortChoice;  // radio selection, -1..4
  PortSettings ports;                        // ports from choice, retry as read
  std::int32_t spinner = kDefaultRetryLimit; // retry spinner position
  IniText file;                              // the whole file, for the sections of others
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
                     PortSettings& inForce, Messages& messages,
                     std::span<const IniEntry> alsoSaved = {});

}  // namespace kaldor
