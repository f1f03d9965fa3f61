#include "core/files/horse_card.h"

#include <exception>
#include <string>
#include <utility>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include "core/files/horse_code.h"
#include "core/files/horse_file.h"
#include "core/files/picture.h"

namespace kaldor {

namespace {

// MultiFormatWriter's levels 0..8 come to QR's four in pairs: 1..2 L,
// 3..4 M, 5..6 Q, 7..8 H.
constexpr int kEccLevelM = 4;

Status Refuse(Messages& messages, Phrase why) {
  messages.Add(ErrorMessage(KT("files", "馬カード"), std::move(why)));
  return Error::refused;
}

Status RefusePicture(const PictureSize& size, Messages& messages) {
  switch (size.fault) {
    case PictureFault::notAPicture:
      return Refuse(messages, KT("files", "PNGまたはJPEGの画像ではありません。"));
    case PictureFault::tooLarge:
      return Refuse(messages, {KT("files", "画像が大きすぎます（%1×%2、上限8000×8000、50MB）。"),
                               {std::to_string(size.width), std::to_string(size.height)}});
    case PictureFault::none:
    case PictureFault::damaged:
    case PictureFault::noQrCode:
    case PictureFault::notAHorseCode:
      break;
  }
  return Refuse(messages, KT("files", "画像を読めませんでした。"));
}

}  // namespace

std::string ReadQrText(const GreyPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kPictureMaxSide ||
      picture.height > kPictureMaxSide ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    return {};
  }
  try {
    const ZXing::ImageView view(picture.pixels.data(), picture.width, picture.height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return {};
    // The bytes as they are in the code; text() would be converted to a
    // character set the library guesses.
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
  } catch (const std::exception&) {
    // Out of memory on some picture: no code read.
    return {};
  }
}

QrCode EncodeQr(std::string_view text) {
  QrCode code;
  try {
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                        .setEncoding(ZXing::CharacterSet::ISO8859_1)
                                        .setEccLevel(kEccLevelM)
                                        .setMargin(0)
                                        .encode(std::string(text), 0, 0);
    // Width and height 0 ask for one cell per module.
    code.size = matrix.width();
    code.dark.resize(static_cast<std::size_t>(code.size) * static_cast<std::size_t>(code.size));
    for (int y = 0; y < code.size; ++y) {
      for (int x = 0; x < code.size; ++x) code.dark[static_cast<std::size_t>(y * code.size + x)] = matrix.get(x, y);
    }
  } catch (const std::exception&) {
    // A text too long for any QR code: none.
    return {};
  }
  return code;
}

Status LoadHorseCard(const GreyPicture& picture, CurrentHorse& horse, Messages& messages) {
  // A picture pasted from the clipboard has had no file's checks.
  if (picture.width > kPictureMaxSide || picture.height > kPictureMaxSide) {
    PictureSize size;
    size.fault = PictureFault::tooLarge;
    size.width = static_cast<std::uint32_t>(picture.width);
    size.height = static_cast<std::uint32_t>(picture.height);
    return RefusePicture(size, messages);
  }
  const std::string text = ReadQrText(picture);
  if (text.empty()) return Refuse(messages, KT("files", "画像にQRコードが見つかりません。"));
  // A code that changed on the way or is of another version is told as a
  // pasted one is.
  if (FindHorseCode(text).fault == HorseCodeFault::noCode) {
    return Refuse(messages, KT("files", "QRコードに馬コードがありません。"));
  }
  return LoadHorseCode(text, horse, messages);
}

Status LoadHorseCard(std::span<const std::uint8_t> file, CurrentHorse& horse, Messages& messages) {
  GreyPicture picture;
  const PictureSize size = DecodePictureSized(file, picture);
  if (size.fault != PictureFault::none) return RefusePicture(size, messages);
  return LoadHorseCard(picture, horse, messages);
}

Status LoadHorseFileOrCard(const std::string& path, CurrentHorse& horse, Messages& messages, bool& card) {
  card = false;
  // A PNG's signature is the longest start that tells a picture.
  constexpr std::size_t kStart = 8;
  std::vector<std::uint8_t> bytes;
  std::uintmax_t size = 0;
  if (const Status read = ReadFileStart(path, kStart, bytes, size, messages); !read) return read;
  if (size == kHorseFileSize || !LooksLikePicture(bytes)) return LoadHorseFile(path, horse, messages);
  card = true;
  const auto tooLarge = [&messages](std::uintmax_t bytesHeld) {
    return Refuse(messages,
                  {KT("files", "画像ファイルが大きすぎます（%1 バイト、上限50MB）。"), {std::to_string(bytesHeld)}});
  };
  if (size > kPictureMaxFileSize) return tooLarge(size);
  // One byte more than a card may hold, for a file that grew since.
  if (const Status read = ReadFileStart(path, kPictureMaxFileSize + 1, bytes, size, messages); !read) return read;
  if (bytes.size() > kPictureMaxFileSize) return tooLarge(size);
  return LoadHorseCard(bytes, horse, messages);
}

}  // namespace kaldor
