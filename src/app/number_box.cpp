#include "app/number_box.h"

#include <QKeyEvent>

#include "core/support/text_scans.h"

namespace kaldor {
namespace {

std::optional<int> NumberIn(const QString& text, int minimum, int maximum) {
  const std::optional<std::int64_t> number = ScanNumber(text.toStdString());
  if (!number || *number < minimum || *number > maximum) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

}  // namespace

std::optional<int> TypedNumber(const QSpinBox& box) { return NumberIn(box.cleanText(), box.minimum(), box.maximum()); }

// Anything may be typed; only a number of the range counts.
QValidator::State NumberBox::validate(QString& input, int&) const {
  return NumberIn(input, minimum(), maximum()) ? QValidator::Acceptable : QValidator::Intermediate;
}

int NumberBox::valueFromText(const QString& text) const {
  return NumberIn(text, minimum(), maximum()).value_or(value());
}

// Leaving the box keeps what it cannot read, for the button to refuse.
void NumberBox::focusOutEvent(QFocusEvent* event) {
  if (!TypedNumber(*this)) {
    QWidget::focusOutEvent(event);
    return;
  }
  QSpinBox::focusOutEvent(event);
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !TypedNumber(*this)) {
    event->ignore();
    return;
  }
  QSpinBox::keyPressEvent(event);
}

}  // namespace kaldor
