/*
 * Checks how ByteLink trades single bytes, the two-letter greeting and big-endian words with a
 * cartridge, using a port that replies from a script. ScriptedLink ties the link, port, settings,
 * progress recorder and message list together, so a test scripts the replies first, calls the
 * link, then inspects what was sent and recorded. Port and link work from the same settings
 * object, so a test changes the ports or the retry limit by assigning to s.settings, even between
 * two bytes.
 */
#include "core/cartridge/byte_link.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "scripted_port.h"

namespace kaldor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Access = ScriptedPort::Access;

struct PollCase {
  const char* name;
  // Number of status polls allowed for one byte. Zero gives up without polling, while a negative
  // limit skips polling and takes the data byte at once.
  std::int32_t retryLimit;
  std::uint32_t clearsOn;
  int statusReads;
  bool answered;
  // The limit cut to 16 bits, so -1 gives 65535 and 0x12345 gives 0x2345.
  std::uint16_t barMaximum;
  // Only a poll that finds the cartridge busy moves the bar: an answer on the third poll leaves it
  // at 2, and five busy polls leave it at 5.
  std::uint32_t barSteps;  // where the bar stood when cleared (or at the message)
};

class PollLoop : public ::testing::TestWithParam<PollCase> {};

TEST_P(PollLoop, PollsReadsAndMovesTheBar) {
  const PollCase& c = GetParam();
  ScriptedLink s;
  s.settings.retryLimit = c.retryLimit;
  // Naming the vector type picks the overload that takes replies; the byte overloads of Script
  // cannot carry a clearsOn.
  s.port.Script(std::vector<Reply>{{0x5A, c.clearsOn}});

  const std::optional<std::uint8_t> got = s.link.ExchangeByte(0x69);

  EXPECT_EQ(s.port.sent, Bytes{0x69});
  EXPECT_EQ(s.port.statusReads, c.statusReads);
  EXPECT_EQ(s.progress.resets, 1);
  EXPECT_EQ(s.progress.maximum, c.barMaximum);
  if (c.answered) {
    EXPECT_EQ(got, std::optional<std::uint8_t>{0x5A});
    EXPECT_EQ(s.port.dataReads, 1);
    EXPECT_EQ(s.progress.positionsAtClear, std::vector<std::uint32_t>{c.barSteps});
    EXPECT_EQ(s.progress.position, 0u);
    EXPECT_THAT(Rendered(s.said), IsEmpty());
  } else {
    EXPECT_EQ(got, std::nullopt);
    EXPECT_EQ(s.port.dataReads, 0);
    EXPECT_THAT(Rendered(s.said), ElementsAre(kStoppedMessage));
    // The bar is left where the wait ended, for the front end to show while
    // the message is read, and to empty after.
    EXPECT_THAT(s.progress.positionsAtClear, IsEmpty());
    EXPECT_EQ(s.progress.position, c.barSteps);
  }
}

INSTANTIATE_TEST_SUITE_P(ExchangeByte, PollLoop,
                         ::testing::Values(PollCase{"LimitZeroFailsWithoutPolling", 0, 1, 0, false, 0, 0},
                                           PollCase{"LimitOneAnsweredOnItsOnlyPoll", 1, 1, 1, true, 1, 0},
                                           PollCase{"LimitOneStillBusy", 1, 2, 1, false, 1, 1},
                                           PollCase{"AnsweredOnThirdPoll", 5, 3, 3, true, 5, 2},
                                           PollCase{"AnsweredOnLastAllowedPoll", 5, 5, 5, true, 5, 4},
                                           PollCase{"NeverAnswered", 5, kNever, 5, false, 5, 5},
                                           PollCase{"NegativeLimitReadsDataAtOnce", -1, kNever, 0, true, 65535, 0},
                                           PollCase{"BarTakesLowSixteenBitsOfLimit", 0x12345, 2, 2, true, 0x2345, 1}),
                         CaseName());

TEST(ExchangeByte, TouchesOnlyThePortPairInForceInOrder) {
  ScriptedLink s;
  s.settings = {0x378, 0x37A, 10};
  // Clearing on the second poll puts one busy status (0xFF) and one clear status (0xFE) in the
  // log. They differ only in bit 0, the busy bit.
  s.port.Script(std::vector<Reply>{{0x64, 2}});

  ASSERT_EQ(s.link.ExchangeByte(0x69), std::optional<std::uint8_t>{0x64});
  EXPECT_THAT(s.port.log, ElementsAre(Access{Access::write, 0x378, 0x69}, Access{Access::read, 0x37A, 0xFF},
                                      Access{Access::read, 0x37A, 0xFE}, Access{Access::read, 0x378, 0x64}));
}

TEST(ExchangeByte, TakesTheSettingsAfreshForEveryByte) {
  ScriptedLink s;
  s.port.Script(std::vector<Reply>{{0x01, 1}, {0x02, 2}});
  ASSERT_TRUE(s.link.ExchangeByte(0xAA));

  s.settings = {0x300, 0x302, 1};  // the answer clears only on the second poll
  EXPECT_EQ(s.link.ExchangeByte(0xBB), std::nullopt);
  // The first byte took three accesses: its write, one status read and one data read. After them
  // the new limit of 1 allows a single poll, and no data read follows a timeout.
  EXPECT_THAT(std::vector<Access>(s.port.log.begin() + 3, s.port.log.end()),
              ElementsAre(Access{Access::write, 0x300, 0xBB}, Access{Access::read, 0x302, 0xFF}));
}

TEST(ExchangeByte, TraceSeesAnsweredAndUnansweredBytes) {
  ScriptedLink s;
  s.port.Script(std::vector<Reply>{{0x64, 1}, {0x00, kNever}});
  std::vector<std::pair<std::uint8_t, std::optional<std::uint8_t>>> seen;
  // The trace runs for a timed-out byte too, with an empty answer, so the scripted 0x00 never
  // shows up as if it had been received.
  s.link.SetTrace([&](std::uint8_t out, std::optional<std::uint8_t> in) { seen.emplace_back(out, in); });

  (void)s.link.ExchangeByte('i');
  (void)s.link.ExchangeByte('n');

  using Seen = std::pair<std::uint8_t, std::optional<std::uint8_t>>;
  EXPECT_THAT(seen, ElementsAre(Seen{'i', 'd'}, Seen{'n', std::nullopt}));
}

struct GreetingCase {
  const char* name;
  std::vector<Reply> replies;
  Error result;
  Bytes sent;
  std::vector<Message> messages;
};

class Greeting : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(Greeting, AnswersDecideTheOutcome) {
  const GreetingCase& c = GetParam();
  ScriptedLink s;
  s.port.Script(c.replies);

  EXPECT_EQ(s.link.Handshake(), Status(c.result));
  EXPECT_EQ(s.port.sent, c.sent);
  EXPECT_EQ(Rendered(s.said), c.messages);
}

// A wrong answer to 'i' is retried once, silently: x, d, o sends i, i, n and succeeds. A second
// wrong answer, or one wrong answer to 'n', fails with a message. A timeout ends the greeting
// without sending the letter again.
INSTANTIATE_TEST_SUITE_P(
    Handshake, Greeting,
    ::testing::Values(
        GreetingCase{"DThenO", {{'d'}, {'o'}}, Error::none, {'i', 'n'}, {}},
        GreetingCase{"FirstIRetried", {{'x'}, {'d'}, {'o'}}, Error::none, {'i', 'i', 'n'}, {}},
        GreetingCase{"TwoWrongAnswersToI", {{'x'}, {'y'}}, Error::greeting, {'i', 'i'}, {kIdError}},
        GreetingCase{"WrongAnswerToN", {{'d'}, {'x'}}, Error::greeting, {'i', 'n'}, {kNoError}},
        GreetingCase{"IUnanswered", {{0, kNever}}, Error::linkTimeout, {'i'}, {kStoppedMessage}},
        GreetingCase{"RetriedIUnanswered", {{'x'}, {0, kNever}}, Error::linkTimeout, {'i', 'i'}, {kStoppedMessage}},
        GreetingCase{"NUnanswered", {{'d'}, {0, kNever}}, Error::linkTimeout, {'i', 'n'}, {kStoppedMessage}}),
    CaseName());

TEST(ExchangeWord, MostSignificantByteFirstBothWays) {
  ScriptedLink s;
  s.port.Script({0xAB, 0xCD, 0x12, 0x34, 0x56, 0x78});

  EXPECT_EQ(s.link.ExchangeWord16(0x1234), std::optional<std::uint16_t>{0xABCD});
  EXPECT_EQ(s.link.ExchangeWord32(0xDEADBEEF), std::optional<std::uint32_t>{0x12345678});
  EXPECT_EQ(s.port.sent, (Bytes{0x12, 0x34, 0xDE, 0xAD, 0xBE, 0xEF}));
}

TEST(ExchangeWord, StopsAtTheUnansweredByte) {
  ScriptedLink s;
  // Silence pads the empty script, so byte 0 is answered with 0x00 at once and byte 1 never is.
  // The last two bytes, 0x33 and 0x44, must stay unsent.
  s.port.Silence(1);
  EXPECT_EQ(s.link.ExchangeWord32(0x11223344), std::nullopt);
  EXPECT_EQ(s.port.sent, (Bytes{0x11, 0x22}));

  ScriptedLink t;
  t.port.Silence(0);
  EXPECT_EQ(t.link.ExchangeWord16(0x5566), std::nullopt);
  EXPECT_EQ(t.port.sent, Bytes{0x55});
}

}  // namespace
}  // namespace kaldor::test
