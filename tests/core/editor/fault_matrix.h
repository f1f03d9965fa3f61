#pragma once
// What the three fault matrices share. Each runs the editor's console
// operations, as the window and the command line call them, through Editor
// over its own link, with a fault at every point of the operation. An
// operation leaves the state the user sees (the current horse, the horse
// page, the ranch values, the horse files beside the editor) as a failed
// read leaves it, says one message for the fault, and the next operation
// works. Each link gives its faults, its bench and its cases; this file
// gives the editor, the operations, the rows and the checks.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/console/console.h"
#include "core/console/main_ram.h"
#include "core/editor/editor.h"
#include "core/files/horse_file.h"
#include "core/game/horse_page.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/support/little_endian.h"
#include "support/fake_console.h"
#include "support/recorders.h"
#include "support/scratch_dir.h"

namespace kaldor::test {

// Passes every call on and remembers it, as the fake console does.
class LoggingConsole final : public Console {
 public:
  explicit LoggingConsole(Console& inner) : inner_(inner) {}

  Status read(std::uint32_t address, std::span<std::uint8_t> out) override {
    const Status status = inner_.read(address, out);
    calls.push_back(ReadCall(address, {out.begin(), out.end()}));
    return status;
  }
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) override {
    calls.push_back(WriteBlockCall(address, {data.begin(), data.end()}));
    return inner_.writeBlock(address, data);
  }
  Status writeByte(std::uint32_t address, std::uint8_t value) override {
    calls.push_back(WriteByteCall(address, value));
    return inner_.writeByte(address, value);
  }
  Status writeWord32(std::uint32_t address, std::uint32_t value) override {
    calls.push_back(WriteWord32Call(address, value));
    return inner_.writeWord32(address, value);
  }
  Status finish() override {
    calls.push_back(FinishCall());
    return inner_.finish();
  }

  std::vector<ConsoleCall> calls;

 private:
  Console& inner_;
};

inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

inline std::uint32_t HorseAt(std::uint32_t number) {
  return HorseRecordAddress(kDefaultHorseBase, number, Stride::down);
}

inline HorseSlot Slot(std::uint32_t number) { return {number, HorseAt(number), std::nullopt}; }

// What the user sees of the editor, and the horse files beside it.
struct EditorState {
  CurrentHorse horse;
  HorsePage page;
  std::int32_t funds = 0;
  Calendar calendar;
  std::vector<std::uint8_t> horseFile;
  std::vector<std::uint8_t> oldFile;
  std::vector<std::uint8_t> exportFile;
};

inline void ExpectSameEditor(const EditorState& actual, const EditorState& expected) {
  EXPECT_TRUE(actual.horse == expected.horse) << "current horse changed";
  EXPECT_TRUE(actual.page == expected.page) << "horse page changed";
  EXPECT_EQ(actual.funds, expected.funds) << "funds";
  EXPECT_EQ(actual.calendar, expected.calendar) << "calendar";
  EXPECT_EQ(actual.horseFile, expected.horseFile) << "horse file";
  EXPECT_EQ(actual.oldFile, expected.oldFile) << "old horse file";
  EXPECT_EQ(actual.exportFile, expected.exportFile) << "export file";
}

// The editor over the link a matrix builds, with the boxes a front end fills
// from it, after it has already done something, so that "unchanged" means
// something: odd ranch values, three files.
class EditorBench {
 public:
  // Builds the link of every operation; the messages are where it says
  // what goes wrong.
  using LinkMaker = std::function<std::unique_ptr<ConsoleLink>(LinkProgress&, Messages&)>;

  explicit EditorBench(LinkMaker makeLink) {
    PutFile(horseFilePath, kHorseFileSize, 0x11);
    PutFile(oldFilePath, kOldHorseFileSize, 0x22);
    PutFile(exportFilePath, kHorseFileSize, 0x33);
    Editor::SetLinkFactory(
        [makeLink = std::move(makeLink)](const LinkPlan&, const PortSettings&, LinkProgress& linkProgress,
                                         Messages& messages) { return makeLink(linkProgress, messages); });
    // The matrices count the link's own traffic: no journal, no read-back.
    LinkPlan plan;
    plan.journal = false;
    editor.UseLink(plan);
  }
  ~EditorBench() { Editor::SetLinkFactory(nullptr); }
  EditorBench(const EditorBench&) = delete;
  EditorBench& operator=(const EditorBench&) = delete;

  EditorState State() const {
    return {editor.horse(),           page, funds, calendar, FileBytes(horseFilePath), FileBytes(oldFilePath),
            FileBytes(exportFilePath)};
  }

  // A horse read without a fault and shown, as the user left it.
  void ReadAndShow(std::uint32_t number) {
    ASSERT_TRUE(heard(editor.GetHorse(Slot(number))).ok());
    page = editor.ShownHorse();
  }

  // What the editor said since the last look.
  std::vector<Message> Said() { return Rendered(heard.Take()); }

  ScratchDir dir;
  std::string horseFilePath = dir.File("horse.dat");
  std::string oldFilePath = dir.File("old-horse.dat");
  std::string exportFilePath = dir.File("export.dat");
  NoProgress progress;
  Editor editor{dir.File("kaldor.ini"), progress};
  Heard heard;
  HorsePage page;
  std::int32_t funds = -4242;
  Calendar calendar{77, 6, 2};

 private:
  static void PutFile(const std::string& path, std::size_t size, std::uint8_t seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7);
    WriteText(path, bytes);
  }
};

inline const Message kLoaded{"馬データ読込完了", "情報", MessageKind::information};
inline const Message kImported{"馬データ読込、変換完了", "情報", MessageKind::information};
inline const Message kSaved{"馬データ書込完了", "情報", MessageKind::information};

// One operation of the editor, as a button or a command runs it.
struct Operation {
  const char* name;
  // Brings the editor to where the user stands before pressing the button.
  std::function<void(EditorBench&)> prepare;
  std::function<Status(EditorBench&)> run;
  // True when the operation fills the editor from the console; a failure
  // must then leave the editor as it was. A write operation changes the
  // editor the same way whether or not the console answers.
  bool fillsEditor;
  std::vector<Message> before;     // said before the console is reached
  std::vector<Message> onSuccess;  // said after it, when all went well
};

// The funds, calendar and horse buttons; the export of a horse read from
// the console; a horse file and an old horse file loaded and written.
inline const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"FundsRead",
       [](EditorBench&) {},
       [](EditorBench& b) {
         std::int32_t funds = 0;
         const Status s = b.heard(b.editor.GetFunds(funds));
         if (s) b.funds = funds;
         return s;
       },
       true,
       {},
       {}},
      {"FundsWrite",
       [](EditorBench&) {},
       [](EditorBench& b) { return b.heard(b.editor.SetFunds("123456789")); },
       false,
       {},
       {}},
      {"CalendarRead",
       [](EditorBench&) {},
       [](EditorBench& b) {
         Calendar calendar;
         const Status s = b.heard(b.editor.GetCalendar(calendar));
         if (s) b.calendar = calendar;
         return s;
       },
       true,
       {},
       {}},
      {"CalendarWrite",
       [](EditorBench&) {},
       [](EditorBench& b) { return b.heard(b.editor.SetCalendar(11, 3)); },
       false,
       {},
       {}},
      {"HorseRead",
       [](EditorBench& b) { b.ReadAndShow(5); },
       [](EditorBench& b) {
         const Status s = b.heard(b.editor.GetHorse(Slot(2)));
         if (s) b.page = b.editor.ShownHorse();
         return s;
       },
       true,
       {},
       {}},
      {"HorseWrite",
       [](EditorBench& b) {
         b.ReadAndShow(3);
         b.page.speed = 140;
         b.page.condition = 9;
         b.page.returnToNormal = true;
       },
       [](EditorBench& b) { return b.heard(b.editor.SetHorse(Slot(3), b.page)); },
       false,
       {},
       {}},
      {"HorseExport",
       [](EditorBench& b) { b.ReadAndShow(5); },
       [](EditorBench& b) {
         const Status s = b.heard(b.editor.GetHorse(Slot(4)));
         if (!s) return s;
         b.page = b.editor.ShownHorse();
         return b.heard(b.editor.SaveHorse(b.exportFilePath, b.page));
       },
       true,
       {},
       {kSaved}},
      {"FileLoadThenWrite",
       [](EditorBench& b) { b.ReadAndShow(1); },
       [](EditorBench& b) {
         if (Status s = b.heard(b.editor.LoadHorse(b.horseFilePath, HorseFileFormat::current)); !s) return s;
         b.page = b.editor.ShownHorse();
         return b.heard(b.editor.SetHorse(Slot(1), b.page));
       },
       false,
       {kLoaded},
       {}},
      {"OldImportThenWrite",
       [](EditorBench& b) { b.ReadAndShow(6); },
       [](EditorBench& b) {
         if (Status s = b.heard(b.editor.LoadHorse(b.oldFilePath, HorseFileFormat::old)); !s) return s;
         b.page = b.editor.ShownHorse();
         return b.heard(b.editor.SetHorse(Slot(6), b.page));
       },
       false,
       {kImported},
       {}},
  };
  return operations;
}

// The messages of an operation: those before the console, the fault's (if
// any), and those of success.
inline std::vector<Message> Said(const Operation& op, const std::vector<Message>& fault, bool ok) {
  std::vector<Message> said = op.before;
  said.insert(said.end(), fault.begin(), fault.end());
  if (ok) said.insert(said.end(), op.onSuccess.begin(), op.onSuccess.end());
  return said;
}

// A failed operation said what it says before the console, then one error
// of the link, which names it.
inline void ExpectOneLinkError(const Operation& op, const std::vector<Message>& said, const std::string& linkName) {
  ASSERT_EQ(said.size(), op.before.size() + 1);
  EXPECT_EQ(std::vector<Message>(said.begin(), said.end() - 1), op.before);
  EXPECT_EQ(said.back().caption, "ERROR");
  EXPECT_EQ(said.back().kind, MessageKind::error);
  EXPECT_NE(said.back().text.find(linkName), std::string::npos) << said.back().text;
}

inline std::string FirstDifference(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected) {
  for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    if (actual[i] != expected[i]) {
      return "first difference at console address 0x" + AddressText(0x80000000u + static_cast<std::uint32_t>(i)) +
             ": " + std::to_string(actual[i]) + " instead of " + std::to_string(expected[i]);
    }
  }
  return actual.size() == expected.size() ? "none" : "sizes differ";
}

inline std::int32_t FundsIn(const std::vector<std::uint8_t>& ram) {
  const std::uint32_t at = *MainRamOffset(kFundsAddress);
  return static_cast<std::int32_t>(LoadLe32(std::span(ram).subspan(at).first<4>()));
}

// After a fault is gone, the next operation works, silently, and reads what
// the console holds.
inline void ExpectNextOperationWorks(EditorBench& bench, const std::vector<std::uint8_t>& ram) {
  static_cast<void>(bench.heard.Take());
  std::int32_t funds = 0;
  EXPECT_TRUE(bench.heard(bench.editor.GetFunds(funds)).ok()) << "the next operation";
  EXPECT_EQ(funds, FundsIn(ram));
  EXPECT_TRUE(bench.Said().empty());
}

// A row of a fault matrix: one operation with one kind of fault at every
// point it can strike.
struct MatrixRow {
  std::size_t operation;
  std::size_t fault;
};

inline std::vector<MatrixRow> AllRows(std::size_t faultKinds) {
  std::vector<MatrixRow> rows;
  for (std::size_t op = 0; op < Operations().size(); ++op) {
    for (std::size_t fault = 0; fault < faultKinds; ++fault) rows.push_back({op, fault});
  }
  return rows;
}

inline void PrintTo(const MatrixRow& row, std::ostream* os) {
  *os << Operations()[row.operation].name << " / fault kind " << row.fault;
}

// "HorseRead_NoOk": the row's test name, from the fault kinds' names.
template <std::size_t N>
auto RowNames(const char* const (&faultNames)[N]) {
  return [&faultNames](const ::testing::TestParamInfo<MatrixRow>& info) {
    return std::string(Operations()[info.param.operation].name) + "_" + faultNames[info.param.fault];
  };
}

// Every operation x fault pair is a case of the matrix SUITE (instantiated as
// AllOperations), found by its name, and every case is such a pair: a pair
// the table lost would otherwise pass unseen.
template <std::size_t N>
void ExpectEveryPairIsACase(const std::string& suite, const char* const (&faultNames)[N]) {
  std::set<std::string> cases;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& tests = *unit.GetTestSuite(i);
    if (tests.name() != "AllOperations/" + suite) continue;
    for (int j = 0; j < tests.total_test_count(); ++j) {
      const std::string name = tests.GetTestInfo(j)->name();  // "What/HorseRead_NoOk"
      cases.insert(name.substr(name.find('/') + 1));
    }
  }
  std::set<std::string> pairs;
  for (const Operation& op : Operations()) {
    for (const char* fault : faultNames) pairs.insert(std::string(op.name) + "_" + fault);
  }
  for (const std::string& pair : pairs) EXPECT_EQ(cases.count(pair), 1u) << pair << " is not a case of " << suite;
  for (const std::string& name : cases)
    EXPECT_EQ(pairs.count(name), 1u) << name << " is a case of " << suite << " but no pair";
}

}  // namespace kaldor::test
