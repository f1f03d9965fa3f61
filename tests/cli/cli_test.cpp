#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/files/horse_card.h"
#include "core/files/horse_code.h"
#include "core/support/message.h"
#include "core/support/file_lock.h"
#include "run_cli.h"
#include "support/card_pictures.h"
#include "support/run_process.h"
#include "support/scratch_dir.h"

namespace kaldor::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRamSize = 2 * 1024 * 1024;
constexpr std::uint32_t kFunds = 0x0EE8E4;  // offsets into the RAM image
constexpr std::uint32_t kMonthWeek = 0x0EE8EC;
constexpr std::uint32_t kYear = 0x0EE8E8;
// Offset plus 80000000 gives the console's address, so this is the default base 800F1370 that
// settings show prints. Horse 1 lies 0x960 (2,400) bytes lower, since the default stride is down:
// horse n is at 0x0F1370 - n * 0x960, which puts horse 3 at 0x0EF750 and horse 7 at 0x0ED1D0.
constexpr std::uint32_t kHorse0 = 0x0F1370;
constexpr std::uint32_t kHorse1 = 0x0F0A10;

class CliTest : public ::testing::Test {
 protected:
  // A folder of its own, never one named after the test: two builds' tests
  // (or two worktrees') run at once would share it.
  void SetUp() override {
    dir_ = scratch_.path();
    ini_ = (dir_ / "kaldor.ini").string();
    ram_ = (dir_ / "ram.bin").string();
  }

  // kaldor-cli with the test's settings file, run in this process: its exit
  // status, its output and its messages.
  // In Japanese, the original's texts, whatever the machine's language.
  ProcessResult Cli(std::vector<std::string> args) { return CliIn("ja", std::move(args)); }
  ProcessResult CliIn(const std::string& language, std::vector<std::string> args) {
    args.insert(args.begin(), {"--lang", language, "--ini", ini_});
    return RunCliHere(args);
  }
  // The same without the test's settings file: args hold their own --ini.
  ProcessResult CliOwnIni(const std::string& language, std::vector<std::string> args) {
    args.insert(args.begin(), {"--lang", language});
    return RunCliHere(args);
  }
  // The same as a process of its own.
  ProcessResult CliProcess(std::vector<std::string> args) {
    args.insert(args.begin(), {"--lang", "ja", "--ini", ini_});
    return RunProcess(KALDOR_CLI, args, dir_);
  }
  // The same with the simulated console over the RAM file.
  ProcessResult Sim(std::vector<std::string> args) {
    args.insert(args.begin(), {"--link", "sim", "--ram", ram_});
    return Cli(args);
  }
  void MakeRam(bool demo) {
    auto r = Cli(demo ? std::vector<std::string>{"sim", "init", ram_, "--demo", "--force"}
                      : std::vector<std::string>{"sim", "init", ram_, "--force"});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::vector<std::uint8_t> Ram() {
    const std::string text = ReadWholeFile(ram_);
    return {text.begin(), text.end()};
  }
  // The image's bytes at offset; none when the image is shorter (a test that
  // lost its image fails on its bytes instead of reading past them).
  std::vector<std::uint8_t> Bytes(std::uint32_t offset, std::size_t count) {
    const auto ram = Ram();
    if (ram.size() < offset + count) return {};
    return {ram.begin() + offset, ram.begin() + static_cast<std::ptrdiff_t>(offset + count)};
  }
  std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
      const auto end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }

  test::ScratchDir scratch_;
  // TearDown removes this folder with everything in it, so whatever a test creates belongs below
  // it.
  fs::path dir_;
  std::string ini_;
  std::string ram_;
};

// A path as this system shows it: with backslashes on Windows, however it
// was typed.
std::string Shown(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

// --help's column of descriptions (CLI11 pads names to 30 bytes).
constexpr std::size_t kHelpColumn = 30;

// What --help writes beside the option or argument whose line begins with
// start: from the column of descriptions on, or on the next line when the
// name fills the column. Empty when there is no such line or no text.
std::string HelpDescription(const std::string& help, const std::string& start) {
  // start has to carry the two leading blanks and a blank after the name, as in "  --ini FILE ".
  // Without the last one the argument N would also match a line whose name merely begins with N.
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.starts_with(start)) continue;
    // Bytes are counted, not characters. A short name is padded, so byte 30 (index 29) is a blank
    // and the text begins at index 30. A name reaching that byte leaves no blank there, and a line
    // of 30 bytes or fewer has no room for a text; in both cases the text can only be on the
    // following line.
    if (line.size() <= kHelpColumn || line[kHelpColumn - 1] != ' ') {
      // Wrapped: the text stands alone on the next line, or is missing.
      if (!std::getline(lines, line) || !line.starts_with(std::string(kHelpColumn, ' '))) return {};
    }
    return line.size() > kHelpColumn ? line.substr(kHelpColumn) : std::string();
  }
  return {};
}

// The first word of each line under heading (the commands of a group).
std::vector<std::string> HelpListing(const std::string& help, const std::string& heading) {
  // Works in two passes over one stream: the first loop reads up to and including the heading, the
  // second takes the indented lines below it and stops at the first that is not indented, such as
  // the blank line before the next section.
  std::vector<std::string> words;
  std::istringstream lines(help);
  std::string line;
  // The work is all in the condition. If the heading is not there the stream is used up, the
  // second loop has nothing to read and the list is empty, so callers check the count.
  while (std::getline(lines, line) && line != heading) {
  }
  while (std::getline(lines, line) && line.starts_with("  ")) {
    // emplace_back returns the new, empty string and the extraction fills it with the first word.
    std::istringstream(line) >> words.emplace_back();
  }
  return words;
}

// The placeholders of the arguments in the usage line ("FILE", "EDIT"):
// what follows the options' badge, without brackets and dots.
std::vector<std::string> UsagePlaceholders(const std::string& help, const std::string& badge) {
  // Cuts the help off at the end of the usage line, so that words of later lines are not taken for
  // arguments. If the badge is missing nothing is cut, but the first loop below then uses up the
  // whole text and the result is empty.
  std::istringstream words(help.substr(0, help.find('\n', help.find(badge))));
  std::vector<std::string> placeholders;
  std::string word;
  while (words >> word && word != badge) {
  }
  while (words >> word) {
    // Brackets mark an optional argument and dots a repeatable one, so "[FILE]" becomes FILE and
    // "EDIT..." becomes EDIT, the form in which the help lists them further down.
    std::erase_if(word, [](char c) { return c == '[' || c == ']' || c == '.'; });
    placeholders.push_back(word);
  }
  return placeholders;
}

// ---- settings ---------------------------------------------------------------

// The program itself: output on stdout, messages on stderr, and the exit
// status of each kind of ending.
TEST_F(CliTest, TheProgramSplitsOutputFromMessagesAndExitsByOutcome) {
  // The cases use the demo's values: year 3, month 4, week 2.
  MakeRam(true);
  // A null out or err means that the text is not compared. That is for the version, which changes,
  // and for errors whose wording is left open here. An empty string does demand an empty stream.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"--link", "sim", "--ram", ram_, "calendar", "get"}, 0, "year: 3\nmonth: 4\nweek: 2\n", ""},
      {{"--link", "sim", "--ram", ram_, "funds", "set", "0x10"},
       2,
       "",
       "資金: 「0x10」は数として読めません。-2147483648 から 2147483647 までの整数を指定してください。\n"
       "使い方は --help で表示されます。\n"},
      {{"--link", "sim", "--ram", ram_, "horse", "import", "3", "/nonexistent/star.horse"}, 1, "", nullptr},
      {{"--link", "carrier-pigeon", "funds", "get"}, 2, "", nullptr},
      {{"--version"}, 0, nullptr, ""},
  };
  for (const auto& c : cases) {
    const ProcessResult r = CliProcess(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
    if (c.out != nullptr) {
      EXPECT_EQ(r.out, c.out) << c.args.back();
    }
    if (c.err != nullptr) {
      EXPECT_EQ(r.err, c.err) << c.args.back();
    }
    // Status 2 stands for a command line that cannot be used, and those endings point to --help.
    // Status 1 is a well-formed command that failed, such as importing a file that is not there.
    if (c.status == 2) {
      EXPECT_NE(r.err.find("使い方は --help で表示されます。"), std::string::npos) << r.err;
    }
  }
}

TEST_F(CliTest, SettingsShowWithoutFileGivesDefaultsAndCreatesNothing) {
  auto r = Cli({"settings", "show"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "choice: 2\ndataPort: $320\nstatusPort: $322\nretry: 2000\nspinner: 2000\n"
            "status: RETRY:2000回  PORT:$320\nfile: " +
                ini_ +
                "\nlink: port\njournal: off\nbase: 800F1370\n"
                "stride: down\n");
  // The options given, after the command as before it.
  r = Cli({"settings", "show", "--json", "--gdb", "127.0.0.1:1234", "--stride", "up", "--base", "800F0000"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{\"file\":\"" + ini_ +
                       "\",\"choice\":2,\"dataPort\":800,\"statusPort\":802,\"retry\":2000,"
                       "\"spinner\":2000,\"status\":\"RETRY:2000回  PORT:$320\",\"link\":\"gdb\",\"journal\":true,"
                       "\"base\":\"800F0000\",\"stride\":\"up\"}\n");
  EXPECT_FALSE(fs::exists(ini_));
}

// The status line in the language asked for; in JSON the same in every
// language, the Japanese.
TEST_F(CliTest, SettingsStatusInTheLanguageAskedAndJsonInJapanese) {
  // The leading line feed ties the match to the start of a line, so the word status inside another
  // line would not do.
  EXPECT_NE(CliIn("en", {"settings", "show"}).out.find("\nstatus: RETRY:2000  PORT:$320\n"), std::string::npos);
  EXPECT_NE(CliIn("ja", {"settings", "show"}).out.find("\nstatus: RETRY:2000回  PORT:$320\n"), std::string::npos);
  const std::string json = CliIn("en", {"--json", "settings", "show"}).out;
  EXPECT_NE(json.find("\"status\":\"RETRY:2000回  PORT:$320\""), std::string::npos) << json;
  // The whole objects are compared, not just the status field, so no other field may depend on the
  // language either.
  EXPECT_EQ(json, CliIn("ja", {"--json", "settings", "show"}).out);
}

TEST_F(CliTest, SettingsSetSavesAndConfirms) {
  auto r = Cli({"settings", "set", "--port", "4"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "ポートを$378、リトライ回数を2000回に設定しました。\n");
  EXPECT_EQ(ReadWholeFile(ini_), "[Port]\r\nPort=4\r\nRetry=2000\r\n");

  r = Cli({"settings", "set", "--retry", "100"});  // the port stays as loaded
  EXPECT_EQ(r.out, "ポートを$378、リトライ回数を100回に設定しました。\n");
  EXPECT_EQ(ReadWholeFile(ini_), "[Port]\r\nPort=4\r\nRetry=100\r\n");

  r = Cli({"--json", "settings", "show"});
  EXPECT_EQ(r.out, "{\"file\":\"" + ini_ +
                       "\",\"choice\":4,\"dataPort\":888,\"statusPort\":889,\"retry\":100,"
                       "\"spinner\":100,\"status\":\"RETRY:100回  PORT:$378\",\"link\":\"port\",\"journal\":false,"
                       "\"base\":\"800F1370\",\"stride\":\"down\"}\n");
}

TEST_F(CliTest, SettingsSetRefusesValuesOutsideTheControls) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"settings", "set", "--port", "5"},
                                                                {"settings", "set", "--port", "-2"},
                                                                {"settings", "set", "--retry", "32768"},
                                                                {"settings", "set", "--retry", "abc"}}) {
    auto r = Cli(args);
    EXPECT_EQ(r.status, 2) << args.back();
  }
  EXPECT_FALSE(fs::exists(ini_));
}

// Every path that kaldor-cli shows is shown with the system's separators,
// however it was typed: in messages, in either language, and in settings
// show (JSON too).
TEST_F(CliTest, PathsAreShownWithTheSystemsSeparators) {
  MakeRam(false);
  const std::string typed = dir_.string() + "/";  // "@" in the arguments below
  const struct {
    std::vector<std::string> args;
    const char* path;  // the path "%1" stands for in the messages, as typed after "@"
    const char* japanese;
    const char* english;
  } cases[] = {
      {{"sim", "init", "@ram.bin"},
       "ram.bin",
       "「%1」はすでにあります。置き換えるには --force を付けてください。何も書き込んでいません。",
       "\"%1\" already exists. Add --force to replace it. Nothing was written."},
      {{"--ram", "@missing.bin", "funds", "get"},
       "missing.bin",
       "RAMイメージ「%1」が見つかりません。",
       "The RAM image \"%1\" cannot be found."},
      {{"--trace", "@no/such/trace.txt", "--demo", "funds", "get"},
       "no/such/trace.txt",
       "トレースファイル「%1」を開けません。",
       "The trace file \"%1\" cannot be opened."},
      {{"--demo", "file", "show", "@missing.horse"},
       "missing.horse",
       "ファイルオープンエラー\n%1: 見つかりません",
       "The file could not be opened.\n%1: not found"},
      {{"--demo", "--cheat", "codes", "--cheat-out", "@no/such/x.cht", "funds", "set", "5"},
       "no/such/x.cht",
       "ファイル %1 を作れません。フォルダがあり、書き込めるか確かめてください。\n%1: 見つかりません",
       "The file %1 cannot be created. Check that its folder exists and can be written to.\n%1: not found"},
      {{"--demo", "--journal", "--journal-file", "@no/such/journal.jsonl", "funds", "set", "5"},
       "no/such/journal.jsonl",
       "書込履歴「%1」に書き込めないため、PSへは何も書き込みませんでした。\n%1: 見つかりません",
       "The write journal \"%1\" cannot be written, so nothing was written to the PlayStation.\n%1: not found"},
      {{"--ini", "@no/such/kaldor.ini", "settings", "set", "--port", "1"},
       "no/such/kaldor.ini",
       "設定ファイル「%1」に書き込めませんでした。\n新しいポートとリトライ回数は、プログラムを終了するまで有効です。",
       "The settings file \"%1\" could not be written.\nThe new port and retry count apply until the program ends."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      if (arg.starts_with('@')) arg = typed + arg.substr(1);
    }
    if (std::find(args.begin(), args.end(), "--ini") == args.end()) args.insert(args.begin(), {"--ini", ini_});
    const std::vector<std::string> shown = {Shown(typed + c.path)};
    auto r = CliOwnIni("ja", args);
    EXPECT_EQ(r.status, 1) << c.english;
    EXPECT_EQ(r.err, FillText(c.japanese, shown) + "\n");
    r = CliOwnIni("en", args);
    EXPECT_EQ(r.err, FillText(c.english, shown) + "\n");
  }

  // The settings file, as typed with '/' on Windows too.
  for (const char* language : {"ja", "en"}) {
    EXPECT_NE(CliOwnIni(language, {"--ini", typed + "sub/kaldor.ini", "settings", "show"})
                  .out.find("\nfile: " + Shown(typed + "sub/kaldor.ini") + "\n"),
              std::string::npos);
  }
  const std::string json = CliOwnIni("en", {"--ini", "C:/kaldor/kaldor.ini", "--json", "settings", "show"}).out;
#ifdef _WIN32
  EXPECT_TRUE(json.starts_with("{\"file\":\"C:\\\\kaldor\\\\kaldor.ini\",")) << json;
#else
  EXPECT_TRUE(json.starts_with("{\"file\":\"C:/kaldor/kaldor.ini\",")) << json;
#endif
}

// Sets an environment variable (null: unsets it) for as long as it lives.
class EnvironmentVariable {
 public:
  // The change applies to the whole process, and programs started from it inherit it. The name is
  // kept as a pointer, so it has to outlive the object, as the string literals used here do. The
  // value is copied by setenv and may be a temporary.
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    // Copied into a string before the variable is changed, because the pointer from getenv may no
    // longer be valid after setenv or unsetenv.
    if (const char* before = std::getenv(name)) before_ = before;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentVariable() {
    // An empty optional means the variable did not exist, which is not the same as an empty value.
    // Setting it to "" instead of removing it could change how later tests find their folders.
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly while the first object still wants
  // it changed.
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  const char* name_;
  // The value from before construction; none if the variable was not set.
  std::optional<std::string> before_;
};

// Without --ini: the program of a build tree keeps kaldor.ini beside it; an
// installed copy (here one in a folder it may write to, as root may write
// to /usr/bin) in the user's folder, and settings show says once that a
// kaldor.ini left beside it is not used.
TEST_F(CliTest, SettingsBesideABuiltProgramAndInTheUsersFolderForAnInstalledOne) {
  // The programs below are started without --ini, so HOME decides where an installed copy keeps
  // its settings. It must lead into the test's folder, or the test would write to the real user's
  // files.
  const EnvironmentVariable home("HOME", (dir_ / "home").c_str());
  // Where this variable is set it takes precedence over ~/.config, and the paths expected below
  // would be wrong.
  const EnvironmentVariable xdg("XDG_CONFIG_HOME", nullptr);
  auto r = RunProcess(KALDOR_CLI, {"--lang", "ja", "settings", "show"}, dir_);
  // Only the file line is compared. A kaldor.ini may really exist beside the built program, so the
  // other values are not known here.
  EXPECT_NE(r.out.find("\nfile: " + (fs::path(KALDOR_CLI).parent_path() / "kaldor.ini").string() + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(fs::exists(dir_ / "home"));

  const fs::path bin = dir_ / "usr" / "bin";
  fs::create_directories(bin);
  // The copy no longer lies in the build tree, and that alone makes it count as installed. Its
  // folder is writable on purpose: being able to write beside the program must not be enough to
  // keep the settings there.
  fs::copy_file(KALDOR_CLI, bin / "kaldor-cli");
  const std::string installed = (bin / "kaldor-cli").string();
  const std::string users = (dir_ / "home" / ".config" / "kaldor" / "kaldor.ini").string();
  r = RunProcess(installed, {"--lang", "en", "settings", "set", "--port", "4"}, dir_);
  EXPECT_EQ(r.status, 0) << r.err;
  // Three folders below dir_ are missing at first (home, .config, kaldor), so saving has to create
  // them.
  EXPECT_EQ(ReadWholeFile(users), "[Port]\r\nPort=4\r\nRetry=2000\r\n");
  // Lists the folder as paths. The program must be the only entry, which rules out a kaldor.ini as
  // well as a leftover temporary file.
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(bin), fs::directory_iterator()),
            std::vector<fs::path>{bin / "kaldor-cli"});

  // The decoy holds port 0 and the user's file port 4, so the "choice: 4" expected next shows
  // which of the two was read.
  std::ofstream(bin / "kaldor.ini", std::ios::binary) << "[Port]\r\nPort=0\r\n";
  const std::string beside = (bin / "kaldor.ini").string();
  r = RunProcess(installed, {"--lang", "ja", "settings", "show"}, dir_);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("choice: 4\n")) << r.out;
  EXPECT_NE(r.out.find("\nfile: " + users + "\n"), std::string::npos) << r.out;
  // The note goes to stderr while the status stays 0, so a script reading the output, or the JSON
  // further down, is not disturbed by it.
  EXPECT_EQ(r.err, "プログラムの横の「" + beside + "」は使われていません。設定は「" + users +
                       "」に保存されます。要らなければ消してください。\n");
  r = RunProcess(installed, {"--lang", "en", "--json", "settings", "show"}, dir_);
  EXPECT_TRUE(r.out.starts_with("{\"file\":\"" + users + "\",\"choice\":4,")) << r.out;
  EXPECT_EQ(r.err, "\"" + beside + "\" beside the program is not used: the settings are kept in \"" + users +
                       "\". Delete it if you no longer need it.\n");
  // Only settings show says so, and not when --ini names the file.
  EXPECT_EQ(RunProcess(installed, {"--lang", "en", "--demo", "funds", "get"}, dir_).err, "");
  EXPECT_EQ(RunProcess(installed, {"--lang", "en", "--ini", ini_, "settings", "show"}, dir_).err, "");
}

// ---- the RAM image ----------------------------------------------------------

TEST_F(CliTest, SimInitMakesZeroOrDemoImages) {
  // Both images must have the full size. The first has as many zero bytes as it has bytes, the
  // second fewer. Making the second over the first also uses --force on an existing image.
  MakeRam(false);
  auto ram = Ram();
  ASSERT_EQ(ram.size(), kRamSize);
  EXPECT_EQ(std::count(ram.begin(), ram.end(), 0), static_cast<std::ptrdiff_t>(kRamSize));
  MakeRam(true);
  ram = Ram();
  ASSERT_EQ(ram.size(), kRamSize);
  EXPECT_NE(std::count(ram.begin(), ram.end(), 0), static_cast<std::ptrdiff_t>(kRamSize));
}

TEST_F(CliTest, MissingOrWrongSizedImageIsAnErrorAndCreatesNothing) {
  // MakeRam is left out on purpose: the image does not exist.
  auto r = Sim({"funds", "get"});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.err.empty());
  EXPECT_FALSE(fs::exists(ram_));

  // A write command on a file that is too short. The size has to stay at 1,000 bytes, because
  // extending it could damage a file that was never a RAM image.
  std::ofstream(ram_, std::ios::binary) << std::string(1000, '\0');
  r = Sim({"funds", "set", "5"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(fs::file_size(ram_), 1000u);
}

// Every way a command line can fail to parse is told in kaldor-cli's own
// words, never the command-line library's, and exits 2.
TEST_F(CliTest, UsageErrorsAreOurOwnWords) {
  const struct {
    std::vector<std::string> args;
    const char* err;  // before the line that points to --help
  } cases[] = {
      {{"funds"}, "コマンドを指定してください。"},
      {{"funds", "set"}, "資金を指定してください。"},
      {{"--frobnicate", "funds", "get"}, "--frobnicate は使えない引数です。"},
      {{"horse", "get", "1", "2"}, "2 は使えない引数です。"},
      {{"--ini"}, "--ini に付ける値の数が合いません。"},
      {{"--stride", "sideways", "funds", "get"},
       "--stride: 「sideways」は使えません。down, up のどれかを指定してください。"},
      {{"--cheat-mode", "hold", "funds", "set", "1"}, "--cheat-mode は --cheat と一緒に使ってください。"},
      {{"--journal", "--no-journal", "funds", "get"}, "--journal と --no-journal は一緒に使えません。"},
      {{"--cheat", "codes", "funds", "get"},
       "--cheat は書き込むコマンド（funds set, funds max, calendar set, horse set, horse import, journal undo）にだけ使えます。"},
  };
  for (const auto& c : cases) {
    const auto r = Cli(c.args);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.err, std::string(c.err) + "\n使い方は --help で表示されます。\n");
    EXPECT_EQ(r.out, "");
  }
}

// A usage error calls an argument by what it holds, in the language asked
// for, never by its placeholder in --help's usage line (TEXT, N, FILE); an
// option keeps the name it was typed by.
TEST_F(CliTest, UsageErrorsCallArgumentsByWhatTheyHold) {
  const struct {
    std::vector<std::string> args;
    const char* japanese;
    const char* english;
  } cases[] = {
      {{"funds", "set"}, "資金を指定してください。", "Funds is required."},
      {{"funds", "set", "1e6"},
       "資金: 「1e6」は数として読めません。-2147483648 から 2147483647 までの整数を指定してください。",
       "Funds: \"1e6\" cannot be read as a number. Give a whole number from -2147483648 to 2147483647."},
      {{"calendar", "set"}, "月を指定してください。", "Month is required."},
      {{"calendar", "set", "13", "1"},
       "月: 13 は範囲の外です。1 から 12 までの整数を指定してください。",
       "Month: 13 is out of range. Give a whole number from 1 to 12."},
      {{"calendar", "set", "4"}, "週を指定してください。", "Week is required."},
      {{"calendar", "set", "4", "five"},
       "週: 「five」は数として読めません。1 から 4 までの整数を指定してください。",
       "Week: \"five\" cannot be read as a number. Give a whole number from 1 to 4."},
      {{"horse", "get"}, "馬の番号を指定してください。", "Horse number is required."},
      {{"horse", "export", "x", "a.horse"},
       "馬の番号: 「x」は数として読めません。0 から 32767 までの整数を指定してください。",
       "Horse number: \"x\" cannot be read as a number. Give a whole number from 0 to 32767."},
      {{"horse", "set", "0"}, "編集を指定してください。", "Edit is required."},
      {{"horse", "set", "0", "speed"},
       "編集: 編集は KEY=VALUE、max、normal のどれかで書いてください（「speed」）。",
       "Edit: Write an edit as KEY=VALUE, max or normal (\"speed\")."},
      {{"horse", "export", "0"}, "馬データファイルを指定してください。", "Horse data file is required."},
      {{"horse", "import", "0"},
       "馬データファイルか --code を指定してください。",
       "Horse data file or --code is required."},
      {{"file", "show"}, "馬データファイルか --code を指定してください。", "Horse data file or --code is required."},
      {{"horse", "import", "0", "a.horse", "--code", "KALDOR1-"},
       "馬データファイル と --code は一緒に使えません。",
       "Horse data file and --code cannot be used together."},
      {{"file", "show", "--code", "KALDOR1-", "a.horse"},
       "馬データファイル と --code は一緒に使えません。",
       "Horse data file and --code cannot be used together."},
      {{"file", "show", "--old", "--code", "KALDOR1-"},
       "--old と --code は一緒に使えません。",
       "--old and --code cannot be used together."},
      {{"horse", "code"}, "馬の番号を指定してください。", "Horse number is required."},
      {{"sim", "init"}, "RAMイメージを指定してください。", "RAM image is required."},
      {{"journal", "undo", "0"},
       "書込履歴の記録: 0 は範囲の外です。1 以上の整数を指定してください。",
       "Journal entry: 0 is out of range. Give a whole number of 1 or more."},
      {{"horse", "list", "--count", "0"},
       "--count: 0 は範囲の外です。1 から 1000 までの整数を指定してください。",
       "--count: 0 is out of range. Give a whole number from 1 to 1000."},
      {{"funds", "set", "5", "--stride", "x"},
       "--stride: 「x」は使えません。down, up のどれかを指定してください。",
       "--stride: \"x\" cannot be used. Give one of down, up."},
  };
  for (const auto& c : cases) {
    auto r = CliIn("ja", c.args);
    EXPECT_EQ(r.status, 2) << c.japanese;
    EXPECT_EQ(r.err, std::string(c.japanese) + "\n使い方は --help で表示されます。\n");
    r = CliIn("en", c.args);
    EXPECT_EQ(r.status, 2) << c.english;
    EXPECT_EQ(r.err, std::string(c.english) + "\nSee --help for usage.\n");
  }
}

// --lang en: messages, usage errors and the line after them in English,
// never mixed with Japanese; --json the same in either language.
TEST_F(CliTest, EnglishWhenAsked) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"funds", "set", "abc"},
       2,
       "Funds: \"abc\" cannot be read as a number. Give a whole number from -2147483648 to 2147483647.\n"
       "See --help for usage.\n"},
      {{"funds"}, 2, "A command is required.\nSee --help for usage.\n"},
      {{"--stride", "x", "funds", "get"},
       2,
       "--stride: \"x\" cannot be used. Give one of down, up.\nSee --help for usage.\n"},
      {{"--ram", "/nonexistent/x.ram", "funds", "get"}, 1, "The RAM image \"/nonexistent/x.ram\" cannot be found.\n"},
      {{"--link", "pigeon", "funds", "get"},
       2,
       "--link takes one of port, sim, gdb, retroarch, process (\"pigeon\" cannot be used).\nSee --help for usage.\n"},
      {{"--link", "port", "--demo", "funds", "get"},
       2,
       "--link port and --demo choose different links and cannot be used together.\nSee --help for usage.\n"},
      {{"--demo", "horse", "set", "1", "colour=plaid"},
       2,
       "Edit: \"plaid\" is not a value that colour can take.\nSee --help for usage.\n"},
  };
  for (const auto& c : cases) {
    const auto r = CliIn("en", c.args);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_EQ(r.err, c.err);
  }
  MakeRam(true);
  const std::vector<std::string> json = {"--link", "sim", "--ram", ram_, "--json", "calendar", "get"};
  EXPECT_EQ(CliIn("en", json).out, CliIn("ja", json).out);
}

// --lang takes every language of translations/languages.txt, and --help
// names each; another word is refused.
TEST_F(CliTest, LangTakesEveryLanguageOfTheList) {
  const std::string help = CliIn("en", {"--help"}).out;
  for (const LanguageRow& row : kLanguageRows) {
    const auto r = CliIn(std::string(row.code), {"--demo", "funds", "get"});
    EXPECT_EQ(r.status, 0) << row.code << ": " << r.err;
    EXPECT_EQ(r.out, "1234567\n") << row.code;
    EXPECT_NE(help.find("|" + std::string(row.code)), std::string::npos) << row.code << "\n" << help;
  }
  const auto r = CliIn("xx", {"--demo", "funds", "get"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("xx"), std::string::npos) << r.err;
}

// --help in the language asked for, every line of it: the program's own
// texts, the link words' and CLI11's frame.
TEST_F(CliTest, HelpInTheLanguageAsked) {
  const std::string english = CliIn("en", {"--help"}).out;
  EXPECT_NE(english.find("Usage: kaldor-cli [OPTIONS] SUBCOMMAND"), std::string::npos) << english;
  EXPECT_NE(english.find("the ranch funds"), std::string::npos);
  EXPECT_NE(english.find("console link: port, sim, gdb, retroarch or process"), std::string::npos);
  EXPECT_EQ(english.find("\xE3"), std::string::npos) << english;  // no kana, no Japanese punctuation
  const std::string japanese = CliIn("ja", {"--help"}).out;
  EXPECT_NE(japanese.find("使い方: kaldor-cli [オプション] コマンド"), std::string::npos) << japanese;
  EXPECT_NE(japanese.find("牧場の資金"), std::string::npos);
  EXPECT_NE(japanese.find("接続先: port、sim、gdb、retroarch"), std::string::npos);
  for (const char* english_only : {"the ranch funds", "print this help", "console link", "Options:"}) {
    EXPECT_EQ(japanese.find(english_only), std::string::npos) << english_only;
  }
  const std::string keys = CliIn("ja", {"horse", "set", "--help"}).out;
  EXPECT_NE(keys.find("EDITのキー（KEY=VALUE。リストは位置か項目で指定）:"), std::string::npos) << keys;
  EXPECT_NE(keys.find("「全てMAX」を押す"), std::string::npos);
}

// Every argument of every command is described in --help, in either
// language; those listed here word for word.
TEST_F(CliTest, HelpDescribesEveryArgumentOfEveryCommand) {
  const struct {
    const char* command;
    const char* placeholder;
    const char* japanese;
    const char* english;
  } described[] = {
      {"funds set", "TEXT", "整数: 5000000、5,000,000、-1", "a whole number: 5000000, 5,000,000, -1"},
      {"calendar set", "MONTH", "書き込む月", "the month to write"},
      {"calendar set", "WEEK", "書き込む週（月の何週目か）", "the week of the month to write"},
      {"horse get", "N", "馬の番号", "horse number"},
      {"horse set", "EDIT", "KEY=VALUE、max、normal のどれか", "KEY=VALUE, max or normal"},
      {"horse export", "FILE", "保存先の馬データファイル", "the horse data file to save to"},
      {"horse import", "FILE",
       "読み込む馬データファイル（101バイト、--old では93バイト）か馬カード（QRコードのあるPNGかJPEG）",
       "the horse data file to load (101 bytes; 93 with --old) or a horse card (a PNG or JPEG with a QR code)"},
      {"file show", "FILE",
       "読み込む馬データファイル（101バイト、--old では93バイト）か馬カード（QRコードのあるPNGかJPEG）",
       "the horse data file to load (101 bytes; 93 with --old) or a horse card (a PNG or JPEG with a QR code)"},
      {"sim init", "FILE", "作るRAMイメージのファイル（2 MiB）", "the RAM image file to create (2 MiB)"},
      {"journal undo", "ID", "記録のID", "the entry's id"},
  };
  const struct {
    const char* language;
    const char* commands;  // the heading above a group's commands
    const char* badge;     // the usage line's word for the options
  } languages[] = {{"ja", "コマンド:", "[オプション]"}, {"en", "Subcommands:", "[OPTIONS]"}};
  std::size_t worded = 0;
  std::size_t arguments = 0;
  for (const auto& l : languages) {
    const std::vector<std::string> groups = HelpListing(CliIn(l.language, {"--help"}).out, l.commands);
    EXPECT_GE(groups.size(), 7u) << l.language;
    for (const std::string& group : groups) {
      for (const std::string& name : HelpListing(CliIn(l.language, {group, "--help"}).out, l.commands)) {
        const std::string command = group + " " + name;
        const std::string help = CliIn(l.language, {group, name, "--help"}).out;
        for (const std::string& placeholder : UsagePlaceholders(help, l.badge)) {
          ++arguments;
          const std::string description = HelpDescription(help, "  " + placeholder + " ");
          EXPECT_NE(description, "") << command << " " << placeholder << "\n" << help;
          for (const auto& d : described) {
            if (d.command != command || d.placeholder != placeholder) continue;
            EXPECT_EQ(description, l.language == std::string("ja") ? d.japanese : d.english) << command;
            ++worded;
          }
        }
      }
    }
  }
  EXPECT_GE(arguments, 2 * std::size(described));
  EXPECT_EQ(worded, 2 * std::size(described));
}

// --help names the folder that holds kaldor.ini on this system.
TEST_F(CliTest, HelpNamesWhereTheSettingsAreKeptOnThisSystem) {
#ifdef _WIN32
  const char* japanese =
      "kaldor.ini（プログラムの横、インストールしたものでは %APPDATA%\\kaldor）の代わりに使う設定ファイル";
  const char* english = "settings file instead of kaldor.ini (beside the program; in %APPDATA%\\kaldor when installed)";
#else
  const char* japanese = "kaldor.ini（~/.config/kaldor、ビルドツリーではプログラムの横）の代わりに使う設定ファイル";
  const char* english = "settings file instead of kaldor.ini (in ~/.config/kaldor; beside the program in a build tree)";
#endif
  EXPECT_EQ(HelpDescription(CliIn("ja", {"--help"}).out, "  --ini FILE "), japanese);
  EXPECT_EQ(HelpDescription(CliIn("en", {"--help"}).out, "  --ini FILE "), english);
}

// The journal is listed, and cheats are named, in the language asked for;
// the journal's lines are the same whatever the language.
TEST_F(CliTest, JournalAndCheatNamesInTheLanguageAsked) {
  MakeRam(true);
  // One entry is written under Japanese and the next under English. Both listings below then show
  // both entries in a single language, so the journal cannot be storing finished sentences.
  ASSERT_EQ(Sim({"--journal", "funds", "set", "5"}).status, 0);
  ASSERT_EQ(CliIn("en", {"--link", "sim", "--ram", ram_, "--journal", "horse", "set", "3", "age=4"}).status, 0);
  // The "what" column (the fourth) of each line after the header.
  const auto column = [](const std::string& listing) {
    std::string whats;
    std::istringstream lines(listing);
    std::string line;
    // Drops the header line, which has the same columns but no entry.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string field;
      // Reads four fields, each over the one before, and so ends with the fourth.
      for (int i = 0; i < 4; ++i) std::getline(fields, field, '\t');
      whats += field + "|";
    }
    return whats;
  };
  // What each entry was and what it changed, from its bytes before and after.
  EXPECT_EQ(column(CliIn("en", {"--link", "sim", "--ram", ram_, "journal", "list"}).out),
            "Funds 1,234,567 → 5|Horse 3 ショウリ！ Age 6 → 4|");
  EXPECT_EQ(column(CliIn("ja", {"--link", "sim", "--ram", ram_, "journal", "list"}).out),
            "資金 1,234,567 → 5|馬 3 ショウリ！ 年齢 6 → 4|");
  const std::string cheat =
      CliIn("en", {"--link", "sim", "--ram", ram_, "--cheat", "retroarch", "horse", "set", "3", "age=5"}).out;
  // The image holds age 4 from the second command, so age=5 is a change and yields a code. The
  // horse's name is data and stays as it is in English too.
  EXPECT_NE(cheat.find("cheat0_desc = \"kaldor Horse 3 ショウリ！ Age 5\""), std::string::npos) << cheat;
}

TEST_F(CliTest, LinkWordsThatDoNotFitAreUsageErrors) {
  auto r = Cli({"--link", "port", "--demo", "funds", "get"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "--link port と --demo は別々の接続先の指定なので、一緒には使えません。\n"
            "使い方は --help で表示されます。\n");
  EXPECT_EQ(Cli({"--ram", ram_, "--gdb", "127.0.0.1:1", "settings", "show"}).status, 2);
  EXPECT_EQ(Cli({"--link", "serial", "funds", "get"}).status, 2);
  EXPECT_EQ(Cli({"--demo", "--sim-fault", "sometimes", "funds", "get"}).status, 2);
  EXPECT_EQ(Cli({"--demo", "--stride", "sideways", "horse", "get", "0"}).status, 2);
  EXPECT_EQ(Cli({"funds", "spend"}).status, 2);
  EXPECT_EQ(Cli({}).status, 2);
}

TEST_F(CliTest, TheSimulationWithoutAnImageIsTheDemo) {
  auto r = Cli({"--link", "sim", "funds", "get"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1234567\n");
  // Neither --link nor --demo is given, and still the demo's calendar comes back: a --sim-polls
  // option is enough to choose the simulation.
  r = Cli({"--sim-polls", "3", "calendar", "get"});
  EXPECT_EQ(r.out, "year: 3\nmonth: 4\nweek: 2\n");
}

// ---- funds and calendar -----------------------------------------------------

TEST_F(CliTest, FundsRoundTripThroughTheImage) {
  MakeRam(false);
  struct Case {
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::string shown;
  };
  for (const Case& c :
       std::vector<Case>{{"999999999", {0xFF, 0xC9, 0x9A, 0x3B}, "999999999"},
                         {"-5", {0xFB, 0xFF, 0xFF, 0xFF}, "-5"},
                         {"5,000,000", {0x40, 0x4B, 0x4C, 0x00}, "5000000"},
                         {"\xE3\x80\x80１，０００", {0xE8, 0x03, 0x00, 0x00}, "1000"},  // what an input method gives
                         {"＋７", {0x07, 0x00, 0x00, 0x00}, "7"},
                         {"-2147483648", {0x00, 0x00, 0x00, 0x80}, "-2147483648"}}) {
    auto r = Sim({"funds", "set", c.text});
    ASSERT_EQ(r.status, 0) << c.text << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Bytes(kFunds, 4), c.bytes) << c.text;
    r = Sim({"funds", "get"});
    EXPECT_EQ(r.out, c.shown + "\n");
  }
  auto r = Sim({"--json", "funds", "get"});
  EXPECT_EQ(r.out, "{\"funds\":-2147483648}\n");
  r = Sim({"funds", "max"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Bytes(kFunds, 4), (std::vector<std::uint8_t>{0xFF, 0xC9, 0x9A, 0x3B}));
}

TEST_F(CliTest, FundsWithoutANumberAreRefusedAndNothingIsSent) {
  MakeRam(false);
  const auto before = Ram();
  const std::string trace = (dir_ / "trace.txt").string();
  for (const std::string text : {"", "abc", "+", "1e6", "5,00", "12abc", "  123abc", "2147483648", "-2147483649"}) {
    auto r = Sim({"--trace", trace, "funds", "set", text});
    EXPECT_EQ(r.status, 2) << text;
    EXPECT_NE(r.err.find("-2147483648 から 2147483647 までの整数を指定してください。"), std::string::npos) << r.err;
  }
  const auto r = Sim({"funds", "set", "2,147,483,648"});
  EXPECT_EQ(r.err,
            "資金: 2,147,483,648 は範囲の外です。-2147483648 から 2147483647 までの整数を指定してください。\n"
            "使い方は --help で表示されます。\n");
  EXPECT_EQ(Ram(), before);
  EXPECT_FALSE(fs::exists(trace) && fs::file_size(trace) > 0);
}

TEST_F(CliTest, CalendarWritesOnlyTheMonthWeekByte) {
  MakeRam(false);
  auto ram = Ram();
  // 1000 is 0x03E8, stored lowest byte first. An image of zeros could not show whether the year is
  // preserved.
  ram[kYear] = 0xE8;  // year 1000
  ram[kYear + 1] = 0x03;
  std::ofstream(ram_, std::ios::binary).write(reinterpret_cast<const char*>(ram.data()), kRamSize);

  auto r = Sim({"calendar", "set", "12", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Month and week share one byte, counted from zero: (12 - 1) * 4 + (4 - 1) = 47, which is 0x2F.
  // Month 5 week 1 gives 16, the 0x10 found in the cheat code for that date further down.
  EXPECT_EQ(Bytes(kMonthWeek, 1), std::vector<std::uint8_t>{0x2F});
  EXPECT_EQ(Bytes(kYear, 2), (std::vector<std::uint8_t>{0xE8, 0x03}));
  r = Sim({"calendar", "get"});
  // The text output groups the thousands; the JSON below gives the bare number.
  EXPECT_EQ(r.out, "year: 1,000\nmonth: 12\nweek: 4\n");
  r = Sim({"--json", "calendar", "get"});
  EXPECT_EQ(r.out, "{\"year\":1000,\"month\":12,\"week\":4}\n");

  // Month 13 and week 0 would both still fit the formula for the byte, so they have to be refused
  // by their range before anything is written. The byte is checked again afterwards.
  EXPECT_EQ(Sim({"calendar", "set", "13", "1"}).status, 2);
  EXPECT_EQ(Sim({"calendar", "set", "1", "0"}).status, 2);
  EXPECT_EQ(Bytes(kMonthWeek, 1), std::vector<std::uint8_t>{0x2F});
}

// ---- the trace and link faults ----------------------------------------------

TEST_F(CliTest, TraceShowsEveryExchangedByte) {
  MakeRam(false);
  const std::string trace = (dir_ / "trace.txt").string();
  auto r = Sim({"--trace", trace, "funds", "get"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(ReadWholeFile(trace));
  // A read costs 26 exchanges besides its data, so 4 bytes take 30, and the finish adds 3. The
  // horse list below is counted by the same rule.
  ASSERT_EQ(lines.size(), 4u + 26u + 3u);  // the read of 4 bytes, then the finish
  EXPECT_EQ(lines[0], "69 64");
  EXPECT_EQ(lines[1], "6E 6F");
  EXPECT_EQ(lines[2].substr(0, 2), "01");
  EXPECT_EQ(lines[3], "00 12");
  EXPECT_EQ(lines[4], "00 34");
  EXPECT_EQ(lines[5], "00 56");
  EXPECT_EQ(lines[6], "FF 78");
  EXPECT_EQ(lines[7].substr(0, 2), "80");
  EXPECT_EQ(lines[28], "FF 4F");
  EXPECT_EQ(lines[29], "FF 4B");
  EXPECT_EQ(lines[30], "69 64");
  EXPECT_EQ(lines[32].substr(0, 2), "0D");

  r = Sim({"--trace", "-", "funds", "get"});  // "-" is stderr
  // The same 33 lines arrive on stderr, with nothing else mixed in when the command succeeds.
  EXPECT_EQ(Lines(r.err).size(), 33u);
}

TEST_F(CliTest, AnUnansweredByteStopsTheOperationThere) {
  MakeRam(false);
  const std::string trace = (dir_ / "trace.txt").string();
  // busy=5 leaves the fifth exchange without an answer. The trace therefore ends with its fifth
  // line, index 4, where "--" stands in place of the byte that did not come.
  auto r = Sim({"--trace", trace, "--sim-fault", "busy=5", "funds", "get"});
  EXPECT_EQ(r.status, 1);
  // No partial value may appear: a script must not take a failed read for a number.
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("通信に失敗しました。\n操作を中止しました。"), std::string::npos) << r.err;
  const auto lines = Lines(ReadWholeFile(trace));
  ASSERT_EQ(lines.size(), 5u);  // nothing after the unanswered byte, no finish either
  EXPECT_EQ(lines[4], "00 --");
}

TEST_F(CliTest, ReadFaultsFailTheCommand) {
  MakeRam(true);
  // Each of these breaks a read at a different point, and each has to end with status 1 and an
  // empty output rather than with a wrong value.
  for (const std::string fault : {"greet-fail", "magic", "checksum", "no-ok"}) {
    auto r = Sim({"--sim-fault", fault, "funds", "get"});
    EXPECT_EQ(r.status, 1) << fault;
    EXPECT_EQ(r.out, "") << fault;
  }
  auto r = Sim({"--sim-fault", "greet", "funds", "get"});  // the second 'i' is answered
  EXPECT_EQ(r.status, 0) << r.err;
}

// ---- horses -----------------------------------------------------------------

TEST_F(CliTest, DemoHorseZeroHasAName) {
  auto r = Cli({"--demo", "horse", "get", "0"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The fields have a fixed order in the text output. The name's line must be longer than its
  // label of six characters, so an empty name fails.
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "number: 0");
  EXPECT_EQ(lines[1], "address: 800F1370");
  EXPECT_EQ(lines[4].substr(0, 6), "name: ");
  EXPECT_GT(lines[4].size(), 6u);
}

TEST_F(CliTest, HorseSetEditsOnlyWhatThePageCollects) {
  MakeRam(true);
  const auto before = Bytes(kHorse0, 92);
  auto r = Sim({"horse", "set", "0", "speed=200", "sex=牝", "colour=2", "normal"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto after = Bytes(kHorse0, 92);
  EXPECT_EQ(after[30], 200);
  EXPECT_EQ(after[4] & 3, 1);
  EXPECT_EQ(after[5], (before[5] & 0xF0) | 2);
  EXPECT_EQ(after[47], 0);
  // Bytes the page never collects are carried through.
  for (std::size_t i :
       {0u, 1u, 2u, 3u, 6u, 20u, 28u, 43u, 44u, 45u, 48u, 55u, 56u, 70u, 77u, 78u, 85u, 88u, 89u, 91u}) {
    EXPECT_EQ(after[i], before[i]) << "offset " << i;
  }
  r = Sim({"--json", "horse", "get", "0"});
  EXPECT_NE(r.out.find("\"speed\":200"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"sex\":1"), std::string::npos) << r.out;
}

// A list's entry is taken in either language whatever --lang says; the text
// output names it in the language asked, the JSON gives its position in
// every language.
TEST_F(CliTest, ListEntriesInEitherLanguage) {
  MakeRam(true);
  const std::vector<std::string> sim = {"--link", "sim", "--ram", ram_};
  const auto with = [&sim](std::vector<std::string> args) {
    args.insert(args.begin(), sim.begin(), sim.end());
    return args;
  };
  ASSERT_EQ(CliIn("ja", with({"horse", "set", "0", "sex=Gelding", "colour=hooded brown"})).status, 0);
  const std::string json = CliIn("en", with({"--json", "horse", "get", "0"})).out;
  EXPECT_NE(json.find("\"sex\":2,\"colour\":12,"), std::string::npos) << json;
  EXPECT_EQ(json, CliIn("ja", with({"--json", "horse", "get", "0"})).out);
  const std::string english = CliIn("en", with({"horse", "get", "0"})).out;
  EXPECT_NE(english.find("\nsex: 2 (Gelding)\ncolour: 12 (Hooded brown)\n"), std::string::npos) << english;
  const std::string japanese = CliIn("ja", with({"horse", "get", "0"})).out;
  EXPECT_NE(japanese.find("\nsex: 2 (騙)\ncolour: 12 (ﾒﾝｺ青鹿毛)\n"), std::string::npos) << japanese;

  ASSERT_EQ(CliIn("en", with({"horse", "set", "0", "sex=牝", "colour=栗毛"})).status, 0);
  EXPECT_NE(CliIn("en", with({"--json", "horse", "get", "0"})).out.find("\"sex\":1,\"colour\":0,"), std::string::npos);
}

// Every key of `horse set` in one call, read back through the console.
TEST_F(CliTest, HorseSetTakesEveryKey) {
  MakeRam(true);
  auto r = Sim({"horse",
                "set",
                "0",
                "age=5",
                "sex=騙",
                "colour=ﾒﾝｺ青鹿毛",
                "baseWeight=480",
                "weight=470",
                "speed=200",
                "speedMax=201",
                "stamina=202",
                "staminaMax=203",
                "guts=204",
                "gutsMax=205",
                "temper=206",
                "temperMax=207",
                "condition=9",
                "fatigue=77",
                "fatigueRecovery=88",
                "dirtAptitude=9",
                "health=3",
                "jockeyPriority=99",
                "growthType=254"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Sim({"--json", "horse", "get", "0"});
  EXPECT_NE(r.out.find("\"age\":5,\"sex\":2,\"colour\":12,\"baseWeight\":480,\"weight\":470,\"speed\":200,"
                       "\"speedMax\":201,\"stamina\":202,\"staminaMax\":203,\"guts\":204,\"gutsMax\":205,"
                       "\"temper\":206,\"temperMax\":207,\"condition\":9,\"fatigue\":77,\"fatigueRecovery\":88,"
                       "\"dirtAptitude\":9,\"health\":3,\"jockeyPriority\":99,\"growthType\":254,"
                       "\"specialState\":0,"),
            std::string::npos)
      << r.out;
}

// The keys with their ranges and entries follow the usage.
TEST_F(CliTest, HorseSetHelpListsTheKeys) {
  auto r = CliIn("en", {"horse", "set", "--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A key with a plain range shows only its limits; a list shows the positions and then the
  // entries in order, so position 2 is Gelding. The expectation starts at the heading and thereby
  // fixes which key comes first.
  EXPECT_NE(r.out.find("EDIT keys (KEY=VALUE; a list takes its position or its entry):\n"
                       "  age              1..64\n"
                       "  sex              0..3: Male Female Gelding Unknown\n"),
            std::string::npos)
      << r.out;
  const auto japanese = CliIn("ja", {"horse", "set", "--help"});
  EXPECT_NE(japanese.out.find("\n  sex              0..3: 牡 牝 騙 法\n"), std::string::npos) << japanese.out;
  EXPECT_NE(r.out.find("\n  growthType       0..255\n"
                       "  max              press \"All MAX\": the page's preset values\n"
                       "  normal           tick \"Back to normal\": the horse's special state ends\n"),
            std::string::npos)
      << r.out;
}

TEST_F(CliTest, MalformedEditsAreUsageErrorsAndSendNothing) {
  MakeRam(true);
  const auto before = Ram();
  const std::string trace = (dir_ / "trace.txt").string();
  for (const std::string edit :
       {"speed=256", "speed=-1", "age=0", "age=1.5", "sex=9", "colour=灰", "stamina", "wings=2", "dirtAptitude=0"}) {
    auto r = Sim({"--trace", trace, "horse", "set", "0", edit});
    EXPECT_EQ(r.status, 2) << edit;
  }
  EXPECT_EQ(Ram(), before);
  EXPECT_FALSE(fs::exists(trace) && fs::file_size(trace) > 0);
}

TEST_F(CliTest, BadBaseAddressesAreRefusedBeforeAnythingIsSent) {
  MakeRam(true);
  const std::string trace = (dir_ / "trace.txt").string();
  // No digits, no hexadecimal digits, and nine digits where an address has eight. The status is 1,
  // not 2, so the base is judged after the command line has been accepted.
  for (const std::string base : {"", "zz", "123456789"}) {
    auto r = Sim({"--trace", trace, "--base", base, "horse", "get", "0"});
    EXPECT_EQ(r.status, 1) << base;
    EXPECT_FALSE(r.err.empty()) << base;
  }
  // A horse that would lie outside main RAM.
  auto r = Sim({"--trace", trace, "--base", "80000010", "horse", "get", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(fs::exists(trace) && fs::file_size(trace) > 0);
}

TEST_F(CliTest, ExportShowAndImportCarryAHorseBetweenSlots) {
  MakeRam(true);
  const std::string file = (dir_ / "horse.dat").string();
  auto r = Sim({"horse", "export", "0", file});
  ASSERT_EQ(r.status, 0) << r.err;
  // 92 bytes for the record and 9 for the name, the same two pieces that the horse list reads for
  // each horse.
  ASSERT_EQ(fs::file_size(file), 101u);

  const std::string content = ReadWholeFile(file);
  auto shown = Cli({"--json", "file", "show", file});
  ASSERT_EQ(shown.status, 0) << shown.err;
  auto got = Sim({"--json", "horse", "get", "0"});
  // file show lacks number, address and nameAddress, and keeps a fresh nameIndex of 0.
  EXPECT_NE(shown.out.find("\"nameIndex\":0"), std::string::npos) << shown.out;
  const auto nameAt = got.out.find("\"name\":");
  // Compares everything from the name on. The fields before it differ by nature, since a file
  // knows no slot.
  EXPECT_EQ(shown.out.substr(shown.out.find("\"name\":")), got.out.substr(nameAt));

  // Kept from before the import: the two bytes at 2 and 3 belong to the slot, and the import must
  // not bring in those of horse 0.
  const auto horse1Before = Bytes(kHorse1, 92);
  r = Sim({"horse", "import", "1", file});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto horse1 = Bytes(kHorse1, 92);
  const auto horse0 = Bytes(kHorse0, 92);
  EXPECT_EQ(horse1[2], horse1Before[2]);  // nameIndex stays that of horse 1
  EXPECT_EQ(horse1[3], horse1Before[3]);
  // From byte 4 on the record has to be an exact copy, including bytes that no edit key covers.
  for (std::size_t i = 4; i < 92; ++i) EXPECT_EQ(horse1[i], horse0[i]) << "offset " << i;
}

// A horse number whose record lies outside main RAM: the numbers that can
// be used are named, nothing is sent.
TEST_F(CliTest, AHorseOutsideMainRamNamesTheNumbersThatCanBeUsed) {
  const auto r = Cli({"--demo", "horse", "get", "999"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "馬 999 の記録は、このベースアドレスと間隔ではPSのメインRAM(2MB)の外になります。"
            "馬の番号は 0 から 411 までです。何も送信していません。\n");
  const auto up = Cli({"--demo", "--stride", "up", "horse", "get", "32767"});
  EXPECT_NE(up.err.find("馬の番号は 0 から 9242 までです。"), std::string::npos) << up.err;
}

// A file that is there is replaced only when the command is told to.
TEST_F(CliTest, ExistingFilesAreReplacedOnlyWithForce) {
  MakeRam(true);
  const std::string file = (dir_ / "star.horse").string();
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"sim", "init", file}, {"--link", "sim", "--ram", ram_, "horse", "export", "0", file}}) {
    std::ofstream(file, std::ios::binary) << "mine";
    auto r = Cli(args);
    EXPECT_EQ(r.status, 1) << args[1];
    EXPECT_EQ(r.err,
              "「" + file + "」はすでにあります。置き換えるには --force を付けてください。何も書き込んでいません。\n");
    EXPECT_EQ(ReadWholeFile(file), "mine");
    std::vector<std::string> forced = args;
    forced.push_back("--force");
    r = Cli(forced);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(ReadWholeFile(file), "mine");
  }
}

// A file of any other size than a horse file's is refused, and the horse in
// the console stays as it was.
TEST_F(CliTest, AFileThatIsNoHorseIsRefused) {
  MakeRam(true);
  const std::string log = (dir_ / "some.log").string();
  // The line is 19 bytes long, and the message below names that number so that a user can see
  // which file was picked.
  std::ofstream(log, std::ios::binary) << "2026-12-13 started\n";
  const auto before = Ram();
  auto r = Sim({"horse", "import", "3", log});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "馬データファイル（101バイト）ではありません。読込を中止しました。\n" + log + ": 19 バイト\n");
  EXPECT_EQ(Ram(), before);
  // Showing a file applies the same test of its size as importing it, but needs no console.
  r = Cli({"file", "show", log});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
}

// ---- horse codes -----------------------------------------------------------------

// Each demo horse's code holds exactly the bytes `horse export` saves, and
// shows as its file does.
TEST_F(CliTest, AHorseCodeHoldsWhatHorseExportSaves) {
  MakeRam(true);
  // The demo fills slots 0 to 7, so these are all of its horses.
  for (int n = 0; n < 8; ++n) {
    const std::string number = std::to_string(n);
    const std::string file = (dir_ / ("horse" + number + ".horse")).string();
    ASSERT_EQ(Sim({"horse", "export", number, file}).status, 0);
    const auto r = Sim({"horse", "code", number});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // 176 characters of code and one line feed. The fixed length lets the test cut the code off
    // without searching for its end.
    ASSERT_EQ(r.out.size(), 177u) << r.out;
    const std::string code = r.out.substr(0, 176);
    EXPECT_EQ(r.out, code + "\n");
    const FoundHorseCode found = FindHorseCode(code);
    ASSERT_EQ(found.fault, HorseCodeFault::none) << n;
    // Decoding is done with the library function instead of the program, so an error that the
    // command makes both when writing and when reading a code would still be found.
    EXPECT_EQ(std::string(found.bytes.begin(), found.bytes.end()), ReadWholeFile(file)) << n;

    EXPECT_EQ(Sim({"--json", "horse", "code", number}).out, "{\"number\":" + number + ",\"code\":\"" + code + "\"}\n");
    const auto shown = Cli({"--json", "file", "show", "--code", code});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, Cli({"--json", "file", "show", file}).out) << n;
  }
}

// A code pasted as a chat message carries a horse to another slot exactly
// as its file does, and is journaled as a code's load.
TEST_F(CliTest, HorseCodeThenImportCarriesAHorseAsItsFileDoes) {
  MakeRam(true);
  const auto original = Ram();
  const std::string file = (dir_ / "horse.horse").string();
  ASSERT_EQ(Sim({"horse", "export", "0", file}).status, 0);
  auto r = Sim({"horse", "import", "1", file});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto byFile = Ram();
  ASSERT_NE(byFile, original);

  std::ofstream(ram_, std::ios::binary)
      .write(reinterpret_cast<const char*>(original.data()), static_cast<std::streamsize>(original.size()));
  const std::string code = Sim({"horse", "code", "0"}).out;
  r = Sim({"--journal", "horse", "import", "1", "--code", "これ、うちのハヤテ！\n" + code + "よろしく"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(Ram() == byFile);

  const auto list = Sim({"journal", "list"});
  ASSERT_EQ(Lines(list.out).size(), 2u) << list.out;
  EXPECT_NE(Lines(list.out)[1].find("\t馬コード → 馬 1 "), std::string::npos) << list.out;
  const auto json = Sim({"--json", "journal", "list"}).out;
  EXPECT_NE(json.find("\"what\":\"馬コード → 馬 1\",\"kind\":\"horse-code\",\"args\":{\"number\":1}"),
            std::string::npos)
      << json;

  // As cheats, the writes are named by what they load.
  const std::string cheat =
      CliIn("en", {"--link", "sim", "--ram", ram_, "--cheat", "retroarch", "horse", "import", "2", "--code", code}).out;
  EXPECT_NE(cheat.find("cheat0_desc = \"kaldor Horse 2 ← horse code (1/"), std::string::npos) << cheat;
}

// A code that cannot be read is refused, saying why, before anything is
// sent; the console and the image stay as they were.
TEST_F(CliTest, ARefusedCodeSendsNothing) {
  MakeRam(true);
  const auto before = Ram();
  const std::string trace = (dir_ / "trace.txt").string();
  std::string code = Sim({"horse", "code", "0"}).out.substr(0, 176);
  // Swaps one character for another that may also occur in a code, so the text keeps its form and
  // only the checksum can reveal the damage. Choosing between Q and R makes sure that the
  // character changes whatever it was. Position 20 lies well behind the 8 characters of
  // "KALDOR1-".
  code[20] = code[20] == 'Q' ? 'R' : 'Q';
  const struct {
    std::string text;
    const char* err;
  } cases[] = {
      {code, "馬コードのチェックサムが合いません。コードのどこかが途中で変わっています。コピーし直してください。\n"},
      {"KALDOR2-" + code.substr(8),
       "KALDOR2- で始まる馬コードは、このkaldorの知らない版のものです（読めるのは KALDOR1- で始まるコードです）。"
       "新しいkaldorで読み込んでください。\n"},
      {"horse", "馬コードが見つかりません。KALDOR1- で始まるコードを貼り付けてください。\n"},
  };
  for (const auto& c : cases) {
    // Each text goes to both commands that accept codes, and both must give the same message.
    // Status 1 is used, not 2: the option is well formed, only its content is not.
    auto r = Sim({"--trace", trace, "horse", "import", "3", "--code", c.text});
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    r = Cli({"file", "show", "--code", c.text});
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_TRUE(Ram() == before);
  // Each run above that had a console was given this trace, so one empty file covers all three
  // cases.
  EXPECT_EQ(ReadWholeFile(trace), "");
}

// ---- horse cards -----------------------------------------------------------------

// A card carries its horse to another slot exactly as the horse's file does,
// is journaled as the card's load, and shows as the file shows.
TEST_F(CliTest, AHorseCardImportsAsItsHorseFileDoes) {
  MakeRam(true);
  const auto original = Ram();
  const std::string file = (dir_ / "horse0.horse").string();
  ASSERT_EQ(Sim({"horse", "export", "0", file}).status, 0);
  ASSERT_EQ(Sim({"horse", "import", "3", file}).status, 0);
  const auto byFile = Ram();
  ASSERT_NE(byFile, original);
  std::ofstream(ram_, std::ios::binary)
      .write(reinterpret_cast<const char*>(original.data()), static_cast<std::streamsize>(original.size()));

  const std::string code = Sim({"horse", "code", "0"}).out.substr(0, 176);
  const std::string card = (dir_ / "card.png").string();
  const std::vector<std::uint8_t> png = test::PngOf(test::DrawCard(code));
  std::ofstream(card, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  auto r = Sim({"--journal", "horse", "import", "3", card});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(Ram() == byFile);
  const auto json = Sim({"--json", "journal", "list"}).out;
  EXPECT_NE(
      json.find(
          "\"what\":\"馬カード card.png → 馬 3\",\"kind\":\"horse-card\",\"args\":{\"number\":3,\"file\":\"card.png\"}"),
      std::string::npos)
      << json;

  const auto shown = Cli({"file", "show", card});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, Cli({"file", "show", file}).out);
  EXPECT_EQ(Cli({"--json", "file", "show", card}).out, Cli({"--json", "file", "show", file}).out);
}

// A picture that is no card is refused, saying why, before anything is
// sent.
TEST_F(CliTest, APictureThatIsNoCardSendsNothing) {
  MakeRam(true);
  const auto before = Ram();
  const std::string trace = (dir_ / "trace.txt").string();
  const auto save = [this](const char* name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  };
  const std::vector<std::uint8_t> hello = test::PngOf(test::DrawCard("hello"));
  const struct {
    std::string file;
    const char* err;
  } cases[] = {
      {save("hello.png", hello), "QRコードに馬コードがありません。\n"},
      {save("blank.jpg", test::JpegOf(test::DrawCard(QrCode{}, 6, 300, 200, 150, 10), 80)),
       "画像にQRコードが見つかりません。\n"},
      {save("short.png", std::vector<std::uint8_t>(hello.begin(), hello.begin() + 200)), "画像を読めませんでした。\n"},
  };
  for (const auto& c : cases) {
    auto r = Sim({"--trace", trace, "horse", "import", "3", c.file});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    r = Cli({"file", "show", c.file});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_TRUE(Ram() == before);
  EXPECT_EQ(ReadWholeFile(trace), "");
}

// The terminal's QR code: 45 modules and a quiet zone of 4, two rows to a
// line in half blocks, light modules drawn. Read back from the printed
// blocks, it holds the horse's code; --json gives the same modules.
TEST_F(CliTest, HorseCodeQrDrawsACodeThatReadsBack) {
  MakeRam(true);
  const std::string code = Sim({"horse", "code", "0"}).out.substr(0, 176);
  const auto r = Sim({"horse", "code", "0", "--qr"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  const int side = 45 + 8;
  ASSERT_EQ(lines.size(), static_cast<std::size_t>((side + 1) / 2));
  // Light modules by the glyphs: "█" both, "▀" the upper, "▄" the lower.
  std::vector<std::vector<bool>> light(static_cast<std::size_t>(side + 1), std::vector<bool>(side));
  for (std::size_t y = 0; y < lines.size(); ++y) {
    std::size_t at = 0;
    for (int x = 0; x < side; ++x) {
      ASSERT_LT(at, lines[y].size()) << y;
      const std::string glyph = lines[y][at] == ' ' ? " " : lines[y].substr(at, 3);
      at += glyph.size();
      ASSERT_TRUE(glyph == " " || glyph == "█" || glyph == "▀" || glyph == "▄") << y << " " << x;
      light[2 * y][static_cast<std::size_t>(x)] = glyph == "█" || glyph == "▀";
      light[2 * y + 1][static_cast<std::size_t>(x)] = glyph == "█" || glyph == "▄";
    }
    EXPECT_EQ(at, lines[y].size()) << y;
  }
  EXPECT_EQ(lines[0], [] {
    std::string full;
    for (int x = 0; x < side; ++x) full += "█";
    return full;
  }());
  GreyPicture picture{side * 4, side * 4, {}};
  for (int y = 0; y < side * 4; ++y) {
    for (int x = 0; x < side * 4; ++x) {
      picture.pixels.push_back(light[static_cast<std::size_t>(y / 4)][static_cast<std::size_t>(x / 4)] ? 0xFF : 0x00);
    }
  }
  EXPECT_EQ(ReadQrText(picture), code);

  const auto json = Sim({"--json", "horse", "code", "0", "--qr"});
  ASSERT_EQ(json.status, 0) << json.err;
  std::string rows;
  for (int y = 4; y < 4 + 45; ++y) {
    rows += rows.empty() ? "\"" : ",\"";
    for (int x = 4; x < 4 + 45; ++x)
      rows += light[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] ? '0' : '1';
    rows += "\"";
  }
  EXPECT_EQ(json.out, "{\"number\":0,\"code\":\"" + code + "\",\"qr\":[" + rows + "]}\n");
}

TEST_F(CliTest, EveryUnansweredByteOfAHorseEditLeavesFilesAloneAndFails) {
  MakeRam(true);
  // Read (118 + 35 + 3) then write (104 + 21 + 3) exchanges.
  const int total = 118 + 35 + 3 + 104 + 21 + 3;
  const std::string file = (dir_ / "horse.dat").string();
  std::ofstream(file, std::ios::binary) << std::string(101, 'x');
  // Every seventh exchange is tried, from 1 to 281, which makes 41 runs and reaches into each part
  // of both operations without running all 284.
  for (int n = 1; n <= total; n += 7) {
    auto r = Sim({"--sim-fault", "busy=" + std::to_string(n), "horse", "set", "0", "speed=1"});
    EXPECT_EQ(r.status, 1) << n;
    EXPECT_NE(r.err.find("通信に失敗しました。"), std::string::npos) << n;
    auto e = Sim({"--sim-fault", "busy=" + std::to_string(n), "horse", "export", "0", file, "--force"});
    // An export only reads and is done after 156 exchanges. With a later fault it never meets it
    // and replaces the file, so those runs are not checked. Because n rises, the file still holds
    // its marker for as long as it is compared; counting downwards would break that.
    if (n <= 118 + 35 + 3) {
      EXPECT_EQ(e.status, 1) << n;
      EXPECT_EQ(ReadWholeFile(file), std::string(101, 'x')) << n;
    }
  }
}

// ---- the horse list and the write journal --------------------------------------

TEST_F(CliTest, HorseListShowsEveryDemoHorseInOneOperation) {
  MakeRam(true);
  const std::string trace = (dir_ / "trace.txt").string();
  auto r = Sim({"--trace", trace, "horse", "list", "--count", "8"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "number\taddress\tname\tage\tsex\tcolour\tspeed\tstamina\tguts\ttemper\tcondition\tfatigue");
  // Abilities are shown as present value and maximum. The entry names follow the language, while
  // the header's column names stay as they are.
  EXPECT_EQ(lines[1], "0\t800F1370\tハヤテ\t4\t牡\t鹿毛\t110/130\t95/115\t80/100\t70/85\t8\t10");
  EXPECT_EQ(lines[2], "1\t800F0A10\tサクラ\t3\t牝\t白毛\t90/120\t80/110\t70/100\t60/90\t12\t5");
  EXPECT_EQ(lines[8], "7\t800ED1D0\tボンジュール\t12\t牝\tﾒﾝｺ青毛\t50/60\t45/55\t35/50\t20/40\t11\t60");
  // One operation on the cartridge: a read per record and per name, one
  // finish; nothing else on the wire.
  const auto exchanges = Lines(ReadWholeFile(trace));
  // 8 records at 92 + 26 and 8 names at 9 + 26 make 944 + 280 = 1,224 exchanges, and a single
  // finish brings them to 1,227. Eight separate operations would need 21 more.
  const std::size_t reads = 8 * (92 + 26) + 8 * (9 + 26);
  EXPECT_EQ(exchanges.size(), reads + 3);

  // Starts at the last demo horse, so one used slot and one empty slot appear next to each other.
  r = Sim({"--json", "horse", "list", "--from", "7", "--count", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("{\"horses\":[{\"number\":7,\"address\":\"800ED1D0\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"empty\":false},{\"number\":8,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"empty\":true}]}"), std::string::npos) << r.out;

  // An unused slot (a record of zeros) is named as such, with nothing else.
  r = Sim({"horse", "list", "--from", "8", "--count", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 8 * 0x960 is 0x4B00, and 800F1370 less that is 800EC870: an empty slot still shows the address
  // it would be written to.
  EXPECT_EQ(Lines(r.out).at(1), "8\t800EC870\t（空き）");
  r = CliIn("en", {"--link", "sim", "--ram", ram_, "horse", "list", "--from", "8", "--count", "1"});
  EXPECT_EQ(Lines(r.out).at(1), "8\t800EC870\t(empty)");
}

TEST_F(CliTest, HorseListStopsBeforeMainRamEnds) {
  MakeRam(true);
  // Horses 0 and 1 at 801FFF00 and 801FFF78; horse 2's record, at
  // 801FFFF0, would run past 2 MiB.
  auto r = Sim({"--base", "801FFF00", "--stride", "up", "horse", "list", "--count", "5"});
  // Reaching the end of RAM is no error as long as one horse could be listed. Five were asked for,
  // two fit, and the status is 0.
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].substr(0, 11), "1\t801FFF78\t");
  // The first address behind RAM, so not even horse 0 fits. Horse 1 would lie inside again with
  // the stride down, but the list stops at the first that does not fit and does not skip it.
  r = Sim({"--base", "80200000", "horse", "list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Sim({"horse", "list", "--count", "1001"}).status, 2);
}

TEST_F(CliTest, AJournaledWriteIsUndoneOnceAndNotOverAnotherWrite) {
  MakeRam(true);
  const auto original = Ram();
  auto r = Sim({"--journal", "horse", "set", "3", "speed=200"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Sim({"journal", "undo"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "書込履歴 1 番（馬 3 ショウリ！）を元に戻しました。\n");
  EXPECT_TRUE(Ram() == original);
  r = Sim({"journal", "undo", "1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "書込履歴 1 番（馬 3 ショウリ！）の書込みは、すでに元に戻っています。何も変えていません。\n");

  ASSERT_EQ(Sim({"--journal", "horse", "set", "3", "speed=200"}).status, 0);
  ASSERT_EQ(Sim({"horse", "set", "3", "speed=150"}).status, 0);  // the game, as it were
  const auto changed = Ram();
  r = Sim({"journal", "undo", "3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "アドレス 800EF76E の内容が書込履歴 3 番（馬 3 ショウリ！）のあとで書き換えられているため、"
            "元に戻しませんでした。何も変えていません。\n");
  EXPECT_TRUE(Ram() == changed);

  r = Sim({"journal", "list", "--count", "2"});
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "id\ttime\tlink\twhat\twrites\tundoes\tfailed");
  EXPECT_EQ(lines[1].substr(0, 2), "2\t");
  // Range by range: the name the edit left as it was is not written back.
  EXPECT_NE(lines[1].find("\tSIM:ram.bin\t元に戻す: 馬 3 ショウリ！ スピード 200 → 100\t800EF750+92\t1\t"),
            std::string::npos)
      << lines[1];
  r = Sim({"--json", "journal", "list", "--count", "1"});
  EXPECT_EQ(r.out.substr(0, 19), "{\"entries\":[{\"id\":3") << r.out;
}

// Two processes on one RAM image and one journal, as the window and a script
// running kaldor-cli: each operation takes its turn, so no write is lost and
// no journal id repeats.
TEST_F(CliTest, TwoProcessesOnOneImageLoseNoWriteAndShareTheJournal) {
  MakeRam(true);
  // Real processes, since the point is that separate programs wait for each other. The command
  // line is the same for both threads except for what they write.
  const auto run = [this](const std::vector<std::string>& args) {
    std::vector<std::string> all{"--ini", ini_, "--link", "sim", "--ram", ram_, "--journal"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProcess(KALDOR_CLI, all, dir_);
  };
  // One list per thread, and neither is read before both threads have been joined, so no lock is
  // needed around them.
  std::vector<int> horseFailures;
  std::vector<int> fundsFailures;
  std::thread horses([&] {
    // Both loops change different bytes of the same file. If a process read the whole image,
    // waited, and wrote it back without holding its turn, it would undo what the other had written
    // in between.
    for (int i = 1; i <= 20; ++i) {
      if (run({"horse", "set", "3", "speed=" + std::to_string(100 + i)}).status != 0) horseFailures.push_back(i);
    }
  });
  std::thread funds([&] {
    for (int i = 1; i <= 60; ++i) {
      if (run({"funds", "set", std::to_string(1000 + i)}).status != 0) fundsFailures.push_back(i);
    }
  });
  horses.join();
  funds.join();
  EXPECT_TRUE(horseFailures.empty());
  EXPECT_TRUE(fundsFailures.empty());

  const auto ram = Ram();
  // The last value of each loop must have survived: 1060 is 0x0424 here, and speed 120 below.
  EXPECT_EQ(Bytes(kFunds, 4), (std::vector<std::uint8_t>{0x24, 0x04, 0x00, 0x00}));  // 1060
  const auto got = Sim({"--json", "horse", "get", "3"});
  EXPECT_NE(got.out.find("\"speed\":120,"), std::string::npos) << got.out;
  const auto list = Sim({"--json", "journal", "list", "--count", "100"});
  std::set<std::string> ids;
  // Cuts out what stands between the 6 characters {"id": and the next comma. The search goes on
  // one character further, or it would find the same place again.
  for (std::size_t at = list.out.find("{\"id\":"); at != std::string::npos; at = list.out.find("{\"id\":", at + 1)) {
    ids.insert(list.out.substr(at + 6, list.out.find(',', at) - at - 6));
  }
  // 20 horse edits and 60 writes of the funds. A set drops duplicates, so 80 different ids mean
  // that no entry is missing and no number was given twice.
  EXPECT_EQ(ids.size(), 80u) << list.out;
}

// An image another kaldor keeps busy: the command waits its 5 s, then says
// which file and changes nothing.
TEST_F(CliTest, AnImageKeptBusySaysWhichFileAndChangesNothing) {
  MakeRam(true);
  const auto before = Ram();
  FileLock other;
  ASSERT_TRUE(other.Take(ram_, std::chrono::milliseconds(0)));
  const auto r = Sim({"funds", "set", "5"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "「" + ram_ + "」は別の kaldor が使っています。5秒待ちましたが空きませんでした。何もしていません。\n");
  EXPECT_EQ(Ram(), before);
}

// ---- cheat codes --------------------------------------------------------------

// The demo holds funds 1,234,567 (0x0012D687); 1,000,000 is 0x000F4240.
TEST_F(CliTest, FundsAsCheatCodesOnceAndHeld) {
  auto r = Cli({"--demo", "--cheat", "codes", "funds", "set", "1000000"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The 32-bit value is changed in two halves, the low one first. In each pair the D0 code
  // compares with the present half and the 80 code writes the new one: D687 becomes 4240 and, two
  // bytes further, 0012 becomes 000F. After the change the comparison fails, so the value is set
  // just once.
  EXPECT_EQ(r.out, "D00EE8E4 D687\n800EE8E4 4240\nD00EE8E6 0012\n800EE8E6 000F\n");
  r = Cli({"--demo", "--cheat", "codes", "--cheat-mode", "hold", "funds", "set", "1000000"});
  EXPECT_EQ(r.status, 0) << r.err;
  // To hold a value the comparisons go, because the write has to repeat. In the upper half 0012
  // and 000F share their high byte 00, so a one-byte 30 code is enough; in the lower half both
  // bytes differ and 16 bits are written.
  EXPECT_EQ(r.out, "800EE8E4 4240\n300EE8E6 000F\n");
}

// Reads go to the link in force, writes go nowhere: the image is unchanged,
// the codes hold only the byte that changes, and the file is whole.
TEST_F(CliTest, CheatCodesLeaveTheImageAsItWas) {
  MakeRam(true);
  const auto original = Ram();
  auto r = Sim({"--cheat", "retroarch", "horse", "set", "3", "speed=200"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Speed goes from 100 (64) to 200 (C8) at 800EF76E. The code covers 16 bits, and the upper byte
  // 64 is the neighbour at 800EF76F, which is compared and written back unchanged.
  EXPECT_EQ(r.out,
            "cheats = 1\n\ncheat0_desc = \"kaldor 馬3 ショウリ！ スピード 200\"\n"
            "cheat0_code = \"D00EF76E 6464+800EF76E 64C8\"\ncheat0_enable = true\n");
  const std::string cht = (dir_ / "star.cht").string();
  r = Sim({"--cheat", "duckstation", "--cheat-mode", "hold", "--cheat-out", cht, "calendar", "set", "5", "1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // Month 5 week 1 is (5 - 1) * 4 + 0 = 16, hence 0010 as a one-byte code. With --cheat-out the
  // codes go to the file and the output stays empty.
  EXPECT_EQ(ReadWholeFile(cht),
            "[kaldor 年月週 5月1週]\nAuthor = kaldor\nDescription = 毎フレーム書き込み、値を保ちます\n"
            "Type = Gameshark\nActivation = EndFrame\n300EE8EC 0010\n");
  // --journal and --verify both concern real writes. Together with --cheat they are accepted and
  // have nothing to do.
  r = Sim({"--journal", "--verify", "--cheat", "pcsx", "funds", "set", "5"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Covers the three commands above at once, each of which would have changed the image if it had
  // really written.
  EXPECT_TRUE(Ram() == original);
  EXPECT_FALSE(fs::exists(dir_ / "kaldor-journal.jsonl"));  // nothing written, nothing journaled
}

TEST_F(CliTest, CheatCodesAreRefusedWhereTheyMeanNothing) {
  MakeRam(true);
  auto r = Sim({"--cheat", "codes", "funds", "get"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Lines(r.err)[0],
            "--cheat は書き込むコマンド（funds set, funds max, calendar set, horse set, horse import, "
            "journal undo）にだけ使えます。");
  r = Sim({"--cheat-mode", "hold", "funds", "set", "1"});
  EXPECT_EQ(r.status, 2);
  r = Sim({"--cheat", "snes", "funds", "set", "1"});
  EXPECT_EQ(r.status, 2);

  // The value the console holds already: no code, and the file not made.
  r = Sim({"--cheat", "epsxe", "--cheat-out", (dir_ / "none.txt").string(), "calendar", "set", "4", "2"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "PSのメモリはすでにこの内容のため、チートコードにする変更がありません。何も出力していません。\n");
  EXPECT_FALSE(fs::exists(dir_ / "none.txt"));
}

// An undo as codes: the journal's bytes before, guarded by what it wrote.
TEST_F(CliTest, AnUndoAsCheatCodes) {
  MakeRam(true);
  ASSERT_EQ(Sim({"--journal", "funds", "set", "1000000"}).status, 0);
  // Taken after the real write: the undo as codes must leave the new value in place, since it only
  // describes the change.
  const auto written = Ram();
  auto r = Sim({"--cheat", "epsxe", "journal", "undo"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The same addresses as in the codes for setting 1,000,000 on the demo, with the roles
  // exchanged: 4240 and 000F are now compared, D687 and 0012 written. The codes therefore act only
  // while the value from entry 1 is still there.
  EXPECT_EQ(r.out, "#kaldor 元に戻す 書込履歴1 資金\nD00EE8E4 4240\n800EE8E4 D687\nD00EE8E6 000F\n800EE8E6 0012\n");
  EXPECT_TRUE(Ram() == written);
  EXPECT_EQ(Lines(Sim({"journal", "list"}).out).size(), 2u);  // the undo as codes is no entry
}

}  // namespace
}  // namespace kaldor::test
