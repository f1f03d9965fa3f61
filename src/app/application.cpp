#include "app/application.h"

#include <QStyle>
#include <QString>

#include <exception>

#include "app/group_frame_style.h"
#include "app/message_box.h"
#include "app/window_texts.h"
#include "core/support/language.h"

namespace kaldor {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Only the message boxes carry the title: as the application's display name
  // Qt would append it to the window's own caption.
  setApplicationName(QStringLiteral("kaldor"));
  // The pages are laid out for the original's group frames.
  if (QStyle* style = GroupFrameStyleFor(*QApplication::style())) {
    setStyle(style);
  }
  // The window's texts and Qt's own (edit menus, dialog buttons, the file
  // dialog) are in Japanese until the program chooses (UseLanguage).
  UseLanguage(Language::ja);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowExceptionBox(activeWindow(), e.what());
  } catch (...) {
    ShowUnknownExceptionBox(activeWindow());
  }
  return false;
}

void ShowExceptionBox(QWidget* parent, const char* what) {
  MessageBoxes::show(parent, QString::fromUtf8(what) + QStringLiteral("."), QString::fromUtf8(kApplicationTitle),
                     QMessageBox::Critical);
}

void ShowUnknownExceptionBox(QWidget* parent) {
  ShowExceptionBox(parent, QCoreApplication::translate("kaldor", "不明な例外").toUtf8().constData());
}

void ShowCommandLineAnswerBox(const QString& text, bool error) {
  MessageBoxes::show(nullptr, text, QString::fromUtf8(kApplicationTitle),
                     error ? QMessageBox::Warning : QMessageBox::Information);
}

}  // namespace kaldor
