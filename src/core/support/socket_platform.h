#pragma once
// The sockets of this system behind one set of names, for the network
// streams of support/ only: Winsock on Windows, BSD sockets elsewhere. Every
// wait has a deadline. Not part of the core's interface: it brings the
// system's socket headers with it.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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

#include "core/support/net_result.h"

namespace kaldor::sockets {

using Clock = std::chrono::steady_clock;

#ifdef _WIN32

using Socket = SOCKET;
using PollEntry = WSAPOLLFD;
constexpr Socket kNoSocket = ~Socket{0};
constexpr int kSendFlags = 0;

inline bool StartSockets() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}
inline int LastError() { return WSAGetLastError(); }
inline bool WouldBlock(int error) { return error == WSAEWOULDBLOCK; }
inline bool ConnectPending(int error) { return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS; }
inline bool Interrupted(int error) { return error == WSAEINTR; }
inline bool PeerGone(int error) { return error == WSAECONNRESET || error == WSAECONNABORTED || error == WSAESHUTDOWN; }
// Windows tells of an ICMP "port unreachable" on a UDP socket this way.
inline bool NobodyListens(int error) { return error == WSAECONNRESET; }
inline int PollOne(PollEntry& entry, int milliseconds) { return WSAPoll(&entry, 1, milliseconds); }
inline void CloseSocket(Socket s) { closesocket(s); }
inline bool SetNonBlocking(Socket s) {
  u_long on = 1;
  return ioctlsocket(s, static_cast<long>(FIONBIO), &on) == 0;
}
inline long SendSome(Socket s, const char* data, std::size_t size) {
  return send(s, data, static_cast<int>(size), kSendFlags);
}
inline long ReceiveSome(Socket s, char* data, std::size_t size) { return recv(s, data, static_cast<int>(size), 0); }
inline NetResult ConnectFailure(int error) {
  switch (error) {
    case WSAECONNREFUSED:
      return NetResult::refused;
    case WSAETIMEDOUT:
      return NetResult::timeout;
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH:
      return NetResult::unreachable;
    default:
      return NetResult::failed;
  }
}

#else

using Socket = int;
using PollEntry = pollfd;
constexpr Socket kNoSocket = -1;
constexpr int kSendFlags = MSG_NOSIGNAL;  // a dropped peer is an error, not SIGPIPE

inline bool StartSockets() { return true; }
inline int LastError() { return errno; }
inline bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }
inline bool ConnectPending(int error) { return error == EINPROGRESS; }
inline bool Interrupted(int error) { return error == EINTR; }
inline bool PeerGone(int error) { return error == ECONNRESET || error == EPIPE || error == ECONNABORTED; }
// An ICMP "port unreachable" on a connected UDP socket.
inline bool NobodyListens(int error) { return error == ECONNREFUSED; }
inline int PollOne(PollEntry& entry, int milliseconds) { return poll(&entry, 1, milliseconds); }
inline void CloseSocket(Socket s) { close(s); }
inline bool SetNonBlocking(Socket s) {
  const int flags = fcntl(s, F_GETFL, 0);
  return flags >= 0 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}
inline long SendSome(Socket s, const char* data, std::size_t size) { return send(s, data, size, kSendFlags); }
inline long ReceiveSome(Socket s, char* data, std::size_t size) { return recv(s, data, size, 0); }
inline NetResult ConnectFailure(int error) {
  switch (error) {
    case ECONNREFUSED:
      return NetResult::refused;
    case ETIMEDOUT:
      return NetResult::timeout;
    case EHOSTUNREACH:
    case ENETUNREACH:
      return NetResult::unreachable;
    default:
      return NetResult::failed;
  }
}

#endif

inline Socket AsSocket(std::uintptr_t handle) { return static_cast<Socket>(handle); }

// Milliseconds left until deadline, rounded up so that a wait never spins.
inline int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// Waits for events on s until deadline: ok, timeout or failed; stopped when
// keepWaiting (if any) says so.
inline NetResult WaitFor(Socket s, short events, Clock::time_point deadline, const KeepWaiting& keepWaiting) {
  for (;;) {
    if (keepWaiting && !keepWaiting()) return NetResult::stopped;
    const int left = MillisecondsUntil(deadline);
    const int slice = keepWaiting ? std::min(left, static_cast<int>(kWatchInterval.count())) : left;
    PollEntry entry{};
    entry.fd = s;
    entry.events = events;
    const int ready = PollOne(entry, slice);
    if (ready > 0) return NetResult::ok;
    if (ready == 0) {
      if (slice == left) return NetResult::timeout;
      continue;
    }
    if (!Interrupted(LastError())) return NetResult::failed;
  }
}

// The addresses of host:port (a numeric port) for one kind of socket, freed
// with the pointer; null when the name does not resolve.
using Addresses = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;
inline Addresses Resolve(const std::string& host, std::uint16_t port, int family, int type, int protocol) {
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_socktype = type;
  hints.ai_protocol = protocol;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) found = nullptr;
  return Addresses(found, &freeaddrinfo);
}

}  // namespace kaldor::sockets
