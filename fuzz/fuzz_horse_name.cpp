// Horse names come from console memory and from files, so any nine bytes can
// reach the decoder. It must stay inside its table, give two cp932 bytes per
// character up to the first zero (at most 18), and well-formed UTF-8 with
// the same characters.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game/horse_name.h"
#include "fuzz_check.h"

namespace kaldor::fuzz {
namespace {

// The length of the UTF-8 sequence at text[i], or 0 when it is malformed:
// wrong continuation bytes, overlong forms, surrogates, beyond U+10FFFF.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace
}  // namespace kaldor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  using namespace kaldor::fuzz;

  HorseNameRecord name{};
  for (std::size_t i = 0; i < name.size() && i < size; ++i) name[i] = data[i];

  std::size_t characters = 0;
  while (characters < name.size() && name[characters] != 0) ++characters;

  const std::string cp932 = DecodeHorseName(name);
  KALDOR_REQUIRE(cp932.size() <= 18);
  KALDOR_REQUIRE(cp932.size() == 2 * characters);
  for (std::size_t i = 0; i < cp932.size(); i += 2) {
    // Every character is a double-byte one: a lead byte of cp932's first
    // block, never a zero byte inside the text.
    const auto lead = static_cast<unsigned char>(cp932[i]);
    KALDOR_REQUIRE(lead >= 0x81 && lead <= 0x9F);
    KALDOR_REQUIRE(cp932[i + 1] != '\0');
  }

  const std::string utf8 = DecodeHorseNameUtf8(name);
  std::size_t decoded = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8SequenceAt(utf8, i);
    KALDOR_REQUIRE(length != 0);
    KALDOR_REQUIRE(utf8[i] != '\0');
    i += length;
    ++decoded;
  }
  KALDOR_REQUIRE(decoded == characters);

  // Only the bytes up to the first zero decide the name.
  HorseNameRecord tail = name;
  for (std::size_t i = characters + 1; i < tail.size(); ++i) tail[i] = static_cast<std::uint8_t>(~tail[i]);
  KALDOR_REQUIRE(DecodeHorseName(tail) == cp932);
  KALDOR_REQUIRE(DecodeHorseNameUtf8(tail) == utf8);
  return 0;
}
