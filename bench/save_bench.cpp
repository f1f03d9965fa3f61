// What it costs to save a horse file now that the new file is synced before
// the rename and its folder after: the save as it is, against the same save
// with both syncs left out (as kaldor saved before). The files go to a folder
// beside the current directory, on this machine's disk, not to a tmpfs.
// Run from the build tree: build/ci/bench/kaldor_save_bench.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/files/horse_file.h"
#include "core/game/current_horse.h"
#include "core/support/file_system.h"
#include "core/support/message.h"

namespace {

// The system's layer without the two syncs.
class UnsyncedFiles final : public kaldor::FileSystem {
 public:
  kaldor::FileHandle OpenTemporary(const std::filesystem::path& path, std::chrono::milliseconds wait,
                                   std::error_code& error) override {
    return system_.OpenTemporary(path, wait, error);
  }
  kaldor::FileHandle OpenForAppending(const std::filesystem::path& path, bool& created,
                                      std::error_code& error) override {
    return system_.OpenForAppending(path, created, error);
  }
  bool Write(kaldor::FileHandle file, std::span<const std::uint8_t> bytes, std::error_code& error) override {
    return system_.Write(file, bytes, error);
  }
  bool Sync(kaldor::FileHandle, std::error_code&) override { return true; }
  bool Close(kaldor::FileHandle file, std::error_code& error) override { return system_.Close(file, error); }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) override {
    return system_.Rename(from, to, error);
  }
  bool SyncFolder(const std::filesystem::path&, std::error_code&) override { return true; }
  bool Remove(const std::filesystem::path& path, std::error_code& error) override {
    return system_.Remove(path, error);
  }

 private:
  kaldor::FileSystem& system_ = kaldor::Files();
};

void SaveHorse(benchmark::State& state, bool synced) {
  const std::filesystem::path folder = std::filesystem::current_path() / "kaldor-save-bench";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "horse.dat").string();
  UnsyncedFiles unsynced;
  if (!synced) kaldor::UseFileSystem(&unsynced);
  kaldor::CurrentHorse horse;
  for (auto _ : state) {
    kaldor::Messages said;
    const kaldor::Status saved = kaldor::SaveHorseFile(path, horse, said);
    if (!saved) state.SkipWithError("the save failed");
  }
  kaldor::UseFileSystem(nullptr);
  std::filesystem::remove_all(folder);
}

void BM_HorseExport_Synced(benchmark::State& state) { SaveHorse(state, true); }
void BM_HorseExport_Unsynced(benchmark::State& state) { SaveHorse(state, false); }

BENCHMARK(BM_HorseExport_Unsynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HorseExport_Synced)->Unit(benchmark::kMicrosecond);

}  // namespace
