#include "core/support/udp_socket.h"

#include "core/support/socket_platform.h"

namespace kaldor {

using namespace sockets;

namespace {

constexpr std::size_t kLargestDatagram = 65536;

}  // namespace

UdpSocket::~UdpSocket() { Close(); }

NetResult UdpSocket::Open(const std::string& host, std::uint16_t port) {
  Close();
  if (!StartSockets()) return NetResult::failed;
  const Addresses found = Resolve(host, port, AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (!found) return NetResult::unresolved;
  const Socket s = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  // Connected: the system then hands us the peer's datagrams alone.
  const bool ready =
      s != kNoSocket && SetNonBlocking(s) && connect(s, found->ai_addr, static_cast<socklen_t>(found->ai_addrlen)) == 0;
  if (!ready) {
    if (s != kNoSocket) CloseSocket(s);
    return NetResult::failed;
  }
  handle_ = static_cast<std::uintptr_t>(s);
  open_ = true;
  return NetResult::ok;
}

NetResult UdpSocket::Send(std::string_view datagram) {
  if (!open_) return NetResult::closed;
  for (;;) {
    if (SendSome(AsSocket(handle_), datagram.data(), datagram.size()) >= 0) return NetResult::ok;
    const int error = LastError();
    if (Interrupted(error)) continue;
    // A port nobody listens on answers an earlier datagram with ICMP, which
    // shows here; it is as good as no answer. A full send buffer drops the
    // datagram, as the network may.
    if (NobodyListens(error) || WouldBlock(error)) return NetResult::ok;
    return NetResult::failed;
  }
}

NetResult UdpSocket::Receive(std::string& datagram, std::chrono::milliseconds timeout) {
  if (!open_) return NetResult::closed;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  datagram.resize(kLargestDatagram);
  for (;;) {
    const long got = ReceiveSome(AsSocket(handle_), datagram.data(), datagram.size());
    if (got >= 0) {
      datagram.resize(static_cast<std::size_t>(got));
      return NetResult::ok;
    }
    const int error = LastError();
    if (Interrupted(error)) continue;
    // Nobody there (ICMP for an earlier datagram) is waited out as a lost
    // answer would be.
    if (!WouldBlock(error) && !NobodyListens(error)) return NetResult::failed;
    const NetResult waited = WaitFor(AsSocket(handle_), POLLIN, deadline, keepWaiting_);
    if (waited != NetResult::ok) {
      datagram.clear();
      return waited;
    }
  }
}

void UdpSocket::Close() {
  if (open_) CloseSocket(AsSocket(handle_));
  open_ = false;
  handle_ = 0;
}

}  // namespace kaldor
