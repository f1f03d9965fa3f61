// Every console operation of the editor, over the cartridge link to the
// simulated cartridge holding the demo game, with a fault at every point it
// can strike: a byte left unanswered at each position of the operation, a
// failed greeting at each command, and each kind of bad read answer. After
// each fault the editor must hold what it held before a failed read, console
// memory must hold exactly the bytes that reached the cartridge, the horse
// files must be untouched, the user must hear one message for the fault, and
// the next operation on the same link must work.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game/demo_game.h"
#include "core/cartridge/byte_link.h"
#include "core/cartridge/cartridge_console.h"
#include "core/console/main_ram.h"
#include "core/cartridge/scripted_port.h"
#include "core/cartridge/sim_cartridge.h"
#include "core/link/console_link.h"
#include "fault_matrix.h"

namespace kaldor {
namespace {

using test::CallKind;
using test::ConsoleCall;
using test::EditorBench;
using test::EditorState;
using test::Message;
using test::Operation;
using test::Operations;

constexpr std::int32_t kRetryLimit = 4;

// The greeting's 'd' answers to two exchanges in a row are replaced, so that
// one command's greeting fails and every other greeting goes through.
class GreetingSpoiler final : public PortIo {
 public:
  GreetingSpoiler(PortIo& inner, const PortSettings& settings) : inner_(inner), settings_(settings) {}

  // Exchanges are numbered from 1 over the life of the port.
  void Spoil(std::uint32_t firstExchange) { spoilFrom_ = firstExchange; }
  void Disarm() { spoilFrom_ = 0; }

  PortAccess LoadPortLibrary() override { return inner_.LoadPortLibrary(); }
  void ReleasePortLibrary() override { inner_.ReleasePortLibrary(); }
  void WritePort(std::uint16_t port, std::uint16_t value) override {
    if (port == settings_.dataPort) ++exchanges_;
    inner_.WritePort(port, value);
  }
  std::uint8_t ReadPort(std::uint16_t port) override {
    const std::uint8_t value = inner_.ReadPort(port);
    const bool spoiled =
        port == settings_.dataPort && spoilFrom_ != 0 && exchanges_ >= spoilFrom_ && exchanges_ < spoilFrom_ + 2;
    if (spoiled) {
      EXPECT_EQ(value, 'd') << "exchange " << exchanges_ << " is not a greeting's answer";
      return '?';
    }
    return value;
  }

 private:
  PortIo& inner_;
  const PortSettings& settings_;
  std::uint32_t exchanges_ = 0;
  std::uint32_t spoilFrom_ = 0;
};

// The cartridge protocol over the bench's port, every command logged.
class LoggedCartridgeLink final : public ConsoleLink {
 public:
  LoggedCartridgeLink(PortIo& port, const PortSettings& settings, Messages& messages)
      : link_(port, settings, progress_, messages) {}

  Status Bind() override {
    bound_ = true;
    return {};
  }
  void Release() override { bound_ = false; }
  bool bound() const override { return bound_; }
  Console& console() override { return logged; }
  void SetTrace(LinkTrace) override {}
  std::vector<std::uint8_t> RamSnapshot() const override { return {}; }

 private:
  NoProgress progress_;
  ByteLink link_;
  CartridgeConsole cartridge_{link_};
  bool bound_ = false;

 public:
  test::LoggingConsole logged{cartridge_};
};

// The simulated console with the demo game, and the editor over the
// cartridge link to it.
struct Bench {
  std::vector<std::uint8_t> ram = DemoGameRam();
  PortSettings settings{0x320, 0x322, kRetryLimit};
  SimCartridge cartridge{ram, settings};
  GreetingSpoiler port{cartridge, settings};
  LoggedCartridgeLink* link = nullptr;  // the editor's, once opened
  EditorBench editor{[this](LinkProgress&, Messages& messages) {
    auto made = std::make_unique<LoggedCartridgeLink>(port, settings, messages);
    link = made.get();
    return made;
  }};
};

// Bytes on the wire of each command, a greeting taking two.
std::uint32_t WireLength(const ConsoleCall& call) {
  const auto count = static_cast<std::uint32_t>(call.bytes.size());
  switch (call.kind) {
    case CallKind::read:
      return count + 26;
    case CallKind::writeBlock:
      return count + 12;
    case CallKind::writeWord32:
      return 11;
    case CallKind::writeByte:
      return 8;
    case CallKind::finish:
      return 3;
  }
  return 0;
}

// The exchange number within a command at which a write lands in memory:
// a block's data byte i at 13 + i, a word or a byte with the last byte.
constexpr std::uint32_t kBlockDataFrom = 13;

struct Command {
  ConsoleCall call;
  std::uint32_t start;  // bytes of the operation before it
};

// The operation as it runs without a fault.
struct Plan {
  std::vector<Command> commands;
  std::uint32_t total = 0;
  EditorState after;
};

// The memory the cartridge holds once it has taken in the first `answered`
// bytes of the operation.
std::vector<std::uint8_t> ExpectedRam(std::vector<std::uint8_t> ram, const Plan& plan, std::uint32_t answered) {
  for (const Command& command : plan.commands) {
    const ConsoleCall& call = command.call;
    const std::uint32_t offset =
        call.kind == CallKind::read || call.kind == CallKind::finish ? 0 : *MainRamOffset(call.address);
    switch (call.kind) {
      case CallKind::writeBlock:
        for (std::uint32_t i = 0; i < call.bytes.size(); ++i) {
          if (command.start + kBlockDataFrom + i <= answered) ram[offset + i] = call.bytes[i];
        }
        break;
      case CallKind::writeWord32:
      case CallKind::writeByte:
        if (command.start + WireLength(call) <= answered) {
          for (std::uint32_t i = 0; i < call.bytes.size(); ++i) ram[offset + i] = call.bytes[i];
        }
        break;
      case CallKind::read:
      case CallKind::finish:
        break;
    }
  }
  return ram;
}

// Runs the operation without a fault and checks that it did what it should.
Plan MakePlan(const Operation& op) {
  Bench bench;
  op.prepare(bench.editor);
  static_cast<void>(bench.editor.Said());
  const std::uint32_t base = bench.cartridge.exchangedBytes();
  const std::vector<std::uint8_t> ramBefore = bench.ram;

  // An operation that sends nothing opens the link all the same.
  static_cast<void>(bench.editor.heard(bench.editor.editor.OpenLink()));
  bench.link->logged.calls.clear();
  const Status status = op.run(bench.editor);
  EXPECT_TRUE(status.ok()) << op.name << ": " << ErrorName(status.error());

  Plan plan;
  for (const ConsoleCall& call : bench.link->logged.calls) {
    plan.commands.push_back({call, plan.total});
    plan.total += WireLength(call);
  }
  plan.after = bench.editor.State();
  // The wire lengths add up to what the cartridge saw, and memory took
  // exactly the writes.
  EXPECT_EQ(bench.cartridge.exchangedBytes() - base, plan.total) << op.name;
  EXPECT_TRUE(bench.ram == ExpectedRam(ramBefore, plan, plan.total)) << op.name;
  EXPECT_EQ(bench.editor.Said(), test::Said(op, {}, true)) << op.name;
  return plan;
}

enum class FaultKind { timeout, greeting, magic, checksum, noOk };

struct Fault {
  FaultKind kind;
  std::uint32_t at;  // timeout: the byte of the operation (from 1); greeting: the command (from 1)
};

std::string Describe(const Fault& fault) {
  switch (fault.kind) {
    case FaultKind::timeout:
      return "no answer to byte " + std::to_string(fault.at);
    case FaultKind::greeting:
      return "failed greeting of command " + std::to_string(fault.at);
    case FaultKind::magic:
      return "wrong magic";
    case FaultKind::checksum:
      return "wrong checksum";
    case FaultKind::noOk:
      return "no OK";
  }
  return "?";
}

// What the fault must lead to.
struct Outcome {
  Error error = Error::none;
  std::uint32_t answered = 0;   // bytes the cartridge took in
  std::uint32_t exchanged = 0;  // bytes the PC sent
  std::optional<Message> message;
};

Outcome Expect(const Plan& plan, const Fault& fault) {
  switch (fault.kind) {
    case FaultKind::timeout:
      // Nothing goes out after the unanswered byte, not even the finish.
      return {Error::linkTimeout, fault.at - 1, fault.at, test::kStoppedMessage};
    case FaultKind::greeting: {
      // Two 'i' and no more of the command; the finish still closes, unless
      // it was the finish whose greeting failed.
      const Command& command = plan.commands[fault.at - 1];
      const bool last = fault.at == plan.commands.size();
      return {Error::greeting, command.start + 2, command.start + 2 + (last ? 0 : 3), test::kIdError};
    }
    case FaultKind::magic:
    case FaultKind::checksum:
    case FaultKind::noOk:
      break;
  }
  for (const Command& command : plan.commands) {
    if (command.call.kind != CallKind::read) continue;
    // The first read fails: greeting, code, then the magic; or all up to
    // the checksum; or the whole read. Then the finish.
    const auto count = static_cast<std::uint32_t>(command.call.bytes.size());
    std::uint32_t sent = command.start;
    if (fault.kind == FaultKind::magic) {
      return {Error::badMagic, sent + 7, sent + 7 + 3, test::kMagicError};
    }
    if (fault.kind == FaultKind::checksum) {
      sent += count + 16;
      return {Error::badChecksum, sent, sent + 3, test::kChecksumError};
    }
    sent += count + 26;
    return {Error::noOk, sent, sent + 3,
            Message{"読込みの終わりに\"OK\"が届きませんでした。\n読み込んだデータは使いません。", "ERROR",
                    MessageKind::error}};
  }
  // An operation without a read does not meet a read fault.
  return {Error::none, plan.total, plan.total, std::nullopt};
}

// One operation with one fault, on a bench of its own.
void RunCase(const Operation& op, const Plan& plan, const Fault& fault) {
  SCOPED_TRACE(std::string(op.name) + ", " + Describe(fault));
  Bench bench;
  op.prepare(bench.editor);
  static_cast<void>(bench.editor.Said());
  const std::uint32_t base = bench.cartridge.exchangedBytes();
  const std::vector<std::uint8_t> ramBefore = bench.ram;
  const EditorState before = bench.editor.State();

  switch (fault.kind) {
    case FaultKind::timeout:
      bench.cartridge.SetFault({SimFault::Kind::busy, base + fault.at});
      break;
    case FaultKind::greeting:
      bench.port.Spoil(base + plan.commands[fault.at - 1].start + 1);
      break;
    case FaultKind::magic:
      bench.cartridge.SetFault({SimFault::Kind::magic, 0});
      break;
    case FaultKind::checksum:
      bench.cartridge.SetFault({SimFault::Kind::checksum, 0});
      break;
    case FaultKind::noOk:
      bench.cartridge.SetFault({SimFault::Kind::noOk, 0});
      break;
  }

  const Outcome expected = Expect(plan, fault);
  const Status status = op.run(bench.editor);
  EXPECT_EQ(status.error(), expected.error) << ErrorName(status.error());
  EXPECT_EQ(bench.cartridge.exchangedBytes() - base, expected.exchanged) << "bytes sent";

  const std::vector<std::uint8_t> ram = ExpectedRam(ramBefore, plan, expected.answered);
  EXPECT_TRUE(bench.ram == ram) << test::FirstDifference(bench.ram, ram);

  std::vector<Message> faultMessages;
  if (expected.message) faultMessages.push_back(*expected.message);
  EXPECT_EQ(bench.editor.Said(), test::Said(op, faultMessages, status.ok()));

  test::ExpectSameEditor(bench.editor.State(), status || !op.fillsEditor ? plan.after : before);

  // The next operation greets afresh and works.
  bench.cartridge.SetFault({});
  bench.port.Disarm();
  test::ExpectNextOperationWorks(bench.editor, ram);
  EXPECT_TRUE(bench.ram == ram);
}

// Every fault point of one kind for one operation.
std::vector<Fault> FaultPoints(const Plan& plan, FaultKind kind) {
  std::vector<Fault> points;
  switch (kind) {
    case FaultKind::timeout:
      for (std::uint32_t n = 1; n <= plan.total; ++n) points.push_back({kind, n});
      break;
    case FaultKind::greeting:
      for (std::uint32_t k = 1; k <= plan.commands.size(); ++k) points.push_back({kind, k});
      break;
    case FaultKind::magic:
    case FaultKind::checksum:
    case FaultKind::noOk:
      points.push_back({kind, 0});
      break;
  }
  return points;
}

constexpr FaultKind kFaultKinds[] = {FaultKind::timeout, FaultKind::greeting, FaultKind::magic, FaultKind::checksum,
                                     FaultKind::noOk};
constexpr const char* kFaultKindNames[] = {"EveryUnansweredByte", "EveryFailedGreeting", "WrongMagic", "WrongChecksum",
                                           "NoOk"};

class FaultMatrix : public ::testing::TestWithParam<test::MatrixRow> {};

TEST_P(FaultMatrix, LeavesEditorMemoryAndFilesAsTheFaultAllowsAndTheLinkRecovers) {
  const Operation& op = Operations()[GetParam().operation];
  const Plan plan = MakePlan(op);
  ASSERT_FALSE(HasFailure()) << "the operation without a fault";
  const std::vector<Fault> points = FaultPoints(plan, kFaultKinds[GetParam().fault]);
  ASSERT_FALSE(points.empty()) << "a case with no point to strike at";
  for (const Fault& fault : points) {
    RunCase(op, plan, fault);
    if (HasFailure()) break;  // one case in full is enough to read
  }
}

INSTANTIATE_TEST_SUITE_P(AllOperations, FaultMatrix, ::testing::ValuesIn(test::AllRows(std::size(kFaultKinds))),
                         test::RowNames(kFaultKindNames));

TEST(FaultMatrixCases, EveryOperationMeetsEveryKindOfFault) {
  test::ExpectEveryPairIsACase("FaultMatrix", kFaultKindNames);
}

}  // namespace
}  // namespace kaldor

namespace kaldor {
namespace {

// A horse write through the journal, with a byte left unanswered at every
// point of it: whenever any byte of the write reached the console, the
// journal holds the entry with what the ranges held before; a write that
// fails before the entry is on the disk changes nothing.
TEST(JournaledWriteFaults, TheJournalHoldsEveryWriteThatReachedTheConsole) {
  const auto run = [](std::uint32_t busyAt, std::vector<std::uint8_t>& ram, std::vector<JournalEntry>& entries,
                      std::uint32_t& exchanged) {
    Bench bench;
    bench.editor.ReadAndShow(3);
    bench.editor.page.speed = 200;
    bench.editor.editor.SetJournal(true);
    const std::uint32_t base = bench.cartridge.exchangedBytes();
    if (busyAt != 0) bench.cartridge.SetFault({SimFault::Kind::busy, base + busyAt});
    const Status status = bench.editor.heard(bench.editor.editor.SetHorse(test::Slot(3), bench.editor.page));
    exchanged = bench.cartridge.exchangedBytes() - base;
    ram = bench.ram;
    entries = bench.editor.heard(bench.editor.editor.JournalEntries());
    return status;
  };
  std::vector<std::uint8_t> original = DemoGameRam();
  std::vector<std::uint8_t> written;
  std::vector<JournalEntry> entries;
  std::uint32_t total = 0;
  ASSERT_TRUE(run(0, written, entries, total).ok());
  ASSERT_EQ(entries.size(), 1u);
  const JournalEntry complete = entries[0];

  for (std::uint32_t n = 1; n <= total; ++n) {
    SCOPED_TRACE("no answer to byte " + std::to_string(n));
    std::vector<std::uint8_t> ram;
    std::uint32_t exchanged = 0;
    EXPECT_FALSE(run(n, ram, entries, exchanged).ok());
    if (ram != original) {
      ASSERT_EQ(entries.size(), 1u) << "a write reached the console without its entry";
      EXPECT_EQ(entries[0].writes, complete.writes);
    }
    // Each range holds the bytes before or after, byte by byte: a failed
    // write may stop inside a range, and is reported as failed.
    for (const JournalWrite& write : complete.writes) {
      const std::uint32_t at = *MainRamOffset(write.address);
      for (std::size_t i = 0; i < write.after.size(); ++i) {
        EXPECT_TRUE(ram[at + i] == write.before[i] || ram[at + i] == write.after[i]);
      }
    }
  }
}

}  // namespace
}  // namespace kaldor
