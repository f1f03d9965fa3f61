/*
 * Checks how a choice of link travels: INI text becomes a SavedLink and is written back, a
 * SavedLink becomes a LinkPlan, and a plan in force is turned back into a SavedLink. It also
 * checks the errors for command-line words that do not fit together and the status line's text.
 * The tests mostly run tables of cases, with Saved and Plan building the two sides by hand. The
 * language is shared between tests: the expected texts are Japanese unless a test passes or sets
 * another, so a test that changes it must set it back.
 */
#include "core/link/link_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "support/recorders.h"
#include "support/scratch_dir.h"

namespace kaldor {
namespace {

using test::Rendered;
TEST(SavedLink, ReadsSectionLinkWithItsDefaults) {
  const struct {
    const char* file;
    LinkKind kind;
    const char* gdb;
    bool verify;
  } cases[] = {
      {"", LinkKind::port, "127.0.0.1:2345", false},
      {"[Link]\r\nKind=gdb\r\n", LinkKind::gdb, "127.0.0.1:2345", false},
      {"[link]\nkind = GDB\ngdb = 192.0.2.7:3333\nverify=1\n", LinkKind::gdb, "192.0.2.7:3333", true},
      {"[Link]\nKind=sim\nVerify=abc\n", LinkKind::sim, "127.0.0.1:2345", false},
      {"[Link]\nKind=serial\nGdb=\n", LinkKind::port, "127.0.0.1:2345", false},
  };
  for (const auto& c : cases) {
    const SavedLink saved = ReadSavedLink(IniText(c.file));
    EXPECT_EQ(saved.kind, c.kind) << c.file;
    EXPECT_EQ(saved.gdb, c.gdb) << c.file;
    EXPECT_EQ(saved.verify, c.verify) << c.file;
  }
}

TEST(SavedLink, IsSavedBesideThePortKeysLeavingTheRest) {
  test::ScratchDir dir;
  const std::string path = dir.File("kaldor.ini");
  // The file has a comment, CRLF line ends and no Retry key or Link section, so the expected text
  // shows that the comment stays, Retry joins its own section and the new lines end in CRLF too.
  test::WriteText(path, "; mine\r\n[Port]\r\nPort=3\r\n");
  Messages said;
  PortSettings inForce;
  // Kind, GDB address and verify differ from what an empty file gives, so a key lost in writing or
  // reading breaks the round trip below. Journal is false rather than unset, and so must be
  // written as Journal=0.
  const SavedLink saved{LinkKind::gdb, "localhost:3333", "192.0.2.9:55400", "pcsxr", true, ResumeRule::never, false};
  EXPECT_EQ(ApplySettings(path, 3, 2000, inForce, said, SavedLinkEntries(saved)), Status());
  EXPECT_EQ(test::ReadText(path),
            "; mine\r\n[Port]\r\nPort=3\r\nRetry=2000\r\n[Link]\r\nKind=gdb\r\nGdb=localhost:3333\r\n"
            "RetroArch=192.0.2.9:55400\r\nProcess=pcsxr\r\nVerify=1\r\nResume=never\r\nJournal=0\r\n");
  EXPECT_EQ(ReadSavedLink(LoadSettings(path).file), saved);
  // The confirmation is the port settings' own text.
  ASSERT_EQ(Rendered(said).size(), 1u);
  // Port number 3 is shown as its address $330. Saving the link entries along with it adds no
  // second message.
  EXPECT_EQ(Rendered(said)[0].text, "ポートを$330、リトライ回数を2000回に設定しました。");
}

// The settings file's link as the link to open, and the link in force as
// the settings page shows it, beside what the file holds.
SavedLink Saved(LinkKind kind, std::string gdb, std::string retroarch, ResumeRule resume = ResumeRule::automatic,
                std::optional<bool> journal = std::nullopt) {
  // Filled by position, so the order must match SavedLink's fields. The process name stays empty
  // and verify false; a test that needs verify sets it afterwards. A journal of nullopt stands for
  // a file that does not say.
  return {kind, std::move(gdb), std::move(retroarch), "", false, resume, journal};
}

// ramPath and verify keep LinkPlan's defaults; tests set them on the result.
LinkPlan Plan(LinkKind kind, std::string gdb, std::string retroarch, ResumeRule resume, bool journal) {
  LinkPlan plan;
  plan.kind = kind;
  plan.gdbAddress = std::move(gdb);
  plan.retroarchAddress = std::move(retroarch);
  plan.resume = resume;
  plan.journal = journal;
  return plan;
}

// Both addresses go into the plan whatever the kind. A journal the file leaves unset is decided by
// the link: off for port and sim, on for gdb. A value in the file wins over that, as the last two
// cases show with retroarch off and port on.
TEST(SavedLink, IsOpenedAsItsPlan) {
  const struct {
    SavedLink saved;
    LinkPlan plan;
  } cases[] = {
      {Saved(LinkKind::port, "g:1", "r:2"), Plan(LinkKind::port, "g:1", "r:2", ResumeRule::automatic, false)},
      {Saved(LinkKind::sim, "g:1", "r:2", ResumeRule::never),
       Plan(LinkKind::sim, "g:1", "r:2", ResumeRule::never, false)},
      {Saved(LinkKind::gdb, "g:1", "r:2", ResumeRule::always),
       Plan(LinkKind::gdb, "g:1", "r:2", ResumeRule::always, true)},
      {Saved(LinkKind::retroarch, "g:1", "r:2", ResumeRule::automatic, false),
       Plan(LinkKind::retroarch, "g:1", "r:2", ResumeRule::automatic, false)},
      {Saved(LinkKind::port, "g:1", "r:2", ResumeRule::automatic, true),
       Plan(LinkKind::port, "g:1", "r:2", ResumeRule::automatic, true)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlanFromSaved(c.saved), c.plan) << LinkKindName(c.saved.kind);
  }
  SavedLink verified = Saved(LinkKind::gdb, "g:1", "r:2");
  verified.verify = true;
  EXPECT_TRUE(PlanFromSaved(verified).verify);
}

// From the plan come the kind, verify, journal and just the address its link uses; the other
// address stays the file's. The resume rule is taken from the plan for GDB alone. With cmd-g:3 and
// cmd-r:4 in the plan, a gdb link shows cmd-g:3 beside the file's file-r:2.
TEST(SavedLink, ShowsTheLinkInForceOverTheFile) {
  const SavedLink file = Saved(LinkKind::port, "file-g:1", "file-r:2", ResumeRule::never, std::nullopt);
  LinkPlan simulation = Plan(LinkKind::sim, "cmd-g:3", "cmd-r:4", ResumeRule::always, false);
  simulation.ramPath = "r.bin";
  simulation.verify = true;
  const struct {
    const char* name;
    LinkPlan plan;
    SavedLink shown;
  } cases[] = {
      {"the emulator named, with its resume rule", Plan(LinkKind::gdb, "cmd-g:3", "cmd-r:4", ResumeRule::always, true),
       Saved(LinkKind::gdb, "cmd-g:3", "file-r:2", ResumeRule::always, true)},
      {"RetroArch keeps the file's resume rule",
       Plan(LinkKind::retroarch, "cmd-g:3", "cmd-r:4", ResumeRule::always, false),
       Saved(LinkKind::retroarch, "file-g:1", "cmd-r:4", ResumeRule::never, false)},
      {"the simulation keeps both addresses", simulation,
       [] {
         // Built in a lambda because Saved has no parameter for verify.
         SavedLink shown = Saved(LinkKind::sim, "file-g:1", "file-r:2", ResumeRule::never, false);
         shown.verify = true;
         return shown;
       }()},
  };
  for (const auto& c : cases) {
    const SavedLink shown = SavedFromPlan(c.plan, file);
    EXPECT_EQ(shown, c.shown) << c.name;
    // What is shown must be recognised as the link in force, even for RetroArch, where the shown
    // rule is never and the plan's is always: the resume rule does not count there.
    EXPECT_TRUE(NamesLinkInForce(shown, c.plan)) << c.name;
  }
}

// What the link does not use is not compared: other:9 as the RetroArch address does not matter to
// a gdb link, nor do the addresses or the RAM file's path to a simulation.
TEST(SavedLink, NamesTheLinkInForceOnlyWithItsAddressAndRule) {
  const LinkPlan gdb = Plan(LinkKind::gdb, "g:1", "r:2", ResumeRule::always, true);
  LinkPlan ramFile = Plan(LinkKind::sim, "g:1", "r:2", ResumeRule::automatic, false);
  ramFile.ramPath = "r.bin";
  const struct {
    const char* name;
    SavedLink saved;
    // A reference to one of the two plans above, which must outlive the table.
    const LinkPlan& plan;
    bool same;
  } cases[] = {
      {"the same emulator", Saved(LinkKind::gdb, "g:1", "other:9", ResumeRule::always), gdb, true},
      {"another address", Saved(LinkKind::gdb, "g:9", "r:2", ResumeRule::always), gdb, false},
      {"another resume rule", Saved(LinkKind::gdb, "g:1", "r:2", ResumeRule::never), gdb, false},
      {"another link", Saved(LinkKind::retroarch, "g:1", "r:2", ResumeRule::always), gdb, false},
      {"the demo names the simulation over a file", Saved(LinkKind::sim, "x:1", "y:2"), ramFile, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesLinkInForce(c.saved, c.plan), c.same) << c.name;
  }
}

// The texts both programs show; which words each case names is pinned by
// the front ends' table (tests/support/link_word_cases.h).
TEST(ResolveLink, UsageErrorsSayWhatToWrite) {
  struct Case {
    LinkWords words;
    const char* text;
  };
  // Filled by index below, so another case needs a larger count here.
  std::vector<Case> cases(7);
  cases[0].words.link = "port";
  cases[0].words.gdb = "127.0.0.1:1";
  cases[0].text = "--link port と --gdb は別々の接続先の指定なので、一緒には使えません。";
  cases[1].words.ram = "r.bin";
  cases[1].words.demo = true;
  cases[1].text = "--ram と --demo は一緒には使えません。";
  cases[2].words.simPolls = "x";
  cases[2].text = "--sim-polls には 1 以上の整数を指定してください（「x」は使えません）。";
  cases[3].words.gdb = "a b";
  cases[3].text = "--gdb には HOST:PORT（例 127.0.0.1:2345）を指定してください（「a b」は使えません）。";
  // Well formed as HOST:PORT, but port 0 is refused.
  cases[4].words.retroarch = "h:0";
  cases[4].text = "--retroarch には HOST:PORT（例 127.0.0.1:55355）を指定してください（「h:0」は使えません）。";
  cases[5].words.link = "serial";
  cases[5].text =
      "--link には port、sim、gdb、retroarch、process のどれかを指定してください（「serial」は使えません）。";
  // No word names a link, so the one from the settings counts. That is port for a default
  // SavedLink, and --resume does not go with it; the message names the settings file as the
  // source.
  cases[6].words.resume = "never";
  cases[6].text = "設定ファイルの接続先（port） と --resume は別々の接続先の指定なので、一緒には使えません。";
  for (const Case& c : cases) {
    const auto resolved = ResolveLink(c.words, SavedLink{});
    // Must stop the test on failure, since std::get throws when the variant holds another type.
    ASSERT_TRUE(std::holds_alternative<UsageError>(resolved)) << c.text;
    EXPECT_EQ(std::get<UsageError>(resolved).text, c.text);
  }
}

// The names run from the longest form to the shortest. An unavailable port link drops the retry
// count, leaving PORT:$378. A simulation is DEMO without a RAM file, and otherwise SIM with the
// file's name without its directories.
TEST(DescribeLink, NamesTheLinkForTheStatusLine) {
  PortSettings ports;
  ports.retryLimit = 32767;
  ports.dataPort = 0x378;
  const auto plan = [](LinkKind kind, std::string ramPath = {}, std::string gdb = {}) {
    LinkPlan p;
    p.kind = kind;
    p.ramPath = std::move(ramPath);
    p.gdbAddress = std::move(gdb);
    return p;
  };
  constexpr Language ja = Language::ja;
  constexpr Language en = Language::en;
  const struct {
    Language language;
    LinkPlan plan;
    bool available;
    std::vector<std::string> names;
    const char* state;
  } cases[] = {
      {ja,
       plan(LinkKind::port),
       true,
       {"RETRY:32767回  PORT:$378", "RETRY:32767回 PORT:$378", "RETRY:32767 PORT:$378"},
       ""},
      {ja, plan(LinkKind::port), false, {"PORT:$378"}, "  リンクなし"},
      {ja, plan(LinkKind::sim), true, {"DEMO"}, ""},
      {ja, plan(LinkKind::sim, "/tmp/ダンプ/game.ram"), true, {"SIM:game.ram"}, ""},
      {ja, plan(LinkKind::gdb, "", "127.0.0.1:2345"), false, {"GDB:127.0.0.1:2345"}, "  リンクなし"},
      {ja,
       [] {
         // Both addresses are set to show that the RetroArch one is picked, with the brackets of
         // its IPv6 host kept.
         LinkPlan p;
         p.kind = LinkKind::retroarch;
         p.gdbAddress = "127.0.0.1:2345";
         p.retroarchAddress = "[::1]:55400";
         return p;
       }(),
       true,
       {"RA:[::1]:55400"},
       ""},
      // English has no 回, so its shorter form is the shortest.
      {en, plan(LinkKind::port), true, {"RETRY:32767  PORT:$378", "RETRY:32767 PORT:$378"}, ""},
      {en, plan(LinkKind::port), false, {"PORT:$378"}, "  no link"},
      {en, plan(LinkKind::gdb, "", "127.0.0.1:2345"), false, {"GDB:127.0.0.1:2345"}, "  no link"},
  };
  for (const auto& c : cases) {
    const LinkStatus status = DescribeLink(c.plan, ports, c.available, c.language);
    EXPECT_EQ(status.names, c.names);
    EXPECT_EQ(status.state, c.state);
  }
  // Without a language, the one in force.
  SetLanguage(Language::en);
  const LinkStatus english = DescribeLink(plan(LinkKind::port), ports, false);
  // Set back for the tests that run later and expect Japanese texts. The status made before this
  // keeps its English text.
  SetLanguage(Language::ja);
  EXPECT_EQ(english.state, "  no link");
}

}  // namespace
}  // namespace kaldor
