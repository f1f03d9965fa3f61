/*
 * Gives a test the listening side of a loopback TCP link, with one set of socket wrappers for
 * Winsock and POSIX beneath a single listener class. The constructor binds and listens, so a
 * client can be given port() and connect before Accept is called. Accept then takes a connection
 * that Receive and Send work on, until CloseConnection, the next Accept or the destructor closes
 * it.
 */
#pragma once
// The server end of one loopback TCP connection at a time, for the stub GDB
// servers of the tests: listens on 127.0.0.1 at a port the system picks.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#ifdef _WIN32
#ifndef _WIN32_WINNT
// The Windows headers declare WSAPoll only from this version level on, so it must be set before
// they are included.
#define _WIN32_WINNT 0x0600
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace kaldor::test {

#ifdef _WIN32
using StubSocket = SOCKET;
// SOCKET is unsigned, so all bits set is the value accept returns on failure.
inline constexpr StubSocket kNoStubSocket = ~StubSocket{0};
inline void CloseStubSocket(StubSocket s) { closesocket(s); }
inline int PollStubSocket(StubSocket s, short events, int milliseconds) {
  WSAPOLLFD entry{};
  entry.fd = s;
  entry.events = events;
  return WSAPoll(&entry, 1, milliseconds);
}
inline long StubSend(StubSocket s, std::string_view bytes) {
  return send(s, bytes.data(), static_cast<int>(bytes.size()), 0);
}
#else
using StubSocket = int;
inline constexpr StubSocket kNoStubSocket = -1;
inline void CloseStubSocket(StubSocket s) { close(s); }
inline int PollStubSocket(StubSocket s, short events, int milliseconds) {
  pollfd entry{};
  entry.fd = s;
  entry.events = events;
  return poll(&entry, 1, milliseconds);
}
// MSG_NOSIGNAL makes a send to a peer that has gone return an error instead of raising SIGPIPE,
// which would end the test process.
inline long StubSend(StubSocket s, std::string_view bytes) { return send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
#endif

// closed also stands for a socket error and for no connection at all.
enum class StubReceive { data, timeout, closed };

class StubListener {
 public:
  StubListener() {
#ifdef _WIN32
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
#endif
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    socklen_t size = sizeof address;
    // Port 0 above let the system choose, so the real number has to be read back.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~StubListener() {
    CloseConnection();
    CloseStubSocket(listener_);
  }
  StubListener(const StubListener&) = delete;
  StubListener& operator=(const StubListener&) = delete;

  std::uint16_t port() const { return port_; }

  bool Accept(std::chrono::milliseconds timeout) {
    // Dropped even if no new client arrives in time, so a false return leaves no connection.
    CloseConnection();
    if (PollStubSocket(listener_, POLLIN, static_cast<int>(timeout.count())) <= 0) return false;
    connection_ = accept(listener_, nullptr, nullptr);
    return connection_ != kNoStubSocket;
  }
  bool connected() const { return connection_ != kNoStubSocket; }

  // Appends what has arrived, waiting at most timeout for the first byte.
  StubReceive Receive(std::string& out, std::chrono::milliseconds timeout) {
    if (!connected()) return StubReceive::closed;
    const int ready = PollStubSocket(connection_, POLLIN, static_cast<int>(timeout.count()));
    if (ready == 0) return StubReceive::timeout;
    char buffer[16384];
    const auto got = recv(connection_, buffer, sizeof buffer, 0);
    // A recv of 0 means the peer ended the stream. connected() stays true until CloseConnection or
    // Accept.
    if (ready < 0 || got <= 0) return StubReceive::closed;
    out.append(buffer, static_cast<std::size_t>(got));
    return StubReceive::data;
  }

  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const long sent = StubSend(connection_, bytes);
      if (sent <= 0) return false;
      // A send may take only part: if 4 of 10 bytes went, the loop goes on with the other 6.
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  void CloseConnection() {
    if (connected()) CloseStubSocket(connection_);
    connection_ = kNoStubSocket;
  }

 private:
  StubSocket listener_ = kNoStubSocket;
  StubSocket connection_ = kNoStubSocket;
  std::uint16_t port_ = 0;
};

}  // namespace kaldor::test
