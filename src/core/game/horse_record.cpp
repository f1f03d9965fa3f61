/*
 * Converts the name index between its two little-endian bytes and a signed number.
 */
#include "core/game/horse_record.h"

#include "core/support/little_endian.h"

namespace kaldor {

std::int16_t HorseRecord::nameIndex() const {
  return static_cast<std::int16_t>(LoadLe16(std::span(bytes_).subspan<kNameIndex, 2>()));
}

void HorseRecord::setNameIndex(std::int16_t value) {
  // The cast keeps the bit pattern, so -1 is stored as FF FF.
  const auto bytes = Le16Bytes(static_cast<std::uint16_t>(value));
  bytes_[kNameIndex] = bytes[0];
  bytes_[kNameIndex + 1] = bytes[1];
}

}  // namespace kaldor
