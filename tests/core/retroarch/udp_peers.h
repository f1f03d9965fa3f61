#pragma once
// Stand-ins for RetroArch's command port on a loopback UDP port, each on a
// thread of its own. UdpPeer hands every datagram that comes to a handler,
// which gives the datagrams to send back; RamServer answers as RetroArch
// does over a 2 MiB main RAM; Script plays a fixed exchange and notes the
// first place where the client strayed from it.

#include <atomic>
#include <charconv>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/console/main_ram.h"
#include "support/stub_socket.h"

namespace kaldor::test {

class UdpPeer {
 public:
  using Handler = std::function<std::vector<std::string>(const std::string& datagram)>;

  explicit UdpPeer(Handler handler) : handler_(std::move(handler)) {
#ifdef _WIN32
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
#endif
    socket_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~UdpPeer() { Stop(); }
  UdpPeer(const UdpPeer&) = delete;
  UdpPeer& operator=(const UdpPeer&) = delete;

  std::uint16_t port() const { return port_; }

  // Every datagram that came, in order.
  std::vector<std::string> received() const {
    const std::lock_guard lock(mutex_);
    return received_;
  }

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (socket_ != kNoStubSocket) CloseStubSocket(socket_);
    socket_ = kNoStubSocket;
  }

 private:
  void Run() {
    while (!stop_) {
      if (PollStubSocket(socket_, POLLIN, 20) <= 0) continue;
      char buffer[65536];
      sockaddr_in from{};
      socklen_t size = sizeof from;
      const auto got = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
      if (got < 0) continue;
      const std::string datagram(buffer, static_cast<std::size_t>(got));
      {
        const std::lock_guard lock(mutex_);
        received_.push_back(datagram);
      }
      for (const std::string& reply : handler_(datagram)) {
#ifdef _WIN32
        const int length = static_cast<int>(reply.size());
#else
        const std::size_t length = reply.size();
#endif
        sendto(socket_, reply.data(), length, 0, reinterpret_cast<const sockaddr*>(&from), size);
      }
    }
  }

  Handler handler_;
  StubSocket socket_ = kNoStubSocket;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> received_;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last: starts once everything above is in place
};

// The lines of a datagram.
inline std::vector<std::string> Lines(std::string_view datagram) {
  std::vector<std::string> lines;
  while (!datagram.empty()) {
    const std::size_t end = std::min(datagram.find('\n'), datagram.size());
    lines.emplace_back(datagram.substr(0, end));
    datagram.remove_prefix(std::min(end + 1, datagram.size()));
  }
  return lines;
}

// RetroArch over a main RAM published at its physical address: one reply a
// line, addresses written back as RetroArch writes them.
class RamServer {
 public:
  explicit RamServer(std::vector<std::uint8_t> ram) : ram_(std::move(ram)) {}

  std::vector<std::string> Answer(const std::string& datagram) {
    std::vector<std::string> replies;
    for (const std::string& line : Lines(datagram)) {
      if (auto reply = AnswerLine(line); !reply.empty()) replies.push_back(std::move(reply));
    }
    return replies;
  }

  std::string AnswerLine(std::string_view line) {
    if (line == "GET_STATUS") return "GET_STATUS PLAYING playstation,Demo,crc32=0\n";
    const bool read = line.starts_with("READ_CORE_MEMORY ");
    const bool write = line.starts_with("WRITE_CORE_MEMORY ");
    if (!read && !write) return {};
    std::vector<std::string> words;
    for (std::string_view rest = line; !rest.empty();) {
      const std::size_t end = std::min(rest.find(' '), rest.size());
      words.emplace_back(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    std::uint32_t address = 0;
    std::from_chars(words[1].data(), words[1].data() + words[1].size(), address, 16);
    const std::string head = words[0] + " " + Hex(address, false);
    if (address >= kMainRamSize) return head + " -1 no descriptor for address\n";
    if (read) {
      std::size_t count = 0;
      std::from_chars(words[2].data(), words[2].data() + words[2].size(), count);
      std::string reply = head;
      for (std::size_t i = 0; i < count && address + i < kMainRamSize; ++i) reply += " " + Hex(ram_[address + i], true);
      return reply + "\n";
    }
    std::size_t written = 0;
    for (std::size_t i = 2; i < words.size() && address + written < kMainRamSize; ++i, ++written) {
      std::uint32_t byte = 0;
      std::from_chars(words[i].data(), words[i].data() + words[i].size(), byte, 16);
      ram_[address + written] = static_cast<std::uint8_t>(byte);
    }
    return head + " " + std::to_string(written) + "\n";
  }

  std::vector<std::uint8_t>& ram() { return ram_; }

 private:
  static std::string Hex(std::uint32_t value, bool pair) {
    char text[9];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, 16);
    static_cast<void>(error);
    std::string hex(text, end);
    if (pair) {
      for (char& c : hex) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
      if (hex.size() < 2) hex.insert(hex.begin(), '0');
    }
    return hex;
  }

  std::vector<std::uint8_t> ram_;
};

// A fixed exchange: each datagram the client sends must be the next one
// expected, and gets the replies given with it.
class Script {
 public:
  struct Step {
    std::string expect;
    std::vector<std::string> replies;
  };
  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {}

  std::vector<std::string> operator()(const std::string& datagram) {
    const std::lock_guard lock(mutex_);
    if (next_ >= steps_.size()) {
      if (problem_.empty()) problem_ = "sent more than expected: \"" + datagram + "\"";
      return {};
    }
    const Step& step = steps_[next_++];
    if (datagram != step.expect && problem_.empty()) {
      problem_ = "expected \"" + step.expect + "\", got \"" + datagram + "\"";
    }
    return step.replies;
  }

  // Empty when the client kept to the script and sent all of it.
  std::string Problem() const {
    const std::lock_guard lock(mutex_);
    if (!problem_.empty()) return problem_;
    if (next_ < steps_.size()) return "the client stopped before \"" + steps_[next_].expect + "\"";
    return {};
  }

 private:
  std::vector<Step> steps_;
  mutable std::mutex mutex_;
  std::size_t next_ = 0;
  std::string problem_;
};

}  // namespace kaldor::test
