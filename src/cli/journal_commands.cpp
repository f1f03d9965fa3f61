// journal list, journal undo: the write journal, and undoing a write.

#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/number_option.h"
#include "core/support/text_scans.h"

namespace kaldor::cli {
namespace {

// Prints the tail of the journal in the order the editor returns it: a tab-separated table under a
// header line, or, with the json option, one object whose "entries" array holds the records.
class JournalList final : public Command {
 public:
  JournalList() : Command("journal", "list", KT("cli", "書込履歴の新しいほうの記録（新しいものが最後）")) {}

  void Define(CLI::App& app) override {
    AddNumber(app, "--count", count_, {1}, Help(KT("cli", "記録の数（既定 20）")));
  }

  int Run(Session& session) override {
    const std::vector<JournalEntry> all = session.Told(session.editor().JournalEntries());
    // With 50 records and a count of 20, skip is 30 and the loops cover indexes 30 to 49. The
    // comparison keeps the unsigned subtraction from wrapping round when the journal is shorter
    // than the count.
    const std::size_t skip = all.size() > count_ ? all.size() - count_ : 0;
    if (session.options().json) {
      nlohmann::ordered_json entries = nlohmann::ordered_json::array();
      for (std::size_t i = skip; i < all.size(); ++i) {
        // JournalLine yields JSON as text; parsing it back nests the record as an object instead
        // of a quoted string, and lets writeFailed be added to it.
        entries.push_back(nlohmann::ordered_json::parse(JournalLine(all[i])));
        if (all[i].writeFailed) entries.back()["writeFailed"] = true;
      }
      session.PrintJson({{"entries", std::move(entries)}});
      return kExitOk;
    }
    std::string text = "id\ttime\tlink\twhat\twrites\tundoes\tfailed\n";
    for (std::size_t i = skip; i < all.size(); ++i) {
      const JournalEntry& entry = all[i];
      std::string writes;
      for (const JournalWrite& write : entry.writes) {
        writes += (writes.empty() ? "" : " ") + HexAddress(write.address) + "+" + std::to_string(write.after.size());
      }
      // What it did and changed, in the user's language.
      std::string what = DescribeEntryWithChanges(entry, all);
      if (!session.editor().JournaledHere(entry)) what += Phrase(KT("journal", "（別の接続）")).Render();
      // The fields must stay in the order of the header line above. A record that undoes nothing,
      // or did not fail, leaves its column empty but keeps the tab.
      text += std::to_string(entry.id) + "\t" + entry.time + "\t" + entry.link + "\t" + what + "\t" + writes + "\t" +
              (entry.undoes ? std::to_string(*entry.undoes) : "") + "\t" + (entry.writeFailed ? "failed" : "") + "\n";
    }
    session.Print(text);
    return kExitOk;
  }

 private:
  std::size_t count_ = 20;
};

class JournalUndo final : public Command {
 public:
  JournalUndo() : Command("journal", "undo", KT("cli", "記録IDを元に戻します（既定: まだ戻していない最新のもの）")) {}
  bool Writes() const override { return true; }

  void Define(CLI::App& app) override {
    Argument(AddNumber(app, "ID", {1}, [this](std::int64_t id) { id_ = id; }), KT("cli", "書込履歴の記録"),
             KT("cli", "記録のID"));
  }

  int Run(Session& session) override {
    // Must precede Undo's messages: until this call, Tell drops information messages.
    session.ConfirmationsAreOutput();
    switch (session.Told(session.editor().Undo(id_))) {
      case UndoOutcome::undone:
      // Memory that already holds the earlier value counts as success, so repeating an undo need
      // not fail a script.
      case UndoOutcome::alreadyBefore:
        return kExitOk;
      case UndoOutcome::changedSince:
      case UndoOutcome::refused:
      case UndoOutcome::failed:
        break;
    }
    return kExitFailed;
  }

 private:
  // Stays empty when no ID is given, and is handed to Undo that way.
  std::optional<std::int64_t> id_;
};

}  // namespace

void AddJournalCommands(Commands& commands) {
  commands.push_back(std::make_unique<JournalList>());
  commands.push_back(std::make_unique<JournalUndo>());
}

}  // namespace kaldor::cli
