#include "core/game/horse_fields.h"

#include <array>

#include "core/game/game_texts.h"
#include "core/support/text_scans.h"

namespace kaldor {
namespace {

using R = HorseRecord;
using P = HorsePage;

constexpr std::span<const Text> kNoChoices{};
constexpr FieldStore kByte = FieldStore::wholeByte;
constexpr FieldStore kNibble = FieldStore::lowNibble;
constexpr FieldStore kWorked = FieldStore::worked;
constexpr bool kListed = true;
constexpr bool kNotListed = false;

// key, text id, control, range, choices, spinner value, list position,
// maximum, listed, where in the record.
// clang-format off
constexpr std::array<HorseField, 20> kHorseFields = {{
    {"age", "horse.age", "F_Age_UpDown", range::kAge, kNoChoices,
     &P::age, nullptr, nullptr, kListed, kWorked, nullptr, nullptr},
    {"sex", "horse.sex", "F_Sei_ComboBox", {0, 3}, kSexTexts,
     nullptr, &P::sex, nullptr, kListed, kWorked, nullptr, nullptr},
    {"colour", "horse.colour", "F_Col_ComboBox", {0, 15}, kColourTexts,
     nullptr, &P::colour, nullptr, kListed, kNibble, &R::coatColour, &R::setCoatColour},
    {"baseWeight", "horse.baseWeight", "F_KTaiju_UpDown", range::kBaseWeight, kNoChoices,
     &P::baseWeight, nullptr, nullptr, kNotListed, kWorked, nullptr, nullptr},
    {"weight", "horse.weight", "F_GTaiju_UpDown", range::kWeight, kNoChoices,
     &P::weight, nullptr, nullptr, kNotListed, kWorked, nullptr, nullptr},
    {"speed", "horse.speed", "F_SP_N_UpDown", range::kAbility, kNoChoices,
     &P::speed, nullptr, &P::speedMax, kListed, kByte, &R::speed, &R::setSpeed},
    {"speedMax", "horse.speedMax", "F_SP_M_UpDown", range::kAbility, kNoChoices,
     &P::speedMax, nullptr, nullptr, kNotListed, kByte, &R::speedMax, &R::setSpeedMax},
    {"stamina", "horse.stamina", "F_ST_N_UpDown", range::kAbility, kNoChoices,
     &P::stamina, nullptr, &P::staminaMax, kListed, kByte, &R::stamina, &R::setStamina},
    {"staminaMax", "horse.staminaMax", "F_ST_M_UpDown", range::kAbility, kNoChoices,
     &P::staminaMax, nullptr, nullptr, kNotListed, kByte, &R::staminaMax, &R::setStaminaMax},
    {"guts", "horse.guts", "F_SK_N_UpDown", range::kAbility, kNoChoices,
     &P::guts, nullptr, &P::gutsMax, kListed, kByte, &R::guts, &R::setGuts},
    {"gutsMax", "horse.gutsMax", "F_SK_M_UpDown", range::kAbility, kNoChoices,
     &P::gutsMax, nullptr, nullptr, kNotListed, kByte, &R::gutsMax, &R::setGutsMax},
    {"temper", "horse.temper", "F_KS_N_UpDown", range::kAbility, kNoChoices,
     &P::temper, nullptr, &P::temperMax, kListed, kByte, &R::temper, &R::setTemper},
    {"temperMax", "horse.temperMax", "F_KS_M_UpDown", range::kAbility, kNoChoices,
     &P::temperMax, nullptr, nullptr, kNotListed, kByte, &R::temperMax, &R::setTemperMax},
    {"condition", "horse.condition", "F_Con_UpDown", range::kCondition, kNoChoices,
     &P::condition, nullptr, nullptr, kListed, kNibble, &R::condition, &R::setCondition},
    {"fatigue", "horse.fatigue", "F_Hiro_UpDown", range::kFatigue, kNoChoices,
     &P::fatigue, nullptr, nullptr, kListed, kByte, &R::fatigue, &R::setFatigue},
    {"fatigueRecovery", "horse.fatigueRecovery", "F_Kai_UpDown", range::kFatigueRecovery, kNoChoices,
     &P::fatigueRecovery, nullptr, nullptr, kNotListed, kByte, &R::fatigueRecovery, &R::setFatigueRecovery},
    {"dirtAptitude", "horse.dirtAptitude", "F_Dato_UpDown", range::kDirtAptitude, kNoChoices,
     &P::dirtAptitude, nullptr, nullptr, kNotListed, kByte, &R::dirtAptitude, &R::setDirtAptitude},
    {"health", "horse.health", "F_Ken_UpDown", range::kHealth, kNoChoices,
     &P::health, nullptr, nullptr, kNotListed, kByte, &R::health, &R::setHealth},
    {"jockeyPriority", "horse.jockeyPriority", "F_KisyuY_UpDown", range::kJockeyPriority, kNoChoices,
     &P::jockeyPriority, nullptr, nullptr, kNotListed, kByte, &R::jockeyPriority, &R::setJockeyPriority},
    {"growthType", "horse.growthType", "F_Seityo_UpDown", range::kGrowthType, kNoChoices,
     &P::growthType, nullptr, nullptr, kNotListed, kByte, &R::growthType, &R::setGrowthType},
}};
// clang-format on

bool InList(const HorseField& field, int position) {
  return position >= 0 && static_cast<std::size_t>(position) < field.choices.size();
}

}  // namespace

std::span<const HorseField> HorseFields() { return kHorseFields; }

const HorseField* FindHorseField(std::string_view key) {
  for (const HorseField& field : kHorseFields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

std::optional<int> FieldValue(const HorseField& field, const HorsePage& page) {
  if (field.isList()) return page.*field.position;
  return page.*field.number;
}

void SetFieldValue(const HorseField& field, HorsePage& page, std::optional<int> value) {
  if (field.isList()) {
    page.*field.position = value;
  } else if (value) {
    page.*field.number = *value;
  }
}

std::string FieldLabel(const HorseField& field, Language language) {
  for (const Text& text : kHorseFieldTexts) {
    if (text.key == field.textId) return std::string(text.In(language));
  }
  return std::string(field.textId);
}

std::vector<std::string> ChoiceTexts(const HorseField& field, Language language) {
  std::vector<std::string> texts;
  for (const Text& choice : field.choices) texts.emplace_back(choice.In(language));
  return texts;
}

std::string FieldText(const HorseField& field, std::optional<int> value, Language language) {
  if (!value) return {};
  if (!field.isList()) return std::to_string(*value);
  return InList(field, *value) ? std::string(field.choices[static_cast<std::size_t>(*value)].In(language))
                               : std::string();
}

std::string ListedText(const HorseField& field, const HorsePage& page, Language language) {
  std::string text = FieldText(field, FieldValue(field, page), language);
  if (field.maximum != nullptr) text += "/" + std::to_string(page.*field.maximum);
  return text;
}

std::optional<int> ChoicePosition(const HorseField& field, std::string_view text) {
  for (std::size_t i = 0; i < field.choices.size(); ++i) {
    const Text& choice = field.choices[i];
    if (choice.ja == text || EqualsIgnoringCase(choice.en, text)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace kaldor
