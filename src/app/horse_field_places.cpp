/*
 * Holds the horse page's layout as one constant table: for each field key, the box's rectangle,
 * the point where its words start and the window's member that edits it. Most rows name a spinner;
 * sex and colour give nullptr there and a combo box after it. The members are pointers to members
 * of the window class, so the table needs no window to exist, and a caller applies them to its
 * own. Callers either walk the whole table or look up one key.
 */
#include "app/horse_field_places.h"

#include <QCoreApplication>

#include "app/main_window.h"

namespace kaldor {
namespace {

// This height also bounds how close rows may stand: the abilities' rows, 24 apart, leave 3 pixels
// between boxes, and the other columns' rows, 23 apart, leave 2.
constexpr int kHigh = 21;  // every box of the page is as high as a spinner
// The words before a box stand 4 pixels lower than its top, at x.
constexpr QPoint Before(int x, int boxTop) { return {x, boxTop + 4}; }

// The columns: where their words start and where their boxes do.
constexpr int kLeftWords = 10, kLeft = 64;  // age, sex, colour, the weights
// One row from left to right: words from 252, current value 304 to 352, slash at 354, maximum 368
// to 416. Widening a box, 48 here, means moving what stands to its right.
constexpr int kAbilityWords = 252;          // the abilities, each current ／ maximum
constexpr int kCurrent = 304, kSlash = 354, kMaximum = 368;
// These boxes are 44 wide and end at 296, 10 before the right column's words.
constexpr int kMiddleWords = 190, kMiddle = 252;  // condition and fatigue
// Boxes 46 wide from 370 end at 416, in line with the abilities' maximum boxes above them.
constexpr int kRightWords = 306, kRight = 370;    // aptitude, health, jockey, growth
// The abilities' rows.
constexpr int kSpeedRow = 16, kStaminaRow = 40, kGutsRow = 64, kTemperRow = 88;

// The macro only marks the text for the translation files; it is still the source text here and
// has to be translated where it is shown. The rows of the maximum values use it as their words.
constexpr const char* kSlashMark = QT_TRANSLATE_NOOP("kaldor", "／");

using W = TForm1;

// clang-format off
constexpr HorseFieldPlace kPlaces[] = {
    {"age", "F_Age_UpDown", {kLeft, 121, 48, kHigh}, Before(kLeftWords, 121), nullptr, &W::F_Age_UpDown},
    {"sex", "F_Sei_ComboBox", {kLeft, 144, 56, kHigh}, Before(kLeftWords, 144), nullptr, nullptr, &W::F_Sei_ComboBox},
    {"colour", "F_Col_ComboBox", {kLeft, 167, 100, kHigh}, Before(kLeftWords, 167), nullptr, nullptr,
     &W::F_Col_ComboBox},
    {"baseWeight", "F_KTaiju_UpDown", {kLeft, 190, 56, kHigh}, Before(kLeftWords, 190), nullptr, &W::F_KTaiju_UpDown},
    {"weight", "F_GTaiju_UpDown", {kLeft, 213, 56, kHigh}, Before(kLeftWords, 213), nullptr, &W::F_GTaiju_UpDown},

    {"speed", "F_SP_N_UpDown", {kCurrent, kSpeedRow, 48, kHigh}, Before(kAbilityWords, kSpeedRow), nullptr,
     &W::F_SP_N_UpDown},
    {"speedMax", "F_SP_M_UpDown", {kMaximum, kSpeedRow, 48, kHigh}, Before(kSlash, kSpeedRow), kSlashMark,
     &W::F_SP_M_UpDown},
    {"stamina", "F_ST_N_UpDown", {kCurrent, kStaminaRow, 48, kHigh}, Before(kAbilityWords, kStaminaRow), nullptr,
     &W::F_ST_N_UpDown},
    {"staminaMax", "F_ST_M_UpDown", {kMaximum, kStaminaRow, 48, kHigh}, Before(kSlash, kStaminaRow), kSlashMark,
     &W::F_ST_M_UpDown},
    {"guts", "F_SK_N_UpDown", {kCurrent, kGutsRow, 48, kHigh}, Before(kAbilityWords, kGutsRow), nullptr,
     &W::F_SK_N_UpDown},
    {"gutsMax", "F_SK_M_UpDown", {kMaximum, kGutsRow, 48, kHigh}, Before(kSlash, kGutsRow), kSlashMark,
     &W::F_SK_M_UpDown},
    {"temper", "F_KS_N_UpDown", {kCurrent, kTemperRow, 48, kHigh}, Before(kAbilityWords, kTemperRow), nullptr,
     &W::F_KS_N_UpDown},
    {"temperMax", "F_KS_M_UpDown", {kMaximum, kTemperRow, 48, kHigh}, Before(kSlash, kTemperRow), kSlashMark,
     &W::F_KS_M_UpDown},

    {"condition", "F_Con_UpDown", {kMiddle, 118, 44, kHigh}, Before(kMiddleWords, 118), nullptr, &W::F_Con_UpDown},
    {"fatigue", "F_Hiro_UpDown", {kMiddle, 141, 44, kHigh}, Before(kMiddleWords, 141), nullptr, &W::F_Hiro_UpDown},
    {"fatigueRecovery", "F_Kai_UpDown", {kMiddle, 164, 44, kHigh}, Before(kMiddleWords, 164), nullptr,
     &W::F_Kai_UpDown},

    {"dirtAptitude", "F_Dato_UpDown", {kRight, 118, 46, kHigh}, Before(kRightWords, 118), nullptr, &W::F_Dato_UpDown},
    {"health", "F_Ken_UpDown", {kRight, 141, 46, kHigh}, Before(kRightWords, 141), nullptr, &W::F_Ken_UpDown},
    {"jockeyPriority", "F_KisyuY_UpDown", {kRight, 164, 46, kHigh}, Before(kRightWords, 164), nullptr,
     &W::F_KisyuY_UpDown},
    {"growthType", "F_Seityo_UpDown", {kRight, 187, 46, kHigh}, Before(kRightWords, 187), nullptr,
     &W::F_Seityo_UpDown},
};
// clang-format on

}  // namespace

// A view of the static table, in the table's order, valid as long as the program runs.
std::span<const HorseFieldPlace> HorseFieldPlaces() { return kPlaces; }

// Compares the whole key, case included: "speed" does not find "speedMax". An unknown key gives
// nullptr, which the caller must check; a pointer returned otherwise stays valid, as it points
// into the table.
const HorseFieldPlace* FindHorseFieldPlace(std::string_view key) {
  for (const HorseFieldPlace& place : kPlaces) {
    if (place.key == key) return &place;
  }
  return nullptr;
}

}  // namespace kaldor
