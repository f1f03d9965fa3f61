/*
 * Opens the modal boxes and text prompts, or answers them without opening anything. Both show and
 * askText first look at the shared static state: in test mode, or with an answer preset, they
 * record what would have been shown, run the callback and return at once. ask and mayReplace end
 * in show, so presets and test mode reach them too.
 */
#include "app/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>

#include <utility>

namespace kaldor {

std::optional<QMessageBox::StandardButton> MessageBoxes::nextAnswer_;
std::optional<std::optional<QString>> MessageBoxes::nextText_;
bool MessageBoxes::testMode_ = false;
std::function<void(const MessageBoxes::Shown&)> MessageBoxes::onShown_;
QList<MessageBoxes::Shown> MessageBoxes::shown_;

QMessageBox::StandardButton MessageBoxes::show(QWidget* parent, const QString& text, const QString& caption,
                                               QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton) {
  if (testMode_ || nextAnswer_) {
    // A preset answer wins over the default button. With none in test mode, ask gives No, so
    // mayReplace refuses an existing file.
    const QMessageBox::StandardButton answer = nextAnswer_.value_or(defaultButton);
    // Used up before the callback runs, so the callback can preset the answer to the box after
    // this one.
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

bool MessageBoxes::ask(QWidget* parent, const QString& text, const QString& caption) {
  return show(parent, text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

bool MessageBoxes::mayReplace(QWidget* parent, const QString& path) {
  return !QFileInfo::exists(path) ||
         ask(parent,
             QCoreApplication::translate("kaldor", "「%1」はすでにあります。\n置き換えますか？")
                 .arg(QDir::toNativeSeparators(path)),
             QString::fromUtf8(kApplicationTitle));
}

std::optional<QString> MessageBoxes::askText(QWidget* parent, const QString& text, const QString& caption) {
  if (testMode_ || nextText_) {
    // The outer optional says whether an answer was preset, the inner one whether it is a text or
    // a cancel.
    const std::optional<QString> answer = nextText_.value_or(std::nullopt);
    nextText_.reset();
    shown_.append({text, caption, QMessageBox::Question});
    if (onShown_) {
      onShown_(shown_.back());
    }
    return answer;
  }
  // Tells OK on an empty line (an empty string) from a cancel (nullopt).
  bool given = false;
  const QString answer = QInputDialog::getText(parent, caption, text, QLineEdit::Normal, QString(), &given);
  return given ? std::optional(answer) : std::nullopt;
}

void MessageBoxes::setNextAnswer(QMessageBox::StandardButton button) { nextAnswer_ = button; }

void MessageBoxes::setNextText(std::optional<QString> text) { nextText_ = std::move(text); }

void MessageBoxes::setTestMode(bool on) { testMode_ = on; }

void MessageBoxes::setOnShown(std::function<void(const Shown&)> callback) { onShown_ = std::move(callback); }

const QList<MessageBoxes::Shown>& MessageBoxes::shown() { return shown_; }

void MessageBoxes::clearShown() { shown_.clear(); }

}  // namespace kaldor
