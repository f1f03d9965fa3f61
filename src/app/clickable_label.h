#pragma once
// A label or picture that reports a click of the left mouse button.

#include <QLabel>

namespace kaldor {

class ClickableLabel final : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kaldor
