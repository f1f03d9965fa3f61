#pragma once
// The one error style of the core: operations return a Status. What the user
// is to hear about a failure was added to the call's messages where it was
// found; the Status only says what kind of failure it was, so that callers
// can decide what to leave unchanged.

#include <string_view>

namespace kaldor {

enum class Error {
  none,
  linkTimeout,      // a byte stayed unanswered; nothing more was sent
  greeting,         // the cartridge did not answer 'i'/'n' as it should
  badMagic,         // the read answer did not open with 0x12345678
  badChecksum,      // the read data did not match its checksum
  noOk,             // the read did not end with "OK"
  linkUnavailable,  // no way to reach the console (port access, emulator)
  linkProtocol,     // the emulator answered something we cannot use
  refused,          // a value or address refused before anything was sent
  fileOpen,         // a file could not be opened (or, to be replaced, a temporary one made beside it)
  file,             // a file could not be read or written
  mismatch,         // a read-back after a write differed from what was sent
  busy,             // another program held a file we share (a RAM image, the journal) too long
};

class [[nodiscard]] Status {
 public:
  constexpr Status() = default;
  constexpr Status(Error error) : error_(error) {}  // NOLINT: implicit on purpose

  constexpr bool ok() const { return error_ == Error::none; }
  constexpr explicit operator bool() const { return ok(); }
  constexpr Error error() const { return error_; }

  friend constexpr bool operator==(Status, Status) = default;

 private:
  Error error_ = Error::none;
};

// A short English name of the error, for logs and test output.
std::string_view ErrorName(Error error);

}  // namespace kaldor
