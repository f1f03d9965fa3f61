/*
 * Keeps the write journal as a text file with one JSON object per line, to which entries are only
 * added at the end. Append numbers and dates the entry it is given, turns it into a line with
 * JournalLine and reports success only once that line is flushed to disk and the file closed. Read
 * goes the other way through ParseJournalLine and skips the lines that it rejects. Both start from
 * the file at path_ on each call, so the next id comes from what the file holds at that moment.
 */
#include "core/editor/journal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "core/support/file_replacement.h"
#include "core/support/text_scans.h"

namespace kaldor {
namespace {

constexpr std::string_view kCaption = "書込履歴";

// Two digits make one byte, high digit first: "0aff" gives 10 and 255. An odd length or a
// character that is no hex digit rejects the whole text, while an empty text gives an empty list,
// not a failure.
std::optional<std::vector<std::uint8_t>> FromHex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigitValue(text[i]);
    const int low = HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

// Takes exactly eight digits, most significant byte first, so "8000f000" becomes 0x8000f000 on a
// host of either byte order. A shorter form with its leading zeros dropped is refused.
std::optional<std::uint32_t> AddressFromHex(const std::string& text) {
  const auto bytes = FromHex(text);
  if (!bytes || bytes->size() != 4) return std::nullopt;
  return std::uint32_t{(*bytes)[0]} << 24 | std::uint32_t{(*bytes)[1]} << 16 | std::uint32_t{(*bytes)[2]} << 8 |
         std::uint32_t{(*bytes)[3]};
}

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::FILE* OpenForAppending(const std::string& path) {
#ifdef _WIN32
  return _wfopen(PathFromUtf8(path).c_str(), L"ab");
#else
  return std::fopen(path.c_str(), "ab");
#endif
}

// The bytes are on the disk, not only in the system's cache, when this is
// true.
bool Flushed(std::FILE* file) {
  // fflush only hands the C library's buffer to the system; the call after it makes the system
  // write its own cache out. The order matters, since bytes still in the C buffer would be missed.
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// True when the file's last line was cut short of its line end (a crash
// mid-append): the next line must not be glued to it.
bool EndsInTheMiddleOfALine(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary | std::ios::ate);
  // A missing or empty file has no line to finish, and seeking to one byte before its end would
  // fail.
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  return in.get() != '\n';
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // getline splits at "\n" alone, so a file saved with Windows line ends would otherwise keep a
    // "\r" on each line, and a blank line would not count as empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

// ordered_json keeps the keys in the order they are set here. The dump has no indentation and
// escapes line breaks inside texts, so an entry takes exactly one line, as Lines and
// ParseJournalLine need.
std::string JournalLine(const JournalEntry& entry) {
  nlohmann::ordered_json json;
  json["id"] = entry.id;
  json["time"] = entry.time;
  json["link"] = entry.link;
  json["what"] = entry.what;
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
  // With the last argument false, a syntax error gives a discarded value instead of an exception,
  // so a damaged line costs only itself.
  const auto json = nlohmann::json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  JournalEntry entry;
  const auto id = json.find("id");
  const auto writes = json.find("writes");
  if (id == json.end() || !id->is_number_integer() || writes == json.end() || !writes->is_array()) {
    return std::nullopt;
  }
  entry.id = id->get<std::int64_t>();
  // Append numbers from 1, so a zero or negative id cannot be one of its own.
  if (entry.id <= 0) return std::nullopt;
  // The descriptive texts are optional: one that is missing or not a string reads as empty and the
  // entry stays usable. The id and the writes are not treated so leniently.
  const auto text = [&json](const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  entry.time = text("time");
  entry.link = text("link");
  entry.what = text("what");
  for (const auto& write : *writes) {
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
    auto beforeBytes = FromHex(*before);
    auto afterBytes = FromHex(*after);
    // One bad write rejects the entire entry, so no caller gets an entry with some of its writes
    // left out.
    if (!addressValue || !beforeBytes || !afterBytes) return std::nullopt;
    entry.writes.push_back({*addressValue, std::move(*beforeBytes), std::move(*afterBytes)});
  }
  if (const auto undoes = json.find("undoes"); undoes != json.end()) {
    if (!undoes->is_number_integer()) return std::nullopt;
    entry.undoes = undoes->get<std::int64_t>();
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
  // "conf/a.ini" gives "conf/" and the journal's name. Without a separator the bare name is left,
  // which is relative to the current folder.
  const std::size_t sep = iniPath.find_last_of(kSeparators);
  return (sep == std::string::npos ? std::string() : iniPath.substr(0, sep + 1)) + kJournalFileName;
}

std::vector<JournalEntry> Journal::Read(Notifier& notifier) const {
  std::vector<JournalEntry> entries;
  std::string skipped;
  std::size_t number = 0;
  for (const std::string& line : Lines(path_)) {
    // Blank lines are counted before they are skipped, so the numbers in the message match those a
    // text editor shows.
    ++number;
    if (line.empty()) continue;
    if (auto entry = ParseJournalLine(line)) {
      entries.push_back(std::move(*entry));
    } else {
      skipped += (skipped.empty() ? "" : "、") + std::to_string(number);
    }
  }
  if (!skipped.empty()) {
    notifier.Notify("書込履歴「" + path_ + "」の " + skipped + " 行目は読めないため、飛ばしました。", kCaption,
                    MessageKind::error);
  }
  return entries;
}

Status Journal::Append(JournalEntry& entry, Notifier& notifier) {
  // Past every id still in the file, and past its line count: a line cut
  // short may have held the id its line number gave it.
  const std::vector<std::string> lines = Lines(path_);
  // With ids 1 and 2 and a third line cut short, the highest readable id is 2 but the line count
  // is 3, so the new entry gets 4 and not the 3 that the broken line may have held.
  std::int64_t last = static_cast<std::int64_t>(lines.size());
  for (const std::string& line : lines) {
    if (const auto read = ParseJournalLine(line)) last = std::max(last, read->id);
  }
  entry.id = last + 1;
  entry.time = UtcNow();

  // The leading line end closes a line that was cut short. That line stays unreadable, but the new
  // entry begins on a line of its own.
  const std::string line = (EndsInTheMiddleOfALine(path_) ? "\n" : "") + JournalLine(entry) + "\n";
  std::FILE* file = OpenForAppending(path_);
  const bool written = file != nullptr && std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
                       Flushed(file);
  // Closes the file even when the write or flush failed, and counts a failed close as a failure
  // too.
  const bool closed = file != nullptr && std::fclose(file) == 0;
  if (written && closed) return {};
  notifier.Notify("書込履歴「" + path_ + "」に書き込めないため、PSへは何も書き込みませんでした。", kCaption,
                  MessageKind::error);
  return Error::file;
}

}  // namespace kaldor
