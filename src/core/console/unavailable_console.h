#pragma once
// Stands in for the console while no link could be set up or bound (a RAM
// image that cannot be read, ports the system will not grant): the first
// command of an operation is refused with the reason, and nothing is sent.

#include <string>

#include "core/console/console.h"
#include "core/support/notifier.h"

namespace kaldor {

class UnavailableConsole final : public Console {
 public:
  UnavailableConsole(const std::string& reason, Notifier& notifier)
      : text_("コンソールにつながっていないため、操作できません。\n" + reason), notifier_(notifier) {}

  Status read(std::uint32_t, std::span<std::uint8_t>) override { return Refuse(); }
  Status writeBlock(std::uint32_t, std::span<const std::uint8_t>) override { return Refuse(); }
  // The operation's first command has already told the user; the next
  // operation tells again.
  Status finish() override { return Error::linkUnavailable; }

 private:
  Status Refuse() {
    notifier_.Notify(text_, "ERROR", MessageKind::error);
    return Error::linkUnavailable;
  }

  std::string text_;
  Notifier& notifier_;
};

}  // namespace kaldor
