/*
 * Settles which link the editor uses and what it is called in the status line. ReadSavedLink fills
 * gaps in the settings with defaults and leaves only the journal choice open, so ResolveLink can
 * fall back on a saved value wherever the command line gives none. ResolveLink checks each word
 * alone, then that they all speak of one link, and only then completes the plan; the first failure
 * comes back as a UsageError instead. DescribeLink works from such a finished plan, and
 * SavedLinkEntries writes the keys that ReadSavedLink reads.
 */
#include "core/editor/link_words.h"

#include <array>
#include <charconv>
#include <utility>

#include "core/gdb/gdb_console.h"
#include "core/support/file_replacement.h"
#include "core/support/host_port.h"
#include "core/support/text_scans.h"

namespace kaldor {
namespace {

constexpr std::string_view kSection = "Link";
constexpr std::string_view kKindKey = "Kind";
constexpr std::string_view kGdbKey = "Gdb";
constexpr std::string_view kRetroArchKey = "RetroArch";
constexpr std::string_view kVerifyKey = "Verify";
constexpr std::string_view kResumeKey = "Resume";
constexpr std::string_view kJournalKey = "Journal";
constexpr std::string_view kNoLink = "  リンクなし";

// ParseLinkKind tries just these, so a kind left out here could be neither named on the command
// line nor read back from the settings.
constexpr std::array kKinds = {LinkKind::port, LinkKind::sim, LinkKind::gdb, LinkKind::retroarch};

// A word of the command line and the link it belongs to.
struct KindWord {
  std::string word;
  LinkKind kind;
};

// The whole text must be the number: "12x" stops before its end, and a sign or a leading space is
// not taken at all. 0 and 4294967296, one more than 32 bits hold, are refused too.
std::optional<std::uint32_t> PositiveNumber(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0) {
    return std::nullopt;
  }
  return value;
}

// what follows には directly, so callers start it with a space where it begins with a Latin letter
// or a digit.
UsageError Expected(std::string_view word, std::string_view what, std::string_view given) {
  return {std::string(word) + " には" + std::string(what) + "を指定してください（「" + std::string(given) +
          "」は使えません）。"};
}

// Goes through char8_t so that the name stays UTF-8 even where the system's narrow encoding is
// another one.
std::string FileName(const std::string& utf8Path) {
  const std::u8string name = PathFromUtf8(utf8Path).filename().u8string();
  return {name.begin(), name.end()};
}

}  // namespace

// These names are also what the settings file holds. Changing one would make files already written
// with it read as port.
std::string_view LinkKindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::port: return "port";
    case LinkKind::sim: return "sim";
    case LinkKind::gdb: return "gdb";
    case LinkKind::retroarch: return "retroarch";
  }
  return "port";
}

std::optional<LinkKind> ParseLinkKind(std::string_view text) {
  for (const LinkKind kind : kKinds) {
    if (EqualsIgnoringCase(text, LinkKindName(kind))) return kind;
  }
  return std::nullopt;
}

std::string DefaultAddress(LinkKind kind) {
  switch (kind) {
    case LinkKind::gdb: return DefaultGdbPeer().text();
    case LinkKind::retroarch: return DefaultRetroArchPeer().text();
    default: return {};
  }
}

SavedLink ReadSavedLink(const IniText& file) {
  SavedLink saved;
  // A missing key and an unknown word both end as port.
  saved.kind = ParseLinkKind(file.Value(kSection, kKindKey).value_or("")).value_or(LinkKind::port);
  saved.gdb = file.Value(kSection, kGdbKey).value_or("");
  // A key with nothing after it counts as missing; value_or alone would keep the empty text. Other
  // text is kept unchecked, since ResolveLink examines only the addresses given on the command
  // line.
  if (saved.gdb.empty()) saved.gdb = DefaultAddress(LinkKind::gdb);
  saved.retroarch = file.Value(kSection, kRetroArchKey).value_or("");
  if (saved.retroarch.empty()) saved.retroarch = DefaultAddress(LinkKind::retroarch);
  saved.verify = file.ReadInt(kSection, kVerifyKey, 0) != 0;
  saved.resume = ParseResumeRule(file.Value(kSection, kResumeKey).value_or("")).value_or(ResumeRule::automatic);
  // Left empty unless the key holds a number. Empty means that no choice was saved, which is not
  // the same as a saved 0: ResolveLink then goes by the kind of link.
  if (const auto journal = file.Value(kSection, kJournalKey); journal && ParseIniInt(*journal)) {
    saved.journal = *ParseIniInt(*journal) != 0;
  }
  return saved;
}

std::vector<IniEntry> SavedLinkEntries(const SavedLink& link) {
  std::vector<IniEntry> entries = {
      {std::string(kSection), std::string(kKindKey), std::string(LinkKindName(link.kind))},
      {std::string(kSection), std::string(kGdbKey), link.gdb},
      {std::string(kSection), std::string(kRetroArchKey), link.retroarch},
      {std::string(kSection), std::string(kVerifyKey), link.verify ? "1" : "0"},
      {std::string(kSection), std::string(kResumeKey), std::string(ResumeRuleName(link.resume))},
  };
  // Written only when a choice was made. Writing the default here would turn it into a choice and
  // hold it for other kinds of link as well.
  if (link.journal) entries.push_back({std::string(kSection), std::string(kJournalKey), *link.journal ? "1" : "0"});
  return entries;
}

bool JournalByDefault(LinkKind kind) { return kind == LinkKind::gdb || kind == LinkKind::retroarch; }

std::variant<LinkPlan, UsageError> ResolveLink(const LinkWords& words, const SavedLink& saved) {
  LinkPlan plan;

  // Each value on its own first.
  std::optional<LinkKind> named;
  if (words.link) {
    named = ParseLinkKind(*words.link);
    if (!named) return Expected("--link", " port、sim、gdb のどれか", *words.link);
  }
  if (words.simPolls) {
    const auto polls = PositiveNumber(*words.simPolls);
    if (!polls) return Expected("--sim-polls", " 1 以上の整数", *words.simPolls);
    plan.simPolls = *polls;
  }
  if (words.simFault) {
    const auto fault = ParseSimFault(*words.simFault);
    if (!fault) {
      return Expected("--sim-fault", " busy=N、greet、greet-fail、magic、checksum、no-ok のどれか", *words.simFault);
    }
    plan.simFault = *fault;
  }
  // Parsed only as a check; the plan carries the text as it was given.
  if (words.gdb && !ParseHostPort(*words.gdb, DefaultGdbPeer())) {
    return Expected("--gdb", " HOST:PORT（例 127.0.0.1:2345）", *words.gdb);
  }
  if (words.retroarch && !ParseHostPort(*words.retroarch, DefaultRetroArchPeer())) {
    return Expected("--retroarch", " HOST:PORT（例 127.0.0.1:55355）", *words.retroarch);
  }
  std::optional<ResumeRule> resume;
  if (words.resume) {
    resume = ParseResumeRule(*words.resume);
    if (!resume) return Expected("--resume", " auto、always、never のどれか", *words.resume);
  }
  // Both words belong to the sim link, so the comparison of kinds below would let them pass
  // together.
  if (words.ram && words.demo) return UsageError{"--ram と --demo は一緒には使えません。"};

  // Then which links the words speak of: all must speak of one.
  std::vector<KindWord> said;
  if (named) said.push_back({"--link " + *words.link, *named});
  if (words.ram) said.push_back({"--ram", LinkKind::sim});
  if (words.demo) said.push_back({"--demo", LinkKind::sim});
  if (words.simPolls) said.push_back({"--sim-polls", LinkKind::sim});
  if (words.simFault) said.push_back({"--sim-fault", LinkKind::sim});
  if (words.gdb) said.push_back({"--gdb", LinkKind::gdb});
  if (words.retroarch) said.push_back({"--retroarch", LinkKind::retroarch});
  for (const KindWord& other : said) {
    if (other.kind != said.front().kind) {
      return UsageError{said.front().word + " と " + other.word +
                        " は別々の接続先の指定なので、一緒には使えません。"};
    }
  }

  // Any word that names a link beats the settings: --ram alone gives sim even when gdb is saved.
  plan.kind = said.empty() ? saved.kind : said.front().kind;
  // --resume does not choose the emulator, but it is a word of no other link.
  if (resume && plan.kind != LinkKind::gdb) {
    const std::string other = said.empty() ? "設定ファイルの接続先（" + std::string(LinkKindName(plan.kind)) + "）"
                                           : said.front().word;
    return UsageError{other + " と --resume は別々の接続先の指定なので、一緒には使えません。"};
  }
  plan.ramPath = words.ram.value_or("");
  // Both addresses are filled in whatever the kind; DescribeLink shows the one that belongs to it.
  plan.gdbAddress = words.gdb.value_or(saved.gdb);
  plan.retroarchAddress = words.retroarch.value_or(saved.retroarch);
  plan.resume = resume.value_or(saved.resume);
  // The command line can turn this on but not off: a saved 1 holds without the word.
  plan.verify = words.verify || saved.verify;
  // The command line comes first, then the settings, then the kind. With neither of the first two,
  // gdb gives true and sim false; a saved 0 gives false for gdb too.
  plan.journal = words.journal.value_or(saved.journal.value_or(JournalByDefault(plan.kind)));
  plan.journalFile = words.journalFile.value_or("");
  return plan;
}

std::variant<LinkPlan, UsageError> ResolveLink(const LinkWords& words, const std::string& iniPath) {
  return ResolveLink(words, ReadSavedLink(LoadSettings(iniPath).file));
}

LinkStatus DescribeLink(const LinkPlan& plan, const PortSettings& inForce, bool available) {
  LinkStatus status;
  status.state = available ? "" : std::string(kNoLink);
  switch (plan.kind) {
    case LinkKind::port:
      if (available) {
        const std::string retry = "RETRY:" + std::to_string(inForce.retryLimit);
        const std::string pair = PortStatusText(inForce);
        // The same facts in several wordings. With a retry limit of 3 the second starts "RETRY:3回"
        // and the third drops the 回.
        status.names = {ShowLinkStatus(inForce), retry + "回 " + pair, retry + " " + pair};
      } else {
        status.names = {PortStatusText(inForce)};
      }
      break;
    case LinkKind::sim:
      // The plan does not keep --demo itself; an empty path stands for it, so --link sim without
      // --ram shows DEMO as well.
      status.names = {plan.ramPath.empty() ? "DEMO" : "SIM:" + FileName(plan.ramPath)};
      break;
    case LinkKind::gdb:
      status.names = {"GDB:" + plan.gdbAddress};
      break;
    case LinkKind::retroarch:
      status.names = {"RA:" + plan.retroarchAddress};
      break;
  }
  return status;
}

}  // namespace kaldor
