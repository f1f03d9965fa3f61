/*
 * Runs each console operation over a GDB remote connection that is opened on demand. Reads and
 * writes pass through Begin(), which connects if needed or repeats an earlier failure, and then
 * hand the transfer to client_. When the client reports false, Fail() turns its state into a
 * message for the user and stores the error in failed_, which blocks further calls until finish().
 * finish() decides whether the game runs on, closes the connection and clears failed_, so a caller
 * must end an operation with it before the next one can start afresh.
 */
#include "core/gdb/gdb_console.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/support/text_scans.h"

namespace kaldor {
namespace {

// Why a connection could not be made, in the user's words.
Phrase ConnectReason(NetResult result, int systemError) {
  switch (result) {
    case NetResult::refused:
      return KT("gdb", "接続を拒否されました");
    case NetResult::unresolved:
      return KT("gdb", "ホスト名が見つかりません");
    case NetResult::unreachable:
      return KT("gdb", "ホストに到達できません");
    default:
      return {KT("gdb", "システムのエラー %1"), {std::to_string(systemError)}};
  }
}

}  // namespace

std::string_view ResumeRuleName(ResumeRule rule) {
  switch (rule) {
    case ResumeRule::automatic:
      return "auto";
    case ResumeRule::always:
      return "always";
    case ResumeRule::never:
      return "never";
  }
  // Reached only by a value outside the enumerators; it then reads as the default rule.
  return "auto";
}

std::optional<ResumeRule> ParseResumeRule(std::string_view text) {
  for (const ResumeRule rule : {ResumeRule::automatic, ResumeRule::always, ResumeRule::never}) {
    if (EqualsIgnoringCase(text, ResumeRuleName(rule))) return rule;
  }
  return std::nullopt;
}

// The timeouts go to the client, which waits by them, and stay here too, because Fail() quotes
// them in seconds.
GdbConsole::GdbConsole(HostPort peer, Messages& messages, ResumeRule resume, RspTimeouts timeouts)
    : peer_(std::move(peer)), messages_(messages), resume_(resume), timeouts_(timeouts), client_(timeouts) {}

Status GdbConsole::read(std::uint32_t address, std::span<std::uint8_t> out) {
  if (const Status begun = Begin(); !begun) return begun;
  if (!client_.ReadMemory(address, out)) return Fail(address, out.size(), Direction::read);
  return {};
}

// Sorts pointers to the ranges, so the caller's order stays as it is, then joins neighbours into
// blocks and copies each range out of its block. If a later block fails, ranges of earlier blocks
// have already been filled.
Status GdbConsole::readMany(std::span<const ReadRange> ranges) {
  if (const Status begun = Begin(); !begun) return begun;
  // A gap this small costs less as hex digits in a reply than a round trip.
  constexpr std::uint32_t kGapWorthReading = 256;
  std::vector<const ReadRange*> sorted;
  for (const ReadRange& range : ranges) sorted.push_back(&range);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ReadRange* a, const ReadRange* b) { return a->address < b->address; });
  std::vector<std::uint8_t> block;
  for (std::size_t first = 0; first < sorted.size();) {
    const std::uint32_t start = sorted[first]->address;
    // Held in 64 bits so that a range ending at the top of memory does not wrap: 0xFFFFFFF0 plus
    // 0x20 gives 0x100000010, not 0x10.
    std::uint64_t end = start + std::uint64_t{sorted[first]->out.size()};
    std::size_t last = first + 1;
    for (; last < sorted.size(); ++last) {
      const std::uint64_t next = sorted[last]->address;
      // The larger end wins because a range may lie inside an earlier one: after 0x100 to 0x140, a
      // range from 0x110 to 0x120 leaves the end at 0x140.
      const std::uint64_t nextEnd = std::max<std::uint64_t>(end, next + sorted[last]->out.size());
      // A gap of exactly 256 bytes still joins, 257 starts a new block. The size limit only stops
      // joining: a single range above it still forms a block, which ReadMemory splits.
      if (next > end + kGapWorthReading || nextEnd - start > client_.readChunk()) break;
      end = nextEnd;
    }
    block.resize(static_cast<std::size_t>(end - start));
    if (!client_.ReadMemory(start, block)) return Fail(start, block.size(), Direction::read);
    for (std::size_t i = first; i < last; ++i) {
      const std::size_t offset = sorted[i]->address - start;
      std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), sorted[i]->out.size(), sorted[i]->out.begin());
    }
    first = last;
  }
  return {};
}

Status GdbConsole::writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) {
  if (const Status begun = Begin(); !begun) return begun;
  if (!client_.WriteMemory(address, data)) return Fail(address, data.size(), Direction::write);
  return {};
}

Status GdbConsole::finish() {
  // A server that stopped answering gets no more requests.
  const bool answering = client_.open() && failed_.error() != Error::linkTimeout;
  // Must be settled before Close(), which resets stoppedAtConnect. A failure inside Resume()
  // touches only the client's state, so it neither adds a message nor changes the status returned.
  const bool resume = resume_ == ResumeRule::always || (resume_ == ResumeRule::automatic && client_.stoppedAtConnect());
  if (answering && resume) client_.Resume();
  client_.Close();
  const Status status = failed_;
  failed_ = {};
  return status;
}

Status GdbConsole::Begin() {
  // Tested before open(), so a connection lost midway is not silently reopened within the same
  // operation.
  if (!failed_) return failed_;
  if (client_.open()) return {};
  // The zeros never show: only the refused text prints address and size, and Open() does not fail
  // that way.
  if (!client_.Open(peer_.host, peer_.port)) return Fail(0, 0, Direction::read);
  return {};
}

Status GdbConsole::Fail(std::uint32_t address, std::size_t count, Direction direction) {
  const Phrase server{KT("gdb", "エミュレータのGDBサーバー %1"), {peer_.text()}};
  const Phrase stopped = KT("gdb", "\n操作を中止しました。");
  const bool reading = direction == Direction::read;
  Phrase text("");
  // Stands for the cases below that set no error of their own.
  Error error = Error::linkProtocol;
  switch (client_.failure()) {
    case RspFailure::connect:
      text = {
          KT("gdb", "%1 に接続できません（%2）。%3"),
          {server, ConnectReason(client_.connectResult(), client_.systemError()),
           KT("gdb",
              "\nエミュレータでGDBサーバーが有効になっているか、ホストとポート番号が合っているか確認してください。")}};
      error = Error::linkUnavailable;
      break;
    case RspFailure::connectTimeout:
      text = {
          KT("gdb", "%1 に接続できません（%2）。%3"),
          {server,
           {KT("gdb", "%1秒以内に応答がありません"), {SecondsText(timeouts_.connect)}},
           KT("gdb",
              "\nエミュレータでGDBサーバーが有効になっているか、ホストとポート番号が合っているか確認してください。")}};
      error = Error::linkUnavailable;
      break;
    case RspFailure::timeout:
      text = {KT("gdb", "%1 から%2秒以内に応答がありません。%3"), {server, SecondsText(timeouts_.reply), stopped}};
      error = Error::linkTimeout;
      break;
    case RspFailure::dropped:
      // The client has closed its stream by now, so finish() sends nothing even though this is not
      // a linkTimeout.
      text = {KT("gdb", "%1 との接続が切れました。%2"), {server, stopped}};
      break;
    case RspFailure::stopped:
      text = {KT("gdb", "%1 の応答を待つのをやめました。%2"), {server, stopped}};
      error = Error::linkTimeout;  // the server gets no more requests
      break;
    case RspFailure::refused:
      // Address and size describe the whole request, or the joined block in readMany(), not the
      // single packet that was refused.
      text = {reading ? KT("gdb", "%1 がメモリの読み込み（アドレス %2、%3バイト）を拒否しました（%4）。%5")
                      : KT("gdb", "%1 がメモリへの書き込み（アドレス %2、%3バイト）を拒否しました（%4）。%5"),
              {server, HexAddress(address), std::to_string(count), client_.detail(), stopped}};
      break;
    case RspFailure::unsupported:
      text = {reading ? KT("gdb", "%1 はメモリの読み込み（m）に対応していません。%2")
                      : KT("gdb", "%1 はメモリへの書き込み（M）に対応していません。%2"),
              {server, stopped}};
      break;
    case RspFailure::rejected:
      text = {KT("gdb", "%1 が送った要求を受け付けませんでした。%2"), {server, stopped}};
      break;
    case RspFailure::damaged:
      text = {KT("gdb", "%1 からの応答が何度も壊れて届きました。%2"), {server, stopped}};
      break;
    case RspFailure::garbled:
    case RspFailure::none:
      text = {KT("gdb", "%1 から理解できない応答がありました（%2）。%3"), {server, client_.detail(), stopped}};
      break;
  }
  messages_.Add(ErrorMessage(KT("support", "ERROR"), std::move(text)));
  failed_ = error;
  return failed_;
}

}  // namespace kaldor
