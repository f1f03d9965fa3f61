#include "app/editor_program.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/screenshot.h"
#include "app/window_texts.h"

namespace kaldor {
namespace {

// Runs once, right after the watched window has painted for the first time.
class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(std::function<void()> then) : then_(std::move(then)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !fired_) {
      fired_ = true;
      QTimer::singleShot(0, this, then_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> then_;
  bool fired_ = false;
};

// A command line that cannot be run is told on stderr and, since the
// editor is often started from a menu or a shortcut, in a message box.
int RefuseCommandLine(const QString& message) {
  std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
  ShowCommandLineAnswerBox(message, true);
  return 2;
}

}  // namespace

int RunEditorProgram(const QStringList& arguments, const QString& executablePath) {
  // The command line is answered in the language it asks for (or the
  // system's); the window then takes the settings file's when it asks none.
  std::vector<QByteArray> words;
  for (const QString& argument : arguments.mid(1)) words.push_back(argument.toUtf8());
  std::vector<const char*> pointers;
  for (const QByteArray& word : words) pointers.push_back(word.constData());
  UseLanguage(ChosenLanguage(LanguageAsked(pointers).value_or(LanguageChoice::automatic)));

  StartOptions options;
  QString message;
  switch (ParseCommandLine(arguments, executablePath, options, message)) {
    case CommandLineResult::run:
      break;
    case CommandLineResult::help:
    case CommandLineResult::version:
      std::fputs(qPrintable(message + QLatin1Char('\n')), stdout);
      return 0;
    case CommandLineResult::error:
      return RefuseCommandLine(message);
  }
  const auto link = ResolveLink(options.link, options.iniPath);
  if (const auto* usage = std::get_if<UsageError>(&link)) {
    return RefuseCommandLine(QString::fromStdString(usage->text));
  }

  TForm1 window(std::get<LinkPlan>(link), options.iniPath, options.language);
  QApplication::setWindowIcon(window.windowIcon());

  std::unique_ptr<FirstPaint> whenPainted;
  if (!options.screenshotDir.isEmpty()) {
    whenPainted = std::make_unique<FirstPaint>([&window, dir = options.screenshotDir] {
      QString error;
      if (!WritePagePictures(window, dir, error)) {
        std::fputs(qPrintable(error + QLatin1Char('\n')), stderr);
        QCoreApplication::exit(1);
        return;
      }
      window.close();
    });
  } else if (options.quitWhenShown) {
    whenPainted = std::make_unique<FirstPaint>([&window] { window.close(); });
  }
  if (whenPainted) {
    window.installEventFilter(whenPainted.get());
  }

  window.show();
  return QApplication::exec();
}

}  // namespace kaldor
