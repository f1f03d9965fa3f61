#include "core/console/main_ram.h"

#include <gtest/gtest.h>

namespace kaldor {
namespace {

TEST(MainRamOffset, FindsTheOffsetInEachMirror) {
  struct {
    std::uint32_t address;
    std::optional<std::uint32_t> offset;
  } const cases[] = {
      {0x00000000, 0},        {0x001FFFFF, 0x1FFFFF}, {0x00200000, {}}, {0x80000000, 0},
      {0x800F1370, 0x0F1370}, {0x801FFFFF, 0x1FFFFF}, {0x80200000, {}}, {0xA0123456, 0x123456},
      {0xA0200000, {}},       {0x7FFFFFFF, {}},       {0x9FFFFFFF, {}}, {0xFFFFFFFF, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(MainRamOffset(c.address), c.offset);
  }
}

TEST(InMainRam, WholeRangeMustLieInOneMirror) {
  struct {
    std::uint32_t address;
    std::uint32_t count;
    bool inside;
  } const cases[] = {
      {0x800F1370, 92, true},          {0x801FFFA4, 92, true},  // ends exactly at the end of RAM
      {0x801FFFA5, 92, false},                                  // one byte past it
      {0x80200000, 0, true},                                    // an empty range at the end
      {0x80200001, 0, false},          {0x00000000, kMainRamSize, true}, {0x00000000, kMainRamSize + 1, false},
      {0xA01FFFFF, 1, true},           {0x7FFFFFFF, 2, false},  // would run into a mirror from outside
      {0xFFFFFFFF, 2, false},                                   // would wrap to address 0
      {0x80000000, 0xFFFFFFFF, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(InMainRam(c.address, c.count), c.inside) << c.count;
  }
}

}  // namespace
}  // namespace kaldor
