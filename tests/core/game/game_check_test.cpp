// The game's check, which the process link finds the game by: the demo
// game passes, and each thing the check looks at fails it when it leaves the
// ranges the game keeps.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/game/demo_game.h"
#include "core/game/game_check.h"
#include "core/game/horse_record.h"

namespace kaldor {
namespace {

bool Check(const std::vector<std::uint8_t>& ram) {
  return HoldsTheGame(std::span(ram).subspan(kGameCheckFrom, kGameCheckTo - kGameCheckFrom));
}

// Horse n's record in RAM (default base, stride down).
std::size_t Horse(std::size_t n) { return 0x0F1370 - n * 0x960; }

TEST(GameCheck, TheDemoGamePassesAndEmptyRamDoesNot) {
  EXPECT_TRUE(Check(DemoGameRam()));
  EXPECT_FALSE(Check(std::vector<std::uint8_t>(2 * 1024 * 1024)));
  // Too short a part is no game.
  const std::vector<std::uint8_t> ram = DemoGameRam();
  EXPECT_FALSE(HoldsTheGame(std::span(ram).subspan(kGameCheckFrom, 100)));
}

TEST(GameCheck, EachFieldOutsideItsRangeFailsIt) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> change;
    bool holds;
  };
  const Case cases[] = {
      {"year 0",
       [](auto& r) {
         r[0x0EE8E8] = 0;
         r[0x0EE8E9] = 0;
       },
       false},
      {"year 32768",
       [](auto& r) {
         r[0x0EE8E8] = 0;
         r[0x0EE8E9] = 0x80;
       },
       false},
      {"month/week byte 48", [](auto& r) { r[0x0EE8EC] = 48; }, false},
      {"month/week byte 47", [](auto& r) { r[0x0EE8EC] = 47; }, true},
      {"funds of any value", [](auto& r) { r[0x0EE8E4] = r[0x0EE8E5] = r[0x0EE8E6] = r[0x0EE8E7] = 0xFF; }, true},
      {"horse 0 unused", [](auto& r) { std::fill_n(r.begin() + static_cast<long>(Horse(0)), kHorseRecordSize, 0); },
       false},
      {"horse 3 unused", [](auto& r) { std::fill_n(r.begin() + static_cast<long>(Horse(3)), kHorseRecordSize, 0); },
       true},
      {"horse 1's name slot empty", [](auto& r) { r[0x0EF467 + 9 * 3] = 0; }, false},  // horse 1 is サクラ, slot 3
      {"a letter outside the game's code", [](auto& r) { r[0x0EF467 + 1] = 111; }, false},
      {"a name slot beyond the check's part",
       [](auto& r) {
         r[Horse(2) + 2] = 0xFF;
         r[Horse(2) + 3] = 0x7F;
       },
       false},
      {"a negative name slot", [](auto& r) { r[Horse(2) + 3] = 0x80; }, false},
      {"dirt aptitude 0", [](auto& r) { r[Horse(1) + HorseRecord::kDirtAptitude] = 0; }, false},
      {"health 11", [](auto& r) { r[Horse(0) + HorseRecord::kHealth] = 11; }, false},
      {"fatigue 101", [](auto& r) { r[Horse(0) + HorseRecord::kFatigue] = 101; }, false},
      {"fatigue recovery 101", [](auto& r) { r[Horse(0) + HorseRecord::kFatigueRecovery] = 101; }, false},
      {"jockey priority 101", [](auto& r) { r[Horse(0) + HorseRecord::kJockeyPriority] = 101; }, false},
      {"horse 4 anything",
       [](auto& r) { std::fill_n(r.begin() + static_cast<long>(Horse(4)), kHorseRecordSize, 0xFF); }, true},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> ram = DemoGameRam();
    c.change(ram);
    EXPECT_EQ(Check(ram), c.holds) << c.what;
  }
}

}  // namespace
}  // namespace kaldor
