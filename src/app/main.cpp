// kaldor: the editor window.

#include <QEvent>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/screenshot.h"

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
  kaldor::ShowUsageErrorBox(message);
  return 2;
}

int Run(kaldor::Application& app) {
  kaldor::StartOptions options;
  QString message;
  switch (kaldor::ParseCommandLine(QCoreApplication::arguments(), QCoreApplication::applicationFilePath(),
                                   options, message)) {
    case kaldor::CommandLineResult::run:
      break;
    case kaldor::CommandLineResult::help:
    case kaldor::CommandLineResult::version:
      std::fputs(qPrintable(message + QLatin1Char('\n')), stdout);
      return 0;
    case kaldor::CommandLineResult::error:
      return RefuseCommandLine(message);
  }
  const auto link = kaldor::ResolveLink(options.link, options.iniPath);
  if (const auto* usage = std::get_if<kaldor::UsageError>(&link)) {
    return RefuseCommandLine(QString::fromStdString(usage->text));
  }

  kaldor::TForm1 window(std::get<kaldor::LinkPlan>(link), options.iniPath);
  app.setWindowIcon(window.windowIcon());

  std::unique_ptr<FirstPaint> whenPainted;
  if (!options.screenshotDir.isEmpty()) {
    whenPainted = std::make_unique<FirstPaint>([&window, dir = options.screenshotDir] {
      QString error;
      if (!kaldor::WritePagePictures(window, dir, error)) {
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
  app.setApplicationVersion(QStringLiteral(KALDOR_VERSION));
  // What escapes start-up itself is shown like any other exception, and the
  // program then ends normally.
  try {
    return Run(app);
  } catch (const std::exception& e) {
    kaldor::ShowExceptionBox(nullptr, e.what());
  } catch (...) {
    kaldor::ShowUnknownExceptionBox(nullptr);
  }
  return 0;
}
