/*
 * Passes each write to the wrapped console, then reads the same range back and compares it byte by
 * byte with what was sent. An inner failure is returned as it is, with no read-back. A difference
 * adds one message to messages_ and becomes Error::mismatch. Reads and finish() go straight
 * through.
 */
#include "core/console/verifying_console.h"

#include <array>
#include <string>
#include <vector>

#include "core/support/little_endian.h"
#include "core/support/text_scans.h"

namespace kaldor {

Status VerifyingConsole::read(std::uint32_t address, std::span<std::uint8_t> out) { return inner_.read(address, out); }

Status VerifyingConsole::writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) {
  if (Status s = inner_.writeBlock(address, data); !s) return s;
  return Verify(address, data);
}

Status VerifyingConsole::writeByte(std::uint32_t address, std::uint8_t value) {
  if (Status s = inner_.writeByte(address, value); !s) return s;
  const std::array<std::uint8_t, 1> sent{value};
  return Verify(address, sent);
}

Status VerifyingConsole::writeWord32(std::uint32_t address, std::uint32_t value) {
  if (Status s = inner_.writeWord32(address, value); !s) return s;
  // Compared in memory order, least significant byte first: 0x11223344 is expected back as 44 33
  // 22 11.
  return Verify(address, Le32Bytes(value));
}

Status VerifyingConsole::finish() { return inner_.finish(); }

Status VerifyingConsole::Verify(std::uint32_t address, std::span<const std::uint8_t> sent) {
  std::vector<std::uint8_t> held(sent.size());
  if (Status s = inner_.read(address, held); !s) return s;
  std::size_t differing = 0;
  std::size_t first = sent.size();
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (held[i] != sent[i]) {
      // The count is tested before it is raised, so later differences leave first alone: if bytes
      // 2 and 5 differ, first is 2 and differing ends at 2.
      if (differing++ == 0) first = i;
    }
  }
  if (differing == 0) return {};
  const auto where = [](std::uint32_t at) { return "$" + HexAddress(at); };
  const auto byte = [](std::uint8_t value) {
    std::string text;
    AppendHexByte(text, value);
    return text;
  };
  messages_.Add(ErrorMessage(
      KT("support", "ERROR"),
      {KT("console",
          "書込みの確認で違いが見つかりました。\n%1 から %2 バイトのうち %3 バイトが送った値と違います（最初は %4: 送信 %5、読出し %6）。"),
       {where(address), std::to_string(sent.size()), std::to_string(differing),
        where(static_cast<std::uint32_t>(address + first)), byte(sent[first]), byte(held[first])}}));
  return Error::mismatch;
}

}  // namespace kaldor
