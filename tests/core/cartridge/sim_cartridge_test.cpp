/*
 * Runs the real link, commands and console against SimCartridge, a simulated cartridge working on
 * a plain RAM vector, in place of scripted replies. Bytes travel from a command through ByteLink
 * to the simulated ports, and the tests compare the RAM, the exchange counter and the recorded
 * messages afterwards. The counter and the RAM-changed flag build up over the life of one SimLink,
 * so expected counts add up across commands and each scenario starts with a fresh one. The later
 * tests inject faults and check that the following operation recovers.
 */
#include "core/cartridge/sim_cartridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "core/cartridge/cartridge_console.h"
#include "core/console/main_ram.h"
#include "core/cartridge/link_commands.h"
#include "scripted_port.h"

namespace kaldor::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Offset into RAM of the test pattern; kAddress is the same spot as the console addresses it,
// 0x800EE8E4.
constexpr std::uint32_t kOffset = 0x0EE8E4;
constexpr std::uint32_t kAddress = 0x80000000 + kOffset;

// The PC's side of the link over a simulated cartridge and its RAM.
struct SimLink {
  // The 256 pattern bytes all differ, so a read from a slightly wrong address cannot match by
  // chance. The rest of RAM stays zero, which the write tests rely on.
  SimLink() { std::iota(ram.begin() + kOffset, ram.begin() + kOffset + 256, std::uint8_t{0}); }

  // Members are built in the order declared, so ram and settings must come before sim, and sim,
  // progress and said before link. The simulator works on this very vector: its writes show up
  // here, and changes made here show up in reads.
  std::vector<std::uint8_t> ram = std::vector<std::uint8_t>(kMainRamSize);
  PortSettings settings;
  SimCartridge sim{ram, settings};
  RecordingProgress progress;
  Messages said;
  ByteLink link{sim, settings, progress, said};
  LinkCommands commands{link};
  CartridgeConsole console{link};

  // Unlike a bare ReadMemory, this also closes the transfer, which adds three exchanges (i, n,
  // 0x0D) to the 26 plus data of the read.
  Status ReadOperation(std::uint32_t address, Bytes& out) {
    return RunOperation(console, [&] { return console.read(address, out); });
  }
  // The range must lie inside RAM, as nothing is checked here.
  Bytes Ram(std::uint32_t offset, std::size_t count) const {
    return Bytes(ram.begin() + offset, ram.begin() + offset + static_cast<std::ptrdiff_t>(count));
  }
};

TEST(SimCartridge, ReadsAnyMirrorWithTheExchangeCountsOfTheWire) {
  for (const std::uint32_t base : kMainRamMirrors) {
    SCOPED_TRACE(base);
    SimLink s;
    Bytes record(92);
    EXPECT_EQ(s.commands.ReadMemory(base + kOffset, record), Status());
    EXPECT_EQ(record, s.Ram(kOffset, 92));
    EXPECT_EQ(s.sim.exchangedBytes(), 92u + 26u);

    EXPECT_EQ(s.commands.ReadMemory(base + kOffset, {}), Status());
    // The counter carries on from the first read: 92 + 26 = 118, then 17 for an empty read that is
    // answered OK straight away.
    EXPECT_EQ(s.sim.exchangedBytes(), 118u + 17u);
    EXPECT_FALSE(s.sim.ramChanged());
    EXPECT_THAT(Rendered(s.said), IsEmpty());
  }
}

TEST(SimCartridge, WritesLandInRamThroughEveryMirror) {
  for (const std::uint32_t base : kMainRamMirrors) {
    SCOPED_TRACE(base);
    SimLink s;
    const std::uint32_t exchangedBefore = s.sim.exchangedBytes();
    EXPECT_EQ(s.commands.WriteBlock(base + 0x100, Bytes{0xA1, 0xA2, 0xA3}), Status());
    EXPECT_EQ(s.commands.WriteByte(base + 0x200, 0x5A).status, Status());
    EXPECT_EQ(s.commands.WriteWord32(base + 0x300, 0x3B9AC9FF).status, Status());
    EXPECT_EQ(s.commands.FinishTransfer().status, Status());

    EXPECT_EQ(s.sim.exchangedBytes() - exchangedBefore, (3u + 12u) + 8u + 11u + 3u);
    // Reading one byte more than was written shows that the write stopped where it should; the
    // single byte below is checked on both sides.
    EXPECT_EQ(s.Ram(0x100, 4), (Bytes{0xA1, 0xA2, 0xA3, 0x00}));
    EXPECT_EQ(s.Ram(0x1FF, 3), (Bytes{0x00, 0x5A, 0x00}));
    // Console memory holds the word least significant byte first.
    EXPECT_EQ(s.Ram(0x300, 5), (Bytes{0xFF, 0xC9, 0x9A, 0x3B, 0x00}));
    EXPECT_TRUE(s.sim.ramChanged());
  }
}

TEST(SimCartridge, RamChangedOnlyWhenABytePutThereDiffers) {
  SimLink s;
  Bytes buffer(4);
  EXPECT_EQ(s.ReadOperation(kAddress, buffer), Status());
  // The flag compares values and does not merely note that a write took place, so zeros written
  // over zeros leave it unset.
  EXPECT_EQ(s.commands.WriteBlock(0x80000000, Bytes{0, 0}), Status());  // already zero
  EXPECT_FALSE(s.sim.ramChanged());
  EXPECT_EQ(s.commands.WriteBlock(0x80000000, Bytes{0, 1}), Status());
  EXPECT_TRUE(s.sim.ramChanged());
}

TEST(SimCartridge, AddressesOutsideRamReadAsZeroAndIgnoreWrites) {
  SimLink s;
  // The first address past the end of RAM. The exchange itself succeeds, so the status gives no
  // hint that the bytes were dropped.
  EXPECT_EQ(s.commands.WriteBlock(0x80200000, Bytes{1, 2}), Status());
  EXPECT_EQ(s.commands.WriteWord32(0x1F000000, 0xFFFFFFFF).status, Status());
  EXPECT_EQ(s.commands.WriteByte(0xBFC00000, 0x77).status, Status());
  EXPECT_FALSE(s.sim.ramChanged());

  s.ram[kMainRamSize - 2] = 0x11;
  s.ram[kMainRamSize - 1] = 0x22;
  Bytes buffer(4, 0xEE);
  // Starts two bytes before the end. The read still passes its checksum, so the zeros supplied
  // beyond RAM count as ordinary data.
  EXPECT_EQ(s.commands.ReadMemory(0x801FFFFE, buffer), Status());  // runs off the end
  EXPECT_EQ(buffer, (Bytes{0x11, 0x22, 0x00, 0x00}));
}

TEST(SimCartridge, ClearsItsBusyBitOnTheKthPoll) {
  SimLink s;
  s.sim.SetPollsToAnswer(3);
  Bytes buffer(4);
  EXPECT_EQ(s.commands.ReadMemory(kAddress, buffer), Status());
  EXPECT_EQ(buffer, s.Ram(kOffset, 4));
  // Each byte left the bar two steps on before it was cleared.
  EXPECT_EQ(s.progress.positionsAtClear.size(), 30u);
  EXPECT_THAT(s.progress.positionsAtClear, Each(2u));

  // A PC that polls fewer times gives up; the cartridge starts over with the
  // next greeting.
  s.settings.retryLimit = 2;
  EXPECT_EQ(s.ReadOperation(kAddress, buffer), Status(Error::linkTimeout));
  EXPECT_THAT(Rendered(s.said), ElementsAre(kStoppedMessage));
  // A limit equal to the poll count is just enough, because the answer may come on the last
  // allowed poll.
  s.settings.retryLimit = 3;
  EXPECT_EQ(s.ReadOperation(kAddress + 4, buffer), Status());
  EXPECT_EQ(buffer, s.Ram(kOffset + 4, 4));
}

TEST(SimCartridge, AnswersAtOnceToAPcThatDoesNotPoll) {
  SimLink s;
  // A negative limit makes the link read the data port without looking at the status, so the five
  // polls set below must not hold back the answer.
  s.settings.retryLimit = -1;
  s.sim.SetPollsToAnswer(5);
  Bytes buffer(3);
  EXPECT_EQ(s.ReadOperation(kAddress, buffer), Status());
  EXPECT_EQ(buffer, s.Ram(kOffset, 3));
}

TEST(SimCartridge, ListensOnlyOnThePortPairInForce) {
  SimLink s;
  s.settings = {0x378, 0x37A, 2000};
  // Port 0x320 is no longer the data port, so this byte must not count as an exchange or start a
  // greeting.
  s.sim.WritePort(0x320, 'i');
  EXPECT_EQ(s.sim.exchangedBytes(), 0u);
  EXPECT_EQ(s.sim.ReadPort(0x320), 0xFF);
  EXPECT_EQ(s.sim.ReadPort(0x322), 0xFF);

  s.sim.WritePort(0x378, 'i');
  EXPECT_EQ(s.sim.exchangedBytes(), 1u);
  // Only bit 0, the busy bit, is checked, because the other status bits carry no meaning for the
  // link.
  EXPECT_EQ(s.sim.ReadPort(0x37A) & 1, 0);
  EXPECT_EQ(s.sim.ReadPort(0x378), 'd');

  Bytes buffer(2);
  EXPECT_EQ(s.ReadOperation(kAddress, buffer), Status());  // starts over with 'i'
  EXPECT_EQ(buffer, s.Ram(kOffset, 2));
}

const Message kNoOkReport{"読込みの終わりに\"OK\"が届きませんでした。\n読み込んだデータは使いません。", "ERROR",
                          MessageKind::error};

struct FaultCase {
  const char* fault;
  Error result;
  // A clean read takes 30 exchanges and its close 3. With greet, both greetings need a second 'i',
  // giving 31 + 4. With greet-fail, read and close each send 'i' twice and each report it. After
  // busy=6 the close sends nothing, so the count stays at 6.
  std::uint32_t exchanged;  // by a 4-byte read and its close
  std::vector<Message> messages;
};

class SimFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SimFaults, ReadOperationFailsAsTheCartridgeMisbehaves) {
  const FaultCase& c = GetParam();
  SimLink s;
  const std::optional<SimFault> fault = ParseSimFault(c.fault);
  // Stops the test here if the word is not recognised, since the fault is dereferenced next.
  ASSERT_TRUE(fault);
  s.sim.SetFault(*fault);
  Bytes buffer(4, 0xEE);

  EXPECT_EQ(s.ReadOperation(kAddress, buffer), Status(c.result));
  EXPECT_EQ(s.sim.exchangedBytes(), c.exchanged);
  EXPECT_EQ(Rendered(s.said), c.messages);
}

// A close of 3 exchanges after a failed read shows the cartridge was back
// waiting for a greeting.
INSTANTIATE_TEST_SUITE_P(SimCartridge, SimFaults,
                         ::testing::Values(FaultCase{"greet", Error::none, 31 + 4, {}},
                                           FaultCase{"greet-fail", Error::greeting, 2 + 2, {kIdError, kIdError}},
                                           FaultCase{"magic", Error::badMagic, 7 + 3, {kMagicError}},
                                           FaultCase{"checksum", Error::badChecksum, 15 + 4 + 1 + 3, {kChecksumError}},
                                           FaultCase{"no-ok", Error::noOk, 30 + 3, {kNoOkReport}},
                                           FaultCase{"busy=6", Error::linkTimeout, 6, {kStoppedMessage}}),
                         [](const auto& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so busy=6 becomes busy_6.
                           std::string name = param.param.fault;
                           for (char& ch : name) {
                             if (ch == '-' || ch == '=') ch = '_';
                           }
                           return name;
                         });

TEST(SimCartridge, NoOkAlsoSpoilsAnEmptyRead) {
  SimLink s;
  s.sim.SetFault({SimFault::Kind::noOk, 0});
  EXPECT_EQ(s.commands.ReadMemory(kAddress, {}), Status(Error::noOk));
  // Without OK after the count, the read goes on as an empty block up to its closing letters, 17 +
  // 11 = 28 exchanges, and these are spoiled as well.
  EXPECT_EQ(s.sim.exchangedBytes(), 28u);
}

TEST(SimCartridge, BusyCountsAcrossCommandsAndTheNextOperationRecovers) {
  SimLink s;
  s.sim.SetFault({SimFault::Kind::busy, 32});  // the close's 'n', after a 30-byte read
  Bytes buffer(4);
  EXPECT_EQ(s.ReadOperation(kAddress, buffer), Status(Error::linkTimeout));
  // The read had finished before its close timed out, so the buffer is filled although the
  // operation failed.
  EXPECT_EQ(buffer, s.Ram(kOffset, 4));
  EXPECT_EQ(s.sim.exchangedBytes(), 32u);

  // The count is now past 32, so the fault does not strike again and this read and its close go
  // through.
  EXPECT_EQ(s.ReadOperation(kAddress + 8, buffer), Status());
  EXPECT_EQ(buffer, s.Ram(kOffset + 8, 4));
  EXPECT_THAT(Rendered(s.said), ElementsAre(kStoppedMessage));
}

TEST(ParseSimFault, AcceptsTheFaultWordsOnly) {
  using Kind = SimFault::Kind;
  struct {
    const char* text;
    // Empty for text that must be rejected; n is then not looked at.
    std::optional<Kind> kind;
    std::uint32_t n;
  } const cases[] = {
      {"busy=1", Kind::busy, 1},
      {"busy=4294967295", Kind::busy, 4294967295u},
      {"greet", Kind::greet, 0},
      {"greet-fail", Kind::greetFail, 0},
      {"magic", Kind::magic, 0},
      {"checksum", Kind::checksum, 0},
      {"no-ok", Kind::noOk, 0},
      {"busy=0", {}, 0},
      {"busy=", {}, 0},
      {"busy", {}, 0},
      {"busy=-1", {}, 0},
      {"busy=+3", {}, 0},
      {"busy=3x", {}, 0},
      {"busy=4294967296", {}, 0},
      {"Greet", {}, 0},
      {"no_ok", {}, 0},
      {"", {}, 0},
  };
  // A fault word must match in full and in case. The number after busy= is plain digits from 1 to
  // 4294967295, the largest 32-bit value, so zero, a sign, trailing text and 4294967296 are all
  // refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<SimFault> fault = ParseSimFault(c.text);
    // Asserted rather than expected, so that c.kind is known to hold a value when it is
    // dereferenced below.
    ASSERT_EQ(fault.has_value(), c.kind.has_value());
    if (fault) {
      EXPECT_EQ(fault->kind, *c.kind);
      EXPECT_EQ(fault->n, c.n);
    }
  }
}

}  // namespace
}  // namespace kaldor::test
