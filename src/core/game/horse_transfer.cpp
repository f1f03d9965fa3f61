#include "core/game/horse_transfer.h"

#include <array>
#include <cstdio>

#include "core/console/main_ram.h"
#include "core/game/horse_list.h"
#include "core/support/text_scans.h"

namespace kaldor {
std::uint32_t HorseRecordAddress(std::uint32_t base, std::uint32_t number, Stride stride) {
  // Unsigned arithmetic: a base near either end of the address space wraps,
  // and the range check refuses what does not land in main RAM.
  return stride == Stride::down ? base - number * kStrideDown : base + number * kStrideUp;
}

std::uint32_t HorseNameAddress(std::int16_t nameIndex) {
  const auto offset = static_cast<std::uint32_t>(9 * static_cast<std::int32_t>(nameIndex));
  return kHorseNameSlots + offset;
}

std::optional<std::uint32_t> ParseBaseAddress(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsScanBlank(text[i])) ++i;
  // "0x" counts as a prefix only when a hex digit follows it; otherwise the
  // 0 is the number and the x the first character after it.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      HexDigitValue(text[i + 2]) >= 0) {
    i += 2;
  }
  std::uint64_t value = 0;
  bool any = false;
  for (; i < text.size(); ++i) {
    const int digit = HexDigitValue(text[i]);
    if (digit < 0) break;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) return std::nullopt;
    any = true;
  }
  if (!any) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

Message BadBaseAddressMessage(std::string_view text) {
  return ErrorMessage(KT("support", "ERROR"),
                      {KT("game", "ベースアドレス「%1」を16進数のアドレスとして読めません。\n何も送信していません。"),
                       {std::string(text)}});
}

std::string AddressText(std::uint32_t address) {
  std::array<char, 9> text{};
  std::snprintf(text.data(), text.size(), "%X", static_cast<unsigned>(address));
  return text.data();
}

Status CheckHorseRange(std::uint32_t address, std::uint32_t count, Messages& messages) {
  if (InMainRam(address, count)) return {};
  messages.Add(ErrorMessage(
      KT("support", "ERROR"),
      {KT("game", "アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、読み書きしませんでした。"),
       {AddressText(address), std::to_string(count)}}));
  return Error::refused;
}

Status ReadHorse(Console& console, std::uint32_t address, CurrentHorse& horse, Messages& messages) {
  if (Status s = CheckHorseRange(address, kHorseRecordSize, messages); !s) return s;

  // The reads land in scratch buffers: the current horse changes only when
  // both record and name arrived whole.
  CurrentHorse received;
  const Status status = RunOperation(console, [&]() -> Status {
    if (Status s = console.read(address, received.currentHorse.bytes()); !s) return s;
    // The name lies where the record just received says it does.
    const std::uint32_t nameAddress = HorseNameAddress(received.currentHorse.nameIndex());
    if (Status s = CheckHorseRange(nameAddress, kHorseNameSize, messages); !s) return s;
    return console.read(nameAddress, received.currentHorseName);
  });
  if (status) horse = received;
  return status;
}

Status WriteHorse(Console& console, std::uint32_t address, const CurrentHorse& horse, Messages& messages) {
  const std::uint32_t nameAddress = HorseNameAddress(horse.currentHorse.nameIndex());
  if (Status s = CheckHorseRange(address, kHorseRecordSize, messages); !s) return s;
  if (Status s = CheckHorseRange(nameAddress, kHorseNameSize, messages); !s) return s;

  return RunOperation(console, [&]() -> Status {
    if (Status s = console.writeBlock(address, horse.currentHorse.bytes()); !s) return s;
    return console.writeBlock(nameAddress, horse.currentHorseName);
  });
}

Status WriteHorseOver(Console& console, std::uint32_t address, CurrentHorse& horse, Messages& messages) {
  if (Status s = CheckHorseRange(address, kHorseRecordSize, messages); !s) return s;

  CurrentHorse written = horse;
  const Status status = RunOperation(console, [&]() -> Status {
    HorseRecord target;
    if (Status s = console.read(address, target.bytes()); !s) return s;
    written.currentHorse.setNameIndex(target.nameIndex());
    const std::uint32_t nameAddress = HorseNameAddress(written.currentHorse.nameIndex());
    if (Status s = CheckHorseRange(nameAddress, kHorseNameSize, messages); !s) return s;
    if (Status s = console.writeBlock(address, written.currentHorse.bytes()); !s) return s;
    // A slot the game does not use names no name slot of its own (its index
    // is 0, horse 0's): the name is not written there.
    if (EmptyRecord(target)) return {};
    return console.writeBlock(nameAddress, written.currentHorseName);
  });
  if (status.error() != Error::refused) horse = written;
  return status;
}

}  // namespace kaldor
