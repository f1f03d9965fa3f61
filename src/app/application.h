#pragma once
// The application object. An exception that escapes an event handler is
// shown in the exception box and the program goes on with the next event.

#include <QApplication>

class QWidget;

namespace kaldor {

class Application final : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// The exception box: the exception's text followed by ".", the program's
// title as caption, the stop icon.
void ShowExceptionBox(QWidget* parent, const char* what);
// For what was thrown without a text.
void ShowUnknownExceptionBox(QWidget* parent);
// A command line that cannot be run (error: the reason), or help and version
// where there is no console to print them to (a Windows window program): the
// text in a box with the program's title as caption, the exclamation icon for
// an error, else the information icon.
void ShowCommandLineAnswerBox(const QString& text, bool error);

}  // namespace kaldor
