#include "app/message_box.h"

#include <utility>

namespace kaldor {

std::optional<QMessageBox::StandardButton> MessageBox::nextAnswer_;
bool MessageBox::testMode_ = false;
std::function<void(const MessageBox::Shown&)> MessageBox::onShown_;
QList<MessageBox::Shown> MessageBox::shown_;

QMessageBox::StandardButton MessageBox::show(QWidget* parent, const QString& text, const QString& caption,
                                             QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) {
  if (testMode_ || nextAnswer_) {
    const QMessageBox::StandardButton answer = nextAnswer_.value_or(defaultButton);
    nextAnswer_.reset();
    shown_.append({text, caption, icon});
    if (onShown_) {
      onShown_(shown_.back());
    }
    return answer;
  }
  QMessageBox box(icon, caption, text, buttons, parent);
  box.setDefaultButton(defaultButton);
  const int answer = box.exec();
  return static_cast<QMessageBox::StandardButton>(answer);
}

bool MessageBox::ask(QWidget* parent, const QString& text, const QString& caption) {
  return show(parent, text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton button) { nextAnswer_ = button; }

void MessageBox::setTestMode(bool on) { testMode_ = on; }

void MessageBox::setOnShown(std::function<void(const Shown&)> callback) {
  onShown_ = std::move(callback);
}

const QList<MessageBox::Shown>& MessageBox::shown() { return shown_; }

void MessageBox::clearShown() { shown_.clear(); }

}  // namespace kaldor
