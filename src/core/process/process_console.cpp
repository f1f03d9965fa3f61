/*
 * Turns reads and writes at console addresses into reads and writes in another process's memory.
 * Both go through Transfer, whose first call in an operation runs Begin: it finds a process if
 * none is open, holds it still and checks that the game's RAM is where it was found. finish ends
 * the operation by releasing the hold and clearing the failure, while the opened process is kept
 * for the next one. failed_ ties the steps together: a Status is true while it holds no error, and
 * once an error is in it the later transfers of that operation return it.
 */
#include "core/process/process_console.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/console/main_ram.h"
#include "core/support/text_scans.h"

namespace kaldor {
namespace {

const Text kCaption = KT("process", "エミュレータ");
// Begins with a line break because it is put in as the last argument, right behind a finished
// sentence.
const Text kStopped = KT("process", "\n操作を中止しました。");

// What the search found in one process, as a list of them says it.
Phrase Outcome(const RunningProcess& process, const RamSearch& search) {
  switch (search.end) {
    case SearchEnd::found:
      return {KT("process", "%1: ゲームがあります"), {ProcessName(process)}};
    case SearchEnd::consoleOnly:
      return {KT("process", "%1: エミュレータは動いていますが、ゲームの牧場がまだ読み込まれていません"),
              {ProcessName(process)}};
    case SearchEnd::undecided:
      return {
          KT("process",
             "%1: ゲームのメモリの写しが%2か所あり、動いているのがどれか分かりません（エミュレータが一時停止していませんか）"),
          {ProcessName(process), std::to_string(search.candidates)}};
    case SearchEnd::notFound:
    // Locate returns as soon as a search is stopped, so this case is here only to complete the
    // switch.
    case SearchEnd::stopped:
      break;
  }
  return {KT("process", "%1: ゲームが見つかりません"), {ProcessName(process)}};
}

// A 64-bit address takes at most 16 hex digits, so it fits in text with its end mark.
std::string HostText(std::uint64_t host) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(host));
  return text;
}

}  // namespace

// progress_ starts at the console's own noProgress_, so a search has somewhere to report even if
// Watch is never called. messages is kept by reference and must outlive the console.
ProcessConsole::ProcessConsole(std::string query, RamCheck check, Messages& messages, ProcessAccess access)
    : query_(std::move(query)), check_(check), messages_(messages), access_(access), progress_(&noProgress_) {}

Status ProcessConsole::Fail(Status error, Phrase text) {
  // True means no failure yet: the first error is told and kept, and a later one is dropped, with
  // the first returned in its place.
  if (failed_) {
    messages_.Add(ErrorMessage(kCaption, std::move(text)));
    failed_ = error;
  }
  return failed_;
}

Status ProcessConsole::Locate() {
  const std::vector<RunningProcess> running = access_.running();
  std::vector<RunningProcess> pool;
  if (query_.empty()) {
    std::copy_if(running.begin(), running.end(), std::back_inserter(pool),
                 [](const RunningProcess& p) { return p.sameUser && LooksLikeEmulator(p.name); });
    if (pool.empty()) {
      return Fail(
          Error::linkUnavailable,
          KT("process",
             "エミュレータらしいプログラムが動いていません。\nエミュレータでゲームを起動してから、もう一度お試しください。エミュレータの名前が知られていなければ、--process でその名前かプロセスIDを指定します。"));
    }
  } else {
    pool = MatchProcesses(running, query_);
    if (pool.empty()) {
      return Fail(Error::linkUnavailable,
                  {KT("process", "「%1」という名前かプロセスIDの、動いているプログラムがありません。"), {query_}});
    }
  }
  struct Looked {
    RunningProcess process;
    std::unique_ptr<ProcessMemory> memory;
    RamSearch search;
    std::vector<Message> refusal;
  };
  std::vector<Looked> looked;
  for (const RunningProcess& process : pool) {
    // Each process gets its own messages, so that a refusal by one is not shown when another turns
    // out to hold the game.
    Messages said;
    Looked one{process, access_.open(process, said), {}, {}};
    if (one.memory) {
      one.search = FindConsoleRam(*one.memory, check_, *progress_);
      if (one.search.end == SearchEnd::stopped) {
        return Fail(Error::linkTimeout, {KT("process", "ゲームを探すのをやめました。%1"), {kStopped}});
      }
    }
    one.refusal = said.Take();
    looked.push_back(std::move(one));
  }
  const auto found =
      std::count_if(looked.begin(), looked.end(), [](const Looked& l) { return l.search.ram.has_value(); });
  // Every process in the pool has been searched by now, because a second one with the game must
  // lead to a question to the user and not to a silent choice. Memory opened for the others is
  // closed when looked goes out of scope.
  if (found == 1) {
    Looked& taken =
        *std::find_if(looked.begin(), looked.end(), [](const Looked& l) { return l.search.ram.has_value(); });
    process_ = taken.process;
    memory_ = std::move(taken.memory);
    ram_ = taken.search.ram;
    return {};
  }
  if (looked.size() == 1) {
    // One process: what stood in the way, as it was said.
    if (!looked.front().refusal.empty()) {
      for (Message& message : looked.front().refusal) messages_.Add(std::move(message));
      // Set directly, since Fail would add another message to those just passed on.
      failed_ = Error::linkUnavailable;
      return failed_;
    }
    return Fail(Error::linkUnavailable,
                {KT("process", "%1。%2"), {Outcome(looked.front().process, looked.front().search), kStopped}});
  }
  std::vector<Phrase> lines;
  for (const Looked& one : looked) {
    lines.push_back(one.refusal.empty()
                        ? Outcome(one.process, one.search)
                        : Phrase{KT("process", "%1: %2"), {ProcessName(one.process), one.refusal.back().body}});
  }
  Phrase list{""};
  // Each round wraps the list so far in a new phrase: "" becomes "\n・a", then "\n・a\n・b". The
  // leading line break sets the list off from the sentence it is put into.
  for (Phrase& line : lines) list = Phrase{KT("process", "%1\n・%2"), {std::move(list), std::move(line)}};
  return Fail(
      Error::linkUnavailable,
      {found == 0
           ? KT("process",
                "どのプログラムにもゲームが見つかりません。%1\n\n--process でエミュレータの名前かプロセスIDを指定してください。")
           : KT("process",
                "ゲームが見つかったプログラムがいくつもあります。%1\n\n--process でエミュレータの名前かプロセスIDを指定してください。"),
       {std::move(list)}});
}

std::string ProcessConsole::peerName() const {
  return process_ ? process_->name + " " + std::to_string(process_->pid) : std::string();
}

Status ProcessConsole::FindPeer() {
  if (memory_) return {};
  const Status found = Locate();
  // No finish follows a search made outside an operation, so the failure is cleared here; left in
  // place, it would make the next transfer return at once without searching.
  failed_ = {};
  return found;
}

Status ProcessConsole::Begin() {
  begun_ = true;
  if (!memory_) {
    if (Status s = Locate(); !s) return s;
  }
  const RunningProcess process = *process_;
  if (!memory_->Alive()) {
    memory_.reset();
    return Fail(Error::linkUnavailable, {KT("process", "%1は終了しました。%2"), {ProcessName(process), kStopped}});
  }
  Messages said;
  // Hold words its own failure, so its messages go on as they are. memory_ stays open, and the
  // next operation tries the same process again.
  if (Status s = memory_->Hold(said); !s) {
    for (const Message& message : said.list()) messages_.Add(message);
    failed_ = s;
    return s;
  }
  held_ = true;
  if (StillThere(*memory_, check_, ram_->host)) return {};
  // Reset, a state loaded, another core: the search once more, with the
  // emulator running.
  memory_->Release();
  held_ = false;
  // The hold has to be gone by now: a held emulator looks like a paused one, where the search may
  // be unable to tell the live RAM from its copies.
  const RamSearch again = FindConsoleRam(*memory_, check_, *progress_);
  if (again.end == SearchEnd::stopped)
    return Fail(Error::linkTimeout, {KT("process", "ゲームを探すのをやめました。%1"), {kStopped}});
  if (again.ram && memory_->Hold(said)) {
    held_ = true;
    ram_ = again.ram;
    // The emulator ran on between the search and this hold, so the new address counts only once it
    // has been checked with everything still.
    if (StillThere(*memory_, check_, ram_->host)) return {};
  }
  // With memory_ empty, the next operation starts over from the query.
  memory_.reset();
  return Fail(
      Error::linkUnavailable,
      {KT("process",
          "%1のゲームが、見つけた場所にもうありません（リセットやステートのロードのあとでしょうか）。探し直しても見つかりませんでした。%2"),
       {ProcessName(process), kStopped}});
}

Status ProcessConsole::Transfer(char direction, std::uint32_t address, std::size_t count,
                                const std::function<bool(std::uint64_t)>& move) {
  if (!failed_) return failed_;
  // Checked before Begin, so that an address outside the RAM neither starts a search nor stops the
  // emulator.
  if (!InMainRam(address, static_cast<std::uint32_t>(count))) {
    return Fail(
        Error::refused,
        {direction == 'R'
             ? KT("process", "アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、読み込みませんでした。")
             : KT("process", "アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、書き込みませんでした。"),
         {HexAddress(address), std::to_string(count)}});
  }
  if (!begun_) {
    if (Status s = Begin(); !s) return s;
  }
  if (direction == 'W' && !ram_->writable) {
    return Fail(Error::linkUnavailable, {KT("process", "%1のメインRAMは書き込みのできない場所にしかありません。%2"),
                                         {ProcessName(*process_), kStopped}});
  }
  // With the RAM found at host 7F0A3C000000, console address 800F1370 is offset F1370 and becomes
  // 7F0A3C0F1370. The offset can be taken unchecked because the range was tested above.
  const std::uint64_t host = ram_->host + *MainRamOffset(address);
  // Traced before the move, so a transfer that fails leaves its line too.
  if (trace_)
    trace_(std::string(1, direction) + " " + HexAddress(address) + " " + std::to_string(count) + " " + HostText(host));
  if (move(host)) return {};
  const RunningProcess process = *process_;
  if (!memory_->Alive()) {
    memory_.reset();
    return Fail(Error::linkUnavailable,
                {KT("process", "%1が操作の途中で終了しました。%2"), {ProcessName(process), kStopped}});
  }
  return Fail(Error::linkUnavailable,
              {direction == 'R' ? KT("process", "%1のメモリを読めませんでした（アドレス %2、%3バイト）。%4")
                                : KT("process", "%1のメモリに書き込めませんでした（アドレス %2、%3バイト）。%4"),
               {ProcessName(process), HexAddress(address), std::to_string(count), kStopped}});
}

Status ProcessConsole::read(std::uint32_t address, std::span<std::uint8_t> out) {
  return Transfer('R', address, out.size(), [&](std::uint64_t host) { return memory_->Read(host, out); });
}

Status ProcessConsole::writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) {
  return Transfer('W', address, data.size(), [&](std::uint64_t host) { return memory_->Write(host, data); });
}

Status ProcessConsole::finish() {
  // memory_ may have been dropped while held_ was still set, as when the process ended during a
  // transfer, so both are tested.
  if (held_ && memory_) memory_->Release();
  held_ = false;
  begun_ = false;
  return std::exchange(failed_, Status{});
}

}  // namespace kaldor
