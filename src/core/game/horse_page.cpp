#include "core/game/horse_page.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/horse_fields.h"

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

  const int base = 256 + 2 * r.baseWeight();
  page.baseWeight = range::kBaseWeight.Clamp(base);
  page.weight = range::kWeight.Clamp(base + 2 * r.weightOffset());

  for (const HorseField& field : HorseFields()) {
    if (field.store == FieldStore::worked) continue;
    const int stored = (r.*field.read)();
    SetFieldValue(field, page, field.range.Clamp(field.store == FieldStore::lowNibble ? stored & kLowNibble : stored));
  }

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

  // Integer division truncates toward zero, as the weights are meant to.
  const int base = range::kBaseWeight.Clamp(page.baseWeight);
  r.setBaseWeight(Low8((base - 256) / 2));
  const int current = range::kWeight.Clamp(page.weight);
  // A difference the signed byte cannot hold is stored as the nearest one it
  // can, instead of wrapping into a weight on the other side of the base.
  r.setWeightOffset(static_cast<std::int8_t>(kWeightOffsetRange.Clamp((current - base) / 2)));

  for (const HorseField& field : HorseFields()) {
    if (field.store == FieldStore::worked) continue;
    // A list without a valid selection stores its first entry (colour 0).
    const std::optional<int> shown = FieldValue(field, page);
    const int value = field.isList() ? (shown && field.range.Contains(*shown) ? *shown : field.range.min)
                                     : field.range.Clamp(shown.value_or(field.range.min));
    if (field.store == FieldStore::lowNibble) {
      (r.*field.write)(static_cast<std::uint8_t>(((r.*field.read)() & kHighNibble) | (value & kLowNibble)));
    } else {
      (r.*field.write)(Low8(value));
    }
  }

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

namespace {

std::string Listed(std::vector<std::string> changes, std::size_t most) {
  std::string text;
  for (std::size_t k = 0; k < changes.size() && k < most; ++k) text += (text.empty() ? "" : " ") + changes[k];
  if (changes.size() > most) {
    text += Phrase(KT("game", " ほか%1項目"), {std::to_string(changes.size() - most)}).Render();
  }
  return text;
}

}  // namespace

std::string PageChanges(const HorsePage& before, const HorsePage& after, std::size_t most) {
  std::vector<std::string> changes;
  for (const HorseField& field : HorseFields()) {
    const std::optional<int> value = FieldValue(field, after);
    if (FieldValue(field, before) == value) continue;
    // A list without a valid selection shows no entry to name.
    const std::string text = FieldText(field, value);
    if (!text.empty()) changes.push_back(FieldLabel(field) + " " + text);
  }
  if (after.returnToNormal && !before.returnToNormal) changes.push_back(Phrase(KT("game", "普通に戻す")).Render());
  return Listed(std::move(changes), most);
}

std::string PageChangesFromTo(const HorsePage& before, const HorsePage& after, std::size_t most) {
  const auto changed = [](std::string what, std::string from, std::string to) {
    return Phrase(KT("game", "%1 %2 → %3"), {std::move(what), std::move(from), std::move(to)}).Render();
  };
  std::vector<std::string> changes;
  if (before.name != after.name)
    changes.push_back(changed(Phrase(KT("game", "馬名")).Render(), before.name, after.name));
  for (const HorseField& field : HorseFields()) {
    const std::optional<int> from = FieldValue(field, before);
    const std::optional<int> to = FieldValue(field, after);
    if (from == to) continue;
    changes.push_back(changed(FieldLabel(field), FieldText(field, from), FieldText(field, to)));
  }
  return Listed(std::move(changes), most);
}

}  // namespace kaldor
