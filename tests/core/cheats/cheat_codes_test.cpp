// The codes for a change of memory, in both forms: what each halfword with a
// change becomes, at even and odd addresses, in every mirror of main RAM.

#include "core/cheats/cheat_codes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace kaldor {
namespace {

using ::testing::ElementsAreArray;

// bytes from address upward, before and after.
MemoryEdit Edit(std::uint32_t address, std::vector<std::uint8_t> before, std::vector<std::uint8_t> after) {
  MemoryEdit edit;
  for (std::size_t k = 0; k < before.size(); ++k) {
    edit[address + static_cast<std::uint32_t>(k)] = {before[k], after[k]};
  }
  return edit;
}

struct CodeCase {
  const char* what;
  MemoryEdit edit;
  std::vector<std::string> guarded;
  std::vector<std::string> plain;
};

class CheatCodeLinesTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CheatCodeLinesTest, RendersEachForm) {
  const CodeCase& c = GetParam();
  EXPECT_THAT(CheatCodeLines(c.edit, CodeForm::guarded), ElementsAreArray(c.guarded)) << c.what;
  EXPECT_THAT(CheatCodeLines(c.edit, CodeForm::plain), ElementsAreArray(c.plain)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheatCodeLinesTest,
    ::testing::Values(
        // 100,000 (0x000186A0) funds become 1,000,000 (0x000F4240): the high
        // half's upper byte stays 00, so it is not held.
        CodeCase{"32-bit funds",
                 Edit(0x800EE8E4, {0xA0, 0x86, 0x01, 0x00}, {0x40, 0x42, 0x0F, 0x00}),
                 {"D00EE8E4 86A0", "800EE8E4 4240", "D00EE8E6 0001", "800EE8E6 000F"},
                 {"800EE8E4 4240", "300EE8E6 000F"}},
        CodeCase{"16-bit, both bytes",
                 Edit(0x80000010, {0x34, 0x12}, {0x78, 0x56}),
                 {"D0000010 1234", "80000010 5678"},
                 {"80000010 5678"}},
        CodeCase{"odd byte, its even partner known",
                 Edit(0x800F0A10, {0x11, 0x22}, {0x11, 0x99}),
                 {"D00F0A10 2211", "800F0A10 9911"},
                 {"300F0A11 0099"}},
        CodeCase{"even byte, its partner unknown",
                 Edit(0x800EE8EC, {0x0D}, {0x10}),
                 {"E00EE8EC 000D", "300EE8EC 0010"},
                 {"300EE8EC 0010"}},
        CodeCase{"odd byte, its partner unknown",
                 Edit(0x800EE8ED, {0x01}, {0xFF}),
                 {"E00EE8ED 0001", "300EE8ED 00FF"},
                 {"300EE8ED 00FF"}},
        // Bytes 1 and 2 of a record change: two halfwords, a byte of each.
        CodeCase{"a change crossing a halfword",
                 Edit(0x80001000, {0x00, 0x01, 0x02, 0x03}, {0x00, 0xAA, 0xBB, 0x03}),
                 {"D0001000 0100", "80001000 AA00", "D0001002 0302", "80001002 03BB"},
                 {"30001001 00AA", "30001002 00BB"}},
        CodeCase{"nothing changes", Edit(0x80001000, {1, 2, 3, 4}, {1, 2, 3, 4}), {}, {}},
        // The uncached and the low mirror name the same main-RAM offset.
        CodeCase{
            "the A0 mirror", Edit(0xA01FFFFE, {0, 0}, {1, 0}), {"D01FFFFE 0000", "801FFFFE 0001"}, {"301FFFFE 0001"}},
        CodeCase{"the 00 mirror", Edit(0x00000001, {5}, {6}), {"E0000001 0005", "30000001 0006"}, {"30000001 0006"}}),
    [](const auto& param) {
      std::string name = param.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace kaldor
