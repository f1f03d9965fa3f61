/*
 * Moves the ranch's funds and calendar between console memory and the values shown to the user.
 * Funds are a signed 32-bit word at 0x800EE8E4, the year is a 16-bit number at 0x800EE8E8, and
 * month and week share the byte at 0x800EE8EC. Reads change the caller's value after finish has
 * succeeded and not before, while writes call finish even when the write failed. Funds text is
 * scanned before the console is used, so unusable text causes no traffic.
 */
#include "core/game/ranch.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_console.h"
#include "support/recorders.h"

namespace kaldor {
namespace {

using test::ConsoleCall;
using test::FakeConsole;
using test::FinishCall;
using test::ReadCall;
using test::Rendered;
using test::WriteByteCall;
using test::WriteWord32Call;

constexpr const char* kFundsRefused =
    "資金の欄を -2147483648 から 2147483647 までの整数として読めないため、何も送信しませんでした。";

TEST(FundsTextTest, ReadsTheNumberRuleInSigned32Bits) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> expected;
  };
  // Surrounding white space, U+3000 included, is ignored, commas are dropped, and full-width
  // digits and signs count as their ASCII forms. Unlike ParseBaseAddress, the scan must use up the
  // whole text, so 12abc is refused instead of being read as 12. A sign must touch its digits.
  // Values outside 32 bits give nullopt and are not clamped.
  const Case cases[] = {
      {"0", 0},
      {"999999999", 999999999},
      {"  123abc", std::nullopt},
      {"-5", -5},
      {"+7", 7},
      {"1,000", 1000},
      {"5,000,000", 5000000},
      {"\t\n 42 ", 42},
      {"1e6", std::nullopt},
      {"12abc", std::nullopt},
      {"５０００", 5000},
      {"\xE3\x80\x80－２，１４７，４８３，６４８\xE3\x80\x80", -2147483647 - 1},  // U+3000 around
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"- 5", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanFunds(c.text), c.expected) << '"' << c.text << '"';
}

TEST(FundsTextTest, PrintsSignedDecimalWithoutGrouping) {
  EXPECT_EQ(FundsText(999999999), "999999999");
  EXPECT_EQ(FundsText(-1), "-1");
  // The lowest value is spelled as a subtraction because the literal 2147483648 does not fit in a
  // 32-bit int.
  EXPECT_EQ(FundsText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(FundsText(0), "0");
}

TEST(ReadFundsTest, ReadsFourBytesLeastSignificantFirstThenFinishes) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::int32_t expected;
  };
  // The first byte is the lowest: 87 D6 12 00 is 0x0012D687 = 1234567. The top bit is the sign, so
  // 00 00 00 80 is the most negative value.
  for (const Case& c : {Case{{0xFF, 0xC9, 0x9A, 0x3B}, 999999999}, Case{{0xFF, 0xFF, 0xFF, 0xFF}, -1},
                        Case{{0x00, 0x00, 0x00, 0x80}, -2147483647 - 1}, Case{{0x87, 0xD6, 0x12, 0x00}, 1234567}}) {
    FakeConsole console;
    console.SetBytes(0x800EE8E4, c.bytes);
    std::int32_t funds = 42;
    EXPECT_TRUE(ReadFunds(console, funds).ok());
    EXPECT_EQ(funds, c.expected);
    EXPECT_EQ(console.calls, (std::vector<ConsoleCall>{ReadCall(0x800EE8E4, c.bytes), FinishCall()}));
  }
}

TEST(ReadFundsTest, AFailedReadOrFinishLeavesTheFunds) {
  // Call 1 is the read and call 2 is finish. Both end with the old 42 in place and with two calls
  // recorded, since a failed read is still followed by finish.
  for (const int failing : {1, 2}) {
    FakeConsole console;
    console.SetBytes(0x800EE8E4, {1, 2, 3, 4});
    console.FailCall(failing, Error::noOk);
    std::int32_t funds = 42;
    EXPECT_EQ(ReadFunds(console, funds).error(), Error::noOk);
    EXPECT_EQ(funds, 42);
    ASSERT_EQ(console.calls.size(), 2u);
    EXPECT_EQ(console.calls[1], FinishCall());
  }
}

TEST(WriteFundsTest, WritesTheScannedNumberAsAWordThenFinishes) {
  struct Case {
    const char* text;
    std::uint32_t word;
  };
  // Negative amounts are sent as their two's complement, so -5 becomes 0xFFFFFFFB. The last case
  // is above the 999999999 of kFundsMaxText and is still written: the limit enforced here is the
  // 32-bit range.
  for (const Case& c : {Case{"999999999", 0x3B9AC9FF}, Case{" 123 ", 123}, Case{"-5", 0xFFFFFFFB}, Case{"1,000", 1000},
                        Case{"-2147483648", 0x80000000}, Case{"1234567890", 1234567890}}) {
    FakeConsole console;
    Messages said;
    EXPECT_TRUE(WriteFunds(console, c.text, said).ok());
    EXPECT_EQ(console.calls, (std::vector<ConsoleCall>{WriteWord32Call(0x800EE8E4, c.word), FinishCall()})) << c.text;
    EXPECT_TRUE(Rendered(said).empty());
  }
}

TEST(WriteFundsTest, MaxTextWritesTheMaximum) {
  FakeConsole console;
  Messages said;
  ASSERT_TRUE(WriteFunds(console, kFundsMaxText, said).ok());
  // Checked in memory instead of in the call list: 0x3B9AC9FF lies there as FF C9 9A 3B.
  EXPECT_EQ(console.Bytes(0x800EE8E4, 4), (std::vector<std::uint8_t>{0xFF, 0xC9, 0x9A, 0x3B}));
}

TEST(WriteFundsTest, RefusesTextWithoutANumberAndSendsNothing) {
  for (const char* text : {"", "abc", "2147483648", "-2147483649", " - 1"}) {
    FakeConsole console;
    Messages said;
    EXPECT_EQ(WriteFunds(console, text, said).error(), Error::refused) << text;
    EXPECT_TRUE(console.calls.empty()) << text;
    EXPECT_EQ(Rendered(said), (std::vector<test::Message>{{kFundsRefused, "ERROR", MessageKind::error}}));
  }
}

TEST(ReadCalendarTest, DecodesYearMonthAndWeekIntoTheSpinnersRanges) {
  struct Case {
    std::uint8_t yearLow, yearHigh, monthWeek;
    Calendar expected;
  };
  // Month is byte / 4 + 1 and week is byte % 4 + 1, so 0x0D = 13 gives month 4, week 2. A month
  // above 12 becomes 12 while the week is kept: 0x30 = 48 gives month 13, so 12, and week 1. The
  // year is signed and raised to at least 1, which is why 0x8000 and 0xFFFF both read as 1.
  for (const Case& c : {
           Case{0x07, 0x00, 0x00, {7, 1, 1}},
           Case{0x07, 0x00, 0x0D, {7, 4, 2}},
           Case{0x07, 0x00, 0x2F, {7, 12, 4}},
           Case{0x07, 0x00, 0xFF, {7, 12, 4}},
           Case{0x07, 0x00, 0x30, {7, 12, 1}},
           Case{0x00, 0x00, 0x00, {1, 1, 1}},
           Case{0x00, 0x80, 0x00, {1, 1, 1}},
           Case{0xFF, 0xFF, 0x00, {1, 1, 1}},
           Case{0xFF, 0x7F, 0x00, {32767, 1, 1}},
           Case{0xD0, 0x07, 0x05, {2000, 2, 2}},
       }) {
    FakeConsole console;
    console.SetBytes(0x800EE8E8, {c.yearLow, c.yearHigh});
    console.SetBytes(0x800EE8EC, {c.monthWeek});
    Calendar calendar{9, 9, 9};
    EXPECT_TRUE(ReadCalendar(console, calendar).ok());
    EXPECT_EQ(calendar, c.expected) << int{c.yearLow} << " " << int{c.yearHigh} << " " << int{c.monthWeek};
    EXPECT_EQ(console.calls, (std::vector<ConsoleCall>{ReadCall(0x800EE8E8, {c.yearLow, c.yearHigh}),
                                                       ReadCall(0x800EE8EC, {c.monthWeek}), FinishCall()}));
  }
}

TEST(ReadCalendarTest, AFailureAnywhereLeavesTheCalendarAndFinishesOnce) {
  struct Case {
    int failing;
    std::size_t calls;
  };
  // The calls are year, month and week, then finish. A failing first read skips the second,
  // leaving two calls, while the other failures leave three.
  for (const Case& c : {Case{1, 2}, Case{2, 3}, Case{3, 3}}) {
    FakeConsole console;
    // Five bytes from 0x800EE8E8 cover both fields: the year in the first two, month and week in
    // the last.
    console.SetBytes(0x800EE8E8, {0x07, 0x00, 0, 0, 0x0D});
    console.FailCall(c.failing, Error::linkTimeout);
    Calendar calendar{9, 9, 3};
    EXPECT_EQ(ReadCalendar(console, calendar).error(), Error::linkTimeout);
    EXPECT_EQ(calendar, (Calendar{9, 9, 3}));
    ASSERT_EQ(console.calls.size(), c.calls);
    EXPECT_EQ(console.calls.back(), FinishCall());
  }
}

TEST(WriteCalendarTest, WritesOnlyTheMonthWeekByteThenFinishes) {
  struct Case {
    int month, week;
    std::uint8_t expected;
  };
  // The byte is (month - 1) * 4 + (week - 1), so month 12, week 4 gives 44 + 3 = 47. Nothing is
  // clamped on the way out: week 0 gives -1, sent as 0xFF, and month 0 gives -4, sent as 0xFC.
  // Callers must pass values in range.
  for (const Case& c : {Case{1, 1, 0}, Case{12, 4, 47}, Case{4, 2, 13}, Case{1, 0, 0xFF}, Case{0, 1, 0xFC}}) {
    FakeConsole console;
    EXPECT_TRUE(WriteCalendar(console, c.month, c.week).ok());
    EXPECT_EQ(console.calls, (std::vector<ConsoleCall>{WriteByteCall(0x800EE8EC, c.expected), FinishCall()}))
        << c.month << "/" << c.week;
  }
}

TEST(WriteCalendarTest, ReadThenWriteKeepsEveryValidByteAndRepairsAnInvalidOne) {
  for (int b = 0; b <= 0xFF; ++b) {
    FakeConsole console;
    console.SetBytes(0x800EE8EC, {static_cast<std::uint8_t>(b)});
    Calendar calendar;
    ASSERT_TRUE(ReadCalendar(console, calendar).ok());
    ASSERT_TRUE(WriteCalendar(console, calendar.month, calendar.week).ok());
    // Bytes up to 47 survive the round trip. Higher ones come back as month 12 with their week
    // kept: 50 becomes 44 + 50 % 4 = 46.
    const int expected = b <= 47 ? b : 44 + b % 4;
    EXPECT_EQ(console.Bytes(0x800EE8EC, 1)[0], expected) << b;
  }
}

TEST(WriteCalendarTest, AFailedWriteStillFinishes) {
  FakeConsole console;
  console.FailCall(1, Error::greeting);
  EXPECT_EQ(WriteCalendar(console, 4, 2).error(), Error::greeting);
  ASSERT_EQ(console.calls.size(), 2u);
  EXPECT_EQ(console.calls[1], FinishCall());
}

}  // namespace
}  // namespace kaldor
