#pragma once
// Two stub GDB servers on a loopback port, each on a thread of its own:
// ScriptedPeer plays a fixed exchange byte for byte and notes the first
// place where the client strayed from it; RamPeer serves a 2 MiB main RAM
// over m and M as an emulator would.

#include <atomic>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/console/main_ram.h"
#include "support/stub_socket.h"

namespace kaldor::test {

// $body#cs, computed here on its own so that the client's framing is
// checked against something it did not produce.
inline std::string Frame(std::string_view body) {
  unsigned sum = 0;
  for (const char c : body) sum += static_cast<unsigned char>(c);
  constexpr char kDigits[] = "0123456789abcdef";
  return "$" + std::string(body) + "#" + kDigits[(sum >> 4) & 0xF] + kDigits[sum & 0xF];
}

struct Step {
  enum class Kind { expect, send, drop, reconnect };
  Kind kind;
  std::string bytes;
};
// The client must send exactly these bytes next.
inline Step Expect(std::string bytes) { return {Step::Kind::expect, std::move(bytes)}; }
inline Step Send(std::string bytes) { return {Step::Kind::send, std::move(bytes)}; }
// The peer closes the connection.
inline Step Drop() { return {Step::Kind::drop, {}}; }
// The client closes the connection without sending more, then opens another.
inline Step Reconnect() { return {Step::Kind::reconnect, {}}; }

class ScriptedPeer {
 public:
  // After the last step the client must close the connection without
  // sending anything more.
  explicit ScriptedPeer(std::vector<Step> script) : script_(std::move(script)), thread_([this] { Run(); }) {}
  ~ScriptedPeer() { Finish(); }
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  std::uint16_t port() const { return listener_.port(); }

  // Waits for the end of the script. Empty when the client kept to it,
  // else where it strayed.
  std::string Finish() {
    if (thread_.joinable()) thread_.join();
    return problem_;
  }

 private:
  static constexpr std::chrono::milliseconds kWait{5000};

  void Run() {
    if (!listener_.Accept(kWait)) {
      problem_ = "the client did not connect";
      return;
    }
    for (const Step& step : script_) {
      switch (step.kind) {
        case Step::Kind::expect:
          if (!ExpectBytes(step.bytes)) return;
          break;
        case Step::Kind::send:
          listener_.Send(step.bytes);
          break;
        case Step::Kind::drop:
          listener_.CloseConnection();
          pending_.clear();
          break;
        case Step::Kind::reconnect:
          if (!ExpectClosed()) return;
          if (!listener_.Accept(kWait)) {
            problem_ = "the client did not connect again";
            return;
          }
          break;
      }
    }
    ExpectClosed();
  }

  bool ExpectBytes(const std::string& want) {
    while (pending_.size() < want.size()) {
      if (listener_.Receive(pending_, kWait) != StubReceive::data) {
        problem_ = "expected \"" + want + "\", got \"" + pending_ + "\" and then nothing";
        return false;
      }
    }
    if (pending_.compare(0, want.size(), want) != 0) {
      problem_ = "expected \"" + want + "\", got \"" + pending_ + "\"";
      listener_.CloseConnection();
      return false;
    }
    pending_.erase(0, want.size());
    return true;
  }

  bool ExpectClosed() {
    if (!listener_.connected()) return true;
    for (;;) {
      const StubReceive got = listener_.Receive(pending_, kWait);
      if (got == StubReceive::timeout) {
        problem_ = "the client kept the connection open";
        return false;
      }
      if (got == StubReceive::closed) break;
    }
    listener_.CloseConnection();
    if (!pending_.empty()) {
      problem_ = "unexpected \"" + pending_ + "\" at the end";
      return false;
    }
    return true;
  }

  StubListener listener_;
  std::vector<Step> script_;
  std::string pending_;
  std::string problem_;
  std::thread thread_;  // last: starts once everything above is in place
};

// Acks every packet, answers qSupported with the features given, '?' with
// S05, m and M over the console's main RAM at any of its mirrors (E00
// outside), and anything else with the empty reply.
class RamPeer {
 public:
  RamPeer(std::vector<std::uint8_t> ram, std::string features)
      : ram_(std::move(ram)), features_(std::move(features)), thread_([this] { Run(); }) {}
  ~RamPeer() { Stop(); }
  RamPeer(const RamPeer&) = delete;
  RamPeer& operator=(const RamPeer&) = delete;

  std::uint16_t port() const { return listener_.port(); }

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // Read these once stopped.
  const std::vector<std::uint8_t>& ram() const { return ram_; }
  // The m and M packets of each connection.
  const std::vector<std::vector<std::string>>& connections() const { return connections_; }

 private:
  void Run() {
    while (!stop_) {
      if (!listener_.Accept(std::chrono::milliseconds(20))) continue;
      connections_.emplace_back();
      Serve();
    }
  }

  void Serve() {
    std::string inbox;
    while (!stop_) {
      const std::size_t start = inbox.find('$');
      const std::size_t hash = inbox.find('#', start == std::string::npos ? 0 : start);
      if (start != std::string::npos && hash != std::string::npos && inbox.size() >= hash + 3) {
        const std::string body = inbox.substr(start + 1, hash - start - 1);
        inbox.erase(0, hash + 3);
        listener_.Send("+" + Frame(Answer(body)));
        continue;
      }
      if (listener_.Receive(inbox, std::chrono::milliseconds(20)) == StubReceive::closed) break;
    }
    listener_.CloseConnection();
  }

  static std::uint32_t Number(std::string_view text) {
    std::uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
  }

  std::string Answer(const std::string& body) {
    if (body.rfind("qSupported", 0) == 0) return features_;
    if (body == "?") return "S05";
    if (body.empty() || (body[0] != 'm' && body[0] != 'M')) return "";
    connections_.back().push_back(body);
    const std::size_t comma = body.find(',');
    const std::size_t colon = body.find(':');
    const std::uint32_t address = Number(std::string_view(body).substr(1, comma - 1));
    const std::uint32_t count = Number(std::string_view(body).substr(comma + 1, colon - comma - 1));
    const auto offset = MainRamOffset(address);
    if (!offset || !InMainRam(address, count)) return "E00";
    constexpr char kDigits[] = "0123456789abcdef";
    if (body[0] == 'm') {
      std::string reply;
      for (std::uint32_t i = 0; i < count; ++i) {
        reply.push_back(kDigits[ram_[*offset + i] >> 4]);
        reply.push_back(kDigits[ram_[*offset + i] & 0xF]);
      }
      return reply;
    }
    const std::string_view hex = std::string_view(body).substr(colon + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
      ram_[*offset + i] = static_cast<std::uint8_t>(Number(hex.substr(2 * i, 2)));
    }
    return "OK";
  }

  StubListener listener_;
  std::vector<std::uint8_t> ram_;
  std::string features_;
  std::vector<std::vector<std::string>> connections_;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last: starts once everything above is in place
};

}  // namespace kaldor::test
