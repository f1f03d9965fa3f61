/*
 * Checks the exact bytes LinkCommands sends for its commands, and what it makes of the answers.
 * Each command starts with the greeting and then exchanges its code and operands byte for byte, so
 * the expected replies have to line up with the expected bytes by position. Simple commands share
 * one table, in which the last answers form the result. Memory reads have their own tables,
 * because they can stop at the magic, a data byte, the checksum or the closing letters, and each
 * stop leaves the buffer in a different state.
 */
#include "core/cartridge/link_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "scripted_port.h"

namespace kaldor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t kAddress = 0x800EE8E4;

// The cartridge's answers to sent: the greeting answered, every other byte
// echoed, except the last tail.size() bytes, which get tail.
Bytes Answers(const Bytes& sent, const Bytes& tail) {
  // Needs sent to begin with the two greeting bytes and tail to be no longer than sent. For
  // example, i, n, 0x0D with tail 0x7E becomes d, o, 0x7E.
  Bytes replies = sent;
  replies[0] = 'd';
  replies[1] = 'o';
  std::copy(tail.begin(), tail.end(), replies.end() - static_cast<std::ptrdiff_t>(tail.size()));
  return replies;
}

// Everything the PC sends for a read of count bytes that runs to its end.
Bytes ReadSent(std::uint32_t address, std::uint32_t count) {
  // The PC has to send a byte for each one it receives, so the data, checksum and closing letters
  // are fetched with 0xFF and the eight bytes between them with 0x00. Without the data this is 2 +
  // 1 + 4 + 4 + 4 + 1 + 8 + 2 = 26 bytes.
  return Cat({kGreeting,
              {command::kReadMemory},
              Word(0xFF),
              Word(address),
              Word(count),
              Repeat(0xFF, count),
              {0xFF},
              Repeat(0x00, 8),
              {0xFF, 0xFF}});
}

struct CommandCase {
  const char* name;
  std::function<std::pair<Status, std::uint32_t>(LinkCommands&)> run;
  Bytes sent;
  // Written out apart from sent, so that a slip in building the expected bytes shows up as a wrong
  // length.
  std::size_t exchanges;
  Bytes resultBytes;  // the cartridge's answers that make the result
  std::uint32_t result;
};

// Widens results of different types to 32 bits, so that one table can hold commands answering with
// one, two or four bytes.
template <typename T>
std::pair<Status, std::uint32_t> Flat(CommandResult<T> r) {
  return {r.status, r.value};
}

class Command : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Command, SendsExactlyItsBytesAndReturnsTheLastAnswer) {
  const CommandCase& c = GetParam();
  ScriptedLink s;
  // Any answer before the result bytes is an echo, so a command that built its value from the
  // wrong positions would return part of what it sent.
  s.port.Script(Answers(c.sent, c.resultBytes));
  LinkCommands commands(s.link);

  const auto [status, value] = c.run(commands);

  EXPECT_TRUE(status.ok()) << ErrorName(status.error());
  EXPECT_EQ(s.port.sent, c.sent);
  EXPECT_EQ(s.port.sent.size(), c.exchanges);
  EXPECT_EQ(value, c.result);
  EXPECT_THAT(Rendered(s.said), IsEmpty());
}

// Lengths are two greeting bytes, one code byte and the operands: WriteByte takes 2 + 1 + 4 + 1 =
// 8 and WriteWord32 takes 2 + 1 + 4 + 4 = 11. Results are put together with the most significant
// byte first, so answers 0x5E, 0x6F give 0x5E6F.
INSTANTIATE_TEST_SUITE_P(
    LinkCommands, Command,
    ::testing::Values(
        CommandCase{"WriteByte",
                    [](LinkCommands& l) { return Flat(l.WriteByte(kAddress, 0x5A)); },
                    Cat({kGreeting, {0x08}, Word(kAddress), {0x5A}}),
                    8,
                    {0xC3},
                    0xC3},
        CommandCase{"WriteWord32",
                    [](LinkCommands& l) { return Flat(l.WriteWord32(0x800F0000, 0x3B9AC9FF)); },
                    Cat({kGreeting, {0x11}, Word(0x800F0000), Word(0x3B9AC9FF)}),
                    11,
                    {0x01, 0x02, 0x03, 0x04},
                    0x01020304},
        CommandCase{"WriteBlock",
                    [](LinkCommands& l) {
                      const Bytes data = {0x01, 0x02, 0x03};
                      // WriteBlock returns a bare status, so a zero is paired with it to fit the
                      // table.
                      return std::pair{l.WriteBlock(0x80100000, data), 0u};
                    },
                    Cat({kGreeting, {0x09}, Word(0x80100000), Word(3), {0x00}, {0x01, 0x02, 0x03}}),
                    3 + 12,
                    {},
                    0},
        CommandCase{"WriteBlockEmpty",
                    [](LinkCommands& l) {
                      // An empty block still sends its address, its zero count and the 0x00 that
                      // comes before the data: 2 + 1 + 4 + 4 + 1 = 12 bytes.
                      return std::pair{l.WriteBlock(0x80100000, {}), 0u};
                    },
                    Cat({kGreeting, {0x09}, Word(0x80100000), Word(0), {0x00}}),
                    12,
                    {},
                    0},
        CommandCase{"FinishTransfer",
                    [](LinkCommands& l) { return Flat(l.FinishTransfer()); },
                    {'i', 'n', 0x0D},
                    3,
                    {0x7E},
                    0x7E},
        CommandCase{"Code02", [](LinkCommands& l) { return Flat(l.Command02()); }, {'i', 'n', 0x02}, 3, {0x99}, 0x99},
        CommandCase{"Code03SendsBBeforeA",
                    [](LinkCommands& l) { return Flat(l.Command03(0x01020304, 0xA1A2, 0xB1B2)); },
                    Cat({kGreeting, {0x03}, Word(0x01020304), {0xB1, 0xB2, 0xA1, 0xA2}}),
                    11,
                    {0x5E, 0x6F},
                    0x5E6F},
        CommandCase{
            "Code04", [](LinkCommands& l) { return Flat(l.Command04()); }, {'i', 'n', 0x04, 0xFF}, 4, {0x80}, 0x80},
        CommandCase{
            "Code05", [](LinkCommands& l) { return Flat(l.Command05(0x42)); }, {'i', 'n', 0x05, 0x42}, 4, {0x81}, 0x81},
        CommandCase{"Code07",
                    [](LinkCommands& l) { return Flat(l.Command07()); },
                    Cat({kGreeting, {0x07}, Word(0xFF)}),
                    7,
                    {0xDE, 0xAD, 0xBE, 0xEF},
                    0xDEADBEEF}),
    CaseName());

TEST(ReadMemory, ReadsTheBlockInNPlus26Exchanges) {
  ScriptedLink s;
  const Bytes data = {0x10, 0x20, 0x30};
  // The checksum is the sum of the data bytes: 0x10 + 0x20 + 0x30 = 0x60.
  s.port.Script(ReadReplies(kAddress, data, 0x60));
  LinkCommands commands(s.link);
  Bytes buffer(3, 0xEE);

  EXPECT_EQ(commands.ReadMemory(kAddress, buffer), Status());
  EXPECT_EQ(buffer, data);
  EXPECT_EQ(s.port.sent, ReadSent(kAddress, 3));
  EXPECT_EQ(s.port.sent.size(), 3u + 26u);
}

struct ReadCase {
  const char* name;
  Bytes replies;
  // Position, from 0, of the reply that never comes; empty when all are answered.
  std::optional<std::size_t> silentAt;
  Error result;
  // Data bytes are stored as they arrive, before the checksum is known, so a failed read can leave
  // new data here. Callers must go by the status, not by the contents.
  Bytes buffer;  // after the read, which started from EE EE
  std::size_t exchanges;
  std::vector<Message> messages;
};

class ReadOutcome : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadOutcome, LeavesTheBufferAsItShould) {
  const ReadCase& c = GetParam();
  ScriptedLink s;
  s.port.Script(c.replies);
  // Has to follow Script, which would otherwise overwrite the silenced entry.
  if (c.silentAt) s.port.Silence(*c.silentAt);
  LinkCommands commands(s.link);
  Bytes buffer(2, 0xEE);

  EXPECT_EQ(commands.ReadMemory(kAddress, buffer), Status(c.result));
  EXPECT_EQ(buffer, c.buffer);
  // Whatever was sent is the start of a full read, and nothing after the stop.
  const Bytes full = ReadSent(kAddress, 2);
  // A two-byte read is 28 bytes long, and Prefix needs exchanges to be no larger than that.
  EXPECT_EQ(s.port.sent, Prefix(full, c.exchanges));
  EXPECT_EQ(Rendered(s.said), c.messages);
}

// The checksum keeps only the low eight bits: 0x80 + 0x80 = 0x100 is sent as 0x00. Two-byte reads
// stop after 2 + 1 + 4 = 7 exchanges on a wrong magic, and after 15 + 2 + 1 = 18 on a wrong
// checksum. Reply 16 is the second data byte, so its silence leaves the first one stored and 17
// bytes sent.
INSTANTIATE_TEST_SUITE_P(
    ReadMemory, ReadOutcome,
    ::testing::Values(
        ReadCase{"Success", ReadReplies(kAddress, {0x01, 0x02}, 0x03), {}, Error::none, {0x01, 0x02}, 28, {}},
        ReadCase{"ChecksumWraps", ReadReplies(kAddress, {0x80, 0x80}, 0x00), {}, Error::none, {0x80, 0x80}, 28, {}},
        ReadCase{"WrongMagicLeavesBufferUntouched",
                 Cat({kGreetingAnswer, {0x01}, Word(0x12345679)}),
                 {},
                 Error::badMagic,
                 {0xEE, 0xEE},
                 7,
                 {kMagicError}},
        ReadCase{"WrongChecksumKeepsDataAndStops",
                 ReadReplies(kAddress, {0x01, 0x02}, 0x04),
                 {},
                 Error::badChecksum,
                 {0x01, 0x02},
                 18,
                 {kChecksumError}},
        ReadCase{"NoOkKeepsDataSilently",
                 ReadReplies(kAddress, {0x01, 0x02}, 0x03, {'O', 'X'}),
                 {},
                 Error::noOk,
                 {0x01, 0x02},
                 28,
                 {}},
        ReadCase{"OkBackwardsIsNoOk",
                 ReadReplies(kAddress, {0x01, 0x02}, 0x03, {'K', 'O'}),
                 {},
                 Error::noOk,
                 {0x01, 0x02},
                 28,
                 {}},
        ReadCase{"FailedGreetingSendsNoCode", {'d', 'x'}, {}, Error::greeting, {0xEE, 0xEE}, 2, {kNoError}},
        ReadCase{"UnansweredDataByteStopsAtOnce",
                 ReadReplies(kAddress, {0x01, 0x02}, 0x03),
                 16,
                 Error::linkTimeout,
                 {0x01, 0xEE},
                 17,
                 {kStoppedMessage}}),
    CaseName());

TEST(ReadMemory, EmptyReadAnsweredOkTakes17Exchanges) {
  ScriptedLink s;
  // With a count of zero, OK may follow the echoed count directly, which ends the read after 2 + 1
  // + 4 + 4 + 4 + 2 = 17 exchanges.
  s.port.Script(Cat({kGreetingAnswer, {0x01}, Word(kReadMagic), Word(kAddress), Word(0), {'O', 'K'}}));
  LinkCommands commands(s.link);
  std::array<std::uint8_t, 2> buffer = {0xEE, 0xEE};

  // The empty span points into a real array, so a stray write to its start would be seen below.
  EXPECT_EQ(commands.ReadMemory(kAddress, std::span<std::uint8_t>(buffer.data(), 0)), Status());
  EXPECT_EQ(s.port.sent, Cat({kGreeting, {0x01}, Word(0xFF), Word(kAddress), Word(0), {0xFF, 0xFF}}));
  EXPECT_EQ(s.port.sent.size(), 17u);
  EXPECT_THAT(buffer, ElementsAre(0xEE, 0xEE));
}

TEST(ReadMemory, EmptyReadNotAnsweredOkGoesOnAsAnEmptyBlock) {
  const Bytes opening = Cat({kGreetingAnswer, {0x01}, Word(kReadMagic), Word(kAddress), Word(0)});
  // When the two bytes after the count are not OK, the read carries on with checksum, eight bytes
  // and closing letters: 17 + 1 + 8 + 2 = 28.
  const Bytes sent = Cat(
      {kGreeting, {0x01}, Word(0xFF), Word(kAddress), Word(0), {0xFF, 0xFF}, {0xFF}, Repeat(0x00, 8), {0xFF, 0xFF}});
  struct {
    std::uint8_t checksum;
    Error result;
    std::size_t exchanges;
  } const cases[] = {{0x00, Error::none, 28}, {0x01, Error::badChecksum, 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.checksum);
    ScriptedLink s;
    s.port.Script(Cat({opening, {'N', 'G'}, {c.checksum}, Repeat(0x00, 8), {'O', 'K'}}));
    LinkCommands commands(s.link);

    EXPECT_EQ(commands.ReadMemory(kAddress, {}), Status(c.result));
    EXPECT_EQ(s.port.sent, Prefix(sent, c.exchanges));
  }
}

TEST(ReadIndexed8, ReadsEightBytesAtTheSignExtendedIndex) {
  // The address is 0x80000A00 plus eight times the signed index: -1 gives 0x800009F8, and -32768
  // steps back 0x40000 to 0x7FFC0A00. Treating the index as unsigned would break both negative
  // cases.
  struct {
    std::int16_t index;
    std::uint32_t address;
  } const cases[] = {{0, 0x80000A00}, {2, 0x80000A10}, {-1, 0x800009F8}, {-32768, 0x7FFC0A00}};
  const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ScriptedLink s;
    // 36 is 1 + 2 + ... + 8, the checksum of the data.
    s.port.Script(ReadReplies(c.address, data, 36));
    LinkCommands commands(s.link);
    std::array<std::uint8_t, 8> buffer{};

    EXPECT_EQ(commands.ReadIndexed8(buffer, c.index), Status());
    EXPECT_EQ(s.port.sent, ReadSent(c.address, 8));
    EXPECT_THAT(buffer, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  }
}

TEST(LinkCommands, FailedGreetingStopsEveryCommandBeforeItsCode) {
  const std::function<Status(LinkCommands&)> runs[] = {
      [](LinkCommands& l) { return l.WriteByte(kAddress, 1).status; },
      [](LinkCommands& l) { return l.WriteWord32(kAddress, 1).status; },
      [](LinkCommands& l) { return l.WriteBlock(kAddress, Bytes{1}); },
      [](LinkCommands& l) { return l.FinishTransfer().status; },
  };
  for (const auto& run : runs) {
    ScriptedLink s;
    // A wrong answer to 'n' is not retried, so two replies are enough. A command that went on
    // regardless would show its code in sent.
    s.port.Script({'d', 'x'});
    LinkCommands commands(s.link);

    EXPECT_EQ(run(commands), Status(Error::greeting));
    EXPECT_EQ(s.port.sent, kGreeting);
    EXPECT_THAT(Rendered(s.said), ElementsAre(kNoError));
  }
}

}  // namespace
}  // namespace kaldor::test
