#include "core/journal/journaling_console.h"

namespace kaldor {

Status JournalingConsole::Release(std::vector<HeldWrite>& writes) {
  JournalEntry entry;
  entry.link = link_ ? link_() : std::string();
  entry.what = what_;
  entry.kind = kind_.kind;
  entry.args = kind_.args;
  entry.undoes = undoes_;
  for (const HeldWrite& write : writes) entry.writes.push_back({write.address, write.before, write.after});
  if (Status s = journal_.Append(entry, messages_); !s) return s;
  for (const HeldWrite& write : writes) {
    if (Status s = Send(write); !s) {
      // Part of it may have reached the console: the journal says the write
      // failed, and its entry can still be undone range by range.
      JournalEntry marker;
      marker.failed = entry.id;
      static_cast<void>(journal_.Append(marker, messages_));
      return s;
    }
  }
  return {};
}

}  // namespace kaldor
