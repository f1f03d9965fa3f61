/*
 * Makes the test pictures of horse cards, from raw game memory to file bytes. Horses are cut out
 * of the demo game's RAM, a QR code is painted onto a grey bitmap, and that bitmap can be resized
 * or cropped before it is encoded as PNG or JPEG. The steps from bitmap to bitmap leave their
 * input alone and return a new picture, so they chain in whatever order a test needs. They share
 * one layout, a byte per pixel in rows without padding, which the encoders depend on too.
 */
#include "support/card_pictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>
#include <spng.h>

#include "core/files/horse_code.h"
#include "core/game/demo_game.h"
#include "core/game/horse_transfer.h"

namespace kaldor::test {

namespace {

// Widens to size_t before multiplying, so the product cannot overflow int. There is no bounds
// check: at width 720, (5, 2) gives 2 * 720 + 5 = 1445.
std::size_t At(const GreyPicture& picture, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x);
}

// Clips at the right and bottom edges only; left and top must not be negative, since At would turn
// a negative coordinate into a huge index.
void Fill(GreyPicture& picture, int left, int top, int width, int height, std::uint8_t grey) {
  for (int y = top; y < top + height && y < picture.height; ++y) {
    for (int x = left; x < left + width && x < picture.width; ++x) picture.pixels[At(picture, x, y)] = grey;
  }
}

// Most significant byte first, the order PNG uses: 13 becomes 00 00 00 0D.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<HorseFileBytes> DemoHorseFiles() {
  const std::vector<std::uint8_t> ram = DemoGameRam();
  // Keeps the low 21 bits, which turns an address into an offset within 2 MiB of RAM: 0x80012345
  // becomes 0x12345.
  const auto offset = [](std::uint32_t address) { return static_cast<std::size_t>(address & 0x1FFFFFu); };
  std::vector<HorseFileBytes> horses;
  for (std::uint32_t number = 0; number < 8; ++number) {
    CurrentHorse horse;
    const std::size_t record = offset(HorseRecordAddress(kDefaultHorseBase, number, Stride::down));
    std::copy_n(ram.begin() + static_cast<std::ptrdiff_t>(record), kHorseRecordSize,
                horse.currentHorse.bytes().begin());
    // The name is found through an index inside the record, so the record must be copied first.
    const std::size_t name = offset(HorseNameAddress(horse.currentHorse.nameIndex()));
    std::copy_n(ram.begin() + static_cast<std::ptrdiff_t>(name), kHorseNameSize, horse.currentHorseName.begin());
    horses.push_back(HorseFileBytesOf(horse));
  }
  return horses;
}

GreyPicture DrawCard(const QrCode& code, int scale, int width, int height, int left, int top) {
  GreyPicture picture{
      width, height,
      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF)};
  // Lines of "words": bars of varying length and grey, as a name and
  // figures beside the code would be.
  std::uint32_t seed = 12345;
  // A bar is 18 pixels high and must end above the bottom edge: at height 480 the rows start at
  // 24, 64 and so on up to 424.
  for (int line = 24; line + 18 < height; line += 40) {
    for (int x = 20; x < left - 40;) {
      // The fixed seed and the wrapping unsigned arithmetic give the same bars on every run, so a
      // failing picture can be made again.
      seed = seed * 1103515245u + 12345u;
      const int word = 10 + static_cast<int>((seed >> 16) % 60);
      // Words are 10 to 69 pixels wide and 20 to 99 in grey. The min trims the last one, so 40
      // pixels stay free before the quiet zone; with left at 60 or less no bar is drawn.
      Fill(picture, x, line, std::min(word, left - 40 - x), 18, static_cast<std::uint8_t>(20 + (seed >> 8) % 80));
      x += word + 12;
    }
  }
  const int quiet = 4;
  // The side counts the quiet zone twice: 21 modules at scale 6 take (21 + 8) * 6 = 174 pixels.
  Fill(picture, left, top, (code.size + 2 * quiet) * scale, (code.size + 2 * quiet) * scale, 0xFF);
  for (int y = 0; y < code.size; ++y) {
    for (int x = 0; x < code.size; ++x) {
      if (code.At(x, y)) Fill(picture, left + (x + quiet) * scale, top + (y + quiet) * scale, scale, scale, 0x10);
    }
  }
  return picture;
}

GreyPicture DrawCard(std::string_view text) {
  const QrCode code = EncodeQr(text);
  // Puts the quiet zone's right edge 20 pixels from the picture's: for 21 modules, left is 720 -
  // 174 - 20 = 526. Up to 65 modules, the whole zone fits in the height.
  return DrawCard(code, 6, 720, 480, 720 - (code.size + 8) * 6 - 20, 40);
}

// Sizes round down; if either side comes to 0, the result has no pixels and the loops below never
// divide by it.
GreyPicture Scaled(const GreyPicture& picture, int percent) {
  GreyPicture out;
  out.width = picture.width * percent / 100;
  out.height = picture.height * percent / 100;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Each target pixel averages the source box [x0, x1) by [y0, y1). Halving 720 to 360, x = 3
      // covers columns 6 and 7. When enlarging, both ends can fall on the same column, and the max
      // keeps the box one pixel wide so that the division below is never by zero.
      const int x0 = x * picture.width / out.width, x1 = std::max(x0 + 1, (x + 1) * picture.width / out.width);
      const int y0 = y * picture.height / out.height, y1 = std::max(y0 + 1, (y + 1) * picture.height / out.height);
      unsigned sum = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) sum += picture.pixels[At(picture, sx, sy)];
      }
      out.pixels[At(out, x, y)] = static_cast<std::uint8_t>(sum / static_cast<unsigned>((x1 - x0) * (y1 - y0)));
    }
  }
  return out;
}

// The rectangle must lie wholly inside the picture; unlike Fill, nothing is clipped here.
GreyPicture Cropped(const GreyPicture& picture, int left, int top, int width, int height) {
  GreyPicture out{width, height, {}};
  out.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) out.pixels.push_back(picture.pixels[At(picture, x, y)]);
  }
  return out;
}

std::vector<std::uint8_t> PngOf(const GreyPicture& picture, bool interlaced) {
  spng_ctx* png = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(png, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(picture.width);
  header.height = static_cast<std::uint32_t>(picture.height);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
  header.interlace_method = interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
  spng_set_ihdr(png, &header);
  int error = spng_encode_image(png, picture.pixels.data(), picture.pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  std::size_t size = 0;
  // libspng hands ownership of this buffer to the caller, so it outlives spng_ctx_free and is
  // released with std::free.
  void* buffer = error == 0 ? spng_get_png_buffer(png, &size, &error) : nullptr;
  spng_ctx_free(png);
  if (buffer == nullptr) throw std::runtime_error("spng could not encode the picture");
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::vector<std::uint8_t> file(bytes, bytes + size);
  std::free(buffer);
  return file;
}

std::vector<std::uint8_t> JpegOf(const GreyPicture& picture, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager must be in place before jpeg_create_compress, which can already report
  // through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer, libjpeg allocates and grows its own. The final pointer and size
  // are set by jpeg_finish_compress, and jpeg_destroy_compress leaves the buffer for the caller to
  // free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  // The defaults depend on in_color_space, so that comes first; they also set a quality, so the
  // wanted one comes after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // The cast is needed because JSAMPROW is not const; the compressor only reads the row.
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    JSAMPROW row = const_cast<JSAMPROW>(picture.pixels.data() + At(picture, 0, static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length counts the header's data alone: 4 bytes of width, 4 of height and 5 of format.
  Put32(file, 13);
  // The checksum runs from the chunk type through the data, 17 bytes, and leaves out the signature
  // and the length.
  const std::size_t type = file.size();
  for (const char c : {'I', 'H', 'D', 'R'}) file.push_back(static_cast<std::uint8_t>(c));
  Put32(file, width);
  Put32(file, height);
  for (const std::uint8_t b : {std::uint8_t{8}, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}})
    file.push_back(b);  // 8-bit grey, not interlaced
  // PNG's CRC is the horse code's.
  Put32(file, HorseCodeChecksum(std::span<const std::uint8_t>(file.data() + type, file.size() - type)));
  return file;
}

}  // namespace kaldor::test
