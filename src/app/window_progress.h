#pragma once
// The link's progress on the window's progress bar. The link reports from
// its own thread (busy polls of a byte, or how long an emulator has been
// waited for against the time-out) into atomics; the window's thread puts
// them on the bar every few milliseconds while an operation runs, and asks
// the link to stop when the user presses the stop button.

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "core/support/link_progress.h"

class QProgressBar;

namespace kaldor {

class WindowProgress final : public LinkProgress {
 public:
  explicit WindowProgress(QProgressBar& bar);

  // ---- the link's thread ----
  void Reset(std::uint16_t maximum) override;
  void Step() override {
    // One thread writes: a plain load and store, no read-modify-write, keeps
    // a busy poll cheap.
    position_.store(position_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  }
  void Clear() override { position_.store(0, std::memory_order_relaxed); }
  void Waiting(std::chrono::milliseconds waited, std::chrono::milliseconds limit) override;
  bool StopAsked() const override { return stopAsked_.load(std::memory_order_relaxed); }

  // ---- the window's thread ----
  // An operation begins: no stop asked, no text on the bar, and the bar
  // follows the link until Finish.
  void Begin();
  // It has ended: the bar shows where the link stood.
  void Finish();
  void AskStop() { stopAsked_.store(true, std::memory_order_relaxed); }
  // Shows the position now, e.g. before a message box opens over a failed wait.
  void Flush();
  // Empties the bar, once the user has read why an operation stopped.
  void Empty();
  // Words on the bar until the next operation ("書込みました 12:34:56").
  void Say(const QString& text);

  std::uint32_t position() const { return position_.load(std::memory_order_relaxed); }

 private:
  static constexpr std::chrono::milliseconds kPushInterval{30};

  QProgressBar& bar_;
  QTimer timer_;
  std::atomic<std::uint32_t> position_{0};
  std::atomic<std::uint32_t> maximum_{0};
  std::atomic<bool> stopAsked_{false};
};

}  // namespace kaldor
