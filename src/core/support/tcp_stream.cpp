/*
 * Runs a TCP connection on a non-blocking socket: each operation tries the system call first and
 * polls only when the call would block, against a deadline fixed on entry. Connect resolves the
 * host and tries its addresses in turn until one yields a socket, which Send and Receive then
 * share through handle_. Both return closed while open_ is false, so Connect must have succeeded
 * before them.
 */
#include "core/support/tcp_stream.h"

#include "core/support/socket_platform.h"

namespace kaldor {
namespace {

using namespace sockets;

// One address of the host: ok with the connected socket in out, else why
// not, with the system's error number in error.
NetResult ConnectOne(const addrinfo& at, Clock::time_point deadline, const KeepWaiting& keepWaiting, Socket& out,
                     int& error) {
  const Socket s = socket(at.ai_family, at.ai_socktype, at.ai_protocol);
  if (s == kNoSocket) {
    error = LastError();
    return NetResult::failed;
  }
  int failure = 0;
  if (!SetNonBlocking(s)) {
    failure = LastError();
  } else if (connect(s, at.ai_addr, static_cast<socklen_t>(at.ai_addrlen)) != 0) {
    failure = LastError();
    if (ConnectPending(failure)) {
      // A pending connect reports its end, good or bad, as the socket turning writable, so ok here
      // does not yet mean connected; SO_ERROR below tells which it was.
      const NetResult waited = WaitFor(s, POLLOUT, deadline, keepWaiting);
      if (waited == NetResult::timeout || waited == NetResult::stopped) {
        CloseSocket(s);
        return waited;
      }
      // Cleared of the "in progress" code, since getsockopt overwrites it with the real outcome
      // and 0 must mean connected.
      failure = 0;
      socklen_t size = sizeof failure;
      if (waited != NetResult::ok ||
          getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&failure), &size) != 0) {
        failure = LastError();
      }
    }
  }
  if (failure != 0) {
    CloseSocket(s);
    error = failure;
    return ConnectFailure(failure);
  }
  // Packets and acks are small and go back and forth: send each at once.
  int on = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
  out = s;
  return NetResult::ok;
}

}  // namespace

TcpStream::~TcpStream() { Close(); }

NetResult TcpStream::Connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout) {
  Close();
  systemError_ = 0;
  if (!StartSockets()) {
    systemError_ = LastError();
    return NetResult::failed;
  }
  // One deadline for all addresses: with a timeout of 3 s, an address refused after 1 s leaves 2 s
  // for the next.
  const auto deadline = Clock::now() + timeout;

  const Addresses found = Resolve(host, port, AF_UNSPEC, SOCK_STREAM, IPPROTO_TCP);
  NetResult result = NetResult::unresolved;
  for (const addrinfo* at = found.get(); at != nullptr; at = at->ai_next) {
    Socket s = kNoSocket;
    result = ConnectOne(*at, deadline, keepWaiting_, s, systemError_);
    if (result == NetResult::ok) {
      handle_ = static_cast<std::uintptr_t>(s);
      open_ = true;
      break;
    }
    // A timeout or a stop ends the search; after any other failure the next address gets its turn,
    // and the result of the last one tried is returned.
    if (result == NetResult::timeout || result == NetResult::stopped) break;
  }
  return result;
}

NetResult TcpStream::Send(std::string_view data, std::chrono::milliseconds timeout) {
  if (!open_) return NetResult::closed;
  const auto deadline = Clock::now() + timeout;
  while (!data.empty()) {
    const long sent = SendSome(AsSocket(handle_), data.data(), data.size());
    if (sent > 0) {
      // The system may take only part of the data; the rest goes out on the next round under the
      // same deadline.
      data.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    const int error = LastError();
    if (Interrupted(error)) continue;
    if (PeerGone(error)) return NetResult::closed;
    if (!WouldBlock(error)) return NetResult::failed;
    const NetResult waited = WaitFor(AsSocket(handle_), POLLOUT, deadline, keepWaiting_);
    if (waited != NetResult::ok) return waited;
  }
  return NetResult::ok;
}

NetResult TcpStream::Receive(std::string& out, std::chrono::milliseconds timeout) {
  if (!open_) return NetResult::closed;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    char buffer[4096];
    const long got = ReceiveSome(AsSocket(handle_), buffer, sizeof buffer);
    if (got > 0) {
      out.append(buffer, static_cast<std::size_t>(got));
      return NetResult::ok;
    }
    // Zero bytes from a stream socket mean that the peer has ended its side in order.
    if (got == 0) return NetResult::closed;
    const int error = LastError();
    if (Interrupted(error)) continue;
    if (PeerGone(error)) return NetResult::closed;
    if (!WouldBlock(error)) return NetResult::failed;
    const NetResult waited = WaitFor(AsSocket(handle_), POLLIN, deadline, keepWaiting_);
    if (waited != NetResult::ok) return waited;
  }
}

void TcpStream::Close() {
  // The open_ check lets Close run twice, as when the destructor follows an explicit Close,
  // without closing a handle number the system may have reused.
  if (open_) CloseSocket(AsSocket(handle_));
  open_ = false;
  handle_ = 0;
}

}  // namespace kaldor
