/*
 * Turns a horse and its page into JSON, labelled text or tab-separated list lines, and turns edit
 * words into changes to a page. HorseJson decides the content and order of a single horse;
 * HorseText walks that same object, and PrintHorse picks between the two. List lines are built
 * apart from it, straight from the field table that also drives the JSON, the edits and the key
 * help. An edit takes two steps: ParseHorseEdit checks the word without touching a page, then
 * ApplyHorseEdit changes the page it is given.
 */
#include "cli/horse_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/help_texts.h"
#include "core/game/horse_fields.h"
#include "core/game/horse_name.h"
#include "core/game/horse_transfer.h"
#include "core/support/text_scans.h"

namespace kaldor::cli {
namespace {

// How many columns a terminal gives the text, near enough for the lists'
// entries: two for a character from U+1100 to U+FF60 (kana, kanji,
// full-width forms) or beyond U+FFFF, one for any other (ASCII, half-width
// katakana).
std::size_t Columns(std::string_view utf8) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    std::uint32_t code = lead;
    // Only three-byte characters need decoding, since the wide range lies among them: E9 A6 AC
    // gives U+99AC, two columns, while half-width U+FF71 is past the range and takes one. A
    // sequence cut off by the end of the text keeps its lead byte as code and counts as one.
    if (length == 3 && i + 2 < utf8.size()) {
      code = (lead & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
             (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
    }
    const bool wide = length == 4 || (length == 3 && code >= 0x1100 && code <= 0xFF60);
    columns += wide ? 2 : 1;
    i += length;
  }
  return columns;
}

// A list takes its position or its own text, a spinner a number (by the
// number rule) inside its range.
std::optional<int> EditValue(const HorseField& field, std::string_view text) {
  if (field.isList()) {
    // Text that matches no entry falls through to the number rule below, so a list is still held
    // to its range.
    if (const auto position = ChoicePosition(field, text)) return position;
  }
  const std::optional<std::int64_t> number = ScanNumber(text);
  // The range is checked on the 64-bit value, before the cast, so a huge number cannot wrap into
  // an accepted int.
  if (number && *number >= field.range.min && *number <= field.range.max) return static_cast<int>(*number);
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
  for (const HorseField& field : HorseFields()) {
    const std::optional<int> value = FieldValue(field, page);
    // A field without a value is written as null instead of being left out, so its key is present
    // for every horse.
    j[std::string(field.key)] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  }
  j["specialState"] = record.specialState();
  j["record"] = HexBytes(record.bytes());
  return j;
}

std::string HorseListLine(const ListedHorse& listed) {
  std::string line = std::to_string(listed.number) + "\t" + AddressText(listed.address) + "\t";
  // An empty slot's line ends here, with the empty text in the name column and no field columns
  // after it.
  if (EmptyRecord(listed.horse.currentHorse)) return line + EmptySlotText();
  HorsePage page;
  ShowHorse(listed.horse, page);
  line += page.name;
  // HorseListHeader walks the same table with the same listed test; change both together or the
  // columns no longer match their keys.
  for (const HorseField& field : HorseFields()) {
    if (field.listed) line += "\t" + ListedText(field, page);
  }
  return line;
}

std::string HorseListHeader() {
  std::string header = "number\taddress\tname";
  for (const HorseField& field : HorseFields()) {
    if (field.listed) header += "\t" + std::string(field.key);
  }
  return header;
}

std::string HorseText(const CurrentHorse& horse, const HorsePage& page, const std::optional<HorsePlace>& place) {
  const auto j = HorseJson(horse, page, place);
  std::string text;
  for (const auto& [key, value] : j.items()) {
    text += key;
    text += ": ";
    // Strings are taken out raw because dump() would put them in quotes; numbers and null go
    // through dump().
    text += value.is_string() ? value.get<std::string>() : value.dump();
    if (const HorseField* field = FindHorseField(key); field != nullptr && field->isList()) {
      const std::string entry = FieldText(*field, FieldValue(*field, page));
      if (!entry.empty()) text += " (" + entry + ")";
    }
    text += '\n';
  }
  return text;
}

std::variant<HorseEdit, UsageError> ParseHorseEdit(std::string_view text) {
  if (text == "max") return HorseEdit{HorseEdit::Kind::max, {}, 0};
  if (text == "normal") return HorseEdit{HorseEdit::Kind::normal, {}, 0};
  // The first '=' splits the word, so a value may contain more of them: "a=b=c" gives key "a" and
  // value "b=c".
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) {
    return UsageError{
        Phrase(KT("cli", "編集は KEY=VALUE、max、normal のどれかで書いてください（「%1」）。"), {std::string(text)})
            .Render()};
  }
  const std::string_view key = text.substr(0, equals);
  const std::string_view value = text.substr(equals + 1);
  const HorseField* field = FindHorseField(key);
  if (field == nullptr)
    return UsageError{Phrase(KT("cli", "馬の項目に「%1」はありません。"), {std::string(key)}).Render()};
  const std::optional<int> number = EditValue(*field, value);
  if (!number) {
    return UsageError{
        Phrase(KT("cli", "「%1」は %2 に入れられる値ではありません。"), {std::string(value), std::string(key)})
            .Render()};
  }
  // `horse set` parses each word twice, once as the argument check and again when it runs, where
  // it takes the HorseEdit without testing for an error. The result must therefore depend on the
  // text alone.
  return HorseEdit{HorseEdit::Kind::set, std::string(key), *number};
}

// The caller applies edits in the order typed, so where two touch the same value the later one
// wins.
void ApplyHorseEdit(const HorseEdit& edit, HorsePage& page) {
  switch (edit.kind) {
    case HorseEdit::Kind::max:
      ApplyAllMax(page);
      return;
    case HorseEdit::Kind::normal:
      page.returnToNormal = true;
      return;
    case HorseEdit::Kind::set:
      if (const HorseField* field = FindHorseField(edit.key)) SetFieldValue(*field, page, edit.value);
      return;
  }
}

std::string HorseEditKeysHelp() {
  constexpr std::size_t kKeyWidth = 17;
  constexpr std::size_t kEntriesPerLine = 8;  // the colour list's eight coats, then the hooded ones
  constexpr std::size_t kLineColumns = 100;
  const auto padded = [](std::string_view key) {
    std::string text = "  " + std::string(key);
    // Pads to 19 columns, the indent of two plus kKeyWidth, which is also the indent of
    // continuation lines. A key of 17 characters or more overruns that but still gets one space
    // after it.
    text.resize(std::max(text.size() + 1, kKeyWidth + 2), ' ');
    return text;
  };
  std::string help = Help(KT("cli", "EDITのキー（KEY=VALUE。リストは位置か項目で指定）:")) + "\n";
  for (const HorseField& field : HorseFields()) {
    std::string line = padded(field.key) + std::to_string(field.range.min) + ".." + std::to_string(field.range.max);
    if (field.isList()) line += ":";
    std::size_t onLine = 0;
    for (const std::string& choice : ChoiceTexts(field)) {
      // An entry of more than one word is quoted, as a shell needs it.
      const std::string entry = choice.find(' ') == std::string::npos ? choice : "\"" + choice + "\"";
      // The width counts the joining space. An entry too wide for any line still goes on the
      // current one when that has no entries yet, as onLine > 0 keeps a line without entries from
      // being broken off.
      if (onLine == kEntriesPerLine || (onLine > 0 && Columns(line) + 1 + Columns(entry) > kLineColumns)) {
        help += line + "\n";
        line = std::string(kKeyWidth + 2, ' ');
        onLine = 0;
      }
      line += " " + entry;
      ++onLine;
    }
    // Writes the last, partly filled line; for a field with no entries it is the only one, holding
    // the key and range.
    help += line + "\n";
  }
  help += padded("max") + Phrase(KT("cli", "「全てMAX」を押す: ページの決まった値")).Render() + "\n";
  help +=
      padded("normal") + Phrase(KT("cli", "「馬を普通に戻す」にチェック: 馬の特別な状態が終わります")).Render() + "\n";
  return help;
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
