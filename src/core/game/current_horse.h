#pragma once
// The one current horse: record and name, all zero at start. A horse read,
// a file load and an old-file import fill it; the horse page shows it and
// collects edits back into it.

#include "core/game/horse_name.h"
#include "core/game/horse_record.h"

namespace kaldor {

struct CurrentHorse {
  HorseRecord currentHorse;
  HorseNameRecord currentHorseName{};

  friend bool operator==(const CurrentHorse&, const CurrentHorse&) = default;
};

}  // namespace kaldor
