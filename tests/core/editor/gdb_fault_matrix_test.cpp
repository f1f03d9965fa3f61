// Every console operation of the editor over the emulator link, against a
// stub GDB server holding the demo game that misbehaves at one packet: it
// drops the connection, answers garbage, answers an error, or never answers.
// A fault on a memory packet must fail the operation with one message and
// nothing sent after it; the greeting's packets may take an odd answer in
// stride. Either way the editor, console memory and the horse files must
// hold exactly what the packets that went through allow, and the next
// operation must work.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <charconv>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/game/demo_game.h"
#include "core/gdb/stub_peers.h"
#include "core/console/main_ram.h"
#include "core/gdb/gdb_console.h"
#include "core/link/console_link.h"
#include "fault_matrix.h"

namespace kaldor {
namespace {

using test::EditorBench;
using test::EditorState;
using test::Message;
using test::Operation;
using test::Operations;

enum class PeerFault { drop, garbage, errorReply, stall };
constexpr PeerFault kPeerFaults[] = {PeerFault::drop, PeerFault::garbage, PeerFault::errorReply, PeerFault::stall};
constexpr const char* kPeerFaultNames[] = {"DropAtEveryPacket", "GarbageAtEveryPacket", "ErrorReplyAtEveryPacket",
                                           "StallAtEveryPacket"};

// Long enough for a loopback answer on a loaded machine, under Wine too (a
// reply came later than 150 ms there). A stall can only be told by its
// time-out, so the stall cases wait less, for a matrix of stalls: long
// enough still for the answers their operations get before the stall.
constexpr RspTimeouts kTimeouts{std::chrono::milliseconds(2000), std::chrono::milliseconds(2000)};
constexpr RspTimeouts kStallTimeouts{std::chrono::milliseconds(2000), std::chrono::milliseconds(500)};

std::uint32_t Hex(std::string_view text) {
  std::uint32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return value;
}

// An M packet's bytes put into memory.
void ApplyWritePacket(std::vector<std::uint8_t>& ram, std::string_view body) {
  const std::size_t comma = body.find(',');
  const std::size_t colon = body.find(':');
  const std::uint32_t address = Hex(body.substr(1, comma - 1));
  const std::uint32_t count = Hex(body.substr(comma + 1, colon - comma - 1));
  const std::uint32_t offset = *MainRamOffset(address);
  for (std::uint32_t i = 0; i < count; ++i) {
    ram[offset + i] = static_cast<std::uint8_t>(Hex(body.substr(colon + 1 + 2 * i, 2)));
  }
}

// Serves main RAM over m and M as an emulator does, offers no-ack mode, and
// can be told to misbehave at one packet, counted over every connection.
class FaultyRamPeer {
 public:
  explicit FaultyRamPeer(std::vector<std::uint8_t> ram) : ram_(std::move(ram)), thread_([this] { Run(); }) {}
  ~FaultyRamPeer() {
    stop_ = true;
    thread_.join();
  }
  FaultyRamPeer(const FaultyRamPeer&) = delete;
  FaultyRamPeer& operator=(const FaultyRamPeer&) = delete;

  std::uint16_t port() const { return listener_.port(); }

  // The packet-th packet from now (from 1) meets the fault.
  void Arm(PeerFault fault, std::uint32_t packet) {
    const std::lock_guard lock(mutex_);
    fault_ = fault;
    faultAt_ = static_cast<std::uint32_t>(log_.size()) + packet;
  }
  void Disarm() {
    const std::lock_guard lock(mutex_);
    faultAt_ = 0;
  }
  // The body of every packet received so far.
  std::vector<std::string> log() const {
    const std::lock_guard lock(mutex_);
    return log_;
  }
  std::vector<std::uint8_t> ram() const {
    const std::lock_guard lock(mutex_);
    return ram_;
  }
  // Waits until the connection being served, if any, has been closed and
  // every packet on it logged: an operation's last packets (its detach) may
  // still be on their way when the client has ended it, and would be
  // counted as the next operation's first.
  void WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !serving_; });
  }

 private:
  void Run() {
    while (!stop_) {
      if (!listener_.Accept(std::chrono::milliseconds(20))) continue;
      {
        const std::lock_guard lock(mutex_);
        serving_ = true;
      }
      Serve();
      {
        const std::lock_guard lock(mutex_);
        serving_ = false;
      }
      idle_.notify_all();
    }
  }

  void Serve() {
    std::string inbox;
    while (!stop_) {
      const std::size_t start = inbox.find('$');
      const std::size_t hash = start == std::string::npos ? start : inbox.find('#', start);
      if (hash != std::string::npos && inbox.size() >= hash + 3) {
        const std::string body = inbox.substr(start + 1, hash - start - 1);
        inbox.erase(0, hash + 3);
        std::string reply;
        bool faulty = false;
        PeerFault fault = PeerFault::drop;
        {
          const std::lock_guard lock(mutex_);
          log_.push_back(body);
          faulty = faultAt_ != 0 && log_.size() == faultAt_;
          fault = fault_;
          if (!faulty) reply = Answer(body);
        }
        if (!faulty) {
          listener_.Send("+" + test::Frame(reply));
          continue;
        }
        if (fault == PeerFault::drop) break;
        if (fault == PeerFault::garbage) listener_.Send("+" + test::Frame("zz"));
        if (fault == PeerFault::errorReply) listener_.Send("+" + test::Frame("E01"));
        continue;  // a stalled packet is never answered
      }
      if (listener_.Receive(inbox, std::chrono::milliseconds(20)) == test::StubReceive::closed) break;
    }
    listener_.CloseConnection();
  }

  // Under the lock.
  std::string Answer(const std::string& body) {
    if (body.rfind("qSupported", 0) == 0) return "PacketSize=4000;QStartNoAckMode+";
    if (body == "QStartNoAckMode") return "OK";
    if (body == "?") return "S05";
    if (body.empty() || (body[0] != 'm' && body[0] != 'M')) return "";
    const std::size_t comma = body.find(',');
    const std::size_t colon = body.find(':');
    const std::uint32_t address = Hex(std::string_view(body).substr(1, comma - 1));
    const std::uint32_t count = Hex(std::string_view(body).substr(comma + 1, colon - comma - 1));
    if (!InMainRam(address, count)) return "E00";
    if (body[0] == 'M') {
      ApplyWritePacket(ram_, body);
      return "OK";
    }
    constexpr char kDigits[] = "0123456789abcdef";
    const std::uint32_t offset = *MainRamOffset(address);
    std::string reply;
    for (std::uint32_t i = 0; i < count; ++i) {
      reply.push_back(kDigits[ram_[offset + i] >> 4]);
      reply.push_back(kDigits[ram_[offset + i] & 0xF]);
    }
    return reply;
  }

  test::StubListener listener_;
  mutable std::mutex mutex_;
  std::condition_variable idle_;
  bool serving_ = false;
  std::vector<std::uint8_t> ram_;
  std::vector<std::string> log_;
  PeerFault fault_ = PeerFault::drop;
  std::uint32_t faultAt_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last: starts once everything above is in place
};

// The stub server and the editor over the emulator link to it.
struct Bench {
  explicit Bench(RspTimeouts wait = kTimeouts) : timeouts(wait) {}
  RspTimeouts timeouts;
  FaultyRamPeer peer{DemoGameRam()};
  EditorBench editor{[this](LinkProgress& progress, Messages& messages) -> std::unique_ptr<ConsoleLink> {
    return std::make_unique<EmulatorLink<GdbConsole>>(progress, HostPort{"127.0.0.1", peer.port()}, messages,
                                                      ResumeRule::automatic, timeouts);
  }};
};

bool IsMemoryPacket(const std::string& body) { return !body.empty() && (body[0] == 'm' || body[0] == 'M'); }

// The operation without a fault: its packets and what it leaves behind.
struct Plan {
  std::vector<std::string> packets;
  EditorState after;
};

Plan MakePlan(const Operation& op) {
  Bench bench;
  op.prepare(bench.editor);
  static_cast<void>(bench.editor.Said());
  bench.peer.WaitUntilIdle();
  const std::size_t base = bench.peer.log().size();
  const std::vector<std::uint8_t> ramBefore = bench.peer.ram();

  const Status status = op.run(bench.editor);
  EXPECT_TRUE(status.ok()) << op.name << ": " << ErrorName(status.error());
  EXPECT_EQ(bench.editor.Said(), test::Said(op, {}, true)) << op.name;

  Plan plan;
  const std::vector<std::string> log = bench.peer.log();
  plan.packets.assign(log.begin() + static_cast<std::ptrdiff_t>(base), log.end());
  plan.after = bench.editor.State();
  std::vector<std::uint8_t> ram = ramBefore;
  for (const std::string& packet : plan.packets) {
    if (!packet.empty() && packet[0] == 'M') ApplyWritePacket(ram, packet);
  }
  EXPECT_TRUE(bench.peer.ram() == ram) << op.name;
  return plan;
}

// The greeting takes an odd answer to qSupported, QStartNoAckMode or '?' in
// stride; a memory packet does not, and nothing answers a drop or a stall.
bool Fails(PeerFault fault, const std::string& packet) {
  return fault == PeerFault::drop || fault == PeerFault::stall || IsMemoryPacket(packet);
}

void RunCase(const Operation& op, const Plan& plan, PeerFault fault, std::uint32_t packet) {
  SCOPED_TRACE(std::string(op.name) + ", packet " + std::to_string(packet) + " (" + plan.packets[packet - 1] + ")");
  Bench bench(fault == PeerFault::stall ? kStallTimeouts : kTimeouts);
  op.prepare(bench.editor);
  static_cast<void>(bench.editor.Said());
  bench.peer.WaitUntilIdle();
  const std::size_t base = bench.peer.log().size();
  const std::vector<std::uint8_t> ramBefore = bench.peer.ram();
  const EditorState before = bench.editor.State();

  bench.peer.Arm(fault, packet);
  const Status status = op.run(bench.editor);
  const std::vector<std::string> log = bench.peer.log();
  const std::size_t sent = log.size() - base;

  std::vector<std::uint8_t> ram = ramBefore;
  if (Fails(fault, plan.packets[packet - 1])) {
    EXPECT_EQ(status.error(), fault == PeerFault::stall ? Error::linkTimeout : Error::linkProtocol)
        << ErrorName(status.error());
    // Nothing is sent after the packet that failed.
    EXPECT_EQ(sent, packet);
    for (std::uint32_t i = 0; i + 1 < packet; ++i) {
      if (plan.packets[i][0] == 'M') ApplyWritePacket(ram, plan.packets[i]);
    }
    test::ExpectOneLinkError(op, bench.editor.Said(), "GDB");
    test::ExpectSameEditor(bench.editor.State(), op.fillsEditor ? before : plan.after);
  } else {
    EXPECT_TRUE(status.ok()) << ErrorName(status.error());
    EXPECT_LE(sent, plan.packets.size());
    for (const std::string& p : plan.packets) {
      if (p[0] == 'M') ApplyWritePacket(ram, p);
    }
    EXPECT_EQ(bench.editor.Said(), test::Said(op, {}, true));
    test::ExpectSameEditor(bench.editor.State(), plan.after);
  }
  const std::vector<std::uint8_t> held = bench.peer.ram();
  EXPECT_TRUE(held == ram) << test::FirstDifference(held, ram);

  // The next operation connects afresh and works.
  bench.peer.Disarm();
  test::ExpectNextOperationWorks(bench.editor, ram);
}

class GdbFaultMatrix : public ::testing::TestWithParam<test::MatrixRow> {};

TEST_P(GdbFaultMatrix, LeavesEditorMemoryAndFilesAsTheFaultAllowsAndTheLinkRecovers) {
  const Operation& op = Operations()[GetParam().operation];
  const Plan plan = MakePlan(op);
  ASSERT_FALSE(HasFailure()) << "the operation without a fault";
  ASSERT_FALSE(plan.packets.empty()) << "a case with no packet to strike at";
  for (std::uint32_t packet = 1; packet <= plan.packets.size(); ++packet) {
    RunCase(op, plan, kPeerFaults[GetParam().fault], packet);
    if (HasFailure()) break;  // one case in full is enough to read
  }
}

INSTANTIATE_TEST_SUITE_P(AllOperations, GdbFaultMatrix, ::testing::ValuesIn(test::AllRows(std::size(kPeerFaults))),
                         test::RowNames(kPeerFaultNames));

TEST(GdbFaultMatrixCases, EveryOperationMeetsEveryKindOfFault) {
  test::ExpectEveryPairIsACase("GdbFaultMatrix", kPeerFaultNames);
}

}  // namespace
}  // namespace kaldor
