#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

#include "core/link/sim_cartridge.h"
#include "core/settings/port_settings.h"

namespace kaldor {

namespace {

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

CommandLineResult ParseCommandLine(const QStringList& arguments, const QString& executablePath,
                                   StartOptions& options, QString& message) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Live editor for a running game: ranch funds, calendar and horses."));
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption versionOption = parser.addVersionOption();
  const QCommandLineOption linkOption(QStringLiteral("link"),
                                      QStringLiteral("Console link: port, sim or gdb (default: the settings file's, else port)."),
                                      QStringLiteral("port|sim|gdb"));
  const QCommandLineOption demoOption(QStringLiteral("demo"),
                                      QStringLiteral("Simulated console holding the demo game."));
  const QCommandLineOption ramOption(QStringLiteral("ram"),
                                     QStringLiteral("Simulated console over this 2 MiB RAM image."),
                                     QStringLiteral("FILE"));
  const QCommandLineOption pollsOption(
      QStringLiteral("sim-polls"),
      QStringLiteral("The simulated cartridge answers on the K-th status read of each byte."),
      QStringLiteral("K"));
  const QCommandLineOption faultOption(
      QStringLiteral("sim-fault"),
      QStringLiteral("Make the simulated cartridge misbehave: busy=N, greet, greet-fail, magic, "
                     "checksum or no-ok."),
      QStringLiteral("FAULT"));
  const QCommandLineOption gdbOption(QStringLiteral("gdb"),
                                     QStringLiteral("The emulator's GDB server."),
                                     QStringLiteral("HOST:PORT"));
  const QCommandLineOption iniOption(
      QStringLiteral("ini"), QStringLiteral("Settings file instead of kaldor.ini beside the program."),
      QStringLiteral("FILE"));
  const QCommandLineOption quitOption(
      QStringLiteral("quit-when-shown"),
      QStringLiteral("Close the window as soon as it has been shown."));
  QCommandLineOption screenshotOption(QStringLiteral("screenshot-dir"), QString(),
                                      QStringLiteral("DIR"));
  screenshotOption.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOptions({linkOption, demoOption, ramOption, pollsOption, faultOption, gdbOption,
                     iniOption, quitOption, screenshotOption});

  if (!parser.parse(arguments)) {
    message = parser.errorText();
    return CommandLineResult::error;
  }
  if (parser.isSet(helpOption)) {
    // Without an application object yet, Qt does not know the program's name.
    message = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                        QFileInfo(arguments.value(0)).fileName());
    return CommandLineResult::help;
  }
  if (parser.isSet(versionOption)) {
    message = QStringLiteral("kaldor ") + QStringLiteral(KALDOR_VERSION);
    return CommandLineResult::version;
  }
  if (!parser.positionalArguments().isEmpty()) {
    message = QStringLiteral("Unexpected argument: ") + parser.positionalArguments().constFirst();
    return CommandLineResult::error;
  }

  StartOptions result;
  const bool demo = parser.isSet(demoOption);
  const bool ram = parser.isSet(ramOption);
  if (demo && ram) {
    message = QStringLiteral("--demo and --ram cannot be used together.");
    return CommandLineResult::error;
  }
  // Naming a simulated console or an emulator is choosing that link.
  std::optional<LinkKind> kind;
  if (parser.isSet(linkOption)) {
    kind = ParseLinkKind(parser.value(linkOption).toStdString());
    if (!kind) {
      message = QStringLiteral("--link takes port, sim or gdb, not: ") + parser.value(linkOption);
      return CommandLineResult::error;
    }
  } else if (demo || ram || parser.isSet(pollsOption) || parser.isSet(faultOption)) {
    kind = LinkKind::sim;
  } else if (parser.isSet(gdbOption)) {
    kind = LinkKind::gdb;
  }
  // Without any of these words the window takes the link the settings file
  // names, as kaldor-cli does.
  result.linkNamed = kind.has_value();
  result.link.kind = kind.value_or(LinkKind::port);
  const bool simOnly = demo || ram || parser.isSet(pollsOption) || parser.isSet(faultOption);
  if (simOnly && result.link.kind != LinkKind::sim) {
    message = QStringLiteral("--demo, --ram, --sim-polls and --sim-fault need --link sim.");
    return CommandLineResult::error;
  }
  if (parser.isSet(gdbOption) && result.link.kind != LinkKind::gdb) {
    message = QStringLiteral("--gdb needs --link gdb.");
    return CommandLineResult::error;
  }
  result.link.demo = demo;
  if (ram) {
    result.link.ramPath = LocalPath(parser.value(ramOption));
  }
  if (parser.isSet(pollsOption)) {
    bool ok = false;
    const uint polls = parser.value(pollsOption).toUInt(&ok);
    if (!ok || polls == 0) {
      message = QStringLiteral("--sim-polls takes a whole number from 1: ") + parser.value(pollsOption);
      return CommandLineResult::error;
    }
    result.link.simPolls = polls;
  }
  if (parser.isSet(faultOption)) {
    const std::optional<SimFault> fault = ParseSimFault(parser.value(faultOption).toStdString());
    if (!fault) {
      message = QStringLiteral("Unknown --sim-fault: ") + parser.value(faultOption);
      return CommandLineResult::error;
    }
    result.link.simFault = *fault;
  }
  if (parser.isSet(gdbOption)) {
    result.link.gdbAddress = parser.value(gdbOption).toStdString();
  }
  if (parser.isSet(iniOption)) {
    result.iniPath = LocalPath(parser.value(iniOption));
  } else if (!executablePath.isEmpty()) {
    result.iniPath = SettingsPathFor(LocalPath(executablePath));
  }
  result.quitWhenShown = parser.isSet(quitOption);
  result.screenshotDir = parser.value(screenshotOption);
  options = std::move(result);
  return CommandLineResult::run;
}

}  // namespace kaldor
