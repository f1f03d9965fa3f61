/*
 * Turns a list of messages into modal boxes, one after another, choosing icon and caption by kind.
 * The progress bar is brought up to date before the first box and emptied after the last; an empty
 * list leaves it untouched.
 */
#include "app/window_messages.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include "app/message_box.h"
#include "app/window_progress.h"

namespace kaldor {

void ShowMessages(QWidget& owner, WindowProgress* progress, const std::vector<Message>& messages) {
  if (messages.empty()) {
    return;
  }
  if (progress != nullptr) {
    progress->Flush();
  }
  for (const Message& message : messages) {
    // A plain message keeps NoIcon and trades its own caption for the program's title.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = QString::fromStdString(message.RenderCaption());
    switch (message.kind) {
      case MessageKind::error:
        icon = QMessageBox::Warning;
        break;
      case MessageKind::information:
        icon = QMessageBox::Information;
        break;
      case MessageKind::plain:
        caption = QString::fromUtf8(kApplicationTitle);
        break;
    }
    // A hidden owner (during start-up) would keep the box off-centre.
    QWidget* parent = owner.isVisible() ? &owner : nullptr;
    MessageBoxes::show(parent, QString::fromStdString(message.Render()), caption, icon);
  }
  if (progress != nullptr) {
    progress->Empty();
  }
}

}  // namespace kaldor
