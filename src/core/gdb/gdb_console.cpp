#include "core/gdb/gdb_console.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/support/text_scans.h"

namespace kaldor {
namespace {

constexpr std::string_view kCaption = "ERROR";
constexpr std::string_view kStopped = "\n操作を中止しました。";
constexpr std::string_view kCheckServer =
    "\nエミュレータでGDBサーバーが有効になっているか、ホストとポート番号が合っているか確認してください。";

// Why a connection could not be made, in the user's words.
std::string ConnectReason(NetResult result, int systemError) {
  switch (result) {
    case NetResult::refused:
      return "接続を拒否されました";
    case NetResult::unresolved:
      return "ホスト名が見つかりません";
    case NetResult::unreachable:
      return "ホストに到達できません";
    default:
      return "システムのエラー " + std::to_string(systemError);
  }
}

}  // namespace

std::string_view ResumeRuleName(ResumeRule rule) {
  switch (rule) {
    case ResumeRule::automatic: return "auto";
    case ResumeRule::always: return "always";
    case ResumeRule::never: return "never";
  }
  return "auto";
}

std::optional<ResumeRule> ParseResumeRule(std::string_view text) {
  for (const ResumeRule rule : {ResumeRule::automatic, ResumeRule::always, ResumeRule::never}) {
    if (EqualsIgnoringCase(text, ResumeRuleName(rule))) return rule;
  }
  return std::nullopt;
}

GdbConsole::GdbConsole(HostPort peer, Notifier& notifier, ResumeRule resume, RspTimeouts timeouts)
    : peer_(std::move(peer)), notifier_(notifier), resume_(resume), timeouts_(timeouts), client_(timeouts) {}

Status GdbConsole::read(std::uint32_t address, std::span<std::uint8_t> out) {
  if (const Status begun = Begin(); !begun) return begun;
  if (!client_.ReadMemory(address, out)) return Fail(address, out.size(), Direction::read);
  return {};
}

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
    std::uint64_t end = start + std::uint64_t{sorted[first]->out.size()};
    std::size_t last = first + 1;
    for (; last < sorted.size(); ++last) {
      const std::uint64_t next = sorted[last]->address;
      const std::uint64_t nextEnd = std::max<std::uint64_t>(end, next + sorted[last]->out.size());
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
  const bool resume =
      resume_ == ResumeRule::always || (resume_ == ResumeRule::automatic && client_.stoppedAtConnect());
  if (answering && resume) client_.Resume();
  client_.Close();
  const Status status = failed_;
  failed_ = {};
  return status;
}

Status GdbConsole::Begin() {
  if (!failed_) return failed_;
  if (client_.open()) return {};
  if (!client_.Open(peer_.host, peer_.port)) return Fail(0, 0, Direction::read);
  return {};
}

Status GdbConsole::Fail(std::uint32_t address, std::size_t count, Direction direction) {
  const std::string server = "エミュレータのGDBサーバー " + peer_.text();
  const bool reading = direction == Direction::read;
  const std::string range = "（アドレス " + HexAddress(address) + "、" + std::to_string(count) + "バイト）";
  std::string text;
  Error error = Error::linkProtocol;
  switch (client_.failure()) {
    case RspFailure::connect:
      text = server + " に接続できません（" + ConnectReason(client_.connectResult(), client_.systemError()) +
             "）。" + std::string(kCheckServer);
      error = Error::linkUnavailable;
      break;
    case RspFailure::connectTimeout:
      text = server + " に接続できません（" + SecondsText(timeouts_.connect) +
             "秒以内に応答がありません）。" + std::string(kCheckServer);
      error = Error::linkUnavailable;
      break;
    case RspFailure::timeout:
      text = server + " から" + SecondsText(timeouts_.reply) + "秒以内に応答がありません。" +
             std::string(kStopped);
      error = Error::linkTimeout;
      break;
    case RspFailure::dropped:
      text = server + " との接続が切れました。" + std::string(kStopped);
      break;
    case RspFailure::refused:
      text = server + (reading ? " がメモリの読み込み" : " がメモリへの書き込み") + range +
             "を拒否しました（" + client_.detail() + "）。" + std::string(kStopped);
      break;
    case RspFailure::unsupported:
      text = server + (reading ? " はメモリの読み込み（m）" : " はメモリへの書き込み（M）") +
             "に対応していません。" + std::string(kStopped);
      break;
    case RspFailure::rejected:
      text = server + " が送った要求を受け付けませんでした。" + std::string(kStopped);
      break;
    case RspFailure::damaged:
      text = server + " からの応答が何度も壊れて届きました。" + std::string(kStopped);
      break;
    case RspFailure::garbled:
    case RspFailure::none:
      text =
          server + " から理解できない応答がありました（" + client_.detail() + "）。" + std::string(kStopped);
      break;
  }
  notifier_.Notify(text, kCaption, MessageKind::error);
  failed_ = error;
  return failed_;
}

}  // namespace kaldor
