// kaldor-cli over RetroArch's network commands against a real RetroArch
// (Debian's), running a stand-in PlayStation core of our own that holds the
// demo game's main RAM and publishes it as PCSX ReARMed's or Beetle PSX's
// memory map does, or publishes none. Every command runs once against
// RetroArch and once on the simulated console over a copy of the same RAM;
// both must print the same, and the core's RAM must end as the simulated
// console's image. One RetroArch serves all the cases of a layout.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "cli/peers/retroarch_process.h"
#include "cli/peers/scenarios.h"
#include "core/game/demo_game.h"
#include "support/run_process.h"
#include "support/scratch_dir.h"

namespace kaldor::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A RetroArch with the demo game, and the simulated console kept in step
// with it.
struct Running {
  std::unique_ptr<RetroArchProcess> retroarch;
  ScratchDir dir;
  std::string error;

  std::string Path(const std::string& name) const { return dir.File(name); }
};

std::map<MemoryLayout, Running>& All() {
  static std::map<MemoryLayout, Running> running;
  return running;
}

Running& Shared(MemoryLayout layout) {
  Running& r = All()[layout];
  if (!r.retroarch && r.error.empty()) {
    const Bytes demo = DemoGameRam();
    WriteText(r.Path("sim.ram"), std::string(demo.begin(), demo.end()));
    r.retroarch = RetroArchProcess::Start(layout, demo, r.error);
  }
  return r;
}

class StopAll : public ::testing::Environment {
 public:
  void TearDown() override { All().clear(); }
};

ProcessResult Cli(const Running& r, std::vector<std::string> args) {
  args.insert(args.begin(), {"--lang", "ja", "--ini", r.Path("kaldor.ini")});
  return RunProcess(KALDOR_CLI, args, r.dir.path());
}

ProcessResult OverRetroArch(const Running& r, std::vector<std::string> args) {
  args.insert(args.begin(), {"--retroarch", "127.0.0.1:" + std::to_string(r.retroarch->udpPort())});
  return Cli(r, args);
}

ProcessResult OnSimulation(const Running& r, std::vector<std::string> args) {
  args.insert(args.begin(), {"--ram", r.Path("sim.ram")});
  return Cli(r, args);
}

// The core dumps its RAM after the frame that changed it: the dump comes to
// the expected bytes within a few frames, or the test says where it differs.
std::string SettledRam(const Running& r, const std::string& expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (;;) {
    const Bytes ram = r.retroarch->Ram();
    std::string text(ram.begin(), ram.end());
    if (text == expected || std::chrono::steady_clock::now() > deadline) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

using LayoutAndScenario = std::tuple<MemoryLayout, Scenario>;

class SameAsSimulation : public ::testing::TestWithParam<LayoutAndScenario> {};

std::string CaseName(const ::testing::TestParamInfo<LayoutAndScenario>& param) {
  return std::string(LayoutName(std::get<0>(param.param))) + "_" + std::get<1>(param.param).name;
}

TEST_P(SameAsSimulation, PrintsAndLeavesWhatTheSimulatedConsoleDoes) {
  const auto& [layout, scenario] = GetParam();
  Running& r = Shared(layout);
  ASSERT_TRUE(r.retroarch) << r.error;
  for (const std::vector<std::string>& command : scenario.commands) {
    SCOPED_TRACE(testing::PrintToString(command));
    const ProcessResult ra = OverRetroArch(r, WithFile(command, r.Path("ra.horse")));
    const ProcessResult sim = OnSimulation(r, WithFile(command, r.Path("sim.horse")));
    EXPECT_EQ(ra.status, 0) << ra.err;
    EXPECT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(ra.out, sim.out);
    EXPECT_EQ(ra.err, "");
  }
  const std::string expected = ReadText(r.Path("sim.ram"));
  EXPECT_EQ(FirstDifference(SettledRam(r, expected), expected), -1);
}

INSTANTIATE_TEST_SUITE_P(Commands, SameAsSimulation,
                         ::testing::Combine(::testing::Values(MemoryLayout::pcsx, MemoryLayout::beetle),
                                            ::testing::ValuesIn(Scenarios())),
                         CaseName);

// A horse edit changes exactly the bytes it changes on the simulated
// console, and its write, record and name together, is one datagram; with
// the journal, one more before it reads the bytes the write replaces.
TEST(RetroArch, AHorseEditIsOneWriteDatagram) {
  Running& r = Shared(MemoryLayout::pcsx);
  ASSERT_TRUE(r.retroarch) << r.error;
  const std::string trace = r.Path("trace.txt");
  const ProcessResult ra = OverRetroArch(r, {"--no-journal", "--trace", trace, "horse", "set", "0", "speed=200"});
  ASSERT_EQ(ra.status, 0) << ra.err;
  ASSERT_EQ(OnSimulation(r, {"horse", "set", "0", "speed=200"}).status, 0);
  const std::string expected = ReadText(r.Path("sim.ram"));
  EXPECT_EQ(FirstDifference(SettledRam(r, expected), expected), -1);

  std::vector<std::string> sent;
  const std::string lines = ReadText(trace);
  for (std::size_t at = 0; (at = lines.find("> ", at)) != std::string::npos; ++at) {
    if (at == 0 || lines[at - 1] == '\n') sent.push_back(lines.substr(at, lines.find('\n', at) - at));
  }
  // The read (record, then the name the record names) and the write.
  ASSERT_EQ(sent.size(), 3u) << lines;
  EXPECT_TRUE(sent[2].starts_with("> GET_STATUS\\x0AWRITE_CORE_MEMORY f1370 ")) << sent[2];
  EXPECT_NE(sent[2].find("\\x0AWRITE_CORE_MEMORY ef467 "), std::string::npos) << sent[2];

  std::remove(trace.c_str());
  ASSERT_EQ(OverRetroArch(r, {"--trace", trace, "horse", "set", "0", "speed=201"}).status, 0);
  ASSERT_EQ(OnSimulation(r, {"horse", "set", "0", "speed=201"}).status, 0);
  const std::string journaled = ReadText(trace);
  EXPECT_NE(journaled.find("\n> GET_STATUS\\x0AREAD_CORE_MEMORY f1370 92\\x0AREAD_CORE_MEMORY ef467 9\n"
                           "< GET_STATUS"),
            std::string::npos)
      << journaled;
  EXPECT_NE(journaled.find("\n> WRITE_CORE_MEMORY f1370 "), std::string::npos) << journaled;
}

// A core that publishes no memory map is told by name, and nothing changes.
TEST(RetroArch, ACoreWithoutAMemoryMapIsToldAndNothingChanges) {
  Running& r = Shared(MemoryLayout::none);
  ASSERT_TRUE(r.retroarch) << r.error;
  const std::string before = ReadText(r.Path("sim.ram"));
  const std::string trace = r.Path("no-map.trace");
  std::remove(trace.c_str());
  const ProcessResult ra = OverRetroArch(r, {"--trace", trace, "funds", "set", "5"});
  EXPECT_EQ(ra.status, 1);
  EXPECT_EQ(ra.err, "RetroArch（127.0.0.1:" + std::to_string(r.retroarch->udpPort()) +
                        "）のコアがメモリマップを公開していないため、ゲームのメモリを読み書きできません。\n"
                        "メモリマップを公開するPlayStationのコア（PCSX ReARMed 2024年以降、Beetle PSX "
                        "2026年以降）をお使いください。\n");
  // The read of what the write would replace (for the journal) was refused,
  // so no write was ever sent, and the game holds what it held.
  const std::string traced = ReadText(trace);
  EXPECT_NE(traced.find("< READ_CORE_MEMORY ee8e4 -1 no memory map defined"), std::string::npos) << traced;
  EXPECT_EQ(traced.find("WRITE_CORE_MEMORY"), std::string::npos) << traced;
  const Bytes ram = r.retroarch->Ram();
  EXPECT_EQ(FirstDifference(std::string(ram.begin(), ram.end()), before), -1);
}

// Where RetroArch has stopped, the command says so and fails.
TEST(RetroArch, AStoppedRetroArchIsTold) {
  std::string error;
  const auto retroarch = RetroArchProcess::Start(MemoryLayout::pcsx, DemoGameRam(), error);
  ASSERT_TRUE(retroarch) << error;
  const std::uint16_t port = retroarch->udpPort();
  retroarch->Stop();
  ScratchDir dir;
  const ProcessResult r = RunProcess(KALDOR_CLI,
                                     {"--lang", "ja", "--ini", dir.File("kaldor.ini"), "--retroarch",
                                      "127.0.0.1:" + std::to_string(port), "funds", "get"},
                                     dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "RetroArch（127.0.0.1:" + std::to_string(port) +
                       "）から3秒以内に応答がありません。\nRetroArchが動いていて、設定の「ネットワークコマンド」"
                       "（network_cmd_enable）が有効か、ポート番号が合っているか確認してください。\n");
}

// A cheat file kaldor writes, placed where RetroArch looks for the game's
// cheats: RetroArch hands the core exactly the code strings of the file, in
// its order, and keeps the Japanese names when it writes the file back on
// exit. A horse file into an empty slot changes most of its record and its
// name: the codes come in four cheats of at most 32 lines.
TEST(RetroArch, ACheatFileReachesTheCoreAsWritten) {
  ScratchDir dir;
  const Bytes demo = DemoGameRam();
  WriteText(dir.File("sim.ram"), std::string(demo.begin(), demo.end()));
  const auto cli = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--lang", "ja", "--ini", dir.File("kaldor.ini"), "--ram", dir.File("sim.ram")});
    return RunProcess(KALDOR_CLI, args, dir.path());
  };
  ASSERT_EQ(cli({"horse", "export", "4", dir.File("star.horse")}).status, 0);
  const ProcessResult made = cli(
      {"--cheat", "retroarch", "--cheat-out", dir.File("game.cht"), "horse", "import", "10", dir.File("star.horse")});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string file = ReadText(dir.File("game.cht"));
  ASSERT_TRUE(file.starts_with("cheats = 4\n")) << file;

  // The code strings, as the file gives them.
  std::vector<std::string> codes;
  for (std::size_t at = 0; (at = file.find("_code = \"", at)) != std::string::npos;) {
    at += 9;
    codes.push_back(file.substr(at, file.find('"', at) - at));
  }
  ASSERT_EQ(codes.size(), 4u);

  std::string error;
  RetroArchLaunch launch;
  launch.ramImage = demo;
  launch.contentName = "game.bin";
  launch.cheatFile = file;
  auto retroarch = RetroArchProcess::Start(launch, error);
  ASSERT_TRUE(retroarch) << error;
  EXPECT_EQ(retroarch->CheatCalls(), (std::vector<std::string>{"reset", "0\t1\t" + codes[0], "1\t1\t" + codes[1],
                                                               "2\t1\t" + codes[2], "3\t1\t" + codes[3]}))
      << retroarch->Log();
  ASSERT_TRUE(retroarch->Stop());
  const std::string rewritten = ReadText(retroarch->cheatFilePath().string());
  EXPECT_NE(rewritten.find("cheat0_desc = \"kaldor 馬10 ← star.horse (1/4)\""), std::string::npos) << rewritten;
  EXPECT_NE(rewritten.find("cheat3_desc = \"kaldor 馬10 ← star.horse (4/4)\""), std::string::npos) << rewritten;
}

}  // namespace
}  // namespace kaldor::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new kaldor::test::StopAll);
  return RUN_ALL_TESTS();
}
