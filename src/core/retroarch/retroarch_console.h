#pragma once
// The Console over RetroArch's network commands (UDP), for a game running
// in one of RetroArch's PlayStation cores. The core publishes its memory in
// a map that puts main RAM at its physical address, so every address goes
// out as its offset into main RAM, whichever mirror it names.
//
// Writes are held until the operation reads or ends, and then sent together
// with what follows: RetroArch runs the commands of one datagram between the
// same two frames, so the game never sees a horse half written. The first
// datagram of an operation asks for the status as well, so that a RetroArch
// without a game is told apart from no RetroArch at all. Lost and duplicated
// datagrams are taken in stride: what goes unanswered is asked again, a
// write with the very same bytes, for at most a few seconds.
//
// The first failure of an operation is told to the user; from then on every
// call of that operation fails at once without sending, and finish() returns
// that failure.

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/console/console.h"
#include "core/console/link_trace.h"
#include "core/retroarch/commands.h"
#include "core/support/host_port.h"
#include "core/support/message.h"
#include "core/support/link_progress.h"
#include "core/support/udp_socket.h"

namespace kaldor {

// Where RetroArch's command port listens unless told otherwise.
inline HostPort DefaultRetroArchPeer() { return {"127.0.0.1", 55355}; }

struct RetroArchTimeouts {
  std::chrono::milliseconds retry{250};    // a request unanswered this long is sent again
  std::chrono::milliseconds giveUp{3000};  // an operation's requests all answered within this
};

class RetroArchConsole final : public Console {
 public:
  RetroArchConsole(HostPort peer, Messages& messages, RetroArchTimeouts timeouts = {});

  Status read(std::uint32_t address, std::span<std::uint8_t> out) override;
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) override;
  Status finish() override;
  // Every range's requests together, as many to a datagram as fit.
  Status readMany(std::span<const ReadRange> ranges) override;

  // One line per datagram: "> " sent, "< " received, bytes that are not
  // printable as \xHH.
  void SetTrace(LinkTrace trace) { trace_ = std::move(trace); }
  // Tells progress how long an operation has waited for its answers against
  // the time it gives up after, and stops waiting when progress asks to.
  // progress must outlive the console.
  void Watch(LinkProgress& progress);
  // Datagrams sent since the link was made.
  std::size_t datagramsSent() const { return datagramsSent_; }

 private:
  struct Request {
    std::string line;
    RetroArchReply::Command command;
    std::uint32_t offset = 0;     // read, write
    std::size_t count = 0;        // read: bytes asked; write: bytes sent
    std::span<std::uint8_t> out;  // read: where the bytes go
    bool answered = false;
  };

  // Sends the held writes and then requests, and waits for every answer.
  Status Run(std::vector<Request> requests);
  Status Send(const std::vector<Request>& requests, std::size_t from, std::size_t to);
  // Takes one reply; a failure when it says the request failed.
  Status Take(std::vector<Request>& requests, const RetroArchReply& reply);
  Status Fail(Status error, Phrase text);
  Phrase Server() const;
  void Trace(std::string_view direction, std::string_view datagram);

  HostPort peer_;
  Messages& messages_;
  RetroArchTimeouts timeouts_;
  LinkTrace trace_;
  UdpSocket socket_;
  std::chrono::steady_clock::time_point giveUpAt_;  // of the operation's exchange in progress
  std::vector<Request> heldWrites_;
  bool statusAsked_ = false;  // in the current operation
  bool heardFrom_ = false;    // in the current operation
  Status failed_;             // the first failure of the current operation
  std::size_t datagramsSent_ = 0;
};

}  // namespace kaldor
