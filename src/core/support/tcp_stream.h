#pragma once
// A small blocking TCP client in which every wait has a deadline: a peer
// that stops answering must become an error within seconds, never a hang.
// The socket handle is kept as a plain integer so that this header carries
// no platform types (the core is also built for Windows).

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/support/net_result.h"

namespace kaldor {

class TcpStream {
 public:
  TcpStream() = default;
  ~TcpStream();
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  // Resolves host and connects within timeout. On failure the stream stays
  // closed.
  NetResult Connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);
  // Sends all of data, waiting at most timeout for room.
  NetResult Send(std::string_view data, std::chrono::milliseconds timeout);
  // Appends at least one received byte to out, waiting at most timeout.
  NetResult Receive(std::string& out, std::chrono::milliseconds timeout);
  void Close();
  bool open() const { return open_; }
  // Asked while any later call waits (see KeepWaiting).
  void WhileWaiting(KeepWaiting keepWaiting) { keepWaiting_ = std::move(keepWaiting); }
  // The system's error number behind the last NetResult::failed.
  int systemError() const { return systemError_; }

 private:
  std::uintptr_t handle_ = 0;
  bool open_ = false;
  KeepWaiting keepWaiting_;
  int systemError_ = 0;
};

}  // namespace kaldor
