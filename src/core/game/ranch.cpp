#include "core/game/ranch.h"

#include <array>
#include <limits>

#include "core/support/little_endian.h"
#include "core/support/text_scans.h"

namespace kaldor {
namespace {

constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

std::optional<std::int32_t> ScanFunds(std::string_view text) {
  const std::optional<std::int64_t> number = ScanNumber(text);
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*number);
}

std::string FundsText(std::int32_t funds) { return std::to_string(funds); }

Status ReadFunds(Console& console, std::int32_t& funds) {
  std::array<std::uint8_t, 4> bytes{};
  const Status status = RunOperation(console, [&] { return console.read(kFundsAddress, bytes); });
  if (!status) return status;
  funds = static_cast<std::int32_t>(LoadLe32(bytes));
  return status;
}

std::optional<std::int32_t> FundsToWrite(std::string_view text, Messages& messages) {
  const std::optional<std::int32_t> funds = ScanFunds(text);
  if (!funds) {
    messages.Add(ErrorMessage(
        KT("support", "ERROR"),
        KT("game", "資金の欄を -2147483648 から 2147483647 までの整数として読めないため、何も送信しませんでした。")));
  }
  return funds;
}

Status WriteFunds(Console& console, std::int32_t funds) {
  // A negative amount goes out as its two's complement.
  return RunOperation(console, [&] { return console.writeWord32(kFundsAddress, static_cast<std::uint32_t>(funds)); });
}

Status WriteFunds(Console& console, std::string_view text, Messages& messages) {
  const std::optional<std::int32_t> funds = FundsToWrite(text, messages);
  return funds ? WriteFunds(console, *funds) : Status(Error::refused);
}

Calendar CalendarFromByte(std::uint8_t monthWeek) {
  const int b = monthWeek;
  return {1, Clamp(b / 4 + 1, 1, 12), b % 4 + 1};
}

Status ReadCalendar(Console& console, Calendar& calendar) {
  std::array<std::uint8_t, 2> yearBytes{};
  std::array<std::uint8_t, 1> monthWeek{};
  const Status status = RunOperation(console, [&]() -> Status {
    if (Status s = console.read(kYearAddress, yearBytes); !s) return s;
    return console.read(kMonthWeekAddress, monthWeek);
  });
  if (!status) return status;

  // The spinners show a value out of their range at its nearest end: a year
  // of 0 or one negative as a signed 16-bit number shows as 1.
  const auto year = static_cast<std::int16_t>(LoadLe16(yearBytes));
  calendar = CalendarFromByte(monthWeek[0]);
  calendar.year = Clamp(year, 1, 32767);
  return status;
}

Status WriteCalendar(Console& console, int month, int week) {
  // (month - 1) * 4 + (week - 1), kept to its low 8 bits; done unsigned so
  // that no value the caller passes can overflow.
  const auto b =
      static_cast<std::uint8_t>((static_cast<unsigned>(month) * 4u + static_cast<unsigned>(week) - 5u) & 0xFFu);
  return RunOperation(console, [&] { return console.writeByte(kMonthWeekAddress, b); });
}

}  // namespace kaldor
