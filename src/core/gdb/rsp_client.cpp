#include "core/gdb/rsp_client.h"

#include <algorithm>
#include <utility>

#include "core/support/text_scans.h"

namespace kaldor {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kHexDigits[] = "0123456789abcdef";  // gdb writes numbers in lower case
constexpr int kMaxResends = 3;                     // times one packet is sent again after '-'
constexpr int kMaxNacks = 3;                       // times we ask again for a reply that came damaged
// A frame longer than this without its end is no reply to anything we ask.
constexpr std::size_t kMaxFrame = 256 * 1024;
constexpr std::size_t kFraming = 4;       // '$', '#' and two checksum digits
constexpr std::size_t kWriteHeader = 19;  // "M" + 8 digits + "," + 8 digits + ":"
constexpr std::string_view kFeatures = "qSupported:swbreak+;hwbreak+";

std::uint8_t Checksum(std::string_view text) {
  unsigned sum = 0;
  for (const char c : text) sum += static_cast<unsigned char>(c);
  return static_cast<std::uint8_t>(sum);
}

// Lower case without leading zeros, as gdb writes addresses and lengths.
std::string Hex(std::size_t value) {
  std::string text;
  do {
    text.insert(text.begin(), kHexDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

// What arrived, short and printable, for a message.
std::string Shorten(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  for (const char c : text.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown.push_back(c);
    } else {
      shown += "\\x";
      AppendHexByte(shown, byte, HexCase::lower);
    }
  }
  if (text.size() > kShown) shown += "...";
  return shown;
}

// A stop reply: the server says why the game stopped (S, T) or that it
// ended (W, X).
bool IsStopReply(std::string_view reply) {
  return !reply.empty() && (reply[0] == 'S' || reply[0] == 'T' || reply[0] == 'W' || reply[0] == 'X');
}

// A stop reply or console output, which the server may send on its own;
// never an answer to qSupported, m or M (hex digits, "OK", "E NN").
bool IsAsyncReply(std::string_view reply) {
  if (IsStopReply(reply)) return true;
  return !reply.empty() && reply[0] == 'O' && reply != "OK";
}

// How long leaving may wait for the detach's answer: a server that does not
// know it may just as well say nothing.
constexpr std::chrono::milliseconds kLeaveWait{1000};

// "E NN" or "E.text". Data in upper case may start with 'E' too, but always
// comes in pairs of digits.
bool IsErrorReply(std::string_view reply) {
  if (reply.size() < 2 || reply[0] != 'E') return false;
  if (reply[1] == '.') return true;
  return reply.size() == 3 && HexDigitValue(reply[1]) >= 0 && HexDigitValue(reply[2]) >= 0;
}

}  // namespace

std::string FrameRspPacket(std::string_view data) {
  std::string body;
  body.reserve(data.size());
  for (const char c : data) {
    if (c == '#' || c == '$' || c == '}' || c == '*') {
      body.push_back('}');
      body.push_back(static_cast<char>(c ^ 0x20));
    } else {
      body.push_back(c);
    }
  }
  std::string frame = "$" + body + "#";
  AppendHexByte(frame, Checksum(body), HexCase::lower);
  return frame;
}

bool DecodeRspBody(std::string_view body, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '}') {
      if (++i == body.size()) return false;
      out.push_back(static_cast<char>(body[i] ^ 0x20));
    } else if (c == '*') {
      if (out.empty() || ++i == body.size()) return false;
      const int count = static_cast<unsigned char>(body[i]) - 29;
      if (count < 3 || count > 126 - 29) return false;
      out.append(static_cast<std::size_t>(count), out.back());
    } else {
      out.push_back(c);
    }
  }
  return true;
}

bool RspClient::Open(const std::string& host, std::uint16_t port) {
  Close();
  failure_ = RspFailure::none;
  detail_.clear();
  StartWait(timeouts_.connect);
  connectResult_ = stream_.Connect(host, port, timeouts_.connect);
  switch (connectResult_) {
    case NetResult::ok:
      break;
    case NetResult::timeout:
      return Fail(RspFailure::connectTimeout);
    case NetResult::stopped:
      return Fail(RspFailure::stopped);
    default:
      return Fail(RspFailure::connect);
  }

  std::string reply;
  if (!Exchange(kFeatures, reply, Async::skip)) return false;
  SettleChunks(reply);
  bool offersNoAck = false;
  for (std::size_t start = 0; start <= reply.size();) {
    const std::size_t end = std::min(reply.find(';', start), reply.size());
    if (std::string_view(reply).substr(start, end - start) == "QStartNoAckMode+") offersNoAck = true;
    start = end + 1;
  }
  // Fewer packets on the wire: every ack is a round of its own.
  if (offersNoAck) {
    if (!Exchange("QStartNoAckMode", reply, Async::skip)) return false;
    noAck_ = reply == "OK";
  }
  // Some servers serve memory only once the stop reason was asked for. Its
  // answer is a stop reply, whatever it says.
  return Exchange("?", reply, Async::keep);
}

void RspClient::Watch(LinkProgress& progress) {
  stream_.WhileWaiting([this, &progress] {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
    progress.Waiting(std::clamp(waitLimit_ - left, std::chrono::milliseconds{0}, waitLimit_), waitLimit_);
    return !progress.StopAsked();
  });
}

void RspClient::StartWait(std::chrono::milliseconds limit) {
  waitLimit_ = limit;
  deadline_ = Clock::now() + limit;
}

void RspClient::Resume() {
  if (!stream_.open()) return;
  const RspTimeouts normal = timeouts_;
  timeouts_.reply = std::min(timeouts_.reply, kLeaveWait);
  std::string reply;
  // A continue answers only when the game next stops: nothing to wait for
  // but its ack.
  if (!Exchange("D", reply, Async::skip) || reply != "OK") SendAcked("c");
  timeouts_ = normal;
}

void RspClient::Close() {
  stream_.Close();
  inbox_.clear();
  noAck_ = false;
  answered_ = false;
  stoppedAtConnect_ = false;
  readChunk_ = kRspDefaultChunk;
  writeChunk_ = kRspDefaultChunk;
}

void RspClient::SettleChunks(std::string_view features) {
  constexpr std::string_view kKey = "PacketSize=";
  for (std::size_t start = 0; start <= features.size();) {
    const std::size_t end = std::min(features.find(';', start), features.size());
    const std::string_view feature = features.substr(start, end - start);
    start = end + 1;
    if (feature.substr(0, kKey.size()) != kKey || feature.size() == kKey.size()) continue;
    std::size_t size = 0;
    bool valid = feature.size() - kKey.size() <= 8;
    for (const char c : feature.substr(kKey.size())) {
      valid = valid && HexDigitValue(c) >= 0;
      if (valid) size = size * 16 + static_cast<std::size_t>(HexDigitValue(c));
    }
    if (!valid) continue;
    // A reply of n bytes is 2n digits in its frame; a write packet also
    // carries its header.
    const auto fit = [size](std::size_t overhead) {
      const std::size_t room = size > overhead ? (size - overhead) / 2 : 0;
      return std::clamp<std::size_t>(room, 1, kRspMaxChunk);
    };
    readChunk_ = fit(kFraming);
    writeChunk_ = fit(kFraming + kWriteHeader);
  }
}

bool RspClient::ReadMemory(std::uint32_t address, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const std::size_t count = std::min(readChunk_, out.size() - done);
    const std::uint32_t at = address + static_cast<std::uint32_t>(done);
    std::string reply;
    if (!Exchange("m" + Hex(at) + "," + Hex(count), reply, Async::skip)) return false;
    if (reply.empty()) return Fail(RspFailure::unsupported, "m");
    if (IsErrorReply(reply)) return Fail(RspFailure::refused, reply);
    // A shorter answer is allowed (the rest is asked for next), a longer one
    // is garbled.
    const auto bytes = reply.size() <= 2 * count ? BytesFromHex(reply) : std::nullopt;
    if (!bytes) return Fail(RspFailure::garbled, Shorten(reply));
    std::ranges::copy(*bytes, out.subspan(done).begin());
    done += bytes->size();
  }
  return true;
}

bool RspClient::WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const std::size_t count = std::min(writeChunk_, data.size() - done);
    const std::uint32_t at = address + static_cast<std::uint32_t>(done);
    std::string packet = "M" + Hex(at) + "," + Hex(count) + ":";
    for (const std::uint8_t byte : data.subspan(done, count)) AppendHexByte(packet, byte, HexCase::lower);
    std::string reply;
    if (!Exchange(packet, reply, Async::skip)) return false;
    if (reply.empty()) return Fail(RspFailure::unsupported, "M");
    if (IsErrorReply(reply)) return Fail(RspFailure::refused, reply);
    if (reply != "OK") return Fail(RspFailure::garbled, Shorten(reply));
    done += count;
  }
  return true;
}

bool RspClient::Exchange(std::string_view packet, std::string& reply, Async async) {
  if (!stream_.open()) return Fail(RspFailure::dropped);
  const std::string frame = FrameRspPacket(packet);
  if (!SendRaw(frame)) return false;
  StartWait(timeouts_.reply);
  int resends = 0;
  int nacks = 0;
  for (;;) {
    Event event = Event::ack;
    std::string body;
    bool checksumOk = true;
    if (!NextEvent(event, body, checksumOk)) return false;
    if (event == Event::ack) continue;  // ours, or a late one for an earlier packet
    if (event == Event::nack) {
      if (noAck_) continue;
      if (++resends > kMaxResends) {
        return Fail(RspFailure::rejected);
      }
      if (!SendRaw(frame)) return false;
      StartWait(timeouts_.reply);
      continue;
    }
    if (!checksumOk) {
      if (noAck_ || ++nacks > kMaxNacks) return Fail(RspFailure::damaged, Shorten(body));
      if (!SendRaw("-")) return false;
      StartWait(timeouts_.reply);
      continue;
    }
    if (!noAck_ && !SendRaw("+")) return false;
    std::string decoded;
    if (!DecodeRspBody(body, decoded)) return Fail(RspFailure::garbled, Shorten(body));
    if (async == Async::skip && IsAsyncReply(decoded)) {
      // Before any answer, a stop reply means the server stopped the game
      // for us.
      if (!answered_ && IsStopReply(decoded)) stoppedAtConnect_ = true;
      continue;
    }
    answered_ = true;
    reply = std::move(decoded);
    return true;
  }
}

bool RspClient::SendAcked(std::string_view packet) {
  if (!stream_.open()) return Fail(RspFailure::dropped);
  if (!SendRaw(FrameRspPacket(packet))) return false;
  if (noAck_) return true;
  StartWait(timeouts_.reply);
  Event event = Event::frame;
  std::string body;
  bool checksumOk = true;
  while (NextEvent(event, body, checksumOk)) {
    if (event == Event::ack) return true;
  }
  return false;
}

void RspClient::Trace(std::string_view direction, std::string_view bytes) {
  if (trace_) trace_(PacketTraceLine(direction, bytes));
}

bool RspClient::SendRaw(std::string_view bytes) {
  Trace("> ", bytes);
  switch (stream_.Send(bytes, timeouts_.reply)) {
    case NetResult::ok:
      return true;
    case NetResult::timeout:
      return Fail(RspFailure::timeout);
    case NetResult::stopped:
      return Fail(RspFailure::stopped);
    default:
      stream_.Close();
      return Fail(RspFailure::dropped);
  }
}

bool RspClient::NextEvent(Event& event, std::string& body, bool& checksumOk) {
  for (;;) {
    // Anything before a '+', '-' or '$' is line noise: dropped.
    const std::size_t start = inbox_.find_first_of("+-$");
    inbox_.erase(0, start == std::string::npos ? inbox_.size() : start);
    if (!inbox_.empty()) {
      if (inbox_[0] != '$') {
        event = inbox_[0] == '+' ? Event::ack : Event::nack;
        Trace("< ", inbox_.substr(0, 1));
        inbox_.erase(0, 1);
        return true;
      }
      const std::size_t hash = inbox_.find('#');
      if (hash != std::string::npos && inbox_.size() >= hash + 3) {
        body = inbox_.substr(1, hash - 1);
        const int high = HexDigitValue(inbox_[hash + 1]);
        const int low = HexDigitValue(inbox_[hash + 2]);
        checksumOk = high >= 0 && low >= 0 && high * 16 + low == Checksum(body);
        Trace("< ", std::string_view(inbox_).substr(0, hash + 3));
        inbox_.erase(0, hash + 3);
        event = Event::frame;
        return true;
      }
      if (inbox_.size() > kMaxFrame) return Fail(RspFailure::garbled, Shorten(inbox_));
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0) return Fail(RspFailure::timeout);
    switch (stream_.Receive(inbox_, left)) {
      case NetResult::ok:
        break;
      case NetResult::timeout:
        return Fail(RspFailure::timeout);
      case NetResult::stopped:
        return Fail(RspFailure::stopped);
      default:
        stream_.Close();
        return Fail(RspFailure::dropped);
    }
  }
}

bool RspClient::Fail(RspFailure failure, std::string detail) {
  failure_ = failure;
  // The detail reaches the user's message as the peer sent it: keep it short
  // and printable.
  constexpr std::size_t kMaxDetail = 64;
  if (detail.size() > kMaxDetail) detail.resize(kMaxDetail);
  for (char& c : detail) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  detail_ = std::move(detail);
  return false;
}

}  // namespace kaldor
