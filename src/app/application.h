#pragma once
// The application object. An exception that escapes an event handler is
// shown in the exception box and the program goes on with the next event.

#include <QApplication>
#include <QTranslator>

class QWidget;

namespace kaldor {

class Application final : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QTranslator qtTranslation_;
};

// The exception box: the exception's text followed by ".", the program's
// title as caption, the stop icon.
void ShowExceptionBox(QWidget* parent, const char* what);
// For what was thrown without a text.
void ShowUnknownExceptionBox(QWidget* parent);
// A command line that cannot be run: the reason, the program's title as
// caption, the exclamation icon.
void ShowUsageErrorBox(const QString& text);

}  // namespace kaldor
