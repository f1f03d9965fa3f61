#include "core/cartridge/sim_cartridge.h"

#include <charconv>

#include "core/console/main_ram.h"
#include "core/cartridge/link_commands.h"

namespace kaldor {

namespace {

constexpr std::uint8_t kStatusBusy = 0x01;
constexpr std::uint8_t kStatusReady = 0x00;
constexpr std::uint8_t kNoAnswer = 0xFF;  // what an unused port or a silent byte reads as

constexpr std::uint32_t kWrongMagic = 0x87654321;
constexpr std::uint8_t kClosing[2] = {'O', 'K'};
constexpr std::uint8_t kWrongClosing[2] = {'N', 'G'};
constexpr std::uint32_t kTrailerBytes = 8;

// The operands each command takes after its code, in bytes, in the order
// the PC sends them. Command 0x01 takes its operands after the magic.
std::span<const std::uint8_t> OperandWidths(std::uint8_t code) {
  static constexpr std::uint8_t kAddressCount[] = {4, 4};
  static constexpr std::uint8_t kCode03[] = {4, 2, 2};      // value, B, A
  static constexpr std::uint8_t kOneByte[] = {1};           // 0x04, 0x05
  static constexpr std::uint8_t kOneWord[] = {4};           // 0x07
  static constexpr std::uint8_t kWriteByte[] = {4, 1};      // address, value
  static constexpr std::uint8_t kWriteBlock[] = {4, 4, 1};  // address, count, 0x00
  static constexpr std::uint8_t kWriteWord32[] = {4, 4};    // address, value
  switch (code) {
    case command::kReadMemory:
      return kAddressCount;
    case command::kCode03:
      return kCode03;
    case command::kCode04:
    case command::kCode05:
      return kOneByte;
    case command::kCode07:
      return kOneWord;
    case command::kWriteByte:
      return kWriteByte;
    case command::kWriteBlock:
      return kWriteBlock;
    case command::kWriteWord32:
      return kWriteWord32;
    default:
      return {};  // 0x02, 0x0D and codes the firmware does not know
  }
}

std::uint8_t ByteOf(std::uint32_t value, std::uint32_t indexFromTop) {
  return static_cast<std::uint8_t>(value >> (24 - 8 * indexFromTop));
}

}  // namespace

std::optional<SimFault> ParseSimFault(std::string_view text) {
  using Kind = SimFault::Kind;
  if (text == "greet") return SimFault{Kind::greet, 0};
  if (text == "greet-fail") return SimFault{Kind::greetFail, 0};
  if (text == "magic") return SimFault{Kind::magic, 0};
  if (text == "checksum") return SimFault{Kind::checksum, 0};
  if (text == "no-ok") return SimFault{Kind::noOk, 0};

  constexpr std::string_view kBusy = "busy=";
  if (!text.starts_with(kBusy)) return std::nullopt;
  const std::string_view digits = text.substr(kBusy.size());
  std::uint32_t n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Bytes count from 1, so busy=0 would never fire.
  if (error != std::errc{} || end != digits.data() + digits.size() || n == 0) return std::nullopt;
  return SimFault{Kind::busy, n};
}

SimCartridge::SimCartridge(std::span<std::uint8_t> ram, const PortSettings& ports) : ram_(ram), ports_(ports) {}

PortAccess SimCartridge::LoadPortLibrary() { return PortAccess::granted; }  // nothing to bind

void SimCartridge::WritePort(std::uint16_t port, std::uint16_t value) {
  if (port != ports_.dataPort) return;  // nothing listens there
  const auto byte = static_cast<std::uint8_t>(value & 0xFFu);
  ++exchanged_;
  pollsThisByte_ = 0;

  // A new byte before the last answer was read means the PC gave up on that
  // exchange; whatever command it belonged to is dead.
  if (!collected_) WaitForGreeting();
  collected_ = false;

  if (Faulty(SimFault::Kind::busy) && exchanged_ == fault_.n) {
    answering_ = false;
    WaitForGreeting();
    return;
  }
  answer_ = Receive(byte);
  answering_ = true;
}

std::uint8_t SimCartridge::ReadPort(std::uint16_t port) {
  if (port == ports_.statusPort) {
    if (!answering_) return kStatusBusy;
    if (pollsThisByte_ < pollsToAnswer_) ++pollsThisByte_;
    return pollsThisByte_ >= pollsToAnswer_ ? kStatusReady : kStatusBusy;
  }
  if (port == ports_.dataPort) {
    collected_ = true;
    return answering_ ? answer_ : kNoAnswer;
  }
  return kNoAnswer;
}

std::uint8_t SimCartridge::Receive(std::uint8_t byte) {
  switch (phase_) {
    case Phase::greetI:
      return OnGreetI(byte);
    case Phase::greetN:
      return OnGreetN(byte);
    case Phase::code:
      return OnCode(byte);
    case Phase::magic:
      return OnMagic(byte);
    case Phase::operands:
      return OnOperand(byte);
    case Phase::readData:
      return OnReadData(byte);
    case Phase::readChecksum:
      return OnReadChecksum(byte);
    case Phase::readTrailer:
      return OnReadTrailer(byte);
    case Phase::readClosing:
      return OnReadClosing(byte);
    case Phase::blockData:
      return OnBlockData(byte);
  }
  return byte;
}

void SimCartridge::WaitForGreeting() {
  phase_ = Phase::greetI;
  firstIOfGreeting_ = true;
}

// Idle, the firmware answers 'i' with 'd' and echoes anything else.
std::uint8_t SimCartridge::OnGreetI(std::uint8_t byte) {
  if (byte != 'i') return byte;
  const bool refuse = Faulty(SimFault::Kind::greetFail) || (Faulty(SimFault::Kind::greet) && firstIOfGreeting_);
  if (refuse) {
    firstIOfGreeting_ = false;  // the PC tries 'i' once more
    return byte;
  }
  firstIOfGreeting_ = true;
  phase_ = Phase::greetN;
  return 'd';
}

std::uint8_t SimCartridge::OnGreetN(std::uint8_t byte) {
  if (byte == 'n') {
    phase_ = Phase::code;
    return 'o';
  }
  // Not the greeting's second half: the PC has started over.
  WaitForGreeting();
  return OnGreetI(byte);
}

// The code is echoed; what follows depends on it.
std::uint8_t SimCartridge::OnCode(std::uint8_t byte) {
  code_ = byte;
  operandWidths_ = OperandWidths(byte);
  operandIndex_ = 0;
  operandBytes_ = 0;
  operands_ = {};
  counter_ = 0;
  if (byte == command::kReadMemory) {
    phase_ = Phase::magic;
  } else if (!operandWidths_.empty()) {
    phase_ = Phase::operands;
  } else {
    WaitForGreeting();  // 0x02 and 0x0D end with the code; unknown codes are dropped
  }
  return byte;
}

// The answer to a read opens with the magic, one byte per filler byte.
std::uint8_t SimCartridge::OnMagic(std::uint8_t) {
  const bool wrong = Faulty(SimFault::Kind::magic);
  const std::uint8_t answer = ByteOf(wrong ? kWrongMagic : kReadMagic, counter_);
  if (++counter_ == 4) {
    counter_ = 0;
    if (wrong) {
      WaitForGreeting();  // the PC stops at a wrong magic
    } else {
      phase_ = Phase::operands;
    }
  }
  return answer;
}

// Operands arrive most significant byte first and are echoed.
std::uint8_t SimCartridge::OnOperand(std::uint8_t byte) {
  std::uint32_t& operand = operands_[operandIndex_];
  operand = (operand << 8) | byte;
  if (++operandBytes_ == operandWidths_[operandIndex_]) {
    operandBytes_ = 0;
    if (++operandIndex_ == operandWidths_.size()) RunCommand();
  }
  return byte;
}

// Every operand is in: the firmware acts on the command.
void SimCartridge::RunCommand() {
  switch (code_) {
    case command::kReadMemory:
      StartReadAnswer();
      return;
    case command::kWriteByte:
      Store(operands_[0], static_cast<std::uint8_t>(operands_[1]));
      break;
    case command::kWriteBlock: {
      const auto count = static_cast<std::int32_t>(operands_[1]);
      if (count > 0) {
        address_ = operands_[0];
        remaining_ = static_cast<std::uint32_t>(count);
        phase_ = Phase::blockData;
        return;
      }
      break;
    }
    case command::kWriteWord32:
      // Console memory holds words least significant byte first.
      for (std::uint32_t i = 0; i < 4; ++i) {
        Store(operands_[0] + i, static_cast<std::uint8_t>(operands_[1] >> (8 * i)));
      }
      break;
    default:
      break;  // 0x03, 0x04, 0x05, 0x07: nothing the PC can see
  }
  WaitForGreeting();
}

void SimCartridge::StartReadAnswer() {
  address_ = operands_[0];
  checksum_ = 0;
  counter_ = 0;
  const auto count = static_cast<std::int32_t>(operands_[1]);
  emptyRead_ = count == 0;
  if (emptyRead_) {
    phase_ = Phase::readClosing;
  } else if (count > 0) {
    remaining_ = static_cast<std::uint32_t>(count);
    phase_ = Phase::readData;
  } else {
    phase_ = Phase::readChecksum;
  }
}

std::uint8_t SimCartridge::OnReadData(std::uint8_t) {
  const std::uint8_t value = Load(address_++);
  checksum_ = static_cast<std::uint8_t>(checksum_ + value);
  if (--remaining_ == 0) phase_ = Phase::readChecksum;
  return value;
}

std::uint8_t SimCartridge::OnReadChecksum(std::uint8_t) {
  if (Faulty(SimFault::Kind::checksum)) {
    WaitForGreeting();  // the PC stops at a wrong checksum
    return static_cast<std::uint8_t>(checksum_ + 1);
  }
  counter_ = 0;
  phase_ = Phase::readTrailer;
  return checksum_;
}

std::uint8_t SimCartridge::OnReadTrailer(std::uint8_t byte) {
  if (++counter_ == kTrailerBytes) {
    counter_ = 0;
    phase_ = Phase::readClosing;
  }
  return byte;
}

std::uint8_t SimCartridge::OnReadClosing(std::uint8_t) {
  const bool ok = !Faulty(SimFault::Kind::noOk);
  const std::uint8_t answer = (ok ? kClosing : kWrongClosing)[counter_];
  if (++counter_ == 2) {
    counter_ = 0;
    if (emptyRead_ && !ok) {
      // An empty read not closed by "OK" goes on as an empty block.
      emptyRead_ = false;
      phase_ = Phase::readChecksum;
    } else {
      WaitForGreeting();
    }
  }
  return answer;
}

std::uint8_t SimCartridge::OnBlockData(std::uint8_t byte) {
  Store(address_++, byte);
  if (--remaining_ == 0) WaitForGreeting();
  return byte;
}

std::uint8_t SimCartridge::Load(std::uint32_t address) const {
  const std::optional<std::uint32_t> offset = MainRamOffset(address);
  if (!offset || *offset >= ram_.size()) return 0;
  return ram_[*offset];
}

void SimCartridge::Store(std::uint32_t address, std::uint8_t value) {
  const std::optional<std::uint32_t> offset = MainRamOffset(address);
  if (!offset || *offset >= ram_.size()) return;
  std::uint8_t& slot = ram_[*offset];
  if (slot != value) {
    slot = value;
    ramChanged_ = true;
  }
}

}  // namespace kaldor
