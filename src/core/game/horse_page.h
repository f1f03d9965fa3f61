#pragma once
// What each control of the horse page holds, as plain data, and the only two
// moves between it and the current horse. The window copies these values to
// and from its widgets and nothing more.

#include <cstddef>
#include <optional>
#include <string>

#include "core/game/current_horse.h"

namespace kaldor {

struct SpinnerRange {
  int min;
  int max;
  constexpr int Clamp(int v) const { return v < min ? min : (v > max ? max : v); }
  constexpr bool Contains(int v) const { return v >= min && v <= max; }
};

namespace range {
inline constexpr SpinnerRange kAge{1, 64};
inline constexpr SpinnerRange kBaseWeight{256, 766};
inline constexpr SpinnerRange kWeight{129, 893};
inline constexpr SpinnerRange kAbility{0, 255};  // the eight ability spinners and growth type
inline constexpr SpinnerRange kCondition{0, 15};
inline constexpr SpinnerRange kFatigue{0, 100};
inline constexpr SpinnerRange kFatigueRecovery{0, 100};
inline constexpr SpinnerRange kDirtAptitude{1, 10};
inline constexpr SpinnerRange kHealth{0, 10};
inline constexpr SpinnerRange kJockeyPriority{0, 100};
inline constexpr SpinnerRange kGrowthType{0, 255};
inline constexpr SpinnerRange kHorseNumber{0, 32767};
}  // namespace range

// The horse page's controls, a value each; a list's is the position of its
// entry. The field table (horse_fields.h) says which field each value is,
// with its range and entries. Defaults are the window's start values.
struct HorsePage {
  std::string name;  // UTF-8
  int age = 1;
  std::optional<int> sex;     // the list's position, none at start
  std::optional<int> colour;  // the list's position, none at start
  int baseWeight = 256;
  int weight = 129;
  int speed = 0;
  int speedMax = 0;
  int stamina = 0;
  int staminaMax = 0;
  int guts = 0;
  int gutsMax = 0;
  int temper = 0;
  int temperMax = 0;
  int condition = 0;
  int fatigue = 0;
  int fatigueRecovery = 0;
  int dirtAptitude = 1;
  int health = 0;
  int jockeyPriority = 0;
  int growthType = 0;
  bool returnToNormal = false;  // the return-to-normal box

  friend bool operator==(const HorsePage&, const HorsePage&) = default;
};

// Record and name into the page; a byte outside its spinner's range shows at
// the nearest end. Unticks the return-to-normal box.
void ShowHorse(const CurrentHorse& horse, HorsePage& page);

// The page into the record's edited fields. Divisions truncate toward zero,
// the high nibbles of colour and condition stay, specialState becomes 0 only
// when the box is ticked. A sex list without a selection keeps the record's
// sex bits; a weight difference beyond -128..127 is clamped.
void CollectHorse(const HorsePage& page, HorseRecord& record);

// "全てMAX": preset values into the page only.
void ApplyAllMax(HorsePage& page);

// The controls that differ, in the page's words and order, at most `most`
// of them and then how many more: "スピード 200 スタミナ最大 150 ほか2項目".
// Empty when nothing differs.
std::string PageChanges(const HorsePage& before, const HorsePage& after, std::size_t most = 3);
// The same with each value before and after, the name first when it
// changed: "スピード 90 → 120 スタミナ 80 → 100".
std::string PageChangesFromTo(const HorsePage& before, const HorsePage& after, std::size_t most = 3);

}  // namespace kaldor
