#pragma once
// The ranch's funds and the in-game calendar in console memory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/console/console.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

inline constexpr std::uint32_t kFundsAddress = 0x800EE8E4;      // signed 32-bit, LSB first
inline constexpr std::uint32_t kYearAddress = 0x800EE8E8;       // 16-bit, LSB first
inline constexpr std::uint32_t kMonthWeekAddress = 0x800EE8EC;  // (month - 1) * 4 + week - 1
inline constexpr std::int32_t kFundsMax = 999999999;
inline constexpr std::string_view kFundsMaxText = "999999999";

// The funds text read by the number rule (ScanNumber); nullopt for text that
// is not a number or a number outside signed 32 bits. Text after the number
// is not ignored: "1,000" is a thousand, "123abc" no number at all.
std::optional<std::int32_t> ScanFunds(std::string_view text);
// Signed decimal, no grouping.
std::string FundsText(std::int32_t funds);

// The funds box's text as the amount to write: nullopt, after telling the
// user, when it holds no number in signed 32 bits.
std::optional<std::int32_t> FundsToWrite(std::string_view text, Messages& messages);

// funds is left alone unless the read and its finish succeeded.
Status ReadFunds(Console& console, std::int32_t& funds);
Status WriteFunds(Console& console, std::int32_t funds);
// The write button: the text through FundsToWrite, then the write; refused
// text sends nothing (Error::refused).
Status WriteFunds(Console& console, std::string_view text, Messages& messages);

// As the three spinners show it: year 1..32767, month 1..12, week 1..4.
struct Calendar {
  int year = 1;
  int month = 1;
  int week = 1;
  friend bool operator==(const Calendar&, const Calendar&) = default;
};

// The month and week the month/week byte holds, as the spinners show them
// (the year left at 1).
Calendar CalendarFromByte(std::uint8_t monthWeek);

// Year (2 bytes) and month/week byte, one finish. Unchanged unless both reads
// and the finish succeeded; a failed read skips the rest.
Status ReadCalendar(Console& console, Calendar& calendar);
// The month/week byte only; the year is never written.
Status WriteCalendar(Console& console, int month, int week);

}  // namespace kaldor
