#pragma once
// The programs running on this machine, as the process link picks an
// emulator among them: by process id, by a prefix of the program's name, or
// by the names emulators are known to run under.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kaldor {

struct RunningProcess {
  std::int64_t pid = 0;
  // The program's file name without its folder and without ".exe" (a Windows
  // emulator under Wine is named by its .exe), as the user would type it.
  std::string name;
  bool sameUser = false;  // runs as the user kaldor runs as

  friend bool operator==(const RunningProcess&, const RunningProcess&) = default;
};

// Every process kaldor can see, in process id order; kaldor itself left out.
std::vector<RunningProcess> RunningProcesses();

// The program's name from a command line's first word or an executable's
// path: its last part after '/' or '\', less ".exe" in any case.
std::string ProgramName(std::string_view path);

// Whether the name is one an emulator of the console is known to run under
// (a case-insensitive prefix: "duckstation-qt" is DuckStation's).
bool LooksLikeEmulator(std::string_view name);

// --process as typed: a process id (digits only), or a case-insensitive
// prefix of the programs' names. The processes it names, in the list's order.
std::vector<RunningProcess> MatchProcesses(std::span<const RunningProcess> running, std::string_view query);

}  // namespace kaldor
