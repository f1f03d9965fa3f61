/*
 * Journals the held writes as one entry, then sends them in order; a failed append stops all of
 * them, a failed send those after it.
 */
#include "core/editor/journaling_console.h"

namespace kaldor {

Status JournalingConsole::Release(std::vector<HeldWrite>& writes) {
  JournalEntry entry;
  entry.link = link_;
  entry.what = what_;
  entry.undoes = undoes_;
  for (const HeldWrite& write : writes) entry.writes.push_back({write.address, write.before, write.after});
  if (Status s = journal_.Append(entry, messages_); !s) return s;
  for (const HeldWrite& write : writes) {
    if (Status s = Send(write); !s) return s;
  }
  return {};
}

}  // namespace kaldor
