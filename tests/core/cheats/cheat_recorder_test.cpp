// Writes kept as a memory edit and never sent: the bytes they replace read
// in their own operation, the other byte of each halfword touched in part
// read as well, several operations merged into one edit.

#include "core/cheats/cheat_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/fake_console.h"

namespace kaldor {
namespace {

using test::FakeConsole;
using test::FinishCall;
using test::ReadCall;
using ::testing::ElementsAre;

TEST(CheatRecorder, ReadsWhatEachWriteReplacesAndSendsNothing) {
  FakeConsole console;
  console.SetBytes(0x800EE8E4, {0xA0, 0x86, 0x01, 0x00});
  console.SetBytes(0x800EE8EC, {0x0D, 0x7F});
  MemoryEdit edit;
  CheatRecorder recorder(console, edit);

  // Funds as one 32-bit word; then, in an operation of its own, the calendar
  // byte, whose halfword partner is read for its condition.
  ASSERT_TRUE(RunOperation(recorder, [&] { return recorder.writeWord32(0x800EE8E4, 1000000); }));
  ASSERT_TRUE(RunOperation(recorder, [&] { return recorder.writeByte(0x800EE8EC, 0x10); }));

  EXPECT_THAT(console.calls, ElementsAre(ReadCall(0x800EE8E4, {0xA0, 0x86, 0x01, 0x00}), FinishCall(),
                                         ReadCall(0x800EE8EC, {0x0D}), ReadCall(0x800EE8ED, {0x7F}), FinishCall()));
  EXPECT_EQ(edit, (MemoryEdit{{0x800EE8E4, {0xA0, 0x40}},
                              {0x800EE8E5, {0x86, 0x42}},
                              {0x800EE8E6, {0x01, 0x0F}},
                              {0x800EE8E7, {0x00, 0x00}},
                              {0x800EE8EC, {0x0D, 0x10}},
                              {0x800EE8ED, {0x7F, 0x7F}}}));
  EXPECT_EQ(CheatCodeLines(edit, CodeForm::guarded),
            (std::vector<std::string>{"D00EE8E4 86A0", "800EE8E4 4240", "D00EE8E6 0001", "800EE8E6 000F",
                                      "D00EE8EC 7F0D", "800EE8EC 7F10"}));
}

// A byte written twice keeps the value it had before the first write; the
// writes of an operation are held until it reads, as they would be sent.
TEST(CheatRecorder, AByteWrittenTwiceKeepsItsFirstBefore) {
  FakeConsole console;
  console.SetBytes(0x80000100, {0x01, 0x02});
  MemoryEdit edit;
  CheatRecorder recorder(console, edit);
  std::array<std::uint8_t, 2> seen{};
  ASSERT_TRUE(RunOperation(recorder, [&]() -> Status {
    if (Status s = recorder.writeBlock(0x80000100, std::vector<std::uint8_t>{0x11, 0x12}); !s) return s;
    if (Status s = recorder.read(0x80000100, seen); !s) return s;
    return recorder.writeByte(0x80000101, 0x22);
  }));
  EXPECT_EQ(edit, (MemoryEdit{{0x80000100, {0x01, 0x11}}, {0x80000101, {0x02, 0x22}}}));
  EXPECT_TRUE(console.Bytes(0x80000100, 2) == (std::vector<std::uint8_t>{0x01, 0x02}));  // nothing sent
}

// A read that fails leaves the edit as it was and stops the operation.
TEST(CheatRecorder, AFailedReadKeepsNothing) {
  FakeConsole console;
  console.FailCall(2, Error::linkTimeout);  // the partner byte's read
  MemoryEdit edit;
  CheatRecorder recorder(console, edit);
  EXPECT_EQ(RunOperation(recorder, [&] { return recorder.writeByte(0x80000011, 0x22); }), Status(Error::linkTimeout));
  EXPECT_TRUE(edit.empty());
  EXPECT_EQ(console.calls.size(), 3U);  // the byte, its partner, finish
}

}  // namespace
}  // namespace kaldor
