#include "core/gdb/gdb_console.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/gdb/gdb_texts.h"
#include "core/support/text_scans.h"

namespace kaldor {
namespace {

// Why a connection could not be made, in the user's words.
Phrase ConnectReason(NetResult result, int systemError) {
  switch (result) {
    case NetResult::refused:
      return GdbText("gdb.connect-refused");
    case NetResult::unresolved:
      return GdbText("gdb.host-unknown");
    case NetResult::unreachable:
      return GdbText("gdb.host-unreachable");
    default:
      return {GdbText("gdb.system-error"), {std::to_string(systemError)}};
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

GdbConsole::GdbConsole(HostPort peer, Messages& messages, ResumeRule resume, RspTimeouts timeouts)
    : peer_(std::move(peer)), messages_(messages), resume_(resume), timeouts_(timeouts), client_(timeouts) {}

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
  const Phrase server{GdbText("gdb.server"), {peer_.text()}};
  const Phrase stopped = GdbText("gdb.stopped");
  const bool reading = direction == Direction::read;
  Phrase text("");
  Error error = Error::linkProtocol;
  switch (client_.failure()) {
    case RspFailure::connect:
      text = {GdbText("gdb.cannot-connect"),
              {server, ConnectReason(client_.connectResult(), client_.systemError()), GdbText("gdb.check-server")}};
      error = Error::linkUnavailable;
      break;
    case RspFailure::connectTimeout:
      text = {GdbText("gdb.cannot-connect"),
              {server, {GdbText("gdb.connect-timeout"), {SecondsText(timeouts_.connect)}}, GdbText("gdb.check-server")}};
      error = Error::linkUnavailable;
      break;
    case RspFailure::timeout:
      text = {GdbText("gdb.no-reply"), {server, SecondsText(timeouts_.reply), stopped}};
      error = Error::linkTimeout;
      break;
    case RspFailure::dropped:
      text = {GdbText("gdb.dropped"), {server, stopped}};
      break;
    case RspFailure::stopped:
      text = {GdbText("gdb.user-stopped"), {server, stopped}};
      error = Error::linkTimeout;  // the server gets no more requests
      break;
    case RspFailure::refused:
      text = {reading ? GdbText("gdb.read-refused") : GdbText("gdb.write-refused"),
              {server, HexAddress(address), std::to_string(count), client_.detail(), stopped}};
      break;
    case RspFailure::unsupported:
      text = {reading ? GdbText("gdb.read-unsupported") : GdbText("gdb.write-unsupported"), {server, stopped}};
      break;
    case RspFailure::rejected:
      text = {GdbText("gdb.request-rejected"), {server, stopped}};
      break;
    case RspFailure::damaged:
      text = {GdbText("gdb.damaged"), {server, stopped}};
      break;
    case RspFailure::garbled:
    case RspFailure::none:
      text = {GdbText("gdb.garbled"), {server, client_.detail(), stopped}};
      break;
  }
  messages_.Add(ErrorMessage(CommonText("caption.error"), std::move(text)));
  failed_ = error;
  return failed_;
}

}  // namespace kaldor
