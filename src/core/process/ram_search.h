#pragma once
// Finding the console's 2 MiB main RAM in an emulator's memory.
//
// Every readable region of at least 2 MiB but a file's read-only image (a
// program's or library's code and constants) is looked at, at every 16-byte
// aligned start (RAM need not start a mapping or a page: neighbouring
// mappings merge), except in memory whose pages the system says were never
// touched (private memory's own; shared memory's, that no view of it in the
// process has mapped): a start is read only where the part the check reads
// lies in pages in use, since the game's data has been written there. A
// start is a candidate when the game's check passes on the part of RAM it
// reads; the bytes the check implies are tried first, and the check itself
// only where they all pass. What a
// booted console keeps at 0x80 (the exception vector a retail kernel writes)
// does not decide anything, since an emulator's own kernel may leave it
// empty; a region where it stands but no game does is told apart: the
// emulator runs, the game is not loaded.
//
// Emulators keep copies of RAM (rewind, run-ahead, save states) that pass
// the same check. Views of one memory (the same memory file or shared
// memory at the same offset) count once, through a view whose whole range is
// writable when there is one. Of several candidates left, the live one is
// the one whose bytes change between two reads a few frames apart; when no
// candidate changes (a paused emulator) or several do, the search cannot
// tell and says so. Host addresses are never kept beyond a run: they change
// with every start of the emulator.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/console/ram_check.h"
#include "core/process/process_memory.h"
#include "core/support/link_progress.h"

namespace kaldor {

// The exception vector at 0x80 of a console booted by a retail kernel:
// lui k0,0; addiu k0,k0,0x0C80; jr k0; nop, least significant byte first.
inline constexpr std::uint32_t kBootVectorOffset = 0x80;
inline constexpr std::uint8_t kBootVector[16] = {0x00, 0x00, 0x1A, 0x3C, 0x80, 0x0C, 0x5A, 0x27,
                                                 0x08, 0x00, 0x40, 0x03, 0x00, 0x00, 0x00, 0x00};

enum class SearchEnd {
  found,        // ram holds where
  notFound,     // neither the game nor a booted console
  consoleOnly,  // a booted console, but not the game's ranch
  undecided,    // several candidates, none or several of them live
  stopped,      // the user stopped it
};

struct FoundRam {
  std::uint64_t host = 0;  // where main RAM's first byte lies in the process
  bool writable = false;   // the whole 2 MiB
  bool booted = false;     // the exception vector stands at 0x80
};

struct RamSearch {
  SearchEnd end = SearchEnd::notFound;
  std::optional<FoundRam> ram;
  std::size_t candidates = 0;     // places the check passed, views of one memory once
  std::size_t live = 0;           // of those, the ones seen changing
  std::uint64_t bytesLooked = 0;  // of the regions looked through
};

// Reports progress as steps of a hundredth of the regions' bytes, and stops
// when progress asks to. liveWait: between the two reads that tell the live
// copy (a few frames).
RamSearch FindConsoleRam(ProcessMemory& memory, const RamCheck& check, LinkProgress& progress,
                         std::chrono::milliseconds liveWait = std::chrono::milliseconds(100));

// Whether the check still passes on main RAM at host.
bool StillThere(ProcessMemory& memory, const RamCheck& check, std::uint64_t host);

}  // namespace kaldor
