/*
 * Checks how CartridgeConsole groups link commands into operations: calls made inside
 * RunOperation, followed by a close that greets and sends 0x0D. A timeout silences the rest of the
 * operation, close included, whereas a failed greeting still lets the close go out. The scripts
 * depend on this, since replies are matched to bytes purely by position and one extra byte sent
 * would shift every later answer.
 */
#include "core/cartridge/cartridge_console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scripted_port.h"

namespace kaldor::test {
namespace {

using ::testing::ElementsAre;

constexpr std::uint32_t kFirst = 0x800EE8E4;
constexpr std::uint32_t kSecond = 0x800EE8F0;

// Two reads, the second only when the first worked, as every operation is written.
Status TwoReads(Console& console, Bytes& first, Bytes& second) {
  // The lambda returns at the first failure, and that status is what RunOperation is expected to
  // hand back, even when the close after it succeeds.
  return RunOperation(console, [&]() -> Status {
    if (const Status status = console.read(kFirst, first); !status) return status;
    return console.read(kSecond, second);
  });
}

TEST(CartridgeConsole, UnansweredByteEndsTheOperationAndTheNextOneGreetsAfresh) {
  ScriptedLink s;
  // The second byte of the first read's magic stays unanswered; the next
  // operation then gets a whole read and a close.
  s.port.Script(Cat({kGreetingAnswer, {0x01}, {0x12, 0x34}, ReadReplies(kFirst, {0x42}, 0x42), {'d', 'o', 0x0D}}));
  // Must come after Script, which replaces the whole script. Index 4 follows two greeting answers,
  // the command echo and the first magic byte. Nothing more is sent in this operation, so index 5
  // answers the next greeting.
  s.port.Silence(4);
  CartridgeConsole console(s.link);
  Bytes first(1, 0xEE);
  Bytes second(1, 0xEE);

  EXPECT_EQ(TwoReads(console, first, second), Status(Error::linkTimeout));
  EXPECT_EQ(s.port.sent, (Bytes{'i', 'n', 0x01, 0x00, 0x00}));
  EXPECT_THAT(Rendered(s.said), ElementsAre(kStoppedMessage));

  const Status next = RunOperation(console, [&] { return console.read(kFirst, first); });
  EXPECT_EQ(next, Status());
  EXPECT_EQ(first, Bytes{0x42});
  // Skips the five bytes of the stopped operation: the greeting, the command and the first two
  // zero bytes of Word(0xFF).
  const Bytes afterStop(s.port.sent.begin() + 5, s.port.sent.end());
  EXPECT_EQ(afterStop, Cat({kGreeting,
                            {0x01},
                            Word(0xFF),
                            Word(kFirst),
                            Word(1),
                            {0xFF, 0xFF},
                            Repeat(0x00, 8),
                            {0xFF, 0xFF},
                            kGreeting,
                            {0x0D}}));
}

TEST(CartridgeConsole, AfterATimeoutEveryCallOfTheOperationSendsNothing) {
  ScriptedLink s;
  // Only the first reply belongs to the stopped operation. The other three wait for the second
  // finish, and would be used up early if a call in between sent anything.
  s.port.Script(std::vector<Reply>{{0x00, kNever}, {'d'}, {'o'}, {0x0D}});
  CartridgeConsole console(s.link);
  Bytes buffer(2, 0xEE);

  EXPECT_EQ(console.writeByte(kFirst, 1), Status(Error::linkTimeout));
  EXPECT_EQ(console.read(kFirst, buffer), Status(Error::linkTimeout));
  EXPECT_EQ(console.writeBlock(kFirst, Bytes{1, 2}), Status(Error::linkTimeout));
  EXPECT_EQ(console.writeByte(kFirst, 1), Status(Error::linkTimeout));
  EXPECT_EQ(console.writeWord32(kFirst, 1), Status(Error::linkTimeout));
  // This close sends nothing either and still reports the timeout, but it ends the stopped state,
  // so the order of the two finish calls matters.
  EXPECT_EQ(console.finish(), Status(Error::linkTimeout));

  EXPECT_EQ(s.port.sent, Bytes{'i'});
  EXPECT_EQ(buffer, (Bytes{0xEE, 0xEE}));
  EXPECT_THAT(Rendered(s.said), ElementsAre(kStoppedMessage));

  // The close reset the link: the next operation greets again.
  EXPECT_EQ(console.finish(), Status());
  EXPECT_EQ(s.port.sent, (Bytes{'i', 'i', 'n', 0x0D}));
}

TEST(CartridgeConsole, FailedGreetingStopsTheOperationButStillCloses) {
  ScriptedLink s;
  // The two x answers use up both tries of 'i' in the read. The remaining three replies serve the
  // close, whose success must not hide the greeting error.
  s.port.Script({'x', 'x', 'd', 'o', 0x0D});
  CartridgeConsole console(s.link);
  Bytes first(1, 0xEE);
  Bytes second(1, 0xEE);

  EXPECT_EQ(TwoReads(console, first, second), Status(Error::greeting));
  EXPECT_EQ(s.port.sent, (Bytes{'i', 'i', 'i', 'n', 0x0D}));
  EXPECT_THAT(Rendered(s.said), ElementsAre(kIdError));
  EXPECT_EQ(first, Bytes{0xEE});
}

TEST(CartridgeConsole, EachCallIsItsCommand) {
  ScriptedLink s;
  const Bytes expected = Cat({kGreeting,
                              {0x09},
                              Word(kFirst),
                              Word(2),
                              {0x00},
                              {0xAB, 0xCD},  //
                              kGreeting,
                              {0x08},
                              Word(kFirst),
                              {0x5A},  //
                              kGreeting,
                              {0x11},
                              Word(kSecond),
                              Word(0x01020304),  //
                              kGreeting,
                              {0x0D}});
  // Echo everything but the greetings, which the cartridge answers.
  Bytes replies = expected;
  // Turns each greeting in the expected bytes into its answer. This works only while no address or
  // data holds 0x69 followed by 0x6E, as such a pair would be rewritten too. The bound keeps i + 1
  // inside the vector.
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
    if (expected[i] == 'i' && expected[i + 1] == 'n') {
      replies[i] = 'd';
      replies[i + 1] = 'o';
    }
  }
  s.port.Script(replies);
  CartridgeConsole console(s.link);

  const Status status = RunOperation(console, [&]() -> Status {
    if (const Status st = console.writeBlock(kFirst, Bytes{0xAB, 0xCD}); !st) return st;
    if (const Status st = console.writeByte(kFirst, 0x5A); !st) return st;
    return console.writeWord32(kSecond, 0x01020304);
  });

  EXPECT_EQ(status, Status());
  EXPECT_EQ(s.port.sent, expected);
}

TEST(CartridgeConsole, AReadWithoutOkIsReportedSinceItIsNotUsed) {
  ScriptedLink s;
  Bytes reply = ReadReplies(kFirst, {0x42}, 0x42);
  reply[reply.size() - 1] = 'G';  // "OG"
  // The close after the failed read needs its own three replies.
  s.port.Script(Cat({reply, {'d', 'o', 0x0D}}));
  CartridgeConsole console(s.link);
  Bytes first(1, 0xEE);

  // LinkCommands::ReadMemory returns noOk without a message, so the report expected below is added
  // on the console's side of the call.
  EXPECT_EQ(RunOperation(console, [&] { return console.read(kFirst, first); }), Status(Error::noOk));
  EXPECT_THAT(Rendered(s.said),
              ElementsAre(Message{"読込みの終わりに\"OK\"が届きませんでした。\n読み込んだデータは使いません。", "ERROR",
                                  MessageKind::error}));
}

}  // namespace
}  // namespace kaldor::test
