// ProcessMemory on Linux: /proc/PID/maps for the regions, /proc/PID/pagemap
// for the pages in use, process_vm_readv and process_vm_writev for the
// bytes, ptrace for holding still.

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "core/process/process_memory.h"
#include "core/support/file_replacement.h"

namespace kaldor {
namespace {

// How long one thread may take to stop for the hold.
constexpr std::chrono::milliseconds kStopLimit{1000};

std::string ProcFile(std::int64_t pid, const char* name) { return "/proc/" + std::to_string(pid) + "/" + name; }

// Field 22 of /proc/PID/stat: when the process started, which tells a
// process from a later one that was given its id.
std::optional<std::uint64_t> StartTime(std::int64_t pid) {
  std::ifstream file(ProcFile(pid, "stat"));
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const auto close = line.rfind(')');  // the program's name may hold blanks
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  for (int index = 3; index <= 22 && fields >> field; ++index) {
    if (index == 22) return std::stoull(field);
  }
  return std::nullopt;
}

std::uint64_t Hex(std::string_view text) {
  std::uint64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return value;
}

// Every thread's id now.
std::vector<pid_t> Threads(std::int64_t pid) {
  std::vector<pid_t> threads;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ProcFile(pid, "task"), error)) {
    threads.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
  }
  return threads;
}

class LinuxProcessMemory final : public ProcessMemory {
 public:
  LinuxProcessMemory(RunningProcess process, std::uint64_t startTime)
      : process_(std::move(process)), startTime_(startTime) {}
  ~LinuxProcessMemory() override { Release(); }

  std::vector<MemoryRegion> Regions() override {
    std::vector<MemoryRegion> regions;
    std::ifstream maps(ProcFile(process_.pid, "maps"));
    std::string line;
    while (std::getline(maps, line)) {
      // start-end perms offset dev inode [path]
      std::istringstream fields(line);
      std::string range, permissions, offset, device, inode, path;
      fields >> range >> permissions >> offset >> device >> inode;
      std::getline(fields >> std::ws, path);
      const auto dash = range.find('-');
      if (dash == std::string::npos || permissions.size() < 4 || permissions[0] != 'r') continue;
      if (path.starts_with("[v")) continue;  // [vvar], [vsyscall]: the kernel's, not readable as memory
      MemoryRegion region{Hex(range.substr(0, dash)), Hex(range.substr(dash + 1)), permissions[1] == 'w', {}, 0, path};
      if (permissions[3] == 's' || path.starts_with("/memfd:")) {
        region.backing = device + ":" + inode;
        region.offset = Hex(offset);
        region.shared = true;
      } else {
        // A file's private mapping without write: its own bytes (inode 0 is
        // anonymous memory, [heap] and the like).
        region.image = !region.writable && inode != "0";
      }
      // Private memory next to private memory of the same kind is one
      // stretch: the console's RAM may cross from one mapping into the next.
      if (!regions.empty() && regions.back().end == region.start && regions.back().backing.empty() &&
          region.backing.empty() && regions.back().writable == region.writable &&
          regions.back().image == region.image) {
        regions.back().end = region.end;
        if (regions.back().label.empty()) regions.back().label = region.label;
        continue;
      }
      regions.push_back(std::move(region));
    }
    return regions;
  }

  // /proc/PID/pagemap holds 8 bytes per page, in address order: bit 63
  // "present in RAM" (of shared memory: mapped in this view), bit 62 "in
  // swap". Reading it needs no more than reading the memory does.
  std::optional<std::vector<bool>> PagesInUse(const MemoryRegion& region) override {
    if (::sysconf(_SC_PAGESIZE) != static_cast<long>(kPageSize)) return std::nullopt;
    const int file = ::open(ProcFile(process_.pid, "pagemap").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    const std::uint64_t first = region.start / kPageSize;
    const std::uint64_t pages = (region.end + kPageSize - 1) / kPageSize - first;
    std::vector<bool> inUse(pages);
    constexpr std::uint64_t kChunk = 64 * 1024;  // entries a read: 256 MiB of memory
    std::vector<std::uint64_t> entries(kChunk);
    bool read = true;
    for (std::uint64_t done = 0; read && done < pages; done += kChunk) {
      const std::uint64_t count = std::min(kChunk, pages - done);
      const auto bytes = static_cast<ssize_t>(count * sizeof(std::uint64_t));
      read = ::pread(file, entries.data(), static_cast<std::size_t>(bytes),
                     static_cast<off_t>((first + done) * sizeof(std::uint64_t))) == bytes;
      for (std::uint64_t i = 0; read && i < count; ++i) inUse[done + i] = (entries[i] >> 62) != 0;
    }
    ::close(file);
    if (!read) return std::nullopt;
    return inUse;
  }

  bool Read(std::uint64_t address, std::span<std::uint8_t> out) override {
    iovec local{out.data(), out.size()};
    iovec remote{reinterpret_cast<void*>(address), out.size()};
    return ::process_vm_readv(static_cast<pid_t>(process_.pid), &local, 1, &remote, 1, 0) ==
           static_cast<ssize_t>(out.size());
  }

  bool Write(std::uint64_t address, std::span<const std::uint8_t> data) override {
    iovec local{const_cast<std::uint8_t*>(data.data()), data.size()};
    iovec remote{reinterpret_cast<void*>(address), data.size()};
    return ::process_vm_writev(static_cast<pid_t>(process_.pid), &local, 1, &remote, 1, 0) ==
           static_cast<ssize_t>(data.size());
  }

  Status Hold(Messages& messages) override {
    // Threads born while others were being stopped show up in the next
    // listing; once every listed thread is still, none can start another.
    // Every new thread is asked to stop before any is waited for, so that
    // their ways to a stop overlap.
    for (std::vector<pid_t> stopping = {0}; !stopping.empty();) {
      stopping.clear();
      for (const pid_t thread : Threads(process_.pid)) {
        if (held_.contains(thread)) continue;
        if (::ptrace(PTRACE_SEIZE, thread, nullptr, nullptr) != 0) {
          if (errno == ESRCH) continue;  // ended meanwhile
          const int error = errno;
          Release();
          messages.Add(ErrorMessage(
              KT("process", "エミュレータ"),
              {KT("process", "%1を止められません（%2）。"),
               {ProcessName(process_), FileErrorReason(std::error_code(error, std::generic_category()))}}));
          return Error::linkUnavailable;
        }
        held_[thread] = 0;
        stopping.push_back(thread);
        if (::ptrace(PTRACE_INTERRUPT, thread, nullptr, nullptr) != 0) return NotStopped(messages);
      }
      const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
      for (const pid_t thread : stopping) {
        if (!WaitStopped(thread, deadline)) return NotStopped(messages);
      }
    }
    return {};
  }

  void Release() override {
    for (const auto& [thread, signal] : held_) {
      ::ptrace(PTRACE_DETACH, thread, nullptr, reinterpret_cast<void*>(static_cast<std::intptr_t>(signal)));
    }
    held_.clear();
  }

  bool Alive() override { return StartTime(process_.pid) == startTime_; }

 private:
  Status NotStopped(Messages& messages) {
    Release();
    messages.Add(
        ErrorMessage(KT("process", "エミュレータ"), {KT("process", "%1が%2ミリ秒以内に止まりませんでした。"),
                                                     {ProcessName(process_), std::to_string(kStopLimit.count())}}));
    return Error::linkTimeout;
  }

  // Until the thread stops for the interrupt (or takes a signal, which it
  // is given back at the release), or ends; false after the deadline. A
  // stop takes a few microseconds on an idle machine; the pauses between
  // looks grow to a tenth of a millisecond at most.
  bool WaitStopped(pid_t thread, std::chrono::steady_clock::time_point deadline) {
    for (auto pause = std::chrono::microseconds(5);; pause = std::min(pause * 2, std::chrono::microseconds(100))) {
      int status = 0;
      const pid_t got = ::waitpid(thread, &status, __WALL | WNOHANG);
      if (got == thread) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
          held_.erase(thread);
          return true;
        }
        if (WIFSTOPPED(status)) {
          if ((status >> 16) != PTRACE_EVENT_STOP) held_[thread] = WSTOPSIG(status);
          return true;
        }
      }
      if (got < 0) {
        held_.erase(thread);
        return errno == ECHILD;  // gone
      }
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(pause);
    }
  }

  RunningProcess process_;
  std::uint64_t startTime_;
  std::map<pid_t, int> held_;  // thread, the signal to give it at the release
};

bool IsDescendant(std::int64_t pid) {
  for (std::int64_t at = pid; at > 1;) {
    std::ifstream status(ProcFile(at, "status"));
    std::string line;
    std::int64_t parent = 0;
    while (std::getline(status, line)) {
      if (line.starts_with("PPid:")) parent = std::stoll(line.substr(5));
    }
    if (parent == ::getpid()) return true;
    if (parent == at) return false;
    at = parent;
  }
  return false;
}

}  // namespace

std::unique_ptr<ProcessMemory> OpenProcessMemory(const RunningProcess& process, Messages& messages) {
  const Text caption = KT("process", "エミュレータ");
  const std::optional<std::uint64_t> started = StartTime(process.pid);
  struct stat info {};
  if (!started || ::stat(("/proc/" + std::to_string(process.pid)).c_str(), &info) != 0) {
    messages.Add(ErrorMessage(caption, {KT("process", "%1はもう動いていません。"), {ProcessName(process)}}));
    return nullptr;
  }
  if (info.st_uid != ::getuid()) {
    messages.Add(ErrorMessage(
        caption,
        {KT("process",
            "%1は別のユーザーのプロセスなので開きません。エミュレータはkaldorと同じユーザーで起動してください。"),
         {ProcessName(process)}}));
    return nullptr;
  }
  auto memory = std::make_unique<LinuxProcessMemory>(process, *started);
  // One byte of its first readable region tells whether the system lets
  // this user in at all.
  for (const MemoryRegion& region : memory->Regions()) {
    std::uint8_t byte = 0;
    if (memory->Read(region.start, {&byte, 1})) return memory;
    if (errno == EPERM) {
      const std::optional<int> scope = YamaScope();
      messages.Add(ErrorMessage(
          caption, PermissionRefusal(process, scope && !IsDescendant(process.pid) ? scope : std::nullopt)));
      return nullptr;
    }
  }
  messages.Add(ErrorMessage(caption, {KT("process", "%1のメモリを読めません。"), {ProcessName(process)}}));
  return nullptr;
}

}  // namespace kaldor
