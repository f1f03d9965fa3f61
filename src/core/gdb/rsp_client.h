#pragma once
// The client end of the GDB remote serial protocol, as far as editing console
// memory needs it: the greeting, memory reads (m) and writes (M), and letting
// the game run on when leaving (D, else c). Built for the emulators' GDB
// servers, which differ in what they offer: some ack every packet and know no
// no-ack mode, some answer in upper case or run-length encode their replies,
// some stop a running game when a client connects and say so with a stop
// reply nobody asked for, some send console output unasked. Every reply is
// matched to its request: stop replies and console output are set aside
// wherever they arrive.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/console/link_trace.h"
#include "core/support/link_progress.h"
#include "core/support/tcp_stream.h"

namespace kaldor {

struct RspTimeouts {
  std::chrono::milliseconds connect{3000};
  std::chrono::milliseconds reply{3000};  // for every reply, from the moment our packet went out
};

enum class RspFailure {
  none,
  connect,         // the connection could not be made (connectResult() says why)
  connectTimeout,  // the connection was not answered within the connect timeout
  timeout,         // a reply did not come within the reply timeout
  dropped,         // the peer closed the connection
  refused,         // the peer answered E NN (detail: the reply, "E01")
  unsupported,     // the peer answered the empty reply: it does not know the packet
  garbled,         // the peer answered something we cannot use (detail: what, shortened)
  rejected,        // the peer kept answering '-' to our packet
  damaged,         // the peer's replies kept arriving with wrong checksums
  stopped,         // the user stopped the operation while it waited
};

// Largest chunk of memory moved by one packet, whatever the peer offers: some
// servers refuse reads of more than 8192 bytes.
inline constexpr std::size_t kRspMaxChunk = 4096;
// When the peer names no packet size.
inline constexpr std::size_t kRspDefaultChunk = 1024;

// data framed as $data#cs: '#', '$', '}' and '*' escaped as 0x7D, c ^ 0x20;
// the checksum is the sum of the bytes between '$' and '#', modulo 256, as
// two lower-case hex digits.
std::string FrameRspPacket(std::string_view data);
// The body of a received frame with runs expanded ('*' and a count character
// n: the previous character n - 29 more times) and escapes undone. False when
// the body breaks these rules.
bool DecodeRspBody(std::string_view body, std::string& out);

class RspClient {
 public:
  explicit RspClient(RspTimeouts timeouts = {}) : timeouts_(timeouts) {}

  // Sees every packet and ack on the wire, a line each: "> " and what was
  // sent, "< " and what arrived, bytes that are not printable as \xHH.
  void SetTrace(LinkTrace trace) { trace_ = std::move(trace); }
  // Tells progress how long each wait has lasted against its time-out, and
  // gives up a wait as soon as progress asks to stop. progress must outlive
  // the client.
  void Watch(LinkProgress& progress);

  // Connects and greets: qSupported, QStartNoAckMode when offered, then '?',
  // which some servers need before they serve memory.
  bool Open(const std::string& host, std::uint16_t port);
  // True when the server sent a stop reply before it answered the first
  // request: it stopped a running game because we connected.
  bool stoppedAtConnect() const { return stoppedAtConnect_; }
  // Lets the game run on: a detach, or where the server does not know it, a
  // continue. Whatever the server makes of it is not a failure: the edit is
  // done by then.
  void Resume();
  // Closes the connection. A server that stopped the game keeps it stopped
  // until it is resumed; closing alone does not do it.
  void Close();
  bool open() const { return stream_.open(); }

  bool ReadMemory(std::uint32_t address, std::span<std::uint8_t> out);
  bool WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data);

  // Why the last call failed.
  RspFailure failure() const { return failure_; }
  // What the peer sent, short and printable, for refused and garbled.
  const std::string& detail() const { return detail_; }
  // Why the connection could not be made, for RspFailure::connect.
  NetResult connectResult() const { return connectResult_; }
  int systemError() const { return stream_.systemError(); }

  // What the greeting settled.
  std::size_t readChunk() const { return readChunk_; }
  std::size_t writeChunk() const { return writeChunk_; }

 private:
  enum class Event { ack, nack, frame };
  enum class Async { keep, skip };  // skip stop replies and console output

  bool Exchange(std::string_view packet, std::string& reply, Async async);
  // Sends a packet and waits only for its ack (none in no-ack mode).
  bool SendAcked(std::string_view packet);
  bool SendRaw(std::string_view bytes);
  void Trace(std::string_view direction, std::string_view bytes);
  bool NextEvent(Event& event, std::string& body, bool& checksumOk);
  bool Fail(RspFailure failure, std::string detail = {});
  void SettleChunks(std::string_view features);
  // A wait for the peer of at most limit starts now.
  void StartWait(std::chrono::milliseconds limit);

  RspTimeouts timeouts_;
  LinkTrace trace_;
  TcpStream stream_;
  std::string inbox_;  // received, not yet taken
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::milliseconds waitLimit_{0};  // the time-out deadline_ was set with
  bool noAck_ = false;
  bool answered_ = false;  // the server has answered a request on this connection
  bool stoppedAtConnect_ = false;
  std::size_t readChunk_ = kRspDefaultChunk;
  std::size_t writeChunk_ = kRspDefaultChunk;
  RspFailure failure_ = RspFailure::none;
  std::string detail_;
  NetResult connectResult_ = NetResult::ok;
};

}  // namespace kaldor
