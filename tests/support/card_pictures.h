#pragma once
// Horse cards as a player's might come: a QR code drawn on a larger picture
// with some text beside it, saved as PNG or JPEG, perhaps scaled down and
// cropped on the way. Encoded here with libspng and libjpeg-turbo's own
// encoders, apart from the decoders under test.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/files/horse_card.h"
#include "core/files/horse_file.h"

namespace kaldor::test {

// The demo game's eight horses as horse files: name, then record.
std::vector<HorseFileBytes> DemoHorseFiles();

// A white width × height picture with rows of dark bars (like lines of
// text) left of x = left, and code drawn scale pixels to a module with its
// quiet zone of four modules, the zone's top left corner at (left, top).
GreyPicture DrawCard(const QrCode& code, int scale, int width, int height, int left, int top);
// The card of a horse code: 6 pixels to a module on a 720 × 480 picture.
GreyPicture DrawCard(std::string_view text);

GreyPicture Scaled(const GreyPicture& picture, int percent);  // an area average
GreyPicture Cropped(const GreyPicture& picture, int left, int top, int width, int height);

// The picture as an 8-bit grey PNG (spng's encoder), interlaced (Adam7) or
// not.
std::vector<std::uint8_t> PngOf(const GreyPicture& picture, bool interlaced = false);
// The picture as a grey JPEG of quality 1..100.
std::vector<std::uint8_t> JpegOf(const GreyPicture& picture, int quality);
// A PNG of the signature and a header claiming width × height, with right
// checksums, and nothing after: what a picture's decoding must refuse from
// the header alone.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height);

}  // namespace kaldor::test
