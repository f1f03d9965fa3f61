/*
 * Describes the console links as data: one row per link, with its command words, page text,
 * address fields and the function that opens it. The words point at the members of LinkWords that
 * they set, so GiveWord and WordGiven handle them all without knowing any by name. Lists of words,
 * help texts and lists of link names are built from the same tables, so a new row in kLinks
 * appears in them by itself. The tables do not change at run time, and the pointers, spans and
 * references handed out refer into them.
 */
#include "core/editor/link_table.h"

#include <algorithm>
#include <array>

#include "core/editor/console_link.h"
#include "core/editor/editor_texts.h"
#include "core/gdb/gdb_console.h"
#include "core/retroarch/retroarch_console.h"

namespace kaldor {
namespace {

// Stands in the value name of --link and in its help text until WithKinds fills it in, so neither
// has to be edited when a link is added.
constexpr std::string_view kKinds = "{kinds}";

// Serves both the port and the sim row. The row itself is not passed on, so OpenCartridgeLink has
// to tell the two apart by the plan.
std::unique_ptr<ConsoleLink> OpenCartridge(const LinkRow&, const LinkPlan& plan, const PortSettings& inForce,
                                           LinkProgress& progress, Messages& messages) {
  return OpenCartridgeLink(plan, inForce, progress, messages);
}

// A word with a value; the link's own words choose it unless told otherwise.
constexpr LinkWord ValueWord(std::string_view name, std::string_view valueName, std::string_view helpId,
                             std::optional<std::string> LinkWords::*value, bool choosesLink = true) {
  // Each of the three builders here sets just one of value, flag and choice. GiveWord and
  // WordGiven tell the sorts of word apart by which of these pointers is not null.
  LinkWord word;
  word.name = name;
  word.valueName = valueName;
  word.helpId = helpId;
  word.value = value;
  word.choosesLink = choosesLink;
  return word;
}

constexpr LinkWord SwitchWord(std::string_view name, std::string_view helpId, bool LinkWords::*flag) {
  LinkWord word;
  word.name = name;
  word.helpId = helpId;
  word.flag = flag;
  return word;
}

// One of two switches that set the same choice, each its own way.
constexpr LinkWord ChoiceWord(std::string_view name, std::string_view helpId, std::optional<bool> LinkWords::*choice,
                              bool value, std::string_view excludes = {}) {
  LinkWord word;
  word.name = name;
  word.helpId = helpId;
  // The target is an optional, so "not given" stays distinct from both a chosen true and a chosen
  // false.
  word.choice = choice;
  word.choiceValue = value;
  word.excludes = excludes;
  return word;
}

constexpr std::array kSimWords = {
    SwitchWord("--demo", "link.demo", &LinkWords::demo),
    ValueWord("--ram", "FILE", "link.ram", &LinkWords::ram),
    ValueWord("--sim-polls", "K", "link.sim-polls", &LinkWords::simPolls),
    ValueWord("--sim-fault", "FAULT", "link.sim-fault",
              &LinkWords::simFault),
};

// --resume only adjusts the GDB link and does not select it, hence the false; CommandLineLinkWords
// lists it after the words that do choose a link.
constexpr std::array kGdbWords = {
    ValueWord("--gdb", "HOST:PORT", "link.gdb", &LinkWords::gdb),
    ValueWord("--resume", "auto|always|never", "link.resume", &LinkWords::resume,
              false),
};

constexpr std::array kRetroArchWords = {
    ValueWord("--retroarch", "HOST:PORT", "link.retroarch",
              &LinkWords::retroarch),
};

// The order of the rows is the order of the names in help texts and of the words on the command
// line, and the first row is what LinkRowOf falls back to. The settings page has its own order
// through pagePlace: port, gdb, retroarch, sim. Rows without a network address leave defaultPeer,
// settingsKey, savedAddress, planAddress, listener and door null or empty together, so check these
// before following them.
const std::array kLinks = {
    LinkRow{.kind = LinkKind::port,
            .name = "port",
            .words = {},
            .pageText = &EditorText("link.page.port"),
            .pagePlace = 0,
            .journalByDefault = false,
            .resumes = false,
            .defaultPeer = nullptr,
            .settingsKey = {},
            .savedAddress = nullptr,
            .planAddress = nullptr,
            .listener = nullptr,
            .door = nullptr,
            .statusPrefix = {},
            .statusAlone = {},
            .open = OpenCartridge},
    LinkRow{.kind = LinkKind::sim,
            .name = "sim",
            .words = kSimWords,
            .pageText = &EditorText("link.page.sim"),
            .pagePlace = 3,
            .journalByDefault = false,
            .resumes = false,
            .defaultPeer = nullptr,
            .settingsKey = {},
            .savedAddress = nullptr,
            .planAddress = nullptr,
            .listener = nullptr,
            .door = nullptr,
            .statusPrefix = "SIM:",
            .statusAlone = "DEMO",
            .open = OpenCartridge},
    LinkRow{.kind = LinkKind::gdb,
            .name = "gdb",
            .words = kGdbWords,
            .pageText = &EditorText("link.page.gdb"),
            .pagePlace = 1,
            .journalByDefault = true,
            .resumes = true,
            .defaultPeer = DefaultGdbPeer,
            .settingsKey = "Gdb",
            .savedAddress = &SavedLink::gdb,
            .planAddress = &LinkPlan::gdbAddress,
            .listener = &EditorText("link.gdb.listener"),
            .door = &EditorText("link.gdb.door"),
            .statusPrefix = "GDB:",
            .statusAlone = {},
            .open = [](const LinkRow& row, const LinkPlan& plan, const PortSettings&, LinkProgress& progress,
                       Messages& messages) {
              // Only this link is handed the plan's resume choice, which agrees with resumes being
              // true in this row alone.
              return OpenEmulatorLink<GdbConsole>(row, plan, progress, messages, plan.resume);
            }},
    LinkRow{.kind = LinkKind::retroarch,
            .name = "retroarch",
            .words = kRetroArchWords,
            .pageText = &EditorText("link.page.retroarch"),
            .pagePlace = 2,
            .journalByDefault = true,
            .resumes = false,
            .defaultPeer = DefaultRetroArchPeer,
            .settingsKey = "RetroArch",
            .savedAddress = &SavedLink::retroarch,
            .planAddress = &LinkPlan::retroarchAddress,
            .listener = &EditorText("link.retroarch.listener"),
            .door = &EditorText("link.retroarch.door"),
            .statusPrefix = "RA:",
            .statusAlone = {},
            .open = [](const LinkRow& row, const LinkPlan& plan, const PortSettings&, LinkProgress& progress,
                       Messages& messages) { return OpenEmulatorLink<RetroArchConsole>(row, plan, progress, messages); }},
};

// Kept outside the rows because it can name any of them. Its value name comes out as
// "port|sim|gdb|retroarch".
constexpr LinkWord kLinkWord = ValueWord("--link", kKinds, "link.link",
                                         &LinkWords::link);

// Words that belong to no single link. --journal and --no-journal write the same optional with
// opposite values, and the second names the first as excluded, so the pair is recorded once.
constexpr std::array kCommonWords = {
    SwitchWord("--verify", "link.verify", &LinkWords::verify),
    ChoiceWord("--journal", "link.journal", &LinkWords::journal,
               true),
    ChoiceWord("--no-journal", "link.no-journal", &LinkWords::journal, false, "--journal"),
    ValueWord("--journal-file", "FILE", "link.journal-file", &LinkWords::journalFile),
};

// text with "{kinds}" standing for every link's name.
std::string WithKinds(std::string_view text, std::string_view separator, std::string_view lastSeparator) {
  std::string result(text);
  // Replaces the first mark only; a text without one comes back unchanged.
  if (const auto at = result.find(kKinds); at != std::string::npos) {
    result.replace(at, kKinds.size(), LinkKindList(separator, lastSeparator));
  }
  return result;
}

}  // namespace

std::span<const LinkRow> LinkTable() { return kLinks; }

const LinkRow& LinkRowOf(LinkKind kind) {
  const auto row = std::find_if(kLinks.begin(), kLinks.end(), [kind](const LinkRow& r) { return r.kind == kind; });
  // A kind without a row gives the port row, so the reference is valid for whatever value comes
  // in.
  return row != kLinks.end() ? *row : kLinks.front();
}

std::vector<const LinkRow*> SettingsPageLinks() {
  std::vector<const LinkRow*> rows;
  for (const LinkRow& row : kLinks) rows.push_back(&row);
  // std::sort does not keep equal elements in order, so each row needs a pagePlace of its own for
  // the page's order to be fixed.
  std::sort(rows.begin(), rows.end(), [](const LinkRow* a, const LinkRow* b) { return a->pagePlace < b->pagePlace; });
  return rows;
}

const LinkWord& LinkChoiceWord() { return kLinkWord; }

std::span<const LinkWord> CommonLinkWords() { return kCommonWords; }

std::vector<const LinkWord*> CommandLineLinkWords() {
  std::vector<const LinkWord*> words = {&kLinkWord};
  // Two passes over the rows put the words that choose a link before those that only adjust one:
  // --retroarch comes before --resume, although the gdb row stands earlier in the table. --link
  // leads the list and the common words end it.
  for (const bool choosing : {true, false}) {
    for (const LinkRow& row : kLinks) {
      for (const LinkWord& word : row.words) {
        if (word.choosesLink == choosing) words.push_back(&word);
      }
    }
  }
  for (const LinkWord& word : kCommonWords) words.push_back(&word);
  return words;
}

std::string WordValueName(const LinkWord& word) { return WithKinds(word.valueName, "|", "|"); }

std::string WordHelp(const LinkWord& word, Language language) {
  for (const Text& text : kLinkWordTexts) {
    if (text.key != word.helpId) continue;
    const bool english = language == Language::en;
    // For --link the English help reads "port, sim, gdb or retroarch", while the Japanese one uses
    // the same mark throughout.
    return WithKinds(text.In(language), english ? ", " : "、", english ? " or " : "、");
  }
  // A help id without a text falls back to the word's own name, so the help line is not left
  // blank.
  return std::string(word.name);
}

// The value matters only to words that take one; switches ignore it. A word given twice keeps the
// later value, and --no-journal after --journal leaves false, since excludes is not looked at
// here.
void GiveWord(LinkWords& words, const LinkWord& word, std::string_view value) {
  if (word.value != nullptr) words.*word.value = std::string(value);
  if (word.flag != nullptr) words.*word.flag = true;
  if (word.choice != nullptr) words.*word.choice = word.choiceValue;
}

bool WordGiven(const LinkWords& words, const LinkWord& word) {
  if (word.value != nullptr) return (words.*word.value).has_value();
  if (word.flag != nullptr) return words.*word.flag;
  // An empty optional equals neither true nor false, so with no journal switch given both report
  // false. After --no-journal the stored false matches that word and not --journal.
  if (word.choice != nullptr) return words.*word.choice == word.choiceValue;
  return false;
}

std::string LinkKindList(std::string_view separator, std::string_view lastSeparator) {
  std::string list;
  for (std::size_t i = 0; i < kLinks.size(); ++i) {
    // The separator goes before each name but the first, and the last name gets its own. With ", "
    // and " or " the four rows take ", " before sim and gdb and " or " before retroarch; a single
    // row would get none.
    if (i > 0) list += i + 1 == kLinks.size() ? lastSeparator : separator;
    list += kLinks[i].name;
  }
  return list;
}

}  // namespace kaldor
