#pragma once
// The Console over an emulator's own memory: the process link.
//
// The first operation picks the process (--process: a process id or the
// start of a program's name; without it every running program that looks
// like an emulator) and finds the game's RAM in it (ram_search.h). Each
// operation then holds the emulator still from its first read or write to
// its finish, so that its reads and writes land together, and first checks
// that the game is still where it was found; when it is not (the emulator
// was reset, a state loaded, the core changed), it looks once more before
// the operation fails. Nothing is written before the check has passed.
//
// The first failure of an operation is told to the user; from then on every
// call of that operation fails at once, and finish() returns that failure.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/console/console.h"
#include "core/console/link_trace.h"
#include "core/process/process_memory.h"
#include "core/process/ram_search.h"
#include "core/process/running_processes.h"
#include "core/support/link_progress.h"
#include "core/support/message.h"

namespace kaldor {

// How the console reaches processes: the system's own, or a test's.
struct ProcessAccess {
  std::vector<RunningProcess> (*running)() = RunningProcesses;
  std::unique_ptr<ProcessMemory> (*open)(const RunningProcess&, Messages&) = OpenProcessMemory;
};

class ProcessConsole final : public Console {
 public:
  // query: --process as typed; empty: look through the emulators.
  ProcessConsole(std::string query, RamCheck check, Messages& messages, ProcessAccess access = {});

  Status read(std::uint32_t address, std::span<std::uint8_t> out) override;
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) override;
  Status finish() override;

  // One line per read and write: "R 800F1370 92 7F0A3C0F1370", the console
  // address, the count and the host address it went to.
  void SetTrace(LinkTrace trace) { trace_ = std::move(trace); }
  // The search's progress and stop; progress must outlive the console.
  void Watch(LinkProgress& progress) { progress_ = &progress; }

  // The process in use, once found.
  const std::optional<RunningProcess>& process() const { return process_; }
  // It as the status line and the journal name it: "pcsxr 4242"; empty
  // before it is found.
  std::string peerName() const;
  // Picks the process and finds the game in it now, unless it is already,
  // outside any operation: its failure is told, and the next operation
  // tries again.
  Status FindPeer();
  std::optional<std::uint64_t> ramAddress() const { return ram_ ? std::optional(ram_->host) : std::nullopt; }

 private:
  Status Begin();
  // Picks the process and finds the game in it.
  Status Locate();
  Status Transfer(char direction, std::uint32_t address, std::size_t count,
                  const std::function<bool(std::uint64_t)>& move);
  Status Fail(Status error, Phrase text);

  std::string query_;
  RamCheck check_;
  Messages& messages_;
  ProcessAccess access_;
  LinkProgress* progress_ = nullptr;
  NoProgress noProgress_;
  LinkTrace trace_;

  std::optional<RunningProcess> process_;
  std::unique_ptr<ProcessMemory> memory_;
  std::optional<FoundRam> ram_;
  bool begun_ = false;
  bool held_ = false;
  Status failed_;
};

}  // namespace kaldor
