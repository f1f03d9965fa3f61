// The crash matrix: every kaldor-cli command that writes files, cut at each
// of its file-system steps in turn, once killed and once by a power cut (see
// support/crash_files.h). After each cut, from the files alone: every file
// is wholly old or wholly new, at most one temporary file stands beside a
// target, the journal reads without a word and holds a line for every write
// that reached the RAM image, an undo does the right thing, and the same
// command run again succeeds and cleans up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "run_cli.h"
#include "core/console/main_ram.h"
#include "core/journal/journal.h"
#include "core/game/demo_game.h"
#include "support/crash_files.h"
#include "support/scratch_dir.h"

namespace kaldor::test {
namespace {

constexpr const char* kJournal = "kaldor-journal.jsonl";
constexpr const char* kRam = "ram.bin";

// A command that writes, with what it replaces and the steps it takes, in
// order, as the summary test checks them against the command itself.
struct Operation {
  const char* name;
  std::vector<std::string> prepare;  // run whole before the matrix (empty: nothing)
  std::vector<std::string> args;     // "@" stands for the folder
  std::vector<std::string> targets;  // the files it replaces
  bool journaled;                    // its console write is journaled and can be undone
  std::vector<std::string> steps;
};

const std::vector<std::string> kImageSteps = {"open ram.bin.kaldor-tmp", "write ram.bin.kaldor-tmp",
                                              "sync ram.bin.kaldor-tmp", "rename ram.bin.kaldor-tmp ram.bin",
                                              "folder sync"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A journal made by the write, then the image; one already there, then the
// image; a file replaced on its own.
const std::vector<std::string> kNewJournalThenImage =
    Then({"open kaldor-journal.jsonl", "write kaldor-journal.jsonl", "sync kaldor-journal.jsonl", "folder sync"},
         kImageSteps);
const std::vector<std::string> kJournalThenImage =
    Then({"open kaldor-journal.jsonl", "write kaldor-journal.jsonl", "sync kaldor-journal.jsonl"}, kImageSteps);
std::vector<std::string> Replaced(const std::string& file, int writes = 1) {
  const std::string temp = file + ".kaldor-tmp";
  std::vector<std::string> steps = {"open " + temp};
  for (int i = 0; i < writes; ++i) steps.push_back("write " + temp);
  return Then(steps, {"sync " + temp, "rename " + temp + " " + file, "folder sync"});
}

const std::vector<std::string> kOnImage = {"--link", "sim", "--ram", "@/ram.bin", "--journal"};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"funds_set", {}, Then(kOnImage, {"funds", "set", "5,000,000"}), {kRam, kJournal}, true, kNewJournalThenImage},
      {"calendar_set",
       {},
       Then(kOnImage, {"calendar", "set", "11", "3"}),
       {kRam, kJournal},
       true,
       kNewJournalThenImage},
      {"horse_set",
       {},
       Then(kOnImage, {"horse", "set", "3", "speed=200", "guts=1"}),
       {kRam, kJournal},
       true,
       kNewJournalThenImage},
      {"undo",
       Then(kOnImage, {"funds", "set", "5000000"}),
       Then(kOnImage, {"journal", "undo", "1"}),
       {kRam, kJournal},
       false,
       kJournalThenImage},
      {"horse_export",
       {},
       {"--demo", "horse", "export", "3", "@/horse.dat", "--force"},
       {"horse.dat"},
       false,
       Replaced("horse.dat", 2)},  // the name, then the record
      {"cheat_save",
       {},
       {"--demo", "--cheat", "retroarch", "--cheat-out", "@/game.cht", "funds", "set", "1000"},
       {"game.cht"},
       false,
       Replaced("game.cht")},
      {"settings_save",
       {},
       {"settings", "set", "--port", "1", "--retry", "100"},
       {"kaldor.ini"},
       false,
       Replaced("kaldor.ini")},
      {"sim_init", {}, {"sim", "init", "@/ram.bin", "--demo", "--force"}, {kRam}, false, Replaced(kRam)},
  };
  return operations;
}

const Operation& Named(const std::string& name) {
  for (const Operation& operation : Operations()) {
    if (operation.name == name) return operation;
  }
  throw std::runtime_error("no operation " + name);
}

ProcessResult RunIn(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  const std::string at = Utf8FromPath(folder);
  std::vector<std::string> words = {"--lang", "ja", "--ini", at + "/kaldor.ini"};
  for (const std::string& arg : args) words.push_back(arg.starts_with("@") ? at + arg.substr(1) : arg);
  return RunCliHere(words);
}

// The folder every case starts from: a settings file, a RAM image of the demo
// game with funds of its own, a horse file and a cheat file to replace, and
// what the operation's preparation left.
const FolderState& StartOf(const Operation& operation) {
  static std::map<std::string, FolderState> made;
  if (const auto found = made.find(operation.name); found != made.end()) return found->second;
  ScratchDir dir;
  std::vector<std::uint8_t> ram = DemoGameRam();
  ram[0x0EE8E4] = 0xD2;  // funds 1234
  ram[0x0EE8E5] = 0x04;
  FolderState start = {{"kaldor.ini", "[Port]\r\nPort=2\r\nRetry=2000\r\n"},
                       {kRam, std::string(ram.begin(), ram.end())},
                       {"horse.dat", std::string(101, '\x11')},
                       {"game.cht", "cheats = 0\n"}};
  WriteFolder(dir.path(), start);
  if (!operation.prepare.empty()) {
    const ProcessResult prepared = RunIn(dir.path(), operation.prepare);
    EXPECT_EQ(prepared.status, 0) << prepared.err;
  }
  return made[operation.name] = ReadFolder(dir.path());
}

// The operation run whole: the steps it took and the folder it left.
struct Whole {
  std::vector<std::string> steps;
  FolderState end;
};

const Whole& WholeRun(const Operation& operation) {
  static std::map<std::string, Whole> runs;
  if (const auto found = runs.find(operation.name); found != runs.end()) return found->second;
  ScratchDir dir;
  WriteFolder(dir.path(), StartOf(operation));
  CrashFiles files(dir.path());
  UseFileSystem(&files);
  const ProcessResult run = RunIn(dir.path(), operation.args);
  UseFileSystem(nullptr);
  EXPECT_EQ(run.status, 0) << run.err;
  return runs[operation.name] = {files.steps(), ReadFolder(dir.path())};
}

std::vector<JournalEntry> JournalOf(const FolderState& state, ::testing::AssertionResult& read) {
  const auto found = state.find(kJournal);
  if (found == state.end()) return {};
  Messages said;
  std::vector<JournalEntry> entries = ParseJournal(found->second, kJournal, said);
  if (!said.empty()) read = ::testing::AssertionFailure() << "the journal does not read: " << said.list()[0].Render();
  return entries;
}

struct Case {
  std::string operation;
  std::size_t step;  // the step cut before; steps.size(): after the last
  Cut cut;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Operation& operation = Named(info.param.operation);
  std::string step = info.param.step < operation.steps.size() ? operation.steps[info.param.step] : "end";
  for (char& c : step) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return info.param.operation + "__" + std::to_string(info.param.step) + "_" + step + "__" + CutName(info.param.cut);
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Operation& operation : Operations()) {
    for (std::size_t step = 0; step <= operation.steps.size(); ++step) {
      for (Cut cut : {Cut::kill, Cut::powerCut}) cases.push_back({operation.name, step, cut});
    }
  }
  return cases;
}

class CrashMatrix : public ::testing::TestWithParam<Case> {
 protected:
  // What a cut left, checked from the files alone.
  void CheckAfterCut(const Operation& operation, const FolderState& state) {
    const FolderState& start = StartOf(operation);
    const FolderState& end = WholeRun(operation).end;
    for (const auto& [name, bytes] : state) {
      const bool temporary = name.ends_with(".kaldor-tmp");
      if (temporary) {
        EXPECT_TRUE(std::find(operation.targets.begin(), operation.targets.end(), name.substr(0, name.size() - 11)) !=
                    operation.targets.end())
            << name << " beside no target";
        continue;
      }
      EXPECT_TRUE(start.contains(name) || end.contains(name)) << name << " is new";
    }
    for (const std::string& target : operation.targets) {
      if (target == kJournal) continue;  // appended to, checked by its lines
      const auto now = state.find(target);
      ASSERT_NE(now, state.end()) << target << " is gone";
      const auto before = start.find(target);
      EXPECT_TRUE((before != start.end() && now->second == before->second) || now->second == end.at(target))
          << target << " is neither old nor new";
    }

    auto read = ::testing::AssertionSuccess();
    const std::vector<JournalEntry> journal = JournalOf(state, read);
    EXPECT_TRUE(read);
    auto readStart = ::testing::AssertionSuccess();
    auto readEnd = ::testing::AssertionSuccess();
    const std::size_t before = JournalOf(start, readStart).size();
    const std::size_t after = JournalOf(end, readEnd).size();
    EXPECT_TRUE(journal.size() == before || journal.size() == after) << journal.size() << " journal entries";
    // A console write that reached the image was journaled first.
    if (state.at(kRam) != start.at(kRam) && before != after) {
      EXPECT_EQ(journal.size(), after) << "the image changed, but its journal line is missing";
    }
  }

  std::filesystem::path Folder() const { return dir_.path(); }

 private:
  ScratchDir dir_;
};

TEST_P(CrashMatrix, LeavesEveryFileOldOrNewAndWorksOn) {
  const Case& c = GetParam();
  const Operation& operation = Named(c.operation);
  const FolderState& start = StartOf(operation);
  const FolderState& end = WholeRun(operation).end;
  const std::size_t newestId = [&] {
    auto read = ::testing::AssertionSuccess();
    const auto entries = JournalOf(end, read);
    return entries.empty() ? std::size_t{0} : static_cast<std::size_t>(entries.back().id);
  }();

  WriteFolder(Folder(), start);
  CrashFiles files(Folder());
  files.CutAt(c.step);
  UseFileSystem(&files);
  static_cast<void>(RunIn(Folder(), operation.args));
  UseFileSystem(nullptr);
  ASSERT_EQ(files.cut(), c.step < operation.steps.size());

  const std::vector<FolderState> states =
      c.cut == Cut::kill ? std::vector<FolderState>{ReadFolder(Folder())} : files.PowerCutStates();
  for (std::size_t i = 0; i < states.size(); ++i) {
    SCOPED_TRACE("state " + std::to_string(i) + " of " + std::to_string(states.size()));
    const FolderState& state = states[i];
    CheckAfterCut(operation, state);

    // The write can be undone, or there is nothing to undo; either way the
    // image is back where it started.
    if (operation.journaled) {
      WriteFolder(Folder(), state);
      const ProcessResult undo = RunIn(Folder(), Then(kOnImage, {"journal", "undo", std::to_string(newestId)}));
      auto read = ::testing::AssertionSuccess();
      const std::vector<JournalEntry> journal = JournalOf(state, read);
      const bool journaled = std::any_of(journal.begin(), journal.end(), [&](const JournalEntry& entry) {
        return entry.id == static_cast<std::int64_t>(newestId);
      });
      EXPECT_EQ(undo.status, journaled ? 0 : 1) << undo.err;
      EXPECT_TRUE(ReadFolder(Folder()).at(kRam) == start.at(kRam)) << "undo left the image changed: " << undo.err;
    }

    // The same command again finishes the work and takes the temporary
    // files away.
    WriteFolder(Folder(), state);
    const ProcessResult again = RunIn(Folder(), operation.args);
    EXPECT_EQ(again.status, 0) << again.err;
    const FolderState after = ReadFolder(Folder());
    for (const std::string& target : operation.targets) {
      if (target == kJournal) continue;
      EXPECT_TRUE(after.at(target) == end.at(target)) << target << " after a second run";
    }
    for (const auto& [name, bytes] : after) EXPECT_FALSE(name.ends_with(".kaldor-tmp")) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cut, CrashMatrix, ::testing::ValuesIn(AllCases()), CaseName);

// Every step each command takes is a row of the matrix, by name: a step the
// table does not list (a new write, a sync moved) fails here.
TEST(CrashMatrixTable, ListsEveryStepOfEveryCommand) {
  for (const Operation& operation : Operations()) {
    EXPECT_EQ(WholeRun(operation).steps, operation.steps) << operation.name;
  }
}

}  // namespace
}  // namespace kaldor::test
