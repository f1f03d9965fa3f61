#include "cli/horse_view.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "core/game/horse_name.h"
#include "core/game/horse_transfer.h"
#include "core/support/text_scans.h"

namespace kaldor::cli {
namespace {

// The page's numeric controls by their output key.
struct NumberField {
  std::string_view key;
  int HorsePage::*member;
  SpinnerRange range;
};

constexpr std::array kNumberFields = {
    NumberField{"age", &HorsePage::age, range::kAge},
    NumberField{"baseWeight", &HorsePage::baseWeight, range::kBaseWeight},
    NumberField{"weight", &HorsePage::weight, range::kWeight},
    NumberField{"speed", &HorsePage::speed, range::kAbility},
    NumberField{"speedMax", &HorsePage::speedMax, range::kAbility},
    NumberField{"stamina", &HorsePage::stamina, range::kAbility},
    NumberField{"staminaMax", &HorsePage::staminaMax, range::kAbility},
    NumberField{"guts", &HorsePage::guts, range::kAbility},
    NumberField{"gutsMax", &HorsePage::gutsMax, range::kAbility},
    NumberField{"temper", &HorsePage::temper, range::kAbility},
    NumberField{"temperMax", &HorsePage::temperMax, range::kAbility},
    NumberField{"condition", &HorsePage::condition, range::kCondition},
    NumberField{"fatigue", &HorsePage::fatigue, range::kFatigue},
    NumberField{"fatigueRecovery", &HorsePage::fatigueRecovery, range::kFatigueRecovery},
    NumberField{"dirtAptitude", &HorsePage::dirtAptitude, range::kDirtAptitude},
    NumberField{"health", &HorsePage::health, range::kHealth},
    NumberField{"jockeyPriority", &HorsePage::jockeyPriority, range::kJockeyPriority},
    NumberField{"growthType", &HorsePage::growthType, range::kGrowthType},
};

const NumberField* FindNumberField(std::string_view key) {
  for (const auto& field : kNumberFields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// A list takes its position or its own text.
template <std::size_t N>
std::optional<int> ListPosition(std::string_view text, const std::array<std::string_view, N>& entries) {
  for (std::size_t i = 0; i < N; ++i) {
    if (entries[i] == text) return static_cast<int>(i);
  }
  const auto number = WholeNumber(text);
  if (number && *number >= 0 && *number < static_cast<int>(N)) return number;
  return std::nullopt;
}

}  // namespace

nlohmann::ordered_json HorseJson(const CurrentHorse& horse, const HorsePage& page,
                                 const std::optional<HorsePlace>& place) {
  const HorseRecord& record = horse.currentHorse;
  nlohmann::ordered_json j;
  if (place) {
    j["number"] = place->number;
    j["address"] = AddressText(place->address);
  }
  j["nameIndex"] = record.nameIndex();
  if (place) j["nameAddress"] = AddressText(HorseNameAddress(record.nameIndex()));
  j["name"] = page.name;
  j["nameBytes"] = HexBytes(horse.currentHorseName);
  j["age"] = page.age;
  j["sex"] = page.sex ? nlohmann::ordered_json(*page.sex) : nlohmann::ordered_json(nullptr);
  j["colour"] = page.colour ? nlohmann::ordered_json(*page.colour) : nlohmann::ordered_json(nullptr);
  for (const auto& field : kNumberFields) {
    if (field.key == "age") continue;
    j[std::string(field.key)] = page.*field.member;
  }
  j["specialState"] = record.specialState();
  j["record"] = HexBytes(record.bytes());
  return j;
}

std::string HorseListLine(const ListedHorse& listed) {
  HorsePage page;
  ShowHorse(listed.horse, page);
  const auto entry = [](std::optional<int> position, const auto& entries) {
    return position ? std::string(entries[static_cast<std::size_t>(*position)]) : std::string();
  };
  const auto pair = [](int now, int max) { return std::to_string(now) + "/" + std::to_string(max); };
  const std::string fields[] = {
      std::to_string(listed.number),         AddressText(listed.address),
      page.name,                             std::to_string(page.age),
      entry(page.sex, kSexEntries),          entry(page.colour, kColourEntries),
      pair(page.speed, page.speedMax),       pair(page.stamina, page.staminaMax),
      pair(page.guts, page.gutsMax),         pair(page.temper, page.temperMax),
      std::to_string(page.condition),        std::to_string(page.fatigue),
  };
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
  return line;
}

std::string HorseText(const CurrentHorse& horse, const HorsePage& page,
                      const std::optional<HorsePlace>& place) {
  const auto j = HorseJson(horse, page, place);
  std::string text;
  for (const auto& [key, value] : j.items()) {
    text += key;
    text += ": ";
    text += value.is_string() ? value.get<std::string>() : value.dump();
    if (key == "sex" && page.sex) text += " (" + std::string(kSexEntries[static_cast<std::size_t>(*page.sex)]) + ")";
    if (key == "colour" && page.colour) {
      text += " (" + std::string(kColourEntries[static_cast<std::size_t>(*page.colour)]) + ")";
    }
    text += '\n';
  }
  return text;
}

std::variant<HorseEdit, UsageError> ParseHorseEdit(std::string_view text) {
  if (text == "max") return HorseEdit{HorseEdit::Kind::max, {}, 0};
  if (text == "normal") return HorseEdit{HorseEdit::Kind::normal, {}, 0};
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) {
    return UsageError{"編集は KEY=VALUE、max、normal のどれかで書いてください（「" + std::string(text) + "」）。"};
  }
  const std::string_view key = text.substr(0, equals);
  const std::string_view value = text.substr(equals + 1);
  std::optional<int> number;
  if (key == "sex") {
    number = ListPosition(value, kSexEntries);
  } else if (key == "colour") {
    number = ListPosition(value, kColourEntries);
  } else if (const NumberField* field = FindNumberField(key)) {
    number = WholeNumber(value);
    if (number && !field->range.Contains(*number)) number.reset();
  } else {
    return UsageError{"馬の項目に「" + std::string(key) + "」はありません。"};
  }
  if (!number) {
    return UsageError{"「" + std::string(value) + "」は " + std::string(key) + " に入れられる値ではありません。"};
  }
  return HorseEdit{HorseEdit::Kind::set, std::string(key), *number};
}

void ApplyHorseEdit(const HorseEdit& edit, HorsePage& page) {
  switch (edit.kind) {
    case HorseEdit::Kind::max:
      ApplyAllMax(page);
      return;
    case HorseEdit::Kind::normal:
      page.returnToNormal = true;
      return;
    case HorseEdit::Kind::set:
      if (edit.key == "sex") {
        page.sex = edit.value;
      } else if (edit.key == "colour") {
        page.colour = edit.value;
      } else if (const NumberField* field = FindNumberField(edit.key)) {
        page.*field->member = edit.value;
      }
      return;
  }
}

void PrintHorse(Session& session, const CurrentHorse& horse, const HorsePage& page,
                const std::optional<HorsePlace>& place) {
  if (session.options().json) {
    session.PrintJson(HorseJson(horse, page, place));
  } else {
    session.Print(HorseText(horse, page, place));
  }
}

}  // namespace kaldor::cli
