#pragma once
// How the core reaches the user: messages go out through a Notifier, link
// progress through a LinkProgress. The window implements them with message
// boxes and its progress bar, the CLI with stderr, tests with recorders.

#include <cstdint>
#include <string_view>

namespace kaldor {

enum class MessageKind {
  error,        // exclamation icon (flags 0x30)
  information,  // information icon (flags 0x40)
  plain,        // no icon, the application title as caption
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  // text and caption are UTF-8. Returns when the user has dismissed it.
  virtual void Notify(std::string_view text, std::string_view caption, MessageKind kind) = 0;
};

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

// For callers that want neither messages nor progress.
class SilentNotifier final : public Notifier {
 public:
  void Notify(std::string_view, std::string_view, MessageKind) override {}
};

class NoProgress final : public LinkProgress {
 public:
  void Reset(std::uint16_t) override {}
  void Step() override {}
  void Clear() override {}
};

}  // namespace kaldor
