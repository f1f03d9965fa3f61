#pragma once
// Every message box of the window goes through here, so that a window test
// can press a real button and see what the user would have been told without
// a modal loop (the KeePassXC manner).

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kaldor {

// The program's title: the caption of its plain and exception boxes.
inline constexpr const char* kApplicationTitle = "カルドレアエディタ";

// Not MessageBox: windows.h makes that name a macro.
class MessageBoxes {
 public:
  struct Shown {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
  };

  // A modal box, by default with one OK button. Returns the button that
  // dismissed it.
  static QMessageBox::StandardButton show(QWidget* parent, const QString& text, const QString& caption,
                                          QMessageBox::Icon icon,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          QMessageBox::StandardButton defaultButton = QMessageBox::Ok);
  // A question with Yes and No, No the default: true for Yes.
  static bool ask(QWidget* parent, const QString& text, const QString& caption);
  // Whether a save may go to path: true where no file is there, or the user
  // says it may be replaced.
  static bool mayReplace(QWidget* parent, const QString& path);
  // A line of text asked for; nullopt when the user cancels.
  static std::optional<QString> askText(QWidget* parent, const QString& text, const QString& caption);

  // The next box is not opened; it is recorded and answered with button.
  static void setNextAnswer(QMessageBox::StandardButton button);
  // The next askText is not opened; it is recorded and answered with text
  // (nullopt: cancelled). In test mode an askText without one is cancelled.
  static void setNextText(std::optional<QString> text);
  // In test mode no box is ever opened: each is recorded and answered with
  // its default button.
  static void setTestMode(bool on);
  // Runs for every recorded box, at the moment the user would see it.
  static void setOnShown(std::function<void(const Shown&)> callback);

  static const QList<Shown>& shown();
  static void clearShown();

 private:
  static std::optional<QMessageBox::StandardButton> nextAnswer_;
  static std::optional<std::optional<QString>> nextText_;
  static bool testMode_;
  static std::function<void(const Shown&)> onShown_;
  static QList<Shown> shown_;
};

}  // namespace kaldor
