/*
 * Checks how the choice of console link is read from the settings text, saved back to it, taken
 * from command words and named for the status line. The saved form is tested in both directions:
 * text to SavedLink with defaults filled in, then SavedLink through ApplySettings to a file and
 * back. Command words are tested for the combinations and values that ResolveLink turns into a
 * UsageError. The status line cases go from a LinkPlan, the port settings and the link's
 * availability to the texts shown.
 */
#include "core/editor/link_words.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/recorders.h"
#include "support/scratch_dir.h"

namespace kaldor {
namespace {

// Section, key and kind are matched without regard to case, and spaces around = are dropped. A
// value that cannot be used does not fail the read: the kind "serial" gives port, an empty Gdb
// gives the default address, and Verify=abc gives false.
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
  // The file starts with a comment and no Retry key, so the result shows that the comment stays,
  // Retry joins the existing [Port] section and [Link] is added after it.
  test::WriteText(path, "; mine\r\n[Port]\r\nPort=3\r\n");
  test::RecordingNotifier notifier;
  PortSettings inForce;
  // The two addresses differ from each other, so writing one under the other's key would fail the
  // text comparison.
  const SavedLink saved{LinkKind::gdb, "localhost:3333", "192.0.2.9:55400", true, ResumeRule::never, false};
  EXPECT_EQ(ApplySettings(path, 3, 2000, inForce, notifier, SavedLinkEntries(saved)), Status());
  EXPECT_EQ(test::ReadText(path),
            "; mine\r\n[Port]\r\nPort=3\r\nRetry=2000\r\n[Link]\r\nKind=gdb\r\nGdb=localhost:3333\r\n"
            "RetroArch=192.0.2.9:55400\r\nVerify=1\r\nResume=never\r\nJournal=0\r\n");
  EXPECT_EQ(ReadSavedLink(LoadSettings(path).file), saved);
  // The confirmation is the port settings' own text.
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "ポートを$330、リトライ回数を2000回に設定しました。");
}

// The texts both programs show; which words each case names is pinned by
// the front ends' table (tests/support/link_word_cases.h).
TEST(ResolveLink, UsageErrorsSayWhatToWrite) {
  struct Case {
    LinkWords words;
    const char* text;
  };
  // Cases are filled in by field, so the words a case does not set keep their defaults and cannot
  // cause the error themselves.
  std::vector<Case> cases(4);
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
  for (const Case& c : cases) {
    const auto resolved = ResolveLink(c.words, SavedLink{});
    // The check must stop the test here, since std::get throws when the variant holds something
    // else.
    ASSERT_TRUE(std::holds_alternative<UsageError>(resolved)) << c.text;
    EXPECT_EQ(std::get<UsageError>(resolved).text, c.text);
  }
}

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
  // Names run from the longest wording to the shortest. The retry count is left out when the port
  // link is unavailable, and a memory file is named without its directories: "/tmp/ダンプ/game.ram"
  // gives "SIM:game.ram". The two leading spaces belong to the state text.
  const struct {
    LinkPlan plan;
    bool available;
    std::vector<std::string> names;
    const char* state;
  } cases[] = {
      {plan(LinkKind::port), true,
       {"RETRY:32767回  PORT:$378", "RETRY:32767回 PORT:$378", "RETRY:32767 PORT:$378"}, ""},
      {plan(LinkKind::port), false, {"PORT:$378"}, "  リンクなし"},
      {plan(LinkKind::sim), true, {"DEMO"}, ""},
      {plan(LinkKind::sim, "/tmp/ダンプ/game.ram"), true, {"SIM:game.ram"}, ""},
      {plan(LinkKind::gdb, "", "127.0.0.1:2345"), false, {"GDB:127.0.0.1:2345"}, "  リンクなし"},
  };
  for (const auto& c : cases) {
    const LinkStatus status = DescribeLink(c.plan, ports, c.available);
    EXPECT_EQ(status.names, c.names);
    EXPECT_EQ(status.state, c.state);
  }
}

}  // namespace
}  // namespace kaldor
