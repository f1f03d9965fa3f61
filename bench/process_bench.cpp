// The process link's costs, against other processes of this machine made
// for the purpose (Linux): finding the game in a process that holds it
// among 256 MiB of other memory, beside the same 256 MiB only read (the
// floor: the search reads every byte once); looking through a process with
// 8 GiB of mapped memory never touched and no game at all, private and
// shared (a memory file); and a horse read and write through the process
// link (each held still) beside the same on the simulated console. Each
// search says how many places passed the check (one: no second read a
// tenth of a second later to tell the live one). pcsxr's and RetroArch's
// own figures are printed by their tests (kaldor_pcsxr_peer_test,
// kaldor_retroarch_process_test).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "core/console/main_ram.h"
#include "core/game/demo_game.h"
#include "core/game/game_check.h"
#include "core/game/horse_transfer.h"
#include "core/link/console_link.h"
#include "core/process/process_console.h"
#include "core/process/ram_search.h"

namespace kaldor {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;
const RamCheck kGame = GameRamCheck();

enum class Memory { private_, shared };

// Memory this program freed stays in its heap, and a child forked later
// would hold copies of the game this program read: large blocks are mapped
// and unmapped on their own instead, whatever size was freed before.
const bool kLargeBlocksUnmapped = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;

// A child that maps `mapped` bytes (touched or not; private, or a memory
// file's) and, when game, lays the demo game 1 MiB + 0x230 into them, and
// no copy of it elsewhere; it runs until killed.
class Stand {
 public:
  Stand(std::size_t mapped, bool touched, bool game, Memory kind = Memory::private_) {
    int ready[2];
    if (!kLargeBlocksUnmapped || pipe(ready) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      int file = -1;
      if (kind == Memory::shared) {
        file = memfd_create("stand", MFD_CLOEXEC);
        if (file < 0 || ftruncate(file, static_cast<off_t>(mapped)) != 0) _exit(1);
      }
      auto* memory = static_cast<std::uint8_t*>(
          mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
               kind == Memory::shared ? MAP_SHARED : MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, file, 0));
      if (memory == MAP_FAILED) _exit(1);
      if (touched) std::memset(memory, 0x11, mapped);
      volatile std::uint8_t* frame = nullptr;
      if (game) {
        std::vector<std::uint8_t> ram = DemoGameRam();
        std::memcpy(memory + kMiB + 0x230, ram.data(), ram.size());
        std::vector<std::uint8_t>().swap(ram);  // the only copy is the one in memory
        frame = memory + kMiB + 0x230 + 0x1FF004;
      }
      char done = 'r';
      if (write(ready[1], &done, 1) != 1) _exit(2);
      for (;;) {
        if (frame != nullptr) *frame = static_cast<std::uint8_t>(*frame + 1);  // a running game's RAM changes
        usleep(1000);
      }
    }
    char done = 0;
    if (read(ready[0], &done, 1) != 1) std::abort();
    close(ready[0]);
    close(ready[1]);
  }
  ~Stand() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  RunningProcess process() const { return {pid_, "stand", true}; }

 private:
  pid_t pid_ = -1;
};

void FindTheGame(benchmark::State& state, std::size_t mapped, bool touched, bool game, Memory kind) {
  const Stand stand(mapped, touched, game, kind);
  Messages messages;
  const std::unique_ptr<ProcessMemory> memory = OpenProcessMemory(stand.process(), messages);
  NoProgress progress;
  std::size_t candidates = 0;
  for (auto _ : state) {
    const RamSearch search = FindConsoleRam(*memory, kGame, progress);
    if ((search.end == SearchEnd::found) != game) state.SkipWithError("the search did not end as it should");
    candidates = search.candidates;
    benchmark::DoNotOptimize(search);
  }
  state.counters["candidates"] = static_cast<double>(candidates);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mapped));
}

void BM_FindTheGameIn256MiB(benchmark::State& state) { FindTheGame(state, 256 * kMiB, true, true, Memory::private_); }
void BM_LookThrough8GiBWithoutAGame(benchmark::State& state) {
  FindTheGame(state, 8192 * kMiB, false, false, Memory::private_);
}
void BM_LookThrough8GiBSharedWithoutAGame(benchmark::State& state) {
  FindTheGame(state, 8192 * kMiB, false, false, Memory::shared);
}
BENCHMARK(BM_FindTheGameIn256MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookThrough8GiBWithoutAGame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LookThrough8GiBSharedWithoutAGame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of the first: the regions the search looks through (2 MiB and
// more) read whole, 16 MiB a read, and nothing looked at.
void BM_ReadAlone256MiB(benchmark::State& state) {
  const Stand stand(256 * kMiB, true, false);
  Messages messages;
  const std::unique_ptr<ProcessMemory> memory = OpenProcessMemory(stand.process(), messages);
  std::vector<std::uint8_t> bytes(16 * kMiB);
  for (auto _ : state) {
    for (const MemoryRegion& region : memory->Regions()) {
      if (region.end - region.start < kMainRamSize) continue;
      for (std::uint64_t at = region.start; at < region.end; at += bytes.size()) {
        const std::size_t size = std::min<std::uint64_t>(bytes.size(), region.end - at);
        benchmark::DoNotOptimize(memory->Read(at, std::span(bytes).first(size)));
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(256 * kMiB));
}
BENCHMARK(BM_ReadAlone256MiB)->Unit(benchmark::kMillisecond);

// A horse read and written, each one operation, on either link.
void HorseReadAndWrite(benchmark::State& state, Console& console) {
  Messages messages;
  CurrentHorse horse;
  for (auto _ : state) {
    if (!ReadHorse(console, kDefaultHorseBase, horse, messages) ||
        !WriteHorse(console, kDefaultHorseBase, horse, messages)) {
      state.SkipWithError("the horse was not read and written");
    }
  }
}

void BM_HorseOnTheProcessLink(benchmark::State& state) {
  const Stand stand(64 * kMiB, false, true);
  Messages messages;
  ProcessConsole console(std::to_string(stand.process().pid), kGame, messages);
  HorseReadAndWrite(state, console);
}

void BM_HorseOnTheSimulatedConsole(benchmark::State& state) {
  Messages messages;
  NoProgress progress;
  LinkPlan plan;
  plan.kind = LinkKind::sim;
  const std::unique_ptr<ConsoleLink> link = ConsoleLink::Open(plan, PortSettings{}, progress, messages);
  if (!link || !link->Bind()) {
    state.SkipWithError("no simulated console");
    return;
  }
  HorseReadAndWrite(state, link->console());
}

BENCHMARK(BM_HorseOnTheProcessLink)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HorseOnTheSimulatedConsole)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kaldor
