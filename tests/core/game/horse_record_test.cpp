/*
 * Checks the byte layout of a horse record by going through its raw bytes: values put there come
 * back from the getters, and setters are judged by the bytes they leave.
 */
#include "core/game/horse_record.h"

#include <gtest/gtest.h>

namespace kaldor {
namespace {

TEST(HorseRecordTest, NameIndexIsSignedLittleEndianAtOffsetTwo) {
  struct Case {
    std::uint8_t low, high;
    std::int16_t value;
  };
  for (const Case& c : {Case{0x00, 0x00, 0}, Case{0x03, 0x00, 3}, Case{0xFF, 0xFF, -1}, Case{0x34, 0x12, 0x1234},
                        Case{0x00, 0x80, -32768}, Case{0xFF, 0x7F, 32767}}) {
    HorseRecord read;
    read.bytes()[2] = c.low;
    read.bytes()[3] = c.high;
    EXPECT_EQ(read.nameIndex(), c.value);

    HorseRecord written;
    // The 0x5A background shows that the setter touches bytes 2 and 3 and leaves the other bytes
    // alone.
    written.bytes().fill(0x5A);
    written.setNameIndex(c.value);
    HorseRecord::Bytes expected;
    expected.fill(0x5A);
    expected[2] = c.low;
    expected[3] = c.high;
    EXPECT_EQ(written.bytes(), expected) << c.value;
  }
}

TEST(HorseRecordTest, SingleByteFieldsSitAtTheirOffsets) {
  HorseRecord r;
  // With every byte equal to its own index, a getter that reads the wrong place returns the wrong
  // number, such as 30 instead of 29.
  for (std::size_t i = 0; i < kHorseRecordSize; ++i) r.bytes()[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(r.ageSex(), 4);
  EXPECT_EQ(r.coatColour(), 5);
  EXPECT_EQ(r.baseWeight(), 29);
  EXPECT_EQ(r.speed(), 30);
  EXPECT_EQ(r.stamina(), 31);
  EXPECT_EQ(r.guts(), 32);
  EXPECT_EQ(r.temper(), 33);
  EXPECT_EQ(r.jockeyPriority(), 34);
  EXPECT_EQ(r.growthType(), 35);
  EXPECT_EQ(r.speedMax(), 36);
  EXPECT_EQ(r.staminaMax(), 37);
  EXPECT_EQ(r.gutsMax(), 38);
  EXPECT_EQ(r.temperMax(), 39);
  EXPECT_EQ(r.dirtAptitude(), 40);
  EXPECT_EQ(r.health(), 41);
  EXPECT_EQ(r.fatigueRecovery(), 42);
  EXPECT_EQ(r.condition(), 46);
  EXPECT_EQ(r.specialState(), 47);
  EXPECT_EQ(r.weightOffset(), 86);
  EXPECT_EQ(r.fatigue(), 87);

  // The offset is signed: -2 is stored as 256 - 2 = 0xFE.
  r.setWeightOffset(-2);
  EXPECT_EQ(r.bytes()[86], 0xFE);
}

}  // namespace
}  // namespace kaldor
