// Leaving the game as it was: what each kind of emulator does when a client
// connects, and what kaldor sends before it closes, byte for byte, under each
// resume rule. The scripts copy what the servers were seen to do: QEMU stops a
// running guest at connect and says so with a stop reply nobody asked for;
// older DuckStation releases pause without a word, know no D and answer c
// with a bare ack; current ones name PacketSize=4000 and resume by
// themselves; PCSX-Redux offers no-ack mode and never pauses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gdb/gdb_console.h"
#include "core/gdb/stub_peers.h"
#include "support/recorders.h"
#include "support/status_print.h"

namespace kaldor {
namespace {

using std::chrono::milliseconds;
using test::Expect;
using test::Frame;
using test::Rendered;
using test::ScriptedPeer;
using test::Send;
using test::Step;

constexpr RspTimeouts kQuick{milliseconds(500), milliseconds(300)};

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kQSupported = "$qSupported:swbreak+;hwbreak+#d5";
const std::string kRead = Frame("m800ee8e4,4");
const std::vector<Step> kReadFunds = {Expect(kRead), Send("+" + Frame("87d61200")), Expect("+")};

// QEMU: a running guest is stopped when the client connects, and the stop
// reply comes at once, before anything is asked.
// The client acks the stop reply as any packet, after its first request.
std::vector<Step> QemuGreeting(bool running) {
  std::vector<Step> steps;
  if (running) steps.push_back(Send("$T02thread:01;#04"));
  steps = steps +
          std::vector<Step>{Expect(kQSupported), Send("+" + Frame("PacketSize=1000;vContSupported+;multiprocess+"))};
  if (running) steps.push_back(Expect("+"));
  return steps + std::vector<Step>{Expect("+"), Expect("$?#3f"), Send("+$T05thread:01;#07"), Expect("+")};
}

// Older DuckStation: no features, no word of the pause.
const std::vector<Step> kOldDuckStationGreeting = {Expect(kQSupported), Send("+$#00"),    Expect("+"),
                                                   Expect("$?#3f"),     Send("+$S05#b8"), Expect("+")};
const std::vector<Step> kDuckStationGreeting = {Expect(kQSupported), Send("+" + Frame("PacketSize=4000")),
                                                Expect("+"),         Expect("$?#3f"),
                                                Send("+$S05#b8"),    Expect("+")};
// PCSX-Redux: no-ack mode, and from then on no acks either way.
const std::vector<Step> kReduxGreeting = {Expect(kQSupported), Send("+" + Frame("PacketSize=47ff;QStartNoAckMode+")),
                                          Expect("+"),         Expect("$QStartNoAckMode#b0"),
                                          Send("+$OK#9a"),     Expect("+"),
                                          Expect("$?#3f"),     Send(Frame("T05thread:01;"))};
const std::vector<Step> kReduxRead = {Expect(kRead), Send(Frame("87d61200"))};

const std::vector<Step> kDetached = {Expect("$D#44"), Send("+$OK#9a"), Expect("+")};

TEST(GdbResume, LeavesTheGameAsItWas) {
  struct Case {
    const char* name;
    ResumeRule rule;
    std::vector<Step> script;  // after the last step the client must close
  };
  const Case cases[] = {
      {"QEMU stopped a running game: detached", ResumeRule::automatic, QemuGreeting(true) + kReadFunds + kDetached},
      {"QEMU, a game the user paused stays paused", ResumeRule::automatic, QemuGreeting(false) + kReadFunds},
      {"QEMU, always", ResumeRule::always, QemuGreeting(false) + kReadFunds + kDetached},
      {"QEMU, never", ResumeRule::never, QemuGreeting(true) + kReadFunds},
      {"older DuckStation cannot tell: left alone", ResumeRule::automatic, kOldDuckStationGreeting + kReadFunds},
      {"older DuckStation, always: D unknown, then c", ResumeRule::always,
       kOldDuckStationGreeting + kReadFunds +
           std::vector<Step>{Expect("$D#44"), Send("+$#00"), Expect("+"), Expect("$c#63"), Send("+")}},
      {"current DuckStation resumes by itself", ResumeRule::automatic, kDuckStationGreeting + kReadFunds},
      {"PCSX-Redux never pauses", ResumeRule::automatic, kReduxGreeting + kReduxRead},
      {"PCSX-Redux, always, without acks", ResumeRule::always,
       kReduxGreeting + kReduxRead + std::vector<Step>{Expect("$D#44"), Send("$OK#9a")}},
      {"a server that answers neither D nor c", ResumeRule::always,
       kDuckStationGreeting + kReadFunds + std::vector<Step>{Expect("$D#44"), Expect("$c#63")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages said;
    ScriptedPeer peer(c.script);
    GdbConsole console(HostPort{"127.0.0.1", peer.port()}, said, c.rule, kQuick);
    std::vector<std::uint8_t> out(4);
    EXPECT_EQ(console.read(0x800EE8E4, out), Status());
    EXPECT_EQ(console.finish(), Status());
    EXPECT_EQ(peer.Finish(), "");
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x87, 0xD6, 0x12, 0x00}));
    EXPECT_TRUE(Rendered(said).empty());
  }
}

// The stop reply QEMU sends at connect is no answer to qSupported: the
// features that follow it are, and their packet size is used.
TEST(GdbResume, TheUnaskedStopReplyShiftsNoAnswer) {
  Messages said;
  const std::vector<Step> reads = {Expect(Frame("m80000000,7fe")),
                                   Send("+" + Frame(std::string(0x7FE * 2, '1'))),
                                   Expect("+"),
                                   Expect(Frame("m800007fe,2")),
                                   Send("+" + Frame("2222")),
                                   Expect("+")};
  ScriptedPeer peer(QemuGreeting(true) + reads + kDetached);
  GdbConsole console(HostPort{"127.0.0.1", peer.port()}, said, ResumeRule::automatic, kQuick);
  std::vector<std::uint8_t> out(0x800);
  EXPECT_EQ(console.read(0x80000000, out), Status());
  EXPECT_EQ(console.finish(), Status());
  EXPECT_EQ(peer.Finish(), "");
  EXPECT_EQ(out[0x7FD], 0x11);
  EXPECT_EQ(out[0x7FE], 0x22);
}

// A failed operation still leaves the game running when the server answers,
// and sends nothing more to one that stopped answering.
TEST(GdbResume, AfterAFailure) {
  const struct {
    const char* name;
    std::vector<Step> script;
    Error error;
  } cases[] = {
      {"an error reply: still detached",
       QemuGreeting(true) + std::vector<Step>{Expect(kRead), Send("+$E14#aa"), Expect("+")} + kDetached,
       Error::linkProtocol},
      {"no answer: nothing more sent", QemuGreeting(true) + std::vector<Step>{Expect(kRead)}, Error::linkTimeout},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Messages said;
    ScriptedPeer peer(c.script);
    GdbConsole console(HostPort{"127.0.0.1", peer.port()}, said, ResumeRule::automatic, kQuick);
    std::vector<std::uint8_t> out(4);
    EXPECT_EQ(console.read(0x800EE8E4, out), Status(c.error));
    EXPECT_EQ(console.finish(), Status(c.error));
    EXPECT_EQ(peer.Finish(), "");
  }
}

// The trace shows the wire as it was, a line per packet or ack.
TEST(GdbTrace, ALinePerPacketAndAck) {
  Messages said;
  ScriptedPeer peer(QemuGreeting(true) + std::vector<Step>{Expect(kRead), Send("+" + Frame("0a\x01\\")), Expect("+")} +
                    kDetached);
  GdbConsole console(HostPort{"127.0.0.1", peer.port()}, said, ResumeRule::automatic, kQuick);
  std::vector<std::string> lines;
  console.SetTrace([&lines](std::string_view line) { lines.emplace_back(line); });
  std::vector<std::uint8_t> out(4);
  EXPECT_EQ(console.read(0x800EE8E4, out), Status(Error::linkProtocol));
  EXPECT_EQ(console.finish(), Status(Error::linkProtocol));
  EXPECT_EQ(peer.Finish(), "");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "> $qSupported:swbreak+;hwbreak+#d5",
                       "< $T02thread:01;#04",
                       "> +",
                       "< +",
                       "< $PacketSize=1000;vContSupported+;multiprocess+#b7",
                       "> +",
                       "> $?#3f",
                       "< +",
                       "< $T05thread:01;#07",
                       "> +",
                       "> " + kRead,
                       "< +",
                       "< $0a\\x01\\x5C#ee",  // a control byte and a backslash, spelled out
                       "> +",
                       "> $D#44",
                       "< +",
                       "< $OK#9a",
                       "> +",
                   }));
}

}  // namespace
}  // namespace kaldor
