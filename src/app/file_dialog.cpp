#include "app/file_dialog.h"

#include <QFileDialog>

namespace kaldor {

std::optional<QString> FileDialog::nextFileName_;
QString FileDialog::lastOpen_;
QString FileDialog::lastSave_;

QString FileDialog::getOpenFileName(QWidget* parent) { return run(parent, false, lastOpen_); }

QString FileDialog::getSaveFileName(QWidget* parent) { return run(parent, true, lastSave_); }

void FileDialog::setNextFileName(const QString& name) { nextFileName_ = name; }

QString FileDialog::run(QWidget* parent, bool save, QString& last) {
  QString chosen;
  if (nextFileName_) {
    chosen = *nextFileName_;
    nextFileName_.reset();
  } else {
    // No filter, no default suffix, no title: every file is listed and a
    // typed name is taken as it is.
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!last.isEmpty()) {
      dialog.selectFile(last);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      chosen = dialog.selectedFiles().constFirst();
    }
  }
  if (!chosen.isEmpty()) {
    last = chosen;
  }
  return chosen;
}

}  // namespace kaldor
