#pragma once
// Stands in for the console when no link could be set up at all: every
// operation is refused with the reason, once, and nothing is sent.

#include <string>
#include <utility>

#include "core/link/console.h"
#include "core/notifier.h"

namespace kaldor {

class UnavailableConsole final : public Console {
 public:
  UnavailableConsole(std::string reason, Notifier& notifier)
      : reason_(std::move(reason)), notifier_(notifier) {}

  Status read(std::uint32_t, std::span<std::uint8_t>) override { return Refuse(); }
  Status writeBlock(std::uint32_t, std::span<const std::uint8_t>) override { return Refuse(); }
  Status writeByte(std::uint32_t, std::uint8_t) override { return Refuse(); }
  Status writeWord32(std::uint32_t, std::uint32_t) override { return Refuse(); }
  // The operation's first command has already told the user.
  Status finish() override { return Error::linkUnavailable; }

 private:
  Status Refuse() {
    notifier_.Notify(reason_, "ERROR", MessageKind::error);
    return Error::linkUnavailable;
  }

  std::string reason_;
  Notifier& notifier_;
};

}  // namespace kaldor
