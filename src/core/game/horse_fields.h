#pragma once
// Every editable field of the horse page, once: its key in kaldor-cli's
// edits and JSON, its words, the page value it lives in, its range and list
// entries, where it lies in the record, and whether the horse list shows it.
// The page moves, the CLI, the horse list and the window's controls all walk
// this table, so a field is one row here; where its control stands on the
// page, and under which name, the window keeps by the field's key.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/horse_page.h"
#include "core/game/horse_record.h"
#include "core/support/language.h"
#include "core/support/message.h"

namespace kaldor {

// How a field's value lies in the horse record.
enum class FieldStore : std::uint8_t {
  wholeByte,  // the record byte itself, brought into the control's range when shown
  lowNibble,  // bits 0-3 of the byte; bits 4-7 are the game's and stay
  worked,     // age and sex share a byte and the weights are worked out from two:
              // ShowHorse and CollectHorse handle these by hand
};

struct HorseField {
  std::string_view key;              // kaldor-cli's EDIT key and JSON key
  Text label;                        // its name: in messages, the horse list's header, a card, the box's name
  SpinnerRange range;                // the spinner's range; for a list, its positions
  std::span<const Text> choices;     // a list's entries (see ChoiceTexts); empty for a spinner
  int HorsePage::*number = nullptr;  // a spinner's value
  std::optional<int> HorsePage::*position = nullptr;  // a list's position, none without a selection
  int HorsePage::*maximum = nullptr;                  // the field's maximum, shown beside it in the list ("90/120")
  bool listed = false;                                // a column of `horse list` and the list page
  FieldStore store = FieldStore::worked;
  std::uint8_t (HorseRecord::*read)() const = nullptr;  // wholeByte and lowNibble fields
  void (HorseRecord::*write)(std::uint8_t) = nullptr;
  // The words beside its box on the horse page where they must be shorter
  // than the label ("Base wt."); none (an empty source): the label.
  Text pageLabel{};

  bool isList() const { return position != nullptr; }
};

// The rows, in the order of the JSON output.
std::span<const HorseField> HorseFields();

// The field's label ("基準体重", "Base weight"): its name.
std::string FieldLabel(const HorseField& field, Language language = CurrentLanguage());
// The words beside its box on the horse page ("基準体重", "Base wt.").
std::string PageLabel(const HorseField& field, Language language = CurrentLanguage());

// A list's entries in its order ("牡", "牝", ... or "Male", "Female", ...);
// none for a spinner.
std::vector<std::string> ChoiceTexts(const HorseField& field, Language language = CurrentLanguage());

// The row of a key; nullptr for a key no field has.
const HorseField* FindHorseField(std::string_view key);

// The page's value of the field: a spinner's number, a list's position
// (none without a selection).
std::optional<int> FieldValue(const HorseField& field, const HorsePage& page);
// Puts a value into the page: a spinner takes the number, a list the
// position (none takes the selection away; a spinner ignores none).
void SetFieldValue(const HorseField& field, HorsePage& page, std::optional<int> value);

// A list position's entry, empty for none or a position outside the list;
// a spinner's number in decimal.
std::string FieldText(const HorseField& field, std::optional<int> value, Language language = CurrentLanguage());
// What the horse list shows for a field: its text, and "/" and its maximum
// where it has one ("90/120").
std::string ListedText(const HorseField& field, const HorsePage& page, Language language = CurrentLanguage());

// The position of the list's entry with this text in any language: exactly
// the Japanese, or a translation with upper- and lower-case letters taken as
// the same ("牝", "Female", "female"). nullopt when no entry has it.
std::optional<int> ChoicePosition(const HorseField& field, std::string_view text);

}  // namespace kaldor
