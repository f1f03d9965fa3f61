#pragma once
// The editor's command line. With no options it runs as it always has, with
// kaldor.ini beside the program and the cartridge link (unless that file names
// another link). The words it shares with kaldor-cli mean the same on both.

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include "core/link/link_words.h"
#include "core/support/language.h"

namespace kaldor {

struct StartOptions {
  LinkWords link;                          // resolved against the settings file by ResolveLink
  std::string iniPath;                     // UTF-8
  std::optional<LanguageChoice> language;  // --lang; else the settings file's
  bool quitWhenShown = false;              // close as soon as the window has been painted once
  QString screenshotDir;                   // read demo horse 0, write one picture per page, quit
};

enum class CommandLineResult { run, help, version, error };

// arguments[0] is the program. The settings file defaults to kaldor.ini
// beside executablePath (none while that is still unknown). On error, message
// says what is wrong; on help and version, message is the text to print.
CommandLineResult ParseCommandLine(const QStringList& arguments, const QString& executablePath, StartOptions& options,
                                   QString& message);

}  // namespace kaldor
