// The process link's costs against the real peers of its tests: Debian's
// pcsxr running our PlayStation program (each CPU core), and Debian's
// RetroArch running the stand-in core with main RAM in each of the places
// its tests put it. Per row the peer is started once: finding the game in
// it (the search alone, every step of it), and in pcsxr a horse written
// through the process link, each write one operation that holds pcsxr
// still. A row whose peer cannot run here says why and is skipped.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cli/peers/retroarch_process.h"
#include "core/game/demo_game.h"
#include "core/game/game_check.h"
#include "core/game/horse_transfer.h"
#include "core/process/peers/pcsxr_process.h"
#include "core/process/process_console.h"
#include "core/process/ram_search.h"

namespace kaldor {
namespace {

void Search(benchmark::State& state, std::int64_t pid, const char* name) {
  Messages messages;
  const std::unique_ptr<ProcessMemory> memory = OpenProcessMemory({pid, name, true}, messages);
  if (!memory) {
    state.SkipWithError("the peer's memory cannot be opened");
    return;
  }
  NoProgress progress;
  RamSearch search;
  for (auto _ : state) {
    search = FindConsoleRam(*memory, GameRamCheck(), progress);
    if (search.end != SearchEnd::found) state.SkipWithError("the game was not found");
  }
  state.counters["candidates"] = static_cast<double>(search.candidates);
  state.counters["MiB"] = static_cast<double>(search.bytesLooked >> 20);
}

std::unique_ptr<test::PcsxrProcess> Pcsxr(benchmark::State& state) {
  std::string why =
      KALDOR_PSX_EXE[0] == '\0' ? "the PlayStation program was not built" : test::PcsxrProcess::Unavailable();
  std::unique_ptr<test::PcsxrProcess> pcsxr;
  if (why.empty()) {
    pcsxr = test::PcsxrProcess::Start(
        {KALDOR_PSX_EXE, state.range(0) == 0 ? test::PcsxrCpu::recompiler : test::PcsxrCpu::interpreter}, why);
  }
  if (!pcsxr) state.SkipWithError(why.c_str());
  return pcsxr;
}

void BM_FindTheGameInPcsxr(benchmark::State& state) {
  const std::unique_ptr<test::PcsxrProcess> pcsxr = Pcsxr(state);
  if (pcsxr) Search(state, pcsxr->pid(), "pcsxr");
}
BENCHMARK(BM_FindTheGameInPcsxr)->ArgName("interpreter")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HorseWriteHoldingPcsxr(benchmark::State& state) {
  const std::unique_ptr<test::PcsxrProcess> pcsxr = Pcsxr(state);
  if (!pcsxr) return;
  Messages messages;
  ProcessConsole console(std::to_string(pcsxr->pid()), GameRamCheck(), messages);
  CurrentHorse horse;
  if (!ReadHorse(console, kDefaultHorseBase, horse, messages)) {
    state.SkipWithError("the horse was not read");
    return;
  }
  for (auto _ : state) {
    if (!WriteHorse(console, kDefaultHorseBase, horse, messages)) state.SkipWithError("the horse was not written");
  }
}
BENCHMARK(BM_HorseWriteHoldingPcsxr)->ArgName("interpreter")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FindTheGameInRetroArch(benchmark::State& state) {
  static const char* const kStorage[] = {"static", "heap", "shared"};
  test::RetroArchLaunch launch;
  launch.ramImage = DemoGameRam();
  launch.storage = kStorage[state.range(0)];
  launch.dumps = false;
  std::string why;
  const std::unique_ptr<test::RetroArchProcess> retroarch = test::RetroArchProcess::Start(launch, why);
  if (!retroarch) {
    state.SkipWithError(why.c_str());
    return;
  }
  state.SetLabel(launch.storage);
  Search(state, retroarch->pid(), "retroarch");
}
BENCHMARK(BM_FindTheGameInRetroArch)->ArgName("storage")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kaldor
