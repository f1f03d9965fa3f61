#include "core/editor/editor.h"

#include <utility>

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
      ports_(start_.ports) {}

Editor::~Editor() { CloseLink(); }

Status Editor::ApplySettings(std::int32_t choice, std::int32_t spinnerPosition, const SavedLink* page) {
  if (page == nullptr) return kaldor::ApplySettings(iniPath_, choice, spinnerPosition, ports_, notifier_);
  const SavedLink& chosen = *page;
  const Status saved =
      kaldor::ApplySettings(iniPath_, choice, spinnerPosition, ports_, notifier_, SavedLinkEntries(chosen));
  savedLink_ = chosen;
  plan_.verify = chosen.verify;

  const bool other =
      chosen.kind != plan_.kind ||
      (chosen.kind == LinkKind::gdb && (chosen.gdb != plan_.gdbAddress || chosen.resume != plan_.resume)) ||
      (chosen.kind == LinkKind::retroarch && chosen.retroarch != plan_.retroarchAddress);
  if (other) {
    LinkPlan next;
    next.kind = chosen.kind;
    next.gdbAddress = chosen.gdb;
    next.retroarchAddress = chosen.retroarch;
    next.resume = chosen.resume;
    next.verify = chosen.verify;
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

Console* Editor::StepConsole() {
  if (!opened_ && !OpenLink()) return nullptr;
  Console& console = link_ ? link_->console() : *unavailable_;
  if (!plan_.verify) return &console;
  verifying_ = std::make_unique<VerifyingConsole>(console, notifier_);
  return verifying_.get();
}

Status Editor::ReadFunds(std::int32_t& funds) {
  Console* console = StepConsole();
  return console ? kaldor::ReadFunds(*console, funds) : Status(Error::linkUnavailable);
}

Status Editor::WriteFunds(std::string_view text) {
  const std::optional<std::int32_t> funds = FundsToWrite(text, notifier_);
  if (!funds) return Error::refused;
  Console* console = StepConsole();
  return console ? kaldor::WriteFunds(*console, *funds) : Status(Error::linkUnavailable);
}

Status Editor::ReadCalendar(Calendar& calendar) {
  Console* console = StepConsole();
  return console ? kaldor::ReadCalendar(*console, calendar) : Status(Error::linkUnavailable);
}

Status Editor::WriteCalendar(int month, int week) {
  Console* console = StepConsole();
  return console ? kaldor::WriteCalendar(*console, month, week) : Status(Error::linkUnavailable);
}

std::optional<std::uint32_t> Editor::HorseAddress(std::string_view baseText, std::uint32_t number, Stride stride) {
  const std::optional<std::uint32_t> base = ParseBaseAddress(baseText);
  if (!base) {
    notifier_.Notify(BadBaseAddressMessage(baseText), "ERROR", MessageKind::error);
    return std::nullopt;
  }
  return HorseRecordAddress(*base, number, stride);
}

Status Editor::ReadHorse(std::uint32_t address) {
  Console* console = StepConsole();
  return console ? kaldor::ReadHorse(*console, address, horse_, notifier_) : Status(Error::linkUnavailable);
}

Status Editor::WriteHorse(std::uint32_t address, const HorsePage& page) {
  CurrentHorse collected = horse_;
  CollectHorse(page, collected.currentHorse);
  Console* console = StepConsole();
  const Status status =
      console ? kaldor::WriteHorse(*console, address, collected, notifier_) : Status(Error::linkUnavailable);
  if (status.error() != Error::refused) horse_ = collected;
  return status;
}

Status Editor::SaveHorse(const std::string& path, const HorsePage& page) {
  CurrentHorse collected = horse_;
  CollectHorse(page, collected.currentHorse);
  const Status status = SaveHorseFile(path, collected, notifier_);
  if (status.error() != Error::fileOpen) horse_ = collected;
  return status;
}

Status Editor::LoadHorse(const std::string& path, HorseFileFormat format) {
  return format == HorseFileFormat::old ? ImportOldHorseFile(path, horse_, notifier_)
                                        : LoadHorseFile(path, horse_, notifier_);
}

HorsePage Editor::ShownHorse() const {
  HorsePage page;
  ShowHorse(horse_, page);
  return page;
}

}  // namespace kaldor
