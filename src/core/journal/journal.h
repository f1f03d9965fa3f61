#pragma once
// The write journal: every write kaldor makes to the console, with the bytes
// it replaced, one JSON object a line in kaldor-journal.jsonl, appended and
// flushed to disk before the write is sent:
//
//   {"id": 7, "time": "2026-12-13T01:02:03Z", "link": "GDB:127.0.0.1:2345", "what": "馬 3 サクラ",
//    "kind": "horse", "args": {"number": 3, "name": "サクラ"},
//    "writes": [{"address": "800F0A10", "before": "<hex>", "after": "<hex>"}]}
//
// "what" names the write in Japanese, as the first journals did; "kind" and
// "args" name it in no language, so that each reader shows it in the user's
// (DescribeEntry). Kinds and their args: "funds" {amount}, "calendar"
// {month, week}, "horse" {number, name (when it has one)}, "horse-file"
// {number, file}, "horse-code" {number}, "horse-card" {number, file (not
// for a pasted card)}, "undo" {id}.
//
// An undo is an entry of its own, with "undoes": the id it undid. A write that
// failed after its entry was appended gets a line of its own, naming it:
//
//   {"id": 9, "time": "2026-12-13T01:02:04Z", "failed": 8, "writes": []}

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

inline constexpr const char* kJournalFileName = "kaldor-journal.jsonl";

struct JournalWrite {
  std::uint32_t address = 0;
  std::vector<std::uint8_t> before;  // what the range held just before the write
  std::vector<std::uint8_t> after;   // what was written

  friend bool operator==(const JournalWrite&, const JournalWrite&) = default;
};

// One of an entry's args: a number or words.
struct JournalArg {
  std::string key;
  std::variant<std::int64_t, std::string> value;

  friend bool operator==(const JournalArg&, const JournalArg&) = default;
};

// What a write does, in no language.
struct JournalWhat {
  std::string kind;
  std::vector<JournalArg> args;
};

struct JournalEntry {
  std::int64_t id = 0;
  std::string time;  // UTC, "2026-12-13T01:02:03Z"
  std::string link;  // the link as the status line names it
  std::string what;  // what was written, in Japanese
  std::string kind;  // empty in entries of journals before kinds
  std::vector<JournalArg> args;
  std::vector<JournalWrite> writes;
  std::optional<std::int64_t> undoes;
  std::optional<std::int64_t> failed;  // a line that marks entry `failed` as a write that failed
  bool writeFailed = false;            // on reading: a line marks this entry's write as failed

  friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// What a write does, in the language in force: "馬 3 サクラ", "Horse 3
// サクラ" (the game's names stay as they are). An entry without a kind, or of
// a kind this program does not know, is its "what"; an undo names the entry
// it undid as journal holds it.
Phrase DescribeWhat(const JournalWhat& what, std::span<const JournalEntry> journal = {});
Phrase DescribeEntry(const JournalEntry& entry, std::span<const JournalEntry> journal = {});
// What the entry's writes changed, in the user's words, from their bytes
// before and after: "1,000 → 5,000,000" for the funds, "3月2週 → 5月1週" for
// the calendar, "スピード 90 → 120" for a horse (by the horse fields). Empty
// when the writes are of no shape kaldor knows.
std::string DescribeChanges(const JournalEntry& entry);
// The entry as the journal's list and page show it: what, then its changes.
std::string DescribeEntryWithChanges(const JournalEntry& entry, std::span<const JournalEntry> journal = {});

// Whether an entry was written over the link named here (as the journal
// names links): a write of another link is not undone over this one. The
// cartridge is the same link whatever its retry count. The process link is
// one link per program, whatever its process id: "PROC:pcsxr 4242" (as an
// entry names the program it found) is "PROC:PCSXR 5150" and "PROC:pcs" (a
// name as typed, before the program was found, matched as the start of the
// program's name); "PROC:4242", an id alone (entries made before programs
// were named, or a link given the id before it found the program), is the
// program of that id; "PROC:auto" (entries made before, or a link that looks
// through every emulator before it found one) is any program.
bool SameJournalLink(std::string_view entryLink, std::string_view here);

// The entry as one line of the file, without its line end.
std::string JournalLine(const JournalEntry& entry);
// The entry a line holds; nullopt for a line that is cut, not JSON, or no
// entry.
std::optional<JournalEntry> ParseJournalLine(std::string_view line);
// Every entry of a journal's text, oldest first; Journal::Read is this over
// the file's bytes. Lines end in "\n" or "\r\n", the last one may lack its
// end, empty lines are passed over, and lines that hold no entry are skipped
// and told in one message by their numbers, naming path as their file; a
// last line without its end that holds no entry (a crash cut it short) is
// skipped without a word. A
// line that marks a failed write is not an entry: the entry it names is
// marked writeFailed instead.
std::vector<JournalEntry> ParseJournal(std::string_view text, const std::string& path, Messages& messages);

// What the console holds in an entry's ranges, for an undo of it, range by
// range: held[i] as read from entry.writes[i], of that write's size.
struct UndoFinding {
  enum class Holds {
    after,   // each range holds what the entry wrote or what was there before, one at least what it wrote
    before,  // each range holds what was there before: nothing to undo
    other,   // a range holds neither: written since
  };
  Holds holds;
  std::uint32_t firstChanged;  // with other: that range's first address not holding what the entry wrote
  std::vector<bool> undo;      // with after: the ranges that get their bytes before back
};
UndoFinding CompareForUndo(const JournalEntry& entry, std::span<const std::vector<std::uint8_t>> held);

// kaldor-journal.jsonl in the folder of the settings file at iniPath.
std::string JournalBeside(const std::string& iniPath);

class Journal {
 public:
  explicit Journal(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // Every entry of the file, oldest first; a missing file holds none. Lines
  // that hold no entry (a hand edit) are skipped, and the user is told their
  // line numbers; a last line a crash cut short is skipped unmentioned.
  std::vector<JournalEntry> Read(Messages& messages) const;

  // Appends the entry, giving it the next free id and the time now, and has
  // it on the disk before it returns (a journal made just now, its folder
  // too). Error::file, after telling the user, when it cannot be written.
  // Another kaldor may append too: the id is taken under the journal's lock
  // (Error::busy, after telling, when the other keeps it too long).
  Status Append(JournalEntry& entry, Messages& messages);

 private:
  std::string path_;
};

}  // namespace kaldor
