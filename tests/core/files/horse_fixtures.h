#pragma once
// A horse as a read from the console leaves it, and raw file bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game/current_horse.h"
#include "support/scratch_dir.h"

namespace kaldor::test {

using Bytes = std::vector<std::uint8_t>;

// Every byte distinct-looking, the interpreted ones inside their spinners'
// ranges so that showing and collecting it changes nothing by itself.
inline CurrentHorse ReadHorse() {
  CurrentHorse horse;
  auto& b = horse.currentHorse.bytes();
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
  b[HorseRecord::kBaseWeight] = 0x70;    // 480
  b[HorseRecord::kWeightOffset] = 0xFE;  // 476
  b[HorseRecord::kJockeyPriority] = 77;
  b[HorseRecord::kDirtAptitude] = 6;
  b[HorseRecord::kHealth] = 3;
  b[HorseRecord::kFatigueRecovery] = 55;
  b[HorseRecord::kFatigue] = 12;
  b[HorseRecord::kSpecialState] = 0x21;
  horse.currentHorse.setNameIndex(0x0123);
  horse.currentHorseName = {30, 40, 50, 60, 70, 80, 90, 100, 0};
  return horse;
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  WriteText(path, std::string(bytes.begin(), bytes.end()));
}

inline Bytes ReadBytes(const std::string& path) {
  const std::string text = ReadText(path);
  return Bytes(text.begin(), text.end());
}

inline Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 5);
  return bytes;
}

}  // namespace kaldor::test
