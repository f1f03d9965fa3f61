#pragma once
// What the core told the user, as the user reads it, and a progress bar
// that remembers where it stood.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/support/link_progress.h"
#include "core/support/message.h"

namespace kaldor::test {

struct Message {
  std::string text;
  std::string caption;
  MessageKind kind;
  friend bool operator==(const Message&, const Message&) = default;
  // A failed expectation shows the texts, not the bytes of the object.
  friend void PrintTo(const Message& m, std::ostream* os) { *os << "{\"" << m.text << "\", \"" << m.caption << "\"}"; }
};

// The messages as the user reads them: text, caption and kind.
inline std::vector<Message> Rendered(const std::vector<kaldor::Message>& messages) {
  std::vector<Message> shown;
  for (const kaldor::Message& m : messages) shown.push_back({m.Render(), m.RenderCaption(), m.kind});
  return shown;
}
inline std::vector<Message> Rendered(const Messages& messages) { return Rendered(messages.list()); }

// Keeps what editor calls said, in order, and gives back their values:
// heard(editor.SetFunds("5")).
class Heard {
 public:
  template <typename T>
  T operator()(Result<T> result) {
    messages_.insert(messages_.end(), result.messages.begin(), result.messages.end());
    return std::move(result.value);
  }
  const std::vector<kaldor::Message>& list() const { return messages_; }
  std::vector<kaldor::Message> Take() { return std::exchange(messages_, {}); }

 private:
  std::vector<kaldor::Message> messages_;
};
inline std::vector<Message> Rendered(const Heard& heard) { return Rendered(heard.list()); }

// Records the bar's position and maximum, and every position it stood at
// when reset or cleared.
class RecordingProgress final : public LinkProgress {
 public:
  void Reset(std::uint16_t max) override {
    position = 0;
    maximum = max;
    ++resets;
  }
  void Step() override { ++position; }
  void Clear() override {
    positionsAtClear.push_back(position);
    position = 0;
  }
  std::uint32_t position = 0;
  std::uint16_t maximum = 100;
  int resets = 0;
  std::vector<std::uint32_t> positionsAtClear;
};

// Records every wait an emulator link reports, and asks it to stop once it
// has reported stopAfter of them (never, by default).
class StoppingProgress final : public LinkProgress {
 public:
  explicit StoppingProgress(std::size_t stopAfter = SIZE_MAX) : stopAfter_(stopAfter) {}
  void Reset(std::uint16_t) override {}
  void Step() override {}
  void Clear() override {}
  void Waiting(std::chrono::milliseconds waited, std::chrono::milliseconds limit) override {
    waits.emplace_back(waited, limit);
  }
  bool StopAsked() const override { return waits.size() >= stopAfter_; }

  std::vector<std::pair<std::chrono::milliseconds, std::chrono::milliseconds>> waits;  // waited, limit

 private:
  std::size_t stopAfter_;
};

// The waits reported run forward and stay within their limit. Each wait of
// an operation (connecting, then the reply) is told from 0 against its own
// time-out, as the progress bar shows it: a report below the one before
// starts the next wait, and there are at most `waits` of them.
inline ::testing::AssertionResult WaitsRunForward(const StoppingProgress& progress, std::chrono::milliseconds limit,
                                                  std::size_t waits = 1) {
  std::chrono::milliseconds before{0};
  std::size_t seen = progress.waits.empty() ? 0 : 1;
  for (const auto& [waited, reportedLimit] : progress.waits) {
    if (waited < before) ++seen;
    if (reportedLimit != limit || waited > limit || seen > waits) {
      return ::testing::AssertionFailure()
             << "waited " << waited.count() << " ms of " << reportedLimit.count() << " ms after " << before.count()
             << " ms, in wait " << seen << " of at most " << waits;
    }
    before = waited;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kaldor::test
