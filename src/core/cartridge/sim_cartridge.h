#pragma once
// The cartridge's side of the byte protocol, over a 2 MiB RAM image, behind
// the two port calls. It answers on the port pair in force, clears its busy
// bit on the K-th status read of each byte, and can be told to misbehave.
// It is what the demo, the tests and a user without hardware run on.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cartridge/port_io.h"
#include "core/settings/port_pair.h"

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

  friend bool operator==(const SimFault&, const SimFault&) = default;
};

// "busy=N", "greet", "greet-fail", "magic", "checksum", "no-ok".
std::optional<SimFault> ParseSimFault(std::string_view text);

class SimCartridge final : public PortIo {
 public:
  // ram: the console's main RAM, exactly kMainRamSize bytes, owned by the caller.
  SimCartridge(std::span<std::uint8_t> ram, const PortSettings& ports);

  void SetPollsToAnswer(std::uint32_t k) { pollsToAnswer_ = k == 0 ? 1 : k; }
  void SetFault(SimFault fault) { fault_ = fault; }

  PortAccess LoadPortLibrary() override;
  void ReleasePortLibrary() override {}
  void WritePort(std::uint16_t port, std::uint16_t value) override;
  std::uint8_t ReadPort(std::uint16_t port) override;

  // Bytes received on the data port so far.
  std::uint32_t exchangedBytes() const { return exchanged_; }
  // True once a write command has changed RAM.
  bool ramChanged() const { return ramChanged_; }
  // Once whoever keeps the RAM has stored it, the next change counts anew.
  void ClearRamChanged() { ramChanged_ = false; }

 private:
  // Where the firmware stands in its protocol; each phase has one handler in
  // sim_cartridge.cpp that takes the byte received and gives the answer.
  enum class Phase : std::uint8_t {
    greetI,        // waiting for the greeting's 'i'
    greetN,        // 'i' answered with 'd', waiting for 'n'
    code,          // greeted: the next byte is a command code
    magic,         // command 0x01: the magic goes out for the PC's filler
    operands,      // taking in the command's operands
    readData,      // command 0x01: memory goes out for the filler
    readChecksum,  // command 0x01: the checksum goes out
    readTrailer,   // command 0x01: the PC's eight 0x00 bytes
    readClosing,   // command 0x01: 'O', 'K' go out
    blockData,     // command 0x09: the data bytes come in
  };

  std::uint8_t Receive(std::uint8_t byte);
  std::uint8_t OnGreetI(std::uint8_t byte);
  std::uint8_t OnGreetN(std::uint8_t byte);
  std::uint8_t OnCode(std::uint8_t byte);
  std::uint8_t OnMagic(std::uint8_t byte);
  std::uint8_t OnOperand(std::uint8_t byte);
  std::uint8_t OnReadData(std::uint8_t byte);
  std::uint8_t OnReadChecksum(std::uint8_t byte);
  std::uint8_t OnReadTrailer(std::uint8_t byte);
  std::uint8_t OnReadClosing(std::uint8_t byte);
  std::uint8_t OnBlockData(std::uint8_t byte);
  void RunCommand();
  void StartReadAnswer();
  void WaitForGreeting();

  bool Faulty(SimFault::Kind kind) const { return fault_.kind == kind; }
  std::uint8_t Load(std::uint32_t address) const;
  void Store(std::uint32_t address, std::uint8_t value);

  std::span<std::uint8_t> ram_;
  const PortSettings& ports_;
  SimFault fault_;
  std::uint32_t pollsToAnswer_ = 1;
  std::uint32_t exchanged_ = 0;
  bool ramChanged_ = false;

  // The byte in flight.
  std::uint32_t pollsThisByte_ = 0;
  bool answering_ = false;  // false while no byte is waiting and for a byte never answered
  bool collected_ = true;   // the PC has read the answer to the last byte
  std::uint8_t answer_ = 0;

  // Protocol state.
  Phase phase_ = Phase::greetI;
  bool firstIOfGreeting_ = true;
  std::uint8_t code_ = 0;
  std::span<const std::uint8_t> operandWidths_;  // bytes of each operand of code_
  std::size_t operandIndex_ = 0;
  std::uint32_t operandBytes_ = 0;  // of the operand being taken in
  std::array<std::uint32_t, 3> operands_{};
  std::uint32_t counter_ = 0;    // bytes done in the current phase
  std::uint32_t address_ = 0;    // next address read or written
  std::uint32_t remaining_ = 0;  // data bytes still to go
  std::uint8_t checksum_ = 0;
  bool emptyRead_ = false;  // a 0-byte read closes before its checksum
};

}  // namespace kaldor
