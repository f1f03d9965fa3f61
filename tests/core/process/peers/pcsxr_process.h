#pragma once
// A real pcsxr (Debian's PlayStation emulator) running one of our PS-X EXE
// test programs headless, under an Xvfb of its own. Everything it reads or
// writes lives in a temporary folder of its own: HOME with its configuration,
// memory cards and log. The folder goes when the object does.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace kaldor::test {

// pcsxr's two CPU cores.
enum class PcsxrCpu { recompiler, interpreter };

const char* CpuName(PcsxrCpu cpu);

struct PcsxrLaunch {
  std::filesystem::path exe;  // a PS-X EXE built from psx/program.c
  PcsxrCpu cpu = PcsxrCpu::interpreter;
};

class PcsxrProcess {
 public:
  // Why pcsxr cannot run here (pcsxr or Xvfb missing), or empty.
  static std::string Unavailable();

  // Starts Xvfb and pcsxr and returns once the program runs: its body is
  // found in pcsxr's memory as loaded into the console's RAM and its frame
  // counter has advanced. Fails (nullptr, reason and the end of pcsxr's log
  // in error) otherwise.
  static std::unique_ptr<PcsxrProcess> Start(const PcsxrLaunch& launch, std::string& error);

  ~PcsxrProcess();
  PcsxrProcess(const PcsxrProcess&) = delete;
  PcsxrProcess& operator=(const PcsxrProcess&) = delete;

  // -1 once stopped. For looking at the process from outside (/proc).
  pid_t pid() const { return pid_; }
  pid_t xvfbPid() const { return xvfbPid_; }
  // The process groups pcsxr and Xvfb were started in, each its own, so that
  // anything they start shows too. Kept after Stop.
  pid_t pcsxrGroup() const { return pcsxrGroup_; }
  pid_t xvfbGroup() const { return xvfbGroup_; }
  PcsxrCpu cpu() const { return cpu_; }

  // Where in pcsxr the console's RAM (address 0x80000000) was found.
  std::uint64_t ramAddress() const { return ramAddress_; }
  // From the start of pcsxr until the program's first frames had been counted.
  std::chrono::milliseconds startupTime() const { return startupTime_; }

  // The host address of a console address in any mirror of main RAM.
  std::uint64_t HostAddress(std::uint32_t consoleAddress) const;
  // The program's frame counter; false when it cannot be read.
  bool FrameCounter(std::uint32_t& frames) const;

  // pcsxr's output (its stdout and stderr) so far, and Xvfb's.
  std::string Log() const;
  std::string XvfbLog() const;

  // SIGTERM to pcsxr, then to Xvfb, each followed by SIGKILL if it has not
  // gone within a few seconds. Returns true when both went on SIGTERM. Safe
  // to call twice.
  bool Stop();

 private:
  PcsxrProcess() = default;
  bool StartXvfb(std::string& error);
  bool LaunchPcsxr(const PcsxrLaunch& launch, std::string& error);
  bool WaitUntilRunning(const PcsxrLaunch& launch, std::string& error);

  std::filesystem::path folder_;
  std::filesystem::path logPath_;
  std::filesystem::path xvfbLogPath_;
  PcsxrCpu cpu_ = PcsxrCpu::interpreter;
  std::string display_;
  pid_t pid_ = -1;
  pid_t xvfbPid_ = -1;
  pid_t pcsxrGroup_ = -1;
  pid_t xvfbGroup_ = -1;
  bool stoppedOnTerm_ = true;
  std::uint64_t ramAddress_ = 0;
  std::chrono::steady_clock::time_point launchedAt_;
  std::chrono::milliseconds startupTime_{0};
};

}  // namespace kaldor::test
