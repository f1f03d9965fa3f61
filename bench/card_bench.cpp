// What it costs to read a horse card: a 1200 × 675 picture (a social site's
// size) with the QR code of a horse code at its right, 6 pixels to a module
// (318 pixels with its quiet zone) and lines of "text" at its left, saved
// as PNG and as a JPEG of quality 85. Each file read whole: decoded to grey,
// the QR code found, the code read into a horse. The goal is 50 ms a card.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/files/horse_card.h"
#include "core/files/horse_code.h"
#include "core/game/current_horse.h"
#include "core/support/message.h"
#include "support/card_pictures.h"

namespace {

kaldor::GreyPicture Card() {
  const kaldor::QrCode qr = kaldor::EncodeQr(kaldor::EncodeHorseCode(kaldor::test::DemoHorseFiles()[0]));
  const int side = (qr.size + 8) * 6;
  return kaldor::test::DrawCard(qr, 6, 1200, 675, 1200 - side - 60, (675 - side) / 2);
}

void LoadCard(benchmark::State& state, const std::vector<std::uint8_t>& file) {
  for (auto _ : state) {
    kaldor::CurrentHorse horse;
    kaldor::Messages said;
    const kaldor::Status status = kaldor::LoadHorseCard(file, horse, said);
    if (!status) state.SkipWithError("the card did not load");
    benchmark::DoNotOptimize(horse);
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}

void BM_LoadPngCard(benchmark::State& state) { LoadCard(state, kaldor::test::PngOf(Card())); }
void BM_LoadJpegCard(benchmark::State& state) { LoadCard(state, kaldor::test::JpegOf(Card(), 85)); }

// The two halves of a PNG card's load.
void BM_DecodePngCard(benchmark::State& state) {
  const std::vector<std::uint8_t> file = kaldor::test::PngOf(Card());
  for (auto _ : state) {
    kaldor::GreyPicture picture;
    benchmark::DoNotOptimize(kaldor::DecodePicture(file, picture));
  }
}
void BM_ReadQrOfCard(benchmark::State& state) {
  const kaldor::GreyPicture card = Card();
  for (auto _ : state) benchmark::DoNotOptimize(kaldor::ReadQrText(card));
}

}  // namespace

BENCHMARK(BM_LoadPngCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJpegCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadQrOfCard)->Unit(benchmark::kMillisecond);
