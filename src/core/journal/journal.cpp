#include "core/journal/journal.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/game/horse_page.h"
#include "core/game/ranch.h"
#include "core/support/little_endian.h"
#include "core/support/file_lock.h"
#include "core/support/file_replacement.h"
#include "core/support/file_system.h"
#include "core/support/text_scans.h"

namespace kaldor {
namespace {

// The text has its most significant byte first: "800F0A10" gives the bytes 80 0F 0A 10 and the
// value 0x800F0A10. Any length but four bytes is refused.
std::optional<std::uint32_t> AddressFromHex(const std::string& text) {
  const auto bytes = BytesFromHex(text);
  if (!bytes || bytes->size() != 4) return std::nullopt;
  // Each byte is widened before its shift; left as an int, 0x80 << 24 would run into the sign bit.
  return std::uint32_t{(*bytes)[0]} << 24 | std::uint32_t{(*bytes)[1]} << 16 | std::uint32_t{(*bytes)[2]} << 8 |
         std::uint32_t{(*bytes)[3]};
}

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
#ifdef _WIN32
  // The two platforms take the same arguments in opposite order.
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The line at the end of the file, on the device when this returns no error.
// A journal made just now is there only once its folder is too.
std::error_code AppendSynced(const std::filesystem::path& path, std::string_view line) {
  FileSystem& files = Files();
  std::error_code why;
  bool created = false;
  const FileHandle file = files.OpenForAppending(path, created, why);
  if (file == kNoFile) return why;
  const bool written =
      files.Write(file, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), why) &&
      files.Sync(file, why) && (!created || files.SyncFolder(FolderOf(path), why));
  std::error_code closing;
  const bool closed = files.Close(file, closing);
  if (!written) return why;
  return closed ? std::error_code() : closing;
}

// The whole file; a missing one is empty.
std::string FileText(const std::string& path) {
  // Binary keeps "\r\n" as it is in the file on Windows too; Lines takes the "\r" off itself.
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each line without its "\n" or "\r\n"; text after the last line end is a
// line of its own (a crash cut it short), an empty text has none.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into text, which has to outlive them. Empty lines are kept so that positions
  // match the file's line numbers: "a\r\n\nb" gives "a", "" and "b", while "a\n" gives just "a".
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without a line end the line above took the whole rest, and the empty view ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

}  // namespace

namespace {

// The first arg with the key wins. The pointer is into args and lasts no longer than they do.
const JournalArg* FindArg(const std::vector<JournalArg>& args, std::string_view key) {
  for (const JournalArg& arg : args) {
    if (arg.key == key) return &arg;
  }
  return nullptr;
}

// A number comes out in decimal, so a horse number of 3 fills its place in a phrase as "3". With
// the number ruled out the variant can only hold words, so std::get finds them.
std::optional<std::string> ArgText(const std::vector<JournalArg>& args, std::string_view key) {
  const JournalArg* arg = FindArg(args, key);
  if (arg == nullptr) return std::nullopt;
  if (const auto* number = std::get_if<std::int64_t>(&arg->value)) return std::to_string(*number);
  return std::get<std::string>(arg->value);
}

}  // namespace

Phrase DescribeWhat(const JournalWhat& what, std::span<const JournalEntry> journal) {
  const auto& args = what.args;
  if (what.kind == "funds") return KT("journal", "資金");
  if (what.kind == "calendar") return KT("journal", "年月週");
  const auto number = ArgText(args, "number");
  if (what.kind == "horse" && number) {
    if (const auto name = ArgText(args, "name")) return {KT("journal", "馬 %1 %2"), {*number, *name}};
    return {KT("journal", "馬 %1"), {*number}};
  }
  if (what.kind == "horse-file" && number) {
    if (const auto file = ArgText(args, "file"))
      return {KT("journal", "馬データファイル %2 → 馬 %1"), {*number, *file}};
  }
  if (what.kind == "horse-code" && number) return {KT("journal", "馬コード → 馬 %1"), {*number}};
  if (what.kind == "horse-card" && number) {
    if (const auto file = ArgText(args, "file")) return {KT("journal", "馬カード %2 → 馬 %1"), {*number, *file}};
    return {KT("journal", "馬カード → 馬 %1"), {*number}};
  }
  if (what.kind == "undo") {
    const JournalArg* id = FindArg(args, "id");
    const auto* undone = id != nullptr ? std::get_if<std::int64_t>(&id->value) : nullptr;
    if (undone != nullptr) {
      const auto entry =
          std::find_if(journal.begin(), journal.end(), [&](const JournalEntry& e) { return e.id == *undone; });
      if (entry != journal.end()) return {KT("journal", "元に戻す: %1"), {DescribeEntry(*entry, journal)}};
    }
  }
  return Phrase(std::string());
}

Phrase DescribeEntry(const JournalEntry& entry, std::span<const JournalEntry> journal) {
  Phrase described = DescribeWhat({entry.kind, entry.args}, journal);
  if (described.text() == nullptr) return Phrase(entry.what);  // an older entry, or a kind not known here
  return described;
}

namespace {

// The horse a record write and the name write beside it held.
CurrentHorse HorseOf(const JournalWrite& record, const JournalWrite* name, bool after) {
  // The caller must have checked the sizes, since the copies take their length from the write and
  // not from the horse. Without a name write the name stays as CurrentHorse starts it, the same
  // before and after.
  CurrentHorse horse;
  const auto& bytes = after ? record.after : record.before;
  std::copy(bytes.begin(), bytes.end(), horse.currentHorse.bytes().begin());
  if (name != nullptr) {
    const auto& nameBytes = after ? name->after : name->before;
    std::copy(nameBytes.begin(), nameBytes.end(), horse.currentHorseName.begin());
  }
  return horse;
}

std::string Arrow(std::string from, std::string to) {
  return Phrase(KT("journal", "%1 → %2"), {std::move(from), std::move(to)}).Render();
}

std::string CalendarText(std::uint8_t monthWeek) {
  const Calendar calendar = CalendarFromByte(monthWeek);
  return Phrase(KT("journal", "%1月%2週"), {std::to_string(calendar.month), std::to_string(calendar.week)}).Render();
}

}  // namespace

// Tells what was written from the shape of the writes, not from the entry's kind. A funds or
// calendar write answers at once and later writes are not looked at; horse writes are gathered
// over the whole loop, because record and name are separate writes and may come in either order.
std::string DescribeChanges(const JournalEntry& entry) {
  const JournalWrite* record = nullptr;
  const JournalWrite* name = nullptr;
  for (const JournalWrite& write : entry.writes) {
    // Equal sizes let the code below test after.size() alone and then read as many bytes from
    // before.
    if (write.before.size() != write.after.size()) return {};
    if (write.address == kFundsAddress && write.after.size() == 4) {
      const auto funds = [](const std::vector<std::uint8_t>& bytes) {
        // The four bytes are a signed little-endian number: 40 4B 4C 00 is 0x004C4B40, shown as
        // 5,000,000.
        return GroupedDecimal(static_cast<std::int32_t>(LoadLe32(std::span<const std::uint8_t, 4>(bytes.data(), 4))));
      };
      return Arrow(funds(write.before), funds(write.after));
    }
    if (write.address == kMonthWeekAddress && write.after.size() == 1) {
      return Arrow(CalendarText(write.before[0]), CalendarText(write.after[0]));
    }
    // Horse writes are known by size, whatever their address; of two with the same size the later
    // one is used.
    if (write.after.size() == kHorseRecordSize) record = &write;
    if (write.after.size() == kHorseNameSize) name = &write;
  }
  // A name write on its own gives no text, because the page is built from a record.
  if (record == nullptr) return {};
  HorsePage before;
  HorsePage after;
  // Both states go through the same display, so what gets compared is the shown values and not raw
  // bytes.
  ShowHorse(HorseOf(*record, name, false), before);
  ShowHorse(HorseOf(*record, name, true), after);
  return PageChangesFromTo(before, after, 4);
}

std::string DescribeEntryWithChanges(const JournalEntry& entry, std::span<const JournalEntry> journal) {
  const std::string what = DescribeEntry(entry, journal).Render();
  const std::string changes = DescribeChanges(entry);
  if (changes.empty()) return what;
  return what.empty() ? changes : Phrase(KT("journal", "%1 %2"), {what, changes}).Render();
}

namespace {

bool SameNoCase(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), SameNoCase);
}

// What a process link's name says of the process, after "PROC:": a program
// found and its id ("pcsxr 4242"), an id alone, a name as typed (the start
// of the program's name) or nothing at all ("auto": every emulator, before
// one was found).
struct ProcessNamed {
  std::string_view program;  // found, or as typed
  std::string_view pid;      // digits, or empty
  bool typed = false;        // program is the start of a name, as typed
};

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ProcessNamed ProcessOf(std::string_view name) {
  if (name == "auto") return {};
  if (AllDigits(name)) return {{}, name, false};
  const std::size_t blank = name.rfind(' ');
  if (blank != std::string_view::npos && blank > 0 && AllDigits(name.substr(blank + 1))) {
    return {name.substr(0, blank), name.substr(blank + 1), false};
  }
  return {name, {}, true};
}

// Whether two names of the process link can name one program. Programs are
// told by name, never by id, which changes with every start; an id alone (an
// entry from before programs were named, or a link given an id that has not
// found it yet) is told by the id; what does not say is taken as the same.
bool SameProcess(std::string_view a, std::string_view b) {
  const ProcessNamed x = ProcessOf(a);
  const ProcessNamed y = ProcessOf(b);
  if (x.program.empty() || y.program.empty()) return x.pid.empty() || y.pid.empty() || x.pid == y.pid;
  if (!x.typed && !y.typed) return x.program.size() == y.program.size() && StartsWithNoCase(x.program, y.program);
  return StartsWithNoCase(x.program, y.program) || StartsWithNoCase(y.program, x.program);
}

}  // namespace

bool SameJournalLink(std::string_view entryLink, std::string_view here) {
  // An entry of a journal before links were named is taken as this link's.
  if (entryLink.empty()) return true;
  constexpr std::string_view kProcess = "PROC:";
  if (entryLink.starts_with(kProcess) && here.starts_with(kProcess)) {
    return SameProcess(entryLink.substr(kProcess.size()), here.substr(kProcess.size()));
  }
  constexpr std::string_view kPort = "PORT:$";
  const std::size_t a = entryLink.find(kPort);
  const std::size_t b = here.find(kPort);
  if (a != std::string_view::npos && b != std::string_view::npos) return entryLink.substr(a) == here.substr(b);
  return entryLink == here;
}

std::string JournalLine(const JournalEntry& entry) {
  // The ordered kind of JSON writes the keys in the order they are set here. Line breaks inside
  // texts are escaped by dump, so an entry stays on one line.
  nlohmann::ordered_json json;
  json["id"] = entry.id;
  json["time"] = entry.time;
  if (entry.failed) {
    // A marker carries no link, what or kind. Its empty writes array is still needed, because
    // ParseJournalLine refuses a line without one.
    json["failed"] = *entry.failed;
    json["writes"] = nlohmann::ordered_json::array();
    return json.dump();
  }
  json["link"] = entry.link;
  json["what"] = entry.what;
  if (!entry.kind.empty()) {
    json["kind"] = entry.kind;
    json["args"] = nlohmann::ordered_json::object();
    for (const JournalArg& arg : entry.args) {
      // A number is stored as a JSON number and words as a string, which is how ParseJournalLine
      // tells them apart again.
      std::visit([&](const auto& value) { json["args"][arg.key] = value; }, arg.value);
    }
  }
  json["writes"] = nlohmann::ordered_json::array();
  for (const JournalWrite& write : entry.writes) {
    json["writes"].push_back(
        {{"address", HexAddress(write.address)}, {"before", HexBytes(write.before)}, {"after", HexBytes(write.after)}});
  }
  if (entry.undoes) json["undoes"] = *entry.undoes;
  // Texts that are not UTF-8 (a name a hand edit broke) are written in its
  // place mark rather than failing the line.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<JournalEntry> ParseJournalLine(std::string_view line) {
  // With exceptions turned off, text that is not JSON comes back as a discarded value instead of
  // throwing.
  const auto json = nlohmann::ordered_json::parse(line, nullptr, false);  // args keep their order
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  JournalEntry entry;
  const auto id = json.find("id");
  const auto writes = json.find("writes");
  // Only id and writes are required. The texts below become empty when they are missing or not
  // strings, so lines from before kinds still load.
  if (id == json.end() || !id->is_number_integer() || writes == json.end() || !writes->is_array()) {
    return std::nullopt;
  }
  entry.id = id->get<std::int64_t>();
  // Append counts up from 1, so zero or less is no id it gave.
  if (entry.id <= 0) return std::nullopt;
  const auto text = [&json](const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  entry.time = text("time");
  entry.link = text("link");
  entry.what = text("what");
  entry.kind = text("kind");
  if (const auto args = json.find("args"); args != json.end() && args->is_object()) {
    for (const auto& [key, value] : args->items()) {
      // Args of other types are dropped while the entry itself is kept.
      if (value.is_number_integer()) {
        entry.args.push_back({key, value.get<std::int64_t>()});
      } else if (value.is_string()) {
        entry.args.push_back({key, value.get<std::string>()});
      }
    }
  }
  for (const auto& write : *writes) {
    // One unreadable write refuses the whole entry, so that an entry is not returned with part of
    // its writes missing, which an undo would then restore only in part.
    if (!write.is_object()) return std::nullopt;
    const auto field = [&write](const char* key) -> std::optional<std::string> {
      const auto found = write.find(key);
      if (found == write.end() || !found->is_string()) return std::nullopt;
      return found->get<std::string>();
    };
    const auto address = field("address");
    const auto before = field("before");
    const auto after = field("after");
    if (!address || !before || !after) return std::nullopt;
    const auto addressValue = AddressFromHex(*address);
    auto beforeBytes = BytesFromHex(*before);
    auto afterBytes = BytesFromHex(*after);
    if (!addressValue || !beforeBytes || !afterBytes) return std::nullopt;
    entry.writes.push_back({*addressValue, std::move(*beforeBytes), std::move(*afterBytes)});
  }
  if (const auto undoes = json.find("undoes"); undoes != json.end()) {
    if (!undoes->is_number_integer()) return std::nullopt;
    entry.undoes = undoes->get<std::int64_t>();
  }
  if (const auto failed = json.find("failed"); failed != json.end()) {
    // A marker must have no writes of its own; a line with both is neither marker nor entry.
    if (!failed->is_number_integer() || !entry.writes.empty()) return std::nullopt;
    entry.failed = failed->get<std::int64_t>();
  }
  return entry;
}

// The settings file's folder as it was written, separator and all.
std::string JournalBeside(const std::string& iniPath) {
#ifdef _WIN32
  constexpr std::string_view kSeparators = "/\\:";
#else
  constexpr std::string_view kSeparators = "/";
#endif
  // The separator is kept: "/a/b.ini" gives "/a/" plus the journal's name. Without a separator the
  // name stands alone, relative to the current folder. On Windows ":" counts too, so "C:b.ini"
  // keeps its "C:".
  const std::size_t sep = iniPath.find_last_of(kSeparators);
  return (sep == std::string::npos ? std::string() : iniPath.substr(0, sep + 1)) + kJournalFileName;
}

std::vector<JournalEntry> ParseJournal(std::string_view text, const std::string& path, Messages& messages) {
  std::vector<JournalEntry> entries;
  std::vector<Phrase> skipped;
  std::vector<std::int64_t> failed;
  const std::vector<std::string_view> lines = Lines(text);
  // A crash in the middle of an append leaves the last line without its
  // end: it was never a line the journal promised, so it goes unmentioned.
  const bool lastCutShort = !text.empty() && text.back() != '\n';
  std::size_t number = 0;
  for (const std::string_view line : lines) {
    ++number;
    if (line.empty()) continue;
    if (auto entry = ParseJournalLine(line)) {
      if (entry->failed) {
        failed.push_back(*entry->failed);
      } else {
        entries.push_back(std::move(*entry));
      }
    } else if (!(lastCutShort && number == lines.size())) {
      skipped.emplace_back(std::to_string(number));
    }
  }
  for (JournalEntry& entry : entries) {
    entry.writeFailed = std::find(failed.begin(), failed.end(), entry.id) != failed.end();
  }
  if (!skipped.empty()) {
    messages.Add(ErrorMessage(KT("journal", "書込履歴"),
                              {KT("journal", "書込履歴「%1」の %2 行目は読めないため、飛ばしました。"),
                               {ShownPath(path), ListPhrase(std::move(skipped))}}));
  }
  return entries;
}

std::vector<JournalEntry> Journal::Read(Messages& messages) const {
  return ParseJournal(FileText(path_), path_, messages);
}

Status Journal::Append(JournalEntry& entry, Messages& messages) {
  // Another kaldor may append to the same journal: the id is taken and the
  // line written under the journal's lock, so ids never repeat.
  FileLock lock;
  if (!lock.Take(path_, kLockWait) && lock.busy()) {
    messages.Add(FileBusyMessage(path_));
    return Error::busy;
  }
  // Past every id still in the file, and past its line count: a line cut
  // short may have held the id its line number gave it.
  const std::string text = FileText(path_);
  const std::vector<std::string_view> lines = Lines(text);
  std::int64_t last = static_cast<std::int64_t>(lines.size());
  for (const std::string_view line : lines) {
    if (const auto read = ParseJournalLine(line)) last = std::max(last, read->id);
  }
  entry.id = last + 1;
  entry.time = UtcNow();

  // A last line cut short of its line end (a crash mid-append) must not
  // have the new one glued to it.
  const bool cutShort = !text.empty() && text.back() != '\n';
  const std::string line = (cutShort ? "\n" : "") + JournalLine(entry) + "\n";
  if (const std::error_code why = AppendSynced(PathFromUtf8(path_), line)) {
    messages.Add(
        ErrorMessage(KT("journal", "書込履歴"),
                     {KT("journal", "書込履歴「%1」に書き込めないため、PSへは何も書き込みませんでした。\n%1: %2"),
                      {ShownPath(path_), FileErrorReason(why)}}));
    return Error::file;
  }
  return {};
}

// Sorts each range into untouched, written or changed since. Held must follow the order of
// entry.writes. The finding starts as before, a single range holding its written bytes turns it to
// after, and a range holding neither ends the search.
UndoFinding CompareForUndo(const JournalEntry& entry, std::span<const std::vector<std::uint8_t>> held) {
  UndoFinding finding{UndoFinding::Holds::before, 0, std::vector<bool>(entry.writes.size(), false)};
  for (std::size_t i = 0; i < entry.writes.size() && i < held.size(); ++i) {
    const JournalWrite& write = entry.writes[i];
    // A range that already holds its bytes before stays as it is (a write
    // that changed nothing holds both).
    if (held[i] == write.before) continue;
    if (held[i] == write.after) {
      // Only these ranges are marked, so an undo of a write that got halfway leaves the ranges it
      // never reached alone.
      finding.undo[i] = true;
      finding.holds = UndoFinding::Holds::after;
      continue;
    }
    // Counts the leading bytes that still match what was written: for 01 02 03 written at 800F0A10
    // and 01 09 03 held, k is 1 and the address told is 800F0A11.
    std::size_t k = 0;
    while (k < held[i].size() && k < write.after.size() && held[i][k] == write.after[k]) ++k;
    // The undo list is returned empty, dropping marks already made, because one foreign range
    // rules out the whole undo.
    return {UndoFinding::Holds::other, write.address + static_cast<std::uint32_t>(k), {}};
  }
  return finding;
}

}  // namespace kaldor
