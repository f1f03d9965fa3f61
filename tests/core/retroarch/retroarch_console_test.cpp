// The RetroArch link on the wire: every exchange below is the exact
// datagrams between the client and a stand-in of RetroArch's command port.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/retroarch/commands.h"
#include "core/retroarch/retroarch_console.h"
#include "core/game/demo_game.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "support/recorders.h"
#include "support/status_print.h"
#include "udp_peers.h"

namespace kaldor {
namespace {

using std::chrono::milliseconds;
using test::Message;
using test::Rendered;
using test::Script;
using test::UdpPeer;

// Where a reply is lost on purpose: the resend comes soon, and silence is
// given up on soon.
constexpr RetroArchTimeouts kQuick{milliseconds(150), milliseconds(400)};
// Where every datagram is counted: no resend unless a local peer is silent
// for far longer than a busy machine (Wine, the other core loaded) keeps a
// reply back, which the default retry of 250 ms is not.
constexpr RetroArchTimeouts kCounted{milliseconds(3000), milliseconds(9000)};
const std::string kStatus = "GET_STATUS PLAYING playstation,Game,crc32=0\n";

// The name that opens every error text of the link. The port is known only once the peer exists,
// so expected messages are built at run time.
std::string Server(const UdpPeer& peer) { return "RetroArch（127.0.0.1:" + std::to_string(peer.port()) + "）"; }

TEST(RetroArchCommands, RequestsAreWrittenAsRetroArchReadsThem) {
  // The address is hexadecimal without a prefix and the count decimal, as 4096 on the next line
  // shows.
  EXPECT_EQ(ReadRequest(0xEE8E4, 4), "READ_CORE_MEMORY ee8e4 4");
  EXPECT_EQ(ReadRequest(0, 4096), "READ_CORE_MEMORY 0 4096");
  const std::array<std::uint8_t, 3> bytes = {0x01, 0xAB, 0x00};
  // No blank after the last byte: one would make RetroArch write zeros.
  EXPECT_EQ(WriteRequest(0x1FFFFD, bytes), "WRITE_CORE_MEMORY 1ffffd 01 AB 00");
}

TEST(RetroArchCommands, RepliesAreReadByCommandAndAddress) {
  struct Case {
    const char* datagram;
    bool parsed;
    RetroArchReply::Command command;
    std::uint32_t address;
    std::vector<std::uint8_t> bytes;
    std::size_t written;
    const char* error;  // nullptr: none
  };
  using C = RetroArchReply::Command;
  const Case cases[] = {
      {"READ_CORE_MEMORY ee8e4 87 D6 12 00\n", true, C::read, 0xEE8E4, {0x87, 0xD6, 0x12, 0x00}, 0, nullptr},
      {"READ_CORE_MEMORY 000EE8E4 0a\n", true, C::read, 0xEE8E4, {0x0A}, 0, nullptr},  // a number, not a text
      {"READ_CORE_MEMORY 1ffffe 5A A5", true, C::read, 0x1FFFFE, {0x5A, 0xA5}, 0, nullptr},
      {"READ_CORE_MEMORY ee8e4 -1 no memory map defined\n", true, C::read, 0xEE8E4, {}, 0, "no memory map defined"},
      {"WRITE_CORE_MEMORY f0a10 92\n", true, C::write, 0xF0A10, {}, 92, nullptr},
      {"WRITE_CORE_MEMORY ee8e4 -1 descriptor data is readonly\n",
       true,
       C::write,
       0xEE8E4,
       {},
       0,
       "descriptor data is readonly"},
      {"READ_CORE_MEMORY ee8e4 8\n", false, C::read, 0, {}, 0, nullptr},  // a byte of one digit
      {"READ_CORE_MEMORY ee8e4 8G\n", false, C::read, 0, {}, 0, nullptr},
      {"READ_CORE_MEMORY zz 00\n", false, C::read, 0, {}, 0, nullptr},
      {"WRITE_CORE_MEMORY ee8e4 4 4\n", false, C::write, 0, {}, 0, nullptr},
      {"READ_CORE_MEMORY ee8e4 00\nREAD_CORE_MEMORY 0 00", false, C::read, 0, {}, 0, nullptr},
      {"1.14.0\n", false, C::read, 0, {}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.datagram);
    const auto reply = ParseReply(c.datagram);
    ASSERT_EQ(reply.has_value(), c.parsed);
    if (!reply) continue;
    EXPECT_EQ(reply->command, c.command);
    EXPECT_EQ(reply->address, c.address);
    EXPECT_EQ(reply->bytes, c.bytes);
    EXPECT_EQ(reply->written, c.written);
    EXPECT_EQ(reply->error.value_or("-"), c.error == nullptr ? "-" : c.error);
  }
  const auto status = ParseReply("GET_STATUS CONTENTLESS\n");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->status, "CONTENTLESS");
}

// One operation: the status and the first request share a datagram, the
// writes go out with what follows them, and the mirrors all name the same
// offset.
TEST(RetroArchConsoleWire, AnOperationIsAsFewDatagramsAsItCanBe) {
  Script script({
      {"GET_STATUS\nREAD_CORE_MEMORY ee8e4 4", {kStatus, "READ_CORE_MEMORY ee8e4 87 D6 12 00\n"}},
      {"WRITE_CORE_MEMORY ee8e4 01 02 03 04\nWRITE_CORE_MEMORY ee8ec 2F\nREAD_CORE_MEMORY ee8e4 4",
       {"WRITE_CORE_MEMORY ee8e4 4\n", "WRITE_CORE_MEMORY ee8ec 1\n", "READ_CORE_MEMORY ee8e4 01 02 03 04\n"}},
      {"WRITE_CORE_MEMORY f0a10 AA", {"WRITE_CORE_MEMORY f0a10 1\n"}},
  });
  UdpPeer peer([&script](const std::string& d) { return script(d); });
  Messages said;
  RetroArchConsole console(HostPort{"127.0.0.1", peer.port()}, said, kCounted);
  std::array<std::uint8_t, 4> out{};
  EXPECT_EQ(console.read(0x800EE8E4, out), Status());
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0x87, 0xD6, 0x12, 0x00}));
  EXPECT_EQ(console.writeWord32(0xA00EE8E4, 0x04030201), Status());
  EXPECT_EQ(console.writeByte(0x000EE8EC, 0x2F), Status());
  EXPECT_EQ(console.read(0x800EE8E4, out), Status());
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
  const std::uint8_t last = 0xAA;
  EXPECT_EQ(console.writeBlock(0x800F0A10, std::span(&last, 1)), Status());
  EXPECT_EQ(console.finish(), Status());
  EXPECT_EQ(script.Problem(), "");
  EXPECT_EQ(console.datagramsSent(), 3u);
  EXPECT_TRUE(Rendered(said).empty());
}

// A horse written as the game's horse write does: record and name in one
// datagram, which RetroArch runs between two frames.
TEST(RetroArchConsoleWire, AHorseWriteIsOneDatagram) {
  test::RamServer ram(DemoGameRam());
  UdpPeer peer([&ram](const std::string& d) { return ram.Answer(d); });
  Messages said;
  RetroArchConsole console(HostPort{"127.0.0.1", peer.port()}, said, kCounted);
  CurrentHorse horse;
  ASSERT_EQ(ReadHorse(console, 0x800F0A10, horse, said), Status());
  const std::size_t beforeWrite = peer.received().size();
  horse.currentHorse.setSpeed(200);
  ASSERT_EQ(WriteHorse(console, 0x800F0A10, horse, said), Status());
  const auto received = peer.received();
  ASSERT_EQ(received.size(), beforeWrite + 1);
  const auto lines = test::Lines(received.back());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "GET_STATUS");
  EXPECT_TRUE(lines[1].starts_with("WRITE_CORE_MEMORY f0a10 ")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("WRITE_CORE_MEMORY ef482 ")) << lines[2];
  EXPECT_EQ(ram.ram()[0xF0A10 + HorseRecord::kSpeed], 200);
}

// Large reads and writes go in pieces, every datagram within what RetroArch
// reads of one.
TEST(RetroArchConsoleWire, PiecesFitTheDatagrams) {
  test::RamServer ram(std::vector<std::uint8_t>(kMainRamSize, 0x11));
  UdpPeer peer([&ram](const std::string& d) { return ram.Answer(d); });
  Messages said;
  RetroArchConsole console(HostPort{"127.0.0.1", peer.port()}, said, kCounted);
  std::vector<std::uint8_t> data(1200);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(console.writeBlock(0x80100000, data), Status());
  std::vector<std::uint8_t> out(5000);
  EXPECT_EQ(console.read(0x80100000, out), Status());
  EXPECT_EQ(console.finish(), Status());
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
  EXPECT_EQ(out[1200], 0x11);

  std::vector<std::string> lines;
  for (const std::string& datagram : peer.received()) {
    EXPECT_LE(datagram.size(), kLongestDatagram);
    for (std::string& line : test::Lines(datagram)) lines.push_back(line.substr(0, line.find(' ', 18)));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"GET_STATUS", "WRITE_CORE_MEMORY 100000", "WRITE_CORE_MEMORY 100200",
                                             "WRITE_CORE_MEMORY 100400", "READ_CORE_MEMORY 100000",
                                             "READ_CORE_MEMORY 101000"}));
}

// What UDP and RetroArch do only sometimes: a reply lost, twice, late, cut
// short or refused, and silence.
TEST(RetroArchConsoleWire, LostDuplicatedAndLateRepliesAreTakenInStride) {
  const std::string read = "READ_CORE_MEMORY ee8e4 4";
  const std::string bytes = "READ_CORE_MEMORY ee8e4 87 D6 12 00\n";
  const struct {
    const char* name;
    std::vector<Script::Step> steps;
  } cases[] = {
      {"the read's reply lost: only the read is asked again", {{"GET_STATUS\n" + read, {kStatus}}, {read, {bytes}}}},
      {"every reply twice", {{"GET_STATUS\n" + read, {kStatus, kStatus, bytes, bytes}}}},
      {"replies out of order", {{"GET_STATUS\n" + read, {bytes, kStatus}}}},
      {"all lost once", {{"GET_STATUS\n" + read, {}}, {"GET_STATUS\n" + read, {kStatus, bytes}}}},
      {"a reply to another client and noise first",
       {{"GET_STATUS\n" + read, {"READ_CORE_MEMORY 10 00\n", "hello", kStatus, bytes}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script(c.steps);
    UdpPeer peer([&script](const std::string& d) { return script(d); });
    Messages said;
    RetroArchConsole console(HostPort{"127.0.0.1", peer.port()}, said, kQuick);
    std::int32_t funds = 0;
    EXPECT_EQ(ReadFunds(console, funds), Status());
    EXPECT_EQ(funds, 1234567);
    EXPECT_EQ(script.Problem(), "");
    EXPECT_TRUE(Rendered(said).empty());
  }
}

TEST(RetroArchConsoleWire, FailuresAreToldAndStopTheOperation) {
  const std::string read = "READ_CORE_MEMORY ee8e4 4";
  const std::string stopped = "\n操作を中止しました。";
  const struct {
    const char* name;
    std::vector<std::string> replies;  // to the first datagram
    Error error;
    std::string message;  // after the server's name
  } cases[] = {
      {"a core without a memory map",
       {kStatus, "READ_CORE_MEMORY ee8e4 -1 no memory map defined\n"},
       Error::linkUnavailable,
       "のコアがメモリマップを公開していないため、ゲームのメモリを読み書きできません。\n"
       "メモリマップを公開するPlayStationのコア（PCSX ReARMed 2024年以降、Beetle PSX 2026年以降）をお使いください。"},
      {"no game",
       {"GET_STATUS CONTENTLESS\n"},
       Error::linkUnavailable,
       "はゲームを動かしていません。\nPlayStationのコアでゲームを起動してから、もう一度お試しください。"},
      {"no main RAM in the map",
       {kStatus, "READ_CORE_MEMORY ee8e4 -1 no descriptor for address\n"},
       Error::linkProtocol,
       "のコアのメモリマップにメインRAMがありません（メインRAMの 800EE8E4、4バイト）。" + stopped},
      {"cut short",
       {kStatus, "READ_CORE_MEMORY ee8e4 87 D6\n"},
       Error::linkProtocol,
       "から読めたのは（メインRAMの 800EE8E4、4バイト）のうち 2 バイトだけでした。" + stopped},
      {"an error of another kind",
       {kStatus, "READ_CORE_MEMORY ee8e4 -1 \x01odd\n"},
       Error::linkProtocol,
       "がメモリの読み込み（メインRAMの 800EE8E4、4バイト）を拒否しました（?odd）。" + stopped},
      {"silence",
       {},
       Error::linkUnavailable,
       "から0.4秒以内に応答がありません。\nRetroArchが動いていて、設定の「ネットワークコマンド」"
       "（network_cmd_enable）が有効か、ポート番号が合っているか確認してください。"},
      {"the status, then silence",
       {kStatus},
       Error::linkTimeout,
       "からの応答が0.4秒以内にそろいませんでした。" + stopped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t datagrams = 0;
    UdpPeer peer([&](const std::string&) { return datagrams++ == 0 ? c.replies : std::vector<std::string>(); });
    Messages said;
    RetroArchConsole console(HostPort{"127.0.0.1", peer.port()}, said, kQuick);
    std::array<std::uint8_t, 4> out{};
    EXPECT_EQ(console.read(0x800EE8E4, out), Status(c.error));
    EXPECT_EQ(console.writeByte(0x800EE8EC, 1), Status(c.error));  // nothing more is sent
    EXPECT_EQ(console.finish(), Status(c.error));
    EXPECT_EQ(Rendered(said), (std::vector<Message>{{Server(peer) + c.message, "ERROR", MessageKind::error}}));
    for (const std::string& datagram : peer.received()) EXPECT_EQ(datagram.find("WRITE"), std::string::npos);
  }
}

// A user who stops the wait ends the operation at once, as a silent peer
// would, with words of their own; until then the wait is reported against
// the time the link gives up after.
TEST(RetroArchConsoleWire, AWaitTheUserStopsEndsTheOperation) {
  UdpPeer peer([](const std::string&) { return std::vector<std::string>(); });
  Messages said;
  RetroArchConsole console(HostPort{"127.0.0.1", peer.port()}, said, kQuick);
  // Lets the wait be reported three times and stops it at the third, which the count of waits
  // below confirms.
  test::StoppingProgress progress(3);
  console.Watch(progress);
  std::array<std::uint8_t, 4> out{};
  // linkTimeout, although a peer silent from the start gives linkUnavailable when the limit runs
  // out: a wait cut short does not prove that nobody is there.
  EXPECT_EQ(console.read(0x800EE8E4, out), Status(Error::linkTimeout));
  EXPECT_EQ(console.writeByte(0x800EE8EC, 1), Status(Error::linkTimeout));  // nothing more is sent
  EXPECT_EQ(console.finish(), Status(Error::linkTimeout));
  EXPECT_EQ(Rendered(said), (std::vector<Message>{{Server(peer) + "の応答を待つのをやめました。\n操作を中止しました。",
                                                   "ERROR", MessageKind::error}}));
  EXPECT_EQ(progress.waits.size(), 3u);
  // Ties the reported waits to the limit the console was given, so a progress display built on
  // them has the right end.
  EXPECT_TRUE(test::WaitsRunForward(progress, kQuick.giveUp));
}

// A write RetroArch did not take whole fails, and so does the operation; a
// range outside main RAM is refused before anything goes out.
TEST(RetroArchConsoleWire, AWriteNotTakenWholeIsAFailure) {
  Script script({{"GET_STATUS\nWRITE_CORE_MEMORY 1ffff0 11 22", {kStatus, "WRITE_CORE_MEMORY 1ffff0 1\n"}}});
  UdpPeer peer([&script](const std::string& d) { return script(d); });
  Messages said;
  RetroArchConsole console(HostPort{"127.0.0.1", peer.port()}, said, kCounted);
  EXPECT_EQ(console.writeWord32(0x801FFFFE, 0x44332211), Status(Error::refused));
  EXPECT_EQ(console.finish(), Status(Error::refused));
  EXPECT_TRUE(peer.received().empty());

  static_cast<void>(said.Take());
  const std::array<std::uint8_t, 2> bytes = {0x11, 0x22};
  EXPECT_EQ(console.writeBlock(0x801FFFF0, bytes), Status());
  EXPECT_EQ(console.finish(), Status(Error::linkProtocol));
  EXPECT_EQ(script.Problem(), "");
  EXPECT_EQ(Rendered(said),
            (std::vector<Message>{{Server(peer) +
                                       "に書き込めたのは（メインRAMの 801FFFF0、2バイト）のうち 1 バイトだけでした。"
                                       "\n操作を中止しました。",
                                   "ERROR", MessageKind::error}}));
}

TEST(RetroArchTrace, ALinePerDatagram) {
  Script script({{"GET_STATUS\nREAD_CORE_MEMORY ee8e4 4", {kStatus, "READ_CORE_MEMORY ee8e4 87 D6 12 00\n"}}});
  UdpPeer peer([&script](const std::string& d) { return script(d); });
  Messages said;
  RetroArchConsole console(HostPort{"127.0.0.1", peer.port()}, said, kCounted);
  std::vector<std::string> lines;
  console.SetTrace([&lines](std::string_view line) { lines.emplace_back(line); });
  std::int32_t funds = 0;
  EXPECT_EQ(ReadFunds(console, funds), Status());
  EXPECT_EQ(lines, (std::vector<std::string>{"> GET_STATUS\\x0AREAD_CORE_MEMORY ee8e4 4",
                                             "< GET_STATUS PLAYING playstation,Game,crc32=0\\x0A",
                                             "< READ_CORE_MEMORY ee8e4 87 D6 12 00\\x0A"}));
}

}  // namespace
}  // namespace kaldor
