// The write journal: its lines byte for byte, what a damaged file leaves,
// the journaled write on the wire, and the three outcomes of an undo.

#include "core/journal/journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editor/editor.h"
#include "core/journal/journaling_console.h"
#include "core/game/demo_game.h"
#include "core/support/file_replacement.h"
#include "core/support/file_system.h"
#include "support/card_pictures.h"
#include "support/crash_files.h"
#include "support/fake_console.h"
#include "support/recorders.h"
#include "support/scratch_dir.h"
#include "support/status_print.h"

namespace kaldor {
namespace {

using test::FakeConsole;
using test::Message;
using test::Rendered;
using test::ScratchDir;

JournalEntry Entry(std::int64_t id) {
  JournalEntry entry;
  entry.id = id;
  entry.time = "2026-12-13T01:02:03Z";
  entry.link = "GDB:127.0.0.1:2345";
  entry.what = "馬 3 サクラ";
  entry.writes = {{0x800F0A10, {0x01, 0x02}, {0xAA, 0xBB}}, {0x800EF482, {0x24}, {0x30}}};
  return entry;
}

TEST(JournalLines, AreTheStoredFormByteForByte) {
  JournalEntry entry = Entry(7);
  EXPECT_EQ(JournalLine(entry),
            "{\"id\":7,\"time\":\"2026-12-13T01:02:03Z\",\"link\":\"GDB:127.0.0.1:2345\",\"what\":\"馬 3 サクラ\","
            "\"writes\":[{\"address\":\"800F0A10\",\"before\":\"0102\",\"after\":\"AABB\"},"
            "{\"address\":\"800EF482\",\"before\":\"24\",\"after\":\"30\"}]}");
  entry.undoes = 6;
  const auto back = ParseJournalLine(JournalLine(entry));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, entry);
  // What a line must hold to be an entry.
  for (const char* line :
       {"", "{\"id\":7", "[1,2]", "{\"id\":\"7\",\"writes\":[]}", "{\"id\":0,\"writes\":[]}", "{\"id\":7}",
        "{\"id\":7,\"writes\":[{\"address\":\"800F0A1\",\"before\":\"\",\"after\":\"\"}]}",
        "{\"id\":7,\"writes\":[{\"address\":\"800F0A10\",\"before\":\"0\",\"after\":\"00\"}]}",
        "{\"id\":7,\"writes\":[],\"undoes\":\"6\"}"}) {
    EXPECT_FALSE(ParseJournalLine(line)) << line;
  }
  EXPECT_TRUE(ParseJournalLine("{\"id\":7,\"writes\":[]}"));
}

// "kind" and "args" stand after "what", in no language; args of a type no
// kind uses are passed over.
TEST(JournalLines, KindAndArgsBesideWhat) {
  JournalEntry entry = Entry(7);
  entry.kind = "horse";
  entry.args = {{"number", std::int64_t{3}}, {"name", std::string("サクラ")}};
  entry.writes.resize(1);
  EXPECT_EQ(JournalLine(entry),
            "{\"id\":7,\"time\":\"2026-12-13T01:02:03Z\",\"link\":\"GDB:127.0.0.1:2345\",\"what\":\"馬 3 サクラ\","
            "\"kind\":\"horse\",\"args\":{\"number\":3,\"name\":\"サクラ\"},"
            "\"writes\":[{\"address\":\"800F0A10\",\"before\":\"0102\",\"after\":\"AABB\"}]}");
  EXPECT_EQ(ParseJournalLine(JournalLine(entry)), entry);
  const auto odd =
      ParseJournalLine("{\"id\":7,\"writes\":[],\"kind\":\"funds\",\"args\":{\"amount\":5,\"x\":[1],\"y\":1.5}}");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->args, (std::vector<JournalArg>{{"amount", std::int64_t{5}}}));
}

// Each entry is shown in the language in force; one without a kind (or of a
// kind not known) by its "what"; an undo names the entry it undid.
TEST(JournalLines, EntriesAreDescribedInEitherLanguage) {
  const auto entry = [](std::int64_t id, std::string kind, std::vector<JournalArg> args) {
    JournalEntry e = Entry(id);
    e.what = "（記録どおり）";
    e.kind = std::move(kind);
    e.args = std::move(args);
    return e;
  };
  const std::vector<JournalEntry> journal = {
      entry(1, "funds", {{"amount", std::int64_t{5}}}),
      entry(2, "calendar", {{"month", std::int64_t{4}}, {"week", std::int64_t{2}}}),
      entry(3, "horse", {{"number", std::int64_t{3}}, {"name", std::string("サクラ")}}),
      entry(4, "horse", {{"number", std::int64_t{3}}}),
      entry(5, "horse-file", {{"number", std::int64_t{3}}, {"file", std::string("star.horse")}}),
      entry(6, "undo", {{"id", std::int64_t{3}}}),
      entry(7, "", {}),
      entry(8, "race", {{"number", std::int64_t{3}}}),
      entry(9, "undo", {{"id", std::int64_t{99}}}),
      entry(10, "horse-code", {{"number", std::int64_t{3}}}),
      entry(11, "horse-card", {{"number", std::int64_t{3}}, {"file", std::string("hayate.png")}}),
      entry(12, "horse-card", {{"number", std::int64_t{3}}}),
  };
  const struct {
    const char* ja;
    const char* en;
  } expected[] = {
      {"資金", "Funds"},
      {"年月週", "Calendar"},
      {"馬 3 サクラ", "Horse 3 サクラ"},
      {"馬 3", "Horse 3"},
      {"馬データファイル star.horse → 馬 3", "Horse data file star.horse → horse 3"},
      {"元に戻す: 馬 3 サクラ", "Undo: Horse 3 サクラ"},
      {"（記録どおり）", "（記録どおり）"},
      {"（記録どおり）", "（記録どおり）"},
      {"（記録どおり）", "（記録どおり）"},
      {"馬コード → 馬 3", "Horse code → horse 3"},
      {"馬カード hayate.png → 馬 3", "Horse card hayate.png → horse 3"},
      {"馬カード → 馬 3", "Horse card → horse 3"},
  };
  for (std::size_t i = 0; i < journal.size(); ++i) {
    EXPECT_EQ(DescribeEntry(journal[i], journal).Render(Language::ja), expected[i].ja) << i;
    EXPECT_EQ(DescribeEntry(journal[i], journal).Render(Language::en), expected[i].en) << i;
  }
}

// A hand edit leaves lines that are no entry: they are skipped with one
// message naming them, the rest still works, and ids stay unique past them. A
// last line cut short by a crash mid-append is passed over without a word.
TEST(JournalFile, DamagedLinesAreSkippedAndIdsStayUnique) {
  ScratchDir dir;
  const std::string path = dir.File("kaldor-journal.jsonl");
  test::WriteText(path, JournalLine(Entry(1)) + "\n" + "hand edit\n" + JournalLine(Entry(2)) + "\n" +
                            JournalLine(Entry(3)).substr(0, 40));  // cut short, no line end
  Journal journal(path);
  Messages said;
  const std::vector<JournalEntry> entries = journal.Read(said);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, 1);
  EXPECT_EQ(entries[1].id, 2);
  EXPECT_EQ(Rendered(said), (std::vector<Message>{{"書込履歴「" + path + "」の 2 行目は読めないため、飛ばしました。",
                                                   "書込履歴", MessageKind::error}}));

  static_cast<void>(said.Take());
  JournalEntry next = Entry(0);
  EXPECT_EQ(journal.Append(next, said), Status());
  EXPECT_EQ(next.id, 5);  // past the cut line, whichever id it held
  EXPECT_TRUE(Rendered(said).empty());
  // The cut line keeps its own line; the new entry reads back whole.
  const std::vector<JournalEntry> after = journal.Read(said);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after.back().id, 5);
  EXPECT_EQ(after.back().writes, next.writes);
}

// How a journal's text falls into lines: either line end, a last line
// without one, empty lines passed over; the lines that hold no entry are told
// by number.
TEST(JournalText, LinesAsEditorsAndCrashesLeaveThem) {
  const std::string one = JournalLine(Entry(1));
  const std::string two = JournalLine(Entry(2));
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::int64_t> ids;
    const char* skipped;  // nullptr: no message
    const char* skippedInEnglish;
  };
  const Case cases[] = {
      {"empty", "", {}, nullptr, nullptr},
      {"one line", one + "\n", {1}, nullptr, nullptr},
      {"CR LF", one + "\r\n" + two + "\r\n", {1, 2}, nullptr, nullptr},
      {"no last line end", one + "\n" + two, {1, 2}, nullptr, nullptr},
      {"empty lines", "\n" + one + "\n\r\n\n" + two + "\n", {1, 2}, nullptr, nullptr},
      {"no entries", "x\n" + one + "\n\n{\n" + two + "\r\n" + one.substr(0, 9) + "\n", {1, 2}, "1、4、6", "1, 4, 6"},
      {"last line cut short", one + "\n" + two.substr(0, 30), {1}, nullptr, nullptr},
      {"cut short after a damaged line", "x\n" + one + "\n" + two.substr(0, 30), {1}, "1", "1"},
      {"a CR inside a line", one + "\r" + two + "\n", {}, "1", "1"},
      {"many",
       "a\nb\nc\nd\ne\nf\ng\n" + one + "\nh\ni\nj\nk\n",
       {1},
       "1、2、3、4、5、6、7、9、10、11、12",
       "1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages said;
    std::vector<std::int64_t> ids;
    for (const JournalEntry& entry : ParseJournal(c.text, "j.jsonl", said)) ids.push_back(entry.id);
    EXPECT_EQ(ids, c.ids);
    std::vector<Message> told;
    if (c.skipped != nullptr) {
      told.push_back({std::string("書込履歴「j.jsonl」の ") + c.skipped + " 行目は読めないため、飛ばしました。",
                      "書込履歴", MessageKind::error});
      ASSERT_EQ(said.list().size(), 1u);
      EXPECT_EQ(said.list()[0].body.Render(Language::en),
                std::string("These lines of the write journal \"j.jsonl\" cannot be read and were skipped: ") +
                    c.skippedInEnglish + ".");
    }
    EXPECT_EQ(Rendered(said), told);
  }
}

// What an entry changed, in the user's words, from its bytes before and
// after: the funds, the calendar, a horse's fields by the field table; a
// write of no shape kaldor knows shows only what it was.
TEST(JournalText, EachEntryShowsWhatItChanged) {
  const auto entry = [](const char* kind, std::vector<JournalArg> args, std::vector<JournalWrite> writes) {
    JournalEntry e;
    e.id = 1;
    e.kind = kind;
    e.args = std::move(args);
    e.writes = std::move(writes);
    return e;
  };
  std::vector<std::uint8_t> record(92, 0);
  record[30] = 90;  // speed
  record[36] = 120;
  std::vector<std::uint8_t> faster = record;
  faster[30] = 120;
  faster[31] = 80;                                                                                // stamina
  const std::vector<std::uint8_t> name = {0x24, 0x21, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};  // サクラ
  struct Case {
    const char* name;
    JournalEntry entry;
    const char* ja;
    const char* en;
  };
  const Case cases[] = {
      {"funds", entry("funds", {{"amount", 5000000}}, {{0x800EE8E4, {0xE8, 0x03, 0, 0}, {0x40, 0x4B, 0x4C, 0x00}}}),
       "資金 1,000 → 5,000,000", "Funds 1,000 → 5,000,000"},
      {"calendar", entry("calendar", {{"month", 5}, {"week", 1}}, {{0x800EE8EC, {0x09}, {0x10}}}),
       "年月週 3月2週 → 5月1週", "Calendar month 3 week 2 → month 5 week 1"},
      {"horse",
       entry("horse", {{"number", 3}, {"name", "サクラ"}}, {{0x800EF750, record, faster}, {0x800EF482, name, name}}),
       "馬 3 サクラ スピード 90 → 120 スタミナ 0 → 80", "Horse 3 サクラ Speed 90 → 120 Stamina 0 → 80"},
      {"no shape known", Entry(2), "馬 3 サクラ", "馬 3 サクラ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLanguage(Language::ja);
    EXPECT_EQ(DescribeEntryWithChanges(c.entry), c.ja);
    SetLanguage(Language::en);
    EXPECT_EQ(DescribeEntryWithChanges(c.entry), c.en);
  }
  SetLanguage(Language::ja);
}

// An entry of another link is not undone over this one; the cartridge is
// one link whatever its retry count.
TEST(JournalText, EntriesOfAnotherLink) {
  struct Case {
    const char* entry;
    const char* here;
    bool same;
  };
  const Case cases[] = {
      {"RETRY:2000回  PORT:$320", "RETRY:3000回  PORT:$320", true},
      {"RETRY:2000回  PORT:$320", "RETRY:2000回  PORT:$300", false},
      {"GDB:127.0.0.1:2345", "GDB:127.0.0.1:2345", true},
      {"GDB:127.0.0.1:2345", "GDB:127.0.0.1:3333", false},
      {"SIM:ram.bin", "DEMO", false},
      {"", "DEMO", true},  // a journal from before links were named
  };
  for (const Case& c : cases) EXPECT_EQ(SameJournalLink(c.entry, c.here), c.same) << c.entry << " / " << c.here;
}

// The process link is one link per program, whatever its process id: an
// entry names the program it found and its id, and is the same link however
// the program is named here (found, by a name typed, by its id before it is
// found, or not at all). Entries from before programs were named hold what
// was typed: an id is that process's alone, "auto" any program's.
TEST(JournalText, TheProcessLinkIsOneLinkPerProgram) {
  struct Case {
    const char* entry;
    const char* here;
    bool same;
  };
  const Case cases[] = {
      // Entries as made now, and the link found.
      {"PROC:pcsxr 4242", "PROC:pcsxr 4242", true},
      {"PROC:pcsxr 4242", "PROC:pcsxr 5150", true},  // a new start of the emulator
      {"PROC:pcsxr 4242", "PROC:PCSXR 5150", true},  // a Windows program's name in another case
      {"PROC:pcsxr 4242", "PROC:retroarch 4242", false},
      {"PROC:pcsxr 4242", "PROC:pcsxr2 5150", false},
      {"PROC:DuckStation Qt 700", "PROC:DuckStation Qt 701", true},  // a name with a blank
      // The link before it found the program (a journal's list).
      {"PROC:pcsxr 4242", "PROC:pcs", true},
      {"PROC:pcsxr 4242", "PROC:retro", false},
      {"PROC:pcsxr 4242", "PROC:4242", true},
      {"PROC:pcsxr 4242", "PROC:5150", false},
      {"PROC:pcsxr 4242", "PROC:auto", true},
      // Entries from before programs were named.
      {"PROC:4242", "PROC:pcsxr 4242", true},
      {"PROC:4242", "PROC:pcsxr 5150", false},
      {"PROC:4242", "PROC:4242", true},
      {"PROC:pcs", "PROC:pcsxr 5150", true},
      {"PROC:pcs", "PROC:retroarch 5150", false},
      {"PROC:auto", "PROC:retroarch 5150", true},
      // Another link altogether.
      {"PROC:pcsxr 4242", "GDB:127.0.0.1:2345", false},
      {"RA:127.0.0.1:55355", "PROC:retroarch 5150", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameJournalLink(c.entry, c.here), c.same) << c.entry << " / " << c.here;
}

// Each line is on the device before Append returns; a journal made just now
// is there only once its folder is synced too.
TEST(JournalFile, AppendsAreSyncedAndANewJournalsFolderToo) {
  ScratchDir dir;
  Journal journal(dir.File(kJournalFileName));
  test::CrashFiles files(dir.path());
  UseFileSystem(&files);
  Messages said;
  JournalEntry first = Entry(0);
  JournalEntry second = Entry(0);
  EXPECT_EQ(journal.Append(first, said), Status());
  EXPECT_EQ(journal.Append(second, said), Status());
  UseFileSystem(nullptr);
  EXPECT_EQ(files.steps(),
            (std::vector<std::string>{"open kaldor-journal.jsonl", "write kaldor-journal.jsonl",
                                      "sync kaldor-journal.jsonl", "folder sync", "open kaldor-journal.jsonl",
                                      "write kaldor-journal.jsonl", "sync kaldor-journal.jsonl"}));
  // What a power cut right after would leave: both lines.
  const auto states = files.PowerCutStates();
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].at(kJournalFileName), test::ReadText(journal.path()));
  EXPECT_EQ(ParseJournal(states[0].at(kJournalFileName), journal.path(), said).size(), 2u);
  EXPECT_TRUE(said.empty());
}

TEST(JournalFile, OneThatCannotBeWrittenIsTold) {
  ScratchDir dir;
  Journal journal(dir.File("missing/kaldor-journal.jsonl"));
  Messages said;
  JournalEntry entry = Entry(0);
  EXPECT_EQ(journal.Append(entry, said), Status(Error::file));
  ASSERT_EQ(Rendered(said).size(), 1u);
  const std::string shown = ShownPath(journal.path());
  EXPECT_EQ(Rendered(said)[0].text, "書込履歴「" + shown + "」に書き込めないため、PSへは何も書き込みませんでした。\n" +
                                        shown + ": 見つかりません");
}

// On the wire: the bytes a write replaces are read in the same operation,
// then the entry goes to the journal, then the writes, as the calls they
// were.
// Two writes: 2 bytes at 800F0000 (00 01 -> 0A 0B) and 1 at 800F0100 (05 -> 06).
TEST(CompareForUndo, JudgesRangeByRange) {
  JournalEntry entry = Entry(4);
  entry.writes = {{0x800F0000, {0x00, 0x01}, {0x0A, 0x0B}}, {0x800F0100, {0x05}, {0x06}}};
  using Holds = UndoFinding::Holds;
  const struct {
    const char* name;
    std::vector<std::vector<std::uint8_t>> held;
    Holds holds;
    std::uint32_t firstChanged;
    std::vector<bool> undo;
  } cases[] = {
      {"as written", {{0x0A, 0x0B}, {0x06}}, Holds::after, 0, {true, true}},
      {"as before", {{0x00, 0x01}, {0x05}}, Holds::before, 0, {false, false}},
      // One range back as before: the other alone is undone.
      {"half undone", {{0x00, 0x01}, {0x06}}, Holds::after, 0, {false, true}},
      {"second byte changed", {{0x0A, 0x0C}, {0x06}}, Holds::other, 0x800F0001, {}},
      {"first byte changed", {{0x0F, 0x0B}, {0x05}}, Holds::other, 0x800F0000, {}},
      {"second write changed", {{0x0A, 0x0B}, {0x07}}, Holds::other, 0x800F0100, {}},
  };
  for (const auto& c : cases) {
    const UndoFinding finding = CompareForUndo(entry, c.held);
    EXPECT_EQ(finding.holds, c.holds) << c.name;
    EXPECT_EQ(finding.firstChanged, c.firstChanged) << c.name;
    if (c.holds != Holds::other) {
      EXPECT_EQ(finding.undo, c.undo) << c.name;
    }
  }
}

TEST(JournalingConsole, ReadsWhatItReplacesJournalsThenWrites) {
  ScratchDir dir;
  Journal journal(dir.File("kaldor-journal.jsonl"));
  Messages said;
  FakeConsole console;
  console.SetBytes(0x800EE8E4, {0x87, 0xD6, 0x12, 0x00});
  console.SetBytes(0x800EE8EC, {0x0D});
  JournalingConsole journaling(console, journal, said);
  journaling.Describe([] { return std::string("DEMO"); }, "資金");
  EXPECT_EQ(journaling.writeWord32(0x800EE8E4, 5), Status());
  EXPECT_EQ(journaling.writeByte(0x800EE8EC, 0x2F), Status());
  EXPECT_TRUE(console.calls.empty());  // held until the operation reads or ends
  EXPECT_EQ(journaling.finish(), Status());
  EXPECT_EQ(console.calls,
            (std::vector<test::ConsoleCall>{test::ReadCall(0x800EE8E4, {0x87, 0xD6, 0x12, 0x00}),
                                            test::ReadCall(0x800EE8EC, {0x0D}), test::WriteWord32Call(0x800EE8E4, 5),
                                            test::WriteByteCall(0x800EE8EC, 0x2F), test::FinishCall()}));
  const auto entries = journal.Read(said);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].what, "資金");
  EXPECT_EQ(entries[0].writes, (std::vector<JournalWrite>{{0x800EE8E4, {0x87, 0xD6, 0x12, 0x00}, {5, 0, 0, 0}},
                                                          {0x800EE8EC, {0x0D}, {0x2F}}}));
}

// A write that fails after its entry is on the disk gets a line of its own;
// read back, the entry is marked failed and the line is no entry.
TEST(JournalingConsole, AWriteThatFailsIsMarkedInTheJournal) {
  ScratchDir dir;
  Journal journal(dir.File("kaldor-journal.jsonl"));
  Messages said;
  FakeConsole console;
  console.FailCall(3, Error::linkTimeout);  // read, read, the first write
  JournalingConsole journaling(console, journal, said);
  journaling.Describe([] { return std::string("DEMO"); }, "資金");
  EXPECT_EQ(journaling.writeWord32(0x800EE8E4, 5), Status());
  EXPECT_EQ(journaling.writeByte(0x800EE8EC, 0x2F), Status());
  EXPECT_EQ(journaling.finish(), Status(Error::linkTimeout));
  const std::string text = test::ReadText(journal.path());
  const std::string marker = text.substr(text.find('\n') + 1);
  EXPECT_EQ(marker.substr(0, 16), "{\"id\":2,\"time\":\"") << text;
  EXPECT_EQ(marker.substr(marker.find("Z\"") + 2), ",\"failed\":1,\"writes\":[]}\n") << text;
  const auto entries = journal.Read(said);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].id, 1);
  EXPECT_TRUE(entries[0].writeFailed);
  EXPECT_TRUE(said.empty());
}

TEST(JournalingConsole, AJournalThatCannotBeWrittenStopsTheWrites) {
  ScratchDir dir;
  Journal journal(dir.File("missing/kaldor-journal.jsonl"));
  Messages said;
  FakeConsole console;
  JournalingConsole journaling(console, journal, said);
  EXPECT_EQ(journaling.writeByte(0x800EE8EC, 0x2F), Status());
  EXPECT_EQ(journaling.finish(), Status(Error::file));
  EXPECT_EQ(console.calls, (std::vector<test::ConsoleCall>{test::ReadCall(0x800EE8EC, {0x00}), test::FinishCall()}));
  EXPECT_EQ(Rendered(said).size(), 1u);
}

// The undo, on the simulated console over a RAM image with the journal on.
class UndoTest : public ::testing::Test {
 protected:
  UndoTest() {
    const std::vector<std::uint8_t> ram = DemoGameRam();
    test::WriteText(dir.File("game.ram"), std::string(ram.begin(), ram.end()));
    LinkPlan plan;
    plan.kind = LinkKind::sim;
    plan.ramPath = dir.File("game.ram");
    plan.journal = true;
    editor.UseLink(plan);
  }
  std::string Ram() const { return test::ReadText(dir.File("game.ram")); }
  Status SetSpeed(int speed) {
    if (Status s = heard(editor.GetHorse(kHorse)); !s) return s;
    HorsePage page = editor.ShownHorse();
    page.speed = speed;
    return heard(editor.SetHorse(kHorse, page));
  }
  // What the calls since the last look said.
  std::vector<Message> Said() { return Rendered(heard.Take()); }

  static inline const HorseSlot kHorse{3, 0x800EF750, std::nullopt};
  ScratchDir dir;
  test::Heard heard;
  NoProgress progress;
  Editor editor{dir.File("kaldor.ini"), progress};
};

TEST_F(UndoTest, BringsTheBytesBackOnceAndRefusesWhatChangedSince) {
  const std::string original = Ram();
  ASSERT_EQ(SetSpeed(200), Status());
  const std::string edited = Ram();
  ASSERT_NE(edited, original);

  EXPECT_EQ(heard(editor.Undo(std::nullopt)), UndoOutcome::undone);
  EXPECT_EQ(Ram(), original);
  EXPECT_EQ(Said(), (std::vector<Message>{
                        {"書込履歴 1 番（馬 3 ショウリ！）を元に戻しました。", "書込履歴", MessageKind::information}}));
  const std::vector<JournalEntry> entries = heard(editor.JournalEntries());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].undoes, 1);
  EXPECT_EQ(entries[1].what, "元に戻す: 馬 3 ショウリ！");

  EXPECT_EQ(heard(editor.Undo(1)), UndoOutcome::alreadyBefore);
  EXPECT_EQ(Said()[0].text, "書込履歴 1 番（馬 3 ショウリ！）の書込みは、すでに元に戻っています。何も変えていません。");
  // The undo is an entry of its own: undoing it writes the edit again.
  EXPECT_EQ(heard(editor.Undo(2)), UndoOutcome::undone);
  EXPECT_EQ(Ram(), edited);
  Said();

  // "The game" writes the speed byte: the write of entry 3 no longer holds.
  ASSERT_EQ(SetSpeed(150), Status());
  const std::string changed = Ram();
  Said();
  EXPECT_EQ(heard(editor.Undo(3)), UndoOutcome::changedSince);
  EXPECT_EQ(Ram(), changed);
  EXPECT_EQ(Said(),
            (std::vector<Message>{{"アドレス 800EF76E の内容が書込履歴 3 番（元に戻す: 元に戻す: 馬 3 ショウリ！）"
                                   "のあとで書き換えられているため、元に戻しませんでした。何も変えていません。",
                                   "ERROR", MessageKind::error}}));
}

// An entry says what the user did: a file's or a horse code's horse written
// as loaded is that load; changed on the page first, it is an edit of the
// horse.
TEST_F(UndoTest, AnEntryNamesALoadedHorseOnlyWhileItIsAsLoaded) {
  ASSERT_EQ(heard(editor.GetHorse(kHorse)), Status());
  const std::string file = dir.File("star.horse");
  ASSERT_EQ(heard(editor.SaveHorse(file, editor.ShownHorse())), Status());
  const std::string code = editor.HorseCode(editor.ShownHorse());
  for (const bool fromCode : {false, true}) {
    ASSERT_EQ(
        heard(fromCode ? editor.LoadHorseCode("どうぞ " + code) : editor.LoadHorse(file, HorseFileFormat::current)),
        Status());
    ASSERT_EQ(heard(editor.SetHorse(kHorse, editor.ShownHorse())), Status());
    HorsePage page = editor.ShownHorse();
    page.speed = fromCode ? 78 : 77;
    ASSERT_EQ(heard(editor.SetHorse(kHorse, page)), Status());
  }
  const std::vector<JournalEntry> entries = heard(editor.JournalEntries());
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].what, "馬データファイル star.horse → 馬 3");
  EXPECT_EQ(entries[0].kind, "horse-file");
  EXPECT_EQ(entries[0].args,
            (std::vector<JournalArg>{{"number", std::int64_t{3}}, {"file", std::string("star.horse")}}));
  EXPECT_EQ(entries[1].what, "馬 3 ショウリ！");
  EXPECT_EQ(entries[1].kind, "horse");
  EXPECT_EQ(entries[2].what, "馬コード → 馬 3");
  EXPECT_EQ(entries[2].kind, "horse-code");
  EXPECT_EQ(entries[2].args, (std::vector<JournalArg>{{"number", std::int64_t{3}}}));
  EXPECT_EQ(entries[3].what, "馬 3 ショウリ！");
  EXPECT_EQ(entries[3].kind, "horse");
  // The code's horse was the file's: its write changed nothing but the speed
  // the page had set.
  EXPECT_EQ(DescribeChanges(entries[2]), "スピード 77 → 100");
}

// A card's horse written as loaded is the card's load: a card's file, known
// by its bytes whatever its name, is named; a pasted card has no file. A
// 101-byte file is a horse file even when it begins as a PNG does.
TEST_F(UndoTest, ACardsHorseIsJournaledAsTheCardsLoad) {
  ASSERT_EQ(heard(editor.GetHorse(kHorse)), Status());
  const std::string code = editor.HorseCode(editor.ShownHorse());
  const std::string card = dir.File("hayate.txt");
  const std::vector<std::uint8_t> png = test::PngOf(test::DrawCard(code));
  test::WriteText(card, std::string(png.begin(), png.end()));
  HorseFileBytes pngLike = HorseFileBytesOf(editor.horse());
  std::copy_n(png.begin(), 8, pngLike.begin());
  const std::string horseFile = dir.File("png.horse");
  test::WriteText(horseFile, std::string(pngLike.begin(), pngLike.end()));
  CurrentHorse target;
  ASSERT_EQ(heard(editor.PeekHorse(kHorse, target)), Status());
  const HorseSlot horse1{1, 0x800F0A10, std::nullopt};

  ASSERT_EQ(heard(editor.LoadHorse(card, HorseFileFormat::current)), Status());
  EXPECT_EQ(editor.OverwriteQuestion(horse1, target).Render(Language::ja),
            "「hayate.txt」の ショウリ！ のデータで 馬1 ショウリ！ を上書きします。よろしいですか？");
  ASSERT_EQ(heard(editor.SetHorse(kHorse, editor.ShownHorse())), Status());
  ASSERT_EQ(heard(editor.LoadHorseCard(test::DrawCard(code))), Status());
  EXPECT_EQ(editor.OverwriteQuestion(horse1, target).Render(Language::ja),
            "馬カードの ショウリ！ のデータで 馬1 ショウリ！ を上書きします。よろしいですか？");
  ASSERT_EQ(heard(editor.SetHorse(kHorse, editor.ShownHorse())), Status());
  ASSERT_EQ(heard(editor.LoadHorse(horseFile, HorseFileFormat::current)), Status());
  EXPECT_EQ(HorseFileBytesOf(editor.horse()), pngLike);
  ASSERT_EQ(heard(editor.SetHorse(kHorse, editor.ShownHorse())), Status());
  EXPECT_EQ(Said(), std::vector<Message>(3, {"馬データ読込完了", "情報", MessageKind::information}));

  const std::vector<JournalEntry> entries = heard(editor.JournalEntries());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].what, "馬カード hayate.txt → 馬 3");
  EXPECT_EQ(entries[0].kind, "horse-card");
  EXPECT_EQ(entries[0].args,
            (std::vector<JournalArg>{{"number", std::int64_t{3}}, {"file", std::string("hayate.txt")}}));
  EXPECT_EQ(entries[1].what, "馬カード → 馬 3");
  EXPECT_EQ(entries[1].kind, "horse-card");
  EXPECT_EQ(entries[1].args, (std::vector<JournalArg>{{"number", std::int64_t{3}}}));
  EXPECT_EQ(entries[2].kind, "horse-file");
}

TEST_F(UndoTest, RefusesWhatCannotBeUndoneBeforeSendingAnything) {
  JournalEntry broken = Entry(0);
  broken.writes = {{0x800F0A10, {0x01}, {0x02, 0x03}}};
  JournalEntry outside = Entry(0);
  outside.writes = {{0x801FFFFF, {0x01, 0x02}, {0x03, 0x04}}};
  ASSERT_EQ(editor.journal().path(), dir.File("kaldor-journal.jsonl"));
  Journal journal(editor.journal().path());
  Messages said;
  ASSERT_EQ(journal.Append(broken, said), Status());
  ASSERT_EQ(journal.Append(outside, said), Status());
  const std::string before = Ram();
  const struct {
    std::optional<std::int64_t> id;
    const char* text;
  } cases[] = {
      {1,
       "書込履歴 1 番（馬 3 サクラ）は、アドレス 800F0A10 の記録が壊れているか、PSのメインRAM(2MB)の外を指しているため、"
       "元に戻せません。"},
      {2,
       "書込履歴 2 番（馬 3 サクラ）は、アドレス 801FFFFF の記録が壊れているか、PSのメインRAM(2MB)の外を指しているため、"
       "元に戻せません。"},
      {9, "書込履歴に 9 番はありません。"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(heard(editor.Undo(c.id)), UndoOutcome::refused);
    EXPECT_EQ(Said(), (std::vector<Message>{{c.text, "ERROR", MessageKind::error}}));
  }
  EXPECT_EQ(Ram(), before);
}

}  // namespace
}  // namespace kaldor
