#pragma once
// The Console over an emulator's GDB server. Each operation has a connection
// of its own, opened by its first command and closed by finish(): an
// emulator that pauses the game while a client is connected then holds it
// still for exactly one edit. Before closing, the game is let run on by the
// resume rule: a game that was running when kaldor connected runs on after
// it, a game the user had paused stays paused.
//
// The first failure of an operation is told to the user, and from then on
// every call of that operation fails at once without sending; finish() closes
// the connection and returns that first failure.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/console/console.h"
#include "core/gdb/rsp_client.h"
#include "core/support/host_port.h"
#include "core/support/message.h"

namespace kaldor {

// Where the emulators' GDB servers listen unless told otherwise.
inline HostPort DefaultGdbPeer() { return {"127.0.0.1", 2345}; }

// Whether the game runs on after an operation.
enum class ResumeRule {
  automatic,  // exactly what the server stopped for us, as far as it says (a stop reply at connect)
  always,     // a continue before leaving, whatever the game did before
  never,      // the game is left as the server keeps it
};

// "auto", "always", "never": the names of the settings file and --resume.
std::string_view ResumeRuleName(ResumeRule rule);
// Any case; nullopt for another word.
std::optional<ResumeRule> ParseResumeRule(std::string_view text);

class GdbConsole final : public Console {
 public:
  GdbConsole(HostPort peer, Messages& messages, ResumeRule resume = ResumeRule::automatic, RspTimeouts timeouts = {});

  // Sees every packet on the wire (see RspClient::SetTrace).
  void SetTrace(LinkTrace trace) { client_.SetTrace(std::move(trace)); }
  // Sees every wait for the server, and may stop it (see RspClient::Watch).
  void Watch(LinkProgress& progress) { client_.Watch(progress); }

  Status read(std::uint32_t address, std::span<std::uint8_t> out) override;
  Status writeBlock(std::uint32_t address, std::span<const std::uint8_t> data) override;
  Status finish() override;
  // Ranges that lie close together go in one packet, up to the packet size
  // the server names.
  Status readMany(std::span<const ReadRange> ranges) override;

 private:
  enum class Direction { read, write };

  Status Begin();
  Status Fail(std::uint32_t address, std::size_t count, Direction direction);

  HostPort peer_;
  Messages& messages_;
  ResumeRule resume_;
  RspTimeouts timeouts_;
  RspClient client_;
  Status failed_;  // the first failure of the current operation
};

}  // namespace kaldor
