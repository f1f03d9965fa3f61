#pragma once
// Every form cheat codes can be saved in, once: the word kaldor-cli's
// --cheat takes, the file type the window's save dialog offers, the suffix a
// name typed without one gets, and where the emulator looks for such a file.

#include <span>
#include <string>
#include <string_view>

#include "core/support/catalogue.h"

namespace kaldor {

enum class CheatFormat {
  codes,        // one code per line, as typed into an emulator or a cheat cartridge
  retroarch,    // cheats = N, cheatK_desc/_code/_enable; codes joined by '+'
  duckstation,  // [name], Author, Description, Type, Activation, then the codes
  pcsx,         // PCSX-R / PCSX ReARMed: [*name] (enabled), then the codes
  epsxe,        // #name, then the codes
};

struct CheatFileType {
  CheatFormat format;
  std::string_view key;       // --cheat FORMAT
  std::string_view emulator;  // whose file it is, the name of its type in the save dialog; empty for bare codes
  std::string_view suffix;    // given to a name typed without one
  bool bareCodes;             // no emulator's file: the dialog offers it after the emulators'
  Text where;                 // where the emulator looks for the file and what to switch on
};

// In the order of CheatFormat, as --cheat lists them.
std::span<const CheatFileType> CheatFileTypes();

// The save dialog's file type with its pattern, in the language in force:
// "RetroArch (*.cht)", "コードのみ、1行に1つ (*.txt)".
std::string CheatFilter(const CheatFileType& type);

// The row of a format.
const CheatFileType& CheatFileTypeOf(CheatFormat format);

}  // namespace kaldor
