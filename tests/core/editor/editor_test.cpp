// The editor steps both front ends take, on the simulated console with the
// demo game: what the current horse holds after each, what is sent, and what
// the user is told.

#include "core/editor/editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/files/horse_file.h"
#include "core/game/demo_game.h"
#include "support/fake_console.h"
#include "support/recorders.h"
#include "support/scratch_dir.h"
#include "support/status_print.h"

namespace kaldor {
namespace {

using test::Rendered;
using test::Message;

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
  EXPECT_EQ(Rendered(run.said),
            (std::vector<Message>{{"ファイル " + path + " を作れません。フォルダがあり、書き込めるか確かめてください。\n" +
                                       path + ": 見つかりません",
                                   "ERROR", MessageKind::error}}));
}

TEST(EditorSteps, ALinkThatCannotBeOpenedAtTheFirstStepIsToldOnce) {
  LinkPlan plan = Demo();
  plan.ramPath = "/nonexistent/ram.bin";
  EditorRun run(plan);
  std::int32_t funds = 0;
  EXPECT_EQ(run.said(run.editor.GetFunds(funds)), Status(Error::linkUnavailable));
  EXPECT_EQ(Rendered(run.said),
            (std::vector<Message>{{"RAMイメージ「/nonexistent/ram.bin」が見つかりません。", "", MessageKind::plain}}));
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
  Editor::SetLinkFactory([&askings](const LinkPlan&, const PortSettings&, LinkProgress&,
                                    Messages&) -> std::unique_ptr<ConsoleLink> {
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
    EditorRun run;  // the demo game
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
