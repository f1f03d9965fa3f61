/*
 * Holds the table of cheat file formats and the lookups into it. A row's index equals its format's
 * enum value, which is checked at compile time, so a lookup is plain indexing. The list of
 * formats, the dialog's file types and the advice on where a file goes all draw on the same rows.
 */
#include "core/cheats/cheat_formats.h"

#include <array>

namespace kaldor {
namespace {

constexpr bool kBareCodes = true;
constexpr bool kEmulatorFile = false;

constexpr std::array<CheatFileType, 5> kCheatFileTypes = {{
    {CheatFormat::codes, "codes", "", "txt", kBareCodes,
     KT("cheats", "エミュレータのチート入力欄か、チートカートリッジに1行ずつ入力してください。")},
    {CheatFormat::retroarch, "retroarch", "RetroArch", "cht", kEmulatorFile,
     KT("cheats",
        "RetroArchでは、チートのフォルダの <コア名>/<ゲームのファイル名>.cht に置き、"
        "設定の apply_cheats_after_load を有効にするか、クイックメニューのチートから読み込んでください。")},
    {CheatFormat::duckstation, "duckstation", "DuckStation", "cht", kEmulatorFile,
     KT("cheats",
        "DuckStationでは、データフォルダの cheats/<ゲームのシリアル>.cht に置き、"
        "ゲームの設定でチートを有効にしてください（一度だけのものはチートの一覧から適用します）。")},
    {CheatFormat::pcsx, "pcsx", "PCSX-R / PCSX ReARMed", "cht", kEmulatorFile,
     KT("cheats", "PCSX-R / PCSX ReARMed では、メニューのチートからこのファイルを読み込んでください。")},
    {CheatFormat::epsxe, "epsxe", "ePSXe", "txt", kEmulatorFile,
     KT("cheats", "ePSXeでは、ePSXeのフォルダの cheats/<ゲームのシリアル>.txt に置いてください。")},
}};

// Each row stands at its format's place, so a format finds its row directly.
constexpr bool InFormatOrder() {
  for (std::size_t k = 0; k < kCheatFileTypes.size(); ++k) {
    if (static_cast<std::size_t>(kCheatFileTypes[k].format) != k) return false;
  }
  return true;
}
// A row out of step with CheatFormat stops the build.
static_assert(InFormatOrder());

}  // namespace

// The span refers to the constant table, so it stays valid for the whole run.
std::span<const CheatFileType> CheatFileTypes() { return kCheatFileTypes; }

std::string CheatFilter(const CheatFileType& type) {
  // Bare codes have no emulator name, so a description stands in, in the language in force at each
  // call.
  const std::string name(type.bareCodes ? KT("cheats", "コードのみ、1行に1つ").In(CurrentLanguage()) : type.emulator);
  return name + " (*." + std::string(type.suffix) + ")";
}

const CheatFileType& CheatFileTypeOf(CheatFormat format) {
  const auto k = static_cast<std::size_t>(format);
  // A value outside the table gets row 0, bare codes, instead of indexing past the end.
  return kCheatFileTypes[k < kCheatFileTypes.size() ? k : 0];
}

}  // namespace kaldor
