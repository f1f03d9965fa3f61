#pragma once
// A horse as the horse page shows it, for the terminal and as JSON, and the
// page edits of `horse set`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "cli/session.h"
#include "core/link/link_words.h"
#include "core/game/current_horse.h"
#include "core/game/horse_list.h"
#include "core/game/horse_page.h"

namespace kaldor::cli {

// Where the horse came from; absent for a horse loaded from a file.
struct HorsePlace {
  std::uint32_t number = 0;
  std::uint32_t address = 0;
};

nlohmann::ordered_json HorseJson(const CurrentHorse& horse, const HorsePage& page,
                                 const std::optional<HorsePlace>& place);
// A horse of `horse list`: number, address, name, age, sex, colour,
// speed/max, stamina/max, guts/max, temper/max, condition, fatigue, by tabs.
std::string HorseListLine(const ListedHorse& listed);
// The header line above them: the same columns by their keys.
std::string HorseListHeader();

// One "key: value" line per JSON key, in the same order.
std::string HorseText(const CurrentHorse& horse, const HorsePage& page, const std::optional<HorsePlace>& place);

// KEY=VALUE, "max" (press "全てMAX") or "normal" (tick the return-to-normal box).
struct HorseEdit {
  enum class Kind { set, max, normal };
  Kind kind = Kind::set;
  std::string key;
  int value = 0;
};

// The edit, or what is wrong with it: malformed, or a value outside the
// control.
std::variant<HorseEdit, UsageError> ParseHorseEdit(std::string_view text);
void ApplyHorseEdit(const HorseEdit& edit, HorsePage& page);
// Every key an edit takes, a line each, with its range and a list's entries,
// and the two bare words.
std::string HorseEditKeysHelp();

// The horse as `horse get` prints it: text, or JSON with --json.
void PrintHorse(Session& session, const CurrentHorse& horse, const HorsePage& page,
                const std::optional<HorsePlace>& place);

}  // namespace kaldor::cli
