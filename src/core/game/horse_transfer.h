#pragma once
// Where a horse and its name lie in console memory, and the two operations
// that move the current horse between console and editor.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/game/current_horse.h"
#include "core/console/console.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

inline constexpr std::uint32_t kDefaultHorseBase = 0x800F1370;
inline constexpr std::string_view kDefaultHorseBaseText = "800F1370";
inline constexpr std::uint32_t kHorseNameSlots = 0x800EF467;
inline constexpr std::uint32_t kStrideDown = 0x960;  // "a-0x960"
inline constexpr std::uint32_t kStrideUp = 0x78;     // "a+0x78"

enum class Stride { down = 0, up = 1 };  // the radio group's positions

// base - n * 0x960 or base + n * 0x78, unsigned 32-bit, wrapping.
std::uint32_t HorseRecordAddress(std::uint32_t base, std::uint32_t number, Stride stride);
// 0x800EF467 + 9 * nameIndex, nameIndex signed.
std::uint32_t HorseNameAddress(std::int16_t nameIndex);

// The base-address text read as "%X" reads it: blanks skipped, optional 0x/0X,
// hex digits of either case up to the first other character. nullopt when no
// digit follows or the number does not fit in 32 bits.
std::optional<std::uint32_t> ParseBaseAddress(std::string_view text);
// The refusal of a base-address text that gives no address.
Message BadBaseAddressMessage(std::string_view text);
// "%X": upper case, no prefix, no leading zeros.
std::string AddressText(std::uint32_t address);

// Record, then name from the slot the new record names, then finish. The
// horse changes only when the whole operation succeeded: both reads and the
// finish. A range outside main RAM is refused with a message before anything
// is sent (for the name: before it is read; finish still closes).
Status ReadHorse(Console& console, std::uint32_t address, CurrentHorse& horse, Messages& messages);

// Record block, name block, finish. The caller has collected the page into
// the record. Ranges outside main RAM are refused before anything is sent.
Status WriteHorse(Console& console, std::uint32_t address, const CurrentHorse& horse, Messages& messages);

// The same over a horse of another slot: in one operation, the slot's record
// is read and its name index put into horse's record (so that the horse
// takes that slot's name slot, not the one of the slot it came from), then
// record and name are written; over an unused slot (EmptyRecord), whose
// index names horse 0's name slot, the name is not written. horse keeps the
// index read when the write was sent.
Status WriteHorseOver(Console& console, std::uint32_t address, CurrentHorse& horse, Messages& messages);

// Refuses (with a message, Error::refused) a range outside main RAM.
Status CheckHorseRange(std::uint32_t address, std::uint32_t count, Messages& messages);

}  // namespace kaldor
