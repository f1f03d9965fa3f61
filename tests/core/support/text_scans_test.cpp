#include "core/support/text_scans.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kaldor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Hex text from the journal, a GDB server's memory reply or a RetroArch
// byte word: what it decodes to, and what is refused whole.
// The one rule of every number a user types.
TEST(ScanNumber, TakesSignsDigitsAndGroupsOfThreeInEitherWidth) {
  const struct {
    std::string_view text;
    std::optional<std::int64_t> number;
  } cases[] = {
      {"0", 0},
      {"  42\t", 42},
      {"\xE3\x80\x80"
       "7"
       "\xE3\x80\x80",
       7},  // ideographic spaces around
      {"+5", 5},
      {"-5", -5},
      {"＋５", 5},
      {"－１２", -12},
      {"5,000,000", 5000000},
      {"５，０００", 5000},
      {"1，000,000", 1000000},  // either separator, group by group
      {"999", 999},
      {"007", 7},
      {"999999999999999999", 999999999999999999},  // 18 digits
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"- 5", std::nullopt},
      {"++5", std::nullopt},
      {"1e6", std::nullopt},
      {"12abc", std::nullopt},
      {"１２ａ", std::nullopt},  // a full-width letter
      {"0x10", std::nullopt},
      {"5,00", std::nullopt},
      {"1,0000", std::nullopt},
      {"1000,000", std::nullopt},
      {",100", std::nullopt},
      {"100,", std::nullopt},
      {"1,,000", std::nullopt},
      {"1 000", std::nullopt},
      {"1.5", std::nullopt},
      {"9999999999999999999", std::nullopt},  // 19 digits
  };
  for (const auto& c : cases) EXPECT_EQ(ScanNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(BytesFromHex, TakesPairsOfDigitsOfEitherCase) {
  struct Case {
    std::string_view text;
    std::optional<Bytes> bytes;  // nullopt: refused
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"", Bytes{}},
      {"00", Bytes{0x00}},
      {"800F0A10", Bytes{0x80, 0x0F, 0x0A, 0x10}},
      {"ff7f", Bytes{0xFF, 0x7F}},
      {"aBcD", Bytes{0xAB, 0xCD}},
      {"0", std::nullopt},
      {"abc", std::nullopt},
      {"0g", std::nullopt},
      {"G0", std::nullopt},
      {"12 34", std::nullopt},
      {" 1", std::nullopt},
      {"0x10", std::nullopt},
      {"+1", std::nullopt},
      {"-1", std::nullopt},
      {"0a0b0c0d0\n", std::nullopt},
      {"1\0"sv, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BytesFromHex(c.text), c.bytes);
  }
}

// Every byte comes back from the text HexBytes writes for it, in both cases.
TEST(BytesFromHex, ReadsBackWhatHexBytesWrites) {
  Bytes all(256);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
  for (const HexCase letters : std::array{HexCase::upper, HexCase::lower}) {
    EXPECT_EQ(BytesFromHex(HexBytes(all, letters)), all);
  }
}

}  // namespace
}  // namespace kaldor
