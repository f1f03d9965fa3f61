#include "core/game/game_check.h"

#include <algorithm>

#include "core/console/main_ram.h"
#include "core/game/horse_list.h"
#include "core/game/horse_name.h"
#include "core/game/horse_page.h"
#include "core/game/horse_record.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/support/little_endian.h"

namespace kaldor {
namespace {

static_assert(kGameCheckFrom == kFundsAddress - 0x80000000);
static_assert(kGameCheckTo == kDefaultHorseBase - 0x80000000 + kHorseRecordSize);
static_assert(kGameCheckFrom + kGameCheckYear == kYearAddress - 0x80000000);

// The part's offset of a console address at or after the funds.
std::size_t At(std::uint32_t address) { return *MainRamOffset(address) - kGameCheckFrom; }

bool NameInGameCode(std::span<const std::uint8_t> part, std::int16_t nameIndex) {
  const std::uint32_t address = HorseNameAddress(nameIndex);
  if (nameIndex < 0 || address < kFundsAddress || address + kHorseNameSize > kDefaultHorseBase) return false;
  const std::size_t from = At(address);
  // At least one letter; the name ends at its first zero or fills its slot.
  if (part[from] == 0) return false;
  for (std::size_t i = 0; i < kHorseNameSize && part[from + i] != 0; ++i) {
    if (part[from + i] < kFirstNameCode || part[from + i] > kLastNameCode) return false;
  }
  return true;
}

// The fields the game keeps in ranges first (cheap, and most of what is no
// horse fails them), then the name its slot holds.
bool HorseInRange(std::span<const std::uint8_t> part, std::span<const std::uint8_t> record) {
  using R = HorseRecord;
  return range::kDirtAptitude.Contains(record[R::kDirtAptitude]) && range::kHealth.Contains(record[R::kHealth]) &&
         range::kFatigue.Contains(record[R::kFatigue]) &&
         range::kFatigueRecovery.Contains(record[R::kFatigueRecovery]) &&
         range::kJockeyPriority.Contains(record[R::kJockeyPriority]) &&
         NameInGameCode(part, static_cast<std::int16_t>(LoadLe16(record.subspan(R::kNameIndex).first<2>())));
}

// Horse 0's record within the part.
constexpr std::uint32_t kHorse0 = kDefaultHorseBase - kFundsAddress;

// A field of one byte in a spinner's range (a range wider than a byte does
// not compile).
consteval RamByte InRange(std::uint32_t offset, SpinnerRange range) {
  if (range.min < 0 || range.max > 0xFF) throw "not a range of one byte";
  return {offset, static_cast<std::uint8_t>(range.min), static_cast<std::uint8_t>(range.max)};
}

constexpr RamByte kCheckBytes[] = {
    InRange(kHorse0 + HorseRecord::kDirtAptitude, range::kDirtAptitude),
    InRange(kHorse0 + HorseRecord::kHealth, range::kHealth),
    {kMonthWeekAddress - kFundsAddress, 0, 47},
    InRange(kHorse0 + HorseRecord::kFatigue, range::kFatigue),
    InRange(kHorse0 + HorseRecord::kFatigueRecovery, range::kFatigueRecovery),
    InRange(kHorse0 + HorseRecord::kJockeyPriority, range::kJockeyPriority),
    {kYearAddress - kFundsAddress + 1, 0, 0x7F},
    {kHorse0 + HorseRecord::kNameIndex + 1, 0, 0x7F},
};

}  // namespace

std::span<const RamByte> GameCheckBytes() { return kCheckBytes; }

RamCheck GameRamCheck() { return {kGameCheckFrom, kGameCheckTo, HoldsTheGame, kGameCheckYear, kCheckBytes}; }

bool HoldsTheGame(std::span<const std::uint8_t> part) {
  if (part.size() < kGameCheckTo - kGameCheckFrom) return false;
  if (part[At(kMonthWeekAddress)] >= 48) return false;
  const std::uint16_t year = LoadLe16(part.subspan(At(kYearAddress)).first<2>());
  if (year < 1 || year > 32767) return false;
  for (std::uint32_t number = 0; number < kGameCheckHorses; ++number) {
    const auto record = part.subspan(At(HorseRecordAddress(kDefaultHorseBase, number, Stride::down)), kHorseRecordSize);
    if (HorseInRange(part, record)) continue;
    // Past horse 0 an unused slot is no fault.
    if (number == 0 || !std::all_of(record.begin(), record.end(), [](std::uint8_t b) { return b == 0; })) return false;
  }
  return true;
}

}  // namespace kaldor
