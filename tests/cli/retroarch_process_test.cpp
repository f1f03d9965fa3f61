// The process link against a real RetroArch (Debian's) running the stand-in
// core, with the core's main RAM where cores keep it: an array of the core's
// own, a block from malloc, and a memory file mapped twice, writable (which
// the core writes) and read-only (which it publishes to RetroArch). kaldor
// finds the game in the retroarch process by itself, by its process id, by
// its name and among every emulator running; what it reads is what
// RetroArch's READ_CORE_MEMORY reads over the same range, and what it writes
// (funds, a horse) RetroArch then reads too, as the simulated console holds
// it after the same commands. A write made by the process id is undone by
// the name and by the search among every emulator, and the other way round.
//
// The program runs as the first process of a PID namespace of its own
// (where the system lets it make one), with a /proc of that namespace: the
// emulators other tests run meanwhile are not seen, and "every emulator
// running" is this RetroArch. Without one, only the cases by process id run.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/peers/retroarch_process.h"
#include "cli/peers/scenarios.h"
#include "cli/peers/udp_line_client.h"
#include "core/console/main_ram.h"
#include "core/game/demo_game.h"
#include "core/game/game_check.h"
#include "core/game/ranch.h"
#include "core/process/process_console.h"
#include "core/retroarch/commands.h"
#include "support/run_process.h"
#include "support/scratch_dir.h"

namespace kaldor::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

bool gAlone = false;  // in a PID namespace of its own

// The part of RAM compared: the funds to the end of horse 0, which holds the
// calendar, the names and the first four horses.
constexpr std::uint32_t kFrom = kGameCheckFrom;
constexpr std::uint32_t kTo = kGameCheckTo;

// The range as RetroArch's READ_CORE_MEMORY reads it, a chunk a command;
// empty when a reply does not come or does not fit.
Bytes ReadThroughRetroArch(std::uint16_t port, std::uint32_t from, std::uint32_t to, std::string& why) {
  UdpLineClient client(port);
  Bytes bytes;
  for (std::uint32_t at = from; at < to; at += kReadChunk) {
    const std::size_t count = std::min<std::size_t>(kReadChunk, to - at);
    // A generous wait: RetroArch answers between frames, on a busy machine late.
    const std::optional<std::string> reply = client.Exchange(ReadRequest(at, count), std::chrono::seconds(20));
    const std::optional<RetroArchReply> parsed = reply ? ParseReply(*reply) : std::nullopt;
    if (!parsed || parsed->command != RetroArchReply::Command::read || parsed->error || parsed->address != at ||
        parsed->bytes.size() != count) {
      why = "READ_CORE_MEMORY " + std::to_string(at) + ": " + reply.value_or("no reply");
      return {};
    }
    bytes.insert(bytes.end(), parsed->bytes.begin(), parsed->bytes.end());
  }
  return bytes;
}

// The line of /proc/PID/maps of the mapping that holds address.
std::string MappingOf(pid_t pid, std::uint64_t address) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    std::uint64_t start = 0, end = 0;
    char dash = 0;
    std::istringstream fields(line);
    if (fields >> std::hex >> start >> dash >> end && address >= start && address < end) return line;
  }
  return "(none)";
}

std::string Hex(std::uint64_t value) {
  std::ostringstream text;
  text << std::hex << value;
  return text.str();
}

// A RetroArch with the demo game in the storage asked for, and the simulated
// console over a copy of its RAM, kept in step with it by the same commands.
struct Running {
  std::unique_ptr<RetroArchProcess> retroarch;
  ScratchDir dir;
  std::string error;

  explicit Running(const std::string& storage) {
    const Bytes demo = DemoGameRam();
    WriteText(dir.File("sim.ram"), std::string(demo.begin(), demo.end()));
    RetroArchLaunch launch;
    launch.layout = MemoryLayout::pcsx;
    launch.ramImage = demo;
    launch.storage = storage;
    // The dump's copy would be a second place holding the game, which does
    // not change: the search would not tell the live one.
    launch.dumps = false;
    retroarch = RetroArchProcess::Start(launch, error);
  }
  std::string pid() const { return std::to_string(retroarch->pid()); }

  ProcessResult Cli(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--lang", "ja", "--ini", dir.File("kaldor.ini")});
    return RunProcess(KALDOR_CLI, args, dir.path());
  }
  // kaldor-cli over the process link, the process named as given (empty:
  // every emulator), and the same on the simulated console.
  ProcessResult OverProcess(const std::string& process, std::vector<std::string> args) const {
    if (!process.empty()) args.insert(args.begin(), {"--process", process});
    args.insert(args.begin(), {"--link", "process"});
    return Cli(args);
  }
  ProcessResult OnSimulation(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--ram", dir.File("sim.ram"), "--no-journal"});
    return Cli(args);
  }
  std::string Expected() const {
    const std::string ram = ReadText(dir.File("sim.ram"));
    return ram.substr(kFrom, kTo - kFrom);
  }
  std::string ThroughRetroArch(std::string& why) const {
    const Bytes bytes = ReadThroughRetroArch(retroarch->udpPort(), kFrom, kTo, why);
    return {bytes.begin(), bytes.end()};
  }
};

// Where the process link is to find RAM: where the core writes it (of the
// shared memory, through the writable view).
std::uint64_t WritableRam(const Running& r) { return r.retroarch->RamAddress(); }

class RetroArchProcessLink : public ::testing::TestWithParam<const char*> {};

TEST_P(RetroArchProcessLink, FindsTheGameByItsIdReadsWhatRetroArchReadsAndRetroArchSeesItsWrites) {
  const std::string storage = GetParam();
  const Running r(storage);
  ASSERT_TRUE(r.retroarch) << r.error;
  ASSERT_NE(WritableRam(r), 0u) << "the core did not say where its RAM lies";

  // Found in-process by the process id, where the core writes RAM.
  Messages messages;
  ProcessConsole console(r.pid(), GameRamCheck(), messages);
  Bytes kaldor(kTo - kFrom);
  const auto searchStart = Clock::now();
  ASSERT_TRUE(RunOperation(console, [&] { return console.read(0x80000000 + kFrom, kaldor); }))
      << (messages.empty() ? "" : messages.list().back().Render());
  const auto searchTime = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - searchStart);
  EXPECT_EQ(console.process()->name, "retroarch");
  ASSERT_TRUE(console.ramAddress().has_value());
  EXPECT_EQ(*console.ramAddress(), WritableRam(r));
  if (storage == "shared") {
    EXPECT_EQ(r.retroarch->Views().first, WritableRam(r));
    EXPECT_NE(r.retroarch->Views().second, 0u);
  }
  std::cout << "[ retroarch ] " << storage << ": the game found in " << searchTime.count() << " ms at "
            << Hex(*console.ramAddress()) << ", in\n[ retroarch ]   "
            << MappingOf(r.retroarch->pid(), *console.ramAddress()) << "\n";
  if (storage == "shared") {
    std::cout << "[ retroarch ]   RetroArch reads the read-only view at " << Hex(r.retroarch->Views().second)
              << ", in\n[ retroarch ]   " << MappingOf(r.retroarch->pid(), r.retroarch->Views().second) << "\n";
  }

  // kaldor's bytes are RetroArch's, byte for byte, and the demo game's.
  std::string why;
  const std::string before = r.ThroughRetroArch(why);
  ASSERT_EQ(before.size(), kaldor.size()) << why;
  EXPECT_EQ(FirstDifference(std::string(kaldor.begin(), kaldor.end()), before), -1);
  EXPECT_EQ(FirstDifference(before, r.Expected()), -1);

  // kaldor-cli by the process id: funds and a horse written, which
  // RetroArch then reads as the simulated console holds them.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"funds", "set", "5,000,000"}, {"horse", "set", "1", "speed=201", "health=3"}}) {
    SCOPED_TRACE(::testing::PrintToString(command));
    const ProcessResult process = r.OverProcess(r.pid(), command);
    const ProcessResult sim = r.OnSimulation(command);
    EXPECT_EQ(process.status, 0) << process.err;
    EXPECT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(process.out, sim.out);
  }
  const std::string after = r.ThroughRetroArch(why);
  ASSERT_EQ(after.size(), kaldor.size()) << why;
  EXPECT_EQ(FirstDifference(after, r.Expected()), -1);
  EXPECT_NE(after, before);
  const ProcessResult funds = r.OverProcess(r.pid(), {"--json", "funds", "get"});
  EXPECT_EQ(funds.out, "{\"funds\":5000000}\n") << funds.err;
}

TEST_P(RetroArchProcessLink, FindsTheGameByNameAndAmongEveryEmulatorAndUndoesThroughAnyOfThem) {
  if (!gAlone) GTEST_SKIP() << "no PID namespace of its own: other tests' emulators would be seen";
  const std::string storage = GetParam();
  const Running r(storage);
  ASSERT_TRUE(r.retroarch) << r.error;

  for (const std::string& process : {std::string("retroarch"), std::string("RetroA"), std::string()}) {
    SCOPED_TRACE("--process " + process);
    const ProcessResult funds = r.OverProcess(process, {"--json", "funds", "get"});
    EXPECT_EQ(funds.status, 0) << funds.err;
    EXPECT_EQ(funds.out, "{\"funds\":1234567}\n");
  }

  // Written by one way of naming the process, undone by another: the
  // journal knows the link by the program's name.
  struct Step {
    std::string writeBy;
    std::string undoBy;
  };
  for (const Step& step : {Step{r.pid(), "retroarch"}, Step{"retroarch", ""}, Step{"", r.pid()}}) {
    SCOPED_TRACE("written by '" + step.writeBy + "', undone by '" + step.undoBy + "'");
    const ProcessResult set = r.OverProcess(step.writeBy, {"funds", "set", "777"});
    ASSERT_EQ(set.status, 0) << set.err;
    ASSERT_EQ(r.OverProcess(step.undoBy, {"--json", "funds", "get"}).out, "{\"funds\":777}\n");
    const ProcessResult undo = r.OverProcess(step.undoBy, {"journal", "undo"});
    EXPECT_EQ(undo.status, 0) << undo.err;
    std::string why;
    EXPECT_EQ(FirstDifference(r.ThroughRetroArch(why), r.Expected()), -1) << why;
  }
  const ProcessResult list = r.Cli({"--link", "process", "--json", "journal", "list"});
  EXPECT_NE(list.out.find("\"link\":\"PROC:retroarch " + r.pid() + "\""), std::string::npos) << list.out;
}

INSTANTIATE_TEST_SUITE_P(Storage, RetroArchProcessLink, ::testing::Values("static", "heap", "shared"),
                         [](const auto& param) { return std::string(param.param); });

// Makes the rest of the program the first process of a PID namespace of its
// own with a /proc of that namespace, as root or in a user namespace of its
// own, and returns true there; the program it leaves waits for it and exits
// as it does. The namespace is made by a process between the two, so that
// where none can be made the program goes on where it was (false).
bool RunAlone() {
  int told[2];
  if (pipe(told) != 0) return false;
  const pid_t between = fork();
  if (between < 0) return false;
  if (between == 0) {
    close(told[0]);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    const auto put = [](const char* file, const std::string& text) {
      std::ofstream out(file);
      return static_cast<bool>(out << text << std::flush);
    };
    const bool made =
        unshare(CLONE_NEWPID | CLONE_NEWNS) == 0 ||
        (unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNS) == 0 && put("/proc/self/setgroups", "deny") &&
         put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
         put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"));
    const pid_t first = made ? fork() : -1;
    if (first == 0) {
      // Everything in the namespace goes when the program it left does.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
        _exit(0);
      }
      const char alone = 'y';
      if (write(told[1], &alone, 1) != 1) _exit(1);
      close(told[1]);
      return true;
    }
    close(told[1]);
    int status = 0;
    while (first > 0 && waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
  }
  close(told[1]);
  char alone = 'n';
  const bool inside = read(told[0], &alone, 1) == 1 && alone == 'y';
  close(told[0]);
  int status = 0;
  while (waitpid(between, &status, 0) < 0 && errno == EINTR) {
  }
  if (!inside) return false;
  std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

}  // namespace
}  // namespace kaldor::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!GTEST_FLAG_GET(list_tests)) kaldor::test::gAlone = kaldor::test::RunAlone();
  return RUN_ALL_TESTS();
}
