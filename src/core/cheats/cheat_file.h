#pragma once
// Edits of the game as cheats, in the form each emulator reads: bare codes,
// or RetroArch's, DuckStation's, PCSX's or ePSXe's cheat file. Text is UTF-8
// without a byte order mark (RetroArch ignores a whole file that starts
// with one), lines end in LF.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/cheats/cheat_codes.h"
#include "core/cheats/cheat_formats.h"

namespace kaldor {

enum class CheatMode {
  once,  // the write happens once: a condition on the old value before each write (DuckStation: Manual)
  hold,  // the value is held every frame (DuckStation: EndFrame)
};

// One edit, named in the user's words ("資金 1,000,000"); the file calls it
// "kaldor <name>".
struct Cheat {
  std::string name;
  MemoryEdit edit;
};

// Beetle PSX takes at most this many lines per cheat; a longer edit becomes
// several cheats, "(1/3)" and so on after the name. A condition and its
// write stay in the same cheat.
inline constexpr std::size_t kMostLinesPerCheat = 32;

// The whole text of the output: every cheat with a code, in order.
std::string RenderCheats(std::span<const Cheat> cheats, CheatFormat format, CheatMode mode);

// True when no cheat changes any byte: the output would hold no code.
bool NoCode(std::span<const Cheat> cheats);

// Where the emulator looks for such a file and what to switch on, for the
// message after saving one.
const Text& WhereCheatsGo(CheatFormat format);

}  // namespace kaldor
