#pragma once
// Horse cards: a picture of a horse (drawn by the window) whose QR code
// holds the horse's code (horse_code.h). This reads cards back, for the
// window and kaldor-cli alike, and gives the QR code of a horse code to
// whoever draws one (the window's card, the CLI's terminal picture).
//
// A card is read as a PNG or a JPEG, decoded to grey pixels, and searched
// for a QR code; the QR code's bytes are then read as a pasted text is
// (FindHorseCode). Pictures are untrusted input: their size is checked
// before any pixel is decoded.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/current_horse.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

// Pictures wider or higher than this, or files larger, are refused before
// decoding.
inline constexpr int kPictureMaxSide = 8000;
inline constexpr std::size_t kPictureMaxFileSize = std::size_t{50} << 20;

// A picture as grey levels (0 black .. 255 white), row after row.
struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height
};

enum class PictureFault {
  none,
  notAPicture,    // neither a PNG nor a JPEG
  tooLarge,       // over kPictureMaxSide or kPictureMaxFileSize
  damaged,        // a PNG or JPEG the decoder could not read
  noQrCode,       // no QR code could be read in the picture
  notAHorseCode,  // a QR code that holds no horse code
};

// Whether bytes begin as a PNG or a JPEG file does.
bool LooksLikePicture(std::span<const std::uint8_t> bytes);

// A PNG or JPEG file's bytes as grey pixels; picture is set only with none.
PictureFault DecodePicture(std::span<const std::uint8_t> bytes, GreyPicture& picture);

// The bytes of the first QR code found in picture, as a string; empty when
// none could be read.
std::string ReadQrText(const GreyPicture& picture);

// A QR code: size × size modules, row after row, without the quiet zone
// around it (four modules wide, which whoever draws it adds).
struct QrCode {
  int size = 0;
  std::vector<bool> dark;  // size * size
  bool At(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// The QR code of text in byte or alphanumeric mode as the library chooses,
// error correction level M (a card that a social site re-compressed or
// scaled still reads).
QrCode EncodeQr(std::string_view text);

// The horse code in a card picture into the horse as LoadHorseCode does; a
// picture that cannot be read, or whose QR code holds no horse code that can
// be read, is refused saying why (Error::refused) and the horse stays as it
// was.
Status LoadHorseCard(const GreyPicture& picture, CurrentHorse& horse, Messages& messages);
Status LoadHorseCard(std::span<const std::uint8_t> file, CurrentHorse& horse, Messages& messages);

// A file loaded where a horse file is (the window's load, kaldor-cli's
// horse import and file show): a card when it begins as a PNG or a JPEG
// does, whatever its name, and is not a horse file's 101 bytes long; any
// other file as a horse file (LoadHorseFile). A card's file over
// kPictureMaxFileSize is refused before it is read. card tells which it
// was read as.
Status LoadHorseFileOrCard(const std::string& path, CurrentHorse& horse, Messages& messages, bool& card);

}  // namespace kaldor
