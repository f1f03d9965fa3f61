// kaldor-cli's command line held to the table of link words that the
// window's command line is held to as well.

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <string>
#include <variant>
#include <vector>

#include "cli/link_options.h"
#include "cli/usage_errors.h"
#include "support/link_word_cases.h"

namespace kaldor::test {
namespace {

// The words as kaldor-cli reads them, resolved against the saved link.
std::variant<LinkPlan, UsageError> CliLink(const std::vector<std::string>& args, const SavedLink& saved) {
  CLI::App app;
  LinkWords words;
  cli::AddLinkOptions(app, words);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    return UsageError{cli::UsageErrorText(e)};
  }
  return ResolveLink(words, saved);
}

TEST(CliLinkWords, FollowTheOneRule) {
  for (const LinkWordCase& c : LinkWordCases()) {
    EXPECT_EQ(Mismatch(c, CliLink(c.args, c.saved)), "");
  }
}

// --help shows the window's help texts, a switch with nothing after it.
TEST(CliLinkWords, HelpIsTheWindows) {
  SetLanguage(Language::en);  // the window's help is English
  CLI::App app;
  LinkWords words;
  cli::AddLinkOptions(app, words);
  const std::string help = app.help();
  for (const char* line : {
           "  --link port|sim|gdb|retroarch|process\n"
           "                              console link: port, sim, gdb, retroarch or process (default: the settings "
           "file's, else port)\n",
           "  --sim-polls K               the simulated cartridge answers on the K-th status read of each byte\n",
           "  --resume auto|always|never  whether the game runs on after an edit (GDB link): auto, always or never\n",
           "  --journal                   journal every write so that it can be undone\n",
           "  --no-journal                journal no write\n",
       }) {
    EXPECT_NE(help.find(line), std::string::npos) << line << help;
  }
  SetLanguage(Language::ja);
}

TEST(CliLinkWords, JournalAndNoJournalAreRefusedTogether) {
  const auto resolved = CliLink({"--journal", "--no-journal"}, SavedLink{});
  ASSERT_TRUE(std::holds_alternative<UsageError>(resolved));
  EXPECT_EQ(std::get<UsageError>(resolved).text, "--journal と --no-journal は一緒に使えません。");
}

}  // namespace
}  // namespace kaldor::test
