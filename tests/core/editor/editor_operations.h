#pragma once
// The editor's console operations as the window and the command line run
// them, over any Console, with the state they must leave alone when the
// console fails them: the current horse, the horse page, the ranch values
// and the horse files beside the editor. And what both fault matrices share:
// their rows (an operation and a kind of fault) and their names.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <set>
#include <string>
#include <vector>

#include "core/files/horse_file.h"
#include "core/game/horse_page.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/console/console.h"
#include "core/console/main_ram.h"
#include "core/support/little_endian.h"
#include "support/scratch_dir.h"
#include "support/fake_console.h"
#include "support/recorders.h"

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

// What the editor holds, and the horse files beside it.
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

// An editor that has already done something, so that "unchanged" means
// something: odd ranch values, three files.
struct EditorFixture {
  EditorFixture() {
    PutFile(horseFilePath, kHorseFileSize, 0x11);
    PutFile(oldFilePath, kOldHorseFileSize, 0x22);
    PutFile(exportFilePath, kHorseFileSize, 0x33);
  }

  EditorState State() const {
    return {horse, page, funds, calendar, FileBytes(horseFilePath), FileBytes(oldFilePath),
            FileBytes(exportFilePath)};
  }

  // A horse read without a fault and shown, as the user left it.
  void ReadAndShow(Console& console, std::uint32_t number) {
    ASSERT_TRUE(ReadHorse(console, HorseAt(number), horse, said).ok());
    ShowHorse(horse, page);
  }

  Messages said;
  CurrentHorse horse;
  HorsePage page;
  std::int32_t funds = -4242;
  Calendar calendar{77, 6, 2};

  ScratchDir dir;
  std::string horseFilePath = dir.File("horse.dat");
  std::string oldFilePath = dir.File("old-horse.dat");
  std::string exportFilePath = dir.File("export.dat");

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
  std::function<void(EditorFixture&, Console&)> prepare;
  std::function<Status(EditorFixture&, Console&)> run;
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
      {"FundsRead", [](EditorFixture&, Console&) {},
       [](EditorFixture& e, Console& c) { return ReadFunds(c, e.funds); }, true, {}, {}},
      {"FundsWrite", [](EditorFixture&, Console&) {},
       [](EditorFixture& e, Console& c) { return WriteFunds(c, "123456789", e.said); }, false, {}, {}},
      {"CalendarRead", [](EditorFixture&, Console&) {},
       [](EditorFixture& e, Console& c) { return ReadCalendar(c, e.calendar); }, true, {}, {}},
      {"CalendarWrite", [](EditorFixture&, Console&) {},
       [](EditorFixture&, Console& c) { return WriteCalendar(c, 11, 3); }, false, {}, {}},
      {"HorseRead", [](EditorFixture& e, Console& c) { e.ReadAndShow(c, 5); },
       [](EditorFixture& e, Console& c) {
         const Status s = ReadHorse(c, HorseAt(2), e.horse, e.said);
         if (s) ShowHorse(e.horse, e.page);
         return s;
       },
       true, {}, {}},
      {"HorseWrite",
       [](EditorFixture& e, Console& c) {
         e.ReadAndShow(c, 3);
         e.page.speed = 140;
         e.page.condition = 9;
         e.page.returnToNormal = true;
       },
       [](EditorFixture& e, Console& c) {
         CollectHorse(e.page, e.horse.currentHorse);
         return WriteHorse(c, HorseAt(3), e.horse, e.said);
       },
       false, {}, {}},
      {"HorseExport", [](EditorFixture& e, Console& c) { e.ReadAndShow(c, 5); },
       [](EditorFixture& e, Console& c) {
         const Status s = ReadHorse(c, HorseAt(4), e.horse, e.said);
         if (!s) return s;
         ShowHorse(e.horse, e.page);
         CollectHorse(e.page, e.horse.currentHorse);
         return SaveHorseFile(e.exportFilePath, e.horse, e.said);
       },
       true, {}, {kSaved}},
      {"FileLoadThenWrite", [](EditorFixture& e, Console& c) { e.ReadAndShow(c, 1); },
       [](EditorFixture& e, Console& c) {
         if (Status s = LoadHorseFile(e.horseFilePath, e.horse, e.said); !s) return s;
         ShowHorse(e.horse, e.page);
         CollectHorse(e.page, e.horse.currentHorse);
         return WriteHorse(c, HorseAt(1), e.horse, e.said);
       },
       false, {kLoaded}, {}},
      {"OldImportThenWrite", [](EditorFixture& e, Console& c) { e.ReadAndShow(c, 6); },
       [](EditorFixture& e, Console& c) {
         if (Status s = ImportOldHorseFile(e.oldFilePath, e.horse, e.said); !s) return s;
         ShowHorse(e.horse, e.page);
         CollectHorse(e.page, e.horse.currentHorse);
         return WriteHorse(c, HorseAt(6), e.horse, e.said);
       },
       false, {kImported}, {}},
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

inline std::string FirstDifference(const std::vector<std::uint8_t>& actual,
                                   const std::vector<std::uint8_t>& expected) {
  for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    if (actual[i] != expected[i]) {
      return "first difference at console address 0x" +
             AddressText(0x80000000u + static_cast<std::uint32_t>(i)) + ": " + std::to_string(actual[i]) +
             " instead of " + std::to_string(expected[i]);
    }
  }
  return actual.size() == expected.size() ? "none" : "sizes differ";
}

inline std::int32_t FundsIn(const std::vector<std::uint8_t>& ram) {
  const std::uint32_t at = *MainRamOffset(kFundsAddress);
  return static_cast<std::int32_t>(LoadLe32(std::span(ram).subspan(at).first<4>()));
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
// AllOperations), found by its name: a pair the table lost would otherwise
// pass unseen.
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
  for (const Operation& op : Operations()) {
    for (const char* fault : faultNames) {
      const std::string pair = std::string(op.name) + "_" + fault;
      EXPECT_EQ(cases.count(pair), 1u) << pair << " is not a case of " << suite;
    }
  }
  EXPECT_EQ(cases.size(), Operations().size() * N);
}

}  // namespace kaldor::test
