#include "core/console/verifying_console.h"

#include <array>
#include <cstdio>
#include <vector>

#include "core/support/little_endian.h"

namespace kaldor {

Status VerifyingConsole::read(std::uint32_t address, std::span<std::uint8_t> out) {
  return inner_.read(address, out);
}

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
      if (differing++ == 0) first = i;
    }
  }
  if (differing == 0) return {};
  char text[256];
  std::snprintf(text, sizeof text,
                "書込みの確認で違いが見つかりました。\n$%08X から %zu バイトのうち %zu バイトが"
                "送った値と違います（最初は $%08X: 送信 %02X、読出し %02X）。",
                address, sent.size(), differing, static_cast<unsigned>(address + first), sent[first],
                held[first]);
  notifier_.Notify(text, "ERROR", MessageKind::error);
  return Error::mismatch;
}

}  // namespace kaldor
