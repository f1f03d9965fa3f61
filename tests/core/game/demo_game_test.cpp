/*
 * Checks the demo game that WriteDemoGame puts into a zeroed RAM image. The fixture writes it once
 * per test, and its helpers read it back by console address: At gives a byte, Record a horse
 * record, and Horse adds the name that the record's index points to. Regions builds on them to
 * list each area the demo may fill, which the layout tests use to look for overlaps and stray
 * bytes. The other tests check the values themselves and that the horse page gives each record
 * back unchanged.
 */
#include "core/game/demo_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game/horse_page.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/console/main_ram.h"

namespace kaldor {
namespace {

struct Region {
  std::string what;
  std::uint32_t address;
  std::uint32_t size;
};

class DemoGameTest : public ::testing::Test {
 protected:
  // The zero fill matters: the test for stray writes takes any non-zero byte outside the regions
  // as one the demo wrote.
  DemoGameTest() : ram(kMainRamSize, 0) { WriteDemoGame(ram); }

  std::uint8_t At(std::uint32_t address) const { return ram.at(*MainRamOffset(address)); }

  HorseRecord Record(std::uint32_t n) const {
    HorseRecord r;
    // With Stride::down, later horses lie at lower addresses, 0x960 bytes apart.
    const std::uint32_t address = HorseRecordAddress(kDefaultHorseBase, n, Stride::down);
    for (std::uint32_t i = 0; i < kHorseRecordSize; ++i) r.bytes()[i] = At(address + i);
    return r;
  }
  CurrentHorse Horse(std::uint32_t n) const {
    CurrentHorse horse{Record(n), {}};
    // The record must be read first, because its name index decides where the name lies: 9 bytes
    // per slot, so slot 3 begins 27 bytes after slot 0.
    const std::uint32_t nameAddress = HorseNameAddress(horse.currentHorse.nameIndex());
    for (std::uint32_t i = 0; i < kHorseNameSize; ++i) horse.currentHorseName[i] = At(nameAddress + i);
    return horse;
  }

  std::vector<Region> Regions() const {
    std::vector<Region> regions = {
        {"funds", kFundsAddress, 4}, {"year", kYearAddress, 2}, {"month/week", kMonthWeekAddress, 1}};
    for (std::uint32_t n = 0; n < 8; ++n) {
      regions.push_back({"horse " + std::to_string(n), HorseRecordAddress(kDefaultHorseBase, n, Stride::down),
                         static_cast<std::uint32_t>(kHorseRecordSize)});
      regions.push_back({"name of horse " + std::to_string(n), HorseNameAddress(Record(n).nameIndex()),
                         static_cast<std::uint32_t>(kHorseNameSize)});
    }
    return regions;
  }

  std::vector<std::uint8_t> ram;
};

TEST_F(DemoGameTest, RegionsLieInMainRamAndNeverOverlap) {
  const std::vector<Region> regions = Regions();
  for (std::size_t i = 0; i < regions.size(); ++i) {
    EXPECT_TRUE(InMainRam(regions[i].address, regions[i].size)) << regions[i].what;
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      // Regions are half-open, so one may end exactly where the next begins. Two horses sharing a
      // name slot would fail here.
      const bool apart = regions[i].address + regions[i].size <= regions[j].address ||
                         regions[j].address + regions[j].size <= regions[i].address;
      EXPECT_TRUE(apart) << regions[i].what << " overlaps " << regions[j].what;
    }
  }
}

TEST_F(DemoGameTest, WritesNothingOutsideItsRegions) {
  std::vector<std::uint8_t> rest = ram;
  for (const Region& r : Regions()) {
    std::fill_n(rest.begin() + *MainRamOffset(r.address), r.size, std::uint8_t{0});
  }
  EXPECT_EQ(std::count(rest.begin(), rest.end(), 0), static_cast<std::ptrdiff_t>(rest.size()));
}

TEST_F(DemoGameTest, RanchValues) {
  // Funds are little-endian: 87 D6 12 00 is 0x0012D687, or 1234567.
  EXPECT_EQ(At(0x800EE8E4), 0x87);
  EXPECT_EQ(At(0x800EE8E5), 0xD6);
  EXPECT_EQ(At(0x800EE8E6), 0x12);
  EXPECT_EQ(At(0x800EE8E7), 0x00);
  EXPECT_EQ(At(0x800EE8E8), 3);
  EXPECT_EQ(At(0x800EE8E9), 0);
  // Month and week share one byte, (month - 1) * 4 + (week - 1): month 4, week 2 gives 3 * 4 + 1 =
  // 13.
  EXPECT_EQ(At(0x800EE8EC), 13);
}

TEST_F(DemoGameTest, EightNamedHorses) {
  const char* names[] = {"ハヤテ",   "サクラ",     "ミナミカゼ",  "ショウリ！", "ヴィクトリーロード",
                         "ペガサス", "ツキミソウ", "ボンジュール"};
  for (std::uint32_t n = 0; n < 8; ++n) {
    EXPECT_EQ(DecodeHorseNameUtf8(Horse(n).currentHorseName), names[n]) << n;
  }
  // A name that fills its slot, and one with bytes after its end.
  const HorseNameRecord full = Horse(4).currentHorseName;
  EXPECT_EQ(std::count(full.begin(), full.end(), 0), 0);
  EXPECT_EQ(Horse(1).currentHorseName, (HorseNameRecord{36, 33, 66, 0, 37, 38, 39, 40, 41}));
}

TEST_F(DemoGameTest, EveryHorseSurvivesShowAndCollectUnchanged) {
  for (std::uint32_t n = 0; n < 8; ++n) {
    const CurrentHorse horse = Horse(n);
    HorsePage page;
    ShowHorse(horse, page);
    // CollectHorse writes into an existing record, so it gets a copy of the original to supply the
    // bytes the page does not show.
    HorseRecord collected = horse.currentHorse;
    CollectHorse(page, collected);
    EXPECT_EQ(collected, horse.currentHorse) << n;
  }
}

}  // namespace
}  // namespace kaldor
