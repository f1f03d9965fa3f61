// The fuzzer plays the cartridge: every busy bit and every byte the PC reads
// back comes from the input. Whatever it answers, the console operations must
// not crash, must leave what they would fill unchanged when they fail, must
// send nothing more once a byte went unanswered, and must say something to
// the user exactly when they fail. A read that succeeds must hand over the
// very bytes that came in as its data.
//
// Input: one byte choosing the operations (bits 0-5, none chosen: all of
// them) and the retry limit (bits 6-7), one byte L, L bytes of busy bits (one per status read, lowest bit first, 1 for
// busy; ready once they run out), then the data bytes the cartridge answers.
// When the data bytes run out the cartridge falls silent.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/cartridge/byte_link.h"
#include "core/cartridge/cartridge_console.h"
#include "fuzz_check.h"

namespace kaldor::fuzz {
namespace {

// The retry limits worth telling apart: a few polls, exactly one, none at
// all (every byte fails), and a negative one (no poll, the answer is taken).
constexpr std::int32_t kRetryLimits[] = {3, 1, 0, -1};
constexpr std::string_view kStoppedText = "通信に失敗しました。\n操作を中止しました。";

class FuzzCartridge final : public PortIo {
 public:
  FuzzCartridge(const PortSettings& settings, std::span<const std::uint8_t> busyBits,
                std::span<const std::uint8_t> answers)
      : settings_(settings), busyBits_(busyBits), answers_(answers) {}

  PortAccess LoadPortLibrary() override { return PortAccess::granted; }
  void ReleasePortLibrary() override {}

  void WritePort(std::uint16_t port, std::uint16_t) override {
    KALDOR_REQUIRE(port == settings_.dataPort);
    // After an unanswered byte the operation must not send again.
    KALDOR_REQUIRE(!stopped);
  }

  std::uint8_t ReadPort(std::uint16_t port) override {
    if (port == settings_.statusPort) {
      if (nextAnswer_ >= answers_.size()) return 0xFF;  // silent for good
      const std::size_t bit = nextBit_++;
      const bool busy = bit / 8 < busyBits_.size() && ((busyBits_[bit / 8] >> (bit % 8)) & 1u) != 0;
      return busy ? 0xFF : 0xFE;
    }
    KALDOR_REQUIRE(port == settings_.dataPort);
    // The link reads the data port only after a status read showed ready,
    // or without any status read under a negative retry limit.
    if (nextAnswer_ >= answers_.size()) {
      KALDOR_REQUIRE(settings_.retryLimit < 0);
      return 0xFF;
    }
    return answers_[nextAnswer_++];
  }

  bool stopped = false;

 private:
  const PortSettings& settings_;
  std::span<const std::uint8_t> busyBits_;
  std::span<const std::uint8_t> answers_;
  std::size_t nextBit_ = 0;
  std::size_t nextAnswer_ = 0;
};

// How many messages, and how many of them say the cartridge stopped answering.
int Stops(const Messages& said) {
  int stops = 0;
  for (const Message& message : said.list()) stops += message.Render() == kStoppedText ? 1 : 0;
  return stops;
}

struct Exchange {
  std::uint8_t sent;
  std::uint8_t received;
};

// The exchanges of one operation, and the link between the fuzzer and it.
struct Bench {
  Bench(std::int32_t retryLimit, std::span<const std::uint8_t> busyBits, std::span<const std::uint8_t> answers)
      : settings{0x320, 0x322, retryLimit}, cartridge(settings, busyBits, answers) {
    link.SetTrace([this](std::uint8_t sent, std::optional<std::uint8_t> received) {
      if (!received) {
        cartridge.stopped = true;
        return;
      }
      exchanges.push_back({sent, *received});
    });
  }

  // Runs one operation from a clean slate and checks what holds for all.
  template <typename Operation>
  Status Run(Operation&& operation) {
    cartridge.stopped = false;
    exchanges.clear();
    static_cast<void>(said.Take());
    const Status status = operation();
    KALDOR_REQUIRE(status.ok() == said.empty());
    KALDOR_REQUIRE(Stops(said) <= 1);
    KALDOR_REQUIRE(cartridge.stopped == (Stops(said) == 1));
    return status;
  }

  PortSettings settings;
  FuzzCartridge cartridge;
  NoProgress progress;
  Messages said;
  ByteLink link{cartridge, settings, progress, said};
  CartridgeConsole console{link};
  std::vector<Exchange> exchanges;
};

// A successful read command among the exchanges from at on: its address,
// count and data as they went over the wire. Moves at past the command.
struct ReadOnWire {
  std::uint32_t address = 0;
  std::uint32_t count = 0;
  std::vector<std::uint8_t> data;
};

ReadOnWire TakeRead(const std::vector<Exchange>& ex, std::size_t& at, std::size_t count) {
  const auto need = [&](std::size_t n) { KALDOR_REQUIRE(at + n <= ex.size()); };
  const auto word = [&](bool sent) {
    need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i, ++at) v = (v << 8) | (sent ? ex[at].sent : ex[at].received);
    return v;
  };
  need(3);
  KALDOR_REQUIRE(ex[at].sent == 'i');
  if (ex[at].received != 'd') ++at;  // the greeting's second 'i'
  need(3);
  KALDOR_REQUIRE(ex[at].sent == 'i' && ex[at].received == 'd');
  KALDOR_REQUIRE(ex[at + 1].sent == 'n' && ex[at + 1].received == 'o');
  KALDOR_REQUIRE(ex[at + 2].sent == command::kReadMemory);
  at += 3;
  KALDOR_REQUIRE(word(false) == kReadMagic);
  ReadOnWire read;
  read.address = word(true);
  read.count = word(true);
  KALDOR_REQUIRE(read.count == count);
  need(count + 11);
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < count; ++i, ++at) {
    read.data.push_back(ex[at].received);
    sum = static_cast<std::uint8_t>(sum + ex[at].received);
  }
  KALDOR_REQUIRE(ex[at].received == sum);
  at += 1 + 8;
  KALDOR_REQUIRE(ex[at].received == 'O' && ex[at + 1].received == 'K');
  at += 2;
  return read;
}

CurrentHorse SomeHorse() {
  CurrentHorse horse;
  auto& bytes = horse.currentHorse.bytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 7);
  horse.currentHorse.setNameIndex(5);
  horse.currentHorseName = {51, 61, 44, 0, 0, 0, 0, 0, 0};
  return horse;
}

}  // namespace
}  // namespace kaldor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  using namespace kaldor::fuzz;

  InputReader input(data, size);
  std::uint8_t chosen = input.Byte();
  if ((chosen & 0x3Fu) == 0) chosen = static_cast<std::uint8_t>(chosen | 0x3Fu);
  const std::span<const std::uint8_t> busyBits = input.Take(input.Byte());
  Bench bench(kRetryLimits[chosen >> 6], busyBits, input.Rest());
  Console& console = bench.console;
  const std::uint32_t horseAddress = HorseRecordAddress(kDefaultHorseBase, 1, Stride::down);

  if ((chosen & 0x01u) != 0) {
    std::int32_t funds = -77;
    const Status status = bench.Run([&] { return ReadFunds(console, funds); });
    if (status) {
      std::size_t at = 0;
      const ReadOnWire read = TakeRead(bench.exchanges, at, 4);
      KALDOR_REQUIRE(read.address == kFundsAddress);
      const std::uint32_t raw = std::uint32_t{read.data[0]} | (std::uint32_t{read.data[1]} << 8) |
                                (std::uint32_t{read.data[2]} << 16) | (std::uint32_t{read.data[3]} << 24);
      KALDOR_REQUIRE(funds == static_cast<std::int32_t>(raw));
    } else {
      KALDOR_REQUIRE(funds == -77);
    }
  }

  if ((chosen & 0x02u) != 0) {
    const Calendar before{7, 8, 3};
    Calendar calendar = before;
    const Status status = bench.Run([&] { return ReadCalendar(console, calendar); });
    if (status) {
      std::size_t at = 0;
      const ReadOnWire year = TakeRead(bench.exchanges, at, 2);
      const ReadOnWire monthWeek = TakeRead(bench.exchanges, at, 1);
      KALDOR_REQUIRE(year.address == kYearAddress && monthWeek.address == kMonthWeekAddress);
      KALDOR_REQUIRE(calendar.year >= 1 && calendar.year <= 32767);
      KALDOR_REQUIRE(calendar.month >= 1 && calendar.month <= 12);
      KALDOR_REQUIRE(calendar.week == monthWeek.data[0] % 4 + 1);
    } else {
      KALDOR_REQUIRE(calendar == before);
    }
  }

  if ((chosen & 0x04u) != 0) {
    const CurrentHorse before = SomeHorse();
    CurrentHorse horse = before;
    const Status status = bench.Run([&] { return ReadHorse(console, horseAddress, horse, bench.said); });
    if (status) {
      std::size_t at = 0;
      const ReadOnWire record = TakeRead(bench.exchanges, at, kHorseRecordSize);
      const ReadOnWire name = TakeRead(bench.exchanges, at, kHorseNameSize);
      KALDOR_REQUIRE(record.address == horseAddress);
      for (std::size_t i = 0; i < kHorseRecordSize; ++i)
        KALDOR_REQUIRE(horse.currentHorse.bytes()[i] == record.data[i]);
      KALDOR_REQUIRE(name.address == HorseNameAddress(horse.currentHorse.nameIndex()));
      for (std::size_t i = 0; i < kHorseNameSize; ++i) KALDOR_REQUIRE(horse.currentHorseName[i] == name.data[i]);
    } else {
      KALDOR_REQUIRE(horse == before);
    }
  }

  if ((chosen & 0x08u) != 0) {
    (void)bench.Run([&] { return WriteFunds(console, "123456789", bench.said); });
  }
  if ((chosen & 0x10u) != 0) {
    (void)bench.Run([&] { return WriteCalendar(console, 5, 2); });
  }
  if ((chosen & 0x20u) != 0) {
    const CurrentHorse horse = SomeHorse();
    (void)bench.Run([&] { return WriteHorse(console, horseAddress, horse, bench.said); });
  }
  return 0;
}
