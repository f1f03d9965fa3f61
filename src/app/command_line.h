#pragma once
// The editor's command line. With no options it runs as it always has: on the
// cartridge link, with kaldor.ini beside the program. The words it shares with
// kaldor-cli mean the same on both.

#include <QString>
#include <QStringList>

#include <string>

#include "core/link/link_setup.h"

namespace kaldor {

struct StartOptions {
  LinkOptions link;
  std::string iniPath;
  bool quitWhenShown = false;  // close as soon as the window has been painted once
  QString screenshotDir;       // read demo horse 0, write one picture per page, quit
};

enum class CommandLineResult { run, help, version, error };

// arguments[0] is the program. On error, message says what is wrong; on help
// and version, message is the text to print.
CommandLineResult ParseCommandLine(const QStringList& arguments, const QString& executablePath,
                                   StartOptions& options, QString& message);

}  // namespace kaldor
