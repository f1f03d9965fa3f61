// The ranch and horse operations over the emulator link give what they give
// on the simulated console, and leave the same memory behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game/demo_game.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/console/main_ram.h"
#include "core/link/console_link.h"
#include "support/status_print.h"
#include "support/recorders.h"
#include "core/gdb/stub_peers.h"

namespace kaldor {
namespace {

using test::Rendered;

// The link is declared last, so it is destroyed first, while the messages, progress and settings
// it was opened with still exist. A failed Open is recorded but leaves link null, which console()
// does not check.
struct Link {
  Messages said;
  NoProgress progress;
  PortSettings settings;
  std::unique_ptr<ConsoleLink> link;

  explicit Link(const LinkPlan& plan) {
    link = ConsoleLink::Open(plan, settings, progress, said);
    EXPECT_TRUE(link);
    if (link) {
      EXPECT_EQ(link->Bind(), Status());
    }
  }
  Console& console() { return link->console(); }
};

LinkPlan SimDemo() {
  LinkPlan plan;
  plan.kind = LinkKind::sim;
  return plan;
}

LinkPlan Gdb(std::uint16_t port) {
  LinkPlan plan;
  plan.kind = LinkKind::gdb;
  plan.gdbAddress = "127.0.0.1:" + std::to_string(port);
  return plan;
}

// Runs one operation on both consoles; both must agree on status and result.
template <typename Result, typename Operation>
void Both(Link& sim, Link& gdb, Operation operation) {
  Result onSim{};
  Result onGdb{};
  // Each status is held against success rather than against the other, so that the same failure on
  // both consoles does not pass as agreement.
  const Status simStatus = operation(sim, onSim);
  const Status gdbStatus = operation(gdb, onGdb);
  EXPECT_EQ(simStatus, Status());
  EXPECT_EQ(gdbStatus, Status());
  EXPECT_EQ(onSim, onGdb);
}

TEST(GdbLink, OperationsMatchTheSimulatedConsole) {
  test::RamPeer peer(DemoGameRam(), "PacketSize=4000");
  Link sim(SimDemo());
  Link gdb(Gdb(peer.port()));
  ASSERT_TRUE(sim.link && gdb.link);

  const auto readFunds = [](Link& l, std::int32_t& funds) { return ReadFunds(l.console(), funds); };
  const auto readCalendar = [](Link& l, Calendar& c) { return ReadCalendar(l.console(), c); };
  // Horse 1 lies below the base: 0x800f1370 - 0x960 = 0x800f0a10, the address the peer sees in the
  // horse read checked below.
  const std::uint32_t horse1 = HorseRecordAddress(kDefaultHorseBase, 1, Stride::down);
  const auto readHorse = [horse1](Link& l, CurrentHorse& h) { return ReadHorse(l.console(), horse1, h, l.said); };
  const auto writes = [&](auto write) {
    EXPECT_EQ(write(sim), Status());
    EXPECT_EQ(write(gdb), Status());
  };

  Both<std::int32_t>(sim, gdb, readFunds);
  // The leading spaces are accepted, and -5 travels as 0xFFFFFFFB, least significant byte first:
  // fbffffff in the packet.
  writes([](Link& l) { return WriteFunds(l.console(), "  -5", l.said); });
  Both<std::int32_t>(sim, gdb, readFunds);
  Both<Calendar>(sim, gdb, readCalendar);
  // 12 and 4 share one byte: (12 - 1) * 4 + (4 - 1) = 47, the 2f checked below.
  writes([](Link& l) { return WriteCalendar(l.console(), 12, 4); });
  Both<Calendar>(sim, gdb, readCalendar);
  Both<CurrentHorse>(sim, gdb, readHorse);

  CurrentHorse edited;
  // Read from the simulated console alone, so the peer sees no connection for it and the count
  // below stays at nine.
  EXPECT_EQ(ReadHorse(sim.console(), horse1, edited, sim.said), Status());
  // The XOR changes this byte whatever the demo game holds there, so a horse write lost on one
  // side leaves the two memories different.
  edited.currentHorse.bytes()[20] ^= 0x5A;
  edited.currentHorseName[0] = 0x30;
  writes([&](Link& l) { return WriteHorse(l.console(), horse1, edited, l.said); });
  Both<CurrentHorse>(sim, gdb, readHorse);

  peer.Stop();
  EXPECT_TRUE(peer.ram() == sim.link->RamSnapshot());
  EXPECT_TRUE(Rendered(gdb.said).empty());

  // One connection per operation; the horse read is two reads in one.
  ASSERT_EQ(peer.connections().size(), 9u);
  EXPECT_EQ(peer.connections()[0], std::vector<std::string>({"m800ee8e4,4"}));
  EXPECT_EQ(peer.connections()[1], std::vector<std::string>({"M800ee8e4,4:fbffffff"}));
  EXPECT_EQ(peer.connections()[4], std::vector<std::string>({"M800ee8ec,1:2f"}));
  EXPECT_EQ(peer.connections()[6].size(), 2u);
  EXPECT_EQ(peer.connections()[6][0], "m800f0a10,5c");
}

// A refusal anywhere in a read leaves what the user sees as it was, also
// when part of the operation's data had already arrived.
TEST(GdbLink, AFailedReadChangesNothing) {
  using test::Expect;
  using test::Frame;
  using test::Send;
  // Each packet ends in the sum of its payload's bytes modulo 256, in hex: S05 gives 0x53 + 0x30 +
  // 0x35 = 0xb8. Every connection begins with this greeting, so the script plays it twice.
  const std::vector<test::Step> greeting = {Expect("$qSupported:swbreak+;hwbreak+#d5"),
                                            Send("+" + Frame("PacketSize=4000")),
                                            Expect("+"),
                                            Expect("$?#3f"),
                                            Send("+$S05#b8"),
                                            Expect("+")};
  std::vector<test::Step> script = greeting;
  for (const auto& step : {Expect(Frame("m800ee8e4,4")), Send("+$E01#a6"), Expect("+"), test::Reconnect()}) {
    script.push_back(step);
  }
  script.insert(script.end(), greeting.begin(), greeting.end());
  // The record of horse 0 arrives (name index 0), its name is refused.
  for (const auto& step : {Expect(Frame("m800f1370,5c")), Send("+" + Frame("11110000" + std::string(176, '1'))),
                           Expect("+"), Expect(Frame("m800ef467,9")), Send("+$E00#a5"), Expect("+")}) {
    // The record's reply is 8 + 176 = 184 hex digits, the 92 bytes asked for. Bytes 2 and 3 hold
    // the zero name index.
    script.push_back(step);
  }
  test::ScriptedPeer peer(script);
  Link gdb(Gdb(peer.port()));

  std::int32_t funds = 77;
  EXPECT_EQ(ReadFunds(gdb.console(), funds), Status(Error::linkProtocol));
  EXPECT_EQ(funds, 77);

  CurrentHorse horse;
  // The reply carries 0x11 for this byte, so a record copied before its name arrived would show.
  horse.currentHorse.bytes()[10] = 0x42;
  const CurrentHorse before = horse;
  EXPECT_EQ(ReadHorse(gdb.console(), kDefaultHorseBase, horse, gdb.said), Status(Error::linkProtocol));
  EXPECT_EQ(horse, before);

  EXPECT_EQ(peer.Finish(), "");
  // ReadFunds is handed no Messages, so word of its refusal can reach said only through the link
  // that was opened with it.
  EXPECT_EQ(Rendered(gdb.said).size(), 2u);
}

}  // namespace
}  // namespace kaldor
