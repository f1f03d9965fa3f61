#pragma once
// Inside the files folder: a picture's decoding with the sides its header
// gave, for the refusal that names them.

#include <cstdint>
#include <span>

#include "core/files/horse_card.h"

namespace kaldor {

struct PictureSize {
  PictureFault fault = PictureFault::damaged;
  std::uint32_t width = 0;  // with tooLarge: the header's
  std::uint32_t height = 0;
};

// DecodePicture, with the sides the header gave.
PictureSize DecodePictureSized(std::span<const std::uint8_t> bytes, GreyPicture& picture);

}  // namespace kaldor
