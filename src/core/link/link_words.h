#pragma once
// Which link a run of either program goes through: the words its command
// line gave, checked and resolved against the settings file by one rule.
// What each kind of link has of its own is in its row of link_table.h.
//
//   1. --link KIND names the link.
//   2. Without it, the words of one link choose it: --ram, --demo,
//      --sim-polls and --sim-fault the simulated console, --gdb an
//      emulator's GDB server, --retroarch RetroArch's command port.
//   3. With no link word at all, the settings file's [Link] Kind; without
//      one, the cartridge on the port pair.
//   4. The simulated console without --ram runs the demo game; --ram with
//      --demo is an error.
//   5. Words of two different links are an error that names both; --resume
//      belongs to the emulator's GDB link but does not choose it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/cartridge/sim_cartridge.h"
#include "core/gdb/gdb_console.h"
#include "core/retroarch/retroarch_console.h"
#include "core/settings/ini_file.h"
#include "core/settings/port_settings.h"
#include "core/support/language.h"

namespace kaldor {

enum class LinkKind { port, sim, gdb, retroarch, process };

// "port", "sim", "gdb", "retroarch", "process": the names --link and the settings file
// use.
std::string_view LinkKindName(LinkKind kind);
// Any case; nullopt for another word.
std::optional<LinkKind> ParseLinkKind(std::string_view text);

// Where an emulator's server listens unless told otherwise: HOST:PORT
// (empty for links without an address).
std::string DefaultAddress(LinkKind kind);

// What a command line said about the link, as typed; absent words are empty.
struct LinkWords {
  std::optional<std::string> link;         // --link KIND
  std::optional<std::string> ram;          // --ram FILE
  bool demo = false;                       // --demo
  std::optional<std::string> simPolls;     // --sim-polls K
  std::optional<std::string> simFault;     // --sim-fault FAULT
  std::optional<std::string> gdb;          // --gdb HOST:PORT
  std::optional<std::string> retroarch;    // --retroarch HOST:PORT
  std::optional<std::string> process;      // --process NAME|PID
  std::optional<std::string> resume;       // --resume auto|always|never
  bool verify = false;                     // --verify
  std::optional<bool> journal;             // --journal, --no-journal
  std::optional<std::string> journalFile;  // --journal-file FILE
};

// Section [Link] of the settings file.
struct SavedLink {
  LinkKind kind = LinkKind::port;             // Kind (port when absent or unknown)
  std::string gdb;                            // Gdb: HOST:PORT (the default when absent)
  std::string retroarch;                      // RetroArch: HOST:PORT (the default when absent)
  std::string process;                        // Process: the emulator's program name (empty: every emulator's)
  bool verify = false;                        // Verify=1: read every write back
  ResumeRule resume = ResumeRule::automatic;  // Resume: auto, always or never
  std::optional<bool> journal;                // Journal: 1 or 0; absent, as the link's kind has it

  friend bool operator==(const SavedLink&, const SavedLink&) = default;
};

SavedLink ReadSavedLink(const IniText& file);
// The keys that save it, for the settings button's one write.
std::vector<IniEntry> SavedLinkEntries(const SavedLink& link);
// Every empty address replaced by the one its server listens on by default.
SavedLink WithDefaultAddresses(SavedLink link);

// The link to open, every word checked.
struct LinkPlan {
  LinkKind kind = LinkKind::port;
  std::string ramPath;                        // sim: the RAM image; empty for the demo game (never written back)
  std::uint32_t simPolls = 1;                 // sim: busy polls before each answer
  SimFault simFault;                          // sim
  std::string gdbAddress;                     // gdb: HOST:PORT as given (checked when the link opens)
  std::string retroarchAddress;               // retroarch: HOST:PORT as given (checked when the link opens)
  std::string process;                        // process: NAME or PID as given (empty: every emulator's)
  ResumeRule resume = ResumeRule::automatic;  // gdb: whether the game runs on after an operation
  bool verify = false;                        // read every write back within its operation
  bool journal = false;                       // journal every write, so that it can be undone
  std::string journalFile;                    // empty: beside the settings file

  friend bool operator==(const LinkPlan&, const LinkPlan&) = default;
};

// The saved link as a plan to open (the simulated console: the demo game).
LinkPlan PlanFromSaved(const SavedLink& saved);
// The other way, as the settings page shows the link in force: its kind,
// its address and resume rule, the checks in force; the addresses of the
// other links stay saved's.
SavedLink SavedFromPlan(const LinkPlan& plan, SavedLink saved);
// Whether saved names the link the plan opens, so that saving it need not
// replace that link. The page knows the simulated console only as the demo:
// it names the simulation over a RAM file as well.
bool NamesLinkInForce(const SavedLink& saved, const LinkPlan& plan);

// A command line that cannot be run as it stands: what to tell the user.
struct UsageError {
  std::string text;
};

std::variant<LinkPlan, UsageError> ResolveLink(const LinkWords& words, const SavedLink& saved);

// Whether writes are journaled unless told otherwise: on the emulator links,
// where kaldor's writes meet a running game, and not on the cartridge and the
// simulated console, whose exchanges stay the protocol's own.
bool JournalByDefault(LinkKind kind);
// The same against the settings file at iniPath (read, never written).
std::variant<LinkPlan, UsageError> ResolveLink(const LinkWords& words, const std::string& iniPath);

// How the status line names the link in force: the cartridge keeps the old
// program's "RETRY:2000回  PORT:$320" ("RETRY:2000  PORT:$320" in English);
// the others "GDB:host:port", "RA:host:port", "DEMO", "SIM:file". A link that
// could not be bound adds "  リンクなし" ("  no link"), and the cartridge then
// shows only its pair to leave room for it. The journal records the name in
// Japanese, whatever the language in force.
struct LinkStatus {
  // The name, then shorter forms of it for a line too narrow for it
  // ("RETRY:32767 PORT:$378"); the first that fits is shown.
  std::vector<std::string> names;
  std::string state;  // empty, or "  リンクなし"
};
LinkStatus DescribeLink(const LinkPlan& plan, const PortSettings& inForce, bool available,
                        Language language = CurrentLanguage());

}  // namespace kaldor
