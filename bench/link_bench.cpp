// The cost of the cartridge link itself: a horse record read over the
// simulated cartridge that answers on the first poll, so that what is
// measured is the PC's side and the simulator, per byte on the wire.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/cartridge/byte_link.h"
#include "core/console/main_ram.h"
#include "core/cartridge/link_commands.h"
#include "core/cartridge/sim_cartridge.h"
#include "core/support/link_progress.h"
#include "core/settings/port_pair.h"

namespace {

constexpr std::uint32_t kRecordAddress = 0x800F0A10;
constexpr std::size_t kRecordSize = 92;

void BM_ReadHorseRecord(benchmark::State& state) {
  std::vector<std::uint8_t> ram(kaldor::kMainRamSize, 0x5A);
  const kaldor::PortSettings settings;
  kaldor::SimCartridge sim(ram, settings);
  kaldor::NoProgress progress;
  kaldor::Messages said;
  kaldor::ByteLink link(sim, settings, progress, said);
  kaldor::LinkCommands commands(link);
  std::vector<std::uint8_t> record(kRecordSize);

  for (auto _ : state) {
    const kaldor::Status status = commands.ReadMemory(kRecordAddress, record);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(record.data());
    if (!status) state.SkipWithError("read failed");
  }
  // Items are bytes on the wire (118 per read), so the rate shows the cost of one.
  state.SetItemsProcessed(static_cast<std::int64_t>(sim.exchangedBytes()));
  state.counters["bytes_per_read"] =
      static_cast<double>(sim.exchangedBytes()) / static_cast<double>(state.iterations());
  state.counters["ns_per_byte"] = benchmark::Counter(static_cast<double>(sim.exchangedBytes()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadHorseRecord);

}  // namespace
