// The table of links as both programs' command lines and the settings page
// read it.

#include "core/link/link_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/link/console_link.h"
#include "support/recorders.h"

namespace kaldor {
namespace {

using test::Rendered;
const LinkWord& Word(std::string_view name) {
  for (const LinkWord* word : CommandLineLinkWords()) {
    if (word->name == name) return *word;
  }
  ADD_FAILURE() << "no word " << name;
  return LinkChoiceWord();
}

std::vector<std::string> Names(const std::vector<const LinkWord*>& words) {
  std::vector<std::string> names;
  for (const LinkWord* word : words) names.emplace_back(word->name);
  return names;
}

TEST(LinkTable, DeclaresEveryWordOnceInHelpOrder) {
  const std::vector<const LinkWord*> words = CommandLineLinkWords();
  EXPECT_EQ(Names(words), (std::vector<std::string>{"--link", "--demo", "--ram", "--sim-polls", "--sim-fault", "--gdb",
                                                    "--retroarch", "--process", "--resume", "--verify", "--journal",
                                                    "--no-journal", "--journal-file"}));
  std::set<std::string_view> helps;
  for (const LinkWord* word : words) {
    // Each says something of its own, and is translated.
    EXPECT_TRUE(helps.insert(word->help.source).second) << word->name;
    EXPECT_NE(WordHelp(*word, Language::en), WordHelp(*word, Language::ja)) << word->name;
  }
}

// Each word lands in its own field of LinkWords and in no other.
TEST(LinkTable, EachWordIsKeptWhereResolveLinkReadsIt) {
  const std::vector<const LinkWord*> words = CommandLineLinkWords();
  for (const LinkWord* word : words) {
    LinkWords given;
    GiveWord(given, *word, "x");
    for (const LinkWord* other : words) {
      EXPECT_EQ(WordGiven(given, *other), other == word) << word->name << " then " << other->name;
    }
  }
  LinkWords journal;
  GiveWord(journal, Word("--journal"), {});
  GiveWord(journal, Word("--no-journal"), {});
  EXPECT_EQ(journal.journal, false);  // --no-journal after --journal: the last one counts
}

TEST(LinkTable, HelpAsBothProgramsShowIt) {
  const struct {
    const char* word;
    const char* valueName;
    const char* help;
  } cases[] = {
      {"--link", "port|sim|gdb|retroarch|process",
       "console link: port, sim, gdb, retroarch or process (default: the settings file's, else port)"},
      {"--process", "NAME|PID",
       "the emulator's process that runs the game: its process id or the start of its program's name (default: "
       "every running emulator is looked through)"},
      {"--demo", "", "simulated console holding the demo game"},
      {"--gdb", "HOST:PORT", "the emulator's GDB server"},
      {"--resume", "auto|always|never", "whether the game runs on after an edit (GDB link): auto, always or never"},
      {"--no-journal", "", "journal no write"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WordValueName(Word(c.word)), c.valueName);
    EXPECT_EQ(WordHelp(Word(c.word), Language::en), c.help);
  }
}

// A link with an address (a server's, or the process link's program) has
// all that its address needs, the others none of it; a server's address is
// HOST:PORT, with a default and a listener to name.
TEST(LinkTable, EveryAddressIsWhole) {
  for (const LinkRow& row : LinkTable()) {
    const bool address = row.addressKey.has_value();
    const bool server = row.defaultPeer != nullptr;
    EXPECT_EQ(row.savedAddress != nullptr, address) << row.name;
    EXPECT_EQ(row.planAddress != nullptr, address) << row.name;
    EXPECT_EQ(!row.listener.source.empty(), server) << row.name;
    EXPECT_TRUE(address || !server) << row.name;
    if (address) {
      ASSERT_FALSE(row.words.empty()) << row.name;
      EXPECT_NE(row.words.front().value, nullptr) << row.name;
      EXPECT_EQ(row.words.front().valueName, server ? "HOST:PORT" : "NAME|PID") << row.name;
    }
  }
}

TEST(LinkTable, SettingsPageListsTheDemoLast) {
  std::vector<std::string> japanese;
  std::vector<std::string> english;
  for (const LinkRow* row : SettingsPageLinks()) {
    ASSERT_FALSE(row->pageText.source.empty()) << row->name;
    japanese.emplace_back(row->pageText.In(Language::ja));
    english.emplace_back(row->pageText.In(Language::en));
  }
  EXPECT_EQ(japanese,
            (std::vector<std::string>{"カートリッジ（ポート）", "エミュレータ（GDB）", "エミュレータ（RetroArch）",
                                      "エミュレータ（プロセス）", "デモ（内蔵の模擬コンソール）"}));
  EXPECT_EQ(english, (std::vector<std::string>{"Cartridge (port)", "Emulator (GDB)", "Emulator (RetroArch)",
                                               "Emulator (process)", "Demo (built-in console)"}));
}

// An emulator's address that cannot be used: no link, and the user is told
// whose address it was.
TEST(LinkTable, EmulatorLinksRefuseAnAddressTheyCannotUse) {
  const struct {
    LinkKind kind;
    const char* message;
  } cases[] = {
      {LinkKind::gdb, "エミュレータのGDBサーバー「a b」を HOST:PORT（例 127.0.0.1:2345）として読めません。"},
      {LinkKind::retroarch, "RetroArchのコマンドポート「a b」を HOST:PORT（例 127.0.0.1:55355）として読めません。"},
  };
  for (const auto& c : cases) {
    LinkPlan plan;
    plan.kind = c.kind;
    plan.gdbAddress = "a b";
    plan.retroarchAddress = "a b";
    PortSettings ports;
    NoProgress progress;
    Messages said;
    EXPECT_EQ(ConsoleLink::Open(plan, ports, progress, said), nullptr);
    ASSERT_EQ(Rendered(said).size(), 1u);
    EXPECT_EQ(Rendered(said)[0].text, c.message);
  }
}

}  // namespace
}  // namespace kaldor
