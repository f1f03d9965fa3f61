// kaldor-cli in the pseudo-language: every line of its messages, of its usage
// errors and of --help (the program's, each group's, each command's) comes
// from the catalogue, so stands inside brackets. Outside them stand only:
//   - numbers and ranges ("5", "-1..4", "127.0.0.1", "1,234,567");
//   - paths (a word with a '/': the test's files, "/nonexistent/...");
//   - option names as they are typed ("--ram", "-h,--help");
//   - the command line's own words, the same in every language: the
//     program's name, and what --help lays out in its first column: the
//     commands' names, the options' value words and placeholders
//     ("auto|ja|en", "HOST:PORT", "FILE"), the positional arguments'
//     placeholders and the edits' keys; and what --sim-fault takes, which
//     its help names only inside its description;
//   - horse codes ("KALDOR1-...");
//   - punctuation around them.
// A word of plain letters inside the brackets is an argument: it is one of
// the above too, or what the user typed. And nothing holds Japanese: the
// pseudo-language is made from English.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/support/message.h"
#include "run_cli.h"
#include "support/pseudo_text.h"
#include "support/scratch_dir.h"

namespace kaldor::test {
namespace {

namespace fs = std::filesystem;

// What joins the command line's words into one ("auto|ja|en", "HOST:PORT",
// "-h,--help", "KEY=VALUE").
constexpr std::string_view kSeparators = "|,:=";

// What --sim-fault takes, which its help names only inside its description.
const std::set<std::string, std::less<>> kSimFaults = {"busy", "greet", "greet-fail", "magic", "checksum", "no-ok"};

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Split(std::string_view word, std::string_view separators) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : word) {
    if (separators.find(c) != std::string_view::npos) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// The commands of a --help's list of commands, in its order.
std::vector<std::string> CommandsListed(const std::string& help) {
  const std::string heading = Phrase(KT3("cli", "コマンド", "help.label.subcommands")).Render(Language::pseudo) + ":";
  std::vector<std::string> commands;
  bool listing = false;
  for (const std::string& line : LinesOf(help)) {
    if (line == heading) {
      listing = true;
    } else if (line.empty()) {
      listing = false;
    } else if (listing && line.compare(0, 2, "  ") == 0 && line[2] != ' ') {
      commands.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return commands;
}

class PseudoLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_.path();
    ini_ = (dir_ / "kaldor.ini").string();
    ram_ = (dir_ / "ram.bin").string();
  }
  void TearDown() override { SetLanguage(Language::ja); }

  // kaldor-cli in the pseudo-language with the test's settings file, in
  // this process.
  ProcessResult Cli(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--lang", "pseudo", "--ini", ini_});
    return RunCliHere(args);
  }

  // The command line's own words, from a --help: the first word of each
  // line of its first column (a line indented by two), and after an
  // option's name its value's words or placeholder.
  void LearnWords(const std::string& help) {
    for (const std::string& line : LinesOf(help)) {
      if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
      std::istringstream words(line);
      std::string name;
      std::string value;
      words >> name;
      if (name.front() == '[') continue;
      Learn(name);
      if (name.front() == '-' && words >> value && value.front() != '[') Learn(value);
    }
  }

  void Learn(std::string_view word) {
    for (const std::string& part : Split(Trimmed(word), kSeparators)) {
      if (!part.empty()) words_.insert(part);
    }
  }

  // What of text stands outside the brackets and is none of the words
  // above, or stands inside them as an argument but is neither one of them
  // nor quoted nor one the user typed; one line each, empty when all is as
  // it should be.
  std::vector<std::string> Unbracketed(const std::string& text, const std::vector<std::string>& typed = {}) const {
    std::vector<std::string> faults;
    if (HasJapanese(text)) faults.push_back("Japanese in the pseudo-language");
    const auto words = PseudoWords(text);
    if (!words) {
      faults.push_back("brackets that do not pair up");
      return faults;
    }
    static const std::regex number("[-+]?[0-9][0-9.,]*|(0x)?[0-9A-F]*[0-9][0-9A-F]*|KALDOR1-[A-Z2-7]*");
    static const std::regex option("--?[a-z][a-z0-9-]*");
    for (const PseudoWord& word : *words) {
      const std::string_view bare = Trimmed(word.text);
      if (word.bracketed && (!PlainWord(bare) || Quoted(word.text))) continue;
      if (bare.empty() || bare.find('/') != std::string_view::npos || bare == "kaldor-cli") continue;
      for (const std::string& part : Split(bare, kSeparators)) {
        if (part.empty() || std::regex_match(part, number) || std::regex_match(part, option)) continue;
        if (words_.contains(part) || kSimFaults.contains(part)) continue;
        if (word.bracketed && std::find(typed.begin(), typed.end(), part) != typed.end()) continue;
        faults.push_back("\"" + part + "\" (in \"" + word.text + "\") is " +
                         (word.bracketed ? "an argument of no kind above" : "outside the brackets"));
      }
    }
    return faults;
  }

  // Every --help: the program's, each group's and each of its commands'.
  std::vector<std::vector<std::string>> EveryHelp() const {
    std::vector<std::vector<std::string>> helps = {{"--help"}};
    for (const std::string& group : CommandsListed(Cli({"--help"}).out)) {
      helps.push_back({group, "--help"});
      for (const std::string& command : CommandsListed(Cli({group, "--help"}).out)) {
        helps.push_back({group, command, "--help"});
      }
    }
    return helps;
  }

  ScratchDir scratch_;
  fs::path dir_;
  std::string ini_;
  std::string ram_;
  // The command line's words, each apart.
  std::set<std::string> words_;
};

std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& arg : args) joined += (joined.empty() ? "" : " ") + arg;
  return joined;
}

// The rules themselves: a text of the catalogue passes, one that is not,
// or that carries Japanese or a text of its own beside it, does not.
TEST_F(PseudoLanguageTest, TheRulesTellACatalogueTextFromAnother) {
  words_ = {"FILE", "auto", "ja", "en", "port"};
  EXPECT_TRUE(Unbracketed(Phrase(KT("cli", "使い方は --help で表示されます。")).Render(Language::pseudo)).empty());
  EXPECT_TRUE(Unbracketed("  --ini FILE   [ƒíĺé ··]\n  --lang auto|ja|en  [x]\n[a\nb]: 0..32767, /tmp/x.ram").empty());
  EXPECT_EQ(Unbracketed("[Ţĥé ƒíĺé ··] could not be read"),
            (std::vector<std::string>{
                "\"could\" (in \"could\") is outside the brackets", "\"not\" (in \"not\") is outside the brackets",
                "\"be\" (in \"be\") is outside the brackets", "\"read\" (in \"read\") is outside the brackets"}));
  EXPECT_EQ(Unbracketed("[Ţĥé ƒíĺé ··"), (std::vector<std::string>{"brackets that do not pair up"}));
  EXPECT_EQ(Unbracketed("[ŕéáđ 馬 ··]"), (std::vector<std::string>{"Japanese in the pseudo-language"}));
  EXPECT_EQ(Unbracketed("REQUIRED"),
            (std::vector<std::string>{"\"REQUIRED\" (in \"REQUIRED\") is outside the brackets"}));
  EXPECT_TRUE(Unbracketed("[Ţĥé ƀášé \"zz\" ·· --link port, 7B5F1CD0 “no-such”.]").empty());
  EXPECT_EQ(Unbracketed("[Çáññóţ šţáŕţ (No such) ··]"),
            (std::vector<std::string>{"\"No\" (in \"(No\") is an argument of no kind above",
                                      "\"such\" (in \"such)\") is an argument of no kind above"}));
}

// Every --help, every line of it.
TEST_F(PseudoLanguageTest, EveryHelpIsBracketed) {
  const std::vector<std::vector<std::string>> helps = EveryHelp();
  EXPECT_GE(helps.size(), 20u);  // the program, 7 groups, launch and their commands
  std::vector<std::string> texts;
  for (const std::vector<std::string>& help : helps) {
    const ProcessResult run = Cli(help);
    ASSERT_EQ(run.status, 0) << Joined(help) << "\n" << run.err;
    EXPECT_EQ(run.err, "") << Joined(help);
    LearnWords(run.out);
    texts.push_back(run.out);
  }
  for (const char* word : {"--lang", "auto", "colour", "HOST", "PORT", "journal", "N", "EDIT"}) {
    EXPECT_TRUE(words_.contains(word)) << word;
  }
  for (std::size_t k = 0; k < helps.size(); ++k) {
    for (const std::string& fault : Unbracketed(texts[k])) ADD_FAILURE() << Joined(helps[k]) << ": " << fault;
  }
}

// The messages of commands that fail, and usage errors of every kind.
TEST_F(PseudoLanguageTest, EveryMessageAndUsageErrorIsBracketed) {
  for (const std::vector<std::string>& help : EveryHelp()) LearnWords(Cli(help).out);
  ASSERT_EQ(Cli({"sim", "init", ram_, "--demo"}).status, 0);
  const std::string notHorse = (dir_ / "not-a-horse.horse").string();
  std::ofstream(notHorse) << "not a horse";
  const std::vector<std::string> sim = {"--link", "sim", "--ram", ram_};
  const auto onSim = [&sim](std::vector<std::string> args) {
    args.insert(args.begin(), sim.begin(), sim.end());
    return args;
  };
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      // What a command had to say.
      {onSim({"journal", "undo", "99"}), 1},
      {{"--ram", "/nonexistent/x.ram", "funds", "get"}, 1},
      {onSim({"--base", "zz", "horse", "get", "0"}), 1},
      {onSim({"horse", "list", "--from", "32767", "--count", "5"}), 1},
      {{"--demo", "horse", "export", "0", (dir_ / "missing" / "a.horse").string()}, 1},
      {{"--demo", "horse", "import", "1", notHorse}, 1},
      {{"--demo", "file", "show", "--code", "no code here"}, 1},
      {{"--demo", "--sim-fault", "busy=3", "funds", "get"}, 1},
      {{"--demo", "--sim-fault", "greet-fail", "funds", "get"}, 1},
      {onSim({"--trace", "/nonexistent/trace.txt", "funds", "get"}), 1},
      {onSim({"--journal-file", "/nonexistent/j.jsonl", "--journal", "funds", "set", "1"}), 1},
      {onSim({"--cheat", "codes", "funds", "set", "1234567"}), 1},
      {{"sim", "init", ram_}, 1},
      {{"--link", "process", "--process", "no-such-emulator-here", "funds", "get"}, 1},
      {{"launch", "--", "/nonexistent/emulator"}, 1},
      // Usage errors: an unknown option or command, a value that cannot
      // be used, two links' words, what is missing or cannot go together.
      {{"--bogus", "funds", "get"}, 2},
      {{"funds", "spend"}, 2},
      {{"funds", "get", "extra"}, 2},
      {{"--stride", "x", "funds", "get"}, 2},
      {{"funds", "set", "abc"}, 2},
      {{"calendar", "set", "13", "1"}, 2},
      {{"settings", "set", "--port", "9"}, 2},
      {{"--demo", "horse", "set", "1", "colour=plaid"}, 2},
      {{"--demo", "horse", "set", "0", "speed"}, 2},
      {{"--link", "pigeon", "funds", "get"}, 2},
      {{"--sim-fault", "nonsense", "--demo", "funds", "get"}, 2},
      {{"--sim-polls", "0", "--demo", "funds", "get"}, 2},
      {{"--link", "port", "--demo", "funds", "get"}, 2},
      {{"--ram", ram_, "--gdb", "127.0.0.1:1", "settings", "show"}, 2},
      {{"--journal", "--no-journal", "--demo", "funds", "get"}, 2},
      {{}, 2},
      {{"funds"}, 2},
      {{"launch"}, 2},
      {{"calendar", "set", "4"}, 2},
      {{"horse", "import", "0"}, 2},
      {{"horse", "import", "0", "a.horse", "--code", "KALDOR1-"}, 2},
      {{"--demo", "--cheat", "retroarch", "funds", "get"}, 2},
      {{"--demo", "--cheat-mode", "hold", "funds", "set", "5"}, 2},
  };
  for (const auto& c : cases) {
    const ProcessResult run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << Joined(c.args) << "\n" << run.err;
    EXPECT_NE(run.err, "") << Joined(c.args);
    for (const std::string& fault : Unbracketed(run.err, c.args))
      ADD_FAILURE() << Joined(c.args) << ": " << fault << "\n" << run.err;
  }
}

}  // namespace
}  // namespace kaldor::test
