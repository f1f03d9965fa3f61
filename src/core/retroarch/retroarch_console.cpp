/*
 * Turns console reads and writes into RetroArch command lines and sees each exchange through until
 * it is answered or fails. Writes only queue up; a read, or finish(), hands them to Run, which
 * puts them ahead of its own requests, sends a window of lines through Send and feeds each parsed
 * reply to Take. Take marks requests answered and copies bytes into the caller's spans, and Run
 * resends whatever is still open. Fail records the first failure, which blocks the operation's
 * later calls until finish() resets the state.
 */
#include "core/retroarch/retroarch_console.h"

#include <algorithm>
#include <utility>

#include "core/console/main_ram.h"
#include "core/support/text_scans.h"

namespace kaldor {
namespace {

using Clock = std::chrono::steady_clock;
using Command = RetroArchReply::Command;

// Replies in flight at once, in bytes: many large replies at once are where
// UDP was seen to lose them.
constexpr std::size_t kReplyBudget = 48 * 1024;

// What a reply to the request will weigh.
std::size_t ReplySize(Command command, std::size_t count) { return command == Command::read ? 3 * count + 32 : 64; }

// RetroArch's own words, short and printable, for a message.
std::string Shown(std::string_view text) {
  std::string shown;
  // Each byte outside 0x20 to 0x7E becomes its own '?', so one multi-byte character shows as
  // several.
  for (const char c : text.substr(0, 60)) shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  return shown;
}

}  // namespace

// Nothing is opened here; Run opens the socket when there is first something to send. messages is
// kept by reference and must outlive the console.
RetroArchConsole::RetroArchConsole(HostPort peer, Messages& messages, RetroArchTimeouts timeouts)
    : peer_(std::move(peer)), messages_(messages), timeouts_(timeouts) {}

Phrase RetroArchConsole::Server() const { return {KT("retroarch", "RetroArch（%1）"), {peer_.text()}}; }

Status RetroArchConsole::read(std::uint32_t address, std::span<std::uint8_t> out) {
  const ReadRange range{address, out};
  return readMany(std::span(&range, 1));
}

Status RetroArchConsole::readMany(std::span<const ReadRange> ranges) {
  // A Status is true when all is well, so this returns the operation's earlier failure without
  // sending.
  if (!failed_) return failed_;
  std::vector<Request> requests;
  for (const ReadRange& range : ranges) {
    const auto offset = MainRamOffset(range.address);
    if (!offset || !InMainRam(range.address, static_cast<std::uint32_t>(range.out.size()))) {
      // One bad range refuses the whole call before anything is sent, and Fail also drops the
      // writes still held.
      return Fail(
          Error::refused,
          {KT("retroarch", "アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、読み込みませんでした。"),
           {HexAddress(range.address), std::to_string(range.out.size())}});
    }
    // A range of 10000 bytes becomes requests of 4096, 4096 and 1808 bytes, each with its own
    // slice of the caller's buffer.
    for (std::size_t done = 0; done < range.out.size(); done += kReadChunk) {
      const std::size_t count = std::min(kReadChunk, range.out.size() - done);
      const auto at = *offset + static_cast<std::uint32_t>(done);
      requests.push_back({ReadRequest(at, count), Command::read, at, count, range.out.subspan(done, count)});
    }
  }
  // Called even when no request was made, so held writes still go out. The spans in the requests
  // stay in use until Run returns.
  return Run(std::move(requests));
}

// Success means only that the write is queued; a failure to deliver it shows at the next read or
// at finish(). The bytes become text at once, so data need not outlive the call.
Status RetroArchConsole::writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) {
  if (!failed_) return failed_;
  const auto offset = MainRamOffset(address);
  if (!offset || !InMainRam(address, static_cast<std::uint32_t>(data.size()))) {
    return Fail(
        Error::refused,
        {KT("retroarch", "アドレス %1 からの %2 バイトはPSのメインRAM(2MB)の外にあるため、書き込みませんでした。"),
         {HexAddress(address), std::to_string(data.size())}});
  }
  // 1200 bytes become lines of 512, 512 and 176 bytes.
  for (std::size_t done = 0; done < data.size(); done += kWriteChunk) {
    const std::size_t count = std::min(kWriteChunk, data.size() - done);
    const auto at = *offset + static_cast<std::uint32_t>(done);
    heldWrites_.push_back({WriteRequest(at, data.subspan(done, count)), Command::write, at, count, {}});
  }
  return {};
}

void RetroArchConsole::Watch(LinkProgress& progress) {
  // The callback reads giveUpAt_ at each call, so it follows whichever exchange Run has in
  // progress. With a limit of 3000 ms and 1200 ms left, it reports 1800 ms waited.
  socket_.WhileWaiting([this, &progress] {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUpAt_ - Clock::now());
    progress.Waiting(std::clamp(timeouts_.giveUp - left, std::chrono::milliseconds{0}, timeouts_.giveUp),
                     timeouts_.giveUp);
    return !progress.StopAsked();
  });
}

// Ends the operation and makes the console ready for the next one. The result is taken before
// failed_ is cleared, and held writes are sent only if nothing has failed yet.
Status RetroArchConsole::finish() {
  Status status = failed_;
  if (status && !heldWrites_.empty()) status = Run({});
  heldWrites_.clear();
  statusAsked_ = false;
  heardFrom_ = false;
  failed_ = {};
  socket_.Close();
  return status;
}

Status RetroArchConsole::Run(std::vector<Request> requests) {
  if (!failed_) return failed_;
  std::vector<Request> all = std::move(heldWrites_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly; otherwise writes
  // might go out twice.
  heldWrites_.clear();
  if (!statusAsked_) {
    // The status goes first so that its answer normally comes before any memory error, and a
    // missing game is reported as just that.
    all.insert(all.begin(), Request{std::string(kStatusRequest), Command::status, 0, 0, {}});
    statusAsked_ = true;
  }
  all.insert(all.end(), std::make_move_iterator(requests.begin()), std::make_move_iterator(requests.end()));

  if (!socket_.open()) {
    const NetResult opened = socket_.Open(peer_.host, peer_.port);
    if (opened == NetResult::unresolved) {
      return Fail(Error::linkUnavailable,
                  {KT("retroarch", "RetroArchのホスト「%1」のIPv4アドレスが見つかりません。"), {peer_.host}});
    }
    if (opened != NetResult::ok) return Fail(Error::linkUnavailable, {KT("retroarch", "%1に送れません。"), {Server()}});
  }

  // Each Run gets the full time anew, so an operation with several reads may last longer than
  // giveUp in total.
  giveUpAt_ = Clock::now() + timeouts_.giveUp;
  const auto giveUp = giveUpAt_;
  for (;;) {
    const auto first = std::find_if(all.begin(), all.end(), [](const Request& r) { return !r.answered; });
    if (first == all.end()) return {};
    if (Clock::now() >= giveUp) break;

    // What is unanswered goes out, as much as the replies' budget allows.
    std::size_t budget = 0;
    auto last = first;
    // The window takes its first request whatever its size, so the loop always advances. A full
    // read weighs 3 * 4096 + 32 = 12320 bytes; three make 36960, and a fourth would pass 49152.
    while (last != all.end() && (last == first || budget + ReplySize(last->command, last->count) <= kReplyBudget)) {
      if (!last->answered) budget += ReplySize(last->command, last->count);
      ++last;
    }
    const auto from = static_cast<std::size_t>(first - all.begin());
    const auto to = static_cast<std::size_t>(last - all.begin());
    if (Status sent = Send(all, from, to); !sent) return sent;

    const auto retry = std::min(Clock::now() + timeouts_.retry, giveUp);
    // The next window is not sent until this one is answered; when the retry time runs out, the
    // outer loop sends again only what is still open.
    while (std::any_of(all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to),
                       [](const Request& r) { return !r.answered; })) {
      // Rounded up, so that a remaining fraction of a millisecond does not count as no time left.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(retry - Clock::now());
      if (left.count() <= 0) break;
      std::string datagram;
      const NetResult got = socket_.Receive(datagram, left);
      if (got == NetResult::timeout) break;
      if (got == NetResult::stopped) {
        return Fail(Error::linkTimeout, {KT("retroarch", "%1の応答を待つのをやめました。%2"),
                                         {Server(), KT("retroarch", "\n操作を中止しました。")}});
      }
      if (got != NetResult::ok)
        return Fail(Error::linkUnavailable, {KT("retroarch", "%1から受け取れません。"), {Server()}});
      Trace("< ", datagram);
      // A datagram that does not parse is ignored, and the wait goes on for the time that remains.
      if (const auto reply = ParseReply(datagram)) {
        if (Status taken = Take(all, *reply); !taken) return taken;
      }
    }
  }
  const std::string seconds = SecondsText(timeouts_.giveUp);
  // heardFrom_ covers the whole operation: if an earlier exchange got any reply, the message
  // speaks of incomplete answers instead of silence.
  if (!heardFrom_) {
    return Fail(
        Error::linkUnavailable,
        {KT("retroarch",
            "%1から%2秒以内に応答がありません。\nRetroArchが動いていて、設定の「ネットワークコマンド」（network_cmd_enable）が有効か、ポート番号が合っているか確認してください。"),
         {Server(), seconds}});
  }
  return Fail(Error::linkTimeout, {KT("retroarch", "%1からの応答が%2秒以内にそろいませんでした。%3"),
                                   {Server(), seconds, KT("retroarch", "\n操作を中止しました。")}});
}

// Packs the unanswered lines of [from, to) into as few datagrams as their order allows, never
// splitting a line.
Status RetroArchConsole::Send(const std::vector<Request>& requests, std::size_t from, std::size_t to) {
  std::string datagram;
  const auto flush = [&]() -> bool {
    if (datagram.empty()) return true;
    Trace("> ", datagram);
    ++datagramsSent_;
    const bool sent = socket_.Send(datagram) == NetResult::ok;
    datagram.clear();
    return sent;
  };
  for (std::size_t i = from; i < to; ++i) {
    if (requests[i].answered) continue;
    const std::string& line = requests[i].line;
    // The 1 is the line break between commands: 2000 bytes and a line of 46 make exactly 2047 and
    // still go together.
    if (!datagram.empty() && datagram.size() + 1 + line.size() > kLongestDatagram) {
      if (!flush()) return Fail(Error::linkUnavailable, {KT("retroarch", "%1に送れません。"), {Server()}});
    }
    if (!datagram.empty()) datagram += '\n';
    datagram += line;
  }
  if (!flush()) return Fail(Error::linkUnavailable, {KT("retroarch", "%1に送れません。"), {Server()}});
  return {};
}

Status RetroArchConsole::Take(std::vector<Request>& requests, const RetroArchReply& reply) {
  heardFrom_ = true;
  const auto unanswered = [&](Command command, std::uint32_t offset) {
    return std::find_if(requests.begin(), requests.end(), [&](const Request& r) {
      // A status reply carries no address, so it is matched by command alone.
      return !r.answered && r.command == command && (command == Command::status || r.offset == offset);
    });
  };
  const auto request = unanswered(reply.command, reply.address);
  // A reply to nothing waiting: a late one, or a datagram that came twice.
  if (request == requests.end()) return {};

  if (reply.command == Command::status) {
    request->answered = true;
    // Any other status, PAUSED included, lets the operation go on.
    if (reply.status == "CONTENTLESS") {
      return Fail(
          Error::linkUnavailable,
          {KT("retroarch",
              "%1はゲームを動かしていません。\nPlayStationのコアでゲームを起動してから、もう一度お試しください。"),
           {Server()}});
    }
    return {};
  }

  const bool reading = reply.command == Command::read;
  // The offset is shown as a console address: ee8e4 becomes 0x800EE8E4.
  const Phrase where{KT("retroarch", "（メインRAMの %1、%2バイト）"),
                     {HexAddress(0x80000000u | reply.address), std::to_string(request->count)}};
  const Phrase stopped = KT("retroarch", "\n操作を中止しました。");
  if (reply.error) {
    const std::string& error = *reply.error;
    // These reasons are compared in full; any other wording falls through to the general refusal
    // below, which quotes it.
    if (error == "no memory map defined") {
      return Fail(
          Error::linkUnavailable,
          {KT("retroarch",
              "%1のコアがメモリマップを公開していないため、ゲームのメモリを読み書きできません。\nメモリマップを公開するPlayStationのコア（PCSX ReARMed 2024年以降、Beetle PSX 2026年以降）をお使いください。"),
           {Server()}});
    }
    if (error == "no descriptor for address") {
      return Fail(Error::linkProtocol,
                  {KT("retroarch", "%1のコアのメモリマップにメインRAMがありません%2。%3"), {Server(), where, stopped}});
    }
    if (error == "descriptor data is readonly") {
      return Fail(Error::linkProtocol,
                  {KT("retroarch", "%1のコアのメインRAMは書き込みできません%2。%3"), {Server(), where, stopped}});
    }
    return Fail(Error::linkProtocol, {reading ? KT("retroarch", "%1がメモリの読み込み%2を拒否しました（%3）。%4")
                                              : KT("retroarch", "%1がメモリへの書き込み%2を拒否しました（%3）。%4"),
                                      {Server(), where, Shown(error), stopped}});
  }
  if (reading) {
    // Must come before the copy: a longer reply would run past the caller's span, and a shorter
    // one would leave part of it unfilled.
    if (reply.bytes.size() != request->count) {
      return Fail(Error::linkProtocol, {KT("retroarch", "%1から読めたのは%2のうち %3 バイトだけでした。%4"),
                                        {Server(), where, std::to_string(reply.bytes.size()), stopped}});
    }
    std::copy(reply.bytes.begin(), reply.bytes.end(), request->out.begin());
  } else if (reply.written != request->count) {
    return Fail(Error::linkProtocol, {KT("retroarch", "%1に書き込めたのは%2のうち %3 バイトだけでした。%4"),
                                      {Server(), where, std::to_string(reply.written), stopped}});
  }
  request->answered = true;
  return {};
}

// Callers check failed_ first, so the user gets one message per operation. Dropping the held
// writes keeps them from being sent after the failure.
Status RetroArchConsole::Fail(Status error, Phrase text) {
  messages_.Add(ErrorMessage(KT("support", "ERROR"), std::move(text)));
  failed_ = error;
  heldWrites_.clear();
  return failed_;
}

void RetroArchConsole::Trace(std::string_view direction, std::string_view datagram) {
  if (trace_) trace_(PacketTraceLine(direction, datagram));
}

}  // namespace kaldor
