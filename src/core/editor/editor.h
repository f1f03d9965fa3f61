#pragma once
// The editor that both front ends drive: the settings in force, the link,
// the current horse, and the steps behind every button and command. A front
// end turns widgets or arguments into these calls and shows what they
// report: each call returns its outcome with what it has to say, in order,
// for the front end to show once the call has ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cheats/cheat_file.h"
#include "core/cheats/cheat_recorder.h"
#include "core/console/console.h"
#include "core/console/link_trace.h"
#include "core/link/console_link.h"
#include "core/files/horse_card.h"
#include "core/journal/journal.h"
#include "core/journal/journaling_console.h"
#include "core/link/link_words.h"
#include "core/game/current_horse.h"
#include "core/game/horse_list.h"
#include "core/game/horse_page.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/settings/port_settings.h"
#include "core/support/link_progress.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

enum class HorseFileFormat {
  current,  // 101 bytes: name, then record
  old,      // the earlier editor's 93 bytes, converted on loading
};

// The horse numbers whose records lie in main RAM at one base and stride
// (none: first > last).
struct HorseNumbers {
  std::uint32_t first = 1;
  std::uint32_t last = 0;
};

// A horse of the game: its number and where its record lies; from HorseAt,
// also the numbers that can be used beside it.
struct HorseSlot {
  std::uint32_t number = 0;
  std::uint32_t address = 0;
  std::optional<HorseNumbers> numbers;
};

// What an undo came to.
enum class UndoOutcome {
  undone,         // the console held what the entry wrote: the bytes before are back
  alreadyBefore,  // the console already held the bytes before: nothing changed
  changedSince,   // something else wrote there since: nothing changed
  refused,        // no such entry, none left, or one that cannot be undone; nothing sent
  failed,         // the link failed (the messages say how)
};

class Editor {
 public:
  // How a link is built: ConsoleLink::Open, unless a test puts the
  // cartridge somewhere it can reach.
  using LinkFactory =
      std::function<std::unique_ptr<ConsoleLink>(const LinkPlan&, const PortSettings&, LinkProgress&, Messages&)>;
  static void SetLinkFactory(LinkFactory factory);

  // Reads the settings file (it is never written but by SaveSettings). No
  // link is in use until UseLink.
  Editor(std::string iniPath, LinkProgress& progress);
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // ---- settings ------------------------------------------------------------
  const std::string& iniPath() const { return iniPath_; }
  // As read at start.
  const StartSettings& startSettings() const { return start_; }
  // Section [Link] as read at start or last saved.
  const SavedLink& savedLink() const { return savedLink_; }
  // The port pair and retry count in force.
  const PortSettings& ports() const { return ports_; }

  // The settings button: puts the pair and the retry count in force and
  // saves them, with the link chosen on the page when one is given. A link
  // other than the one in force (the page knows the simulated console only
  // as the demo) replaces it; the same link, when it could not be bound, is
  // tried again. The window's own keys (alsoSaved) go in the same write.
  Result<Status> SaveSettings(std::int32_t choice, std::int32_t spinnerPosition, const SavedLink* chosen = nullptr,
                              std::span<const IniEntry> alsoSaved = {});

  // ---- the link --------------------------------------------------------------
  // The link of the next operations; any link in use is let go first. It is
  // opened by OpenLink or by the first step that needs it.
  void UseLink(const LinkPlan& plan);
  const LinkPlan& link() const { return plan_; }
  // Builds and binds the link now; when that fails the messages say why, and
  // every operation is then refused with the reason.
  Result<Status> OpenLink();
  void CloseLink();
  // Open and bound.
  bool linkReady() const;
  LinkStatus linkStatus() const;
  // Reads every write back within its operation, from the next operation on.
  void SetVerify(bool on) { plan_.verify = on; }
  // Journals every write, from the next operation on.
  void SetJournal(bool on) { plan_.journal = on; }
  // Sees the link's traffic, a line at a time (null: nothing).
  void SetTrace(LinkTrace trace);
  // The open link, for a look at the simulated console's memory (null when
  // none could be built).
  const ConsoleLink* consoleLink() const { return link_.get(); }

  // ---- ranch ---------------------------------------------------------------
  Result<Status> GetFunds(std::int32_t& funds);
  // The funds box's text, scanned once: text without a number is refused
  // before the link is even opened.
  Result<Status> SetFunds(std::string_view text);
  Result<Status> GetCalendar(Calendar& calendar);
  Result<Status> SetCalendar(int month, int week);

  // ---- the horse -------------------------------------------------------------
  // The horse from the base-address text, the horse number and the stride;
  // nullopt, with a message, when the text gives no address.
  Result<std::optional<HorseSlot>> HorseAt(std::string_view baseText, std::uint32_t number, Stride stride);
  // Record and name into the current horse; it changes only when the whole
  // operation succeeded.
  Result<Status> GetHorse(const HorseSlot& slot);
  // The page collected into the current horse, then record and name written.
  // Written over another horse than the page's (WritesOverAnotherHorse), the
  // record keeps that slot's name index, read in the same operation, as a
  // horse file's load keeps it: no two horses come to share a name slot. A
  // write refused before anything was sent (a range outside main RAM) leaves
  // the current horse as it was.
  Result<Status> SetHorse(const HorseSlot& slot, const HorsePage& page);
  // Whether writing the page to slot writes over another horse than the one
  // the page's horse was read from or last written to (any horse, when none
  // was): the window asks first.
  bool WritesOverAnotherHorse(const HorseSlot& slot) const;
  // The horse at slot, read without making it the current horse.
  Result<Status> PeekHorse(const HorseSlot& slot, CurrentHorse& horse);
  // The question before the page's horse is written over target, read from
  // slot: "馬0 ハヤテ のデータで 馬1 サクラ を上書きします。よろしいですか？".
  Phrase OverwriteQuestion(const HorseSlot& slot, const CurrentHorse& target) const;
  // The page collected into the current horse and saved. A file that cannot
  // be opened leaves the current horse as it was.
  Result<Status> SaveHorse(const std::string& path, const HorsePage& page);
  // A horse data file into the current horse, which keeps its name slot.
  // In the current format a file that begins as a PNG or a JPEG does (and is
  // not 101 bytes long) is read as a horse card (LoadHorseFileOrCard).
  Result<Status> LoadHorse(const std::string& path, HorseFileFormat format);
  // The horse code in a card picture (the window's pasted image) into the
  // current horse, as a card's file would; a picture without a horse code
  // that can be read is refused, saying why, and the current horse stays as
  // it was.
  Result<Status> LoadHorseCard(const GreyPicture& picture);
  // The page collected into a copy of the current horse, as a horse code:
  // the bytes SaveHorse would save.
  std::string HorseCode(const HorsePage& page) const;
  // The first horse code in a pasted text into the current horse, as a
  // horse file's load would; a text without a code that can be read is
  // refused, saying why, and the current horse stays as it was.
  Result<Status> LoadHorseCode(std::string_view text);

  const CurrentHorse& horse() const { return horse_; }
  // The current horse as the horse page shows it.
  HorsePage ShownHorse() const;

  // Horses first .. first + count - 1 from the base-address text and the
  // stride, in one operation (see ReadHorseList); horses changes only when it
  // succeeded.
  Result<Status> ReadHorses(std::string_view baseText, std::uint32_t first, std::uint32_t count, Stride stride,
                            std::vector<ListedHorse>& horses);

  // ---- the write journal -------------------------------------------------------
  // The journal in use for this link (also when writes are not journaled:
  // its entries can still be listed and undone).
  const Journal& journal() const { return journal_; }
  // Its entries, oldest first; lines that cannot be read are told and skipped.
  Result<std::vector<JournalEntry>> JournalEntries();
  // Whether the entry was written over the link in force: one of another
  // link is shown as such and not undone over this one.
  bool JournaledHere(const JournalEntry& entry) const;
  // Undoes entry id, or the newest entry that is neither undone nor an undo
  // itself: in one operation its ranges are read, range by range; where each
  // holds what it wrote or the bytes before, those holding what it wrote get
  // the bytes before back (an entry of its own, "undoes": id); where all hold
  // the bytes before already, nothing changes; where one holds neither,
  // nothing changes and the user is told that range's first address that
  // changed since. Every outcome is told.
  Result<UndoOutcome> Undo(std::optional<std::int64_t> id);

  // ---- cheat codes -------------------------------------------------------------
  // While on, the steps that write send nothing: each reads what its writes
  // would replace and keeps the change as a cheat; nothing is journaled or
  // read back. Turning it on starts with no cheat kept.
  void RecordCheats(bool on);
  // The kept cheats in format and mode; refused, with a message, when they
  // change no byte.
  Result<Status> RenderKeptCheats(CheatFormat format, CheatMode mode, std::string& text);
  // The same saved to path, whole or not at all; the message says where the
  // emulator looks for such a file.
  Result<Status> SaveCheats(const std::string& path, CheatFormat format, CheatMode mode);

 private:
  // How a step's writes are named: in the journal (what it does, in no
  // language, and in Japanese as "what"), as a cheat ("資金 1,000,000",
  // rendered when the cheat is kept), and for an undo the entry it undoes.
  struct WriteNames {
    JournalWhat what;
    std::string journal;
    Phrase cheat;
    std::optional<std::int64_t> undoes;
  };
  static WriteNames Named(JournalWhat what, Phrase cheat, std::optional<std::int64_t> undoes = std::nullopt);
  // What the call has said so far, returned with its value.
  template <typename T>
  Result<T> Told(T value) {
    return {std::move(value), said_.Take()};
  }
  Status Open();
  // The link as the journal names it (the Japanese status line's name):
  // by what it found, once a link named so has found it.
  std::string JournalLinkName() const;
  // That name of the link, where it has found what names it.
  std::optional<std::string> FoundLinkName() const;
  // The journal of a link: the one asked for, the demo's of this run, or
  // the one beside the settings file.
  std::string JournalFor(const LinkPlan& plan);
  Status KeepCheats(CheatFormat format, CheatMode mode, std::string& text);
  // The console for the next operation, the link opened first when it is
  // not yet; nullptr when opening it failed just now (the messages say why).
  // A step that writes names its writes.
  Console* StepConsole(const WriteNames* names = nullptr);
  // The page shows the horse of a file or a horse code as it was loaded:
  // its write is the load, not an edit.
  bool AsLoaded(const HorsePage& page) const;
  JournalWhat HorseWhat(const HorseSlot& slot, const HorsePage& page) const;
  Phrase HorseCheatName(const HorseSlot& slot, const HorsePage& page) const;
  // A horse whose record lies outside main RAM is refused before anything
  // is sent, naming the numbers that can be used.
  bool RefusesHorseOutsideRam(const HorseSlot& slot);

  std::string iniPath_;
  // What the call in progress has to say; the link and the consoles over it
  // say it here too.
  Messages said_;
  LinkProgress& progress_;
  StartSettings start_;
  SavedLink savedLink_;
  PortSettings ports_;  // the cartridge link reads it for every byte

  LinkPlan plan_;
  bool opened_ = false;  // OpenLink ran for this plan
  LinkTrace trace_;
  std::unique_ptr<ConsoleLink> link_;
  std::unique_ptr<Console> unavailable_;  // when no link could be built
  Journal journal_;
  std::unique_ptr<JournalingConsole> journaling_;  // over the link's console, for one operation
  std::unique_ptr<Console> verifying_;             // over that, for one operation
  bool recording_ = false;
  std::vector<Cheat> cheats_;                // kept while recording, one per step that wrote
  std::unique_ptr<CheatRecorder> recorder_;  // over the link's console, for one operation

  CurrentHorse horse_;
  // What the current horse was loaded from, until the next read.
  enum class Loaded { none, file, code, card };
  Loaded loaded_ = Loaded::none;
  std::string loadedFile_;         // with file and card: the file's name (empty for a pasted card)
  std::optional<HorseSlot> slot_;  // where the current horse was read from or last written to
  std::string runJournal_;         // the demo's journal for this run, once it has one
};

}  // namespace kaldor
