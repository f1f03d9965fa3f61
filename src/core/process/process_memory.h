#pragma once
// Another program's memory, as the process link reads and writes it: the
// regions it has mapped, their bytes, and holding the program still for the
// length of one operation. The search and the console are written against
// ProcessMemory, so that tests can give them memory of their own making.
//
// Opening refuses, with a message naming the process and the reason in the
// user's language: a process that is gone, one of another user (never
// opened), one the system does not let this user reach (Linux: Yama's
// kernel.yama.ptrace_scope; Windows: an emulator started as administrator).
//
// Holding still: Linux seizes every thread with PTRACE_SEIZE and stops it
// with PTRACE_INTERRUPT, listing the threads again until no new one has
// appeared, and detaches them at the release, giving each the signal that
// reached it meanwhile. Windows attaches as a debugger with kill-on-exit
// off, holds the program at the attach's break-in and detaches at the
// release. Either way the program runs on when kaldor ends without a
// release, killed or crashed: the kernel detaches a dead tracer's threads,
// and Windows a dead debugger's process when kill-on-exit is off.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/process/running_processes.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

inline constexpr std::uint64_t kPageSize = 4096;

struct MemoryRegion {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool writable = false;
  // Regions with the same non-empty backing and offset show the same memory
  // (a memory file or shared memory mapped twice); empty for private memory.
  std::string backing;
  std::uint64_t offset = 0;  // into the backing, of start
  std::string label;         // the file, "[heap]", or empty: for traces and messages
  // Memory that other regions may show too (shared or mapped memory), where
  // the system does not always say which (Windows).
  bool shared = false;
  // A file's own bytes, private and read-only: a program's or a library's
  // code and constants as loaded. No emulator keeps the console's RAM
  // there (it writes its RAM), and the game's check passes by chance in
  // such constants (in pcsxr's graphics driver's LLVM, ten places).
  bool image = false;
};

class ProcessMemory {
 public:
  virtual ~ProcessMemory() = default;
  // The readable regions, in address order, neighbours of one kind of
  // private memory merged.
  virtual std::vector<MemoryRegion> Regions() = 0;
  // Which of a region's pages (kPageSize each, from its start) are in use:
  // of private memory, those that hold memory of their own, in RAM or in
  // swap; of shared memory, those this view has mapped. None when the system
  // does not say. A page never touched reads as zeros and holds no game, so
  // the search passes over such pages without reading them (and a read of
  // shared memory never touched would give the emulator a page of its own
  // for each).
  virtual std::optional<std::vector<bool>> PagesInUse(const MemoryRegion& region) {
    static_cast<void>(region);
    return std::nullopt;
  }
  // All of out from address, or false.
  virtual bool Read(std::uint64_t address, std::span<std::uint8_t> out) = 0;
  virtual bool Write(std::uint64_t address, std::span<const std::uint8_t> data) = 0;
  // Holds every thread still until Release; a failure is said in messages.
  virtual Status Hold(Messages& messages) = 0;
  virtual void Release() = 0;
  // False once the process has ended (or its id went to another process).
  virtual bool Alive() = 0;
};

// Opens the process's memory, or says why not (Error::linkUnavailable).
std::unique_ptr<ProcessMemory> OpenProcessMemory(const RunningProcess& process, Messages& messages);

// The refusal when the system would not let this user read the process:
// yamaScope is kernel.yama.ptrace_scope's value (Linux; none without Yama).
Phrase PermissionRefusal(const RunningProcess& process, std::optional<int> yamaScope);
// kernel.yama.ptrace_scope, read from the file given (the system's by
// default); none when there is no such file.
std::optional<int> YamaScope(const char* file = "/proc/sys/kernel/yama/ptrace_scope");

// The process as messages name it: "pcsxr (4242)".
Phrase ProcessName(const RunningProcess& process);

}  // namespace kaldor
