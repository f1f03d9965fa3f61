#pragma once
// The two port calls the cartridge link is built on, and the binding that
// makes them available for the run. Implementations: the simulated cartridge,
// raw x86 ports on Linux, the port DLL on Windows.

#include <cstdint>
#include <string>

#include "core/settings/port_pair.h"
#include "core/support/message.h"

namespace kaldor {

// What binding the port access came to.
enum class PortAccess {
  granted,
  denied,         // the system refused the pair (Linux: needs root or CAP_SYS_RAWIO; a kernel in lockdown)
  unsupported,    // this system has no port access for a program (not x86)
  systemRefused,  // the system answered the request for the pair with an error of its own (AccessError)
  noLibrary,      // Windows: par_dll.dll is missing or lacks INP or OUTP
  otherBitness,   // Windows: par_dll.dll is built for another bitness (a 32-bit one in a 64-bit program)
};

// What the user is told when access to the pair was not granted, in the
// program's own words; systemError is the system's answer (an errno) for
// systemRefused.
Phrase PortAccessMessage(PortAccess access, const PortPair& pair, int systemError = 0);

class PortIo {
 public:
  virtual ~PortIo() = default;

  // Binds port access for the run.
  [[nodiscard]] virtual PortAccess LoadPortLibrary() = 0;
  // After systemRefused: the system's answer, an errno.
  virtual int AccessError() const { return 0; }
  // Lets the binding go; harmless when nothing is bound.
  virtual void ReleasePortLibrary() = 0;

  // Puts the low byte of value on the port.
  virtual void WritePort(std::uint16_t port, std::uint16_t value) = 0;
  // The byte read from the port (bits 0-7 of what the access returned).
  virtual std::uint8_t ReadPort(std::uint16_t port) = 0;
};

}  // namespace kaldor
