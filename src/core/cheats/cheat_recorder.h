#pragma once
// A Console that keeps writes as a memory edit instead of sending them. Reads
// go to the console; each write's bytes before are read in its operation,
// together with the other byte of every halfword it touches only in part, so
// that a 16-bit condition can name the halfword's old value.

#include <vector>

#include "core/cheats/cheat_codes.h"
#include "core/console/write_holding_console.h"

namespace kaldor {

class CheatRecorder final : public WriteHoldingConsole {
 public:
  // Writes land in edit: a byte seen before keeps its first bytes before.
  CheatRecorder(Console& inner, MemoryEdit& edit) : WriteHoldingConsole(inner), edit_(edit) {}

 private:
  Status Release(std::vector<HeldWrite>& writes) override;

  MemoryEdit& edit_;
};

}  // namespace kaldor
