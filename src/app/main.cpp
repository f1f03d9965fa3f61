// kaldor: the editor window.

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/application.h"
#include "app/command_line.h"
#include "app/editor_program.h"
#include "core/support/language.h"
#include "core/support/version.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

// Where help and version go: a program started from a shell script or with
// its output redirected prints them. A Windows window program started from
// Explorer or a command prompt has no output to print to, and shows them in
// a box instead.
bool CanPrint() {
#ifdef _WIN32
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  return out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN;
#else
  return true;
#endif
}

// Help and version need no display, so they are answered before the
// application object (which opens one) exists.
bool AnswerHelpOrVersion(int& argc, char** argv, int& status) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.append(QString::fromLocal8Bit(argv[i]));
  }
  const QStringList words = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-v"),
                             QStringLiteral("--version")};
  if (std::none_of(words.begin(), words.end(), [&](const QString& w) { return arguments.contains(w); })) {
    return false;
  }
  // In the language asked for, else the system's.
  kaldor::SetLanguage(kaldor::ChosenLanguage(
      kaldor::LanguageAsked({argv + 1, argv + argc}).value_or(kaldor::LanguageChoice::automatic)));
  kaldor::StartOptions options;
  QString message;
  const kaldor::CommandLineResult result = kaldor::ParseCommandLine(arguments, QString(), options, message);
  if (result == kaldor::CommandLineResult::run) {
    return false;
  }
  const bool error = result == kaldor::CommandLineResult::error;
  status = error ? 2 : 0;
  if (CanPrint()) {
    std::fputs(qPrintable(message + QLatin1Char('\n')), error ? stderr : stdout);
  } else {
    const kaldor::Application app(argc, argv);
    kaldor::ShowCommandLineAnswerBox(message, error);
  }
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
