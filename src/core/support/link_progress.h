#pragma once
// The link's progress while an operation runs: the one thing the core reports
// as it happens (its messages are returned with the outcome of the call), and
// the one thing it asks: whether the user wants the operation stopped. The
// window shows it on its progress bar and offers its stop button; the CLI
// and tests take NoProgress or a recorder. The link calls it on the thread
// it works on.

#include <chrono>
#include <cstdint>

namespace kaldor {

// The progress bar that follows the busy polls of one byte: minimum 0,
// maximum and position unsigned 16-bit.
class LinkProgress {
 public:
  virtual ~LinkProgress() = default;
  // Position 0, then the given maximum.
  virtual void Reset(std::uint16_t maximum) = 0;
  // Advance the position by one.
  virtual void Step() = 0;
  // Position 0.
  virtual void Clear() = 0;
  // An emulator link waits for its peer: waited so far, of at most limit.
  virtual void Waiting(std::chrono::milliseconds /*waited*/, std::chrono::milliseconds /*limit*/) {}
  // The user asked to stop: an emulator link that waits gives up at once,
  // and the operation fails as when its peer stays silent. The cartridge's
  // bytes are not stopped halfway.
  virtual bool StopAsked() const { return false; }
};

// For callers that want no progress.
class NoProgress final : public LinkProgress {
 public:
  void Reset(std::uint16_t) override {}
  void Step() override {}
  void Clear() override {}
};

}  // namespace kaldor
