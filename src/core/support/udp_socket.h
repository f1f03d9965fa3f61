#pragma once
// A UDP socket that talks to one peer: datagrams out, datagrams in, every
// wait with a deadline. IPv4 only, since the peers it serves (RetroArch's
// command port) listen on IPv4 alone; "localhost" is 127.0.0.1. The socket
// handle is kept as a plain integer so that this header carries no platform
// types.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/support/net_result.h"

namespace kaldor {

class UdpSocket {
 public:
  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Resolves host (IPv4) and opens a socket that only this peer's
  // datagrams reach. NetResult::unresolved when the host has no IPv4 address.
  NetResult Open(const std::string& host, std::uint16_t port);
  // One datagram.
  NetResult Send(std::string_view datagram);
  // The next datagram from the peer, waiting at most timeout.
  NetResult Receive(std::string& datagram, std::chrono::milliseconds timeout);
  void Close();
  bool open() const { return open_; }
  // Asked while any later call waits (see KeepWaiting).
  void WhileWaiting(KeepWaiting keepWaiting) { keepWaiting_ = std::move(keepWaiting); }

 private:
  std::uintptr_t handle_ = 0;
  bool open_ = false;
  KeepWaiting keepWaiting_;
};

}  // namespace kaldor
