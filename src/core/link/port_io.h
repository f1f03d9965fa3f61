#pragma once
// The two port calls the cartridge link is built on, and the binding that
// makes them available for the run. Implementations: the simulated cartridge,
// raw x86 ports on Linux, the port DLL on Windows.

#include <cstdint>
#include <string>

namespace kaldor {

class PortIo {
 public:
  virtual ~PortIo() = default;

  // Binds port access for the run. On failure returns false with the reason
  // in the program's own words in failure.
  virtual bool LoadPortLibrary(std::string& failure) = 0;
  // Lets the binding go; harmless when nothing is bound.
  virtual void ReleasePortLibrary() = 0;

  // Puts the low byte of value on the port.
  virtual void WritePort(std::uint16_t port, std::uint16_t value) = 0;
  // The byte read from the port (bits 0-7 of what the access returned).
  virtual std::uint8_t ReadPort(std::uint16_t port) = 0;
};

}  // namespace kaldor
