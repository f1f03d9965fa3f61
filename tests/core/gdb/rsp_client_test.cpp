// The emulator link on the wire: every exchange below is the exact byte
// stream between the client and a scripted GDB server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "core/gdb/gdb_console.h"
#include "core/gdb/rsp_client.h"
#include "support/status_print.h"
#include "support/recorders.h"
#include "stub_peers.h"

namespace kaldor {
namespace {

using std::chrono::milliseconds;
using test::Expect;
using test::Frame;
using test::Message;
using test::Rendered;
using test::ScriptedPeer;
using test::Send;
using test::Step;

// Long enough for a local peer to answer, short enough for the time-out tests. The expected
// messages spell this value out as 0.5 seconds, so a change here must be made there too.
constexpr RspTimeouts kQuick{milliseconds(500), milliseconds(500)};

// Joins scripts in playing order. The left side is taken by value, so a shared script can be
// extended without being changed.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The greeting with a server that acks everything and has no no-ack mode.
std::vector<Step> Greeting(const std::string& features = "PacketSize=4000") {
  // The two digits after # are the sum of the body's characters modulo 256: S05 is 0x53 + 0x30 +
  // 0x35 = 0xB8. The features reply goes through Frame because its text varies between tests.
  return {Expect("$qSupported:swbreak+;hwbreak+#d5"),
          Send("+" + Frame(features)),
          Expect("+"),
          Expect("$?#3f"),
          Send("+$S05#b8"),
          Expect("+")};
}

// Addresses and lengths travel without leading zeros, so 1024 is written as 400. The loop runs at
// least once so that 0 gives one digit and not an empty string.
std::string Hex(std::uint32_t value) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

// Memory contents need exactly two digits per byte, unlike the numbers from Hex: 0x0A must be 0a,
// or the digits after it would pair up wrongly.
std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0xF]);
  }
  return text;
}

// The opening shared by the link's error messages. The port differs from run to run, so it has to
// be put in when the test runs.
std::string Server(std::uint16_t port) { return "エミュレータのGDBサーバー 127.0.0.1:" + std::to_string(port); }

// The peer must exist first, since its port is needed here. Under the automatic rule this greeting
// gives the client no cause to send a resume command, so the scripts below end with their last
// memory exchange.
GdbConsole ConsoleFor(const ScriptedPeer& peer, Messages& said) {
  return GdbConsole(HostPort{"127.0.0.1", peer.port()}, said, ResumeRule::automatic, kQuick);
}

TEST(RspFraming, EscapesTheFourSpecialCharactersAndSumsWhatIsSent) {
  // The characters add up to 0x300, and the low byte alone is sent, hence 00.
  EXPECT_EQ(FrameRspPacket("m800ee8e4,4"), "$m800ee8e4,4#00");
  // A special character is sent as } followed by the character ^ 0x20: # (0x23) becomes 0x03 and }
  // (0x7D) becomes ]. Frame gets the body already escaped, so the sums agree only if the client
  // adds up the escaped bytes. The literals are split because \x03b would be read as one longer
  // hex escape.
  EXPECT_EQ(FrameRspPacket("a#b$c}d*e"), Frame("a}\x03"
                                               "b}\x04"
                                               "c}]d}\x0a"
                                               "e"));
}

TEST(RspFraming, DecodesRunsAndEscapes) {
  struct Case {
    std::string body;
    bool valid;
    std::string decoded;
  };
  // In a run, the character after * stands for its code minus 29 further copies of the character
  // before it. Escapes are undone first, so a run can repeat an escaped character. A count below 3
  // is refused, as are a run or an escape with a part missing.
  const Case cases[] = {
      {"0a0*\"", true, "0a000000"},         // '"' - 29 = 5 more
      {"0* ", true, "0000"},                // the shortest run: 3 more
      {"f*~", true, std::string(98, 'f')},  // the longest: 97 more
      {"0}\x10"
       "1",
       true, "001"},            // '}' then c ^ 0x20
      {"}]*!", true, "}}}}}"},  // a run of an escaped character
      {"*!", false, ""},        // a run of nothing
      {"0*", false, ""},        // a run without its count
      {"0*\x1f", false, ""},    // a count below the shortest
      {"ab}", false, ""},       // an escape without its character
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(DecodeRspBody(c.body, out), c.valid) << c.body;
    // After a refusal the output is not compared, so callers must not rely on what it holds.
    if (c.valid) {
      EXPECT_EQ(out, c.decoded) << c.body;
    }
  }
}

TEST(GdbConsoleWire, ReadGreetsThenSendsOneMPacketAndAcksTheReply) {
  Messages said;
  // Most packets here are written out with their checksums instead of going through Frame, which
  // checks the client against fixed bytes. The greeting belongs to the first read, as nothing is
  // exchanged before an operation starts.
  ScriptedPeer peer({Expect("$qSupported:swbreak+;hwbreak+#d5"), Send("+$PacketSize=4000#f4"), Expect("+"),
                     Expect("$?#3f"), Send("+$S05#b8"), Expect("+"), Expect("$m800ee8e4,4#00"), Send("+$ffc99a3b#97"),
                     Expect("+")});
  auto console = ConsoleFor(peer, said);
  std::vector<std::uint8_t> out(4);
  EXPECT_EQ(console.read(0x800EE8E4, out), Status());
  EXPECT_EQ(console.finish(), Status());
  // The peer's result comes after finish, since a script also ends with the client closing. An
  // empty string means that the exchange went as scripted.
  EXPECT_EQ(peer.Finish(), "");
  EXPECT_THAT(out, testing::ElementsAre(0xFF, 0xC9, 0x9A, 0x3B));
  EXPECT_TRUE(Rendered(said).empty());
}

TEST(GdbConsoleWire, WritesSendOneMPacketWithTheBytesInMemoryOrder) {
  struct Case {
    const char* name;
    std::string packet;
    std::function<Status(Console&)> write;
  };
  // The block case's lambda holds this array by reference, so it must outlive the cases.
  const std::uint8_t name[] = {0x24, 0x21, 0x42};
  // The word 0x3B9AC9FF is sent as ff c9 9a 3b, the order in which the bytes lie in memory. The
  // number after the comma is the count of bytes, not of digits.
  const Case cases[] = {
      {"word, least significant byte first", "$M800ee8e4,4:ffc99a3b#b1",
       [](Console& c) { return c.writeWord32(0x800EE8E4, 0x3B9AC9FF); }},
      {"byte", "$M800ee8ec,1:2f#de", [](Console& c) { return c.writeByte(0x800EE8EC, 0x2F); }},
      {"block", Frame("M800ef467,3:242142"), [&](Console& c) { return c.writeBlock(0x800EF467, name); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages said;
    ScriptedPeer peer(Greeting() + std::vector<Step>{Expect(c.packet), Send("+$OK#9a"), Expect("+")});
    auto console = ConsoleFor(peer, said);
    EXPECT_EQ(c.write(console), Status());
    EXPECT_EQ(console.finish(), Status());
    EXPECT_EQ(peer.Finish(), "");
    EXPECT_TRUE(Rendered(said).empty());
  }
}

// How servers answer a read of 4 bytes at 0x80000010, and what the client
// makes of it.
TEST(GdbConsoleWire, RepliesTakenInStride) {
  const std::string m = Frame("m80000010,4");
  const std::string reply = Frame("0a0b0c0d");
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<std::uint8_t> plain = {0x0A, 0x0B, 0x0C, 0x0D};
  // A + or - answers one packet. After - from the server the client repeats its request; after a
  // bad checksum it sends - itself and waits for the reply again without repeating the request.
  // Stop replies and console output are acked, then passed over. E0E1E2E3 has the eight digits of
  // a four-byte answer, so its E does not make it an error. A short reply is kept and the rest
  // requested: two bytes from 0x80000010 leave two at 0x80000012.
  const Case cases[] = {
      {"ack after the reply", {Send(reply + "+"), Expect("+")}, plain},
      {"reply without an ack", {Send(reply), Expect("+")}, plain},
      {"stray acks and line noise first", {Send("++\x03+" + reply), Expect("+")}, plain},
      {"upper-case digits", {Send("+" + Frame("0A0B0C0D")), Expect("+")}, plain},
      {"upper-case data that starts with E", {Send("+" + Frame("E0E1E2E3")), Expect("+")}, {0xE0, 0xE1, 0xE2, 0xE3}},
      {"run-length encoded", {Send("+" + Frame("0a0*\"")), Expect("+")}, {0x0A, 0x00, 0x00, 0x00}},
      {"an escaped digit", {Send("+" + Frame("0a0b0c0}\x10")), Expect("+")}, {0x0A, 0x0B, 0x0C, 0x00}},
      {"stop reply first", {Send("+" + Frame("T05thread:01;")), Expect("+"), Send(reply), Expect("+")}, plain},
      {"console output first", {Send("+" + Frame("O48690a")), Expect("+"), Send(reply), Expect("+")}, plain},
      {"nack: the packet is sent again", {Send("-"), Expect(m), Send("+" + reply), Expect("+")}, plain},
      {"damaged reply: asked for again", {Send("+$0a0b0c0d#00"), Expect("-"), Send(reply), Expect("+")}, plain},
      {"short reply: the rest asked for",
       {Send("+" + Frame("0a0b")), Expect("+"), Expect(Frame("m80000012,2")), Send("+" + Frame("0c0d")), Expect("+")},
       plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages said;
    ScriptedPeer peer(Greeting() + std::vector<Step>{Expect(m)} + c.steps);
    auto console = ConsoleFor(peer, said);
    std::vector<std::uint8_t> out(4);
    // The caller sees one successful read in every case, with no message, however many packets it
    // took.
    EXPECT_EQ(console.read(0x80000010, out), Status());
    EXPECT_EQ(console.finish(), Status());
    EXPECT_EQ(peer.Finish(), "");
    EXPECT_EQ(out, c.bytes);
    EXPECT_TRUE(Rendered(said).empty());
  }
}

// Reads and writes go in pieces that fit the packet size the server names.
TEST(GdbConsoleWire, ChunksFollowThePacketSize) {
  struct Case {
    std::string features;
    std::uint32_t count;
    std::vector<std::uint32_t> reads;
    std::vector<std::uint32_t> writes;
  };
  // PacketSize is hexadecimal. With 0x100 = 256, framing takes 4 characters and a byte takes 2
  // digits, so a read gets (256 - 4) / 2 = 126 bytes. A write of 116 bytes uses 232 digits,
  // leaving 20 characters for M, address, comma, length and colon. Large sizes are capped at 4096
  // bytes, and 1024 is used when the server names none.
  const Case cases[] = {
      {"", 2500, {1024, 1024, 452}, {1024, 1024, 452}},  // older servers name none
      {"PacketSize=4000", 9000, {4096, 4096, 808}, {4096, 4096, 808}},
      {"PacketSize=47ff;qXfer:features:read+", 5000, {4096, 904}, {4096, 904}},
      {"PacketSize=100", 300, {126, 126, 48}, {116, 116, 68}},  // M carries its header too
  };
  constexpr std::uint32_t kAddress = 0x80010000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.features);
    std::vector<std::uint8_t> data(c.count);
    // i * 7 alone repeats every 256 bytes, and the larger chunks are multiples of 256, so swapped
    // chunks would look the same. Adding i / 256 makes them differ.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 256);

    std::vector<Step> script = Greeting(c.features);
    std::uint32_t offset = 0;
    // The scripted server answers with the matching slice of the data. Addresses continue from the
    // end of the previous chunk, with no gap or overlap.
    for (const std::uint32_t n : c.reads) {
      const std::vector<std::uint8_t> piece(data.begin() + offset, data.begin() + offset + n);
      script = script + std::vector<Step>{Expect(Frame("m" + Hex(kAddress + offset) + "," + Hex(n))),
                                          Send("+" + Frame(HexBytes(piece))), Expect("+")};
      offset += n;
    }
    // Writes start again at the first address. Their steps follow all the reads, matching the
    // order of the calls on the console below.
    offset = 0;
    for (const std::uint32_t n : c.writes) {
      const std::vector<std::uint8_t> piece(data.begin() + offset, data.begin() + offset + n);
      script =
          script + std::vector<Step>{Expect(Frame("M" + Hex(kAddress + offset) + "," + Hex(n) + ":" + HexBytes(piece))),
                                     Send("+$OK#9a"), Expect("+")};
      offset += n;
    }

    Messages said;
    ScriptedPeer peer(script);
    auto console = ConsoleFor(peer, said);
    std::vector<std::uint8_t> out(c.count);
    EXPECT_EQ(console.read(kAddress, out), Status());
    EXPECT_EQ(console.writeBlock(kAddress, data), Status());
    EXPECT_EQ(console.finish(), Status());
    EXPECT_EQ(peer.Finish(), "");
    EXPECT_EQ(out, data);
  }
}

TEST(GdbConsoleWire, NoAckModeWhenOffered) {
  Messages said;
  // The OK that turns acks off is still acked itself; the change applies from the next packet. An
  // ack sent after that would not match the script. The server answers in upper-case digits here,
  // while the client writes in lower case.
  ScriptedPeer peer({Expect("$qSupported:swbreak+;hwbreak+#d5"),
                     Send("+" + Frame("PacketSize=47ff;QStartNoAckMode+;multiprocess+")), Expect("+"),
                     Expect("$QStartNoAckMode#b0"), Send("+$OK#9a"), Expect("+"),
                     // From here on neither side acks.
                     Expect("$?#3f"), Send(Frame("T05thread:01;")), Expect("$m800ee8e4,4#00"), Send("$FFC99A3B#f7"),
                     Expect("$M800ee8e4,4:ffc99a3b#b1"), Send("$OK#9a")});
  auto console = ConsoleFor(peer, said);
  std::vector<std::uint8_t> out(4);
  EXPECT_EQ(console.read(0x800EE8E4, out), Status());
  EXPECT_EQ(console.writeWord32(0x800EE8E4, 0x3B9AC9FF), Status());
  EXPECT_EQ(console.finish(), Status());
  EXPECT_EQ(peer.Finish(), "");
  EXPECT_THAT(out, testing::ElementsAre(0xFF, 0xC9, 0x9A, 0x3B));
}

// After the first failure the operation sends nothing more: the writeByte
// below must not reach the server, and finish() returns the first failure.
TEST(GdbConsoleWire, FailuresStopTheOperationWithAMessage) {
  const std::string m = "$m800ee8e4,4#00";
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Error error;
    std::string message;  // after the server's name
  };
  const std::string stopped = "\n操作を中止しました。";
  // An E reply is quoted in the message, with a control byte shown as a question mark. An empty
  // reply means that the server does not know the packet. Five bytes in answer to a request for
  // four are refused, not cut to length. A request is sent at most four times: once, then again
  // after three nacks, and the fourth nack ends it.
  const Case cases[] = {
      {"E01",
       {Send("+$E01#a6"), Expect("+")},
       Error::linkProtocol,
       " がメモリの読み込み（アドレス 800EE8E4、4バイト）を拒否しました（E01）。" + stopped},
      {"E00",
       {Send("+$E00#a5"), Expect("+")},
       Error::linkProtocol,
       " がメモリの読み込み（アドレス 800EE8E4、4バイト）を拒否しました（E00）。" + stopped},
      {"error text with a control byte",
       {Send("+" + Frame("E.no\x07go")), Expect("+")},
       Error::linkProtocol,
       " がメモリの読み込み（アドレス 800EE8E4、4バイト）を拒否しました（E.no?go）。" + stopped},
      {"empty reply",
       {Send("+$#00"), Expect("+")},
       Error::linkProtocol,
       " はメモリの読み込み（m）に対応していません。" + stopped},
      {"too long a reply",
       {Send("+" + Frame("0a0b0c0d0e")), Expect("+")},
       Error::linkProtocol,
       " から理解できない応答がありました（0a0b0c0d0e）。" + stopped},
      {"no reply", {}, Error::linkTimeout, " から0.5秒以内に応答がありません。" + stopped},
      {"dropped", {test::Drop()}, Error::linkProtocol, " との接続が切れました。" + stopped},
      {"nacked for good",
       {Send("-"), Expect(m), Send("-"), Expect(m), Send("-"), Expect(m), Send("-")},
       Error::linkProtocol,
       " が送った要求を受け付けませんでした。" + stopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages said;
    ScriptedPeer peer(Greeting() + std::vector<Step>{Expect(m)} + c.steps);
    auto console = ConsoleFor(peer, said);
    std::vector<std::uint8_t> out(4);
    // The time measured takes in connecting and greeting as well as the failing read, hence a
    // limit well above the 0.5 seconds of a single wait.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(console.read(0x800EE8E4, out), Status(c.error));
    // A hung server costs the timeout, not a hang.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(console.writeByte(0x800EE8EC, 0x2F), Status(c.error));
    EXPECT_EQ(console.finish(), Status(c.error));
    EXPECT_EQ(peer.Finish(), "");
    // Three calls return the error but the user is told once, by the call that first met it.
    EXPECT_EQ(Rendered(said), std::vector<Message>({{Server(peer.port()) + c.message, "ERROR", MessageKind::error}}));
  }
}

TEST(GdbConsoleWire, RefusedWriteNamesTheRange) {
  Messages said;
  ScriptedPeer peer(Greeting() + std::vector<Step>{Expect("$M800ee8ec,1:2f#de"), Send("+$E00#a5"), Expect("+")});
  auto console = ConsoleFor(peer, said);
  EXPECT_EQ(console.writeByte(0x800EE8EC, 0x2F), Status(Error::linkProtocol));
  EXPECT_EQ(console.finish(), Status(Error::linkProtocol));
  EXPECT_EQ(peer.Finish(), "");
  ASSERT_EQ(Rendered(said).size(), 1u);
  // Writes have their own wording, and the address and byte count are those of the refused
  // request. E00 counts as a refusal even though its number is zero.
  EXPECT_EQ(Rendered(said)[0].text, Server(peer.port()) +
                                        " がメモリへの書き込み（アドレス 800EE8EC、1バイト）を拒否しました（E00）。"
                                        "\n操作を中止しました。");
}

TEST(GdbConsoleWire, EachOperationHasItsOwnConnection) {
  // The first operation fails at its read; its write is never sent. The
  // next one connects and greets anew.
  Messages said;
  // Reconnect marks where the first connection must end. Greeting appears twice because nothing
  // learned from a server is carried over to the next connection.
  ScriptedPeer peer(Greeting() +
                    std::vector<Step>{Expect("$m800ee8e4,4#00"), Send("+$E01#a6"), Expect("+"), test::Reconnect()} +
                    Greeting() + std::vector<Step>{Expect("$M800ee8e4,4:ffc99a3b#b1"), Send("+$OK#9a"), Expect("+")});
  auto console = ConsoleFor(peer, said);
  std::vector<std::uint8_t> out(4);
  EXPECT_EQ(console.read(0x800EE8E4, out), Status(Error::linkProtocol));
  // The same write is refused here and succeeds after finish: finish returns the stored failure
  // and also clears it. A caller that left finish out would stay stuck on the old error.
  EXPECT_EQ(console.writeWord32(0x800EE8E4, 0x3B9AC9FF), Status(Error::linkProtocol));
  EXPECT_EQ(console.finish(), Status(Error::linkProtocol));
  EXPECT_EQ(console.writeWord32(0x800EE8E4, 0x3B9AC9FF), Status());
  EXPECT_EQ(console.finish(), Status());
  EXPECT_EQ(peer.Finish(), "");
  EXPECT_EQ(Rendered(said).size(), 1u);
}

TEST(GdbConsoleConnect, NoServerAtThePort) {
  std::uint16_t port = 0;
  {
    // Taking a port from a listener and then closing it gives a number with nothing listening,
    // without hard-coding one.
    test::StubListener closedAgain;
    port = closedAgain.port();
  }
  Messages said;
  GdbConsole console(HostPort{"127.0.0.1", port}, said, ResumeRule::automatic, kQuick);
  std::vector<std::uint8_t> out(4);
  EXPECT_EQ(console.read(0x800EE8E4, out), Status(Error::linkUnavailable));
  // A failed connection is remembered like any other failure, so this call adds no second message.
  EXPECT_EQ(console.writeByte(0x800EE8EC, 1), Status(Error::linkUnavailable));
  EXPECT_EQ(console.finish(), Status(Error::linkUnavailable));
  ASSERT_EQ(Rendered(said).size(), 1u);
  // The start and end are compared and the reason in the brackets is left open.
  EXPECT_THAT(Rendered(said)[0].text, testing::StartsWith(Server(port) + " に接続できません（"));
  EXPECT_THAT(Rendered(said)[0].text, testing::EndsWith("）。\nエミュレータでGDBサーバーが有効になっているか、"
                                                        "ホストとポート番号が合っているか確認してください。"));
  EXPECT_EQ(Rendered(said)[0].caption, "ERROR");
}

TEST(GdbConsoleConnect, AServerThatNeverGreetsIsATimeout) {
  Messages said;
  // The request is taken and never answered. The message is the one given when a read goes
  // unanswered, so a silent server reads the same at either stage.
  ScriptedPeer peer({Expect("$qSupported:swbreak+;hwbreak+#d5")});
  auto console = ConsoleFor(peer, said);
  std::vector<std::uint8_t> out(4);
  EXPECT_EQ(console.read(0x800EE8E4, out), Status(Error::linkTimeout));
  EXPECT_EQ(console.finish(), Status(Error::linkTimeout));
  EXPECT_EQ(peer.Finish(), "");
  ASSERT_EQ(Rendered(said).size(), 1u);
  EXPECT_EQ(Rendered(said)[0].text, Server(peer.port()) + " から0.5秒以内に応答がありません。\n操作を中止しました。");
}

// The user stops a wait: the operation ends at once, as a silent server's
// does, with words of its own, and nothing more is sent. Each wait is shown
// against its own time-out: the bar starts again for the reply after the
// connection was made.
TEST(GdbConsoleConnect, AWaitTheUserStopsEndsTheOperation) {
  Messages said;
  ScriptedPeer peer({Expect("$qSupported:swbreak+;hwbreak+#d5")});
  auto console = ConsoleFor(peer, said);
  test::StoppingProgress progress(2);
  // Must come before the read, because connecting is already one of the waits to be shown.
  console.Watch(progress);
  std::vector<std::uint8_t> out(4);
  // Stopping shares the error code of a time-out, so code that needs to tell them apart cannot do
  // it by status; the difference is in the message.
  EXPECT_EQ(console.read(0x800EE8E4, out), Status(Error::linkTimeout));
  EXPECT_EQ(console.finish(), Status(Error::linkTimeout));
  EXPECT_EQ(peer.Finish(), "");
  EXPECT_EQ(Rendered(said),
            (std::vector<Message>{{Server(peer.port()) + " の応答を待つのをやめました。\n操作を中止しました。", "ERROR",
                                   MessageKind::error}}));
  // Connecting, then the greeting's reply: two waits, each from 0.
  EXPECT_TRUE(test::WaitsRunForward(progress, kQuick.reply, 2));
}

}  // namespace
}  // namespace kaldor
