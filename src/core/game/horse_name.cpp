#include "core/game/horse_name.h"

#include <array>

namespace kaldor {
namespace {

// One cp932 character: lead byte, trail byte.
struct Cp932Char {
  std::uint8_t lead;
  std::uint8_t trail;
};

// The game's character code, one entry per code from 26 upward. The order is
// the game's own, not cp932's: ワ ン come before ラ..ロ, the small kana and ヲ
// follow, then the half-voiced row, the voiced rows, ー, ヴ, the small vowels,
// ？ ！ and the full-width space.
// clang-format off
constexpr std::array<Cp932Char, 85> kNameTable = {{
    // 26..35  ア イ ウ エ オ カ キ ク ケ コ
    {0x83, 0x41}, {0x83, 0x43}, {0x83, 0x45}, {0x83, 0x47}, {0x83, 0x49},
    {0x83, 0x4A}, {0x83, 0x4C}, {0x83, 0x4E}, {0x83, 0x50}, {0x83, 0x52},
    // 36..45  サ シ ス セ ソ タ チ ツ テ ト
    {0x83, 0x54}, {0x83, 0x56}, {0x83, 0x58}, {0x83, 0x5A}, {0x83, 0x5C},
    {0x83, 0x5E}, {0x83, 0x60}, {0x83, 0x63}, {0x83, 0x65}, {0x83, 0x67},
    // 46..55  ナ ニ ヌ ネ ノ ハ ヒ フ ヘ ホ
    {0x83, 0x69}, {0x83, 0x6A}, {0x83, 0x6B}, {0x83, 0x6C}, {0x83, 0x6D},
    {0x83, 0x6E}, {0x83, 0x71}, {0x83, 0x74}, {0x83, 0x77}, {0x83, 0x7A},
    // 56..65  マ ミ ム メ モ ヤ ユ ヨ ワ ン
    {0x83, 0x7D}, {0x83, 0x7E}, {0x83, 0x80}, {0x83, 0x81}, {0x83, 0x82},
    {0x83, 0x84}, {0x83, 0x86}, {0x83, 0x88}, {0x83, 0x8F}, {0x83, 0x93},
    // 66..75  ラ リ ル レ ロ ャ ュ ョ ッ ヲ
    {0x83, 0x89}, {0x83, 0x8A}, {0x83, 0x8B}, {0x83, 0x8C}, {0x83, 0x8D},
    {0x83, 0x83}, {0x83, 0x85}, {0x83, 0x87}, {0x83, 0x62}, {0x83, 0x92},
    // 76..85  パ ピ プ ペ ポ ガ ギ グ ゲ ゴ
    {0x83, 0x70}, {0x83, 0x73}, {0x83, 0x76}, {0x83, 0x79}, {0x83, 0x7C},
    {0x83, 0x4B}, {0x83, 0x4D}, {0x83, 0x4F}, {0x83, 0x51}, {0x83, 0x53},
    // 86..95  ザ ジ ズ ゼ ゾ ダ ヂ ヅ デ ド
    {0x83, 0x55}, {0x83, 0x57}, {0x83, 0x59}, {0x83, 0x5B}, {0x83, 0x5D},
    {0x83, 0x5F}, {0x83, 0x61}, {0x83, 0x64}, {0x83, 0x66}, {0x83, 0x68},
    // 96..105  バ ビ ブ ベ ボ ー ヴ ァ ィ ゥ
    {0x83, 0x6F}, {0x83, 0x72}, {0x83, 0x75}, {0x83, 0x78}, {0x83, 0x7B},
    {0x81, 0x5B}, {0x83, 0x94}, {0x83, 0x40}, {0x83, 0x42}, {0x83, 0x44},
    // 106..110  ェ ォ ？ ！ (full-width space)
    {0x83, 0x46}, {0x83, 0x48}, {0x81, 0x48}, {0x81, 0x49}, {0x81, 0x40},
}};
// clang-format on
static_assert(kNameTable.size() == kLastNameCode - kFirstNameCode + 1);

// What a code without an entry shows: 〓.
constexpr Cp932Char kReplacement = {0x81, 0xAC};

Cp932Char Lookup(std::uint8_t code) {
  if (code < kFirstNameCode || code > kLastNameCode) return kReplacement;
  return kNameTable[static_cast<std::size_t>(code - kFirstNameCode)];
}

// The Unicode code point of the few cp932 characters the table and the
// replacement use. cp932 puts katakana in two runs around the unused 0x7F:
// 0x8340..0x837E is ァ..ミ and 0x8380..0x8396 is ム..ヶ.
char32_t ToCodePoint(Cp932Char c) {
  if (c.lead == 0x83) {
    if (c.trail >= 0x40 && c.trail <= 0x7E) return char32_t{0x30A1} + (c.trail - 0x40u);
    if (c.trail >= 0x80 && c.trail <= 0x96) return char32_t{0x30E0} + (c.trail - 0x80u);
  } else if (c.lead == 0x81) {
    switch (c.trail) {
      case 0x40:
        return 0x3000;  // full-width space
      case 0x48:
        return 0xFF1F;  // ？
      case 0x49:
        return 0xFF01;  // ！
      case 0x5B:
        return 0x30FC;  // ー
      default:
        break;
    }
  }
  return 0x3013;  // 〓
}

// Every character here lies in U+0800..U+FFFF: three UTF-8 bytes.
void AppendUtf8(std::string& out, char32_t cp) {
  out += static_cast<char>(0xE0 | (cp >> 12));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

template <typename Append>
void ForEachCharacter(const HorseNameRecord& name, Append append) {
  for (const std::uint8_t code : name) {
    if (code == 0) break;
    append(Lookup(code));
  }
}

}  // namespace

std::string DecodeHorseName(const HorseNameRecord& name) {
  std::string out;
  ForEachCharacter(name, [&](Cp932Char c) {
    out += static_cast<char>(c.lead);
    out += static_cast<char>(c.trail);
  });
  return out;
}

std::string DecodeHorseNameUtf8(const HorseNameRecord& name) {
  std::string out;
  ForEachCharacter(name, [&](Cp932Char c) { AppendUtf8(out, ToCodePoint(c)); });
  return out;
}

}  // namespace kaldor
