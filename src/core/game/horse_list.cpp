/*
 * Reads a run of horses into a scratch vector with two batched requests, records first and names
 * second, because a name's address is known only from its record. The vector is cut at the first
 * horse outside main RAM and reaches the caller only if both requests succeed.
 */
#include "core/game/horse_list.h"

#include <algorithm>

#include "core/console/main_ram.h"

namespace kaldor {

Status ReadHorseList(Console& console, std::uint32_t base, std::uint32_t first, std::uint32_t count, Stride stride,
                     std::vector<ListedHorse>& horses, Messages& messages) {
  std::vector<ListedHorse> read;
  // Counting by n - first stays right even where first + count would overflow 32 bits.
  for (std::uint32_t n = first; n - first < count; ++n) {
    const std::uint32_t address = HorseRecordAddress(base, n, stride);
    if (!InMainRam(address, kHorseRecordSize)) break;
    read.push_back({n, address, {}});
  }
  // A count of 0 also ends here: success if the first address is valid, with horses left
  // unchanged.
  if (read.empty()) return CheckHorseRange(HorseRecordAddress(base, first, stride), kHorseRecordSize, messages);

  const Status status = RunOperation(console, [&]() -> Status {
    std::vector<ReadRange> ranges;
    // The data lands inside the elements of read, so the vector must not grow before readMany
    // returns.
    for (ListedHorse& horse : read) ranges.push_back({horse.address, horse.horse.currentHorse.bytes()});
    if (Status s = console.readMany(ranges); !s) return s;

    // The names lie where the records just read say they do.
    const auto outside = std::find_if(read.begin(), read.end(), [](const ListedHorse& horse) {
      return !InMainRam(HorseNameAddress(horse.horse.currentHorse.nameIndex()), kHorseNameSize);
    });
    if (outside == read.begin()) {
      return CheckHorseRange(HorseNameAddress(outside->horse.currentHorse.nameIndex()), kHorseNameSize, messages);
    }
    // Later horses go too, even those whose own names are in range.
    read.erase(outside, read.end());
    ranges.clear();
    for (ListedHorse& horse : read) {
      ranges.push_back({HorseNameAddress(horse.horse.currentHorse.nameIndex()), horse.horse.currentHorseName});
    }
    return console.readMany(ranges);
  });
  if (status) horses = std::move(read);
  return status;
}

bool EmptyRecord(const HorseRecord& record) {
  return std::all_of(record.bytes().begin(), record.bytes().end(), [](std::uint8_t b) { return b == 0; });
}

std::string EmptySlotText() { return Phrase(KT("game", "（空き）")).Render(); }

}  // namespace kaldor
