#include "core/game/horse_record.h"

namespace kaldor {

std::int16_t HorseRecord::nameIndex() const {
  const auto raw = static_cast<std::uint16_t>(bytes_[kNameIndex] | (bytes_[kNameIndex + 1] << 8));
  return static_cast<std::int16_t>(raw);
}

void HorseRecord::setNameIndex(std::int16_t value) {
  const auto raw = static_cast<std::uint16_t>(value);
  bytes_[kNameIndex] = static_cast<std::uint8_t>(raw & 0xFF);
  bytes_[kNameIndex + 1] = static_cast<std::uint8_t>(raw >> 8);
}

}  // namespace kaldor
