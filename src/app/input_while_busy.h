#pragma once
// While the link works, the user's input to the window is dropped, except
// on the stop button; Escape presses that button when it is shown. The
// window goes on painting and shows the busy cursor meanwhile.

#include <QObject>

class QAbstractButton;
class QWidget;

namespace kaldor {

class InputWhileBusy final : public QObject {
 public:
  InputWhileBusy(QWidget& window, QAbstractButton& stop);

  // Installed on the application for the time of one operation.
  void Begin();
  void End();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  QAbstractButton& stop_;
  bool active_ = false;
};

}  // namespace kaldor
