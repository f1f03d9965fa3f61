#include "core/support/tcp_stream.h"

#include <cerrno>

#ifdef _WIN32
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0600  // WSAPoll
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace kaldor {
namespace {

using Clock = std::chrono::steady_clock;

#ifdef _WIN32

using Socket = SOCKET;
using PollEntry = WSAPOLLFD;
constexpr Socket kNoSocket = ~Socket{0};
constexpr int kSendFlags = 0;

bool StartSockets() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}
int LastError() { return WSAGetLastError(); }
bool WouldBlock(int error) { return error == WSAEWOULDBLOCK; }
bool ConnectPending(int error) { return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS; }
bool Interrupted(int error) { return error == WSAEINTR; }
bool PeerGone(int error) {
  return error == WSAECONNRESET || error == WSAECONNABORTED || error == WSAESHUTDOWN;
}
int PollOne(PollEntry& entry, int milliseconds) { return WSAPoll(&entry, 1, milliseconds); }
void CloseSocket(Socket s) { closesocket(s); }
bool SetNonBlocking(Socket s) {
  u_long on = 1;
  return ioctlsocket(s, static_cast<long>(FIONBIO), &on) == 0;
}
long SendSome(Socket s, const char* data, std::size_t size) {
  return send(s, data, static_cast<int>(size), kSendFlags);
}
long ReceiveSome(Socket s, char* data, std::size_t size) { return recv(s, data, static_cast<int>(size), 0); }
NetResult ConnectFailure(int error) {
  switch (error) {
    case WSAECONNREFUSED: return NetResult::refused;
    case WSAETIMEDOUT: return NetResult::timeout;
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH: return NetResult::unreachable;
    default: return NetResult::failed;
  }
}

#else

using Socket = int;
using PollEntry = pollfd;
constexpr Socket kNoSocket = -1;
constexpr int kSendFlags = MSG_NOSIGNAL;  // a dropped peer is an error, not SIGPIPE

bool StartSockets() { return true; }
int LastError() { return errno; }
bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }
bool ConnectPending(int error) { return error == EINPROGRESS; }
bool Interrupted(int error) { return error == EINTR; }
bool PeerGone(int error) { return error == ECONNRESET || error == EPIPE || error == ECONNABORTED; }
int PollOne(PollEntry& entry, int milliseconds) { return poll(&entry, 1, milliseconds); }
void CloseSocket(Socket s) { close(s); }
bool SetNonBlocking(Socket s) {
  const int flags = fcntl(s, F_GETFL, 0);
  return flags >= 0 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}
long SendSome(Socket s, const char* data, std::size_t size) { return send(s, data, size, kSendFlags); }
long ReceiveSome(Socket s, char* data, std::size_t size) { return recv(s, data, size, 0); }
NetResult ConnectFailure(int error) {
  switch (error) {
    case ECONNREFUSED: return NetResult::refused;
    case ETIMEDOUT: return NetResult::timeout;
    case EHOSTUNREACH:
    case ENETUNREACH: return NetResult::unreachable;
    default: return NetResult::failed;
  }
}

#endif

Socket AsSocket(std::uintptr_t handle) { return static_cast<Socket>(handle); }

// Milliseconds left until deadline, rounded up so that a wait never spins.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// Waits for events on s until deadline: ok, timeout or failed.
NetResult WaitFor(Socket s, short events, Clock::time_point deadline) {
  for (;;) {
    PollEntry entry{};
    entry.fd = s;
    entry.events = events;
    const int ready = PollOne(entry, MillisecondsUntil(deadline));
    if (ready > 0) return NetResult::ok;
    if (ready == 0) return NetResult::timeout;
    if (!Interrupted(LastError())) return NetResult::failed;
  }
}

// One address of the host: ok with the connected socket in out, else why
// not, with the system's error number in error.
NetResult ConnectOne(const addrinfo& at, Clock::time_point deadline, Socket& out, int& error) {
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
      const NetResult waited = WaitFor(s, POLLOUT, deadline);
      if (waited == NetResult::timeout) {
        CloseSocket(s);
        return NetResult::timeout;
      }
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
  const auto deadline = Clock::now() + timeout;

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr) {
    return NetResult::unresolved;
  }

  NetResult result = NetResult::unresolved;
  for (const addrinfo* at = found; at != nullptr; at = at->ai_next) {
    Socket s = kNoSocket;
    result = ConnectOne(*at, deadline, s, systemError_);
    if (result == NetResult::ok) {
      handle_ = static_cast<std::uintptr_t>(s);
      open_ = true;
      break;
    }
    if (result == NetResult::timeout) break;
  }
  freeaddrinfo(found);
  return result;
}

NetResult TcpStream::Send(std::string_view data, std::chrono::milliseconds timeout) {
  if (!open_) return NetResult::closed;
  const auto deadline = Clock::now() + timeout;
  while (!data.empty()) {
    const long sent = SendSome(AsSocket(handle_), data.data(), data.size());
    if (sent > 0) {
      data.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    const int error = LastError();
    if (Interrupted(error)) continue;
    if (PeerGone(error)) return NetResult::closed;
    if (!WouldBlock(error)) return NetResult::failed;
    const NetResult waited = WaitFor(AsSocket(handle_), POLLOUT, deadline);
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
    if (got == 0) return NetResult::closed;
    const int error = LastError();
    if (Interrupted(error)) continue;
    if (PeerGone(error)) return NetResult::closed;
    if (!WouldBlock(error)) return NetResult::failed;
    const NetResult waited = WaitFor(AsSocket(handle_), POLLIN, deadline);
    if (waited != NetResult::ok) return waited;
  }
}

void TcpStream::Close() {
  if (open_) CloseSocket(AsSocket(handle_));
  open_ = false;
  handle_ = 0;
}

}  // namespace kaldor
