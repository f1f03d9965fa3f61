#pragma once
// The link's progress while an operation runs: the one thing the core reports
// as it happens (its messages are returned with the outcome of the call). The
// window shows it on its progress bar; the CLI and tests take NoProgress or a
// recorder.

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
};

// For callers that want no progress.
class NoProgress final : public LinkProgress {
 public:
  void Reset(std::uint16_t) override {}
  void Step() override {}
  void Clear() override {}
};

}  // namespace kaldor
