#include "core/cheats/cheat_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cheats/cheat_file.h"

namespace kaldor {
namespace {

TEST(CheatFormatsTest, ListsEveryFormatUnderItsWord) {
  std::vector<std::string_view> keys;
  for (const CheatFileType& type : CheatFileTypes()) keys.push_back(type.key);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"codes", "retroarch", "duckstation", "pcsx", "epsxe"}));
  for (const CheatFormat format :
       {CheatFormat::codes, CheatFormat::retroarch, CheatFormat::duckstation, CheatFormat::pcsx, CheatFormat::epsxe}) {
    EXPECT_EQ(CheatFileTypeOf(format).format, format);
    EXPECT_EQ(WhereCheatsGo(format), CheatFileTypeOf(format).where);
  }
}

// The dialog's pattern and the suffix a bare name gets must agree, or a
// saved file would not show under its own type.
TEST(CheatFormatsTest, EachFilterMatchesItsSuffix) {
  for (const CheatFileType& type : CheatFileTypes()) {
    const std::string pattern = " (*." + std::string(type.suffix) + ")";
    ASSERT_GE(type.filter.size(), pattern.size()) << type.key;
    EXPECT_EQ(type.filter.substr(type.filter.size() - pattern.size()), pattern) << type.key;
    EXPECT_FALSE(type.where.empty()) << type.key;
    EXPECT_EQ(type.bareCodes, type.format == CheatFormat::codes) << type.key;
  }
  EXPECT_EQ(CheatFileTypeOf(CheatFormat::duckstation).filter, "DuckStation (*.cht)");
  EXPECT_EQ(CheatFileTypeOf(CheatFormat::epsxe).where,
            "ePSXeでは、ePSXeのフォルダの cheats/<ゲームのシリアル>.txt に置いてください。");
}

}  // namespace
}  // namespace kaldor
