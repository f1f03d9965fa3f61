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
    EXPECT_EQ(&WhereCheatsGo(format), &CheatFileTypeOf(format).where);
  }
}

// The dialog's pattern and the suffix a bare name gets must agree, or a
// saved file would not show under its own type; an emulator's file type is
// named by the emulator in every language, bare codes in the language's words.
TEST(CheatFormatsTest, EachFilterMatchesItsSuffix) {
  for (const CheatFileType& type : CheatFileTypes()) {
    const std::string filter = CheatFilter(type);
    const std::string pattern = " (*." + std::string(type.suffix) + ")";
    ASSERT_GE(filter.size(), pattern.size()) << type.key;
    EXPECT_EQ(filter.substr(filter.size() - pattern.size()), pattern) << type.key;
    EXPECT_FALSE(type.where.source.empty()) << type.key;
    EXPECT_EQ(type.bareCodes, type.format == CheatFormat::codes) << type.key;
    EXPECT_EQ(type.bareCodes, type.emulator.empty()) << type.key;
  }
  EXPECT_EQ(CheatFilter(CheatFileTypeOf(CheatFormat::duckstation)), "DuckStation (*.cht)");
  EXPECT_EQ(CheatFilter(CheatFileTypeOf(CheatFormat::codes)), "コードのみ、1行に1つ (*.txt)");
  SetLanguage(Language::en);
  EXPECT_EQ(CheatFilter(CheatFileTypeOf(CheatFormat::duckstation)), "DuckStation (*.cht)");
  EXPECT_EQ(CheatFilter(CheatFileTypeOf(CheatFormat::codes)), "Codes only, one a line (*.txt)");
  EXPECT_EQ(CheatFileTypeOf(CheatFormat::epsxe).where.In(Language::en),
            "In ePSXe, put it in ePSXe's folder as cheats/<game serial>.txt.");
  SetLanguage(Language::ja);
  EXPECT_EQ(CheatFileTypeOf(CheatFormat::epsxe).where.In(Language::ja),
            "ePSXeでは、ePSXeのフォルダの cheats/<ゲームのシリアル>.txt に置いてください。");
}

}  // namespace
}  // namespace kaldor
