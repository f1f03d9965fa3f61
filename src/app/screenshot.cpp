/*
 * Clicks two of the window's buttons, then shows each tab in turn and saves the whole window as a
 * PNG, stopping at the first picture that fails.
 */
#include "app/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include "app/main_window.h"

namespace kaldor {

bool WritePagePictures(TForm1& window, const QString& dir, QString& error) {
  if (!QDir().mkpath(dir)) {
    error = QStringLiteral("Cannot create ") + dir;
    return false;
  }
  window.F_Dat_R_Button->click();
  window.List_R_Button->click();
  const int front = window.TabbedNotebook1->currentIndex();
  bool written = true;
  for (int page = 0; page < window.TabbedNotebook1->count() && written; ++page) {
    window.TabbedNotebook1->setCurrentIndex(page);
    // Lets the page just chosen be laid out and painted before it is grabbed.
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(QStringLiteral("page%1.png").arg(page + 1));
    if (!window.grab().save(path, "PNG")) {
      error = QStringLiteral("Cannot write ") + path;
      written = false;
    }
  }
  // Reached after a failed picture too.
  window.TabbedNotebook1->setCurrentIndex(front);
  return written;
}

}  // namespace kaldor
