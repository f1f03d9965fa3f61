// The process link against a real PlayStation emulator: Debian's pcsxr runs
// our program (psx/), which lays the demo game in the console's RAM and
// each frame copies the funds word to a spare word and counts the frame.
// kaldor finds the game in pcsxr by itself, reads what the pages read,
// writes funds and a horse, and the program's copy shows that the emulated
// CPU saw the write; each operation holds pcsxr still, and a kaldor killed
// in the middle of one leaves it running. kaldor-cli does the same from the
// command line, and refuses another user's emulator.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/console/main_ram.h"
#include "core/game/demo_game.h"
#include "core/game/game_check.h"
#include "core/game/horse_list.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/process/process_console.h"
#include "core/process/peers/pcsxr_process.h"
#include "core/process/peers/process_memory.h"
#include "psx/psx_program.h"

namespace kaldor::test {
namespace {

using Clock = std::chrono::steady_clock;
const RamCheck kGame = GameRamCheck();

// pcsxr running the program, or nullptr with the reason in skip when it
// cannot run here (nothing to test) or in why when it failed to start.
std::unique_ptr<PcsxrProcess> StartPcsxr(bool withVector, PcsxrCpu cpu, std::string& skip, std::string& why) {
  const std::string exe = withVector ? KALDOR_PSX_EXE_VECTOR : KALDOR_PSX_EXE_PLAIN;
  if (exe.empty()) {
    skip = "the PlayStation program was not built: no mipsel-linux-gnu-gcc";
    return nullptr;
  }
  if (skip = PcsxrProcess::Unavailable(); !skip.empty()) return nullptr;
  return PcsxrProcess::Start({exe, cpu}, why);
}

std::uint32_t Word(const PcsxrProcess& pcsxr, std::uint32_t address) {
  std::uint32_t value = 0;
  EXPECT_TRUE(ReadWord(pcsxr.pid(), pcsxr.HostAddress(address), value));
  return value;
}

// Whether the program's frame counter moves within a second.
bool Runs(const PcsxrProcess& pcsxr) {
  const std::uint32_t before = Word(pcsxr, PSX_FRAME_COUNTER);
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < deadline) {
    if (Word(pcsxr, PSX_FRAME_COUNTER) != before) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The state letter of /proc/PID/stat: 'R', 'S', 't' (held by a tracer)...
char State(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');
  return close == std::string::npos ? '?' : line[close + 2];
}

// The state letters of the process's threads.
std::string States(pid_t pid) {
  std::string states;
  std::error_code ignored;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored))
    states += State(std::stoi(task.path().filename().string()));
  return states;
}

// Whether every thread of the process is in a stop ('T') within 10 s.
bool Stopped(pid_t pid) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    const std::string states = States(pid);
    if (!states.empty() && states.find_first_not_of('T') == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

class PcsxrLink : public ::testing::TestWithParam<std::tuple<PcsxrCpu, bool>> {};

TEST_P(PcsxrLink, FindsTheGameReadsItAndTheProgramSeesTheWrites) {
  const auto [cpu, withVector] = GetParam();
  std::string skip, why;
  const std::unique_ptr<PcsxrProcess> pcsxr = StartPcsxr(withVector, cpu, skip, why);
  if (!skip.empty()) GTEST_SKIP() << skip;
  ASSERT_TRUE(pcsxr) << why;
  Messages messages;
  ProcessConsole console(std::to_string(pcsxr->pid()), kGame, messages);

  // What the ranch page and the list read, found by kaldor's own search.
  std::int32_t funds = 0;
  const auto searchStart = Clock::now();
  ASSERT_TRUE(ReadFunds(console, funds)) << (messages.empty() ? "" : messages.list().back().Render());
  const auto searchTime = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - searchStart);
  EXPECT_EQ(funds, 1234567);
  EXPECT_EQ(*console.ramAddress(), pcsxr->ramAddress());
  EXPECT_EQ(console.process()->name, "pcsxr");
  Calendar calendar;
  ASSERT_TRUE(ReadCalendar(console, calendar));
  EXPECT_EQ(calendar, (Calendar{3, 4, 2}));
  std::vector<ListedHorse> horses;
  ASSERT_TRUE(ReadHorseList(console, kDefaultHorseBase, 0, 8, Stride::down, horses, messages));
  ASSERT_EQ(horses.size(), 8u);
  const std::vector<std::uint8_t> demo = DemoGameRam();
  for (const ListedHorse& horse : horses) {
    const auto at = demo.begin() + *MainRamOffset(horse.address);
    EXPECT_TRUE(std::equal(horse.horse.currentHorse.bytes().begin(), horse.horse.currentHorse.bytes().end(), at))
        << "horse " << horse.number;
  }

  // Funds written: the emulated CPU copies them.
  ASSERT_TRUE(WriteFunds(console, 123456789));
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (Word(*pcsxr, PSX_FUNDS_COPY) != 123456789u && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(Word(*pcsxr, PSX_FUNDS_COPY), 123456789u);

  // A horse written whole in one held operation, and read back.
  CurrentHorse horse = horses[1].horse;
  horse.currentHorse.setSpeed(201);
  const auto writeStart = Clock::now();
  ASSERT_TRUE(WriteHorse(console, horses[1].address, horse, messages));
  const auto writeTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - writeStart);
  CurrentHorse back;
  ASSERT_TRUE(ReadHorse(console, horses[1].address, back, messages));
  EXPECT_EQ(back, horse);

  // Held still for an operation, and only for it.
  std::array<std::uint8_t, 4> first{};
  std::array<std::uint8_t, 4> second{};
  ASSERT_TRUE(RunOperation(console, [&]() -> Status {
    if (Status s = console.read(PSX_FRAME_COUNTER, first); !s) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(State(pcsxr->pid()), 't');
    return console.read(PSX_FRAME_COUNTER, second);
  }));
  EXPECT_EQ(first, second) << "the frame counter moved while pcsxr was held";
  EXPECT_TRUE(Runs(*pcsxr));
  EXPECT_TRUE(messages.empty());
  std::cout << "[ pcsxr    ] " << CpuName(cpu) << (withVector ? ", vector" : ", no vector") << ": the game found in "
            << searchTime.count() << " ms; a horse write held pcsxr for " << writeTime.count() << " us\n";
}

INSTANTIATE_TEST_SUITE_P(CoresAndBuilds, PcsxrLink,
                         ::testing::Combine(::testing::Values(PcsxrCpu::recompiler, PcsxrCpu::interpreter),
                                            ::testing::Bool()),
                         [](const auto& param) {
                           return std::string(CpuName(std::get<0>(param.param))) +
                                  (std::get<1>(param.param) ? "_WithVector" : "_NoVector");
                         });

// kaldor killed while it holds pcsxr still: the kernel lets pcsxr go.
TEST(PcsxrHold, AKaldorKilledMidOperationLeavesTheEmulatorRunning) {
  std::string skip, why;
  const std::unique_ptr<PcsxrProcess> pcsxr = StartPcsxr(true, PcsxrCpu::interpreter, skip, why);
  if (!skip.empty()) GTEST_SKIP() << skip;
  ASSERT_TRUE(pcsxr) << why;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    Messages messages;
    auto memory = OpenProcessMemory({pcsxr->pid(), "pcsxr", true}, messages);
    const char done = memory && memory->Hold(messages).ok() ? 'h' : 'x';
    if (write(ready[1], &done, 1) != 1) _exit(2);
    pause();  // killed here, holding
    _exit(0);
  }
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  ASSERT_EQ(done, 'h');
  EXPECT_FALSE(Runs(*pcsxr)) << "pcsxr ran on while held";
  EXPECT_EQ(State(pcsxr->pid()), 't');
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(Runs(*pcsxr)) << "pcsxr stayed stopped after kaldor was killed";
  EXPECT_NE(State(pcsxr->pid()), 't');
}

// pcsxr paused (stopped by SIGSTOP, as a job control stop or a debugger
// leaves it): nothing changes in its memory, and the game is still found
// and read, since no other place passes the check but in its libraries'
// constants, which are not looked at. It stays paused, and runs on when
// let go.
TEST(PcsxrPaused, ThePausedGameIsFoundAndReadAndStaysPaused) {
  std::string skip, why;
  const std::unique_ptr<PcsxrProcess> pcsxr = StartPcsxr(false, PcsxrCpu::interpreter, skip, why);
  if (!skip.empty()) GTEST_SKIP() << skip;
  ASSERT_TRUE(pcsxr) << why;
  ASSERT_EQ(kill(pcsxr->pid(), SIGSTOP), 0);
  ASSERT_TRUE(Stopped(pcsxr->pid()));
  Messages messages;
  ProcessConsole console(std::to_string(pcsxr->pid()), kGame, messages);
  std::int32_t funds = 0;
  EXPECT_TRUE(ReadFunds(console, funds)) << (messages.empty() ? "" : messages.list().back().Render());
  EXPECT_EQ(funds, 1234567);
  // Each thread the read held goes back into the stop on its way out of
  // the kernel, without running; it shows 'R' until then.
  EXPECT_TRUE(Stopped(pcsxr->pid())) << States(pcsxr->pid());
  EXPECT_FALSE(Runs(*pcsxr));
  ASSERT_EQ(kill(pcsxr->pid(), SIGCONT), 0);
  EXPECT_TRUE(Runs(*pcsxr));
}

// Runs kaldor-cli, optionally as another user (setpriv), and returns its
// exit status, with its standard output and error.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

CliRun RunCli(const std::vector<std::string>& arguments, bool asNobody = false) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kaldor-pcsxr-cli-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  std::string command = asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  command += std::string("env HOME=") + folder.string() + " LANG=C.UTF-8 LC_ALL=C.UTF-8 " KALDOR_CLI;
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " >" + (folder / "out").string() + " 2>" + (folder / "err").string();
  CliRun run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto slurp = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = slurp(folder / "out");
  run.err = slurp(folder / "err");
  std::filesystem::remove_all(folder);
  return run;
}

TEST(PcsxrCli, WritesJournalsAndTracesAndRefusesAnotherUsersEmulator) {
  std::string skip, why;
  const std::unique_ptr<PcsxrProcess> pcsxr = StartPcsxr(false, PcsxrCpu::interpreter, skip, why);
  if (!skip.empty()) GTEST_SKIP() << skip;
  ASSERT_TRUE(pcsxr) << why;
  const std::string pid = std::to_string(pcsxr->pid());
  const std::filesystem::path journal =
      std::filesystem::temp_directory_path() / ("kaldor-pcsxr-journal-" + std::to_string(getpid()) + ".jsonl");
  const CliRun set = RunCli({"--link", "process", "--process", pid, "--journal-file", journal.string(), "--trace", "-",
                             "funds", "set", "5,000,000"});
  EXPECT_EQ(set.status, 0) << set.err;
  std::ostringstream host;
  host << std::uppercase << std::hex << pcsxr->HostAddress(kFundsAddress);
  EXPECT_NE(set.err.find("R 800EE8E4 4 " + host.str() + "\n"), std::string::npos) << set.err;
  EXPECT_NE(set.err.find("W 800EE8E4 4 " + host.str() + "\n"), std::string::npos) << set.err;
  EXPECT_EQ(Word(*pcsxr, kFundsAddress), 5000000u);
  // Journaled by default, and undone.
  const CliRun undo =
      RunCli({"--link", "process", "--process", pid, "--journal-file", journal.string(), "journal", "undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(Word(*pcsxr, kFundsAddress), 1234567u);
  std::filesystem::remove(journal);

  // Another user's kaldor-cli: only root can be another user here.
  if (geteuid() != 0) return;
  const CliRun other = RunCli({"--link", "process", "--process", pid, "funds", "get"}, true);
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(other.err,
            "pcsxr（" + pid +
                "）は別のユーザーのプロセスなので開きません。エミュレータはkaldorと同じユーザーで起動してください。\n");
}

}  // namespace
}  // namespace kaldor::test
