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

// The bytes the search tries before the check: of every value a checked
// byte can take, each one the check accepts lies in the byte's range, on
// the demo game and on a ranch of one horse (whose slots 1 to 3 are unused).
// A range narrower than the check would pass over a game.
TEST(GameCheck, TheBytesTriedFirstRefuseNothingTheCheckAccepts) {
  std::vector<std::uint8_t> alone = DemoGameRam();
  for (std::size_t n = 1; n <= 3; ++n) std::fill_n(alone.begin() + static_cast<long>(Horse(n)), kHorseRecordSize, 0);
  ASSERT_TRUE(Check(alone));
  const RamCheck check = GameRamCheck();
  ASSERT_EQ(check.bytes.size(), 8u);
  EXPECT_EQ(check.bytes.front().offset, Horse(0) + HorseRecord::kDirtAptitude - kGameCheckFrom);
  for (const std::vector<std::uint8_t>& ram : {DemoGameRam(), alone}) {
    const std::vector<std::uint8_t> part(ram.begin() + kGameCheckFrom, ram.begin() + kGameCheckTo);
    for (const RamByte& byte : check.bytes) {
      ASSERT_LT(byte.offset, part.size());
      int accepted = 0;
      for (int value = 0; value <= 0xFF; ++value) {
        std::vector<std::uint8_t> changed = part;
        changed[byte.offset] = static_cast<std::uint8_t>(value);
        if (!HoldsTheGame(changed)) continue;
        ++accepted;
        EXPECT_TRUE(value >= byte.min && value <= byte.max) << "offset " << byte.offset << ", value " << value;
      }
      EXPECT_GT(accepted, 0) << "offset " << byte.offset;
    }
  }
  // Each range is the field's own: every value in it passes where the rest
  // of the ranch does (the high bytes of the year and the name slot aside,
  // which the check reads with their low bytes).
  const std::vector<std::uint8_t> demo = DemoGameRam();
  for (const RamByte& byte : check.bytes.first(6)) {
    for (int value = byte.min; value <= byte.max; ++value) {
      std::vector<std::uint8_t> changed(demo.begin() + kGameCheckFrom, demo.begin() + kGameCheckTo);
      changed[byte.offset] = static_cast<std::uint8_t>(value);
      EXPECT_TRUE(HoldsTheGame(changed)) << "offset " << byte.offset << ", value " << value;
    }
  }
}

}  // namespace
}  // namespace kaldor
