// The write journal as a user's disk may hold it: cut by a crash, edited by
// hand, or anything at all. Reading it never fails: every entry it gives
// writes back as a line that reads as the same entry, no more entries come
// than the file has lines, and whatever was skipped is told in one message.
//
// Input: the file's bytes, read in memory by the reader the file goes
// through.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/journal/journal.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  using namespace kaldor::fuzz;
  Messages said;
  const std::vector<JournalEntry> entries = ParseJournal(AsText({data, size}), kJournalFileName, said);
  std::size_t lines = 0;
  for (std::size_t i = 0; i < size; ++i) lines += data[i] == '\n' ? 1 : 0;
  KALDOR_REQUIRE(entries.size() <= lines + 1);
  KALDOR_REQUIRE(said.list().size() <= 1);
  for (const JournalEntry& entry : entries) {
    KALDOR_REQUIRE(entry.id > 0);
    const auto again = ParseJournalLine(JournalLine(entry));
    KALDOR_REQUIRE(again.has_value());
    // Texts that are not UTF-8 come back with their bytes replaced; the rest
    // comes back as it was.
    KALDOR_REQUIRE(again->id == entry.id && again->writes == entry.writes && again->undoes == entry.undoes);
  }
  return 0;
}
