#pragma once
// Every kind of link in one table: the command-line words that choose it
// and their help, its name for --link and the settings file, its line on the
// settings page, the emulator's address and where it is kept, how the status
// line names it, and how it is opened. Both programs declare their command
// lines from here; ResolveLink, the settings file and ConsoleLink::Open read
// it.
//
// A new kind of link is its console in a folder of its own, a value of
// LinkKind, its row in link_table.cpp, and, when it has an address, a field
// for that address in LinkWords, SavedLink and LinkPlan.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/link_words.h"
#include "core/settings/port_settings.h"
#include "core/settings/settings_keys.h"
#include "core/support/host_port.h"
#include "core/support/language.h"
#include "core/support/link_progress.h"
#include "core/support/message.h"

namespace kaldor {

class ConsoleLink;
struct LinkRow;

// A word of the command line about the link, as both programs declare it.
struct LinkWord {
  std::string_view name;       // "--gdb": as typed, and as a usage error names it
  std::string_view valueName;  // "HOST:PORT" as --help shows it; empty for a switch (see WordValueName)
  Text help;                   // what --help says of it (see WordHelp)
  // Where LinkWords keeps it: a value as typed, a switch, or one side of a
  // pair of switches that set the same choice either way.
  std::optional<std::string> LinkWords::*value = nullptr;
  bool LinkWords::*flag = nullptr;
  std::optional<bool> LinkWords::*choice = nullptr;
  bool choiceValue = false;
  // The other switch of such a pair, which both programs refuse beside it.
  std::string_view excludes;
  // A word of one link that does not choose it (--resume): still refused
  // on any other link.
  bool choosesLink = true;
};

// Builds the link of the plan; nullptr when it cannot be built at all, with
// why as the last message.
using LinkOpener = std::unique_ptr<ConsoleLink> (*)(const LinkRow& row, const LinkPlan& plan,
                                                    const PortSettings& inForce, LinkProgress& progress,
                                                    Messages& messages);

struct LinkRow {
  LinkKind kind;
  std::string_view name;            // --link's word and [Link] Kind's value
  std::span<const LinkWord> words;  // its own words; the first of a link with an address gives it
  Text pageText;                    // its line in the settings page's list of links
  int pagePlace;                    // where that line stands in the list, from 0
  bool journalByDefault;            // writes are journaled unless told otherwise
  bool resumes;                     // --resume and [Link] Resume apply to it
  // The address of a link to a server; links without one leave these empty.
  HostPort (*defaultPeer)();
  std::optional<SettingsKey> addressKey;  // the key of its address in the settings file (none: no address)
  std::string SavedLink::*savedAddress;
  std::string LinkPlan::*planAddress;
  Text listener;  // who listens there, for the message about an address that cannot be used (none: empty)
  Text door;      // how to switch the emulator's side on (the settings page's "?"; none: empty)
  // The status line: the prefix before the address or the RAM file's name,
  // and the name of a link with neither (the simulated console's demo game,
  // the process link without a process named).
  std::string_view statusPrefix;
  std::string_view statusAlone;
  // Its operations wait on something outside kaldor (an emulator's server,
  // a search of an emulator's memory), which the user may stop.
  bool stoppable;
  LinkOpener open;
  // The status line and the journal name it by what it found
  // (ConsoleLink::peerName), which the plan alone does not say: an undo
  // finds it before it looks for the entry.
  bool namedByPeer = false;
};

// A link whose waits the user can stop.
inline bool WaitsForPeer(const LinkRow& row) { return row.stoppable; }

// Every link, port first: the order of --help, of "port, sim, gdb or
// retroarch", and of the words a usage error names.
std::span<const LinkRow> LinkTable();
const LinkRow& LinkRowOf(LinkKind kind);
// The settings page's list, in its order.
std::vector<const LinkRow*> SettingsPageLinks();

// --link itself.
const LinkWord& LinkChoiceWord();
// The words that belong to no one link: --verify and the journal's.
std::span<const LinkWord> CommonLinkWords();
// Every word in the order both programs' --help lists them: --link, the
// words that choose a link, the other words of a link, the common words.
std::vector<const LinkWord*> CommandLineLinkWords();

// The value's name and the help text as --help shows them: "{kinds}" in a
// value's name and %1 in a help text stand for every link's name
// ("port|sim|gdb|retroarch|process", "port, sim, gdb, retroarch or process").
std::string WordValueName(const LinkWord& word);
std::string WordHelp(const LinkWord& word, Language language = CurrentLanguage());

// Records a word found on a command line (value: as typed, empty for a
// switch), and whether words holds it.
void GiveWord(LinkWords& words, const LinkWord& word, std::string_view value);
bool WordGiven(const LinkWords& words, const LinkWord& word);

// Every link's name joined by separator, the last two by lastSeparator.
std::string LinkKindList(std::string_view separator, std::string_view lastSeparator);

}  // namespace kaldor
