/*
 * Brings the progress bar up to date, then picks the icon and caption for one message by its kind.
 * The bar is not emptied here.
 */
#include "app/window_notifier.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include "app/message_box.h"
#include "app/window_progress.h"

namespace kaldor {

namespace {

// The length is passed on because a string_view need not end in a null.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void WindowNotifier::Notify(std::string_view text, std::string_view caption, MessageKind kind) {
  if (progress_ != nullptr) {
    progress_->Flush();
  }
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString boxCaption = FromUtf8(caption);
  switch (kind) {
    case MessageKind::error:
      icon = QMessageBox::Warning;
      break;
    case MessageKind::information:
      icon = QMessageBox::Information;
      break;
    // The caller's caption is dropped for a plain message.
    case MessageKind::plain:
      boxCaption = QString::fromUtf8(kApplicationTitle);
      break;
  }
  // A hidden owner (during start-up) would keep the box off-centre.
  QWidget* parent = owner_.isVisible() ? &owner_ : nullptr;
  MessageBox::show(parent, FromUtf8(text), boxCaption, icon);
}

}  // namespace kaldor
