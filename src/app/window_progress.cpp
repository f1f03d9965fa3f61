#include "app/window_progress.h"

#include <QProgressBar>

#include <algorithm>

namespace kaldor {

WindowProgress::WindowProgress(QProgressBar& bar)
    : bar_(bar), maximum_(bar.maximum()), shown_(bar.value()) {
  timer_.start();
}

void WindowProgress::Reset(std::uint16_t maximum) {
  position_ = 0;
  // A maximum of 0 would turn the bar into a busy indicator; an empty bar of
  // one unit looks the same as an empty bar of none.
  const int barMaximum = std::max(1, static_cast<int>(maximum));
  if (barMaximum != maximum_ || shown_ != 0) {
    maximum_ = barMaximum;
    Push();
  }
}

void WindowProgress::Clear() {
  position_ = 0;
  if (shown_ != 0) {
    Push();
  }
}

void WindowProgress::Flush() { Push(); }

void WindowProgress::Push() {
  // The bar's position is a 16-bit value that never passes its maximum.
  shown_ = static_cast<int>(std::min<std::uint32_t>(position_, static_cast<std::uint32_t>(maximum_)));
  if (bar_.maximum() != maximum_) {
    bar_.setRange(0, maximum_);
  }
  bar_.setValue(shown_);
  // The window handles no events while a link operation runs, so paint now.
  bar_.repaint();
  timer_.restart();
}

}  // namespace kaldor
