// kaldor: the editor window.

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/application.h"
#include "app/command_line.h"
#include "app/editor_program.h"
#include "core/support/version.h"

namespace {

// Help and version need no display, so they are answered before the
// application object (which opens one) exists.
bool AnswerHelpOrVersion(int argc, char** argv, int& status) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.append(QString::fromLocal8Bit(argv[i]));
  }
  const QStringList words = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("--help-all"),
                             QStringLiteral("-v"), QStringLiteral("--version")};
  if (std::none_of(words.begin(), words.end(), [&](const QString& w) { return arguments.contains(w); })) {
    return false;
  }
  kaldor::StartOptions options;
  QString message;
  const kaldor::CommandLineResult result = kaldor::ParseCommandLine(arguments, QString(), options, message);
  if (result == kaldor::CommandLineResult::run) {
    return false;
  }
  const bool error = result == kaldor::CommandLineResult::error;
  std::fputs(qPrintable(message + QLatin1Char('\n')), error ? stderr : stdout);
  status = error ? 2 : 0;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (AnswerHelpOrVersion(argc, argv, status)) {
    return status;
  }
  kaldor::Application app(argc, argv);
  app.setApplicationVersion(QString::fromStdString(kaldor::ProgramVersion()));
  // What escapes start-up itself is shown like any other exception, and the
  // program then ends normally.
  try {
    return kaldor::RunEditorProgram(QCoreApplication::arguments(), QCoreApplication::applicationFilePath());
  } catch (const std::exception& e) {
    kaldor::ShowExceptionBox(nullptr, e.what());
  } catch (...) {
    kaldor::ShowUnknownExceptionBox(nullptr);
  }
  return 0;
}
