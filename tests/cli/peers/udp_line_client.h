#pragma once
// A test's end of RetroArch's network command port: datagrams out to
// 127.0.0.1:port, reply datagrams back to the same socket (RetroArch answers
// the address a command came from).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaldor::test {

class UdpLineClient {
 public:
  explicit UdpLineClient(std::uint16_t port);
  ~UdpLineClient();
  UdpLineClient(const UdpLineClient&) = delete;
  UdpLineClient& operator=(const UdpLineClient&) = delete;

  // False when the socket could not be made; every call then does nothing.
  bool ok() const { return fd_ >= 0; }

  // One datagram holding exactly these bytes (commands are not newline-terminated
  // by this class: RetroArch splits a datagram into commands at '\n').
  bool Send(std::string_view datagram);
  // The next reply datagram, or nothing when none comes within the timeout.
  std::optional<std::string> Receive(std::chrono::milliseconds timeout);
  // Drops replies still queued, e.g. a late answer to an earlier command.
  void Discard();

  // Discard, Send, Receive: the reply to one command.
  std::optional<std::string> Exchange(std::string_view command,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(2));

  // Sends the datagram, then "VERSION" as a fence: RetroArch answers commands
  // in the order they arrive, so every reply before the version line belongs to
  // the datagram. This tells "no reply" apart from "slow reply" without waiting
  // out a timeout. Nothing when the fence itself does not come back. The
  // datagram must not hold VERSION itself.
  std::optional<std::vector<std::string>> RepliesBeforeFence(
      std::string_view datagram, std::chrono::milliseconds timeout = std::chrono::seconds(2));

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace kaldor::test
