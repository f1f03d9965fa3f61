/*
 * Shows the manual and the licence, each read from a Qt resource into its own non-modal dialog.
 * Both entry points pass a name, title and path to one helper, which builds the dialog on first
 * use and afterwards only retitles and raises it.
 */
#include "app/manual_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "app/window_texts.h"

namespace kaldor {
namespace {

// One window per text and owner, found again by its name.
void ShowText(QWidget* owner, const QString& name, const char* title, const QString& resource, bool markdown) {
  // The owner must not be null, since it is searched here.
  auto* window = owner->findChild<QDialog*>(name, Qt::FindDirectChildrenOnly);
  if (window == nullptr) {
    // Without WA_DeleteOnClose, closing only hides the dialog, so the next call finds it; the
    // owner deletes it.
    window = new QDialog(owner, Qt::Window);
    window->setObjectName(name);
    auto* text = new QTextBrowser(window);
    text->setObjectName(name + QStringLiteral("_Text"));
    text->setOpenExternalLinks(true);
    QFile file(resource);
    // A resource that fails to open gives an empty page, kept for later calls.
    const QString content = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    if (markdown) {
      text->setMarkdown(content);
    } else {
      text->setPlainText(content);
    }
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    window->resize(720, 560);
  }
  SetText(window, title);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

void ShowManual(QWidget* owner) {
  ShowText(owner, QStringLiteral("Manual_Window"), QT_TRANSLATE_NOOP("kaldor", "kaldor の説明書"),
           QStringLiteral(":/manual/README.md"), true);
}

void ShowLicence(QWidget* owner) {
  ShowText(owner, QStringLiteral("Licence_Window"), QT_TRANSLATE_NOOP("kaldor", "kaldor のライセンス"),
           QStringLiteral(":/manual/LICENSE"), false);
}

}  // namespace kaldor
