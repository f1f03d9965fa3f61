#pragma once
// A cartridge that answers from a script, and the bench the link tests share.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/cartridge/byte_link.h"
#include "core/cartridge/link_commands.h"
#include "core/cartridge/port_io.h"
#include "core/settings/port_pair.h"
#include "support/recorders.h"

namespace kaldor::test {

// One answer of the script: the byte, and on which status read the busy bit
// clears (never when clearsOn is 0).
struct Reply {
  std::uint8_t byte = 0;
  std::uint32_t clearsOn = 1;
};
inline constexpr std::uint32_t kNever = 0;

// Remembers every port access, and answers the n-th byte written to the data
// port with the n-th reply. Bytes past the end of the script are echoed at
// once. Status reads show the busy bit among set bits that must be ignored.
class ScriptedPort final : public PortIo {
 public:
  struct Access {
    enum Kind { write, read } kind;
    std::uint16_t port;
    std::uint16_t value;  // written, or read back
    friend bool operator==(const Access&, const Access&) = default;
  };

  explicit ScriptedPort(const PortSettings& settings) : settings_(settings) {}

  void Script(std::vector<Reply> replies) { script_ = std::move(replies); }
  void Script(std::initializer_list<std::uint8_t> bytes) {
    script_.clear();
    for (const std::uint8_t b : bytes) script_.push_back({b, 1});
  }
  void Script(const std::vector<std::uint8_t>& bytes) {
    script_.clear();
    for (const std::uint8_t b : bytes) script_.push_back({b, 1});
  }
  // The answer to the n-th byte (from 0) never comes.
  void Silence(std::size_t n) {
    if (script_.size() <= n) script_.resize(n + 1, Reply{0x00, 1});
    script_[n].clearsOn = kNever;
  }

  PortAccess LoadPortLibrary() override { return PortAccess::granted; }
  void ReleasePortLibrary() override {}

  void WritePort(std::uint16_t port, std::uint16_t value) override {
    log.push_back({Access::write, port, value});
    if (port != settings_.dataPort) return;
    const auto byte = static_cast<std::uint8_t>(value);
    current_ = sent.size() < script_.size() ? script_[sent.size()] : Reply{byte, 1};
    polls_ = 0;
    sent.push_back(byte);
  }

  std::uint8_t ReadPort(std::uint16_t port) override {
    std::uint8_t value = 0xFF;
    if (port == settings_.statusPort) {
      ++polls_;
      ++statusReads;
      const bool clear = current_.clearsOn != kNever && polls_ >= current_.clearsOn;
      value = clear ? 0xFE : 0xFF;
    } else if (port == settings_.dataPort) {
      ++dataReads;
      value = current_.byte;
    }
    log.push_back({Access::read, port, value});
    return value;
  }

  std::vector<Access> log;
  std::vector<std::uint8_t> sent;  // bytes written to the data port, in order
  int statusReads = 0;
  int dataReads = 0;

 private:
  const PortSettings& settings_;
  std::vector<Reply> script_;
  Reply current_;
  std::uint32_t polls_ = 0;
};

// Byte helpers for the exchanges on the wire.
using Bytes = std::vector<std::uint8_t>;

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline Bytes Word(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

inline Bytes Prefix(const Bytes& bytes, std::size_t count) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

inline Bytes Repeat(std::uint8_t byte, std::size_t count) { return Bytes(count, byte); }

inline const Bytes kGreeting = {'i', 'n'};
inline const Bytes kGreetingAnswer = {'d', 'o'};

// What the cartridge answers to a read of data that runs to its end: the
// greeting, the command, magic, address and count echoed, the data and its
// checksum, eight zero bytes, then closing ("OK" when it went well).
inline Bytes ReadReplies(std::uint32_t address, const Bytes& data, std::uint8_t checksum,
                         const Bytes& closing = {'O', 'K'}) {
  return Cat({kGreetingAnswer,
              {command::kReadMemory},
              Word(kReadMagic),
              Word(address),
              Word(static_cast<std::uint32_t>(data.size())),
              data,
              {checksum},
              Repeat(0x00, 8),
              closing});
}

inline const Message kStoppedMessage{"通信に失敗しました。\n操作を中止しました。", "ERROR!", MessageKind::error};
inline const Message kIdError{"error in 'i d'", "ERROR", MessageKind::error};
inline const Message kNoError{"error in 'n o'", "ERROR", MessageKind::error};
inline const Message kMagicError{"error in command01", "ERROR", MessageKind::error};
inline const Message kChecksumError{"error in checksum", "ERROR", MessageKind::error};

// The byte link over a scripted cartridge, with recorders on both sides.
struct ScriptedLink {
  PortSettings settings{0x320, 0x322, 2000};
  ScriptedPort port{settings};
  RecordingProgress progress;
  Messages said;
  ByteLink link{port, settings, progress, said};
};

// Names parameterised cases after their name field.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& param) const {
    return param.param.name;
  }
};

}  // namespace kaldor::test
