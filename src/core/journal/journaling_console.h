#pragma once
// A Console that journals every write before it is sent: the writes of an
// operation are held until it reads or ends, the bytes they will replace are
// read in the same operation, the entry is appended to the journal and on
// the disk, and only then do the writes go out, in their order and as the
// calls they were. A journal that cannot be written stops the writes before
// anything is sent.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/console/write_holding_console.h"
#include "core/journal/journal.h"
#include "core/support/message.h"

namespace kaldor {

class JournalingConsole final : public WriteHoldingConsole {
 public:
  JournalingConsole(Console& inner, Journal& journal, Messages& messages)
      : WriteHoldingConsole(inner), journal_(journal), messages_(messages) {}

  // How the next entries are named: the link (as it is named when the
  // entry is made), what is written (in Japanese, and in no language), and
  // for an undo the entry it undoes.
  void Describe(std::function<std::string()> link, std::string what, JournalWhat kind = {},
                std::optional<std::int64_t> undoes = std::nullopt) {
    link_ = std::move(link);
    what_ = std::move(what);
    kind_ = std::move(kind);
    undoes_ = undoes;
  }

 private:
  Status Release(std::vector<HeldWrite>& writes) override;

  Journal& journal_;
  Messages& messages_;
  std::function<std::string()> link_;
  std::string what_;
  JournalWhat kind_;
  std::optional<std::int64_t> undoes_;
};

}  // namespace kaldor
