/*
 * Sends command datagrams over IPv4 loopback and collects the replies on one unconnected socket.
 * The constructor opens and binds it; Send and Receive share that descriptor and give false or
 * nothing while it is -1. Discard, Exchange and RepliesBeforeFence are built on those two, so the
 * only waiting happens in Receive.
 */
#include "cli/peers/udp_line_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kaldor::test {
namespace {

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// The largest UDP payload over IPv4: RetroArch's longest replies come close.
constexpr std::size_t kLargestDatagram = 65507;

}  // namespace

UdpLineClient::UdpLineClient(std::uint16_t port) : port_(port) {
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  // Room for a burst of the largest replies, e.g. many reads in one datagram.
  int buffer = 4 << 20;
  setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof(buffer));
  // Port 0 lets the kernel pick a free port, so clients can coexist.
  sockaddr_in local = Loopback(0);
  if (bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

UdpLineClient::~UdpLineClient() {
  if (fd_ >= 0) close(fd_);
}

bool UdpLineClient::Send(std::string_view datagram) {
  if (fd_ < 0) return false;
  const sockaddr_in peer = Loopback(port_);
  const ssize_t sent =
      sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer));
  return sent == static_cast<ssize_t>(datagram.size());
}

std::optional<std::string> UdpLineClient::Receive(std::chrono::milliseconds timeout) {
  if (fd_ < 0) return std::nullopt;
  // Fixed once, so a retry after a signal waits only for what is left: 2000 ms interrupted at 500
  // polls again for about 1500.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{fd_, POLLIN, 0};
    // Clamped at 0 because a negative timeout would block forever. A zero wait still finds a
    // datagram already queued, which Discard relies on.
    const int ready = poll(&waiting, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    // Full size up front, since recv drops whatever part of a datagram does not fit.
    std::string reply(kLargestDatagram, '\0');
    const ssize_t got = recv(fd_, reply.data(), reply.size(), 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    reply.resize(static_cast<std::size_t>(got));
    return reply;
  }
}

void UdpLineClient::Discard() {
  while (Receive(std::chrono::milliseconds(0))) {
  }
}

std::optional<std::string> UdpLineClient::Exchange(std::string_view command, std::chrono::milliseconds timeout) {
  Discard();
  if (!Send(command)) return std::nullopt;
  return Receive(timeout);
}

std::optional<std::vector<std::string>> UdpLineClient::RepliesBeforeFence(std::string_view datagram,
                                                                          std::chrono::milliseconds timeout) {
  // Learns the exact version line to compare against, and clears stale replies first.
  const std::optional<std::string> fence = Exchange("VERSION", timeout);
  if (!fence || !Send(datagram) || !Send("VERSION")) return std::nullopt;
  std::vector<std::string> replies;
  // The timeout starts afresh for each reply, so the whole call can take longer.
  while (std::optional<std::string> reply = Receive(timeout)) {
    if (*reply == *fence) return replies;
    replies.push_back(std::move(*reply));
  }
  return std::nullopt;
}

}  // namespace kaldor::test
