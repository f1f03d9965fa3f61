/*
 * Carries out the editor's operations on a game's memory through a Console and collects what the
 * user is to be told in said_. StepConsole is the common path: it opens the link when needed and,
 * for a write, wraps the link's console in a cheat recorder, or in the journal and the read-back.
 * The horse being edited is horse_, while slot_, loaded_ and loadedFile_ remember where it came
 * from and decide how it is named and written. Undo works from the journal those writes fill.
 * CloseLink must run before the link or journal is replaced, because the wrappers refer to both.
 */
#include "core/editor/editor.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <utility>

#include "core/console/main_ram.h"
#include "core/game/horse_name.h"
#include "core/support/file_replacement.h"
#include "core/support/text_scans.h"

#include "core/console/unavailable_console.h"
#include "core/console/verifying_console.h"
#include "core/settings/window_settings.h"
#include "core/files/horse_card.h"
#include "core/files/horse_code.h"
#include "core/files/horse_file.h"

namespace kaldor {
namespace {

// A function-local static, so the factory exists at first use whatever the order of static
// initialisation. While it is empty, Open builds the link with ConsoleLink::Open.
Editor::LinkFactory& LinkFactoryHook() {
  static Editor::LinkFactory factory;
  return factory;
}

// What the settings button changed in the settings file, for its
// confirmation.
struct Settled {
  PortSettings portsBefore;
  PortSettings portsAfter;
  SavedLink linkBefore;
  SavedLink linkAfter;
  bool linkSwitched;  // the link in force is another one now
  LanguageChoice languageBefore;
  std::optional<LanguageChoice> languageAfter;  // when the window saves one
};

Phrase ResumeName(ResumeRule rule) {
  switch (rule) {
    case ResumeRule::always:
      return KT("editor", "いつも再開");
    case ResumeRule::never:
      return KT("editor", "再開しない");
    case ResumeRule::automatic:
      break;
  }
  // Reached by automatic and by a value outside the enum, so every input gets a name.
  return KT("editor", "自動で再開");
}

// A language by its own name, the same in every language.
Phrase LanguageName(LanguageChoice choice) {
  if (choice == LanguageChoice::automatic) return KT("editor", "自動");
  return std::string(RowOf(ChosenLanguage(choice)).name);
}

// A line for each thing that changed: the port pair and retries in the
// original's words, then the link, the journal, the read-back, the resume
// rule and the language. The original's words alone when nothing did: the
// original always says them.
Phrase SettingsConfirmation(const Settled& s) {
  const Phrase ports = ConfirmationText(s.portsAfter.dataPort, s.portsAfter.retryLimit);
  std::vector<Phrase> lines;
  if (s.portsBefore.pair() != s.portsAfter.pair() || s.portsBefore.retryLimit != s.portsAfter.retryLimit) {
    lines.push_back(ports);
  }
  const SavedLink& was = s.linkBefore;
  const SavedLink& is = s.linkAfter;
  const LinkRow& row = LinkRowOf(is.kind);
  // savedAddress is a pointer to the member that holds the address for the new kind, and null for
  // a kind without one. The null test must come first, as it guards the dereference.
  if (s.linkSwitched || was.kind != is.kind ||
      (row.savedAddress != nullptr && was.*row.savedAddress != is.*row.savedAddress)) {
    lines.push_back({KT("editor", "接続先を「%1」にしました。"), {Phrase(row.pageText)}});
  }
  // An unset choice stands for the default of its link kind. Going from unset to the same value
  // set explicitly therefore adds no line, while a change of kind alone can add one.
  const bool journalWas = was.journal.value_or(JournalByDefault(was.kind));
  const bool journalIs = is.journal.value_or(JournalByDefault(is.kind));
  if (journalWas != journalIs) {
    lines.push_back(journalIs ? KT("editor", "書込履歴を残すようにしました。")
                              : KT("editor", "書込履歴を残さないようにしました。"));
  }
  if (was.verify != is.verify) {
    lines.push_back(is.verify ? KT("editor", "書き込みを読み戻して確かめるようにしました。")
                              : KT("editor", "書き込みを読み戻さないようにしました。"));
  }
  if (was.resume != is.resume)
    lines.push_back({KT("editor", "ゲームの再開を「%1」にしました。"), {ResumeName(is.resume)}});
  if (s.languageAfter && *s.languageAfter != s.languageBefore) {
    lines.push_back({KT("editor", "言語を「%1」にしました。"), {LanguageName(*s.languageAfter)}});
  }
  if (lines.empty()) return ports;
  Phrase all = lines.front();
  // Joined two at a time so that the whole stays a Phrase and can still be rendered in any
  // language: three lines become ((a, b), c).
  for (std::size_t i = 1; i < lines.size(); ++i) all = Phrase(KT("editor", "%1\n%2"), {all, lines[i]});
  return all;
}

}  // namespace

// Takes effect at the next Open; a link already built is kept.
void Editor::SetLinkFactory(LinkFactory factory) { LinkFactoryHook() = std::move(factory); }

// Members are initialised in the order of their declaration, so iniPath_ must be declared ahead of
// start_ and journal_, and start_ ahead of savedLink_ and ports_. The initialisers read iniPath_,
// as the parameter has been moved from. No link is opened here.
Editor::Editor(std::string iniPath, LinkProgress& progress)
    : iniPath_(std::move(iniPath)),
      progress_(progress),
      start_(LoadSettings(iniPath_)),
      savedLink_(ReadSavedLink(start_.file)),
      ports_(start_.ports),
      journal_(JournalBeside(iniPath_)) {}

// CloseLink comes first, so that the journaling console is gone before its file is. runJournal_ is
// empty unless JournalFor made a demo journal. The error_code overloads keep a failed removal from
// throwing out of the destructor.
Editor::~Editor() {
  CloseLink();
  if (!runJournal_.empty()) {
    std::error_code ec;
    std::filesystem::remove(PathFromUtf8(runJournal_), ec);
    std::filesystem::remove(PathFromUtf8(runJournal_ + ".lock"), ec);
  }
}

// Without a page, the link and its plan stay as they are. With one, the order matters: the old
// values are copied before ApplySettings can change ports_, the confirmation is queued next, and
// the link is reopened last, so that trouble with the new link is told after the confirmation.
Result<Status> Editor::SaveSettings(std::int32_t choice, std::int32_t spinnerPosition, const SavedLink* page,
                                    std::span<const IniEntry> alsoSaved) {
  if (page == nullptr) return Told(ApplySettings(iniPath_, choice, spinnerPosition, ports_, said_, alsoSaved));
  const SavedLink& chosen = *page;
  const bool linkChanged = !NamesLinkInForce(chosen, plan_);
  // The language before is read from the file now, because the save may replace it; a file that
  // cannot be loaded counts as empty. portsAfter is a first value that is replaced after the save.
  Settled settled{ports_,      ports_,      savedLink_,
                  chosen,      linkChanged, WindowLanguage(LoadIniFile(iniPath_).value_or(IniText())),
                  std::nullopt};
  // Made for its section and key alone, to recognise the language entry among alsoSaved. If there
  // is none, languageAfter stays empty and the confirmation does not mention the language.
  const IniEntry language = WindowLanguageEntry(LanguageChoice::automatic);
  for (const IniEntry& entry : alsoSaved) {
    if (entry.section == language.section && entry.key == language.key) {
      settled.languageAfter = ParseLanguageChoice(entry.value);
    }
  }
  // Kept apart from said_ so that, on success, the information messages of the save can give way
  // to one confirmation that covers every change.
  Messages applied;
  std::vector<IniEntry> entries = SavedLinkEntries(chosen);
  entries.insert(entries.end(), alsoSaved.begin(), alsoSaved.end());
  const Status saved = ApplySettings(iniPath_, choice, spinnerPosition, ports_, applied, entries);

  LinkPlan next = plan_;
  next.verify = chosen.verify;
  // While the link stays the same, an unset journal choice leaves journaling as the plan has it.
  if (chosen.journal) next.journal = *chosen.journal;
  if (linkChanged) {
    next = PlanFromSaved(chosen);
    // A plan built from saved settings would lose a journal file named for this run, so that name
    // is carried over.
    next.journalFile = plan_.journalFile;
  }
  settled.portsAfter = ports_;
  if (!saved) {
    for (Message& message : applied.Take()) said_.Add(std::move(message));
  } else {
    said_.Add(InformationMessage(KT("settings", "設定"), SettingsConfirmation(settled)));
    // What the save itself had to add (a folder that could not be synced).
    for (Message& message : applied.Take()) {
      if (message.kind != MessageKind::information) said_.Add(std::move(message));
    }
  }
  // Taken over whether or not the file could be written: this run follows the page either way, and
  // the returned status reports the save.
  savedLink_ = chosen;

  if (linkChanged) {
    UseLink(next);
    // The status is dropped because the result of this method is that of the save. Why a link
    // failed is in said_, and linkStatus shows it as not ready.
    static_cast<void>(Open());
  } else {
    // The link and journal_ are unchanged here. New verify and journal choices take effect when
    // StepConsole next builds its wrappers.
    plan_ = next;
    // A port library put in place or a permission granted since: no
    // restart needed.
    if (!linkReady()) static_cast<void>(Open());
  }
  return Told(saved);
}

// Closes first, so that no journaling console still refers to journal_ when it is replaced. The
// new link is not opened here: CloseLink leaves opened_ false, so the next operation opens it if
// the caller does not.
void Editor::UseLink(const LinkPlan& plan) {
  CloseLink();
  plan_ = plan;
  journal_ = Journal(JournalFor(plan));
}

// A file named by the plan comes first, then the run's own file for the demo, which is a sim link
// without a RAM image, and otherwise the journal beside the settings file.
std::string Editor::JournalFor(const LinkPlan& plan) {
  if (!plan.journalFile.empty()) return plan.journalFile;
  // The demo starts from the same game at every run: its writes are
  // journaled for the run only, in a file of the run's own that goes with
  // it, so that no entry of an earlier run is offered for undo.
  if (plan.kind == LinkKind::sim && plan.ramPath.empty()) {
    // Made once per Editor: leaving the demo and coming back in the same run continues the same
    // journal, so its earlier entries are still there to undo.
    if (runJournal_.empty()) {
      std::random_device random;
      std::error_code ec;
      const auto folder = std::filesystem::temp_directory_path(ec);
      // The name takes 20 characters of prefix, 16 hex digits and 6 of extension, 42 in all and 43
      // with the terminator, so 48 is enough. A longer prefix needs a larger buffer.
      char name[48];
      std::snprintf(name, sizeof name, "kaldor-demo-journal-%08x%08x.jsonl", random(), random());
      runJournal_ = Utf8FromPath(folder / name);
    }
    return runJournal_;
  }
  return JournalBeside(iniPath_);
}

Result<Status> Editor::OpenLink() { return Told(Open()); }

Status Editor::Open() {
  CloseLink();
  // Set after CloseLink, which clears it, and before the outcome is known. A failed attempt counts
  // as opened, so StepConsole does not try again at each operation; OpenLink or a settings save
  // does.
  opened_ = true;
  // The count tells whether this attempt added a message. Without it, back() could pick up an
  // older, unrelated message as the reason, or be called on an empty list.
  const std::size_t before = said_.list().size();
  const LinkFactory& factory = LinkFactoryHook();
  link_ = factory ? factory(plan_, ports_, progress_, said_) : ConsoleLink::Open(plan_, ports_, progress_, said_);
  if (!link_) {
    // A link that cannot be built says why last; every operation says it again.
    const bool saidWhy = said_.list().size() > before;
    unavailable_ = std::make_unique<UnavailableConsole>(saidWhy ? said_.list().back().body : Phrase(""), said_);
    return Error::linkUnavailable;
  }
  // Set before Bind, so that the trace is already in place while the link is being bound.
  if (trace_) link_->SetTrace(trace_);
  return link_->Bind();
}

// Wrappers go before what they wrap: the read-back may refer to the journaling console, and that
// one to the link's console. Release is called just for a bound link. Calling this with nothing
// open does no harm, and Open relies on that.
void Editor::CloseLink() {
  verifying_.reset();
  journaling_.reset();
  recorder_.reset();
  if (link_ && link_->bound()) link_->Release();
  link_.reset();
  unavailable_.reset();
  opened_ = false;
}

void Editor::SetTrace(LinkTrace trace) {
  // Kept as well as passed on, so that Open can give it to a link built later.
  trace_ = std::move(trace);
  if (link_) link_->SetTrace(trace_);
}

bool Editor::linkReady() const { return link_ != nullptr && link_->bound(); }

std::optional<std::string> Editor::FoundLinkName() const {
  const LinkRow& row = LinkRowOf(plan_.kind);
  if (!row.namedByPeer || !link_) return std::nullopt;
  std::string peer = link_->peerName();
  // The link can exist before it knows its peer; until then the caller falls back to the general
  // name of the link.
  if (peer.empty()) return std::nullopt;
  return std::string(row.statusPrefix) + peer;
}

std::string Editor::JournalLinkName() const {
  if (std::optional<std::string> found = FoundLinkName()) return *found;
  // Fixed arguments make the name independent of the display language and of whether the link is
  // ready. JournaledHere compares it with the name stored in an entry, so a name that varied would
  // hide entries from undo.
  return DescribeLink(plan_, ports_, true, Language::ja).names.front();
}

bool Editor::JournaledHere(const JournalEntry& entry) const { return SameJournalLink(entry.link, JournalLinkName()); }

LinkStatus Editor::linkStatus() const {
  // A link not yet tried is described as ready; one that was tried and is not bound is described
  // as not ready.
  LinkStatus status = DescribeLink(plan_, ports_, !opened_ || linkReady());
  if (std::optional<std::string> found = FoundLinkName()) status.names = {*found};
  return status;
}

// Returns the console for one operation; names is null for a read, which gets the bare console. A
// journaled and verified write passes through the read-back, then the journal, then the link. The
// pointer belongs to this Editor and is good until the wrappers are rebuilt or the link is closed.
Console* Editor::StepConsole(const WriteNames* names) {
  // The operation that makes the failed attempt gets nullptr, as the reason is already in said_.
  // Later ones get a console that refuses: the unavailable one if no link was built, or the link's
  // own if binding failed.
  if (!opened_ && !Open()) return nullptr;
  Console* console = link_ ? &link_->console() : unavailable_.get();
  if (names == nullptr) return console;  // a step that only reads
  if (recording_) {
    // The previous recorder works on an edit inside cheats_, so it goes before push_back, which
    // may move the elements. Recording returns ahead of the read-back: nothing is sent, so
    // comparing memory with the new bytes would report a mismatch.
    recorder_.reset();
    cheats_.push_back({names->cheat.Render(), {}});
    recorder_ = std::make_unique<CheatRecorder>(*console, cheats_.back().edit);
    return recorder_.get();
  }
  // An undo is journaled whether or not the link's writes are: the journal
  // it works from is there.
  if (plan_.journal || names->undoes) {
    journaling_ = std::make_unique<JournalingConsole>(*console, journal_, said_);
    // The journal file is the same whatever the language: the link's name
    // goes in as the Japanese status line has it, when the entry is made
    // (the process link has found its process by then).
    journaling_->Describe([this] { return JournalLinkName(); }, names->journal, names->what, names->undoes);
    console = journaling_.get();
  }
  if (plan_.verify) {
    // As the outer layer, its read after each write makes the journaling console beneath let go of
    // that write, so it is journaled and sent before it is compared.
    verifying_ = std::make_unique<VerifyingConsole>(*console, said_);
    console = verifying_.get();
  }
  return console;
}

Result<Status> Editor::GetFunds(std::int32_t& funds) {
  Console* console = StepConsole();
  return Told(console ? ReadFunds(*console, funds) : Status(Error::linkUnavailable));
}

Result<Status> Editor::SetFunds(std::string_view text) {
  const std::optional<std::int32_t> funds = FundsToWrite(text, said_);
  // Text that gives no amount is refused before StepConsole, so neither the link nor the cheat
  // list is touched.
  if (!funds) return Told(Status(Error::refused));
  const WriteNames names =
      Named({"funds", {{"amount", std::int64_t{*funds}}}}, {KT("editor", "資金 %1"), {GroupedDecimal(*funds)}});
  Console* console = StepConsole(&names);
  return Told(console ? WriteFunds(*console, *funds) : Status(Error::linkUnavailable));
}

Result<Status> Editor::GetCalendar(Calendar& calendar) {
  Console* console = StepConsole();
  return Told(console ? ReadCalendar(*console, calendar) : Status(Error::linkUnavailable));
}

Result<Status> Editor::SetCalendar(int month, int week) {
  const WriteNames names = Named({"calendar", {{"month", std::int64_t{month}}, {"week", std::int64_t{week}}}},
                                 {KT("editor", "年月週 %1月%2週"), {std::to_string(month), std::to_string(week)}});
  Console* console = StepConsole(&names);
  return Told(console ? WriteCalendar(*console, month, week) : Status(Error::linkUnavailable));
}

// Returns no slot just when the base address cannot be parsed. A number whose record lies outside
// RAM still gives a slot, together with the numbers that fit, so that RefusesHorseOutsideRam can
// tell the user the range.
Result<std::optional<HorseSlot>> Editor::HorseAt(std::string_view baseText, std::uint32_t number, Stride stride) {
  const std::optional<std::uint32_t> base = ParseBaseAddress(baseText);
  if (!base) {
    said_.Add(BadBaseAddressMessage(baseText));
    return Told(std::optional<HorseSlot>());
  }
  HorseNumbers numbers;
  for (std::uint32_t n = 0; n <= static_cast<std::uint32_t>(range::kHorseNumber.max); ++n) {
    if (!InMainRam(HorseRecordAddress(*base, n, stride), kHorseRecordSize)) continue;
    // While first is above last, no number has fitted yet. The first that fits sets first, and
    // last follows each later one: if 0 to 4 fit, the result is 0 to 4.
    if (numbers.first > numbers.last) numbers.first = n;
    numbers.last = n;
  }
  return Told(std::optional<HorseSlot>(HorseSlot{number, HorseRecordAddress(*base, number, stride), numbers}));
}

// True means the user has been told and the caller must stop before StepConsole. A slot without
// numbers is not judged here.
bool Editor::RefusesHorseOutsideRam(const HorseSlot& slot) {
  if (!slot.numbers || InMainRam(slot.address, kHorseRecordSize)) return false;
  const HorseNumbers& numbers = *slot.numbers;
  if (numbers.first > numbers.last) {
    said_.Add(ErrorMessage(
        KT("support", "ERROR"),
        KT("editor",
           "このベースアドレスと間隔では、どの番号の馬もPSのメインRAM(2MB)の外になります。ベースアドレスを確かめてください。何も送信していません。")));
  } else {
    said_.Add(ErrorMessage(
        KT("support", "ERROR"),
        {KT("editor",
            "馬 %1 の記録は、このベースアドレスと間隔ではPSのメインRAM(2MB)の外になります。馬の番号は %2 から %3 までです。何も送信していません。"),
         {std::to_string(slot.number), std::to_string(numbers.first), std::to_string(numbers.last)}}));
  }
  return true;
}

Result<Status> Editor::GetHorse(const HorseSlot& slot) {
  if (RefusesHorseOutsideRam(slot)) return Told(Status(Error::refused));
  Console* console = StepConsole();
  const Status status = console ? ReadHorse(*console, slot.address, horse_, said_) : Status(Error::linkUnavailable);
  // After a failed read, slot_ and loaded_ still describe the horse that was there before.
  if (status) {
    loaded_ = Loaded::none;
    slot_ = slot;
  }
  return Told(status);
}

// Reads into the caller's horse and leaves horse_, slot_ and loaded_ alone, so OverwriteQuestion
// can name the target while the page keeps its own horse.
Result<Status> Editor::PeekHorse(const HorseSlot& slot, CurrentHorse& horse) {
  if (RefusesHorseOutsideRam(slot)) return Told(Status(Error::refused));
  Console* console = StepConsole();
  return Told(console ? ReadHorse(*console, slot.address, horse, said_) : Status(Error::linkUnavailable));
}

// Compared by address, not number: with another base or stride, horse 3 is a different record.
// Before any slot has been read or written, every target counts as another horse.
bool Editor::WritesOverAnotherHorse(const HorseSlot& slot) const { return !slot_ || slot_->address != slot.address; }

namespace {

// "馬1 サクラ"; an unused slot "馬9 （空き）", whatever name slot it names.
Phrase NumberedHorse(std::uint32_t number, const CurrentHorse& horse) {
  const std::string shown =
      EmptyRecord(horse.currentHorse) ? EmptySlotText() : DecodeHorseNameUtf8(horse.currentHorseName);
  // A record in use whose name decodes to nothing is shown by its number alone.
  if (shown.empty()) return {KT("editor", "馬%1"), {std::to_string(number)}};
  return {KT("editor", "馬%1 %2"), {std::to_string(number), shown}};
}

}  // namespace

Phrase Editor::OverwriteQuestion(const HorseSlot& slot, const CurrentHorse& target) const {
  Phrase page = KT("editor", "この画面の馬");
  // A card read from a file is caught here along with horse files, so the next branch is left with
  // pasted cards. The first wording stays when nothing has been loaded and no slot read.
  if ((loaded_ == Loaded::file || loaded_ == Loaded::card) && !loadedFile_.empty()) {
    page = Phrase(KT("editor", "「%1」の %2"), {loadedFile_, DecodeHorseNameUtf8(horse_.currentHorseName)});
  } else if (loaded_ == Loaded::card) {
    page = Phrase(KT("editor", "馬カードの %1"), {DecodeHorseNameUtf8(horse_.currentHorseName)});
  } else if (loaded_ == Loaded::code) {
    page = Phrase(KT("editor", "馬コードの %1"), {DecodeHorseNameUtf8(horse_.currentHorseName)});
  } else if (slot_) {
    page = NumberedHorse(slot_->number, horse_);
  }
  return {KT("editor", "%1 のデータで %2 を上書きします。よろしいですか？"),
          {std::move(page), NumberedHorse(slot.number, target)}};
}

bool Editor::AsLoaded(const HorsePage& page) const {
  // One edited field is enough to make this false; the horse is then named by its own name and
  // changes instead of the file, card or code it came from.
  return loaded_ != Loaded::none && PageChanges(ShownHorse(), page).empty();
}

Editor::WriteNames Editor::Named(JournalWhat what, Phrase cheat, std::optional<std::int64_t> undoes) {
  // Rendered before what is moved from in the return below. Japanese is fixed, so the journal text
  // does not change with the display language.
  std::string journal = DescribeWhat(what).Render(Language::ja);
  return {std::move(what), std::move(journal), std::move(cheat), undoes};
}

// Horse 3 and its name, or where the horse is a file's, a code's or a
// card's as loaded, what it came from and the horse it goes to.
JournalWhat Editor::HorseWhat(const HorseSlot& slot, const HorsePage& page) const {
  const std::int64_t number = slot.number;
  if (AsLoaded(page) && loaded_ == Loaded::code) return {"horse-code", {{"number", number}}};
  // A pasted card has no file to name.
  if (AsLoaded(page) && loaded_ == Loaded::card && loadedFile_.empty()) return {"horse-card", {{"number", number}}};
  if (AsLoaded(page) && loaded_ == Loaded::card) return {"horse-card", {{"number", number}, {"file", loadedFile_}}};
  // AsLoaded rules out none, and codes and cards have returned above, so this is a horse file.
  if (AsLoaded(page)) return {"horse-file", {{"number", number}, {"file", loadedFile_}}};
  const std::string name = DecodeHorseNameUtf8(horse_.currentHorseName);
  if (name.empty()) return {"horse", {{"number", number}}};
  return {"horse", {{"number", number}, {"name", name}}};
}

// "馬3 サクラ スピード 200", or for a file's horse as loaded "馬3 ← star.horse"
// ("馬3 ← 馬コード" for a code's, "馬3 ← 馬カード" for a pasted card's).
Phrase Editor::HorseCheatName(const HorseSlot& slot, const HorsePage& page) const {
  const std::string number = std::to_string(slot.number);
  if (AsLoaded(page) && loaded_ == Loaded::code) return {KT("editor", "馬%1 ← %2"), {number, KT("editor", "馬コード")}};
  if (AsLoaded(page) && loaded_ == Loaded::card && loadedFile_.empty()) {
    return {KT("editor", "馬%1 ← %2"), {number, KT("editor", "馬カード")}};
  }
  if (AsLoaded(page)) return {KT("editor", "馬%1 ← %2"), {number, loadedFile_}};
  std::string more;
  if (const std::string shown = DecodeHorseNameUtf8(horse_.currentHorseName); !shown.empty()) more += " " + shown;
  // Compares the page with horse_ as it was before the edit, so this must run before horse_ takes
  // the page's values; afterwards there would be no change to list.
  if (const std::string changes = PageChanges(ShownHorse(), page); !changes.empty()) more += " " + changes;
  return {KT("editor", "馬%1%2"), {number, more}};
}

Result<Status> Editor::SetHorse(const HorseSlot& slot, const HorsePage& page) {
  if (RefusesHorseOutsideRam(slot)) return Told(Status(Error::refused));
  // The page goes onto a copy: horse_ keeps its old values for the names built below, and for good
  // if the write is refused.
  CurrentHorse collected = horse_;
  CollectHorse(page, collected.currentHorse);
  const WriteNames names = Named(HorseWhat(slot, page), HorseCheatName(slot, page));
  Console* console = StepConsole(&names);
  Status status = Error::linkUnavailable;
  if (console != nullptr) {
    // The choice depends on slot_ as last read or written, so slot_ must not be updated before
    // this.
    status = WritesOverAnotherHorse(slot) ? WriteHorseOver(*console, slot.address, collected, said_)
                                          : WriteHorse(*console, slot.address, collected, said_);
  }
  // A refusal leaves horse_ as it was. After any other outcome, a link failure included, the
  // page's edits become the current horse.
  if (status.error() != Error::refused) horse_ = collected;
  // The page's horse is now the one at this slot; while recording cheats
  // nothing was written.
  if (status && !recording_) slot_ = slot;
  return Told(status);
}

Result<Status> Editor::ReadHorses(std::string_view baseText, std::uint32_t first, std::uint32_t count, Stride stride,
                                  std::vector<ListedHorse>& horses) {
  const std::optional<std::uint32_t> base = ParseBaseAddress(baseText);
  if (!base) {
    said_.Add(BadBaseAddressMessage(baseText));
    return Told(Status(Error::refused));
  }
  Console* console = StepConsole();
  return Told(console ? ReadHorseList(*console, *base, first, count, stride, horses, said_)
                      : Status(Error::linkUnavailable));
}

Result<Status> Editor::SaveHorse(const std::string& path, const HorsePage& page) {
  CurrentHorse collected = horse_;
  CollectHorse(page, collected.currentHorse);
  const Status status = SaveHorseFile(path, collected, said_);
  // If the file could not be opened the edits stay out of horse_; any other result, a later write
  // error included, takes them over.
  if (status.error() != Error::fileOpen) horse_ = collected;
  return Told(status);
}

Result<Status> Editor::LoadHorse(const std::string& path, HorseFileFormat format) {
  bool card = false;
  const Status status = format == HorseFileFormat::old ? ImportOldHorseFile(path, horse_, said_)
                                                       : LoadHorseFileOrCard(path, horse_, said_, card);
  if (status) {
    // Since C++20 u8string gives char8_t, which does not convert to std::string, so the UTF-8
    // bytes are copied one by one below. slot_ stays as it is, because loading changes the page
    // and not the console.
    const std::u8string name = PathFromUtf8(path).filename().u8string();
    loaded_ = card ? Loaded::card : Loaded::file;
    loadedFile_.assign(name.begin(), name.end());
  }
  return Told(status);
}

Result<Status> Editor::LoadHorseCard(const GreyPicture& picture) {
  // The qualifier picks the free function; without it the name would find this member.
  const Status status = kaldor::LoadHorseCard(picture, horse_, said_);
  if (status) {
    loaded_ = Loaded::card;
    // An empty name marks a pasted card for OverwriteQuestion, HorseWhat and HorseCheatName; a
    // name left from an earlier file would be shown as its source.
    loadedFile_.clear();
  }
  return Told(status);
}

std::string Editor::HorseCode(const HorsePage& page) const {
  CurrentHorse collected = horse_;
  CollectHorse(page, collected.currentHorse);
  return EncodeHorseCode(HorseFileBytesOf(collected));
}

Result<Status> Editor::LoadHorseCode(std::string_view text) {
  const Status status = kaldor::LoadHorseCode(text, horse_, said_);
  // loadedFile_ may still hold an older name. That does not matter, as the naming methods do not
  // use it for a code.
  if (status) loaded_ = Loaded::code;
  return Told(status);
}

Result<std::vector<JournalEntry>> Editor::JournalEntries() { return Told(journal_.Read(said_)); }

// With an id, takes that entry, even if it is itself an undo. Without one, takes the last entry
// made on this link that is neither an undo nor undone. The old bytes are written just when memory
// still holds what the entry left, so later changes are not lost.
Result<UndoOutcome> Editor::Undo(std::optional<std::int64_t> id) {
  const auto refuse = [&](Phrase text) {
    said_.Add(ErrorMessage(KT("support", "ERROR"), std::move(text)));
    return Told(UndoOutcome::refused);
  };
  const std::vector<JournalEntry> entries = journal_.Read(said_);
  // A link named by what it finds finds it first: which entries are its
  // own depends on it.
  if (!entries.empty() && LinkRowOf(plan_.kind).namedByPeer && StepConsole(nullptr) != nullptr && link_) {
    if (Status s = link_->FindPeer(); !s) return Told(UndoOutcome::failed);
  }
  const auto undone = [&entries](std::int64_t which) {
    // An undo whose write failed undid nothing.
    return std::any_of(entries.begin(), entries.end(),
                       [which](const JournalEntry& e) { return e.undoes == which && !e.writeFailed; });
  };
  auto entry = entries.rend();
  if (id) {
    entry = std::find_if(entries.rbegin(), entries.rend(), [&](const JournalEntry& e) { return e.id == *id; });
    if (entry == entries.rend())
      return refuse({KT("journal", "書込履歴に %1 番はありません。"), {std::to_string(*id)}});
  } else {
    // Searches from the end of the journal. If entry 3 undid entry 2, 3 is skipped as an undo and
    // 2 as undone, so 1 is chosen; undoing again goes one step further back.
    entry = std::find_if(entries.rbegin(), entries.rend(),
                         [&](const JournalEntry& e) { return !e.undoes && !undone(e.id) && JournaledHere(e); });
    if (entry == entries.rend()) return refuse(KT("journal", "元に戻せる書込みが書込履歴にありません。"));
  }
  const Phrase name{KT("journal", "書込履歴 %1 番（%2）"), {std::to_string(entry->id), DescribeEntry(*entry, entries)}};
  // Every write is checked before any memory is touched, so one bad record refuses the whole undo
  // instead of leaving it half done. The lengths must agree because before is written over the
  // range that after is compared with.
  for (const JournalWrite& write : entry->writes) {
    const bool usable = !write.after.empty() && write.before.size() == write.after.size() &&
                        InMainRam(write.address, static_cast<std::uint32_t>(write.after.size()));
    if (!usable)
      return refuse(
          {KT("journal",
              "%1は、アドレス %2 の記録が壊れているか、PSのメインRAM(2MB)の外を指しているため、元に戻せません。"),
           {name, HexAddress(write.address)}});
  }
  // Matters for an entry chosen by id; the search without one has already passed over other links.
  if (!JournaledHere(*entry))
    return refuse(
        {KT("journal", "%1は別の接続（%2）での書込みなので、この接続では元に戻せません。"), {name, entry->link}});

  // The id in the last field makes StepConsole journal this write even with journaling off, and is
  // what later marks the entry as undone.
  WriteNames names{
      {"undo", {{"id", entry->id}}},
      Phrase(KT("journal", "元に戻す: %1"), {entry->what}).Render(Language::ja),
      {KT("editor", "元に戻す 書込履歴%1 %2"), {std::to_string(entry->id), DescribeEntry(*entry, entries)}},
      entry->id};
  Console* console = StepConsole(&names);
  if (console == nullptr) return Told(UndoOutcome::failed);
  UndoFinding finding{UndoFinding::Holds::after, 0, {}};
  const Status status = RunOperation(*console, [&]() -> Status {
    std::vector<std::vector<std::uint8_t>> held;
    std::vector<ReadRange> ranges;
    held.reserve(entry->writes.size());
    for (const JournalWrite& write : entry->writes) {
      held.emplace_back(write.after.size());
      // The range refers to the buffer just added to held, so readMany fills held in the order of
      // entry->writes.
      ranges.push_back({write.address, held.back()});
    }
    if (Status s = console->readMany(ranges); !s) return s;
    finding = CompareForUndo(*entry, held);
    // Nothing to write is no failure of the operation: it ends normally, and the switch below
    // tells the user which case it was.
    if (finding.holds != UndoFinding::Holds::after) return {};
    for (std::size_t i = 0; i < entry->writes.size(); ++i) {
      // undo has one flag per write, at the same index; an unflagged write is left out.
      if (!finding.undo[i]) continue;
      const JournalWrite& write = entry->writes[i];
      if (Status s = console->writeBlock(write.address, write.before); !s) return s;
    }
    return {};
  });
  if (!status) return Told(UndoOutcome::failed);
  const Text& caption = KT("journal", "書込履歴");
  switch (finding.holds) {
    case UndoFinding::Holds::after:
      // Recorded as a cheat, nothing was sent: the cheat is the answer.
      if (!recording_) said_.Add(InformationMessage(caption, {KT("journal", "%1を元に戻しました。"), {name}}));
      return Told(UndoOutcome::undone);
    case UndoFinding::Holds::before:
      if (!recording_)
        said_.Add(InformationMessage(
            caption, {KT("journal", "%1の書込みは、すでに元に戻っています。何も変えていません。"), {name}}));
      return Told(UndoOutcome::alreadyBefore);
    case UndoFinding::Holds::other:
      break;
  }
  said_.Add(ErrorMessage(
      KT("support", "ERROR"),
      {KT("journal",
          "アドレス %1 の内容が%2のあとで書き換えられているため、元に戻しませんでした。何も変えていません。"),
       {HexAddress(finding.firstChanged), name}}));
  return Told(UndoOutcome::changedSince);
}

// The recorder goes before the list it works on is cleared. Turning recording off keeps the
// cheats, so they can still be rendered or saved; turning it on starts an empty list.
void Editor::RecordCheats(bool on) {
  recording_ = on;
  recorder_.reset();
  if (on) cheats_.clear();
}

Result<Status> Editor::RenderKeptCheats(CheatFormat format, CheatMode mode, std::string& text) {
  return Told(KeepCheats(format, mode, text));
}

// Shared by rendering and saving. When the recorded edits give no code, the user is told and text
// is left untouched.
Status Editor::KeepCheats(CheatFormat format, CheatMode mode, std::string& text) {
  if (NoCode(cheats_)) {
    said_.Add(ErrorMessage(
        KT("support", "ERROR"),
        KT("editor", "PSのメモリはすでにこの内容のため、チートコードにする変更がありません。何も出力していません。")));
    return Error::refused;
  }
  text = RenderCheats(cheats_, format, mode);
  return {};
}

Result<Status> Editor::SaveCheats(const std::string& path, CheatFormat format, CheatMode mode) {
  std::string text;
  // Rendered before the file is opened, so having nothing to save leaves the disk alone.
  if (Status s = KeepCheats(format, mode, text); !s) return Told(s);
  FileReplacement out;
  if (!out.Open(PathFromUtf8(path))) {
    said_.Add(
        ErrorMessage(KT("support", "ERROR"),
                     {KT("editor", "ファイル %1 を作れません。フォルダがあり、書き込めるか確かめてください。\n%1: %2"),
                      {ShownPath(path), FileErrorReason(out.error())}}));
    return Told(Status(Error::fileOpen));
  }
  // Commit runs after a complete Write and puts the new file in place; if either fails, the file
  // already there is kept.
  if (!out.Write(text) || !out.Commit()) {
    said_.Add(ErrorMessage(KT("support", "ERROR"),
                           {KT("editor", "ファイル %1 に書き込めませんでした。元のファイルはそのままです。\n%1: %2"),
                            {ShownPath(path), FileErrorReason(out.error())}}));
    return Told(Status(Error::file));
  }
  said_.Add(InformationMessage(KT("editor", "チートコード"), {KT("editor", "チートコードを %1 に保存しました。\n%2"),
                                                              {ShownPath(path), WhereCheatsGo(format)}}));
  // Told in addition to the success, since the file itself has been saved.
  if (out.folderError()) said_.Add(UnsyncedSaveMessage(path, out.folderError()));
  return Told(Status());
}

// Lays horse_ out as a page, so that AsLoaded and HorseCheatName can compare two pages. It is
// built anew at each call and so follows horse_.
HorsePage Editor::ShownHorse() const {
  HorsePage page;
  ShowHorse(horse_, page);
  return page;
}

}  // namespace kaldor
