#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <optional>
#include <utility>

#include "core/settings/port_settings.h"
#include "core/support/version.h"

namespace kaldor {

CommandLineResult ParseCommandLine(const QStringList& arguments, const QString& executablePath,
                                   StartOptions& options, QString& message) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Live editor for a running game: ranch funds, calendar and horses."));
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption versionOption = parser.addVersionOption();
  const QCommandLineOption linkOption(QStringLiteral("link"),
                                      QStringLiteral("Console link: port, sim, gdb or retroarch (default: the settings file's, else port)."),
                                      QStringLiteral("port|sim|gdb|retroarch"));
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
  const QCommandLineOption retroarchOption(QStringLiteral("retroarch"),
                                           QStringLiteral("RetroArch's network command port."),
                                           QStringLiteral("HOST:PORT"));
  const QCommandLineOption resumeOption(
      QStringLiteral("resume"),
      QStringLiteral("Whether the game runs on after an edit (GDB link): auto, always or never."),
      QStringLiteral("auto|always|never"));
  const QCommandLineOption verifyOption(QStringLiteral("verify"),
                                        QStringLiteral("Read every write back and report a difference."));
  const QCommandLineOption journalOption(QStringLiteral("journal"),
                                         QStringLiteral("Journal every write so that it can be undone."));
  const QCommandLineOption noJournalOption(QStringLiteral("no-journal"), QStringLiteral("Journal no write."));
  const QCommandLineOption journalFileOption(
      QStringLiteral("journal-file"),
      QStringLiteral("The journal instead of kaldor-journal.jsonl beside the settings file."),
      QStringLiteral("FILE"));
  const QCommandLineOption iniOption(
      QStringLiteral("ini"), QStringLiteral("Settings file instead of kaldor.ini (beside the program, or in ~/.config/kaldor)."),
      QStringLiteral("FILE"));
  const QCommandLineOption quitOption(
      QStringLiteral("quit-when-shown"),
      QStringLiteral("Close the window as soon as it has been shown."));
  QCommandLineOption screenshotOption(QStringLiteral("screenshot-dir"), QString(),
                                      QStringLiteral("DIR"));
  screenshotOption.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOptions({linkOption, demoOption, ramOption, pollsOption, faultOption, gdbOption, retroarchOption,
                     resumeOption, verifyOption, journalOption, noJournalOption, journalFileOption, iniOption,
                     quitOption, screenshotOption});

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
    message = QStringLiteral("kaldor ") + QString::fromStdString(ProgramVersion());
    return CommandLineResult::version;
  }
  if (!parser.positionalArguments().isEmpty()) {
    message = QString::fromUtf8("余分な引数があります: ") + parser.positionalArguments().constFirst();
    return CommandLineResult::error;
  }

  StartOptions result;
  const auto value = [&parser](const QCommandLineOption& option) -> std::optional<std::string> {
    if (!parser.isSet(option)) {
      return std::nullopt;
    }
    return parser.value(option).toStdString();
  };
  result.link.link = value(linkOption);
  result.link.ram = value(ramOption);
  result.link.demo = parser.isSet(demoOption);
  result.link.simPolls = value(pollsOption);
  result.link.simFault = value(faultOption);
  result.link.gdb = value(gdbOption);
  result.link.retroarch = value(retroarchOption);
  result.link.resume = value(resumeOption);
  result.link.verify = parser.isSet(verifyOption);
  if (parser.isSet(journalOption) || parser.isSet(noJournalOption)) {
    result.link.journal = !parser.isSet(noJournalOption);
  }
  result.link.journalFile = value(journalFileOption);
  // Paths reach the core as UTF-8 on every system.
  if (parser.isSet(iniOption)) {
    result.iniPath = parser.value(iniOption).toStdString();
  } else if (!executablePath.isEmpty()) {
    result.iniPath = ChooseSettingsFile(executablePath.toStdString());
  }
  result.quitWhenShown = parser.isSet(quitOption);
  result.screenshotDir = parser.value(screenshotOption);
  options = std::move(result);
  return CommandLineResult::run;
}

}  // namespace kaldor
