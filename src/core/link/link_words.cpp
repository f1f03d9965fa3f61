/*
 * Turns the words of a command line and the [Link] section of the settings file into the one
 * LinkPlan to open, and a plan back into settings. ReadSavedLink gives a SavedLink, and
 * ResolveLink checks the words against it, builds a plan with PlanFromSaved and lays the words
 * over that; SavedFromPlan and SavedLinkEntries lead the other way. Fields that belong to one link
 * are reached through the member pointers in its LinkTable row, so most functions loop over rows
 * instead of switching on the kind. Nothing is kept between calls.
 */
#include "core/link/link_words.h"

#include <charconv>
#include <initializer_list>
#include <utility>

#include "core/link/link_table.h"
#include "core/settings/settings_keys.h"
#include "core/gdb/gdb_console.h"
#include "core/support/file_replacement.h"
#include "core/support/host_port.h"
#include "core/support/text_scans.h"

namespace kaldor {
namespace {

// ReadSavedLink and SavedLinkEntries share these names, so what one writes the other finds. The
// section comes from the linkKind row alone and is used for the other keys too, the addresses
// included.
constexpr std::string_view kSection = KeyRow(SettingsKey::linkKind).section;
constexpr std::string_view kKindKey = KeyRow(SettingsKey::linkKind).key;
constexpr std::string_view kVerifyKey = KeyRow(SettingsKey::verify).key;
constexpr std::string_view kResumeKey = KeyRow(SettingsKey::resume).key;
constexpr std::string_view kJournalKey = KeyRow(SettingsKey::journal).key;

// A word of the command line and the link it belongs to.
struct KindWord {
  // As a usage error shows it: "--link gdb" with its value, or a bare "--gdb".
  std::string word;
  LinkKind kind;
};

// The whole text must be a decimal number from 1 to 4294967295: "12x" stops before the end,
// "4294967296" is out of range, and "0", "-1", "+1" and the empty text give nullopt as well.
std::optional<std::uint32_t> PositiveNumber(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0) {
    return std::nullopt;
  }
  return value;
}

// Usage errors are rendered at once, in the language in force: they are
// shown before anything else happens.
UsageError Expected(std::string_view word, Phrase what, std::string_view given) {
  return {Phrase(KT("link", "%1 には%2を指定してください（「%3」は使えません）。"),
                 {std::string(word), std::move(what), std::string(given)})
              .Render()};
}

// words as "a、b、c" or "a, b, c".
Phrase OneOf(std::initializer_list<std::string_view> words) {
  std::string list;
  for (const std::string_view word : words) {
    // The joined list enters the phrase as finished text, so its separator has to be put into the
    // language in force here.
    if (!list.empty()) list += KT("link", "、").In(CurrentLanguage());
    list += word;
  }
  return {KT("link", " %1 のどれか"), {list}};
}

// The first side is a Phrase because it can be the link the settings file names, not only a word
// as typed.
UsageError TwoLinks(Phrase one, std::string_view other) {
  return {Phrase(KT("link", "%1 と %2 は別々の接続先の指定なので、一緒には使えません。"),
                 {std::move(one), std::string(other)})
              .Render()};
}

// The address the command line gave a link that has one: its first word's.
const std::optional<std::string>& GivenAddress(const LinkWords& words, const LinkRow& row) {
  // Only for a row that has words and whose first word keeps a value; callers test defaultPeer or
  // planAddress before they ask. The reference points into words.
  return words.*row.words.front().value;
}

// u8string gives char8_t units, which std::string does not take directly, so the UTF-8 bytes are
// copied one by one.
std::string FileName(const std::string& utf8Path) {
  const std::u8string name = PathFromUtf8(utf8Path).filename().u8string();
  return {name.begin(), name.end()};
}

}  // namespace

std::string_view LinkKindName(LinkKind kind) { return LinkRowOf(kind).name; }

std::optional<LinkKind> ParseLinkKind(std::string_view text) {
  for (const LinkRow& row : LinkTable()) {
    if (EqualsIgnoringCase(text, row.name)) return row.kind;
  }
  return std::nullopt;
}

std::string DefaultAddress(LinkKind kind) {
  const LinkRow& row = LinkRowOf(kind);
  return row.defaultPeer != nullptr ? row.defaultPeer().text() : std::string();
}

// A row with an address field but no defaultPeer gets an empty string from DefaultAddress, so its
// field stays empty.
SavedLink WithDefaultAddresses(SavedLink link) {
  for (const LinkRow& row : LinkTable()) {
    if (row.savedAddress != nullptr && (link.*row.savedAddress).empty()) {
      link.*row.savedAddress = DefaultAddress(row.kind);
    }
  }
  return link;
}

SavedLink ReadSavedLink(const IniText& file) {
  SavedLink saved;
  saved.kind = ParseLinkKind(file.Value(kSection, kKindKey).value_or("")).value_or(LinkKind::port);
  // A row with savedAddress must have addressKey too: it is dereferenced without a test, here and
  // in SavedLinkEntries.
  for (const LinkRow& row : LinkTable()) {
    if (row.savedAddress != nullptr)
      saved.*row.savedAddress = file.Value(kSection, KeyRow(*row.addressKey).key).value_or("");
  }
  saved.verify = file.ReadInt(kSection, kVerifyKey, 0) != 0;
  saved.resume = ParseResumeRule(file.Value(kSection, kResumeKey).value_or("")).value_or(ResumeRule::automatic);
  // Absent or not a number leaves journal unset, which differs from 0: unset lets the kind's
  // default decide in PlanFromSaved, 0 switches the journal off on any kind.
  if (const auto journal = file.Value(kSection, kJournalKey); journal && ParseIniInt(*journal)) {
    saved.journal = *ParseIniInt(*journal) != 0;
  }
  return WithDefaultAddresses(std::move(saved));
}

std::vector<IniEntry> SavedLinkEntries(const SavedLink& link) {
  const std::string section(kSection);
  std::vector<IniEntry> entries = {{section, std::string(kKindKey), std::string(LinkKindName(link.kind))}};
  for (const LinkRow& row : LinkTable()) {
    if (row.savedAddress != nullptr)
      entries.push_back({section, std::string(KeyRow(*row.addressKey).key), link.*row.savedAddress});
  }
  entries.push_back({section, std::string(kVerifyKey), link.verify ? "1" : "0"});
  entries.push_back({section, std::string(kResumeKey), std::string(ResumeRuleName(link.resume))});
  // An unset choice gives no entry, so the kind's default is not written down as if the user had
  // chosen it.
  if (link.journal) entries.push_back({section, std::string(kJournalKey), *link.journal ? "1" : "0"});
  return entries;
}

bool JournalByDefault(LinkKind kind) { return LinkRowOf(kind).journalByDefault; }

// Copies the addresses of all links, not just the chosen one's. The RAM path, simulation settings
// and journal file have no saved counterpart and keep LinkPlan's defaults.
LinkPlan PlanFromSaved(const SavedLink& saved) {
  LinkPlan plan;
  plan.kind = saved.kind;
  for (const LinkRow& row : LinkTable()) {
    if (row.planAddress != nullptr) plan.*row.planAddress = saved.*row.savedAddress;
  }
  plan.resume = saved.resume;
  plan.verify = saved.verify;
  plan.journal = saved.journal.value_or(JournalByDefault(saved.kind));
  return plan;
}

SavedLink SavedFromPlan(const LinkPlan& plan, SavedLink saved) {
  const LinkRow& row = LinkRowOf(plan.kind);
  saved.kind = plan.kind;
  if (row.planAddress != nullptr) saved.*row.savedAddress = plan.*row.planAddress;
  // On a link without a resume rule the plan's value means nothing, so the saved one is kept.
  if (row.resumes) saved.resume = plan.resume;
  saved.verify = plan.verify;
  saved.journal = plan.journal;
  return saved;
}

// Addresses are compared as text, so two spellings of one host count as different links. Verify
// and journal are left out, as they do not say which link it is.
bool NamesLinkInForce(const SavedLink& saved, const LinkPlan& plan) {
  if (saved.kind != plan.kind) return false;
  const LinkRow& row = LinkRowOf(plan.kind);
  if (row.planAddress != nullptr && saved.*row.savedAddress != plan.*row.planAddress) return false;
  return !row.resumes || saved.resume == plan.resume;
}

// Returns the first error found: bad values come before words that conflict, and the plan is built
// only once both checks have passed.
std::variant<LinkPlan, UsageError> ResolveLink(const LinkWords& words, const SavedLink& saved) {
  // Each value on its own first.
  std::optional<LinkKind> named;
  if (words.link) {
    named = ParseLinkKind(*words.link);
    if (!named) {
      const std::string_view separator = KT("link", "、").In(CurrentLanguage());
      return Expected("--link", {KT("link", " %1 のどれか"), {LinkKindList(separator, separator)}}, *words.link);
    }
  }
  std::uint32_t simPolls = 1;
  if (words.simPolls) {
    const auto polls = PositiveNumber(*words.simPolls);
    if (!polls) return Expected("--sim-polls", KT("link", " 1 以上の整数"), *words.simPolls);
    simPolls = *polls;
  }
  SimFault simFault;
  if (words.simFault) {
    const auto fault = ParseSimFault(*words.simFault);
    if (!fault) {
      return Expected("--sim-fault", OneOf({"busy=N", "greet", "greet-fail", "magic", "checksum", "no-ok"}),
                      *words.simFault);
    }
    simFault = *fault;
  }
  for (const LinkRow& row : LinkTable()) {
    if (row.defaultPeer == nullptr) continue;
    const std::optional<std::string>& address = GivenAddress(words, row);
    // The parsed address is only a test; the plan keeps the text as typed. Rows without
    // defaultPeer are skipped above, so their value goes through unchecked.
    if (address && !ParseHostPort(*address, row.defaultPeer())) {
      return Expected(row.words.front().name, {KT("link", " HOST:PORT（例 %1）"), {DefaultAddress(row.kind)}},
                      *address);
    }
  }
  std::optional<ResumeRule> resume;
  if (words.resume) {
    resume = ParseResumeRule(*words.resume);
    if (!resume) return Expected("--resume", OneOf({"auto", "always", "never"}), *words.resume);
  }
  // Both words choose the simulated console, so the comparison of kinds below would let them pass
  // together.
  if (words.ram && words.demo) return UsageError{Phrase(KT("link", "--ram と --demo は一緒には使えません。")).Render()};

  // Then which links the words speak of: all must speak of one.
  std::vector<KindWord> said;
  if (named) said.push_back({"--link " + *words.link, *named});
  for (const LinkRow& row : LinkTable()) {
    for (const LinkWord& word : row.words) {
      if (word.choosesLink && WordGiven(words, word)) said.push_back({std::string(word.name), row.kind});
    }
  }
  // Comparing with the first is enough, since words that all match it match each other. "--link
  // gdb --ram x" gives gdb, then sim, and the error names "--link gdb" and "--ram".
  for (const KindWord& other : said) {
    if (other.kind != said.front().kind) return TwoLinks(said.front().word, other.word);
  }
  const LinkKind kind = said.empty() ? saved.kind : said.front().kind;
  // A word that does not choose its link (--resume) is still a word of no
  // other link.
  for (const LinkRow& row : LinkTable()) {
    // This needs the final kind, so it cannot join the loop above. With --resume alone and sim in
    // the settings file, said is empty and the error names the settings file's link instead of a
    // word.
    for (const LinkWord& word : row.words) {
      if (word.choosesLink || row.kind == kind || !WordGiven(words, word)) continue;
      return TwoLinks(said.empty() ? Phrase(KT("link", "設定ファイルの接続先（%1）"), {std::string(LinkKindName(kind))})
                                   : Phrase(said.front().word),
                      word.name);
    }
  }

  SavedLink chosen = saved;
  // Set before PlanFromSaved, which takes the journal default from the kind: with port saved, no
  // Journal key and --gdb given, the default must be gdb's, not port's.
  chosen.kind = kind;
  LinkPlan plan = PlanFromSaved(chosen);
  plan.ramPath = words.ram.value_or("");
  plan.simPolls = simPolls;
  plan.simFault = simFault;
  for (const LinkRow& row : LinkTable()) {
    if (row.planAddress == nullptr) continue;
    if (const std::optional<std::string>& address = GivenAddress(words, row)) plan.*row.planAddress = *address;
  }
  if (resume) plan.resume = *resume;
  // The command line can switch verifying on but not off, while --journal and --no-journal
  // override the saved choice either way.
  plan.verify = words.verify || saved.verify;
  if (words.journal) plan.journal = *words.journal;
  plan.journalFile = words.journalFile.value_or("");
  return plan;
}

std::variant<LinkPlan, UsageError> ResolveLink(const LinkWords& words, const std::string& iniPath) {
  return ResolveLink(words, ReadSavedLink(LoadSettings(iniPath).file));
}

LinkStatus DescribeLink(const LinkPlan& plan, const PortSettings& inForce, bool available, Language language) {
  LinkStatus status;
  status.state = available ? "" : "  " + std::string(KT("link", "リンクなし").In(language));
  const LinkRow& row = LinkRowOf(plan.kind);
  if (row.planAddress != nullptr) {
    const std::string& address = plan.*row.planAddress;
    // Here the prefix stands before statusAlone too; the simulated console below puts it only
    // before a file name.
    status.names = {std::string(row.statusPrefix) + (address.empty() ? std::string(row.statusAlone) : address)};
  } else if (plan.kind == LinkKind::sim) {
    status.names = {plan.ramPath.empty() ? std::string(row.statusAlone)
                                         : std::string(row.statusPrefix) + FileName(plan.ramPath)};
  } else if (available) {
    // Widest first, since the status line shows the first that fits. The shortest is added only
    // when the short form is not already the same text.
    status.names = {ShowLinkStatus(inForce, language), ShowShortLinkStatus(inForce, language)};
    // The shortest form has no word of either language.
    const std::string shortest = "RETRY:" + std::to_string(inForce.retryLimit) + " " + PortStatusText(inForce);
    if (status.names.back() != shortest) status.names.push_back(shortest);
  } else {
    status.names = {PortStatusText(inForce)};
  }
  return status;
}

}  // namespace kaldor
