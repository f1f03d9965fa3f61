#pragma once
// Where each horse field's control stands on the horse page, by the field's
// key: its rectangle in the page frame's logical pixels (the old layout's),
// its object name (the old program's), where the words before it stand, and
// the window's member for it. What the field is (its range, its label, a
// list's entries) is the core's field table's (core/game/horse_fields.h);
// the window builds each control from the two and writes neither again.

#include <QPoint>
#include <QRect>

#include <optional>
#include <span>
#include <string_view>

class QComboBox;
class QSpinBox;

namespace kaldor {

class TForm1;

struct HorseFieldPlace {
  std::string_view key;  // the field's key in the field table
  const char* name;      // the control's object name
  QRect control;         // in the page frame (GroupBox4)
  // Where the words before the control stand: the field's page label, or
  // the page's own mark where there is one; none: the control stands alone.
  std::optional<QPoint> caption;
  const char* mark = nullptr;  // QT_TRANSLATE_NOOP: "／" between an ability and its maximum
  // The window's member named after the control, where it has one (a new
  // field needs none: the window finds its control through this table).
  QSpinBox* TForm1::*spinner = nullptr;
  QComboBox* TForm1::*list = nullptr;
};

// The rows in the order the controls are made, which is the order the Tab
// key takes them in.
std::span<const HorseFieldPlace> HorseFieldPlaces();

// The row of a field's key; nullptr for a key no row has.
const HorseFieldPlace* FindHorseFieldPlace(std::string_view key);

}  // namespace kaldor
