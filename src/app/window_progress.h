#pragma once
// The link's busy polls on the window's progress bar. A poll must stay cheap
// (the wait is counted in polls, not time), so the position lives in an
// integer and reaches the bar only every few milliseconds, and when a byte
// starts or ends with the bar not already showing that.

#include <QElapsedTimer>

#include <cstdint>

#include "core/support/link_progress.h"

class QProgressBar;

namespace kaldor {

class WindowProgress final : public LinkProgress {
 public:
  explicit WindowProgress(QProgressBar& bar);

  void Reset(std::uint16_t maximum) override;
  void Step() override {
    ++position_;
    // Look at the clock only now and then: reading it costs more than a step.
    if ((position_ & kStepsPerClockCheck) == 0 && timer_.elapsed() >= kPushIntervalMs) {
      Push();
    }
  }
  void Clear() override;

  // Shows the position now, e.g. before a message box opens over a failed wait.
  void Flush();

  std::uint32_t position() const { return position_; }

 private:
  static constexpr std::uint32_t kStepsPerClockCheck = 0xFF;  // every 256 steps
  static constexpr qint64 kPushIntervalMs = 10;

  void Push();

  QProgressBar& bar_;
  QElapsedTimer timer_;
  std::uint32_t position_ = 0;
  int maximum_ = 0;   // what the bar was told
  int shown_ = 0;     // what the bar shows
};

}  // namespace kaldor
