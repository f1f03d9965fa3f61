#include "core/files/horse_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/files/horse_code.h"
#include "core/files/horse_file.h"
#include "core/files/horse_fixtures.h"
#include "core/support/file_replacement.h"
#include "support/card_pictures.h"
#include "support/recorders.h"

// The largest single allocation while watched: a picture whose header
// claims huge sides must be refused before its pixels are allocated. Every
// form of new and delete is replaced, so that they stay a pair.
namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};
void* Allocate(std::size_t size) {
  if (watching.load() && size > largest.load()) largest.store(size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace kaldor {
namespace {

using test::Bytes;
using test::Rendered;

const test::Message kLoaded{"馬データ読込完了", "情報", MessageKind::information};

std::vector<std::pair<std::string, HorseFileBytes>> HorseTable() {
  std::vector<std::pair<std::string, HorseFileBytes>> horses;
  const std::vector<HorseFileBytes> demo = test::DemoHorseFiles();
  for (std::size_t i = 0; i < demo.size(); ++i) horses.emplace_back("demo horse " + std::to_string(i), demo[i]);
  HorseFileBytes zero{};
  horses.emplace_back("all zero", zero);
  HorseFileBytes ones;
  ones.fill(0xFF);
  horses.emplace_back("every byte 0xFF", ones);
  CurrentHorse fullName = test::ReadHorse();
  fullName.currentHorseName = {102, 104, 33, 45, 67, 101, 70, 101, 95};  // ヴィクトリーロード, all nine bytes
  horses.emplace_back("a name of nine bytes", HorseFileBytesOf(fullName));
  // Only the bytes kaldor does not understand set.
  CurrentHorse opaque;
  const std::pair<std::size_t, std::size_t> opaqueRuns[] = {{0, 1}, {6, 28}, {43, 45}, {48, 55}, {78, 85}, {89, 91}};
  for (const auto& [first, last] : opaqueRuns) {
    for (std::size_t i = first; i <= last; ++i) opaque.currentHorse.bytes()[i] = static_cast<std::uint8_t>(0x80 | i);
  }
  horses.emplace_back("only opaque bytes set", HorseFileBytesOf(opaque));
  return horses;
}

// Loads a card's file into a horse that keeps name index 0x0123, and gives
// the horse file it came to and what was said.
std::pair<Bytes, std::vector<test::Message>> LoadedCard(std::span<const std::uint8_t> file) {
  CurrentHorse horse;
  horse.currentHorse.setNameIndex(0x0123);
  Messages said;
  const Status status = LoadHorseCard(file, horse, said);
  EXPECT_EQ(status, Status()) << Rendered(said)[0].text;
  const HorseFileBytes bytes = HorseFileBytesOf(horse);
  return {Bytes(bytes.begin(), bytes.end()), Rendered(said)};
}

// The file with the slot's name index, as every load leaves it.
Bytes WithNameIndex(HorseFileBytes file, std::int16_t index) {
  file[kHorseNameSize + 2] = static_cast<std::uint8_t>(index & 0xFF);
  file[kHorseNameSize + 3] = static_cast<std::uint8_t>((index >> 8) & 0xFF);
  return Bytes(file.begin(), file.end());
}

// A horse code is 176 symbols of QR's alphanumeric set: at level M that is
// version 7, 45 modules (level L would be 41, Q 53). The modules read back
// as the code.
TEST(HorseCardQr, AHorseCodeIsAVersion7CodeAtLevelM) {
  const std::string code = EncodeHorseCode(test::DemoHorseFiles()[0]);
  const QrCode qr = EncodeQr(code);
  ASSERT_EQ(qr.size, 45);
  ASSERT_EQ(qr.dark.size(), 45u * 45u);
  // The finder patterns' corners: dark; the separator beside them: light.
  EXPECT_TRUE(qr.At(0, 0) && qr.At(44, 0) && qr.At(0, 44) && qr.At(6, 6));
  EXPECT_FALSE(qr.At(7, 0) || qr.At(37, 0) || qr.At(0, 37));
  EXPECT_EQ(ReadQrText(test::DrawCard(code)), code);
}

// Every horse, drawn on a card, saved as a PNG, comes back byte for byte;
// so it does through a JPEG of quality 60, scaled to half and cropped
// around the code, as a social site and a screenshot would leave it.
TEST(HorseCard, EveryHorseComesBackFromItsCard) {
  for (const auto& [name, file] : HorseTable()) {
    const std::string code = EncodeHorseCode(file);
    const GreyPicture card = test::DrawCard(code);
    const Bytes expected = WithNameIndex(file, 0x0123);

    const auto [fromPng, pngSaid] = LoadedCard(test::PngOf(card));
    EXPECT_EQ(fromPng, expected) << name;
    EXPECT_EQ(pngSaid, std::vector<test::Message>{kLoaded}) << name;

    // The code's 53 modules with the quiet zone lie at x 382..699, y 40..357.
    const GreyPicture half = test::Scaled(card, 50);
    const GreyPicture cropped = test::Cropped(half, 150, 0, 210, 200);
    const auto [fromJpeg, jpegSaid] = LoadedCard(test::JpegOf(cropped, 60));
    EXPECT_EQ(fromJpeg, expected) << name;
    EXPECT_EQ(jpegSaid, std::vector<test::Message>{kLoaded}) << name;
  }
}

TEST(HorseCard, LooksLikePictureByItsFirstBytes) {
  const struct {
    const char* name;
    Bytes bytes;
    bool picture;
  } cases[] = {
      {"a PNG's signature", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, true},
      {"a JPEG's start of image and a marker", {0xFF, 0xD8, 0xFF}, true},
      {"a PNG's signature cut short", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, false},
      {"a PNG's signature after a line break was changed", {0x89, 'P', 'N', 'G', '\n', 0x1A, '\n', 0}, false},
      {"a JPEG's start of image alone", {0xFF, 0xD8}, false},
      {"a GIF", {'G', 'I', 'F', '8', '9', 'a'}, false},
      {"nothing", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(LooksLikePicture(c.bytes), c.picture) << c.name;
}

// Each way a card can fail is told, and the horse stays as it was.
TEST(HorseCard, RefusesWhatIsNoCardSayingWhy) {
  const std::vector<HorseFileBytes> demo = test::DemoHorseFiles();
  const std::string code = EncodeHorseCode(demo[2]);
  std::string changed = code;
  changed[100] = changed[100] == 'A' ? 'B' : 'A';
  const Bytes card = test::PngOf(test::DrawCard(code));
  const Bytes jpeg = test::JpegOf(test::DrawCard(code), 90);
  GreyPicture blank = test::DrawCard(QrCode{}, 6, 720, 480, 400, 40);
  const test::Message noQr{"画像にQRコードが見つかりません。", "馬カード", MessageKind::error};
  const test::Message damaged{"画像を読めませんでした。", "馬カード", MessageKind::error};
  const test::Message notAPicture{"PNGまたはJPEGの画像ではありません。", "馬カード", MessageKind::error};
  const struct {
    const char* name;
    Bytes file;
    test::Message said;
  } cases[] = {
      {"a code that changed on the way",
       test::PngOf(test::DrawCard(changed)),
       {"馬コードのチェックサムが合いません。コードのどこかが途中で変わっています。コピーし直してください。",
        "馬コード", MessageKind::error}},
      {"a code of another version",
       test::PngOf(test::DrawCard("KALDOR2-" + code.substr(8))),
       {"KALDOR2- で始まる馬コードは、このkaldorの知らない版のものです（読めるのは KALDOR1- で始まるコードです）。"
        "新しいkaldorで読み込んでください。",
        "馬コード", MessageKind::error}},
      {"a code cut short",
       test::PngOf(test::DrawCard(code.substr(0, 100))),
       {"馬コードの長さが違います。KALDOR1- の後が 92 文字ですが、168 文字のはずです。"
        "コードの一部が欠けているか、余計な文字が付いています。",
        "馬コード", MessageKind::error}},
      {"a QR code of something else",
       test::PngOf(test::DrawCard("hello")),
       {"QRコードに馬コードがありません。", "馬カード", MessageKind::error}},
      {"a picture without a QR code", test::PngOf(blank), noQr},
      {"a JPEG without a QR code", test::JpegOf(blank, 75), noQr},
      {"a horse file", Bytes(demo[0].begin(), demo[0].end()), notAPicture},
      {"a text", Bytes(code.begin(), code.end()), notAPicture},
      {"nothing", {}, notAPicture},
      {"a PNG cut in half", Bytes(card.begin(), card.begin() + static_cast<std::ptrdiff_t>(card.size() / 2)), damaged},
      {"a PNG of its header alone", test::PngHeaderOnly(720, 480), damaged},
      {"a PNG with a byte of its pixels changed",
       [&] {
         Bytes b = card;
         b[b.size() / 2] ^= 0x01;  // the chunk's checksum no longer matches
         return b;
       }(),
       damaged},
      {"a PNG of 0 × 0", test::PngHeaderOnly(0, 0), damaged},
      {"a JPEG of its first 100 bytes", Bytes(jpeg.begin(), jpeg.begin() + 100), damaged},
      {"a PNG claiming 9000 × 9000",
       test::PngHeaderOnly(9000, 9000),
       {"画像が大きすぎます（9000×9000、上限8000×8000、50MB）。", "馬カード", MessageKind::error}},
      {"a PNG claiming 8001 × 1",
       test::PngHeaderOnly(8001, 1),
       {"画像が大きすぎます（8001×1、上限8000×8000、50MB）。", "馬カード", MessageKind::error}},
  };
  for (const auto& c : cases) {
    CurrentHorse horse = test::ReadHorse();
    const CurrentHorse before = horse;
    Messages said;
    EXPECT_EQ(LoadHorseCard(c.file, horse, said), Status(Error::refused)) << c.name;
    EXPECT_EQ(Rendered(said), std::vector<test::Message>{c.said}) << c.name;
    EXPECT_EQ(horse, before) << c.name;
  }
  // A pasted picture has had no file's checks: its sides are checked here.
  GreyPicture wide;
  wide.width = kPictureMaxSide + 1;
  wide.height = 2;
  wide.pixels.assign(static_cast<std::size_t>(wide.width) * 2, 255);
  CurrentHorse horse = test::ReadHorse();
  const CurrentHorse before = horse;
  Messages said;
  EXPECT_EQ(LoadHorseCard(wide, horse, said), Status(Error::refused));
  EXPECT_EQ(Rendered(said), (std::vector<test::Message>{{"画像が大きすぎます（8001×2、上限8000×8000、50MB）。",
                                                         "馬カード", MessageKind::error}}));
  EXPECT_EQ(horse, before);
}

// A tiny file whose header claims the largest sides is refused from the
// header: nothing near the pixels it claims is allocated.
TEST(HorseCard, ARefusedPictureAllocatesNoPixels) {
  for (const auto& [width, height] : {std::pair{9000u, 9000u}, std::pair{8000u, 8001u}, std::pair{0x7FFFFFFFu, 2u}}) {
    const Bytes file = test::PngHeaderOnly(width, height);
    GreyPicture picture;
    largest = 0;
    watching = true;
    const PictureFault fault = DecodePicture(file, picture);
    watching = false;
    EXPECT_EQ(fault, PictureFault::tooLarge) << width;
    EXPECT_LT(largest.load(), std::size_t{1} << 20) << width;
    EXPECT_EQ(picture.width, 0);
  }
}

// A picture decodes to the grey levels it holds: a PNG exactly, whether
// interlaced (each of Adam7's passes fills its own pixels) or not, a JPEG
// of quality 100 within a level or two.
TEST(HorseCard, DecodesPngAndJpegToTheirGreyLevels) {
  GreyPicture steps{64, 11, {}};
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 64; ++x) steps.pixels.push_back(static_cast<std::uint8_t>(x * 4 + y));
  }
  ASSERT_EQ(test::PngOf(steps, true)[28], 1);  // the header's interlace method: Adam7
  for (const bool interlaced : {false, true}) {
    GreyPicture fromPng;
    ASSERT_EQ(DecodePicture(test::PngOf(steps, interlaced), fromPng), PictureFault::none) << interlaced;
    EXPECT_EQ(fromPng.width, 64);
    EXPECT_EQ(fromPng.height, 11);
    EXPECT_EQ(fromPng.pixels, steps.pixels) << interlaced;
  }

  GreyPicture fromJpeg;
  ASSERT_EQ(DecodePicture(test::JpegOf(steps, 100), fromJpeg), PictureFault::none);
  ASSERT_EQ(fromJpeg.pixels.size(), steps.pixels.size());
  for (std::size_t i = 0; i < steps.pixels.size(); ++i) {
    EXPECT_NEAR(fromJpeg.pixels[i], steps.pixels[i], 3) << i;
  }
}

}  // namespace
}  // namespace kaldor

namespace kaldor {
namespace {

// A file loaded where a horse file is: a card by its first bytes, whatever
// its name; a horse file by its 101 bytes, whatever they begin with; a card
// over 50 MiB refused before it is read; anything else as a horse file.
TEST(LoadHorseFileOrCard, TellsACardFromAHorseFileByItsBytes) {
  test::ScratchDir dir;
  const HorseFileBytes demo = test::DemoHorseFiles()[1];
  const Bytes png = test::PngOf(test::DrawCard(EncodeHorseCode(demo)));
  HorseFileBytes pngLike = demo;
  std::copy_n(png.begin(), 8, pngLike.begin());
  const std::string large = dir.File("large.png");
  test::WriteBytes(large, Bytes(png.begin(), png.begin() + 8));
  std::filesystem::resize_file(PathFromUtf8(large), (std::uintmax_t{50} << 20) + 1);
  const test::Message loaded{"馬データ読込完了", "情報", MessageKind::information};
  const struct {
    const char* name;
    Bytes file;
    bool card;
    std::optional<HorseFileBytes> horse;  // none: refused
    test::Message said;
    Error refusal = Error::refused;
  } cases[] = {
      {"card.txt", png, true, demo, loaded},
      {"png.horse", Bytes(pngLike.begin(), pngLike.end()), false, pngLike, loaded},
      {"short.png",
       Bytes(png.begin(), png.begin() + 100),
       true,
       std::nullopt,
       {"画像を読めませんでした。", "馬カード", MessageKind::error}},
      {"large.png",
       {},
       true,
       std::nullopt,
       {"画像ファイルが大きすぎます（52428801 バイト、上限50MB）。", "馬カード", MessageKind::error}},
      {"notes.txt",
       Bytes{'h', 'i'},
       false,
       std::nullopt,
       {"馬データファイル（101バイト）ではありません。読込を中止しました。\n" + dir.File("notes.txt") + ": 2 バイト",
        "File Error!", MessageKind::error},
       Error::file},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File(c.name);
    if (!c.file.empty()) test::WriteBytes(path, c.file);
    CurrentHorse horse = test::ReadHorse();
    const CurrentHorse before = horse;
    Messages said;
    bool card = !c.card;
    const Status status = LoadHorseFileOrCard(path, horse, said, card);
    EXPECT_EQ(status, c.horse ? Status() : Status(c.refusal)) << c.name;
    EXPECT_EQ(card, c.card) << c.name;
    EXPECT_EQ(Rendered(said), std::vector<test::Message>{c.said}) << c.name;
    if (c.horse) {
      HorseFileBytes expected = *c.horse;
      expected[kHorseNameSize + 2] = 0x23;  // the name index the horse kept
      expected[kHorseNameSize + 3] = 0x01;
      EXPECT_EQ(HorseFileBytesOf(horse), expected) << c.name;
    } else {
      EXPECT_EQ(horse, before) << c.name;
    }
  }
}

}  // namespace
}  // namespace kaldor
