// kaldor in the middle of an operation on an emulator, for the check that
// the emulator runs on when kaldor is ended there: finds the game in the
// program named, holds it still as an operation does (the process link's
// own memory access), sees its frame counter (0x1FF004, as the stand-in
// emulator keeps it) stand still for a fifth of a second, writes
// "held <this process's id> frames <n>" to REPORT and waits, holding, to be
// ended from outside. Anything else it writes "failed <why>".
//
// Usage: hold_emulator.exe PROGRAM REPORT

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game/game_check.h"
#include "core/process/process_memory.h"
#include "core/process/ram_search.h"
#include "core/process/running_processes.h"

namespace {

int Say(const char* path, const std::string& line) {
  FILE* report = std::fopen(path, "w");
  if (report == nullptr) return 4;
  std::fprintf(report, "%s\n", line.c_str());
  std::fclose(report);
  return 0;
}

bool Frames(kaldor::ProcessMemory& memory, std::uint64_t ram, std::uint32_t& frames) {
  std::uint8_t bytes[4] = {};
  if (!memory.Read(ram + 0x1FF004, bytes)) return false;
  frames = static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kaldor;
  if (argc != 3) return 2;
  const std::vector<RunningProcess> found = MatchProcesses(RunningProcesses(), argv[1]);
  if (found.size() != 1) return Say(argv[2], "failed " + std::to_string(found.size()) + " programs of that name");
  Messages messages;
  const std::unique_ptr<ProcessMemory> memory = OpenProcessMemory(found.front(), messages);
  if (!memory) return Say(argv[2], "failed to open it");
  NoProgress progress;
  const RamSearch search = FindConsoleRam(*memory, GameRamCheck(), progress);
  if (!search.ram) return Say(argv[2], "failed to find the game");
  if (!memory->Hold(messages)) return Say(argv[2], "failed to hold it");
  std::uint32_t before = 0;
  std::uint32_t after = 0;
  const bool read = Frames(*memory, search.ram->host, before);
  Sleep(200);
  if (!read || !Frames(*memory, search.ram->host, after) || after != before) {
    return Say(argv[2], "failed: the frames went from " + std::to_string(before) + " to " + std::to_string(after));
  }
  if (Say(argv[2], "held " + std::to_string(GetCurrentProcessId()) + " frames " + std::to_string(after)) != 0) return 4;
  Sleep(INFINITE);  // ended here, holding
  return 0;
}
