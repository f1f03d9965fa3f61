/*
 * Describes the horse's fields once, in a constant table, and reads, sets and words them through
 * it. Each row holds pointers to members of the page, so a caller finds a row by its key and
 * passes it with a page to the functions below, which need no case for a single field. A row is
 * either a number or a position in a list of choices, and that decides which pointer is followed.
 * Nothing here changes the table, and only SetFieldValue changes a page.
 */
#include "core/game/horse_fields.h"

#include "core/support/text_scans.h"

namespace kaldor {
namespace {

using R = HorseRecord;
using P = HorsePage;

// The sex list's entries, in the order of the record's sex bits. The game
// knows three sexes; the fourth value has the old program's "法", which names
// no sex of horse racing, and is "Unknown" in English.
constexpr Text kSexTexts[] = {
    KT("game", "牡"),
    KT("game", "牝"),
    KT("game", "騙"),
    KT("game", "法"),
};

// The colour list's entries, in the order of the record's colour bits: the
// eight coats, then each again with the hood (メンコ) the game draws over a
// horse's ears.
constexpr Text kColourTexts[] = {
    KT("game", "栗毛"),      KT("game", "鹿毛"),    KT("game", "黒鹿毛"),    KT("game", "栃栗毛"),
    KT("game", "青鹿毛"),    KT("game", "芦毛"),    KT("game", "青毛"),      KT("game", "白毛"),
    KT("game", "ﾒﾝｺ栗毛"),   KT("game", "ﾒﾝｺ鹿毛"), KT("game", "ﾒﾝｺ黒鹿毛"), KT("game", "ﾒﾝｺ栃栗毛"),
    KT("game", "ﾒﾝｺ青鹿毛"), KT("game", "ﾒﾝｺ芦毛"), KT("game", "ﾒﾝｺ青毛"),   KT("game", "ﾒﾝｺ白毛"),
};

// For the number rows: with no choices, InList refuses every position, and ChoiceTexts and
// ChoicePosition find nothing.
constexpr std::span<const Text> kNoChoices{};
constexpr FieldStore kByte = FieldStore::wholeByte;
// For colour and condition, whose bytes can carry other bits above the low four. Demo byte 0xA7 is
// colour position 7, and the 0xA must survive an edit.
constexpr FieldStore kNibble = FieldStore::lowNibble;
// For values that are not one byte taken as it stands: demo byte 0x0C holds both age 4 and sex
// position 0. These rows have null record accessors, so test for this before calling one.
constexpr FieldStore kWorked = FieldStore::worked;
constexpr bool kListed = true;
// The four maxima are among these, since ListedText already shows each behind its ability.
constexpr bool kNotListed = false;

// key, label, range, choices, spinner value, list position, maximum,
// listed, where in the record, and the page's shorter words where it has
// them (the same Japanese, a translation of their own).
// clang-format off
constexpr HorseField kHorseFields[] = {
    {"age", KT("game", "年齢"), range::kAge, kNoChoices,
     &P::age, nullptr, nullptr, kListed, kWorked, nullptr, nullptr},
    {"sex", KT("game", "性別"), {0, 3}, kSexTexts,
     nullptr, &P::sex, nullptr, kListed, kWorked, nullptr, nullptr},
    {"colour", KT("game", "毛色"), {0, 15}, kColourTexts,
     nullptr, &P::colour, nullptr, kListed, kNibble, &R::coatColour, &R::setCoatColour},
    {"baseWeight", KT("game", "基準体重"), range::kBaseWeight, kNoChoices,
     &P::baseWeight, nullptr, nullptr, kNotListed, kWorked, nullptr, nullptr,
     KT3("game", "基準体重", "beside its box on the horse page, where room is short")},
    {"weight", KT("game", "現体重"), range::kWeight, kNoChoices,
     &P::weight, nullptr, nullptr, kNotListed, kWorked, nullptr, nullptr},
    {"speed", KT("game", "スピード"), range::kAbility, kNoChoices,
     &P::speed, nullptr, &P::speedMax, kListed, kByte, &R::speed, &R::setSpeed},
    {"speedMax", KT("game", "スピード最大"), range::kAbility, kNoChoices,
     &P::speedMax, nullptr, nullptr, kNotListed, kByte, &R::speedMax, &R::setSpeedMax},
    {"stamina", KT("game", "スタミナ"), range::kAbility, kNoChoices,
     &P::stamina, nullptr, &P::staminaMax, kListed, kByte, &R::stamina, &R::setStamina},
    {"staminaMax", KT("game", "スタミナ最大"), range::kAbility, kNoChoices,
     &P::staminaMax, nullptr, nullptr, kNotListed, kByte, &R::staminaMax, &R::setStaminaMax},
    {"guts", KT("game", "勝負根性"), range::kAbility, kNoChoices,
     &P::guts, nullptr, &P::gutsMax, kListed, kByte, &R::guts, &R::setGuts},
    {"gutsMax", KT("game", "勝負根性最大"), range::kAbility, kNoChoices,
     &P::gutsMax, nullptr, nullptr, kNotListed, kByte, &R::gutsMax, &R::setGutsMax},
    {"temper", KT("game", "気性"), range::kAbility, kNoChoices,
     &P::temper, nullptr, &P::temperMax, kListed, kByte, &R::temper, &R::setTemper},
    {"temperMax", KT("game", "気性最大"), range::kAbility, kNoChoices,
     &P::temperMax, nullptr, nullptr, kNotListed, kByte, &R::temperMax, &R::setTemperMax},
    {"condition", KT("game", "調子"), range::kCondition, kNoChoices,
     &P::condition, nullptr, nullptr, kListed, kNibble, &R::condition, &R::setCondition},
    {"fatigue", KT("game", "疲労"), range::kFatigue, kNoChoices,
     &P::fatigue, nullptr, nullptr, kListed, kByte, &R::fatigue, &R::setFatigue},
    {"fatigueRecovery", KT("game", "疲労回復度"), range::kFatigueRecovery, kNoChoices,
     &P::fatigueRecovery, nullptr, nullptr, kNotListed, kByte, &R::fatigueRecovery, &R::setFatigueRecovery,
     KT3("game", "疲労回復度", "beside its box on the horse page, where room is short")},
    {"dirtAptitude", KT("game", "ダート適正"), range::kDirtAptitude, kNoChoices,
     &P::dirtAptitude, nullptr, nullptr, kNotListed, kByte, &R::dirtAptitude, &R::setDirtAptitude,
     KT3("game", "ダート適正", "beside its box on the horse page, where room is short")},
    {"health", KT("game", "健康"), range::kHealth, kNoChoices,
     &P::health, nullptr, nullptr, kNotListed, kByte, &R::health, &R::setHealth},
    {"jockeyPriority", KT("game", "騎手優先度"), range::kJockeyPriority, kNoChoices,
     &P::jockeyPriority, nullptr, nullptr, kNotListed, kByte, &R::jockeyPriority, &R::setJockeyPriority,
     KT3("game", "騎手優先度", "beside its box on the horse page, where room is short")},
    {"growthType", KT("game", "成長型"), range::kGrowthType, kNoChoices,
     &P::growthType, nullptr, nullptr, kNotListed, kByte, &R::growthType, &R::setGrowthType,
     KT3("game", "成長型", "beside its box on the horse page, where room is short")},
};
// clang-format on

bool InList(const HorseField& field, int position) {
  // A position equal to the count is already outside: colour takes 0 to 15, sex 0 to 3.
  return position >= 0 && static_cast<std::size_t>(position) < field.choices.size();
}

}  // namespace

std::span<const HorseField> HorseFields() { return kHorseFields; }

// Keys are compared exactly, case included. The pointer leads into the constant table, so it stays
// valid and is not the caller's to free; an unknown key gives null.
const HorseField* FindHorseField(std::string_view key) {
  for (const HorseField& field : kHorseFields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

std::optional<int> FieldValue(const HorseField& field, const HorsePage& page) {
  // The row's other pointer is null, so this choice must come before either is followed.
  if (field.isList()) return page.*field.position;
  return page.*field.number;
}

// An empty value clears a list's position but leaves a number as it was, since a number has no
// empty state. The row's range is not applied here: a caller must keep to it.
void SetFieldValue(const HorseField& field, HorsePage& page, std::optional<int> value) {
  if (field.isList()) {
    page.*field.position = value;
  } else if (value) {
    page.*field.number = *value;
  }
}

std::string FieldLabel(const HorseField& field, Language language) { return std::string(field.label.In(language)); }

std::string PageLabel(const HorseField& field, Language language) {
  // Rows without a shorter wording leave pageLabel at its default, whose source is empty, and fall
  // back to the full label.
  return std::string((field.pageLabel.source.empty() ? field.label : field.pageLabel).In(language));
}

// Kept in table order, so an index into the result is the position FieldValue gives.
std::vector<std::string> ChoiceTexts(const HorseField& field, Language language) {
  std::vector<std::string> texts;
  for (const Text& choice : field.choices) texts.emplace_back(choice.In(language));
  return texts;
}

std::string FieldText(const HorseField& field, std::optional<int> value, Language language) {
  if (!value) return {};
  if (!field.isList()) return std::to_string(*value);
  // A position outside the list gives empty text instead of reading past the choices.
  return InList(field, *value) ? std::string(field.choices[static_cast<std::size_t>(*value)].In(language))
                               : std::string();
}

// With speed 110 and speedMax 130 this gives "110/130". Only number rows name a maximum, so the
// slash never follows an empty text.
std::string ListedText(const HorseField& field, const HorsePage& page, Language language) {
  std::string text = FieldText(field, FieldValue(field, page), language);
  if (field.maximum != nullptr) text += "/" + std::to_string(page.*field.maximum);
  return text;
}

// Takes a choice's text in whichever language it was written and gives its position. The whole
// text must match: "鹿毛" gives 1, not the 2 of "黒鹿毛".
std::optional<int> ChoicePosition(const HorseField& field, std::string_view text) {
  for (std::size_t i = 0; i < field.choices.size(); ++i) {
    const Text& choice = field.choices[i];
    // The source text must match exactly; only the wordings by language ignore case. Both are
    // tried before the next choice, so the lowest matching position wins.
    if (choice.source == text) return static_cast<int>(i);
    for (const Language language : kLanguages) {
      if (EqualsIgnoringCase(choice.In(language), text)) return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

}  // namespace kaldor
