/*
 * Drops the user's input to one window between Begin and End through an event filter on the
 * application, which sees each event ahead of its receiver; painting and timers pass through
 * untouched.
 */
#include "app/input_while_busy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kaldor {
namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputWhileBusy::InputWhileBusy(QWidget& window, QAbstractButton& stop) : window_(window), stop_(stop) {}

void InputWhileBusy::Begin() {
  // A second Begin would push another override cursor, and the single restore in End would leave
  // it showing.
  if (active_) return;
  active_ = true;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  qApp->installEventFilter(this);
}

void InputWhileBusy::End() {
  if (!active_) return;
  active_ = false;
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
}

bool InputWhileBusy::eventFilter(QObject* watched, QEvent* event) {
  if (!IsUserInput(event->type())) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  // A dialog or popup is its own window(), so its input still passes.
  if (widget == nullptr || widget->window() != &window_) return false;
  if (widget == &stop_) return false;
  // With the button hidden or disabled, Escape is dropped like any other key.
  if (event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      stop_.isVisible() && stop_.isEnabled()) {
    stop_.click();
  }
  return true;
}

}  // namespace kaldor
