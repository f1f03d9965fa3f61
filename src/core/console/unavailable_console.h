#pragma once
// Stands in for the console while no link could be set up or bound (a RAM
// image that cannot be read, ports the system will not grant): the first
// command of an operation is refused with the reason, and nothing is sent.

#include <utility>

#include "core/console/console.h"
#include "core/support/message.h"

namespace kaldor {

class UnavailableConsole final : public Console {
 public:
  UnavailableConsole(Phrase reason, Messages& messages)
      : message_(ErrorMessage(
            KT("support", "ERROR"),
            {KT("console", "コンソールにつながっていないため、操作できません。\n%1"), {std::move(reason)}})),
        messages_(messages) {}

  Status read(std::uint32_t, std::span<std::uint8_t>) override { return Refuse(); }
  Status writeBlock(std::uint32_t, std::span<const std::uint8_t>) override { return Refuse(); }
  // The operation's first command has already told the user; the next
  // operation tells again.
  Status finish() override { return Error::linkUnavailable; }

 private:
  Status Refuse() {
    messages_.Add(message_);
    return Error::linkUnavailable;
  }

  Message message_;
  Messages& messages_;
};

}  // namespace kaldor
