/*
 * Checks the way of a horse from its record onto the edit page and back. ShowHorse turns record
 * bytes into page values within their controls' ranges, a test edits the page, and CollectHorse
 * writes it into a record that already holds the horse, because some bytes are only partly the
 * page's and others not at all. Cases state the few bytes or fields they expect to differ from a
 * known background, and whole records or pages are compared, so an unexpected change fails as
 * well. ApplyAllMax is tested both on the page alone and through to the bytes.
 */
#include "core/game/horse_page.h"

#include <gtest/gtest.h>

#include "record_bytes.h"

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace kaldor {

// Readable failures: the page field by field.
void PrintTo(const HorsePage& p, std::ostream* os) {
  // An absent selection prints as "none", which keeps it apart from position 0, the first entry of
  // a list. googletest finds PrintTo through the namespace of HorsePage, so it has to stay in
  // kaldor and outside the unnamed namespace.
  const auto opt = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string("none"); };
  *os << "{name '" << p.name << "' age " << p.age << " sex " << opt(p.sex) << " colour " << opt(p.colour) << " base "
      << p.baseWeight << " weight " << p.weight << " sp " << p.speed << "/" << p.speedMax << " st " << p.stamina << "/"
      << p.staminaMax << " gu " << p.guts << "/" << p.gutsMax << " te " << p.temper << "/" << p.temperMax << " cond "
      << p.condition << " fat " << p.fatigue << " rec " << p.fatigueRecovery << " dirt " << p.dirtAptitude << " health "
      << p.health << " jockey " << p.jockeyPriority << " growth " << p.growthType << " normal " << p.returnToNormal
      << "}";
}

namespace {

using test::ByteSet;
using test::With;

// The page of an all-zero record.
HorsePage ZeroPage() {
  // Sets only what differs from a fresh HorsePage; the other fields rely on its defaults being
  // what zero bytes show, such as age 1. The weight is 256 because a base byte b stands for 256 +
  // 2 * b and the offset byte adds nothing at 0.
  HorsePage p;
  p.sex = 0;
  p.colour = 0;
  p.weight = 256;
  return p;
}

HorsePage Shown(const HorseRecord& r, const HorseNameRecord& name = {}) {
  HorsePage page;
  ShowHorse(CurrentHorse{r, name}, page);
  return page;
}

TEST(ShowHorseTest, PutsEachFieldIntoItsControlAtTheNearestEndOfItsRange) {
  // The bytes are laid over an all-zero record, and expect changes ZeroPage() into the page that
  // record must show.
  struct Case {
    const char* what;
    ByteSet bytes;
    std::function<void(HorsePage&)> expect;
  };
  // Byte 4 holds the sex in its low two bits and the age less one above them: 0x05 is sex 1 and
  // age 1 + 1 = 2. The weight is the base plus twice the signed byte 86: 0x70 gives 480, and 0xFE,
  // which is -2, makes it 476. The result is then held to 129..893: with base 256, 0x9C is -100
  // and gives 56, shown as 129; with base 766, 0x7F gives 1020, shown as 893.
  const Case cases[] = {
      {"all zero", {}, [](HorsePage&) {}},
      {"ageSex 0xFF", {{4, 0xFF}}, [](HorsePage& p) { p.age = 64, p.sex = 3; }},
      {"ageSex 0x05", {{4, 0x05}}, [](HorsePage& p) { p.age = 2, p.sex = 1; }},
      {"baseWeight 0xAC", {{29, 0xAC}}, [](HorsePage& p) { p.baseWeight = 600, p.weight = 600; }},
      {"baseWeight 0xFF", {{29, 0xFF}}, [](HorsePage& p) { p.baseWeight = 766, p.weight = 766; }},
      {"baseWeight 0x70, weightOffset -2",
       {{29, 0x70}, {86, 0xFE}},
       [](HorsePage& p) { p.baseWeight = 480, p.weight = 476; }},
      {"weight below its range", {{86, 0x9C}}, [](HorsePage& p) { p.weight = 129; }},
      {"weight above its range", {{29, 0xFF}, {86, 0x7F}}, [](HorsePage& p) { p.baseWeight = 766, p.weight = 893; }},
      {"colour keeps only the low bits", {{5, 0xA7}}, [](HorsePage& p) { p.colour = 7; }},
      {"condition keeps only the low bits", {{46, 0x3C}}, [](HorsePage& p) { p.condition = 12; }},
      {"specialState is not shown", {{47, 3}}, [](HorsePage&) {}},
      {"every field from its own byte",
       {{30, 11},
        {31, 12},
        {32, 13},
        {33, 14},
        {34, 15},
        {35, 16},
        {36, 17},
        {37, 18},
        {38, 19},
        {39, 20},
        {40, 9},
        {41, 3},
        {42, 22},
        {46, 0x05},
        {87, 24}},
       [](HorsePage& p) {
         // The values all differ, so two fields reading each other's bytes cannot pass. Bytes 34
         // and 35 lie between the four current abilities and their four maxima and belong to the
         // jockey priority and the growth type.
         p.speed = 11, p.stamina = 12, p.guts = 13, p.temper = 14, p.jockeyPriority = 15;
         p.growthType = 16, p.speedMax = 17, p.staminaMax = 18, p.gutsMax = 19, p.temperMax = 20;
         p.dirtAptitude = 9, p.health = 3, p.fatigueRecovery = 22, p.condition = 5, p.fatigue = 24;
       }},
      {"bytes above their ranges",
       {{40, 11}, {41, 11}, {42, 101}, {34, 255}, {87, 200}, {35, 255}, {39, 255}},
       [](HorsePage& p) {
         // The first five stop at the upper end of their controls. Growth type and the abilities
         // use the whole byte, so 255 stays 255.
         p.dirtAptitude = 10, p.health = 10, p.fatigueRecovery = 100, p.jockeyPriority = 100;
         p.fatigue = 100, p.growthType = 255, p.temperMax = 255;
       }},
  };
  for (const Case& c : cases) {
    // Start from a page that differs from every outcome, so each field must be set.
    HorsePage page;
    page.name = "x";
    page.sex = 2;
    page.colour = 15;
    // Showing a horse must also clear the box, or a tick meant for the previous horse would carry
    // over to this one.
    page.returnToNormal = true;
    page.dirtAptitude = 7;
    ShowHorse(CurrentHorse{With({}, c.bytes), {}}, page);
    HorsePage expected = ZeroPage();
    c.expect(expected);
    // Fields the case does not mention must show their zero-record values, so this also catches a
    // byte that leaks into a second field.
    EXPECT_EQ(page, expected) << c.what;
  }
}

TEST(ShowHorseTest, ShowsTheDecodedName) { EXPECT_EQ(Shown({}, {36, 33, 66, 0, 37, 38, 39, 40, 41}).name, "サクラ"); }

// The record we collect into: opaque bytes in a pattern, every field in range
// so that showing and collecting without an edit changes nothing.
HorseRecord Background() {
  HorseRecord r;
  // The odd step makes a value recur only after 256 bytes, so a byte written to a neighbouring
  // offset changes the record visibly.
  for (std::size_t i = 0; i < kHorseRecordSize; ++i) r.bytes()[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // Replaces the bytes whose pattern value could be clamped or have a meaning of its own. The
  // abilities and the growth type keep the pattern, since any byte is in their range. 0x51 and
  // 0x3C carry high bits that an edit of the colour or the condition must keep.
  return With(
      r,
      {{4, 0x09}, {5, 0x51}, {29, 0x70}, {86, 0}, {34, 50}, {40, 5}, {41, 7}, {42, 60}, {46, 0x3C}, {47, 0}, {87, 5}});
}

TEST(CollectHorseTest, ShowingAndCollectingWithoutAnEditChangesNothing) {
  HorseRecord r = Background();
  const HorsePage page = Shown(r);
  CollectHorse(page, r);
  EXPECT_EQ(r, Background());
  // Collecting the same page a second time must change nothing either: the stored values come from
  // the page and do not build up on the record.
  CollectHorse(page, r);
  EXPECT_EQ(r, Background());
}

TEST(CollectHorseTest, StoresThePageIntoTheEditedFieldsOnly) {
  // Both byte sets are laid over a starting point: record over Background() before the page is
  // shown, changes over that result to give the expected record. An empty changes means that the
  // record must come back untouched.
  struct Case {
    const char* what;
    ByteSet record;
    std::function<void(HorsePage&)> edit;
    ByteSet changes;
  };
  const auto none = [](HorsePage&) {};
  // Values are brought into range first, then packed. Age 3 with sex 1 is (3 - 1) * 4 + 1 = 0x09.
  // The weight is stored as half its difference from the base, rounded toward zero, so -3 becomes
  // -1, or 0xFF. That is why a record can change without an edit: 0x9C over base 256 shows 129,
  // and (129 - 256) / 2 = -63 is stored as 0xC1. An invalid sex keeps the record's own, while an
  // invalid colour becomes 0.
  const Case cases[] = {
      {"age 64 法 stays 0xFF", {{4, 0xFF}}, none, {}},
      {"age and sex", {{4, 0x00}}, [](HorsePage& p) { p.age = 3, p.sex = 1; }, {{4, 0x09}}},
      {"colour edit keeps the high bits", {{5, 0xA7}}, [](HorsePage& p) { p.colour = 2; }, {{5, 0xA2}}},
      {"base weight 600 stays 0xAC", {{29, 0xAC}}, none, {}},
      {"an odd base weight loses its last unit",
       {{29, 5}},
       [](HorsePage& p) { p.baseWeight = 257, p.weight = 257; },
       {{29, 0}}},
      {"difference -3 stores -1", {{29, 0}}, [](HorsePage& p) { p.weight = 253; }, {{86, 0xFF}}},
      {"difference +3 stores +1", {{29, 0}}, [](HorsePage& p) { p.weight = 259; }, {{86, 0x01}}},
      {"weight shown at the end of its range", {{29, 0}, {86, 0x9C}}, none, {{86, 0xC1}}},
      {"condition edit keeps the high bits", {{46, 0x3C}}, [](HorsePage& p) { p.condition = 4; }, {{46, 0x34}}},
      {"dirt aptitude 0 is stored as shown", {{40, 0}}, none, {{40, 1}}},
      {"fatigue 200 is stored as shown", {{87, 200}}, none, {{87, 100}}},
      {"ticked box ends the special state", {{47, 3}}, [](HorsePage& p) { p.returnToNormal = true; }, {{47, 0}}},
      {"unticked box leaves it", {{47, 3}}, none, {}},
      {"every field to its own byte",
       {},
       [](HorsePage& p) {
         // Distinct values again, so that two swapped bytes are noticed. The condition 6 arrives
         // as 0x36 because the background's high bits 3 stay.
         p.speed = 101, p.speedMax = 102, p.stamina = 103, p.staminaMax = 104, p.guts = 105;
         p.gutsMax = 106, p.temper = 107, p.temperMax = 108, p.fatigue = 9, p.fatigueRecovery = 10;
         p.dirtAptitude = 2, p.health = 3, p.jockeyPriority = 11, p.growthType = 12, p.condition = 6;
       },
       {{30, 101},
        {36, 102},
        {31, 103},
        {37, 104},
        {32, 105},
        {38, 106},
        {33, 107},
        {39, 108},
        {87, 9},
        {42, 10},
        {40, 2},
        {41, 3},
        {34, 11},
        {35, 12},
        {46, 0x36}}},
      {"全てMAX",
       {{4, 0x09}, {5, 0xA7}, {29, 0x70}, {86, 0xFE}, {35, 2}},
       [](HorsePage& p) { ApplyAllMax(p); },
       {{86, 0},
        {30, 120},
        {31, 120},
        {32, 120},
        {33, 120},
        {36, 120},
        {37, 120},
        {38, 120},
        {39, 120},
        {46, 0x34},
        {87, 0},
        {42, 100},
        {40, 5},
        {41, 7},
        {34, 100}}},

      // No selection in the sex list: the record's own sex stays.
      {"sex without a selection", {{4, 0x0B}}, [](HorsePage& p) { p.sex.reset(), p.age = 5; }, {{4, 0x13}}},
      {"sex position above the list", {{4, 0x0B}}, [](HorsePage& p) { p.sex = 4; }, {}},
      {"sex position below the list", {{4, 0x0B}}, [](HorsePage& p) { p.sex = -1; }, {}},
      // No selection in the colour list counts as colour 0.
      {"colour without a selection", {{5, 0xA7}}, [](HorsePage& p) { p.colour.reset(); }, {{5, 0xA0}}},
      {"colour position above the list", {{5, 0xA7}}, [](HorsePage& p) { p.colour = 16; }, {{5, 0xA0}}},
      {"colour position below the list", {{5, 0xA7}}, [](HorsePage& p) { p.colour = -1; }, {{5, 0xA0}}},
      // A halved difference the signed byte cannot hold is clamped.
      {"weight far below the base", {{29, 0xFF}}, [](HorsePage& p) { p.weight = 129; }, {{29, 0xFF}, {86, 0x80}}},
      {"weight far above the base", {{29, 0}}, [](HorsePage& p) { p.weight = 893; }, {{86, 0x7F}}},
      {"difference just inside", {{29, 0}}, [](HorsePage& p) { p.weight = 511; }, {{86, 0x7F}}},

      // Page values outside their controls' ranges are brought into range.
      {"age below range", {{4, 0x0B}}, [](HorsePage& p) { p.age = 0; }, {{4, 0x03}}},
      {"age above range", {{4, 0x0B}}, [](HorsePage& p) { p.age = 65; }, {{4, 0xFF}}},
      {"weights below range",
       {{29, 0x70}},
       [](HorsePage& p) { p.baseWeight = 100, p.weight = 100; },
       {{29, 0}, {86, 0xC1}}},
      {"weights above range",
       {{29, 0x70}},
       [](HorsePage& p) { p.baseWeight = 1000, p.weight = 1000; },
       {{29, 0xFF}, {86, 0x3F}}},
      {"abilities out of range",
       {},
       [](HorsePage& p) { p.speed = -5, p.speedMax = 300, p.guts = 256, p.temperMax = -1; },
       {{30, 0}, {36, 255}, {32, 255}, {39, 0}}},
      {"condition above range", {{46, 0x3C}}, [](HorsePage& p) { p.condition = 16; }, {{46, 0x3F}}},
      {"condition below range", {{46, 0x3C}}, [](HorsePage& p) { p.condition = -1; }, {{46, 0x30}}},
      {"the rest out of range",
       {},
       [](HorsePage& p) {
         // Each value lies just outside its range and is stored as the nearest end. Dirt aptitude
         // starts at 1 and not at 0, so 0 becomes 1.
         p.fatigue = 101, p.fatigueRecovery = -1, p.dirtAptitude = 0, p.health = 11;
         p.jockeyPriority = 101, p.growthType = 256;
       },
       {{87, 100}, {42, 0}, {40, 1}, {41, 10}, {34, 100}, {35, 255}}},
      {"dirt aptitude and growth type, other ends",
       {},
       [](HorsePage& p) { p.dirtAptitude = 11, p.growthType = -1; },
       {{40, 10}, {35, 0}}},
  };
  for (const Case& c : cases) {
    const HorseRecord before = With(Background(), c.record);
    HorsePage page = Shown(before);
    c.edit(page);
    // The collected record starts as a copy of the shown one, because CollectHorse takes the bits
    // the page does not hold from the record it writes into.
    HorseRecord after = before;
    CollectHorse(page, after);
    EXPECT_EQ(after, With(before, c.changes)) << c.what;
  }
}

// The halving loses the odd unit: 253 - 256 = -3 is stored as -1, which shows as 256 - 2 = 254.
// The page therefore differs from what was typed once it is shown again.
TEST(CollectHorseTest, AWeightDifferenceOfMinusThreeShowsAgainAsMinusTwo) {
  HorseRecord r;
  HorsePage page = Shown(r);
  page.weight = 253;
  CollectHorse(page, r);
  EXPECT_EQ(r.bytes()[86], 0xFF);
  EXPECT_EQ(Shown(r).weight, 254);
}

// Collecting acts on the tick by setting the special state to 0 but leaves the page alone; the
// tick goes when a horse is shown again.
TEST(CollectHorseTest, DoesNotUntickTheBox) {
  HorseRecord r = With(Background(), {{47, 3}});
  HorsePage page = Shown(r);
  page.returnToNormal = true;
  CollectHorse(page, r);
  EXPECT_TRUE(page.returnToNormal);
  EXPECT_EQ(r.specialState(), 0);
}

TEST(CollectHorseTest, EveryByteItDoesNotOwnSurvivesShowEditAndCollect) {
  HorseRecord pattern;
  for (std::size_t i = 0; i < kHorseRecordSize; ++i) pattern.bytes()[i] = static_cast<std::uint8_t>(0xC3 ^ (i * 29));
  pattern.setSpecialState(9);

  HorseRecord r = pattern;
  HorsePage page = Shown(r);
  // Gives every editable field a new value, so each write CollectHorse can make is made, and a
  // stray one would land in a byte checked below.
  page.age = 7, page.sex = 2, page.colour = 9, page.baseWeight = 300, page.weight = 310;
  page.speed = page.speedMax = page.stamina = page.staminaMax = 1;
  page.guts = page.gutsMax = page.temper = page.temperMax = 2;
  page.condition = 3, page.fatigue = 4, page.fatigueRecovery = 5, page.dirtAptitude = 6;
  page.health = 7, page.jockeyPriority = 8, page.growthType = 9, page.returnToNormal = true;
  CollectHorse(page, r);

  // The bytes the page writes: age with sex, colour, the run 29 to 42 from base weight to fatigue
  // recovery, condition, special state, weight offset and fatigue. A new field on the page needs
  // its offset added here.
  const auto owned = [](std::size_t i) {
    return i == 4 || i == 5 || (i >= 29 && i <= 42) || i == 46 || i == 47 || i == 86 || i == 87;
  };
  for (std::size_t i = 0; i < kHorseRecordSize; ++i) {
    if (!owned(i)) {
      EXPECT_EQ(r.bytes()[i], pattern.bytes()[i]) << "offset " << i;
    }
  }
  // Bytes 5 and 46 are shared: the page owns only their low four bits. The loop skips them as
  // owned, so their high bits are checked here.
  EXPECT_EQ(r.coatColour() & 0xF0, pattern.coatColour() & 0xF0);
  EXPECT_EQ(r.condition() & 0xF0, pattern.condition() & 0xF0);
  EXPECT_EQ(r.nameIndex(), pattern.nameIndex());
}

TEST(ApplyAllMaxTest, SetsThePresetsAndLeavesTheRest) {
  HorsePage page = Shown(With(Background(), {{35, 2}, {47, 3}}), {26, 27, 28, 0, 0, 0, 0, 0, 0});
  page.returnToNormal = true;
  // Copied after the tick, so the name, age, sex, colour, growth type and the tick itself must all
  // come through unchanged.
  HorsePage expected = page;
  // The weight goes to the base weight, which makes the stored offset 0.
  expected.weight = page.baseWeight;
  expected.speed = expected.speedMax = expected.stamina = expected.staminaMax = 120;
  expected.guts = expected.gutsMax = expected.temper = expected.temperMax = 120;
  // The presets are not all the ends of their ranges: condition becomes 4 although its control
  // goes up to 15, and fatigue goes to 0.
  expected.condition = 4, expected.fatigue = 0, expected.fatigueRecovery = 100;
  expected.dirtAptitude = 5, expected.health = 7, expected.jockeyPriority = 100;
  ApplyAllMax(page);
  EXPECT_EQ(page, expected);
  // Compared with literals because expected was copied from the same page and would share a wrong
  // name or base weight.
  EXPECT_EQ(page.name, "アイウ");
  EXPECT_EQ(page.baseWeight, 480);
}

}  // namespace
}  // namespace kaldor
