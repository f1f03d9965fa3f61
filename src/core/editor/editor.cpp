#include "core/editor/editor.h"

#include <algorithm>
#include <utility>

#include "core/console/main_ram.h"
#include "core/game/horse_name.h"
#include "core/support/file_replacement.h"
#include "core/support/text_scans.h"

#include "core/console/unavailable_console.h"
#include "core/console/verifying_console.h"
#include "core/files/horse_file.h"

namespace kaldor {
namespace {

Editor::LinkFactory& LinkFactoryHook() {
  static Editor::LinkFactory factory;
  return factory;
}

}  // namespace

void Editor::SetLinkFactory(LinkFactory factory) { LinkFactoryHook() = std::move(factory); }

Editor::Editor(std::string iniPath, Notifier& notifier, LinkProgress& progress)
    : iniPath_(std::move(iniPath)),
      notifier_(notifier),
      progress_(progress),
      start_(LoadSettings(iniPath_)),
      savedLink_(ReadSavedLink(start_.file)),
      ports_(start_.ports),
      journal_(JournalBeside(iniPath_)) {}

Editor::~Editor() { CloseLink(); }

Status Editor::SaveSettings(std::int32_t choice, std::int32_t spinnerPosition, const SavedLink* page) {
  if (page == nullptr) return ApplySettings(iniPath_, choice, spinnerPosition, ports_, notifier_);
  const SavedLink& chosen = *page;
  const Status saved =
      ApplySettings(iniPath_, choice, spinnerPosition, ports_, notifier_, SavedLinkEntries(chosen));
  savedLink_ = chosen;
  plan_.verify = chosen.verify;
  if (chosen.journal) plan_.journal = *chosen.journal;

  if (!NamesLinkInForce(chosen, plan_)) {
    LinkPlan next = PlanFromSaved(chosen);
    next.journalFile = plan_.journalFile;
    UseLink(next);
    static_cast<void>(OpenLink());
  } else if (!linkReady()) {
    // A port library put in place or a permission granted since: no
    // restart needed.
    static_cast<void>(OpenLink());
  }
  return saved;
}

void Editor::UseLink(const LinkPlan& plan) {
  CloseLink();
  plan_ = plan;
  journal_ = Journal(plan.journalFile.empty() ? JournalBeside(iniPath_) : plan.journalFile);
}

Status Editor::OpenLink() {
  CloseLink();
  opened_ = true;
  linkNotifier_.last.clear();
  const LinkFactory& factory = LinkFactoryHook();
  link_ = factory ? factory(plan_, ports_, progress_, linkNotifier_)
                  : ConsoleLink::Open(plan_, ports_, progress_, linkNotifier_);
  if (!link_) {
    unavailable_ = std::make_unique<UnavailableConsole>(linkNotifier_.last, notifier_);
    return Error::linkUnavailable;
  }
  if (trace_) link_->SetTrace(trace_);
  return link_->Bind();
}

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
  trace_ = std::move(trace);
  if (link_) link_->SetTrace(trace_);
}

bool Editor::linkReady() const { return link_ != nullptr && link_->bound(); }

LinkStatus Editor::linkStatus() const { return DescribeLink(plan_, ports_, !opened_ || linkReady()); }

Console* Editor::StepConsole(const WriteNames* names) {
  if (!opened_ && !OpenLink()) return nullptr;
  Console* console = link_ ? &link_->console() : unavailable_.get();
  if (names == nullptr) return console;  // a step that only reads
  if (recording_) {
    recorder_.reset();
    cheats_.push_back({names->cheat, {}});
    recorder_ = std::make_unique<CheatRecorder>(*console, cheats_.back().edit);
    return recorder_.get();
  }
  // An undo is journaled whether or not the link's writes are: the journal
  // it works from is there.
  if (plan_.journal || names->undoes) {
    journaling_ = std::make_unique<JournalingConsole>(*console, journal_, notifier_);
    journaling_->Describe(DescribeLink(plan_, ports_, true).names.front(), names->journal, names->undoes);
    console = journaling_.get();
  }
  if (plan_.verify) {
    verifying_ = std::make_unique<VerifyingConsole>(*console, notifier_);
    console = verifying_.get();
  }
  return console;
}

Status Editor::GetFunds(std::int32_t& funds) {
  Console* console = StepConsole();
  return console ? ReadFunds(*console, funds) : Status(Error::linkUnavailable);
}

Status Editor::SetFunds(std::string_view text) {
  const std::optional<std::int32_t> funds = FundsToWrite(text, notifier_);
  if (!funds) return Error::refused;
  const WriteNames names{"資金", "資金 " + GroupedDecimal(*funds), std::nullopt};
  Console* console = StepConsole(&names);
  return console ? WriteFunds(*console, *funds) : Status(Error::linkUnavailable);
}

Status Editor::GetCalendar(Calendar& calendar) {
  Console* console = StepConsole();
  return console ? ReadCalendar(*console, calendar) : Status(Error::linkUnavailable);
}

Status Editor::SetCalendar(int month, int week) {
  const WriteNames names{"年月週", "年月週 " + std::to_string(month) + "月" + std::to_string(week) + "週", std::nullopt};
  Console* console = StepConsole(&names);
  return console ? WriteCalendar(*console, month, week) : Status(Error::linkUnavailable);
}

std::optional<HorseSlot> Editor::HorseAt(std::string_view baseText, std::uint32_t number, Stride stride) {
  const std::optional<std::uint32_t> base = ParseBaseAddress(baseText);
  if (!base) {
    notifier_.Notify(BadBaseAddressMessage(baseText), "ERROR", MessageKind::error);
    return std::nullopt;
  }
  return HorseSlot{number, HorseRecordAddress(*base, number, stride)};
}

Status Editor::GetHorse(const HorseSlot& slot) {
  Console* console = StepConsole();
  const Status status =
      console ? ReadHorse(*console, slot.address, horse_, notifier_) : Status(Error::linkUnavailable);
  if (status) loadedFrom_.clear();
  return status;
}

// "馬 3 サクラ", or where the horse came from a file,
// "馬データファイル star.horse → 馬 3".
std::string Editor::HorseWhat(const HorseSlot& slot) const {
  const std::string horse = "馬 " + std::to_string(slot.number);
  if (!loadedFrom_.empty()) return "馬データファイル " + loadedFrom_ + " → " + horse;
  const std::string name = DecodeHorseNameUtf8(horse_.currentHorseName);
  return name.empty() ? horse : horse + " " + name;
}

// "馬3 サクラ スピード 200", or for a horse from a file "馬3 ← star.horse".
std::string Editor::HorseCheatName(const HorseSlot& slot, const HorsePage& page) const {
  const std::string horse = "馬" + std::to_string(slot.number);
  if (!loadedFrom_.empty()) return horse + " ← " + loadedFrom_;
  std::string name = horse;
  if (const std::string shown = DecodeHorseNameUtf8(horse_.currentHorseName); !shown.empty()) name += " " + shown;
  if (const std::string changes = PageChanges(ShownHorse(), page); !changes.empty()) name += " " + changes;
  return name;
}

Status Editor::SetHorse(const HorseSlot& slot, const HorsePage& page) {
  CurrentHorse collected = horse_;
  CollectHorse(page, collected.currentHorse);
  const WriteNames names{HorseWhat(slot), HorseCheatName(slot, page), std::nullopt};
  Console* console = StepConsole(&names);
  const Status status =
      console ? WriteHorse(*console, slot.address, collected, notifier_) : Status(Error::linkUnavailable);
  if (status.error() != Error::refused) horse_ = collected;
  return status;
}

Status Editor::ReadHorses(std::string_view baseText, std::uint32_t first, std::uint32_t count, Stride stride,
                          std::vector<ListedHorse>& horses) {
  const std::optional<std::uint32_t> base = ParseBaseAddress(baseText);
  if (!base) {
    notifier_.Notify(BadBaseAddressMessage(baseText), "ERROR", MessageKind::error);
    return Error::refused;
  }
  Console* console = StepConsole();
  return console ? ReadHorseList(*console, *base, first, count, stride, horses, notifier_)
                 : Status(Error::linkUnavailable);
}

Status Editor::SaveHorse(const std::string& path, const HorsePage& page) {
  CurrentHorse collected = horse_;
  CollectHorse(page, collected.currentHorse);
  const Status status = SaveHorseFile(path, collected, notifier_);
  if (status.error() != Error::fileOpen) horse_ = collected;
  return status;
}

Status Editor::LoadHorse(const std::string& path, HorseFileFormat format) {
  const Status status = format == HorseFileFormat::old ? ImportOldHorseFile(path, horse_, notifier_)
                                                       : LoadHorseFile(path, horse_, notifier_);
  if (status) {
    const std::u8string name = PathFromUtf8(path).filename().u8string();
    loadedFrom_.assign(name.begin(), name.end());
  }
  return status;
}

std::vector<JournalEntry> Editor::JournalEntries() { return journal_.Read(notifier_); }

UndoOutcome Editor::Undo(std::optional<std::int64_t> id) {
  constexpr std::string_view kCaption = "書込履歴";
  const auto tell = [&](const std::string& text, MessageKind kind) {
    notifier_.Notify(text, kind == MessageKind::error ? "ERROR" : kCaption, kind);
  };
  const std::vector<JournalEntry> entries = journal_.Read(notifier_);
  const auto undone = [&entries](std::int64_t which) {
    return std::any_of(entries.begin(), entries.end(), [which](const JournalEntry& e) { return e.undoes == which; });
  };
  auto entry = entries.rend();
  if (id) {
    entry = std::find_if(entries.rbegin(), entries.rend(), [&](const JournalEntry& e) { return e.id == *id; });
    if (entry == entries.rend()) {
      tell("書込履歴に " + std::to_string(*id) + " 番はありません。", MessageKind::error);
      return UndoOutcome::refused;
    }
  } else {
    entry = std::find_if(entries.rbegin(), entries.rend(),
                         [&](const JournalEntry& e) { return !e.undoes && !undone(e.id); });
    if (entry == entries.rend()) {
      tell("元に戻せる書込みが書込履歴にありません。", MessageKind::error);
      return UndoOutcome::refused;
    }
  }
  const std::string name = "書込履歴 " + std::to_string(entry->id) + " 番（" + entry->what + "）";
  for (const JournalWrite& write : entry->writes) {
    const bool usable = !write.after.empty() && write.before.size() == write.after.size() &&
                        InMainRam(write.address, static_cast<std::uint32_t>(write.after.size()));
    if (!usable) {
      tell(name + "は、アドレス " + HexAddress(write.address) +
               " の記録が壊れているか、PSのメインRAM(2MB)の外を指しているため、元に戻せません。",
           MessageKind::error);
      return UndoOutcome::refused;
    }
  }

  const WriteNames names{"元に戻す: " + entry->what, "元に戻す 書込履歴" + std::to_string(entry->id) + " " + entry->what,
                         entry->id};
  Console* console = StepConsole(&names);
  if (console == nullptr) return UndoOutcome::failed;
  UndoOutcome outcome = UndoOutcome::undone;
  std::uint32_t changed = 0;
  const Status status = RunOperation(*console, [&]() -> Status {
    std::vector<std::vector<std::uint8_t>> held;
    std::vector<ReadRange> ranges;
    held.reserve(entry->writes.size());
    for (const JournalWrite& write : entry->writes) {
      held.emplace_back(write.after.size());
      ranges.push_back({write.address, held.back()});
    }
    if (Status s = console->readMany(ranges); !s) return s;
    bool allAfter = true;
    bool allBefore = true;
    for (std::size_t i = 0; i < held.size(); ++i) {
      const JournalWrite& write = entry->writes[i];
      allBefore = allBefore && held[i] == write.before;
      for (std::size_t k = 0; k < held[i].size() && allAfter; ++k) {
        if (held[i][k] != write.after[k]) {
          allAfter = false;
          changed = write.address + static_cast<std::uint32_t>(k);
        }
      }
    }
    if (!allAfter) {
      outcome = allBefore ? UndoOutcome::alreadyBefore : UndoOutcome::changedSince;
      return {};
    }
    for (const JournalWrite& write : entry->writes) {
      if (Status s = console->writeBlock(write.address, write.before); !s) return s;
    }
    return {};
  });
  if (!status) return UndoOutcome::failed;
  switch (outcome) {
    case UndoOutcome::undone:
      // Recorded as a cheat, nothing was sent: the cheat is the answer.
      if (!recording_) tell(name + "を元に戻しました。", MessageKind::information);
      break;
    case UndoOutcome::alreadyBefore:
      if (!recording_) tell(name + "の書込みは、すでに元に戻っています。何も変えていません。", MessageKind::information);
      break;
    case UndoOutcome::changedSince:
      tell("アドレス " + HexAddress(changed) + " の内容が" + name +
               "のあとで書き換えられているため、元に戻しませんでした。何も変えていません。",
           MessageKind::error);
      break;
    case UndoOutcome::refused:
    case UndoOutcome::failed:
      break;
  }
  return outcome;
}

void Editor::RecordCheats(bool on) {
  recording_ = on;
  recorder_.reset();
  if (on) cheats_.clear();
}

Status Editor::RenderKeptCheats(CheatFormat format, CheatMode mode, std::string& text) {
  if (NoCode(cheats_)) {
    notifier_.Notify("PSのメモリはすでにこの内容のため、チートコードにする変更がありません。何も出力していません。",
                     "ERROR", MessageKind::error);
    return Error::refused;
  }
  text = RenderCheats(cheats_, format, mode);
  return {};
}

Status Editor::SaveCheats(const std::string& path, CheatFormat format, CheatMode mode) {
  std::string text;
  if (Status s = RenderKeptCheats(format, mode, text); !s) return s;
  FileReplacement out;
  if (!out.Open(PathFromUtf8(path))) {
    notifier_.Notify("ファイル " + path + " を作れません。フォルダがあり、書き込めるか確かめてください。", "ERROR",
                     MessageKind::error);
    return Error::fileOpen;
  }
  if (!out.Write(text) || !out.Commit()) {
    notifier_.Notify("ファイル " + path + " に書き込めませんでした。元のファイルはそのままです。", "ERROR",
                     MessageKind::error);
    return Error::file;
  }
  notifier_.Notify("チートコードを " + path + " に保存しました。\n" + std::string(WhereCheatsGo(format)),
                   "チートコード", MessageKind::information);
  return {};
}

HorsePage Editor::ShownHorse() const {
  HorsePage page;
  ShowHorse(horse_, page);
  return page;
}

}  // namespace kaldor
