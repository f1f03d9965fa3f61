#include "core/cartridge/cartridge_console.h"

namespace kaldor {

// Once a byte went unanswered the cartridge is in an unknown place of its
// protocol; sending more would only pile on more unanswered bytes and
// messages. The next operation starts over with a greeting.

Status CartridgeConsole::read(std::uint32_t address, std::span<std::uint8_t> out) {
  if (timedOut_) return Error::linkTimeout;
  const Status status = Track(commands_.ReadMemory(address, out));
  // The read command itself stays silent about a missing "OK". Since a read
  // that did not complete is not used, the user has to hear why.
  if (status.error() == Error::noOk) {
    messages_.Add(
        ErrorMessage(KT("support", "ERROR"),
                     KT("cartridge", "読込みの終わりに\"OK\"が届きませんでした。\n読み込んだデータは使いません。")));
  }
  return status;
}

Status CartridgeConsole::writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) {
  if (timedOut_) return Error::linkTimeout;
  return Track(commands_.WriteBlock(address, data));
}

Status CartridgeConsole::writeByte(std::uint32_t address, std::uint8_t value) {
  if (timedOut_) return Error::linkTimeout;
  return Track(commands_.WriteByte(address, value).status);
}

Status CartridgeConsole::writeWord32(std::uint32_t address, std::uint32_t value) {
  if (timedOut_) return Error::linkTimeout;
  return Track(commands_.WriteWord32(address, value).status);
}

Status CartridgeConsole::finish() {
  if (timedOut_) {
    timedOut_ = false;
    return Error::linkTimeout;
  }
  // A failed greeting earlier in the operation does not keep it open: the
  // close greets again on its own.
  return commands_.FinishTransfer().status;
}

Status CartridgeConsole::Track(Status status) {
  if (status.error() == Error::linkTimeout) timedOut_ = true;
  return status;
}

}  // namespace kaldor
