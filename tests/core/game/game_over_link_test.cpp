// The game operations end to end: over the cartridge link to the simulated
// cartridge holding the demo game.

#include <gtest/gtest.h>

#include <vector>

#include "core/game/demo_game.h"
#include "core/game/horse_page.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/cartridge/byte_link.h"
#include "core/cartridge/cartridge_console.h"
#include "core/console/main_ram.h"
#include "core/cartridge/sim_cartridge.h"
#include "support/recorders.h"

namespace kaldor {
namespace {

using test::Rendered;
// The demo game in the simulated cartridge's RAM, and the link to it.
struct DemoLink {
  DemoLink() : ram(kMainRamSize, 0), cartridge(ram, settings), link(cartridge, settings, progress, said) {
    WriteDemoGame(ram);
    // Snapshot taken after the demo is written; tests edit a copy of it to state the whole RAM
    // they expect after a write.
    demo = ram;
  }

  // Members are built in the order declared here, so the RAM, settings, progress and recorder must
  // stay above the cartridge and link that are constructed from them, and the console must stay
  // below the link.
  std::vector<std::uint8_t> ram;
  std::vector<std::uint8_t> demo;
  PortSettings settings;
  NoProgress progress;
  Messages said;
  SimCartridge cartridge;
  ByteLink link;
  CartridgeConsole console{link};
};

std::uint32_t Horse(std::uint32_t n) { return HorseRecordAddress(kDefaultHorseBase, n, Stride::down); }

// The link setup is a struct of its own so that a test can also build fresh ones, as the
// failed-read test does for each fault.
class GameOverLinkTest : public ::testing::Test, protected DemoLink {};

TEST_F(GameOverLinkTest, ReadsTheRanch) {
  std::int32_t funds = 0;
  ASSERT_TRUE(ReadFunds(console, funds).ok());
  EXPECT_EQ(funds, 1234567);
  Calendar calendar;
  ASSERT_TRUE(ReadCalendar(console, calendar).ok());
  EXPECT_EQ(calendar, (Calendar{3, 4, 2}));
  EXPECT_TRUE(Rendered(said).empty());
}

TEST_F(GameOverLinkTest, WritesTheRanchAndNothingElse) {
  ASSERT_TRUE(WriteFunds(console, "-5", said).ok());
  ASSERT_TRUE(WriteCalendar(console, 12, 4).ok());
  std::vector<std::uint8_t> expected = demo;
  const std::uint32_t funds = *MainRamOffset(kFundsAddress);
  expected[funds] = expected[funds + 1] = expected[funds + 2] = expected[funds + 3] = 0xFF;
  // -5 is 0xFFFFFFFB, stored low byte first as FB FF FF FF, so only the first of the four bytes
  // differs from FF.
  expected[funds] = 0xFB;
  // Month 12, week 4 is the highest value: 11 * 4 + 3 = 47.
  expected[*MainRamOffset(kMonthWeekAddress)] = 47;
  EXPECT_EQ(ram, expected);

  std::int32_t read = 0;
  ASSERT_TRUE(ReadFunds(console, read).ok());
  EXPECT_EQ(read, -5);
}

TEST_F(GameOverLinkTest, ReadsAHorseAsThePageShowsIt) {
  CurrentHorse horse;
  ASSERT_TRUE(ReadHorse(console, Horse(1), horse, said).ok());
  HorsePage page;
  ShowHorse(horse, page);

  HorsePage expected;
  expected.name = "サクラ";
  expected.age = 3, expected.sex = 1, expected.colour = 7, expected.baseWeight = 480, expected.weight = 476;
  expected.speed = 90, expected.speedMax = 120, expected.stamina = 80, expected.staminaMax = 110;
  expected.guts = 70, expected.gutsMax = 100, expected.temper = 60, expected.temperMax = 90;
  expected.condition = 12, expected.fatigue = 5, expected.fatigueRecovery = 60, expected.dirtAptitude = 5;
  expected.health = 7, expected.jockeyPriority = 50, expected.growthType = 2;
  EXPECT_EQ(page, expected);
  EXPECT_EQ(horse.currentHorse.nameIndex(), 3);
  // Slot 3 starts 3 * 9 = 27 (0x1B) bytes after slot 0 at 0x800EF467.
  EXPECT_EQ(HorseNameAddress(horse.currentHorse.nameIndex()), 0x800EF482u);
}

TEST_F(GameOverLinkTest, AnEditedHorseGoesBackWithItsOpaqueBytesAndName) {
  CurrentHorse horse;
  ASSERT_TRUE(ReadHorse(console, Horse(3), horse, said).ok());
  // The special state must be non-zero beforehand, or the page's returnToNormal would have nothing
  // to clear and the check below would prove nothing.
  ASSERT_EQ(horse.currentHorse.specialState(), 3);
  HorsePage page;
  ShowHorse(horse, page);
  page.speed = 200;
  page.colour = 0;
  page.returnToNormal = true;
  CollectHorse(page, horse.currentHorse);
  ASSERT_TRUE(WriteHorse(console, Horse(3), horse, said).ok());

  std::vector<std::uint8_t> expected = demo;
  const std::uint32_t record = *MainRamOffset(Horse(3));
  expected[record + HorseRecord::kSpeed] = 200;
  // Colour 0 replaces only the low four bits; the high four, 0xF in the demo, come back as they
  // were read.
  expected[record + HorseRecord::kCoatColour] = 0xF0;
  expected[record + HorseRecord::kSpecialState] = 0;
  EXPECT_EQ(ram, expected);
  EXPECT_TRUE(Rendered(said).empty());
}

TEST_F(GameOverLinkTest, AFailedReadLeavesTheCurrentHorse) {
  // The record read takes 118 bytes: busy=120 falls in the name read.
  for (const char* fault : {"checksum", "magic", "no-ok", "busy=120"}) {
    // A new link for each fault keeps one fault's effects out of the next case.
    DemoLink sim;
    CurrentHorse horse;
    // A recognisable name makes a partial update visible. With busy=120 the record has already
    // arrived when the name read fails, so ReadHorse may change the caller's horse only once both
    // reads have succeeded.
    horse.currentHorseName = {26, 0, 0, 0, 0, 0, 0, 0, 0};
    const CurrentHorse before = horse;
    sim.cartridge.SetFault(*ParseSimFault(fault));
    EXPECT_FALSE(ReadHorse(sim.console, Horse(0), horse, sim.said).ok()) << fault;
    EXPECT_EQ(horse, before) << fault;
  }
}

TEST_F(GameOverLinkTest, ARefusedRangeSendsNoByte) {
  CurrentHorse horse;
  // Stepping down 0x960 from 0x80000100 gives 0x7FFFF7A0, below the start of main RAM.
  EXPECT_EQ(ReadHorse(console, HorseRecordAddress(0x80000100, 1, Stride::down), horse, said).error(), Error::refused);
  // This address is the last byte of the 2 MiB RAM, so a 92-byte record would run past the end
  // although its start is valid.
  EXPECT_EQ(WriteHorse(console, 0x801FFFFF, horse, said).error(), Error::refused);
  EXPECT_EQ(cartridge.exchangedBytes(), 0u);
  // Each refusal is told once, even though nothing went over the link.
  EXPECT_EQ(Rendered(said).size(), 2u);
  EXPECT_EQ(ram, demo);
}

}  // namespace
}  // namespace kaldor
