#pragma once
// The window's spinners: typed text is read by the program's number rule
// (blanks around, a sign, ASCII or full-width digits, "," between groups of
// three), and text it cannot read, or a number outside the range, stays as
// typed instead of silently falling back to the last value, so that the
// button that uses it can refuse it, naming the box (its accessible name).

#include <QSpinBox>

#include <optional>

namespace kaldor {

class NumberBox final : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The number a spinner's text gives within its range; nullopt when it gives
// none.
std::optional<int> TypedNumber(const QSpinBox& box);

}  // namespace kaldor
