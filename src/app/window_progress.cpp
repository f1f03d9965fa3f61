#include "app/window_progress.h"

#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace kaldor {

WindowProgress::WindowProgress(QProgressBar& bar) : bar_(bar), maximum_(static_cast<std::uint32_t>(bar.maximum())) {
  timer_.setInterval(kPushInterval);
  QObject::connect(&timer_, &QTimer::timeout, &bar_, [this] { Flush(); });
}

void WindowProgress::Reset(std::uint16_t maximum) {
  position_.store(0, std::memory_order_relaxed);
  // A maximum of 0 would turn the bar into a busy indicator; an empty bar of
  // one unit looks the same as an empty bar of none.
  maximum_.store(std::max<std::uint32_t>(1, maximum), std::memory_order_relaxed);
}

void WindowProgress::Waiting(std::chrono::milliseconds waited, std::chrono::milliseconds limit) {
  constexpr auto kLargest = static_cast<std::int64_t>(std::numeric_limits<int>::max());
  // At least 1 for the reason given in Reset, at most int's largest because Flush casts to int:
  // 1500 ms waited of 5000 shows as 1500 of 5000.
  maximum_.store(static_cast<std::uint32_t>(std::clamp<std::int64_t>(limit.count(), 1, kLargest)),
                 std::memory_order_relaxed);
  position_.store(static_cast<std::uint32_t>(std::clamp<std::int64_t>(waited.count(), 0, kLargest)),
                  std::memory_order_relaxed);
}

void WindowProgress::Begin() {
  // Clears a stop asked during the last operation, so Begin must come before the link starts.
  stopAsked_.store(false, std::memory_order_relaxed);
  bar_.setTextVisible(false);
  timer_.start();
}

void WindowProgress::Finish() {
  // The last tick may be some 30 ms old, so the final position is pushed here.
  timer_.stop();
  Flush();
}

void WindowProgress::Flush() {
  const int maximum = static_cast<int>(maximum_.load(std::memory_order_relaxed));
  // The bar's position never passes its maximum.
  const int position = static_cast<int>(
      std::min<std::uint32_t>(position_.load(std::memory_order_relaxed), static_cast<std::uint32_t>(maximum)));
  if (bar_.maximum() != maximum) {
    bar_.setRange(0, maximum);
  }
  bar_.setValue(position);
}

void WindowProgress::Empty() {
  position_.store(0, std::memory_order_relaxed);
  Flush();
}

void WindowProgress::Say(const QString& text) {
  bar_.setFormat(text);
  bar_.setTextVisible(true);
}

}  // namespace kaldor
