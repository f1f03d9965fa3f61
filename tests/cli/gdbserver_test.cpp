// kaldor-cli over the emulator link against a real GDB server: gdbserver
// attached to kaldor_fake_psx, a process that holds a console's main RAM at
// 0x80000000. Every command runs once against the server and once on the
// simulated console over a copy of the same RAM image; both must print the
// same, and the memory the process holds at the end must equal the
// simulated console's image byte for byte.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/peers/scenarios.h"
#include "support/run_process.h"

namespace kaldor::test {
namespace {

namespace fs = std::filesystem;

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path == nullptr ? "/usr/bin:/bin" : path;
  while (!rest.empty()) {
    const std::size_t colon = std::min(rest.find(':'), rest.size());
    const fs::path candidate = fs::path(rest.substr(0, colon)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    rest.remove_prefix(std::min(colon + 1, rest.size()));
  }
  return {};
}

// Starts program in the background, its output going to log.
pid_t Start(const std::string& program, const std::vector<std::string>& args, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to timeout for done() to hold.
template <typename Done>
bool WaitFor(Done done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool Exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

// Ends the process and collects it; its exit status, or -1.
int Stop(pid_t& pid, int signal) {
  if (pid <= 0) return -1;
  kill(pid, signal);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GdbServerPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string gdbserver = FindOnPath("gdbserver");
    if (gdbserver.empty()) GTEST_SKIP() << "gdbserver is not installed";

    std::string pattern = (fs::temp_directory_path() / "kaldor-gdb-peer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    ASSERT_EQ(RunProcess(KALDOR_CLI, {"sim", "init", Path("console.img"), "--demo"}, scratch_).status, 0);
    fs::copy_file(scratch_ / "console.img", scratch_ / "sim.img");
    original_ = ReadWholeFile(scratch_ / "console.img");

    psx_ = Start(KALDOR_FAKE_PSX, {Path("console.img"), Path("dump.img"), Path("ready")}, scratch_ / "psx.log");
    ASSERT_GT(psx_, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(scratch_ / "ready") || Exited(psx_); }, std::chrono::seconds(10)))
        << "kaldor_fake_psx did not get ready";
    ASSERT_TRUE(fs::exists(scratch_ / "ready")) << ReadWholeFile(scratch_ / "psx.log");

    // Port 0: the server takes a free port and names it.
    server_ = Start(gdbserver, {"--attach", "127.0.0.1:0", std::to_string(psx_)}, scratch_ / "server.log");
    ASSERT_GT(server_, 0);
    constexpr std::string_view kListening = "Listening on port ";
    std::string log;
    bool ended = false;
    WaitFor(
        [&] {
          log = ReadWholeFile(scratch_ / "server.log");
          ended = ended || Exited(server_);
          return ended || log.find('\n', log.find(kListening)) != std::string::npos;
        },
        std::chrono::seconds(10));
    const std::size_t at = log.find(kListening);
    if (at == std::string::npos) {
      if (ended) server_ = -1;
      if (log.find("Operation not permitted") != std::string::npos) {
        GTEST_SKIP() << "gdbserver may not attach here (ptrace): " << log;
      }
      FAIL() << "gdbserver did not start listening: " << log;
    }
    port_ = std::stoi(log.substr(at + kListening.size()));
  }

  void TearDown() override {
    Stop(server_, SIGKILL);
    Stop(psx_, SIGKILL);
    if (!scratch_.empty()) fs::remove_all(scratch_);
  }

  std::string Path(const std::string& name) const { return (scratch_ / name).string(); }

  ProcessResult OverGdb(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--lang", "ja",  "--ini", Path("kaldor.ini"),
                                    "--link", "gdb", "--gdb", "127.0.0.1:" + std::to_string(port_)};
    all.insert(all.end(), args.begin(), args.end());
    return RunProcess(KALDOR_CLI, all, scratch_);
  }
  ProcessResult OnSimulation(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--lang", "ja",  "--ini", Path("kaldor.ini"),
                                    "--link", "sim", "--ram", Path("sim.img")};
    all.insert(all.end(), args.begin(), args.end());
    return RunProcess(KALDOR_CLI, all, scratch_);
  }

  // The process's RAM once the server has let it go (a traced process takes
  // no signal while its tracer holds it stopped).
  std::string ConsoleRam() {
    Stop(server_, SIGTERM);
    EXPECT_EQ(Stop(psx_, SIGTERM), 0) << ReadWholeFile(scratch_ / "psx.log");
    return ReadWholeFile(scratch_ / "dump.img");
  }

  fs::path scratch_;
  std::string original_;
  pid_t psx_ = -1;
  pid_t server_ = -1;
  int port_ = 0;
};

class SameAsSimulation : public GdbServerPeer, public ::testing::WithParamInterface<Scenario> {};

TEST_P(SameAsSimulation, PrintsAndLeavesWhatTheSimulatedConsoleDoes) {
  for (const std::vector<std::string>& command : GetParam().commands) {
    SCOPED_TRACE(testing::PrintToString(command));
    const ProcessResult gdb = OverGdb(WithFile(command, Path("gdb.horse")));
    const ProcessResult sim = OnSimulation(WithFile(command, Path("sim.horse")));
    EXPECT_EQ(gdb.status, 0) << gdb.err;
    EXPECT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(gdb.out, sim.out);
    EXPECT_EQ(gdb.err, "");
  }
  if (fs::exists(scratch_ / "sim.horse")) {
    EXPECT_EQ(ReadWholeFile(scratch_ / "gdb.horse"), ReadWholeFile(scratch_ / "sim.horse"));
  }
  const std::string ram = ConsoleRam();
  EXPECT_EQ(FirstDifference(ram, ReadWholeFile(scratch_ / "sim.img")), -1);
  EXPECT_NE(FirstDifference(ram, original_), -1) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(Commands, SameAsSimulation, ::testing::ValuesIn(Scenarios()), ScenarioName);

TEST_F(GdbServerPeer, ARefusedReadReachesTheUserAndChangesNothing) {
  // 0x00001000 is main RAM to the console, but nothing is mapped there in
  // the process: the server refuses the read.
  const ProcessResult gdb = OverGdb({"--base", "1000", "horse", "set", "0", "speed=1"});
  EXPECT_EQ(gdb.status, 1);
  EXPECT_EQ(gdb.out, "");
  EXPECT_EQ(gdb.err, "エミュレータのGDBサーバー 127.0.0.1:" + std::to_string(port_) +
                         " がメモリの読み込み（アドレス 00001000、92バイト）を拒否しました（E01）。\n"
                         "操作を中止しました。\n");
  EXPECT_EQ(FirstDifference(ConsoleRam(), original_), -1);
}

}  // namespace
}  // namespace kaldor::test
