#pragma once
// Test doubles that remember what the core told the user.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/support/notifier.h"

namespace kaldor::test {

struct Message {
  std::string text;
  std::string caption;
  MessageKind kind;
  friend bool operator==(const Message&, const Message&) = default;
  // A failed expectation shows the texts, not the bytes of the object.
  friend void PrintTo(const Message& m, std::ostream* os) { *os << "{\"" << m.text << "\", \"" << m.caption << "\"}"; }
};

class RecordingNotifier final : public Notifier {
 public:
  void Notify(std::string_view text, std::string_view caption, MessageKind kind) override {
    messages.push_back({std::string(text), std::string(caption), kind});
  }
  std::vector<Message> messages;
};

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

}  // namespace kaldor::test
