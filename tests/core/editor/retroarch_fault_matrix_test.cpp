// Every console operation of the editor over the RetroArch link, against a
// stand-in of RetroArch's command port holding the demo game, with a fault
// at every datagram of the operation: its replies lost once or sent twice
// (both must be taken in stride: the operation does what it does without a
// fault), RetroArch gone from that datagram on, a memory line refused, or a
// read cut short. A failure must come with one message, leave the editor as
// a failed read leaves it, and the next operation must work.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "core/game/demo_game.h"
#include "core/retroarch/retroarch_console.h"
#include "core/retroarch/udp_peers.h"
#include "core/link/console_link.h"
#include "fault_matrix.h"

namespace kaldor {
namespace {

using test::EditorBench;
using test::EditorState;
using test::Message;
using test::Operation;
using test::Operations;

enum class DatagramFault { loseOnce, twice, gone, refused, cutShort };
constexpr DatagramFault kDatagramFaults[] = {DatagramFault::loseOnce, DatagramFault::twice, DatagramFault::gone,
                                             DatagramFault::refused, DatagramFault::cutShort};
constexpr const char* kDatagramFaultNames[] = {"RepliesLostOnceAtEveryDatagram", "RepliesTwiceAtEveryDatagram",
                                               "GoneFromEveryDatagram", "RefusedAtEveryDatagram",
                                               "CutShortAtEveryDatagram"};

// The cases count datagrams: a resend because a reply was merely slow (a
// loaded machine, Wine) would shift the count, so the resend waits well
// beyond a reply's time here.
constexpr RetroArchTimeouts kTimeouts{std::chrono::milliseconds(150), std::chrono::milliseconds(600)};

// RetroArch over the demo game that misbehaves at one datagram, counted
// over the whole run.
class FaultyRetroArch {
 public:
  FaultyRetroArch() : server_(DemoGameRam()), peer_([this](const std::string& d) { return Answer(d); }) {}

  std::uint16_t port() const { return peer_.port(); }
  void Arm(DatagramFault fault, std::size_t at) {
    const std::lock_guard lock(mutex_);
    fault_ = fault;
    faultAt_ = count_ + at;
  }
  void Disarm() {
    const std::lock_guard lock(mutex_);
    faultAt_ = 0;
  }
  std::size_t datagrams() const {
    const std::lock_guard lock(mutex_);
    return count_;
  }
  std::vector<std::uint8_t> ram() {
    const std::lock_guard lock(mutex_);
    return server_.ram();
  }

 private:
  std::vector<std::string> Answer(const std::string& datagram) {
    const std::lock_guard lock(mutex_);
    const std::size_t n = ++count_;
    const bool armed = faultAt_ != 0;
    if (armed && fault_ == DatagramFault::gone && n >= faultAt_) return {};
    if (!armed || n != faultAt_) return server_.Answer(datagram);
    switch (fault_) {
      case DatagramFault::loseOnce:
        server_.Answer(datagram);
        return {};
      case DatagramFault::twice: {
        std::vector<std::string> replies = server_.Answer(datagram);
        const std::vector<std::string> again = replies;
        replies.insert(replies.end(), again.begin(), again.end());
        return replies;
      }
      case DatagramFault::refused:
      case DatagramFault::cutShort:
      case DatagramFault::gone:
        break;
    }
    // The first memory line is refused or cut short; the others are served.
    std::vector<std::string> replies;
    bool struck = false;
    for (const std::string& line : test::Lines(datagram)) {
      const bool memory = line.starts_with("READ_CORE_MEMORY") || line.starts_with("WRITE_CORE_MEMORY");
      const bool cut = fault_ == DatagramFault::cutShort && line.starts_with("READ_CORE_MEMORY");
      if (!struck && memory && (fault_ == DatagramFault::refused || cut)) {
        struck = true;
        const std::string head = line.substr(0, line.find(' ', line.find(' ') + 1));
        replies.push_back(cut ? head + "\n" : head + " -1 no descriptor for address\n");
        continue;
      }
      if (auto reply = server_.AnswerLine(line); !reply.empty()) replies.push_back(std::move(reply));
    }
    return replies;
  }

  mutable std::mutex mutex_;
  test::RamServer server_;
  std::size_t count_ = 0;
  DatagramFault fault_ = DatagramFault::loseOnce;
  std::size_t faultAt_ = 0;
  test::UdpPeer peer_;  // last: answers once everything above is in place
};

// RetroArch and the editor over the link to it.
struct Bench {
  FaultyRetroArch retroarch;
  EditorBench editor{[port = retroarch.port()](LinkProgress& progress,
                                               Messages& messages) -> std::unique_ptr<ConsoleLink> {
    return std::make_unique<EmulatorLink<RetroArchConsole>>(progress, HostPort{"127.0.0.1", port}, messages, kTimeouts);
  }};
};

// The operation without a fault: its datagrams and what it leaves behind.
struct Plan {
  std::size_t datagrams = 0;
  EditorState after;
  std::vector<std::uint8_t> ram;
};

Plan MakePlan(const Operation& op) {
  Bench bench;
  op.prepare(bench.editor);
  static_cast<void>(bench.editor.Said());
  const std::size_t base = bench.retroarch.datagrams();
  const Status status = op.run(bench.editor);
  EXPECT_TRUE(status.ok()) << op.name << ": " << ErrorName(status.error());
  EXPECT_EQ(bench.editor.Said(), test::Said(op, {}, true)) << op.name;
  return {bench.retroarch.datagrams() - base, bench.editor.State(), bench.retroarch.ram()};
}

bool Fails(DatagramFault fault, const Operation& op, std::size_t datagram, const Plan& plan) {
  switch (fault) {
    case DatagramFault::loseOnce:
    case DatagramFault::twice:
      return false;
    case DatagramFault::gone:
      return true;
    case DatagramFault::refused:
      return true;  // every datagram of these operations holds a memory line
    case DatagramFault::cutShort:
      // Only datagrams with a read: all but a lone write at the end.
      return !(std::string_view(op.name).find("Write") != std::string_view::npos && datagram == plan.datagrams);
  }
  return true;
}

void RunCase(const Operation& op, const Plan& plan, DatagramFault fault, std::size_t datagram) {
  SCOPED_TRACE(std::string(op.name) + ", datagram " + std::to_string(datagram));
  Bench bench;
  op.prepare(bench.editor);
  static_cast<void>(bench.editor.Said());
  const EditorState before = bench.editor.State();
  bench.retroarch.Arm(fault, datagram);
  const Status status = op.run(bench.editor);

  if (Fails(fault, op, datagram, plan)) {
    EXPECT_FALSE(status.ok());
    test::ExpectOneLinkError(op, bench.editor.Said(), "RetroArch");
    test::ExpectSameEditor(bench.editor.State(), op.fillsEditor ? before : plan.after);
  } else {
    EXPECT_TRUE(status.ok()) << ErrorName(status.error());
    EXPECT_EQ(bench.editor.Said(), test::Said(op, {}, true));
    test::ExpectSameEditor(bench.editor.State(), plan.after);
    const std::vector<std::uint8_t> ram = bench.retroarch.ram();
    EXPECT_TRUE(ram == plan.ram) << test::FirstDifference(ram, plan.ram);
  }

  bench.retroarch.Disarm();
  test::ExpectNextOperationWorks(bench.editor, bench.retroarch.ram());
}

class RetroArchFaultMatrix : public ::testing::TestWithParam<test::MatrixRow> {};

TEST_P(RetroArchFaultMatrix, LeavesTheEditorAsTheFaultAllowsAndTheLinkRecovers) {
  const Operation& op = Operations()[GetParam().operation];
  const Plan plan = MakePlan(op);
  ASSERT_FALSE(HasFailure()) << "the operation without a fault";
  ASSERT_GT(plan.datagrams, 0u) << "a case with no datagram to strike at";
  for (std::size_t datagram = 1; datagram <= plan.datagrams; ++datagram) {
    RunCase(op, plan, kDatagramFaults[GetParam().fault], datagram);
    if (HasFailure()) break;  // one case in full is enough to read
  }
}

INSTANTIATE_TEST_SUITE_P(AllOperations, RetroArchFaultMatrix,
                         ::testing::ValuesIn(test::AllRows(std::size(kDatagramFaults))),
                         test::RowNames(kDatagramFaultNames));

TEST(RetroArchFaultMatrixCases, EveryOperationMeetsEveryKindOfFault) {
  test::ExpectEveryPairIsACase("RetroArchFaultMatrix", kDatagramFaultNames);
}

}  // namespace
}  // namespace kaldor
