// The emulator's GDB server is a program we do not control, and anything may
// come back over its connection. The fuzzer plays the server: whatever bytes
// it sends, the client must not crash or hang, must take only well-formed
// replies, and must say why when it gives up.
//
// Input: the first byte picks the calls made (bit 0: a memory read, bit 1: a
// memory write, none: both); the rest is everything the server sends, at
// once, before it closes its side. The body decoder gets the same bytes on
// their own and must undo what the framer does.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/gdb/rsp_client.h"
#include "fuzz_check.h"

namespace kaldor::fuzz {
namespace {

// A loopback server that, for each connection, sends the bytes it was given,
// closes its sending side and reads until the client hangs up (so that no
// reset can swallow the bytes still on their way).
class ReplayServer {
 public:
  ReplayServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    KALDOR_REQUIRE(listener_ >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    KALDOR_REQUIRE(bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
    KALDOR_REQUIRE(listen(listener_, 4) == 0);
    socklen_t size = sizeof address;
    KALDOR_REQUIRE(getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  std::uint16_t port() const { return port_; }

  // The bytes the next connection gets.
  void Load(std::string_view bytes) {
    const std::lock_guard lock(mutex_);
    bytes_ = bytes;
  }

  // Waits until the server has let the last connection go, so that one
  // input's connection never serves the next one.
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return served_ == connected_; });
  }

  void NoteConnecting() {
    const std::lock_guard lock(mutex_);
    ++connected_;
  }

 private:
  void Serve() {
    for (;;) {
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      std::string bytes;
      {
        const std::lock_guard lock(mutex_);
        bytes = bytes_;
      }
      std::string_view left = bytes;
      while (!left.empty()) {
        const ssize_t sent = send(connection, left.data(), left.size(), MSG_NOSIGNAL);
        if (sent <= 0) break;
        left.remove_prefix(static_cast<std::size_t>(sent));
      }
      shutdown(connection, SHUT_WR);
      std::array<char, 4096> sink{};
      pollfd entry{connection, POLLIN, 0};
      // The client closes when it is done; a bounded wait keeps a client
      // that never closes from stalling the server.
      while (poll(&entry, 1, 5000) > 0 && recv(connection, sink.data(), sink.size(), 0) > 0) {
      }
      close(connection);
      {
        const std::lock_guard lock(mutex_);
        ++served_;
      }
      idle_.notify_all();
    }
  }

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable idle_;
  std::string bytes_;
  unsigned long connected_ = 0;
  unsigned long served_ = 0;
};

bool Printable(std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// A failed call says why; what it quotes of a bad reply is printable.
void CheckFailure(const RspClient& client) {
  KALDOR_REQUIRE(client.failure() != RspFailure::none);
  if (client.failure() == RspFailure::garbled) KALDOR_REQUIRE(Printable(client.detail()));
}

void CheckDecoder(std::string_view body) {
  std::string decoded;
  if (!DecodeRspBody(body, decoded)) return;
  // Framing what came out and decoding the frame's body gives it back.
  const std::string frame = FrameRspPacket(decoded);
  KALDOR_REQUIRE(frame.size() >= 4 && frame.front() == '$' && frame[frame.size() - 3] == '#');
  const std::string_view framedBody = std::string_view(frame).substr(1, frame.size() - 4);
  KALDOR_REQUIRE(framedBody.find_first_of("$#") == std::string_view::npos);
  std::string again;
  KALDOR_REQUIRE(DecodeRspBody(framedBody, again));
  KALDOR_REQUIRE(again == decoded);
}

}  // namespace
}  // namespace kaldor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  using namespace kaldor::fuzz;

  // Never destroyed: its thread serves until the process ends.
  static ReplayServer& server = *new ReplayServer;
  InputReader input(data, size);
  std::uint8_t calls = input.Byte() & 3u;
  if (calls == 0) calls = 3;
  const std::string_view replies = AsText(input.Rest());

  CheckDecoder(replies);

  server.Load(replies);
  server.NoteConnecting();
  {
    // The server closes its side after its last byte, so no wait runs out;
    // short timeouts only bound a fault.
    RspClient client(RspTimeouts{std::chrono::milliseconds(2000), std::chrono::milliseconds(2000)});
    if (!client.Open("127.0.0.1", server.port())) {
      CheckFailure(client);
      // The server is there: the connection itself must have been made.
      KALDOR_REQUIRE(client.failure() != RspFailure::connect && client.failure() != RspFailure::connectTimeout);
    } else {
      KALDOR_REQUIRE(client.readChunk() >= 1 && client.readChunk() <= kRspMaxChunk);
      KALDOR_REQUIRE(client.writeChunk() >= 1 && client.writeChunk() <= kRspMaxChunk);
      if ((calls & 1u) != 0) {
        std::array<std::uint8_t, 16> out{};
        if (!client.ReadMemory(0x800EE8E4, out)) CheckFailure(client);
      }
      if ((calls & 2u) != 0) {
        const std::array<std::uint8_t, 4> bytes = {0x15, 0xCD, 0x5B, 0x07};
        if (!client.WriteMemory(0x800EE8E4, bytes)) CheckFailure(client);
      }
    }
    client.Close();
  }
  server.WaitIdle();
  return 0;
}
