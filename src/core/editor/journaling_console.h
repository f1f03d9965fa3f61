#pragma once
// A Console that journals every write before it is sent. The writes of an
// operation are held until it reads or ends; then the bytes they will
// replace are read in the same operation, the entry is appended to the
// journal and on the disk, and only then do the writes go out, in their
// order and as the calls they were. A journal that cannot be written stops
// the writes before anything is sent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/console/console.h"
#include "core/editor/journal.h"
#include "core/support/notifier.h"

namespace kaldor {

class JournalingConsole final : public Console {
 public:
  JournalingConsole(Console& inner, Journal& journal, Notifier& notifier)
      : inner_(inner), journal_(journal), notifier_(notifier) {}

  // How the next entries are named: the link, what is written in the user's
  // words, and for an undo the entry it undoes.
  void Describe(std::string link, std::string what, std::optional<std::int64_t> undoes = std::nullopt) {
    link_ = std::move(link);
    what_ = std::move(what);
    undoes_ = undoes;
  }

  Status read(std::uint32_t address, std::span<std::uint8_t> out) override;
  Status readMany(std::span<const ReadRange> ranges) override;
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) override;
  Status writeByte(std::uint32_t address, std::uint8_t value) override;
  Status writeWord32(std::uint32_t address, std::uint32_t value) override;
  Status finish() override;

 private:
  enum class Call { block, byte, word32 };
  struct Held {
    Call call;
    std::uint32_t address;
    std::vector<std::uint8_t> bytes;  // as they land in memory
  };

  // Journals and sends what is held.
  Status Flush();
  Status Hold(Call call, std::uint32_t address, std::vector<std::uint8_t> bytes);

  Console& inner_;
  Journal& journal_;
  Notifier& notifier_;
  std::string link_;
  std::string what_;
  std::optional<std::int64_t> undoes_;
  std::vector<Held> held_;
  Status failed_;  // the first failure of the current operation
};

}  // namespace kaldor
