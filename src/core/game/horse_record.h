/*
 * Holds the record as one byte array, so console transfers fill it and send it back through
 * bytes() without conversion, opaque bytes included. The accessors read or change fields in place
 * at the named offsets. Their setters store what they are given: the age and weight arithmetic,
 * clamping and nibble merging are done by ShowHorse and CollectHorse. The assertions at the end
 * tie the offsets to the record's size.
 */
#pragma once
// The game's 92-byte horse record, as it lies in console memory and in horse
// files. A view over the raw bytes with one accessor per field the editor
// understands; every other byte is carried as it is.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kaldor {

inline constexpr std::size_t kHorseRecordSize = 92;

class HorseRecord {
 public:
  using Bytes = std::array<std::uint8_t, kHorseRecordSize>;

  // Field offsets. Wider fields are little-endian, as in console memory.
  //   0  2  opaque
  static constexpr std::size_t kNameIndex = 2;   //  2  2  signed 16-bit name slot number
  // Age 3 with sex 1 is stored as 9; 9 / 4 + 1 gives back 3 and 9 % 4 gives 1. Ages 1 to 64 with
  // sexes 0 to 3 fill the byte exactly, up to 255.
  static constexpr std::size_t kAgeSex = 4;      //  4  1  (age - 1) * 4 + sex
  static constexpr std::size_t kCoatColour = 5;  //  5  1  bits 0-3 colour, 4-7 opaque
  //   6 23  opaque
  static constexpr std::size_t kBaseWeight = 29;       // 29  1  base weight = 256 + 2 * value
  static constexpr std::size_t kSpeed = 30;            // 30  1
  static constexpr std::size_t kStamina = 31;          // 31  1
  static constexpr std::size_t kGuts = 32;             // 32  1
  static constexpr std::size_t kTemper = 33;           // 33  1
  static constexpr std::size_t kJockeyPriority = 34;   // 34  1
  static constexpr std::size_t kGrowthType = 35;       // 35  1
  static constexpr std::size_t kSpeedMax = 36;         // 36  1
  static constexpr std::size_t kStaminaMax = 37;       // 37  1
  static constexpr std::size_t kGutsMax = 38;          // 38  1
  static constexpr std::size_t kTemperMax = 39;        // 39  1
  static constexpr std::size_t kDirtAptitude = 40;     // 40  1
  static constexpr std::size_t kHealth = 41;           // 41  1
  static constexpr std::size_t kFatigueRecovery = 42;  // 42  1
  //  43  3  opaque
  static constexpr std::size_t kCondition = 46;     // 46  1  bits 0-3 condition, 4-7 opaque
  static constexpr std::size_t kSpecialState = 47;  // 47  1  0 = normal
  //  48  8  opaque
  static constexpr std::size_t kImportedLong = 56;   // 56  4  signed 32-bit, only the old import writes it
  static constexpr std::size_t kImportedShort = 60;  // 60  2
  static constexpr std::size_t kImportedBlock = 62;  // 62 16
  static constexpr std::size_t kImportedBlockSize = 16;
  //  78  8  opaque
  static constexpr std::size_t kWeightOffset = 86;  // 86  1  signed: current = base + 2 * value
  static constexpr std::size_t kFatigue = 87;       // 87  1
  static constexpr std::size_t kImportedByte = 88;  // 88  1
  //  89  3  opaque

  Bytes& bytes() { return bytes_; }
  const Bytes& bytes() const { return bytes_; }

  // Signed, so a negative index names a slot below kHorseNameSlots: HorseNameAddress turns -1 into
  // the address nine bytes before it.
  std::int16_t nameIndex() const;
  // Changes which name slot the record points to. WriteHorseOver stores the target's own index
  // here, so that the overwritten horse keeps its slot.
  void setNameIndex(std::int16_t value);

  std::uint8_t ageSex() const { return bytes_[kAgeSex]; }
  void setAgeSex(std::uint8_t v) { bytes_[kAgeSex] = v; }
  std::uint8_t coatColour() const { return bytes_[kCoatColour]; }
  // Replaces the whole byte, so a caller changing only the colour must merge in the old bits 4-7
  // first, as CollectHorse does: 0xA2 with colour 5 becomes 0xA5.
  void setCoatColour(std::uint8_t v) { bytes_[kCoatColour] = v; }
  // A byte of 100 means 456. Only even weights from 256 to 766 can be held, so CollectHorse stores
  // 457 as 100 too and it shows again as 456.
  std::uint8_t baseWeight() const { return bytes_[kBaseWeight]; }
  void setBaseWeight(std::uint8_t v) { bytes_[kBaseWeight] = v; }
  std::uint8_t speed() const { return bytes_[kSpeed]; }
  void setSpeed(std::uint8_t v) { bytes_[kSpeed] = v; }
  std::uint8_t stamina() const { return bytes_[kStamina]; }
  void setStamina(std::uint8_t v) { bytes_[kStamina] = v; }
  std::uint8_t guts() const { return bytes_[kGuts]; }
  void setGuts(std::uint8_t v) { bytes_[kGuts] = v; }
  std::uint8_t temper() const { return bytes_[kTemper]; }
  void setTemper(std::uint8_t v) { bytes_[kTemper] = v; }
  std::uint8_t jockeyPriority() const { return bytes_[kJockeyPriority]; }
  void setJockeyPriority(std::uint8_t v) { bytes_[kJockeyPriority] = v; }
  std::uint8_t growthType() const { return bytes_[kGrowthType]; }
  void setGrowthType(std::uint8_t v) { bytes_[kGrowthType] = v; }
  std::uint8_t speedMax() const { return bytes_[kSpeedMax]; }
  void setSpeedMax(std::uint8_t v) { bytes_[kSpeedMax] = v; }
  std::uint8_t staminaMax() const { return bytes_[kStaminaMax]; }
  void setStaminaMax(std::uint8_t v) { bytes_[kStaminaMax] = v; }
  std::uint8_t gutsMax() const { return bytes_[kGutsMax]; }
  void setGutsMax(std::uint8_t v) { bytes_[kGutsMax] = v; }
  std::uint8_t temperMax() const { return bytes_[kTemperMax]; }
  void setTemperMax(std::uint8_t v) { bytes_[kTemperMax] = v; }
  std::uint8_t dirtAptitude() const { return bytes_[kDirtAptitude]; }
  void setDirtAptitude(std::uint8_t v) { bytes_[kDirtAptitude] = v; }
  std::uint8_t health() const { return bytes_[kHealth]; }
  void setHealth(std::uint8_t v) { bytes_[kHealth] = v; }
  std::uint8_t fatigueRecovery() const { return bytes_[kFatigueRecovery]; }
  void setFatigueRecovery(std::uint8_t v) { bytes_[kFatigueRecovery] = v; }
  std::uint8_t condition() const { return bytes_[kCondition]; }
  // Takes the whole byte like setCoatColour; bits 4-7 are lost unless the caller passes them back.
  void setCondition(std::uint8_t v) { bytes_[kCondition] = v; }
  std::uint8_t specialState() const { return bytes_[kSpecialState]; }
  void setSpecialState(std::uint8_t v) { bytes_[kSpecialState] = v; }
  // The cast restores the sign: a byte of 0xFB is -5, which puts the weight 10 below the base.
  std::int8_t weightOffset() const { return static_cast<std::int8_t>(bytes_[kWeightOffset]); }
  void setWeightOffset(std::int8_t v) { bytes_[kWeightOffset] = static_cast<std::uint8_t>(v); }
  std::uint8_t fatigue() const { return bytes_[kFatigue]; }
  void setFatigue(std::uint8_t v) { bytes_[kFatigue] = v; }

  // Compares all 92 bytes, so a difference in an opaque byte counts too.
  friend bool operator==(const HorseRecord&, const HorseRecord&) = default;

 private:
  // Zeroed from the start, so a new record satisfies EmptyRecord until something nonzero is
  // stored.
  Bytes bytes_{};
};

// A second data member or a virtual function would make the object larger than the record and fail
// here.
static_assert(sizeof(HorseRecord) == kHorseRecordSize);
// The imported fields and the last opaque run must close the record exactly.
static_assert(HorseRecord::kImportedLong + 4 == HorseRecord::kImportedShort);
static_assert(HorseRecord::kImportedShort + 2 == HorseRecord::kImportedBlock);
// 62 + 16 ends at 78, where the 8 opaque bytes before kWeightOffset begin.
static_assert(HorseRecord::kImportedBlock + HorseRecord::kImportedBlockSize == 78);
static_assert(HorseRecord::kImportedByte + 1 + 3 == kHorseRecordSize);
static_assert(HorseRecord::kFatigueRecovery + 1 + 3 == HorseRecord::kCondition);

}  // namespace kaldor
