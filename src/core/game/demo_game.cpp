#include "core/game/demo_game.h"

#include <array>

#include "core/game/horse_name.h"
#include "core/game/horse_record.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/console/main_ram.h"
#include "core/support/little_endian.h"

namespace kaldor {
namespace {

constexpr std::int32_t kDemoFunds = 1234567;
constexpr std::uint16_t kDemoYear = 3;
constexpr std::uint8_t kDemoMonthWeek = 13;  // month 4, week 2

// The fields of one demo horse, as raw record bytes.
struct DemoHorse {
  std::int16_t nameIndex;
  std::uint8_t ageSex;
  std::uint8_t coatColour;  // some with high bits set, which no edit may touch
  std::uint8_t baseWeight;
  std::int8_t weightOffset;
  std::uint8_t speed, speedMax, stamina, staminaMax, guts, gutsMax, temper, temperMax;
  std::uint8_t condition;  // high bits set on some, as with the colour
  std::uint8_t fatigue, fatigueRecovery, dirtAptitude, health, jockeyPriority, growthType;
  std::uint8_t specialState;
};

// Horse n lies at the default base - n * 0x960. Its name slot is not n, so
// that a name shown comes visibly from nameIndex.
constexpr std::array<DemoHorse, 8> kDemoHorses = {{
    // age 4 牡 鹿毛, 500 kg -> 506 kg
    {0, 0x0C, 0x01, 122, 3, 110, 130, 95, 115, 80, 100, 70, 85, 0x08, 10, 70, 6, 8, 80, 1, 0},
    // age 3 牝 白毛 (high bits 0xA), 480 kg -> 476 kg, condition 12 (high bits 0x3)
    {3, 0x09, 0xA7, 0x70, -2, 90, 120, 80, 110, 70, 100, 60, 90, 0x3C, 5, 60, 5, 7, 50, 2, 0},
    // age 2 牝 芦毛, 440 kg -> 428 kg
    {1, 0x05, 0x05, 92, -6, 60, 140, 55, 120, 40, 90, 75, 95, 0x5A, 0, 85, 3, 9, 30, 4, 0},
    // age 6 騙 黒鹿毛 (high bits 0xF), 530 kg, in a special state
    {2, 0x16, 0xF2, 137, 0, 100, 100, 100, 100, 88, 95, 50, 60, 0x07, 40, 40, 9, 5, 100, 0, 3},
    // age 5 牡 ﾒﾝｺ栃栗毛, 470 kg -> 450 kg
    {4, 0x10, 0x0B, 107, -10, 130, 140, 120, 125, 110, 120, 90, 100, 0xC4, 20, 100, 10, 10, 90, 3, 0},
    // age 1 牝 青毛 (high bit 0x1), 400 kg -> 410 kg
    {5, 0x01, 0x16, 72, 5, 20, 150, 15, 130, 10, 110, 30, 80, 0x0F, 0, 50, 1, 6, 0, 5, 0},
    // age 8 法 白毛, 620 kg -> 540 kg, tired out
    {6, 0x1F, 0x07, 182, -40, 70, 75, 65, 70, 90, 92, 40, 45, 0x00, 100, 10, 4, 3, 20, 6, 1},
    // age 12 牝 ﾒﾝｺ青毛 (high bit 0x8), 456 kg -> 416 kg
    {7, 0x2D, 0x8E, 100, -20, 50, 60, 45, 55, 35, 50, 20, 40, 0x2B, 60, 30, 7, 2, 60, 9, 0},
}};

// Name slots 0..7 in the game's code. Slot 3 has bytes after its zero that
// are no part of the name; slot 4 fills all nine bytes.
constexpr std::array<HorseNameRecord, 8> kDemoNames = {{
    {51, 61, 44, 0, 0, 0, 0, 0, 0},            // ハヤテ
    {57, 46, 57, 31, 89, 0, 0, 0, 0},          // ミナミカゼ
    {37, 73, 28, 67, 109, 0, 0, 0, 0},         // ショウリ！
    {36, 33, 66, 0, 37, 38, 39, 40, 41},       // サクラ
    {102, 104, 33, 45, 67, 101, 70, 101, 95},  // ヴィクトリーロード
    {79, 81, 36, 38, 0, 0, 0, 0, 0},           // ペガサス
    {43, 32, 57, 40, 28, 0, 0, 0, 0},          // ツキミソウ
    {100, 65, 87, 72, 101, 68, 0, 0, 0},       // ボンジュール
}};

HorseRecord MakeRecord(std::uint32_t n, const DemoHorse& h) {
  HorseRecord r;
  // Bytes the editor does not understand get a pattern of their own per
  // horse, so that a change to any of them shows.
  for (std::size_t i = 0; i < kHorseRecordSize; ++i) {
    r.bytes()[i] = static_cast<std::uint8_t>((i * 7 + n * 31 + 0x3D) & 0xFF);
  }
  r.setNameIndex(h.nameIndex);
  r.setAgeSex(h.ageSex);
  r.setCoatColour(h.coatColour);
  r.setBaseWeight(h.baseWeight);
  r.setWeightOffset(h.weightOffset);
  r.setSpeed(h.speed);
  r.setSpeedMax(h.speedMax);
  r.setStamina(h.stamina);
  r.setStaminaMax(h.staminaMax);
  r.setGuts(h.guts);
  r.setGutsMax(h.gutsMax);
  r.setTemper(h.temper);
  r.setTemperMax(h.temperMax);
  r.setCondition(h.condition);
  r.setFatigue(h.fatigue);
  r.setFatigueRecovery(h.fatigueRecovery);
  r.setDirtAptitude(h.dirtAptitude);
  r.setHealth(h.health);
  r.setJockeyPriority(h.jockeyPriority);
  r.setGrowthType(h.growthType);
  r.setSpecialState(h.specialState);
  return r;
}

// Copies bytes to a console address of the 0x80000000 mirror; whatever would
// fall outside the given RAM is left out.
template <typename Bytes>
void Put(std::span<std::uint8_t> ram, std::uint32_t address, const Bytes& bytes) {
  const std::uint32_t offset = address - kMainRamMirrors[1];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t at = offset + i;
    if (at < ram.size()) ram[at] = static_cast<std::uint8_t>(bytes[i]);
  }
}

}  // namespace

void WriteDemoGame(std::span<std::uint8_t> ram) {
  Put(ram, kFundsAddress, Le32Bytes(static_cast<std::uint32_t>(kDemoFunds)));
  Put(ram, kYearAddress, Le16Bytes(kDemoYear));
  Put(ram, kMonthWeekAddress, std::array<std::uint8_t, 1>{kDemoMonthWeek});

  for (std::uint32_t n = 0; n < kDemoHorses.size(); ++n) {
    const HorseRecord record = MakeRecord(n, kDemoHorses[n]);
    Put(ram, HorseRecordAddress(kDefaultHorseBase, n, Stride::down), record.bytes());
  }
  for (std::size_t k = 0; k < kDemoNames.size(); ++k) {
    Put(ram, HorseNameAddress(static_cast<std::int16_t>(k)), kDemoNames[k]);
  }
}

std::vector<std::uint8_t> DemoGameRam() {
  std::vector<std::uint8_t> ram(kMainRamSize, 0);
  WriteDemoGame(ram);
  return ram;
}

}  // namespace kaldor
