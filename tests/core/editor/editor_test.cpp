// The editor steps both front ends take, on the simulated console with the
// demo game: what the current horse holds after each, what is sent, and what
// the user is told.

#include "core/editor/editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/horse_file.h"
#include "core/game/demo_game.h"
#include "core/game/horse_transfer.h"
#include "core/support/file_replacement.h"
#include "support/fake_console.h"
#include "support/recorders.h"
#include "support/scratch_dir.h"
#include "support/status_print.h"

namespace kaldor {
namespace {

using test::Message;
using test::Rendered;

LinkPlan Demo() {
  LinkPlan plan;
  plan.kind = LinkKind::sim;
  return plan;
}

struct EditorRun {
  test::ScratchDir dir;
  test::Heard said;
  NoProgress progress;
  Editor editor{dir.File("kaldor.ini"), progress};
  int traced = 0;  // exchanges on the link

  explicit EditorRun(const LinkPlan& plan = Demo()) {
    editor.UseLink(plan);
    editor.SetTrace([this](std::string_view) { ++traced; });
  }
};

const HorseSlot kHorseOne{1, 0x800F0A10, std::nullopt};

TEST(EditorSteps, SavingCollectsThePageIntoTheHorseUnlessTheFileCannotBeOpened) {
  EditorRun run;
  ASSERT_EQ(run.said(run.editor.GetHorse(kHorseOne)), Status());
  HorsePage page = run.editor.ShownHorse();
  page.speed = 200;
  page.returnToNormal = true;

  const std::string path = run.dir.File("サクラ.horse");
  ASSERT_EQ(run.said(run.editor.SaveHorse(path, page)), Status());
  const CurrentHorse saved = run.editor.horse();
  EXPECT_EQ(saved.currentHorse.speed(), 200);
  EXPECT_EQ(saved.currentHorse.specialState(), 0);
  std::vector<std::uint8_t> expected(saved.currentHorseName.begin(), saved.currentHorseName.end());
  expected.insert(expected.end(), saved.currentHorse.bytes().begin(), saved.currentHorse.bytes().end());
  const std::string file = test::ReadText(path);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.end()), expected);

  page.speed = 7;
  EXPECT_EQ(run.said(run.editor.SaveHorse(run.dir.File("missing/horse.dat"), page)), Status(Error::fileOpen));
  EXPECT_EQ(run.editor.horse(), saved);
}

TEST(EditorSteps, AWriteRefusedBeforeSendingLeavesTheHorseAsItWas) {
  EditorRun run;
  ASSERT_EQ(run.said(run.editor.GetHorse(kHorseOne)), Status());
  const CurrentHorse read = run.editor.horse();
  HorsePage page = run.editor.ShownHorse();
  page.speed = 201;
  static_cast<void>(run.said.Take());
  run.traced = 0;

  EXPECT_EQ(run.said(run.editor.SetHorse(HorseSlot{9, 0x801FFFF0, std::nullopt}, page)), Status(Error::refused));
  EXPECT_EQ(run.traced, 0);
  EXPECT_EQ(run.editor.horse(), read);
  ASSERT_EQ(Rendered(run.said).size(), 1u);

  EXPECT_EQ(run.said(run.editor.SetHorse(kHorseOne, page)), Status());
  EXPECT_EQ(run.editor.horse().currentHorse.speed(), 201);
}

// The page's horse written over another slot than the one it was read
// from: the editor says so (the window asks), and the record written keeps
// the target's name index, so that the name goes to the target's own name
// slot and no two horses share one. Horse 0 ハヤテ (name index 0) and horse 3
// of the demo game, at base 800F1370 going down.
TEST(EditorSteps, WritingOverAnotherHorseKeepsThatHorsesNameSlot) {
  const std::vector<std::uint8_t> demo = DemoGameRam();
  const auto at = [](const std::vector<std::uint8_t>& ram, std::uint32_t address, std::size_t count) {
    const std::size_t offset = address - 0x80000000;
    return std::vector<std::uint8_t>(ram.begin() + static_cast<std::ptrdiff_t>(offset),
                                     ram.begin() + static_cast<std::ptrdiff_t>(offset + count));
  };
  const std::uint32_t horse0 = 0x800F1370;
  const std::uint32_t horse3 = 0x800F1370 - 3 * 0x960;
  const std::int16_t index3 =
      static_cast<std::int16_t>(demo[horse3 - 0x80000000 + 2] | demo[horse3 - 0x80000000 + 3] << 8);
  struct Case {
    const char* name;
    const char* base;
    std::uint32_t number;
    Stride stride;
    bool loadFile;  // a horse file loaded after the read
    bool over;
  };
  const Case cases[] = {
      {"same slot", "800F1370", 0, Stride::down, false, false},
      {"same slot after a file load", "800F1370", 0, Stride::down, true, false},
      {"same slot by another base and number", "800F1CD0", 1, Stride::down, false, false},
      {"another number", "800F1370", 3, Stride::down, false, true},
      {"another base", "800EF750", 0, Stride::down, false, true},
      {"another stride", "800EF6D8", 1, Stride::up, false, true},
      {"another number after a file load", "800F1370", 3, Stride::down, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRun run;
    ASSERT_EQ(run.said(run.editor.GetHorse({0, horse0, std::nullopt})), Status());
    if (c.loadFile) {
      const std::string file = run.dir.File("star.horse");
      test::WriteText(file, std::string(9, '\x25') + std::string(92, '\x05'));
      ASSERT_EQ(run.said(run.editor.LoadHorse(file, HorseFileFormat::current)), Status());
    }
    const std::optional<HorseSlot> slot = run.said(run.editor.HorseAt(c.base, c.number, c.stride));
    ASSERT_TRUE(slot);
    EXPECT_EQ(run.editor.WritesOverAnotherHorse(*slot), c.over);
    const CurrentHorse page = run.editor.horse();
    ASSERT_EQ(run.said(run.editor.SetHorse(*slot, run.editor.ShownHorse())), Status());
    const std::vector<std::uint8_t> ram = run.editor.consoleLink()->RamSnapshot();
    const std::uint32_t target = c.over ? horse3 : horse0;
    const std::int16_t index = c.over ? index3 : std::int16_t{0};
    std::vector<std::uint8_t> record(page.currentHorse.bytes().begin(), page.currentHorse.bytes().end());
    record[2] = static_cast<std::uint8_t>(index);
    record[3] = static_cast<std::uint8_t>(index >> 8);
    EXPECT_EQ(at(ram, target, 92), record);
    EXPECT_EQ(at(ram, HorseNameAddress(index), 9),
              std::vector<std::uint8_t>(page.currentHorseName.begin(), page.currentHorseName.end()));
    if (c.over) {
      EXPECT_EQ(at(ram, HorseNameAddress(0), 9), at(demo, HorseNameAddress(0), 9)) << "horse 0's name changed";
    }
    // The page's horse is the target's now: writing there again asks no more.
    EXPECT_FALSE(run.editor.WritesOverAnotherHorse(*slot));
  }
}

// What the window asks, naming both horses; an unused slot as such, whose
// name slot (horse 0's) is left alone by the write.
TEST(EditorSteps, TheQuestionBeforeWritingOverAnotherHorseNamesBoth) {
  EditorRun run;
  const HorseSlot horse0{0, 0x800F1370, std::nullopt};
  const HorseSlot horse1{1, 0x800F0A10, std::nullopt};
  const HorseSlot unused{20, 0x800F1370 - 20 * 0x960, std::nullopt};
  CurrentHorse target;
  ASSERT_EQ(run.said(run.editor.PeekHorse(horse1, target)), Status());
  EXPECT_EQ(run.editor.OverwriteQuestion(horse1, target).Render(Language::ja),
            "この画面の馬 のデータで 馬1 サクラ を上書きします。よろしいですか？");
  ASSERT_EQ(run.said(run.editor.GetHorse(horse0)), Status());
  EXPECT_EQ(run.editor.OverwriteQuestion(horse1, target).Render(Language::ja),
            "馬0 ハヤテ のデータで 馬1 サクラ を上書きします。よろしいですか？");
  EXPECT_EQ(run.editor.OverwriteQuestion(horse1, target).Render(Language::en),
            "This writes the data of horse 0 ハヤテ over horse 1 サクラ. Go ahead?");
  const std::string code = run.editor.HorseCode(run.editor.ShownHorse());
  const std::string file = run.dir.File("star.horse");
  test::WriteText(file, std::string(101, '\0'));
  ASSERT_EQ(run.said(run.editor.LoadHorse(file, HorseFileFormat::current)), Status());
  EXPECT_EQ(run.editor.OverwriteQuestion(horse1, target).Render(Language::ja),
            "「star.horse」の  のデータで 馬1 サクラ を上書きします。よろしいですか？");
  ASSERT_EQ(run.said(run.editor.LoadHorseCode(code)), Status());
  EXPECT_EQ(run.editor.OverwriteQuestion(horse1, target).Render(Language::ja),
            "馬コードの ハヤテ のデータで 馬1 サクラ を上書きします。よろしいですか？");
  EXPECT_EQ(run.editor.OverwriteQuestion(horse1, target).Render(Language::en),
            "This writes the data of ハヤテ of the horse code over horse 1 サクラ. Go ahead?");

  ASSERT_EQ(run.said(run.editor.GetHorse(horse0)), Status());
  ASSERT_EQ(run.said(run.editor.PeekHorse(unused, target)), Status());
  EXPECT_EQ(run.editor.OverwriteQuestion(unused, target).Render(Language::ja),
            "馬0 ハヤテ のデータで 馬20 （空き） を上書きします。よろしいですか？");
  const std::vector<std::uint8_t> before = run.editor.consoleLink()->RamSnapshot();
  ASSERT_EQ(run.said(run.editor.SetHorse(unused, run.editor.ShownHorse())), Status());
  const std::vector<std::uint8_t> after = run.editor.consoleLink()->RamSnapshot();
  const std::size_t names = HorseNameAddress(0) - 0x80000000;
  EXPECT_TRUE(std::equal(before.begin() + static_cast<std::ptrdiff_t>(names),
                         before.begin() + static_cast<std::ptrdiff_t>(names + 9),
                         after.begin() + static_cast<std::ptrdiff_t>(names)));
}

// The demo starts from the same game at every run: its journal is the
// run's own and goes with it, so an entry of an earlier run is never offered
// for undo.
TEST(EditorJournal, TheDemosJournalLivesForTheRun) {
  LinkPlan plan = Demo();
  plan.journal = true;
  std::string path;
  {
    EditorRun first(plan);
    ASSERT_EQ(first.said(first.editor.SetFunds("5,000,000")), Status());
    path = first.editor.journal().path();
    EXPECT_NE(path, JournalBeside(first.editor.iniPath()));
    EXPECT_EQ(first.said(first.editor.JournalEntries()).size(), 1u);
    EditorRun second(plan);
    EXPECT_NE(second.editor.journal().path(), path);
    EXPECT_TRUE(second.said(second.editor.JournalEntries()).empty());
    EXPECT_EQ(second.said(second.editor.Undo(std::nullopt)), UndoOutcome::refused);
    EXPECT_EQ(Rendered(second.said).back().text, "元に戻せる書込みが書込履歴にありません。");
  }
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(path)));
}

// An entry written over another link is listed but not undone over this
// one: by number it is refused, naming that link; by default it is passed
// over.
TEST(EditorJournal, AnEntryOfAnotherLinkIsNotUndoneHere) {
  test::ScratchDir dir;
  const std::vector<std::uint8_t> demo = DemoGameRam();
  test::WriteText(dir.File("game.ram"), std::string(demo.begin(), demo.end()));
  LinkPlan onDemo = Demo();
  onDemo.journal = true;
  onDemo.journalFile = dir.File("shared.jsonl");
  LinkPlan onImage = onDemo;
  onImage.ramPath = dir.File("game.ram");
  {
    EditorRun run(onDemo);
    ASSERT_EQ(run.said(run.editor.SetFunds("7")), Status());
  }
  EditorRun run(onImage);
  const std::vector<JournalEntry> entries = run.said(run.editor.JournalEntries());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(run.editor.JournaledHere(entries[0]));
  EXPECT_EQ(run.said(run.editor.Undo(1)), UndoOutcome::refused);
  EXPECT_EQ(Rendered(run.said).back().text,
            "書込履歴 1 番（資金）は別の接続（DEMO）での書込みなので、この接続では元に戻せません。");
  EXPECT_EQ(run.said(run.editor.Undo(std::nullopt)), UndoOutcome::refused);
  EXPECT_EQ(Rendered(run.said).back().text, "元に戻せる書込みが書込履歴にありません。");
}

TEST(EditorSteps, FundsTextWithoutANumberIsRefusedBeforeTheLinkIsOpened) {
  LinkPlan plan = Demo();
  plan.ramPath = "/nonexistent/ram.bin";  // opening this link would be told
  EditorRun run(plan);
  EXPECT_EQ(run.said(run.editor.SetFunds("abc")), Status(Error::refused));
  EXPECT_EQ(Rendered(run.said),
            (std::vector<Message>{{"資金の欄を -2147483648 から 2147483647 までの整数として読めないため、"
                                   "何も送信しませんでした。",
                                   "ERROR", MessageKind::error}}));
}

// Journal and read-back check stack on the link's console for a write; while
// cheats are recorded, nothing is sent, journaled or read back, and the
// change is kept as a cheat.
TEST(EditorSteps, JournalAndReadBackStackOnTheLinkAndRecordingCheatsSendsNothing) {
  test::ScratchDir dir;
  const std::vector<std::uint8_t> demo = DemoGameRam();
  test::WriteText(dir.File("game.ram"), std::string(demo.begin(), demo.end()));
  LinkPlan plan = Demo();
  plan.ramPath = dir.File("game.ram");
  plan.journal = true;
  plan.verify = true;
  EditorRun run(plan);
  std::vector<std::string> traced;
  run.editor.SetTrace([&traced](std::string_view line) { traced.emplace_back(line); });

  ASSERT_EQ(run.said(run.editor.SetFunds("5")), Status());
  EXPECT_TRUE(run.said.list().empty());
  const std::string written = test::ReadText(dir.File("game.ram"));
  EXPECT_EQ(written.substr(0x0EE8E4, 4), std::string("\x05\x00\x00\x00", 4));
  const std::vector<JournalEntry> entries = run.said(run.editor.JournalEntries());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].what, "資金");
  ASSERT_EQ(entries[0].writes.size(), 1u);
  EXPECT_EQ(entries[0].writes[0].after, (std::vector<std::uint8_t>{0x05, 0x00, 0x00, 0x00}));
  // Read before (journal), the write, read back (check), closed: four
  // commands, each opening with the greeting "69 64".
  EXPECT_EQ(std::count(traced.begin(), traced.end(), "69 64"), 4);

  run.editor.RecordCheats(true);
  traced.clear();
  ASSERT_EQ(run.said(run.editor.SetFunds("7")), Status());
  run.editor.RecordCheats(false);
  std::string codes;
  ASSERT_EQ(run.said(run.editor.RenderKeptCheats(CheatFormat::codes, CheatMode::hold, codes)), Status());
  EXPECT_EQ(codes, "300EE8E4 0007\n");  // one byte changed: an 8-bit code
  EXPECT_EQ(test::ReadText(dir.File("game.ram")), written);
  EXPECT_EQ(run.said(run.editor.JournalEntries()).size(), 1u);
  EXPECT_EQ(std::count(traced.begin(), traced.end(), "69 64"), 2);  // read what it would replace, close
  EXPECT_TRUE(run.said.list().empty());
}

// A cheat file that cannot be made is told with the file and why.
TEST(EditorSteps, ACheatFileThatCannotBeMadeSaysWhy) {
  EditorRun run;
  run.editor.RecordCheats(true);
  ASSERT_EQ(run.said(run.editor.SetFunds("7")), Status());
  run.editor.RecordCheats(false);
  const std::string path = run.dir.File("no such folder/funds.cht");
  EXPECT_EQ(run.said(run.editor.SaveCheats(path, CheatFormat::codes, CheatMode::once)), Status(Error::fileOpen));
  const std::string shown = ShownPath(path);
  EXPECT_EQ(
      Rendered(run.said),
      (std::vector<Message>{{"ファイル " + shown + " を作れません。フォルダがあり、書き込めるか確かめてください。\n" +
                                 shown + ": 見つかりません",
                             "ERROR", MessageKind::error}}));
}

TEST(EditorSteps, ALinkThatCannotBeOpenedAtTheFirstStepIsToldOnce) {
  LinkPlan plan = Demo();
  plan.ramPath = "/nonexistent/ram.bin";
  EditorRun run(plan);
  std::int32_t funds = 0;
  EXPECT_EQ(run.said(run.editor.GetFunds(funds)), Status(Error::linkUnavailable));
  EXPECT_EQ(Rendered(run.said),
            (std::vector<Message>{{"RAMイメージ「" + ShownPath("/nonexistent/ram.bin") + "」が見つかりません。", "",
                                   MessageKind::plain}}));
  EXPECT_EQ(run.editor.linkStatus().state, "  リンクなし");
}

// A cartridge whose ports the system grants only from the second asking.
class GrantedLater final : public ConsoleLink {
 public:
  explicit GrantedLater(int& askings) : askings_(askings) {}
  Status Bind() override {
    bound_ = ++askings_ > 1;
    return bound_ ? Status() : Status(Error::linkUnavailable);
  }
  void Release() override { bound_ = false; }
  bool bound() const override { return bound_; }
  Console& console() override { return console_; }
  void SetTrace(LinkTrace) override {}
  std::vector<std::uint8_t> RamSnapshot() const override { return {}; }

 private:
  int& askings_;
  bool bound_ = false;
  test::FakeConsole console_;
};

TEST(EditorSettings, TheSettingsButtonAsksAgainForALinkThatCouldNotBeBound) {
  int askings = 0;
  Editor::SetLinkFactory([&askings](const LinkPlan& plan, const PortSettings& ports, LinkProgress& progress,
                                    Messages& said) -> std::unique_ptr<ConsoleLink> {
    if (plan.kind == LinkKind::port) return std::make_unique<GrantedLater>(askings);
    return ConsoleLink::Open(plan, ports, progress, said);
  });
  {
    EditorRun run(LinkPlan{});
    EXPECT_EQ(run.said(run.editor.OpenLink()), Status(Error::linkUnavailable));
    EXPECT_FALSE(run.editor.linkReady());
    EXPECT_EQ(run.editor.linkStatus().names, std::vector<std::string>{"PORT:$320"});

    SavedLink page;  // the cartridge kept
    EXPECT_EQ(run.said(run.editor.SaveSettings(2, 2000, &page)), Status());
    EXPECT_TRUE(run.editor.linkReady());
    EXPECT_EQ(askings, 2);
    EXPECT_EQ(run.editor.linkStatus().names.front(), "RETRY:2000回  PORT:$320");

    // A bound link is kept as it is.
    EXPECT_EQ(run.said(run.editor.SaveSettings(2, 2000, &page)), Status());
    EXPECT_EQ(askings, 2);

    page.kind = LinkKind::sim;
    EXPECT_EQ(run.said(run.editor.SaveSettings(2, 2000, &page)), Status());
    EXPECT_EQ(run.editor.link().kind, LinkKind::sim);
    std::int32_t funds = 0;
    EXPECT_EQ(run.said(run.editor.GetFunds(funds)), Status());
    EXPECT_EQ(funds, 1234567);
  }
  Editor::SetLinkFactory(nullptr);
}

// The journal file is the same in every language: the cartridge's entry
// names the link as the Japanese status line does.
TEST(EditorSteps, TheJournalNamesTheLinkInJapaneseWhateverTheLanguage) {
  int askings = 1;  // bound at the first asking
  Editor::SetLinkFactory(
      [&askings](const LinkPlan&, const PortSettings&, LinkProgress&, Messages&) -> std::unique_ptr<ConsoleLink> {
        return std::make_unique<GrantedLater>(askings);
      });
  LinkPlan plan;  // the cartridge
  plan.journal = true;
  EditorRun run(plan);
  SetLanguage(Language::en);
  const Status written = run.said(run.editor.SetFunds("5"));
  const std::vector<std::string> status = run.editor.linkStatus().names;
  SetLanguage(Language::ja);
  Editor::SetLinkFactory(nullptr);
  ASSERT_EQ(written, Status());
  EXPECT_EQ(status.front(), "RETRY:2000  PORT:$320");  // the status line follows the language
  const std::vector<JournalEntry> entries = run.said(run.editor.JournalEntries());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].link, "RETRY:2000回  PORT:$320");
}

// The settings button's word on a new link names it as the settings page
// lists it, in the language the message is shown in, whole: the link's name
// is no text rendered beforehand.
TEST(EditorSettings, ANewLinkIsNamedInTheMessagesLanguage) {
  // The cartridge is never bound here: no port is touched.
  Editor::SetLinkFactory([](const LinkPlan& plan, const PortSettings& ports, LinkProgress& progress,
                            Messages& said) -> std::unique_ptr<ConsoleLink> {
    if (plan.kind == LinkKind::port) return nullptr;
    return ConsoleLink::Open(plan, ports, progress, said);
  });
  const struct {
    int choice;
    int retry;
    const char* japanese;
    const char* english;
  } cases[] = {
      {2, 2000, "接続先を「カートリッジ（ポート）」にしました。", "The link is now \"Cartridge (port)\"."},
      {4, 100, "ポートを$378、リトライ回数を100回に設定しました。\n接続先を「カートリッジ（ポート）」にしました。",
       "The port was set to $378 and the retry count to 100.\nThe link is now \"Cartridge (port)\"."},
  };
  for (const auto& c : cases) {
    EditorRun run;         // the demo game
    const SavedLink page;  // the cartridge
    EXPECT_EQ(run.said(run.editor.SaveSettings(c.choice, c.retry, &page)), Status());
    ASSERT_FALSE(run.said.list().empty());
    const kaldor::Message& told = run.said.list().front();
    EXPECT_EQ(told.kind, MessageKind::information);
    EXPECT_EQ(told.body.Render(Language::ja), c.japanese);
    EXPECT_EQ(told.body.Render(Language::en), c.english);
  }
  Editor::SetLinkFactory(nullptr);
}

}  // namespace
}  // namespace kaldor
