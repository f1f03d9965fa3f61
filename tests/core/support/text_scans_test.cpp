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
