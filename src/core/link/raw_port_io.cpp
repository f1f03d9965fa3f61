#include "core/link/raw_port_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define KALDOR_HAVE_PORT_IO 1
#else
#define KALDOR_HAVE_PORT_IO 0
#endif

#ifdef _WIN32
#include "core/link/dll_port_io.h"
#endif

namespace kaldor {

#ifndef _WIN32
namespace {

std::string PortText(std::uint16_t port) {
  char text[8];
  std::snprintf(text, sizeof text, "$%03X", port);
  return text;
}

class LinuxPortIo final : public PortIo {
 public:
  explicit LinuxPortIo(const LinkSettings& inForce) : inForce_(inForce) {}

  bool LoadPortLibrary(std::string& failure) override {
    const PortPair pair{inForce_.dataPort, inForce_.statusPort};
    const int error = Grant(pair);
    if (error != 0) {
      failure = Explain(pair, error);
      return false;
    }
    return true;
  }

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
    const PortPair pair{inForce_.dataPort, inForce_.statusPort};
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

  static std::string Explain(const PortPair& pair, int error) {
    const std::string ports = PortText(pair.dataPort) + "/" + PortText(pair.statusPort);
    if (error == EPERM || error == EACCES) {
      return "I/Oポート" + ports + "へのアクセスが許可されていません（" + std::strerror(error) +
             "）。\nroot で起動するか、プログラムに CAP_SYS_RAWIO を与えてください:\n"
             "  sudo setcap cap_sys_rawio+ep <プログラムのパス>\n"
             "カーネルがロックダウン中のときは許可できません。";
    }
    return "このシステムではI/Oポート" + ports + "に直接アクセスできません（" + std::strerror(error) +
           "）。\nカートリッジはx86のLinuxかWindowsでお使いください。"
           "ここでは --demo（内蔵の模擬コンソール）か --ram で試せます。";
  }

  const LinkSettings& inForce_;
  std::optional<PortPair> granted_;
};

}  // namespace
#endif

std::unique_ptr<PortIo> MakeRawPortIo(const LinkSettings& inForce) {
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
