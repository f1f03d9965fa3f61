#pragma once
// Every horse at a glance: a run of horses read in one operation, each
// record and the name it points to, for a list to pick one from.

#include <cstdint>
#include <string>
#include <vector>

#include "core/console/console.h"
#include "core/game/current_horse.h"
#include "core/game/horse_transfer.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

inline constexpr std::uint32_t kDefaultListCount = 32;
inline constexpr std::uint32_t kLargestList = 1000;

struct ListedHorse {
  std::uint32_t number = 0;
  std::uint32_t address = 0;
  CurrentHorse horse;

  friend bool operator==(const ListedHorse&, const ListedHorse&) = default;
};

// Horses first .. first + count - 1 at base and stride, in one operation:
// the records together, then the names they point to together, so that a
// link that can ask for several ranges at once does. The list stops before
// the first horse whose record or name would lie outside main RAM; when that
// leaves no horse, the read is refused with a message (before anything is
// sent, when it is the first record). horses changes only when the whole
// operation succeeded.
Status ReadHorseList(Console& console, std::uint32_t base, std::uint32_t first, std::uint32_t count, Stride stride,
                     std::vector<ListedHorse>& horses, Messages& messages);

// True for a record of 92 zero bytes: a slot the game does not use. Lists
// show it by its number and address and "（空き）" (EmptySlotText), with no
// other values: its zeros would read as a horse named after name slot 0.
bool EmptyRecord(const HorseRecord& record);
std::string EmptySlotText();

}  // namespace kaldor
