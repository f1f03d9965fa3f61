#pragma once
// The cartridge's side of the byte protocol, over a 2 MiB RAM image, behind
// the two port calls. It answers on the port pair in force, clears its busy
// bit on the K-th status read of each byte, and can be told to misbehave.
// It is what the demo, the tests and a user without hardware run on.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/port_io.h"
#include "core/settings/link_settings.h"

namespace kaldor {

struct SimFault {
  enum class Kind {
    none,
    busy,       // never answers the n-th exchanged byte (from 1, across the whole run)
    greet,      // answers the first 'i' of every greeting wrongly
    greetFail,  // never answers 'i' with 'd'
    magic,      // opens every answer to command 0x01 with a wrong magic
    checksum,   // sends a wrong checksum for every read
    noOk,       // ends every read with something other than "OK"
  };
  Kind kind = Kind::none;
  std::uint32_t n = 0;  // for busy
};

// "busy=N", "greet", "greet-fail", "magic", "checksum", "no-ok".
std::optional<SimFault> ParseSimFault(std::string_view text);

class SimCartridge final : public PortIo {
 public:
  // ram: the console's main RAM, exactly kMainRamSize bytes, owned by the caller.
  SimCartridge(std::span<std::uint8_t> ram, const LinkSettings& ports);

  void SetPollsToAnswer(std::uint32_t k) { pollsToAnswer_ = k == 0 ? 1 : k; }
  void SetFault(SimFault fault) { fault_ = fault; }

  bool LoadPortLibrary(std::string& failure) override;
  void ReleasePortLibrary() override {}
  void WritePort(std::uint16_t port, std::uint16_t value) override;
  std::uint8_t ReadPort(std::uint16_t port) override;

  // Bytes received on the data port so far.
  std::uint32_t exchangedBytes() const { return exchanged_; }
  // True once a write command has changed RAM.
  bool ramChanged() const { return ramChanged_; }

 private:
  // Implementation detail: a state machine fed one received byte at a time.
  std::uint8_t Receive(std::uint8_t byte);

  std::span<std::uint8_t> ram_;
  const LinkSettings& ports_;
  SimFault fault_;
  std::uint32_t pollsToAnswer_ = 1;
  std::uint32_t exchanged_ = 0;
  std::uint32_t pollsThisByte_ = 0;
  bool answerPending_ = false;
  bool silent_ = false;  // the current byte is never answered
  std::uint8_t answer_ = 0;
  bool ramChanged_ = false;

  // Protocol state (see sim_cartridge.cpp).
  int state_ = 0;
  std::uint32_t counter_ = 0;
  std::uint8_t code_ = 0;
  std::uint32_t address_ = 0;
  std::uint32_t count_ = 0;
  std::uint32_t value_ = 0;
  std::uint8_t checksum_ = 0;
  bool firstIOfGreeting_ = true;
};

}  // namespace kaldor
