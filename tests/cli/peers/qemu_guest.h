#pragma once
// A QEMU MIPS guest with a GDB stub, for testing the emulator link against a
// stub we did not write: qemu-system-mipsel on a Malta board, booting an idle
// loop, with a RAM image at physical 0, QMP on a unix socket to steer the VM
// and read its RAM, and the GDB stub on a free loopback port.
//
// Booting takes a fraction of a second, but a test program should still boot
// one guest for all its cases.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kaldor::test {

// How the guest is left once Start returns: running its loop, or held
// before its first instruction (QEMU's -S), where query-status says
// "prelaunch" until the first cont.
enum class StartAs { running, held };

class QemuGuest {
 public:
  QemuGuest() = default;
  ~QemuGuest();
  QemuGuest(const QemuGuest&) = delete;
  QemuGuest& operator=(const QemuGuest&) = delete;

  // Boots the guest with the file at ramImagePath copied to physical address
  // 0, and returns once QMP answers and the GDB stub listens on gdbPort().
  // The emulator is qemu-system-mipsel from PATH, or the one
  // QEMU_SYSTEM_MIPSEL names. False, with error() saying why, when it could
  // not be started. For a guest that has run and is paused, start it running
  // and Stop() it.
  bool Start(const std::filesystem::path& ramImagePath, StartAs as = StartAs::running);
  // Ends the emulator (SIGTERM, then SIGKILL if it lingers) and removes the
  // files it used. The destructor does this too.
  void Shutdown();
  bool started() const { return pid_ > 0; }

  // query-status's "status": "running", "paused", "prelaunch" and so on;
  // empty when QMP failed.
  std::string Status();
  bool Continue();  // QMP cont
  bool Stop();      // QMP stop
  // The console's main RAM, the first 2 MiB of guest physical memory,
  // through pmemsave; empty when QMP failed.
  std::vector<std::uint8_t> ReadRam();

  // One QMP command: the member "return" of its answer, or null with error()
  // set when QMP answered "error" or could not be reached. Events that come
  // in the meantime are skipped.
  nlohmann::json Execute(std::string_view command, const nlohmann::json& arguments = nullptr);

  std::uint16_t gdbPort() const { return gdbPort_; }
  const std::string& error() const { return error_; }
  // What the emulator printed, for failure messages.
  std::string EmulatorLog() const;
  // How the emulator ended: "exited with 0", "killed by signal 11"; "is
  // running" while it runs.
  std::string ExitReason();

 private:
  bool PrepareWorkDir();
  bool Launch(const std::filesystem::path& ramImagePath, StartAs as);
  bool ConnectQmp();
  bool CheckGdbListener();
  bool SendQmp(const nlohmann::json& message);
  bool ReceiveQmp(nlohmann::json& message);
  bool EmulatorExited();
  bool Fail(std::string why);

  std::filesystem::path workDir_;  // firmware, QMP socket, log, RAM dumps
  pid_t pid_ = -1;
  int waitStatus_ = 0;  // once the emulator ended by itself
  int qmp_ = -1;
  std::string qmpInbox_;
  std::uint16_t gdbPort_ = 0;
  std::string error_;
};

}  // namespace kaldor::test
