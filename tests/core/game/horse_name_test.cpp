/*
 * Pins how a nine-byte name record becomes text in CP932 and in UTF-8. Decoding ends at the first
 * zero or after the ninth byte, and a code without an entry becomes 〓 in its place. Hand-picked
 * records check whole names, then kGameOrder is the reference for codes 26 to 110 taken singly.
 * Where the system has a converter, the CP932 output turned into UTF-8 must equal the UTF-8
 * output, so each checks the other.
 */
#include "core/game/horse_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#if __has_include(<iconv.h>)
#include <iconv.h>
#define KALDOR_HAVE_ICONV 1
#endif

namespace kaldor {
namespace {

// The game's character code, codes 26..110 in order, as the game lists it.
constexpr std::string_view kGameOrder =
    "アイウエオカキクケコ"
    "サシスセソタチツテト"
    "ナニヌネノハヒフヘホ"
    "マミムメモヤユヨワン"
    "ラリルレロャュョッヲ"
    "パピプペポガギグゲゴ"
    "ザジズゼゾダヂヅデド"
    "バビブベボーヴァィゥ"
    "ェォ？！　";

// The zero after the code ends the name, so the result is one character; code 0 itself gives an
// empty name.
HorseNameRecord One(std::uint8_t code) { return {code, 0, 0, 0, 0, 0, 0, 0, 0}; }

std::string Hex(const std::string& s) {
  std::string out;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (const char c : s) {
    // Where char is signed, a byte such as 0x83 would be negative and index outside kDigits.
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

TEST(HorseNameTest, DecodesNamesToCp932AndUtf8) {
  struct Case {
    const char* what;
    HorseNameRecord name;
    const char* cp932Hex;
    const char* utf8;
  };
  const Case cases[] = {
      {"empty", {0, 0, 0, 0, 0, 0, 0, 0, 0}, "", ""},
      {"three codes", {26, 27, 28, 0, 0, 0, 0, 0, 0}, "834183438345", "アイウ"},
      {"stops at the zero", {36, 33, 66, 0, 37, 38, 39, 40, 41}, "8354834E8389", "サクラ"},
      {"nine characters, no zero",
       {110, 110, 110, 110, 110, 110, 110, 110, 110},
       "814081408140814081408140814081408140",
       "　　　　　　　　　"},
      {"codes without an entry", {25, 26, 111, 1, 255, 0, 26, 26, 26}, "81AC834181AC81AC81AC", "〓ア〓〓〓"},
      {"the game's order",
       {64, 65, 66, 70, 71, 75, 101, 102, 103},
       "838F83938389838D83838392815B83948340",
       "ワンラロャヲーヴァ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(DecodeHorseName(c.name)), c.cp932Hex) << c.what;
    EXPECT_EQ(DecodeHorseNameUtf8(c.name), c.utf8) << c.what;
  }
}

TEST(HorseNameTest, KnownCp932Codes) {
  struct Case {
    std::uint8_t code;
    const char* cp932Hex;
  };
  for (const Case& c : {Case{26, "8341"}, Case{65, "8393"}, Case{102, "8394"}, Case{103, "8340"}, Case{101, "815B"},
                        Case{108, "8148"}, Case{109, "8149"}, Case{110, "8140"}, Case{74, "8362"}, Case{100, "837B"}}) {
    EXPECT_EQ(Hex(DecodeHorseName(One(c.code))), c.cp932Hex) << int{c.code};
  }
}

TEST(HorseNameTest, EveryCodeDecodesToItsEntryInTheGameOrder) {
  std::set<std::string> seen;
  for (int code = kFirstNameCode; code <= kLastNameCode; ++code) {
    const auto index = static_cast<std::size_t>(code - kFirstNameCode);
    const HorseNameRecord name = One(static_cast<std::uint8_t>(code));
    // Each character of kGameOrder takes three UTF-8 bytes: code 65 has index 39, so bytes 117 to
    // 119, which are ン.
    EXPECT_EQ(DecodeHorseNameUtf8(name), kGameOrder.substr(index * 3, 3)) << code;
    const std::string cp932 = DecodeHorseName(name);
    EXPECT_EQ(cp932.size(), 2u) << code;
    seen.insert(cp932);
  }
  // 110 - 26 + 1 = 85, so two codes sharing one CP932 character would lower the count.
  EXPECT_EQ(seen.size(), 85u);
}

#ifdef KALDOR_HAVE_ICONV
// An independent check of the cp932 table: the system's own converter must
// turn every entry into the character the game's order names.
TEST(HorseNameTest, Cp932EntriesAgreeWithTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1))) GTEST_SKIP() << "no CP932 converter here";
  // The range goes past the table on both sides, so the empty name and 〓 are compared too.
  for (int code = 0; code <= 255; ++code) {
    std::string in = DecodeHorseName(One(static_cast<std::uint8_t>(code)));
    std::string out(16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << code;
    // iconv lowers outLeft by what it wrote: for a three-byte character 16 - 13 leaves 3.
    out.resize(out.size() - outLeft);
    EXPECT_EQ(out, DecodeHorseNameUtf8(One(static_cast<std::uint8_t>(code)))) << code;
  }
  iconv_close(cd);
}
#endif

}  // namespace
}  // namespace kaldor
