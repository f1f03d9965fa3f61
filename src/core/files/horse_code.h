#pragma once
// Horse codes: a horse file as one line of text, to be pasted into a chat,
// an e-mail or a forum post and from there into another player's kaldor.
//
//   KALDOR1-<168 symbols>                                (176 characters)
//
// The symbols are base32 of RFC 4648 ("A".."Z" for 0..25, "2".."7" for
// 26..31, each symbol five bits, the first byte's highest bit first, no
// padding) over 105 bytes: the 101 bytes of the horse file exactly as it
// lies on disk (name, then record; see horse_file.h), then the CRC-32 of
// those 101 bytes, most significant byte first. The CRC-32 is zlib's and
// PNG's: polynomial 0x04C11DB7 reflected (0xEDB88320), initial value and
// final xor 0xFFFFFFFF. 105 bytes are 840 bits, 168 symbols with none left
// over, so the code never needs padding.
//
// Why this alphabet: upper-case letters and the digits 2..7 are all in a QR
// code's alphanumeric mode, and none of them is a character that chat
// programs, mail programs or forums turn into a link, a quotation mark,
// emphasis, an emoji or a line break; the one "-" of the prefix stands
// between a digit and a letter, where no markup reads it. Base32 has no 0,
// 1 or 8, which a reader could take for O, I or B, and any base32 decoder
// reads the body as it is.
//
// Why no compression: measured on the demo game's eight horses, deflate
// makes every one of them longer (103 to 106 bytes for 101), and coding runs
// of zero bytes saves 4 symbols on one horse and costs up to 7 on the others;
// a record holds few runs. A later version may compress under a prefix of
// its own.
//
// Reading a pasted text (FindHorseCode):
//   - the prefix is "KALDOR", a version number and "-"; letters in either
//     case, in the prefix and in the body alike;
//   - the body is the run of ASCII letters and digits after the prefix. A
//     line break (LF, CR or CRLF) inside the body is passed over as long as
//     fewer than 168 symbols have come, since mail programs and terminals
//     break long lines; a space, any other character or the end of the text
//     ends the code;
//   - the first code of version 1 in the text is read, whatever follows it;
//     codes of other versions before or after it are passed over, so that a
//     message may carry the same horse for a newer kaldor beside it;
//   - a body of another length than 168 is refused as such; a body holding
//     0, 1, 8 or 9, or whose checksum does not match, as a code that
//     changed on the way.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/files/horse_file.h"
#include "core/game/current_horse.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

inline constexpr std::string_view kHorseCodePrefix = "KALDOR1-";
inline constexpr std::size_t kHorseCodeChecksumSize = 4;
inline constexpr std::size_t kHorseCodeSymbols = (kHorseFileSize + kHorseCodeChecksumSize) * 8 / 5;
inline constexpr std::size_t kHorseCodeLength = kHorseCodePrefix.size() + kHorseCodeSymbols;
static_assert((kHorseFileSize + kHorseCodeChecksumSize) * 8 % 5 == 0, "the body needs no padding");
static_assert(kHorseCodeSymbols == 168 && kHorseCodeLength == 176);

// The CRC-32 of bytes (zlib's, PNG's).
std::uint32_t HorseCodeChecksum(std::span<const std::uint8_t> bytes);

// The code of a horse file's bytes, in upper case.
std::string EncodeHorseCode(const HorseFileBytes& file);

enum class HorseCodeFault {
  none,            // read: bytes holds the horse file
  noCode,          // the text holds nothing that begins like a horse code
  unknownVersion,  // only codes of other versions than this program reads
  wrongLength,     // a body of another length than kHorseCodeSymbols
  wrongChecksum,   // a body that changed on the way
};

// What FindHorseCode found in a text.
struct FoundHorseCode {
  HorseCodeFault fault = HorseCodeFault::noCode;
  HorseFileBytes bytes{};   // with none: the horse file
  std::string prefix;       // with unknownVersion: the first such prefix, in upper case ("KALDOR2-")
  std::size_t symbols = 0;  // with wrongLength: the letters and digits the body held
};

// The horse code in a pasted text, by the rules above.
FoundHorseCode FindHorseCode(std::string_view text);

// The horse code in text into the horse exactly as a horse file's load
// does (LoadHorseBytes): the horse keeps its nameIndex, then
// "馬データ読込完了". A text without a code that can be read is refused,
// saying why, with Error::refused; the horse is then left as it was.
Status LoadHorseCode(std::string_view text, CurrentHorse& horse, Messages& messages);

}  // namespace kaldor
