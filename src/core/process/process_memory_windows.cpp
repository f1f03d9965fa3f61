// ProcessMemory on Windows: VirtualQueryEx for the regions,
// ReadProcessMemory and WriteProcessMemory for the bytes, and the debugging
// calls for holding still: DebugActiveProcess with kill-on-exit off (its
// default would end the emulator with kaldor), the program held at the
// attach's break-in, DebugActiveProcessStop at the release. The debugging
// calls belong to the thread that made them: one operation's hold and
// release run on one thread, as every link's operations do.

#include <windows.h>

#include <cstring>

#include "core/process/process_memory.h"

namespace kaldor {
namespace {

// How long the attach's break-in may take.
constexpr DWORD kStopLimitMs = 1000;

// Owns the process handle and at most one debugging hold on that process. Hold sets attached_ and,
// once the program has stopped, breakIn_; Release undoes whichever of the two is set, so it fits a
// hold that got only halfway as well as a complete one.
class WindowsProcessMemory final : public ProcessMemory {
 public:
  WindowsProcessMemory(RunningProcess process, HANDLE handle) : process_(std::move(process)), handle_(handle) {}
  ~WindowsProcessMemory() override {
    // Ends a hold still in force before the handle goes, so that the program is not left stopped.
    Release();
    CloseHandle(handle_);
  }

  std::vector<MemoryRegion> Regions() override {
    std::vector<MemoryRegion> regions;
    MEMORY_BASIC_INFORMATION info{};
    // Each query describes the whole run of like pages at the address, and the next one starts at
    // that run's end. Past the last user address the query returns 0, which ends the walk.
    for (std::uintptr_t at = 0; VirtualQueryEx(handle_, reinterpret_cast<void*>(at), &info, sizeof info) == sizeof info;
         at = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize) {
      // The low byte is the access itself; modifiers such as PAGE_GUARD (0x100) sit above it. A
      // guarded read-write page, 0x104, gives 0x04 here and is turned away by the separate guard
      // test below.
      const DWORD protect = info.Protect & 0xFF;
      const bool readable = info.State == MEM_COMMIT && (info.Protect & PAGE_GUARD) == 0 &&
                            (protect == PAGE_READONLY || protect == PAGE_READWRITE || protect == PAGE_WRITECOPY ||
                             protect == PAGE_EXECUTE_READ || protect == PAGE_EXECUTE_READWRITE);
      if (!readable) continue;
      const bool writable = protect == PAGE_READWRITE || protect == PAGE_EXECUTE_READWRITE;
      const auto start = reinterpret_cast<std::uint64_t>(info.BaseAddress);
      MemoryRegion region{start,
                          start + info.RegionSize,
                          writable,
                          {},
                          0,
                          info.Type == MEM_MAPPED ? "mapped" : "",
                          info.Type == MEM_MAPPED,
                          // A program's or a library's section that is only read (copy-on-write
                          // sections may yet be written: not these).
                          info.Type == MEM_IMAGE && (protect == PAGE_READONLY || protect == PAGE_EXECUTE_READ)};
      // Windows splits a range wherever protection or state differs, so neighbours alike in all
      // that matters here are joined: 0x10000-0x12000 and 0x12000-0x15000 become 0x10000-0x15000.
      // A skipped stretch between two regions keeps them apart, since the end no longer meets the
      // start.
      if (!regions.empty() && regions.back().end == region.start && regions.back().writable == writable &&
          regions.back().label == region.label && regions.back().image == region.image) {
        regions.back().end = region.end;
        continue;
      }
      regions.push_back(std::move(region));
    }
    return regions;
  }

  bool Read(std::uint64_t address, std::span<std::uint8_t> out) override {
    SIZE_T done = 0;
    // All or nothing: a copy shorter than asked counts as a failure, and out must then not be
    // relied on.
    return ReadProcessMemory(handle_, reinterpret_cast<const void*>(address), out.data(), out.size(), &done) &&
           done == out.size();
  }

  bool Write(std::uint64_t address, std::span<const std::uint8_t> data) override {
    SIZE_T done = 0;
    return WriteProcessMemory(handle_, reinterpret_cast<void*>(address), data.data(), data.size(), &done) &&
           done == data.size();
  }

  Status Hold(Messages& messages) override {
    BOOL debugged = FALSE;
    // Windows allows a process one debugger at a time, so this case gets its own message before
    // the attach is tried.
    if (CheckRemoteDebuggerPresent(handle_, &debugged) && debugged) {
      messages.Add(ErrorMessage(
          KT("process", "エミュレータ"),
          {KT("process", "%1はほかのデバッガの下で動いているので、止められません。"), {ProcessName(process_)}}));
      return Error::linkUnavailable;
    }
    const DWORD pid = static_cast<DWORD>(process_.pid);
    if (!DebugActiveProcess(pid)) {
      messages.Add(
          ErrorMessage(KT("process", "エミュレータ"), {KT("process", "%1を止められません（エラー %2）。"),
                                                       {ProcessName(process_), std::to_string(GetLastError())}}));
      return Error::linkUnavailable;
    }
    DebugSetProcessKillOnExit(FALSE);
    // From here on Release has something to undo, which the failure paths below rely on.
    attached_ = true;
    // Every event up to the break-in goes on; the break-in is not
    // continued, which holds every thread.
    for (;;) {
      DEBUG_EVENT event{};
      if (!WaitForDebugEvent(&event, kStopLimitMs)) {
        // No break-in has been stored yet, so this only detaches and the program runs on.
        Release();
        messages.Add(
            ErrorMessage(KT("process", "エミュレータ"), {KT("process", "%1が%2ミリ秒以内に止まりませんでした。"),
                                                         {ProcessName(process_), std::to_string(kStopLimitMs)}}));
        return Error::linkTimeout;
      }
      // The system hands the debugger an open file handle with the process event and with each
      // library's load event. Closing them is the debugger's task; otherwise every hold would leak
      // one per loaded module.
      if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile != nullptr) {
        CloseHandle(event.u.CreateProcessInfo.hFile);
      } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile != nullptr) {
        CloseHandle(event.u.LoadDll.hFile);
      } else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
                 event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT) {
        // Kept because Release needs its process and thread ids to continue it. Returning without
        // ContinueDebugEvent is what leaves the threads suspended.
        breakIn_ = event;
        return {};
      } else if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
        Release();
        return Error::linkUnavailable;
      }
      // Exceptions other than the break-in belong to the program: not handled passes them on to
      // its own handlers, where DBG_CONTINUE would swallow them.
      ContinueDebugEvent(event.dwProcessId, event.dwThreadId,
                         event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT ? DBG_EXCEPTION_NOT_HANDLED : DBG_CONTINUE);
    }
  }

  void Release() override {
    // Without a hold there is nothing to do, so a second call, or one after a refused Hold, is
    // harmless.
    if (!attached_) return;
    // Marks the breakpoint as handled before detaching, so that the program does not get an
    // exception it never raised itself.
    if (breakIn_) ContinueDebugEvent(breakIn_->dwProcessId, breakIn_->dwThreadId, DBG_CONTINUE);
    breakIn_.reset();
    DebugActiveProcessStop(static_cast<DWORD>(process_.pid));
    attached_ = false;
  }

  bool Alive() override {
    DWORD code = 0;
    // The open handle keeps the process object after the program ends, so the exit code can still
    // be asked for and the pid cannot pass to another process meanwhile.
    return GetExitCodeProcess(handle_, &code) && code == STILL_ACTIVE;
  }

 private:
  RunningProcess process_;
  HANDLE handle_;
  bool attached_ = false;
  // Set only while the program stands at the break-in.
  std::optional<DEBUG_EVENT> breakIn_;
};

}  // namespace

std::unique_ptr<ProcessMemory> OpenProcessMemory(const RunningProcess& process, Messages& messages) {
  const Text caption = KT("process", "エミュレータ");
  // Querying serves the region walk and the exit code; writing needs PROCESS_VM_OPERATION besides
  // PROCESS_VM_WRITE.
  const HANDLE handle =
      OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE,
                  static_cast<DWORD>(process.pid));
  if (handle == nullptr) {
    if (GetLastError() == ERROR_ACCESS_DENIED) {
      messages.Add(ErrorMessage(
          caption,
          {KT("process",
              "%1を開けません。エミュレータが管理者として起動されていると、kaldorからは読めません。エミュレータとkaldorを同じやり方で（どちらも普通に）起動してください。"),
           {ProcessName(process)}}));
    } else {
      messages.Add(ErrorMessage(caption, {KT("process", "%1はもう動いていません。"), {ProcessName(process)}}));
    }
    return nullptr;
  }
  // The object takes over the handle and closes it when destroyed.
  return std::make_unique<WindowsProcessMemory>(process, handle);
}

}  // namespace kaldor
