/*
 * Lists the running programs by pid, short name and whether this user can expect to reach them,
 * and picks entries from such a list by a typed pid or name. The listing is built for one system
 * at compile time: a process snapshot on Windows, the numbered folders of /proc elsewhere. Both
 * leave out the calling process, shorten names through the same function and sort by pid, so
 * matching works alike on either. A process that ends during the listing may still appear in it.
 */
#include "core/process/running_processes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#include <tlhelp32.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kaldor {
namespace {

// The programs the console's emulators run as, by the start of their names.
constexpr std::array<std::string_view, 16> kEmulatorPrograms = {
    "duckstation", "pcsx",      "epsxe",  "mednafen", "nocash", "no$psx",      "xebra", "bizhawk",
    "emuhawk",     "retroarch", "psxfin", "pcsxr",    "beetle", "swanstation", "ares",  "psxjin",
};

// The length test comes first because std::equal reads as many characters of text as prefix has.
// The casts matter for UTF-8 names: std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

#ifndef _WIN32
// The name of a Linux process: its command line's first word, which Wine
// sets to the Windows program's path; its comm line when that is empty (a
// kernel thread).
std::optional<RunningProcess> ReadProcess(const std::filesystem::path& folder, std::int64_t pid) {
  std::ifstream cmdline(folder / "cmdline", std::ios::binary);
  std::string first;
  // The words of cmdline end in zero bytes, so reading up to the first one gives the program
  // alone, without its arguments.
  if (!cmdline || !std::getline(cmdline, first, '\0') || first.empty()) return std::nullopt;
  // The folder's owner is the process's user. The call fails when the process has ended since the
  // folder was listed, and the entry is dropped.
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return std::nullopt;
  return RunningProcess{pid, ProgramName(first), info.st_uid == ::getuid()};
}
#endif

}  // namespace

// Cuts at either kind of slash, since Wine shows Windows paths on Linux: "C:\emu\Ares.EXE" gives
// "Ares". The length test leaves a file named just ".exe" as it is.
std::string ProgramName(std::string_view path) {
  if (const auto slash = path.find_last_of("/\\"); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (path.size() > 4 && StartsWithNoCase(path.substr(path.size() - 4), ".exe")) path.remove_suffix(4);
  return std::string(path);
}

bool LooksLikeEmulator(std::string_view name) {
  return std::any_of(kEmulatorPrograms.begin(), kEmulatorPrograms.end(),
                     [name](std::string_view program) { return StartsWithNoCase(name, program); });
}

std::vector<RunningProcess> MatchProcesses(std::span<const RunningProcess> running, std::string_view query) {
  std::vector<RunningProcess> matches;
  std::int64_t pid = 0;
  const auto [end, error] = std::from_chars(query.data(), query.data() + query.size(), pid);
  // Only a query that is a number to its last character is a pid: "1234" matches that pid alone,
  // while "12ab" is tried as the start of a name. An empty query matches nothing, though every
  // name starts with it.
  const bool byPid = !query.empty() && error == std::errc() && end == query.data() + query.size();
  std::copy_if(running.begin(), running.end(), std::back_inserter(matches), [&](const RunningProcess& process) {
    return byPid ? process.pid == pid : !query.empty() && StartsWithNoCase(process.name, query);
  });
  return matches;
}

#ifdef _WIN32
std::vector<RunningProcess> RunningProcesses() {
  std::vector<RunningProcess> processes;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return processes;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is filled in beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    // Pid 0 is the system's idle process, not a program.
    if (entry.th32ProcessID == 0 || entry.th32ProcessID == GetCurrentProcessId()) continue;
    // The size includes the closing zero: "ares.exe" gives 9, so the string is made 8 long and the
    // second call's zero falls on its own terminator. A failed conversion gives 0, which the max
    // turns into an empty name.
    const int size = WideCharToMultiByte(CP_UTF8, 0, entry.szExeFile, -1, nullptr, 0, nullptr, nullptr);
    std::string name(static_cast<std::size_t>(std::max(size, 1)) - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, entry.szExeFile, -1, name.data(), size, nullptr, nullptr);
    // A process of another user cannot be opened for its memory by a user
    // without rights: that tells them apart here.
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ProcessID);
    if (process != nullptr) CloseHandle(process);
    processes.push_back({static_cast<std::int64_t>(entry.th32ProcessID), ProgramName(name), process != nullptr});
  }
  CloseHandle(snapshot);
  std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
  return processes;
}
#else
std::vector<RunningProcess> RunningProcesses() {
  std::vector<RunningProcess> processes;
  std::error_code error;
  // With the error code passed in, a /proc that cannot be opened gives an empty list rather than
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    std::int64_t pid = 0;
    const auto [end, parsed] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // Folders such as "self" or "sys" are not processes; only a name that is wholly a number is.
    if (parsed != std::errc() || end != name.data() + name.size() || pid == ::getpid()) continue;
    if (auto process = ReadProcess(entry.path(), pid)) processes.push_back(std::move(*process));
  }
  // Directory order is unspecified, so sorting gives callers a steady one.
  std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
  return processes;
}
#endif

}  // namespace kaldor
