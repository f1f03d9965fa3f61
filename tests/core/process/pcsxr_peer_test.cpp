// The pcsxr fixture itself: Debian's pcsxr, headless, runs our PS-X EXE,
// which lays the demo game in the console's RAM and each frame copies the
// funds word to a spare word. From outside, through /proc/PID/maps and
// /proc/PID/mem only, the console's RAM is found in pcsxr by the game's own
// bytes, read back, and written: the program's copy shows that the emulated
// CPU saw the write. Each CPU core runs each of the two builds of the
// program, the one that writes the exception vector a booted console keeps
// and the one that leaves it as pcsxr's HLE BIOS does.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/console/main_ram.h"
#include "core/game/demo_game.h"
#include "core/game/horse_record.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/process/peers/pcsxr_process.h"
#include "core/process/peers/process_memory.h"
#include "psx/psx_program.h"

#ifndef KALDOR_PSX_EXE_PLAIN
#error "KALDOR_PSX_EXE_PLAIN must name the program built without the vector (empty: not built)"
#endif
#ifndef KALDOR_PSX_EXE_VECTOR
#error "KALDOR_PSX_EXE_VECTOR must name the program built with the vector (empty: not built)"
#endif

namespace kaldor::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kRamBase = 0x80000000;

// Where a byte of the 2 MiB differs, for a message.
std::string FirstDifference(const Bytes& actual, const Bytes& expected, std::uint32_t from, std::uint32_t to) {
  for (std::uint32_t at = from; at < to; ++at) {
    if (actual[at] != expected[at]) {
      std::ostringstream text;
      text << std::hex << "at 0x" << (kRamBase + at) << ": 0x" << int{actual[at]} << ", not 0x" << int{expected[at]};
      return text.str();
    }
  }
  return {};
}

// The game's bytes lie from the first non-zero byte to the last.
std::pair<std::uint32_t, std::uint32_t> GameRange(const Bytes& ram) {
  std::uint32_t first = 0;
  while (first < ram.size() && ram[first] == 0) ++first;
  std::uint32_t end = static_cast<std::uint32_t>(ram.size());
  while (end > first && ram[end - 1] == 0) --end;
  return {first, end};
}

// The landmarks of the demo game: its funds, its year and the first horse's
// record, at their places in the console's RAM.
std::vector<Landmark> DemoLandmarks(const Bytes& ram) {
  std::vector<Landmark> landmarks;
  const auto add = [&](std::uint32_t address, std::size_t size) {
    const std::uint32_t offset = *MainRamOffset(address);
    landmarks.push_back(
        {offset, Bytes(ram.begin() + offset, ram.begin() + offset + static_cast<std::ptrdiff_t>(size))});
  };
  add(kFundsAddress, 4);
  add(kYearAddress, 2);
  add(kDefaultHorseBase, kHorseRecordSize);
  return landmarks;
}

// Every process in a process group, as "pid (name) state", from /proc.
std::vector<std::string> ProcessesInGroup(pid_t group) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ignored)) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid pgrp ...: comm may hold spaces, so read after ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long parent = 0;
    long processGroup = 0;
    rest >> state >> parent >> processGroup;
    if (processGroup == group) found.push_back(line.substr(0, close + 1) + " " + state);
  }
  return found;
}

// User and system CPU time of a process so far, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  long user = 0;
  long system = 0;
  // Fields 3..13 come before utime (14) and stime (15).
  for (int i = 3; i <= 13; ++i) rest >> field;
  rest >> user >> system;
  return user + system;
}

// The largest writable and executable mapping: pcsxr's recompiler keeps the
// code it makes in one of 16 MiB; the interpreter makes none.
std::uint64_t LargestCodeCache(pid_t pid) {
  std::uint64_t largest = 0;
  for (const Mapping& mapping : Mappings(pid)) {
    if (mapping.permissions.starts_with("rwx")) largest = std::max(largest, mapping.end - mapping.start);
  }
  return largest;
}

std::string Hex(std::uint64_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << value;
  return text.str();
}

using Case = std::tuple<PcsxrCpu, bool>;  // the CPU core, and whether the program writes the vector

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(CpuName(std::get<0>(info.param))) + (std::get<1>(info.param) ? "_WithVector" : "_NoVector");
}

class PcsxrPeer : public ::testing::TestWithParam<Case> {};

TEST_P(PcsxrPeer, FindsTheConsoleRamAndTheProgramSeesAWriteToIt) {
  const auto [cpu, withVector] = GetParam();
  const std::string exe = withVector ? KALDOR_PSX_EXE_VECTOR : KALDOR_PSX_EXE_PLAIN;
  if (exe.empty()) GTEST_SKIP() << "the PlayStation program was not built: no mipsel-linux-gnu-gcc";
  if (const std::string reason = PcsxrProcess::Unavailable(); !reason.empty()) GTEST_SKIP() << reason;

  std::string error;
  std::unique_ptr<PcsxrProcess> pcsxr = PcsxrProcess::Start({exe, cpu}, error);
  ASSERT_TRUE(pcsxr) << error;
  const pid_t pid = pcsxr->pid();

  // The console's RAM, found by the game's own bytes alone: exactly once,
  // where the fixture found the program's body.
  const Bytes demo = DemoGameRam();
  const std::vector<std::uint64_t> found = FindConsoleRam(pid, DemoLandmarks(demo));
  ASSERT_EQ(found.size(), 1u) << "console RAM candidates in pcsxr";
  const std::uint64_t ram = found[0];
  EXPECT_EQ(ram, pcsxr->ramAddress());
  // The CPU core asked for is the one running.
  constexpr std::uint64_t kCodeCache = 8 * 1024 * 1024;
  if (cpu == PcsxrCpu::recompiler) {
    EXPECT_GE(LargestCodeCache(pid), kCodeCache) << "no recompiler's code cache in pcsxr";
  } else {
    EXPECT_LT(LargestCodeCache(pid), kCodeCache) << "a recompiler's code cache in pcsxr";
  }
  const Mapping mapping = MappingAt(pid, ram);
  std::cout << "[ pcsxr    ] " << CpuName(cpu) << ": console RAM at " << Hex(ram) << ", offset "
            << Hex(ram - mapping.start) << " in\n[ pcsxr    ]   " << mapping.line << "\n[ pcsxr    ] "
            << "first frames counted " << pcsxr->startupTime().count() << " ms after start\n";

  // The game's bytes read back exactly.
  Bytes image(kMainRamSize);
  ASSERT_TRUE(ReadMemory(pid, ram, image));
  const auto [first, end] = GameRange(demo);
  EXPECT_EQ(FirstDifference(image, demo, first, end), "");

  // The exception vector: a booted console's handler jump, or as the HLE
  // BIOS leaves it.
  const Bytes vector(image.begin() + 0x80, image.begin() + 0x90);
  if (withVector) {
    EXPECT_EQ(vector,
              (Bytes{0x00, 0x00, 0x1A, 0x3C, 0x80, 0x0C, 0x5A, 0x27, 0x08, 0x00, 0x40, 0x03, 0x00, 0x00, 0x00, 0x00}));
  } else {
    EXPECT_EQ(vector, Bytes(16, 0x00));
  }

  // The program's copy holds the demo's funds, 1234567.
  const std::uint32_t copy = *MainRamOffset(PSX_FUNDS_COPY);
  EXPECT_EQ(Bytes(image.begin() + copy, image.begin() + copy + 4), (Bytes{0x87, 0xD6, 0x12, 0x00}));

  // New funds, 123456789, written into pcsxr's memory, reach the copy: the
  // emulated CPU read them.
  std::uint32_t framesBefore = 0;
  ASSERT_TRUE(pcsxr->FrameCounter(framesBefore));
  const auto writtenAt = Clock::now();
  ASSERT_TRUE(WriteMemory(pid, pcsxr->HostAddress(kFundsAddress), Bytes{0x15, 0xCD, 0x5B, 0x07}));
  Bytes seen(4);
  const auto deadline = writtenAt + std::chrono::seconds(10);
  while (ReadMemory(pid, pcsxr->HostAddress(PSX_FUNDS_COPY), seen) && seen != Bytes{0x15, 0xCD, 0x5B, 0x07} &&
         Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto latency = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - writtenAt);
  EXPECT_EQ(seen, (Bytes{0x15, 0xCD, 0x5B, 0x07}));
  Bytes funds(4);
  ASSERT_TRUE(ReadMemory(pid, pcsxr->HostAddress(kFundsAddress), funds));
  EXPECT_EQ(funds, (Bytes{0x15, 0xCD, 0x5B, 0x07}));

  // A second of running, for the record: frames and CPU time. The program
  // goes on counting.
  std::uint32_t framesAfterWrite = 0;
  ASSERT_TRUE(pcsxr->FrameCounter(framesAfterWrite));
  const long ticksBefore = CpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long ticks = CpuTicks(pid) - ticksBefore;
  std::uint32_t framesLater = 0;
  ASSERT_TRUE(pcsxr->FrameCounter(framesLater));
  EXPECT_GT(framesLater, framesAfterWrite);
  std::cout << "[ pcsxr    ] the copy changed " << latency.count() << " us after the write ("
            << (framesAfterWrite - framesBefore) << " frames counted meanwhile); then "
            << (framesLater - framesAfterWrite) << " frames and " << ticks * 1000 / sysconf(_SC_CLK_TCK)
            << " ms of pcsxr's CPU time in a second\n";

  // Stopped with SIGTERM alone, and nothing of pcsxr or Xvfb is left.
  const pid_t xvfb = pcsxr->xvfbPid();
  EXPECT_TRUE(pcsxr->Stop()) << "pcsxr or Xvfb needed SIGKILL; pcsxr's log:\n" << pcsxr->Log();
  EXPECT_EQ(ProcessesInGroup(pcsxr->pcsxrGroup()), std::vector<std::string>{});
  EXPECT_EQ(ProcessesInGroup(pcsxr->xvfbGroup()), std::vector<std::string>{});
  for (const pid_t gone : {pid, xvfb}) {
    errno = 0;
    EXPECT_EQ(kill(gone, 0), -1) << "process " << gone << " is still there";
    EXPECT_EQ(errno, ESRCH);
  }
}

INSTANTIATE_TEST_SUITE_P(CoresAndBuilds, PcsxrPeer,
                         ::testing::Combine(::testing::Values(PcsxrCpu::recompiler, PcsxrCpu::interpreter),
                                            ::testing::Bool()),
                         CaseName);

}  // namespace
}  // namespace kaldor::test
