// The process link on memory made up by the tests: the search for the
// game's RAM as a table of processes, and the console that holds the
// process still for each operation, checks the game is still there, and
// says which process it looked at and why it took none.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/game/demo_game.h"
#include "core/game/game_check.h"
#include "core/game/ranch.h"
#include "core/process/process_console.h"
#include "core/process/ram_search.h"
#include "fake_process.h"

namespace kaldor::test {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
const RamCheck kGame = GameRamCheck();

// The demo game's RAM at host in region; live: its frame word changes at
// every read, as a running emulator's does.
void PutGame(FakeRegion& region, std::uint64_t host, bool live = true, bool booted = false) {
  std::vector<std::uint8_t> ram = DemoGameRam();
  // Without this the vector stays empty, as the demo image has it, and the search must still
  // accept the block as the game.
  if (booted) std::copy(std::begin(kBootVector), std::end(kBootVector), ram.begin() + kBootVectorOffset);
  FakeProcess::Put(region, host, ram);
  // 0x1FF004 is the offset of PSX_FRAME_COUNTER (0x801FF004) from the start of RAM. A region has
  // one liveAt, and a call with live false leaves it as it was instead of clearing it.
  if (live) region.liveAt = host + 0x1FF004;
}

// Puts the vector where it would lie if RAM began at host, and nothing of the game. That is enough
// for consoleOnly, the end that tells a running console without the game from no console.
void PutVectorOnly(FakeRegion& region, std::uint64_t host) {
  FakeProcess::Put(region, host + kBootVectorOffset, kBootVector);
}

// Asks to stop from the first time it is consulted, so a search given this must end as stopped
// even with a live game in plain reach.
class Stopping final : public LinkProgress {
 public:
  void Reset(std::uint16_t) override {}
  void Step() override {}
  void Clear() override {}
  bool StopAsked() const override { return true; }
};

TEST(RamSearch, FindsTheLiveGameAndSaysWhyNot) {
  struct Case {
    const char* what;
    void (*make)(FakeProcess&);
    SearchEnd end;
    std::uint64_t host;  // where, when found
    std::size_t candidates;
  };
  const Case cases[] = {
      {"no game", [](FakeProcess& p) { p.Add(0x10000000, 4 * kMiB); }, SearchEnd::notFound, 0, 0},
      {"a region smaller than the RAM",
       [](FakeProcess& p) {
         auto& r = p.Add(0x10000000, 2 * kMiB - 16);
         const std::vector<std::uint8_t> ram = DemoGameRam();
         FakeProcess::Put(r, 0x10000000, std::span(ram).first(2 * kMiB - 16));
       },
       SearchEnd::notFound, 0, 0},
      {"a booted console without the ranch",
       [](FakeProcess& p) { PutVectorOnly(p.Add(0x10000000, 4 * kMiB), 0x10001230); }, SearchEnd::consoleOnly, 0, 0},
      {"the game with its kernel's vector empty, 16-byte aligned inside a region",
       [](FakeProcess& p) { PutGame(p.Add(0x10000000, 5 * kMiB), 0x10001230); }, SearchEnd::found, 0x10001230, 1},
      {"the game at the very end of a region",
       [](FakeProcess& p) { PutGame(p.Add(0x10000000, 3 * kMiB), 0x10000000 + kMiB); }, SearchEnd::found,
       0x10000000 + kMiB, 1},
      {"a live copy and a kept copy",
       [](FakeProcess& p) {
         PutGame(p.Add(0x10000000, 4 * kMiB), 0x10000000, false, true);
         PutGame(p.Add(0x20000000, 4 * kMiB), 0x20100000, true, true);
       },
       SearchEnd::found, 0x20100000, 2},
      {"two copies, neither changing (a paused emulator)",
       [](FakeProcess& p) {
         PutGame(p.Add(0x10000000, 4 * kMiB), 0x10000000, false);
         PutGame(p.Add(0x20000000, 4 * kMiB), 0x20000000, false);
       },
       SearchEnd::undecided, 0, 2},
      {"two copies, both changing",
       [](FakeProcess& p) {
         PutGame(p.Add(0x10000000, 4 * kMiB), 0x10000000);
         PutGame(p.Add(0x20000000, 4 * kMiB), 0x20000000);
       },
       SearchEnd::undecided, 0, 2},
      {"the game's bytes by chance in a library's constants, and live RAM elsewhere",
       [](FakeProcess& p) {
         FakeRegion& library = p.Add(0x10000000, 4 * kMiB, false);
         library.image = true;
         PutGame(library, 0x10000000, false);
         PutGame(p.Add(0x20000000, 4 * kMiB), 0x20000000, false);
       },
       SearchEnd::found, 0x20000000, 1},
      {"one shared memory seen twice, read-only first",
       [](FakeProcess& p) {
         FakeRegion& shared = p.Add(0x10000000, 2 * kMiB, false, "0:5:memfd");
         p.View(shared, 0x30000000, true);
         PutGame(shared, 0x10000000, false);
       },
       SearchEnd::found, 0x30000000, 1},
  };
  for (const Case& c : cases) {
    FakeProcess process;
    c.make(process);
    FakeMemory memory(process);
    NoProgress progress;
    const RamSearch search = FindConsoleRam(memory, kGame, progress, std::chrono::milliseconds(0));
    EXPECT_EQ(search.end, c.end) << c.what;
    EXPECT_EQ(search.candidates, c.candidates) << c.what;
    if (c.end == SearchEnd::found) {
      ASSERT_TRUE(search.ram.has_value()) << c.what;
      EXPECT_EQ(search.ram->host, c.host) << c.what;
      EXPECT_TRUE(search.ram->writable) << c.what;
    }
    EXPECT_EQ(process.held, 0) << c.what;
  }
}

// Private memory whose pages the system says were never touched is passed
// over unread; the game is still found where its pages are in use, also
// when they start mid-page and other memory in use lies beside them.
TEST(RamSearch, PassesOverPagesNeverTouched) {
  FakeProcess process;
  FakeRegion& region = process.Add(0x10000000, 64 * kMiB);
  const std::uint64_t host = 0x10000000 + 40 * kMiB + 0x230;
  PutGame(region, host);
  region.pagesInUse.assign(64 * kMiB / kPageSize, false);
  const auto use = [&](std::uint64_t from, std::uint64_t to) {
    for (std::uint64_t page = (from - region.start) / kPageSize; page * kPageSize < to - region.start; ++page) {
      region.pagesInUse[page] = true;
    }
  };
  use(host, host + kMainRamSize);
  use(0x10000000 + kMiB, 0x10000000 + 3 * kMiB);  // the emulator's own, no game
  FakeMemory memory(process);
  NoProgress progress;
  const RamSearch search = FindConsoleRam(memory, kGame, progress, std::chrono::milliseconds(0));
  EXPECT_EQ(search.end, SearchEnd::found);
  ASSERT_TRUE(search.ram.has_value());
  EXPECT_EQ(search.ram->host, host);
  EXPECT_EQ(search.bytesLooked, 62 * kMiB + 16);
  // Of 64 MiB, the starts whose game part lies in the 4 MiB in use, and the
  // RAM itself once to tell it live; no page never touched.
  EXPECT_LT(process.bytesRead, 8 * kMiB);
  EXPECT_EQ(process.untouchedReads, 0);

  region.pagesInUse.assign(region.pagesInUse.size(), false);
  process.bytesRead = 0;
  EXPECT_EQ(FindConsoleRam(memory, kGame, progress, std::chrono::milliseconds(0)).end, SearchEnd::notFound);
  EXPECT_EQ(process.bytesRead, 0u);
}

// Shared memory seen through two views, of which only the read-only one
// has had its pages mapped (the emulator writes RAM through it... or loaded
// it so): a page is in use when any view of it has it, and the game is taken
// through the writable view; a memory no view has touched is not read.
TEST(RamSearch, SharedMemoryIsReadWhereAnyOfItsViewsHasItsPages) {
  FakeProcess process;
  FakeRegion& readOnly = process.Add(0x10000000, 16 * kMiB, false, "0:7:memfd");
  FakeRegion& writable = process.View(readOnly, 0x40000000, true);
  const std::uint64_t offset = 9 * kMiB + 0x100;
  PutGame(readOnly, 0x10000000 + offset);
  readOnly.pagesInUse.assign(16 * kMiB / kPageSize, false);
  for (std::uint64_t page = offset / kPageSize; page * kPageSize < offset + kMainRamSize; ++page) {
    readOnly.pagesInUse[page] = true;
  }
  writable.pagesInUse.assign(16 * kMiB / kPageSize, false);
  FakeMemory memory(process);
  NoProgress progress;
  const RamSearch search = FindConsoleRam(memory, kGame, progress, std::chrono::milliseconds(0));
  EXPECT_EQ(search.end, SearchEnd::found);
  EXPECT_EQ(search.candidates, 1u);
  ASSERT_TRUE(search.ram.has_value());
  EXPECT_EQ(search.ram->host, 0x40000000 + offset);
  EXPECT_TRUE(search.ram->writable);
  // Each view read where the game's pages lie, not the other 14 MiB (a
  // read of them would give the emulator a page of memory for each).
  EXPECT_LT(process.bytesRead, 2 * 4 * kMiB);
  EXPECT_EQ(process.untouchedReads, 0);

  readOnly.pagesInUse.assign(readOnly.pagesInUse.size(), false);
  process.bytesRead = 0;
  EXPECT_EQ(FindConsoleRam(memory, kGame, progress, std::chrono::milliseconds(0)).end, SearchEnd::notFound);
  EXPECT_EQ(process.bytesRead, 0u);
  // A view that does not say which of its pages are in use: the memory is
  // read whole through both.
  writable.pagesInUse.clear();
  EXPECT_EQ(FindConsoleRam(memory, kGame, progress, std::chrono::milliseconds(0)).end, SearchEnd::found);
}

// The bytes tried before the check pass over nothing the check would take:
// on memory of noise holding games and near misses of them (each failing
// the check by one byte, or passing the bytes and failing only the check),
// the search with them finds what the search without them finds.
TEST(RamSearch, TheBytesTriedFirstChangeNothingFound) {
  FakeProcess process;
  FakeRegion& region = process.Add(0x10000000, 24 * kMiB);
  std::uint32_t noise = 12345;
  for (std::uint8_t& byte : *region.bytes) {
    noise = noise * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(noise >> 24);
  }
  const std::vector<std::uint8_t> demo = DemoGameRam();
  const std::span<const std::uint8_t> game = std::span(demo).subspan(kGameCheckFrom, kGameCheckTo - kGameCheckFrom);
  // The check's part of the game at host, with one byte changed.
  const auto put = [&](std::uint64_t host, std::uint32_t at, std::uint8_t value) {
    std::vector<std::uint8_t> part(game.begin(), game.end());
    part[at] = value;
    FakeProcess::Put(region, host + kGameCheckFrom, part);
  };
  std::uint64_t host = 0x10000000 + 0x40;
  for (const RamByte& byte : GameCheckBytes()) {
    put(host, byte.offset, static_cast<std::uint8_t>(byte.max + 1));  // fails the byte and the check
    put(host + 0x3000 + 16, byte.offset, byte.max);                   // passes both
    host += 0x6000 + 16;
  }
  put(host, 0x0EF467 + 1 - kGameCheckFrom, 111);  // horse 1's name: passes the bytes, fails the check
  const RamCheck without{kGameCheckFrom, kGameCheckTo, HoldsTheGame, kGameCheckYear, {}};
  FakeMemory memory(process);
  NoProgress progress;
  const RamSearch quick = FindConsoleRam(memory, kGame, progress, std::chrono::milliseconds(0));
  const RamSearch slow = FindConsoleRam(memory, without, progress, std::chrono::milliseconds(0));
  EXPECT_EQ(quick.end, SearchEnd::undecided);
  // Of the eight at the top of a byte's range, one fails the check: a name
  // slot past the check's part.
  EXPECT_EQ(quick.candidates, 7u);
  EXPECT_EQ(quick.end, slow.end);
  EXPECT_EQ(quick.candidates, slow.candidates);
}

TEST(RamSearch, StopsWhenAsked) {
  FakeProcess process;
  PutGame(process.Add(0x10000000, 4 * kMiB), 0x10000000);
  FakeMemory memory(process);
  Stopping stop;
  EXPECT_EQ(FindConsoleRam(memory, kGame, stop).end, SearchEnd::stopped);
}

// The processes the console sees: the tests' own.
std::vector<RunningProcess> gRunning;
// Borrowed pointers to the running fixture's members, keyed by process id; TearDown drops them
// before the fakes are destroyed.
std::map<std::int64_t, FakeProcess*> gProcesses;

// Supplies the two calls a console needs: one lists the processes, the other opens one of them or
// says why not. Both read the globals when called, so a test can change gRunning after the console
// is made.
ProcessAccess FakeAccess() {
  return {[] { return gRunning; },
          [](const RunningProcess& p, Messages& messages) -> std::unique_ptr<ProcessMemory> {
            // A refusal is a null memory plus a message. The console must pass that message on as
            // it is, which the epsxe query below checks.
            if (!p.sameUser) {
              messages.Add(ErrorMessage(KT("process", "エミュレータ"), Phrase("another user's")));
              return nullptr;
            }
            // Each opening wraps the same fake, so its log and held count run on across
            // operations. An id listed in gRunning but absent from gProcesses makes at() throw.
            return std::make_unique<FakeMemory>(*gProcesses.at(p.pid));
          }};
}

class ProcessConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguage(Language::ja);
    // Chosen to differ in what the search goes by: bash has no emulator's name, pcsxr and
    // retroarch do, and ePSXe has one but belongs to another user.
    gRunning = {{100, "bash", true}, {200, "pcsxr", true}, {300, "retroarch", true}, {400, "ePSXe", false}};
    gProcesses = {{100, &shell}, {200, &pcsxr}, {300, &retroarch}, {400, &other}};
  }
  void TearDown() override {
    gRunning.clear();
    gProcesses.clear();
  }
  // Take empties the list, so each call returns what was said since the last one and must not be
  // repeated for the same check.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Message& m : messages.Take()) texts.push_back(m.Render());
    return texts;
  }

  FakeProcess shell, pcsxr, retroarch, other;
  Messages messages;
};

TEST_F(ProcessConsoleTest, AnOperationHoldsTheEmulatorAndTracesHostAddresses) {
  PutGame(pcsxr.Add(0x7F0000000000, 4 * kMiB), 0x7F0000001230);
  ProcessConsole console("", kGame, messages, FakeAccess());
  std::vector<std::string> trace;
  // A trace line gives direction, console address, size and host address. The funds word lies
  // 0xEE8E4 into RAM, so with RAM at 0x7F0000001230 it is at 0x7F00000EFB14.
  console.SetTrace([&](std::string_view line) { trace.emplace_back(line); });
  std::int32_t funds = 0;
  ASSERT_TRUE(ReadFunds(console, funds));
  EXPECT_EQ(funds, 1234567);
  ASSERT_TRUE(WriteFunds(console, 5000000));
  ASSERT_TRUE(ReadFunds(console, funds));
  EXPECT_EQ(funds, 5000000);
  EXPECT_EQ(trace, (std::vector<std::string>{"R 800EE8E4 4 7F00000EFB14", "W 800EE8E4 4 7F00000EFB14",
                                             "R 800EE8E4 4 7F00000EFB14"}));
  // Every operation is one hold and one release, the first included although it also has to find
  // the game. The write falls inside its pair; reads leave no entry.
  EXPECT_EQ(pcsxr.log, (std::vector<std::string>{"hold", "release", "hold", "write " + std::to_string(0x7F00000EFB14),
                                                 "release", "hold", "release"}));
  EXPECT_EQ(console.process()->name, "pcsxr");
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProcessConsoleTest, SaysWhatItLookedAtWhenItTakesNoProcess) {
  PutVectorOnly(retroarch.Add(0x10000000, 4 * kMiB), 0x10000000);
  {
    ProcessConsole console("", kGame, messages, FakeAccess());
    std::int32_t funds = 0;
    EXPECT_EQ(ReadFunds(console, funds), Error::linkUnavailable);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{
                  "どのプログラムにもゲームが見つかりません。\n"
                  "・pcsxr（200）: ゲームが見つかりません\n"
                  "・retroarch（300）: エミュレータは動いていますが、ゲームの牧場がまだ読み込まれていません\n\n"
                  "--process でエミュレータの名前かプロセスIDを指定してください。"}));
  }
  PutGame(pcsxr.Add(0x10000000, 4 * kMiB), 0x10000000);
  PutGame(retroarch.Add(0x20000000, 4 * kMiB), 0x20000000);
  {
    ProcessConsole console("", kGame, messages, FakeAccess());
    std::int32_t funds = 0;
    EXPECT_EQ(ReadFunds(console, funds), Error::linkUnavailable);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ゲームが見つかったプログラムがいくつもあります。\n"
                                                 "・pcsxr（200）: ゲームがあります\n"
                                                 "・retroarch（300）: ゲームがあります\n\n"
                                                 "--process でエミュレータの名前かプロセスIDを指定してください。"}));
  }
  struct Named {
    const char* query;
    const char* text;
  };
  for (const Named& n : {Named{"retro", nullptr}, Named{"300", nullptr},
                         Named{"mednafen", "「mednafen」という名前かプロセスIDの、動いているプログラムがありません。"},
                         Named{"bash", "bash（100）: ゲームが見つかりません。\n操作を中止しました。"},
                         Named{"epsxe", "another user's"}}) {
    ProcessConsole console(n.query, kGame, messages, FakeAccess());
    std::int32_t funds = 0;
    EXPECT_EQ(ReadFunds(console, funds).ok(), n.text == nullptr) << n.query;
    if (n.text != nullptr) {
      EXPECT_EQ(Texts(), std::vector<std::string>{n.text}) << n.query;
    }
  }
}

TEST_F(ProcessConsoleTest, FindsTheGameAgainWhenItMovedAndFailsWhenItIsGone) {
  FakeRegion& region = pcsxr.Add(0x10000000, 6 * kMiB);
  PutGame(region, 0x10000000);
  ProcessConsole console("pcsxr", kGame, messages, FakeAccess());
  std::int32_t funds = 0;
  ASSERT_TRUE(ReadFunds(console, funds));
  // A state loaded elsewhere: the old place no longer holds the game.
  FakeProcess::Put(region, 0x10000000, std::vector<std::uint8_t>(2 * kMiB));
  region.liveAt = 0;
  PutGame(region, 0x10000000 + 3 * kMiB);
  ASSERT_TRUE(WriteFunds(console, 77));
  EXPECT_EQ(*console.ramAddress(), 0x10000000 + 3 * kMiB);
  EXPECT_EQ(pcsxr.log.back(), "release");
  EXPECT_EQ(pcsxr.log[pcsxr.log.size() - 2], "write " + std::to_string(0x10000000 + 3 * kMiB + 0x0EE8E4));
  // Reset and no game anywhere: nothing is written.
  FakeProcess::Put(region, 0x10000000 + 3 * kMiB, std::vector<std::uint8_t>(2 * kMiB));
  const std::size_t logged = pcsxr.log.size();
  EXPECT_EQ(WriteFunds(console, 88), Error::linkUnavailable);
  EXPECT_EQ(
      Texts(),
      std::vector<std::string>{
          "pcsxr（200）のゲームが、見つけた場所にもうありません（リセットやステートのロードのあとでしょうか）。探し直しても見つかりませんでした。\n操作を中止しました。"});
  for (std::size_t i = logged; i < pcsxr.log.size(); ++i)
    EXPECT_FALSE(pcsxr.log[i].starts_with("write")) << pcsxr.log[i];
  EXPECT_EQ(pcsxr.held, 0);
}

TEST_F(ProcessConsoleTest, AProcessThatEndsFailsTheOperationAndWritesNothing) {
  PutGame(pcsxr.Add(0x10000000, 4 * kMiB), 0x10000000);
  ProcessConsole console("pcsxr", kGame, messages, FakeAccess());
  std::int32_t funds = 0;
  ASSERT_TRUE(ReadFunds(console, funds));
  std::uint8_t byte = 0;
  const Status ended = RunOperation(console, [&]() -> Status {
    if (Status s = console.read(0x800EE8E4, {&byte, 1}); !s) return s;
    pcsxr.alive = false;
    if (Status s = console.read(0x800EE8E5, {&byte, 1}); !s) return s;
    return console.writeByte(0x800EE8E4, 1);
  });
  EXPECT_EQ(ended, Error::linkUnavailable);
  EXPECT_EQ(Texts(), std::vector<std::string>{"pcsxr（200）が操作の途中で終了しました。\n操作を中止しました。"});
  EXPECT_EQ(pcsxr.held, 0);
  EXPECT_EQ(
      std::count_if(pcsxr.log.begin(), pcsxr.log.end(), [](const std::string& l) { return l.starts_with("write"); }),
      0);
  // The next operation looks for it anew (a restarted emulator has another
  // id): gone.
  gRunning.erase(gRunning.begin() + 1);
  EXPECT_EQ(ReadFunds(console, funds), Error::linkUnavailable);
  EXPECT_EQ(Texts(), std::vector<std::string>{"「pcsxr」という名前かプロセスIDの、動いているプログラムがありません。"});
}

TEST_F(ProcessConsoleTest, RefusesWhatItCannotDoBeforeTouchingTheProcess) {
  FakeRegion& shared = pcsxr.Add(0x10000000, 2 * kMiB, false, "0:9");
  PutGame(shared, 0x10000000);
  ProcessConsole console("pcsxr", kGame, messages, FakeAccess());
  std::uint8_t byte = 0;
  EXPECT_EQ(RunOperation(console, [&] { return console.read(0x801FFFFF, {&byte, 2}); }), Error::refused);
  EXPECT_EQ(Texts(),
            std::vector<std::string>{
                "アドレス 801FFFFF からの 2 バイトはPSのメインRAM(2MB)の外にあるため、読み込みませんでした。"});
  EXPECT_TRUE(pcsxr.log.empty());
  EXPECT_EQ(WriteFunds(console, 1), Error::linkUnavailable);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "pcsxr（200）のメインRAMは書き込みのできない場所にしかありません。\n操作を中止しました。"});
  pcsxr.refuseHold = true;
  std::int32_t funds = 0;
  EXPECT_EQ(ReadFunds(console, funds), Error::linkUnavailable);
  EXPECT_EQ(Texts(), std::vector<std::string>{"no hold"});
}

TEST(ProcessNames, MatchesByIdOrNameStartAndKnowsTheEmulators) {
  EXPECT_EQ(ProgramName("/usr/games/pcsxr"), "pcsxr");
  // The path is split at backslashes too, even on a system that does not use them, and the
  // extension goes whatever its case.
  EXPECT_EQ(ProgramName("C:\\Program Files\\DuckStation\\duckstation-qt-x64-ReleaseLTCG.EXE"),
            "duckstation-qt-x64-ReleaseLTCG");
  EXPECT_EQ(ProgramName("retroarch"), "retroarch");
  EXPECT_TRUE(LooksLikeEmulator("DuckStation-qt"));
  EXPECT_TRUE(LooksLikeEmulator("ePSXe"));
  EXPECT_FALSE(LooksLikeEmulator("bash"));
  const std::vector<RunningProcess> running = {{7, "pcsxr", true}, {12, "PCSX-Redux", true}, {70, "bash", true}};
  const auto pids = [&](std::string_view query) {
    std::vector<std::int64_t> found;
    for (const RunningProcess& p : MatchProcesses(running, query)) found.push_back(p.pid);
    return found;
  };
  // Names match from their start without regard to case, and the result keeps the order of the
  // list.
  EXPECT_EQ(pids("pcsx"), (std::vector<std::int64_t>{7, 12}));
  EXPECT_EQ(pids("PCSXR"), (std::vector<std::int64_t>{7}));
  // An id must match whole: 7 does not bring in 70.
  EXPECT_EQ(pids("7"), (std::vector<std::int64_t>{7}));
  EXPECT_EQ(pids("70"), (std::vector<std::int64_t>{70}));
  // An empty query matches nothing here; trying all emulators for it is the console's doing.
  EXPECT_EQ(pids(""), (std::vector<std::int64_t>{}));
  EXPECT_EQ(pids("7x"), (std::vector<std::int64_t>{}));
}

TEST(ProcessNames, YamaRefusalNamesTheSettingAndTheWaysOn) {
  SetLanguage(Language::ja);
  const RunningProcess pcsxr{4242, "pcsxr", true};
  EXPECT_EQ(
      PermissionRefusal(pcsxr, 1).Render(),
      "pcsxr（4242）のメモリを読めません。このシステムの kernel.yama.ptrace_scope = 1 では、kaldorが起動したプロセスしか読めません。\n"
      "次のどちらかで読めるようになります。\n"
      "・エミュレータをkaldorから起動する: kaldor-cli launch -- エミュレータのコマンド（ウィンドウでは「起動…」）\n"
      "・次の再起動まで制限をゆるめる: sudo sysctl kernel.yama.ptrace_scope=0");
  EXPECT_EQ(
      PermissionRefusal(pcsxr, 3).Render(),
      "pcsxr（4242）のメモリを読めません。このシステムは kernel.yama.ptrace_scope = 3 で、どのプロセスも他のプロセスを読めません。再起動するまで変えられません。");
  EXPECT_EQ(PermissionRefusal(pcsxr, std::nullopt).Render(), "pcsxr（4242）のメモリを読む権限がありません。");
}

}  // namespace
}  // namespace kaldor::test
