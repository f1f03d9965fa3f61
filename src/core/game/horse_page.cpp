#include "core/game/horse_page.h"

#include <cstdint>
#include <vector>

namespace kaldor {
namespace {

constexpr std::uint8_t kLowNibble = 0x0F;
constexpr std::uint8_t kHighNibble = 0xF0;
constexpr SpinnerRange kWeightOffsetRange{-128, 127};

// The low 8 bits of a page value, as the record keeps it.
constexpr std::uint8_t Low8(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

}  // namespace

void ShowHorse(const CurrentHorse& horse, HorsePage& page) {
  const HorseRecord& r = horse.currentHorse;

  page.name = DecodeHorseNameUtf8(horse.currentHorseName);
  page.sex = r.ageSex() % 4;
  page.age = range::kAge.Clamp(r.ageSex() / 4 + 1);
  page.colour = r.coatColour() & kLowNibble;

  const int base = 256 + 2 * r.baseWeight();
  page.baseWeight = range::kBaseWeight.Clamp(base);
  page.weight = range::kWeight.Clamp(base + 2 * r.weightOffset());

  page.speed = range::kAbility.Clamp(r.speed());
  page.speedMax = range::kAbility.Clamp(r.speedMax());
  page.stamina = range::kAbility.Clamp(r.stamina());
  page.staminaMax = range::kAbility.Clamp(r.staminaMax());
  page.guts = range::kAbility.Clamp(r.guts());
  page.gutsMax = range::kAbility.Clamp(r.gutsMax());
  page.temper = range::kAbility.Clamp(r.temper());
  page.temperMax = range::kAbility.Clamp(r.temperMax());

  page.condition = r.condition() & kLowNibble;

  page.fatigue = range::kFatigue.Clamp(r.fatigue());
  page.fatigueRecovery = range::kFatigueRecovery.Clamp(r.fatigueRecovery());
  page.dirtAptitude = range::kDirtAptitude.Clamp(r.dirtAptitude());
  page.health = range::kHealth.Clamp(r.health());
  page.jockeyPriority = range::kJockeyPriority.Clamp(r.jockeyPriority());
  page.growthType = range::kGrowthType.Clamp(r.growthType());

  page.returnToNormal = false;
}

void CollectHorse(const HorsePage& page, HorseRecord& r) {
  // The window keeps every spinner inside its range, but the page may also
  // come from a script or a file, so each value is brought into range here.

  // A sex list without a valid selection keeps the sex the record already has
  // rather than turning the horse into a colt.
  const int sex = page.sex && *page.sex >= 0 && *page.sex <= 3 ? *page.sex : r.ageSex() % 4;
  const int age = range::kAge.Clamp(page.age);
  r.setAgeSex(Low8(4 * age + sex - 4));

  const int colour = page.colour && *page.colour >= 0 && *page.colour <= 15 ? *page.colour : 0;
  r.setCoatColour(static_cast<std::uint8_t>((r.coatColour() & kHighNibble) | colour));

  // Integer division truncates toward zero, as the weights are meant to.
  const int base = range::kBaseWeight.Clamp(page.baseWeight);
  r.setBaseWeight(Low8((base - 256) / 2));
  const int current = range::kWeight.Clamp(page.weight);
  // A difference the signed byte cannot hold is stored as the nearest one it
  // can, instead of wrapping into a weight on the other side of the base.
  r.setWeightOffset(static_cast<std::int8_t>(kWeightOffsetRange.Clamp((current - base) / 2)));

  r.setSpeed(Low8(range::kAbility.Clamp(page.speed)));
  r.setSpeedMax(Low8(range::kAbility.Clamp(page.speedMax)));
  r.setStamina(Low8(range::kAbility.Clamp(page.stamina)));
  r.setStaminaMax(Low8(range::kAbility.Clamp(page.staminaMax)));
  r.setGuts(Low8(range::kAbility.Clamp(page.guts)));
  r.setGutsMax(Low8(range::kAbility.Clamp(page.gutsMax)));
  r.setTemper(Low8(range::kAbility.Clamp(page.temper)));
  r.setTemperMax(Low8(range::kAbility.Clamp(page.temperMax)));

  r.setCondition(static_cast<std::uint8_t>((r.condition() & kHighNibble) |
                                           range::kCondition.Clamp(page.condition)));

  r.setFatigue(Low8(range::kFatigue.Clamp(page.fatigue)));
  r.setFatigueRecovery(Low8(range::kFatigueRecovery.Clamp(page.fatigueRecovery)));
  r.setDirtAptitude(Low8(range::kDirtAptitude.Clamp(page.dirtAptitude)));
  r.setHealth(Low8(range::kHealth.Clamp(page.health)));
  r.setJockeyPriority(Low8(range::kJockeyPriority.Clamp(page.jockeyPriority)));
  r.setGrowthType(Low8(range::kGrowthType.Clamp(page.growthType)));

  if (page.returnToNormal) r.setSpecialState(0);
}

void ApplyAllMax(HorsePage& page) {
  page.weight = page.baseWeight;
  page.speed = page.speedMax = 120;
  page.stamina = page.staminaMax = 120;
  page.guts = page.gutsMax = 120;
  page.temper = page.temperMax = 120;
  page.condition = 4;
  page.fatigue = 0;
  page.fatigueRecovery = 100;
  page.dirtAptitude = 5;
  page.health = 7;
  page.jockeyPriority = 100;
}

std::string PageChanges(const HorsePage& before, const HorsePage& after, std::size_t most) {
  std::vector<std::string> changes;
  const auto number = [&](const char* label, int HorsePage::*field) {
    if (before.*field != after.*field) changes.push_back(std::string(label) + " " + std::to_string(after.*field));
  };
  const auto entry = [&](const char* label, std::optional<int> HorsePage::*field, auto entries) {
    const std::optional<int> value = after.*field;
    if (before.*field == value || !value || *value < 0 || static_cast<std::size_t>(*value) >= entries.size()) return;
    changes.push_back(std::string(label) + " " + std::string(entries[static_cast<std::size_t>(*value)]));
  };
  number("年齢", &HorsePage::age);
  entry("性別", &HorsePage::sex, kSexEntries);
  entry("毛色", &HorsePage::colour, kColourEntries);
  number("基準体重", &HorsePage::baseWeight);
  number("現体重", &HorsePage::weight);
  number("スピード", &HorsePage::speed);
  number("スピード最大", &HorsePage::speedMax);
  number("スタミナ", &HorsePage::stamina);
  number("スタミナ最大", &HorsePage::staminaMax);
  number("勝負根性", &HorsePage::guts);
  number("勝負根性最大", &HorsePage::gutsMax);
  number("気性", &HorsePage::temper);
  number("気性最大", &HorsePage::temperMax);
  number("調子", &HorsePage::condition);
  number("疲労", &HorsePage::fatigue);
  number("疲労回復度", &HorsePage::fatigueRecovery);
  number("ダート適正", &HorsePage::dirtAptitude);
  number("健康", &HorsePage::health);
  number("騎手優先度", &HorsePage::jockeyPriority);
  number("成長型", &HorsePage::growthType);
  if (after.returnToNormal && !before.returnToNormal) changes.push_back("普通に戻す");

  std::string text;
  for (std::size_t k = 0; k < changes.size() && k < most; ++k) text += (text.empty() ? "" : " ") + changes[k];
  if (changes.size() > most) text += " ほか" + std::to_string(changes.size() - most) + "項目";
  return text;
}

}  // namespace kaldor
