#include "core/cartridge/raw_port_io.h"

#include <cerrno>
#include <optional>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define KALDOR_HAVE_PORT_IO 1
#else
#define KALDOR_HAVE_PORT_IO 0
#endif

#ifdef _WIN32
#include "core/cartridge/dll_port_io.h"
#endif

namespace kaldor {

#ifndef _WIN32
namespace {

class LinuxPortIo final : public PortIo {
 public:
  explicit LinuxPortIo(const PortSettings& inForce) : inForce_(inForce) {}

  PortAccess LoadPortLibrary() override {
    if (!KALDOR_HAVE_PORT_IO) return PortAccess::unsupported;
    error_ = Grant(inForce_.pair());
    if (error_ == 0) return PortAccess::granted;
    // EPERM: no capability, or a kernel in lockdown; anything else is the
    // system's own answer, told as it is.
    return error_ == EPERM || error_ == EACCES ? PortAccess::denied : PortAccess::systemRefused;
  }
  int AccessError() const override { return error_; }

  void ReleasePortLibrary() override {
    if (granted_) Revoke(*granted_);
    granted_.reset();
  }

  void WritePort(std::uint16_t port, std::uint16_t value) override {
    if (!Ready()) return;
#if KALDOR_HAVE_PORT_IO
    outb(static_cast<unsigned char>(value & 0xFF), port);
#else
    (void)port;
    (void)value;
#endif
  }

  std::uint8_t ReadPort(std::uint16_t port) override {
    // Without access the card looks busy for ever, so the exchange times out
    // with its message instead of touching a port it may not touch.
    if (!Ready()) return 0xFF;
#if KALDOR_HAVE_PORT_IO
    return inb(port);
#else
    (void)port;
    return 0xFF;
#endif
  }

 private:
  // The settings page may have chosen another pair since the last byte:
  // hand back the old ports and ask for the new ones.
  bool Ready() {
    const PortPair pair = inForce_.pair();
    if (granted_ && *granted_ == pair) return true;
    if (!granted_) return false;  // never bound
    Revoke(*granted_);
    granted_.reset();
    return Grant(pair) == 0;
  }

  int Grant(const PortPair& pair) {
#if KALDOR_HAVE_PORT_IO
    if (ioperm(pair.dataPort, 1, 1) != 0) return errno;
    if (ioperm(pair.statusPort, 1, 1) != 0) {
      const int error = errno;
      ioperm(pair.dataPort, 1, 0);
      return error;
    }
    granted_ = pair;
    return 0;
#else
    (void)pair;
    return ENOSYS;
#endif
  }

  static void Revoke(const PortPair& pair) {
#if KALDOR_HAVE_PORT_IO
    ioperm(pair.dataPort, 1, 0);
    ioperm(pair.statusPort, 1, 0);
#else
    (void)pair;
#endif
  }

  const PortSettings& inForce_;
  std::optional<PortPair> granted_;
  int error_ = 0;  // errno of the last binding that failed
};

}  // namespace
#endif

std::unique_ptr<PortIo> MakeRawPortIo(const PortSettings& inForce) {
#ifdef _WIN32
  // The port library works on whatever port it is given: the pair in force
  // travels with every call.
  (void)inForce;
  return MakeDllPortIo();
#else
  return std::make_unique<LinuxPortIo>(inForce);
#endif
}

}  // namespace kaldor
