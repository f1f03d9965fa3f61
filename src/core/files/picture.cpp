// PNG and JPEG files as grey pixels, for reading horse cards. Pictures come
// from anywhere (a chat, a forum, a social site), so both decoders are held
// to what a card can be: the sides and the file's size are checked from the
// header before a pixel is decoded, PNG's ancillary chunks and a JPEG's
// memory and scans have limits, and a decoder's error ends the decoding,
// never the program.

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include <jpeglib.h>
#include <spng.h>

#include "core/files/horse_card.h"
#include "core/files/picture.h"

namespace kaldor {

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegStart[] = {0xFF, 0xD8, 0xFF};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> start) {
  if (bytes.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (bytes[i] != start[i]) return false;
  }
  return true;
}

bool SidesTooLarge(std::uint32_t width, std::uint32_t height) {
  return width > static_cast<std::uint32_t>(kPictureMaxSide) || height > static_cast<std::uint32_t>(kPictureMaxSide);
}

// The grey of a pixel as zxing weighs it, over white where it is
// transparent (a card saved with a transparent background still reads).
std::uint8_t Grey(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t alpha) {
  const std::uint32_t lum = (306 * r + 601 * g + 117 * b + 0x200) >> 10;
  return static_cast<std::uint8_t>((lum * alpha + 255 * (255 - alpha) + 127) / 255);
}

// ---- PNG ---------------------------------------------------------------------

// Ancillary chunks (text, colour profiles) are kept to this much: a card
// has none worth more.
constexpr std::size_t kPngChunkLimit = std::size_t{4} << 20;
constexpr std::size_t kPngChunkCacheLimit = std::size_t{16} << 20;

struct SpngContextFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// Adam7's passes: the first column of each and the step between columns.
constexpr std::uint32_t kPassFirstColumn[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr std::uint32_t kPassColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};

PictureSize DecodePng(std::span<const std::uint8_t> bytes, GreyPicture& picture) {
  PictureSize size;
  const std::unique_ptr<spng_ctx, SpngContextFree> context(spng_ctx_new(0));
  spng_ctx* png = context.get();
  if (png == nullptr) return size;
  spng_ihdr header{};
  if (spng_set_png_buffer(png, bytes.data(), bytes.size()) != 0 ||
      spng_set_chunk_limits(png, kPngChunkLimit, kPngChunkCacheLimit) != 0 || spng_get_ihdr(png, &header) != 0) {
    return size;
  }
  size.width = header.width;
  size.height = header.height;
  if (SidesTooLarge(header.width, header.height) || bytes.size() > kPictureMaxFileSize) {
    size.fault = PictureFault::tooLarge;
    return size;
  }
  // Row by row into one RGBA row, so that nothing but the grey picture is
  // as large as the picture.
  constexpr int kFormat = SPNG_FMT_RGBA8;
  std::vector<std::uint8_t> row(std::size_t{header.width} * 4);
  if (spng_decode_image(png, nullptr, 0, kFormat, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0) return size;
  std::vector<std::uint8_t> grey(std::size_t{header.width} * header.height, 0xFF);
  const bool interlaced = header.interlace_method != SPNG_INTERLACE_NONE;
  for (;;) {
    spng_row_info info{};
    if (spng_get_row_info(png, &info) != 0) return size;
    const int status = spng_decode_row(png, row.data(), row.size());
    if (status != 0 && status != SPNG_EOI) return size;
    if (info.row_num >= header.height) return size;
    // An interlaced pass fills only its own columns of the row.
    const std::uint32_t first = interlaced && info.pass >= 0 && info.pass < 7 ? kPassFirstColumn[info.pass] : 0;
    const std::uint32_t step = interlaced && info.pass >= 0 && info.pass < 7 ? kPassColumnStep[info.pass] : 1;
    std::uint8_t* out = grey.data() + std::size_t{info.row_num} * header.width;
    for (std::uint32_t x = first; x < header.width; x += step) {
      const std::uint8_t* p = row.data() + std::size_t{x} * 4;
      out[x] = Grey(p[0], p[1], p[2], p[3]);
    }
    if (status == SPNG_EOI) break;
  }
  picture.width = static_cast<int>(header.width);
  picture.height = static_cast<int>(header.height);
  picture.pixels = std::move(grey);
  size.fault = PictureFault::none;
  return size;
}

// ---- JPEG --------------------------------------------------------------------

// libjpeg's work memory (a progressive picture keeps every coefficient) and
// its scans (a crafted progressive file can ask for thousands, each a pass
// over the whole picture) are kept to what a card of the largest sides needs.
constexpr long kJpegMemoryLimit = 512L << 20;
constexpr int kJpegScanLimit = 500;

// libjpeg's default error handler ends the process; this one jumps back
// into DecodeJpeg, and its messages are kept quiet.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void JpegFailed(j_common_ptr info) {
  JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
  std::longjmp(errors->back, 1);
}

void JpegQuiet(j_common_ptr) {}

void JpegProgress(j_common_ptr info) {
  if (info->is_decompressor == 0) return;
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kJpegScanLimit) JpegFailed(info);
}

// Only plain data lives in this frame between setjmp and a jump back: the
// jump skips no destructor. The picture's pixels belong to the caller.
PictureSize DecodeJpeg(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& pixels) {
  PictureSize size;
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegFailed;
  errors.manager.output_message = JpegQuiet;
  if (setjmp(errors.back) != 0) {
    jpeg_destroy_decompress(&info);
    return {};  // damaged; size may have changed since setjmp
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kJpegMemoryLimit;
  progress.progress_monitor = JpegProgress;
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  size.width = info.image_width;
  size.height = info.image_height;
  if (SidesTooLarge(info.image_width, info.image_height) || bytes.size() > kPictureMaxFileSize) {
    size.fault = PictureFault::tooLarge;
    jpeg_destroy_decompress(&info);
    return size;
  }
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  if (info.output_components != 1) {
    jpeg_destroy_decompress(&info);
    return size;
  }
  pixels.assign(std::size_t{info.output_width} * info.output_height, 0xFF);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + std::size_t{info.output_scanline} * info.output_width;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  size.fault = PictureFault::none;
  return size;
}

}  // namespace

bool LooksLikePicture(std::span<const std::uint8_t> bytes) {
  return StartsWith(bytes, kPngSignature) || StartsWith(bytes, kJpegStart);
}

PictureSize DecodePictureSized(std::span<const std::uint8_t> bytes, GreyPicture& picture) {
  if (StartsWith(bytes, kPngSignature)) return DecodePng(bytes, picture);
  if (!StartsWith(bytes, kJpegStart)) return {PictureFault::notAPicture, 0, 0};
  std::vector<std::uint8_t> pixels;
  PictureSize size = DecodeJpeg(bytes, pixels);
  if (size.fault == PictureFault::none) {
    picture.width = static_cast<int>(size.width);
    picture.height = static_cast<int>(size.height);
    picture.pixels = std::move(pixels);
  }
  return size;
}

PictureFault DecodePicture(std::span<const std::uint8_t> bytes, GreyPicture& picture) {
  return DecodePictureSized(bytes, picture).fault;
}

}  // namespace kaldor
