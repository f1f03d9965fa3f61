// kaldor-cli over the emulator link against QEMU's own GDB stub: a MIPS guest
// (qemu-system-mipsel, Malta) idling in a loop of our own firmware, with a
// RAM image of the demo game at physical 0, so that 0x80000000 + k reaches
// byte k of the image as on the console. QEMU stops a running guest when a
// client connects and keeps it stopped when the client just hangs up, as
// older DuckStation releases do; this is where kaldor must leave the game as
// it found it. One guest serves every case of the program.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/peers/qemu_guest.h"
#include "cli/peers/scenarios.h"
#include "core/gdb/gdb_console.h"
#include "support/recorders.h"
#include "support/run_process.h"
#include "support/scratch_dir.h"

namespace kaldor::test {
namespace {

namespace fs = std::filesystem;

class GuestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    image_ = dir_.File("demo.ram");
    ASSERT_EQ(RunProcess(KALDOR_CLI, {"sim", "init", image_, "--demo"}, dir_.path()).status, 0);
    if (!guest.Start(image_)) {
      skipped = guest.error();
      return;
    }
  }
  void TearDown() override { guest.Shutdown(); }

  static inline QemuGuest guest;
  static inline std::string skipped;  // why there is no guest

 private:
  ScratchDir dir_;
  std::string image_;
};

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class QemuStub : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GuestEnvironment::skipped.empty()) GTEST_SKIP() << GuestEnvironment::skipped;
    ASSERT_EQ(Guest().Status(), "running");
  }
  // Every case leaves the guest running for the next.
  void TearDown() override {
    if (Guest().Status() != "running") Guest().Continue();
  }

  static QemuGuest& Guest() { return GuestEnvironment::guest; }
  std::string Path(const std::string& name) const { return dir_.File(name); }
  std::string Address() const { return "127.0.0.1:" + std::to_string(Guest().gdbPort()); }

  ProcessResult OverQemu(std::vector<std::string> args) {
    args.insert(args.begin(), {"--lang", "ja", "--ini", Path("kaldor.ini"), "--gdb", Address()});
    return RunProcess(KALDOR_CLI, args, dir_.path());
  }
  ProcessResult OnSimulation(std::vector<std::string> args) {
    args.insert(args.begin(), {"--lang", "ja", "--ini", Path("kaldor.ini"), "--ram", Path("sim.ram")});
    return RunProcess(KALDOR_CLI, args, dir_.path());
  }

  ScratchDir dir_;
};

class SameAsSimulation : public QemuStub, public ::testing::WithParamInterface<Scenario> {};

// Each command gives what it gives on the simulated console, and a guest
// that was running runs on right after it.
TEST_P(SameAsSimulation, PrintsAndLeavesWhatTheSimulatedConsoleDoesAndTheGuestRunsOn) {
  const std::string before = Text(Guest().ReadRam());
  WriteText(Path("sim.ram"), before);
  for (const std::vector<std::string>& command : GetParam().commands) {
    SCOPED_TRACE(testing::PrintToString(command));
    const ProcessResult qemu = OverQemu(WithFile(command, Path("qemu.horse")));
    EXPECT_EQ(Guest().Status(), "running");
    const ProcessResult sim = OnSimulation(WithFile(command, Path("sim.horse")));
    EXPECT_EQ(qemu.status, 0) << qemu.err;
    EXPECT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(qemu.out, sim.out);
    EXPECT_EQ(qemu.err, "");
  }
  if (fs::exists(Path("sim.horse"))) {
    EXPECT_EQ(ReadText(Path("qemu.horse")), ReadText(Path("sim.horse")));
  }
  const std::string after = Text(Guest().ReadRam());
  EXPECT_EQ(FirstDifference(after, ReadText(Path("sim.ram"))), -1);
  EXPECT_NE(FirstDifference(after, before), -1) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(Commands, SameAsSimulation, ::testing::ValuesIn(Scenarios()), ScenarioName);

// What each resume rule leaves: the guest's state after a read and a write,
// and whether the stub's unasked stop reply came first.
TEST_F(QemuStub, EachResumeRuleLeavesWhatItSays) {
  const struct {
    const char* rule;
    bool runningBefore;
    const char* after;
  } cases[] = {
      {"auto", true, "running"},    {"auto", false, "paused"}, {"always", true, "running"},
      {"always", false, "running"}, {"never", true, "paused"}, {"never", false, "paused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + (c.runningBefore ? ", running before" : ", paused before"));
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"funds", "get"}, std::vector<std::string>{"calendar", "set", "3", "1"}}) {
      if (c.runningBefore) {
        ASSERT_TRUE(Guest().Continue());
      } else {
        ASSERT_TRUE(Guest().Stop());
      }
      const std::string trace = Path("trace.txt");
      std::remove(trace.c_str());
      std::vector<std::string> args = {"--resume", c.rule, "--trace", trace};
      args.insert(args.end(), command.begin(), command.end());
      const ProcessResult r = OverQemu(args);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(Guest().Status(), c.after);
      // The stop reply QEMU sends at connect, before anything is asked,
      // comes only when the guest was running.
      const std::string lines = ReadText(trace);
      EXPECT_EQ(lines.find("< $T02thread:01;#04") != std::string::npos &&
                    lines.find("< $T02thread:01;#04") < lines.find("< $PacketSize=1000"),
                c.runningBefore)
          << lines;
    }
  }
}

// The packet size the stub names is the one in use: QEMU answers reads of at
// most 0x800 bytes, and names 0x1000 characters.
TEST_F(QemuStub, ReadsFollowTheAdvertisedPacketSize) {
  Messages said;
  GdbConsole console(HostPort{"127.0.0.1", Guest().gdbPort()}, said);
  std::vector<std::string> sent;
  console.SetTrace([&sent](std::string_view line) {
    if (line.starts_with("> $m")) sent.emplace_back(line.substr(3, line.find('#') - 3));
  });
  std::vector<std::uint8_t> out(0x1000);
  EXPECT_EQ(console.read(0x80000000, out), Status());
  EXPECT_EQ(console.finish(), Status());
  EXPECT_EQ(sent, (std::vector<std::string>{"m80000000,7fe", "m800007fe,7fe", "m80000ffc,4"}));
  const std::vector<std::uint8_t> ram = Guest().ReadRam();
  EXPECT_TRUE(std::equal(out.begin(), out.end(), ram.begin()));
  EXPECT_EQ(Guest().Status(), "running");
}

}  // namespace
}  // namespace kaldor::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new kaldor::test::GuestEnvironment);
  return RUN_ALL_TESTS();
}
