#pragma once
// The process link's choice of program on the settings page: an editable
// list that fills itself anew each time it opens, for the programs running
// now.

#include <QComboBox>

#include <functional>
#include <utility>

namespace kaldor {

// Whether the settings page offers to start an emulator the process link may
// read: only Linux's Yama needs it.
#ifdef _WIN32
inline constexpr bool kCanLaunch = false;
#else
inline constexpr bool kCanLaunch = true;
#endif

class ProcessListBox final : public QComboBox {
 public:
  explicit ProcessListBox(QWidget* parent) : QComboBox(parent) { setEditable(true); }
  // Runs each time the list is about to open.
  void setBeforeOpening(std::function<void()> fill) { fill_ = std::move(fill); }
  void showPopup() override {
    if (fill_) fill_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> fill_;
};

}  // namespace kaldor
