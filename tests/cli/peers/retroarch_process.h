#pragma once
// A real RetroArch (the `retroarch` found on PATH) running the stand-in core,
// for tests of the network command link. Everything it reads or writes lives in
// a temporary folder of its own: HOME, XDG_CONFIG_HOME, its config, the cheat
// database, the core's RAM image and dumps. The folder goes when the object does.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/console/main_ram.h"

namespace kaldor::test {

// Which real core's memory map the stand-in core publishes.
enum class MemoryLayout { pcsx, beetle, none };

const char* LayoutName(MemoryLayout layout);
// The core's library name under that layout: RetroArch files a game's cheats
// in a folder of that name.
const char* LibraryName(MemoryLayout layout);

struct RetroArchLaunch {
  MemoryLayout layout = MemoryLayout::pcsx;
  std::vector<std::uint8_t> ramImage;  // kMainRamSize bytes, or empty for zeroes
  // Empty: the core runs with no content. Otherwise an empty file of this name is
  // passed as content, which gives RetroArch a base name (GET_STATUS, cheats).
  std::string contentName;
  // With contentName: the bytes of the .cht file placed where RetroArch looks
  // for that content's cheats before it starts. Empty: no file.
  std::string cheatFile;
  // Where the core keeps main RAM: "static", "heap" or "shared" (see
  // standin_core.c); empty: static.
  std::string storage;
  // Whether the core dumps its RAM to a file after each frame that changed
  // it (Ram()); for that it keeps a copy of RAM, a second place that holds
  // the game.
  bool dumps = true;
};

class RetroArchProcess {
 public:
  // Starts RetroArch and returns once it answers VERSION on its command port.
  // Fails (nullptr, reason and the end of RetroArch's log in error) otherwise.
  static std::unique_ptr<RetroArchProcess> Start(const RetroArchLaunch& launch, std::string& error);
  static std::unique_ptr<RetroArchProcess> Start(MemoryLayout layout, std::vector<std::uint8_t> ramImage,
                                                 std::string& error);

  ~RetroArchProcess();
  RetroArchProcess(const RetroArchProcess&) = delete;
  RetroArchProcess& operator=(const RetroArchProcess&) = delete;

  std::uint16_t udpPort() const { return port_; }
  MemoryLayout layout() const { return layout_; }
  // -1 once stopped. For looking at the process from outside (/proc).
  pid_t pid() const { return pid_; }
  // From the start of the process until its first answer to VERSION.
  std::chrono::milliseconds startupTime() const { return startupTime_; }

  // The core's RAM as last dumped (it dumps after every frame that changed it).
  std::vector<std::uint8_t> Ram() const;
  // Waits until the dump differs from `previous` and returns it; returns the
  // unchanged dump if the timeout passes first.
  std::vector<std::uint8_t> RamOnceChangedFrom(const std::vector<std::uint8_t>& previous,
                                               std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

  // Where the core says its RAM lies: the address it writes RAM at, and
  // with shared storage its views' ({writable, read-only}); zero when it
  // has not said.
  std::uint64_t RamAddress() const;
  std::pair<std::uint64_t, std::uint64_t> Views() const;

  // Every retro_cheat_reset ("reset") and retro_cheat_set ("index\tenabled\tcode")
  // call the core has seen, in order.
  std::vector<std::string> CheatCalls() const;
  // Where this run's content's cheats are read from (empty without content).
  std::filesystem::path cheatFilePath() const { return cheatFilePath_; }
  // RetroArch's own verbose log so far.
  std::string Log() const;

  // SIGTERM, then SIGKILL if it has not gone within a few seconds. Returns
  // true when RetroArch exited on its own with status 0. Safe to call twice.
  bool Stop();

 private:
  RetroArchProcess() = default;
  bool Launch(const RetroArchLaunch& launch, std::uint16_t port, std::string& error);
  bool WaitUntilAnswering(std::string& error);

  std::filesystem::path folder_;
  std::filesystem::path dumpPath_;
  std::filesystem::path cheatCallsPath_;
  std::filesystem::path cheatFilePath_;
  std::filesystem::path logPath_;
  std::filesystem::path wherePath_;
  MemoryLayout layout_ = MemoryLayout::pcsx;
  std::uint16_t port_ = 0;
  pid_t pid_ = -1;
  bool exitedCleanly_ = false;
  std::chrono::steady_clock::time_point launchedAt_;
  std::chrono::milliseconds startupTime_{0};
};

}  // namespace kaldor::test
