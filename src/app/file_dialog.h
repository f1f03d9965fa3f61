#pragma once
// The open and save dialogs of the horse page. A test sets the name the next
// dialog returns (an empty name is a cancel) and no dialog opens.

#include <QString>

#include <optional>

class QWidget;

namespace kaldor {

class FileDialog {
 public:
  // The chosen path, or an empty string when the user cancelled. Each dialog
  // starts with the name it returned the last time. The open dialog also
  // returns a typed name of a file that does not exist (its load then reports
  // that it cannot be opened); the save dialog replaces a file without asking.
  static QString getOpenFileName(QWidget* parent);
  static QString getSaveFileName(QWidget* parent);

  static void setNextFileName(const QString& name);

 private:
  static QString run(QWidget* parent, bool save, QString& last);

  static std::optional<QString> nextFileName_;
  static QString lastOpen_;
  static QString lastSave_;
};

}  // namespace kaldor
