// Horse cards come from anywhere a picture can be posted: any bytes at all.
// A picture must decode or be refused without a crash, a leak or an
// allocation past the limits (ASan's, with libFuzzer's -rss_limit_mb); a
// decoded picture has the sides it claims; a QR code found in it is handed
// over as its bytes; loading the bytes as a card either loads a horse or
// refuses with one message and leaves the horse as it was.
//
// Input: the file's bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/files/horse_card.h"
#include "core/files/horse_code.h"
#include "core/support/message.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  const std::span<const std::uint8_t> bytes(data, size);
  GreyPicture picture;
  const PictureFault fault = DecodePicture(bytes, picture);
  KALDOR_REQUIRE(fault != PictureFault::notAPicture || !LooksLikePicture(bytes));
  if (fault == PictureFault::none) {
    KALDOR_REQUIRE(picture.width > 0 && picture.height > 0);
    KALDOR_REQUIRE(picture.width <= kPictureMaxSide && picture.height <= kPictureMaxSide);
    KALDOR_REQUIRE(picture.pixels.size() ==
                   static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    static_cast<void>(ReadQrText(picture));
  } else {
    KALDOR_REQUIRE(picture.width == 0 && picture.pixels.empty());
  }

  CurrentHorse horse;
  horse.currentHorse.setNameIndex(0x0321);
  const CurrentHorse start = horse;
  Messages said;
  const Status status = LoadHorseCard(bytes, horse, said);
  KALDOR_REQUIRE(said.list().size() == 1);
  if (!status) {
    KALDOR_REQUIRE(status.error() == Error::refused && horse == start);
    KALDOR_REQUIRE(said.list()[0].kind == MessageKind::error);
  } else {
    KALDOR_REQUIRE(fault == PictureFault::none);
    KALDOR_REQUIRE(horse.currentHorse.nameIndex() == start.currentHorse.nameIndex());
  }
  return 0;
}
