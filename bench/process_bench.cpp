// The process link's costs, against other processes of this machine made
// for the purpose (Linux): finding the game in a process that holds it on
// its heap among 256 MiB of other memory, looking through a process with
// 8 GiB of mapped memory and no game at all, and a horse read and write
// through the process link (each held still) beside the same on the
// simulated console. pcsxr's own figures are printed by its test
// (kaldor_pcsxr_peer_test).

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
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
const RamCheck kGame{kGameCheckFrom, kGameCheckTo, HoldsTheGame, kGameCheckYear};

// A child that maps `mapped` bytes (touched or not) and, when game, lays the
// demo game 1 MiB + 0x230 into them; it runs until killed.
class Stand {
 public:
  Stand(std::size_t mapped, bool touched, bool game) {
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      auto* memory = static_cast<std::uint8_t*>(
          mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
      if (memory == MAP_FAILED) _exit(1);
      if (touched) std::memset(memory, 0x11, mapped);
      volatile std::uint8_t* frame = nullptr;
      if (game) {
        const std::vector<std::uint8_t> ram = DemoGameRam();
        std::memcpy(memory + kMiB + 0x230, ram.data(), ram.size());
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

void FindTheGame(benchmark::State& state, std::size_t mapped, bool touched, bool game) {
  const Stand stand(mapped, touched, game);
  Messages messages;
  const std::unique_ptr<ProcessMemory> memory = OpenProcessMemory(stand.process(), messages);
  NoProgress progress;
  for (auto _ : state) {
    const RamSearch search = FindConsoleRam(*memory, kGame, progress);
    if ((search.end == SearchEnd::found) != game) state.SkipWithError("the search did not end as it should");
    benchmark::DoNotOptimize(search);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mapped));
}

void BM_FindTheGameIn256MiB(benchmark::State& state) { FindTheGame(state, 256 * kMiB, true, true); }
void BM_LookThrough8GiBWithoutAGame(benchmark::State& state) { FindTheGame(state, 8192 * kMiB, false, false); }
BENCHMARK(BM_FindTheGameIn256MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookThrough8GiBWithoutAGame)->Unit(benchmark::kMillisecond)->Iterations(3);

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
