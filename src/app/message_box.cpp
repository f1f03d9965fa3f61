#include "app/message_box.h"

#include <utility>

namespace kaldor {

std::optional<QMessageBox::StandardButton> MessageBox::nextAnswer_;
bool MessageBox::testMode_ = false;
std::function<void(const MessageBox::Shown&)> MessageBox::onShown_;
QList<MessageBox::Shown> MessageBox::shown_;

QMessageBox::StandardButton MessageBox::show(QWidget* parent, const QString& text,
                                             const QString& caption, QMessageBox::Icon icon) {
  if (testMode_ || nextAnswer_) {
    const QMessageBox::StandardButton answer = nextAnswer_.value_or(QMessageBox::Ok);
    nextAnswer_.reset();
    shown_.append({text, caption, icon});
    if (onShown_) {
      onShown_(shown_.back());
    }
    return answer;
  }
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.exec();
  return QMessageBox::Ok;
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton button) { nextAnswer_ = button; }

void MessageBox::setTestMode(bool on) { testMode_ = on; }

void MessageBox::setOnShown(std::function<void(const Shown&)> callback) {
  onShown_ = std::move(callback);
}

const QList<MessageBox::Shown>& MessageBox::shown() { return shown_; }

void MessageBox::clearShown() { shown_.clear(); }

}  // namespace kaldor
