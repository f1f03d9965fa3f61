#include "core/process/peers/pcsxr_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "core/console/main_ram.h"
#include "core/process/peers/process_memory.h"
#include "core/support/little_endian.h"
#include "psx/psx_program.h"

extern char** environ;

namespace kaldor::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kXvfbLimit{15000};
constexpr milliseconds kStartupLimit{30000};
constexpr milliseconds kStopLimit{5000};
constexpr milliseconds kPollInterval{20};

// The PS-X EXE header's fields the loader reads.
constexpr std::size_t kExeHeaderSize = 0x800;
constexpr std::size_t kExeLoadAddress = 0x18;
constexpr std::size_t kExeBodySize = 0x1C;

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::string Tail(const std::string& text, std::size_t lines) {
  std::size_t at = text.size();
  while (lines-- > 0 && at > 0) {
    const std::size_t newline = text.rfind('\n', at - 1);
    if (newline == std::string::npos) return text;
    at = newline;
  }
  return text.substr(at);
}

// execve takes no PATH search, and the child must not allocate after fork.
// Debian installs pcsxr in /usr/games, which a root shell's PATH lacks.
std::string FindProgram(const std::string& program) {
  const char* path = getenv("PATH");
  std::istringstream folders(std::string(path ? path : "/usr/local/bin:/usr/bin:/bin") + ":/usr/games");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// The folder of pcsxr's plugins: /usr/lib/<multiarch>/psemu on Debian.
fs::path PluginsFolder() {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator("/usr/lib", ignored)) {
    const fs::path folder = entry.path() / "psemu";
    if (fs::exists(folder / "libpeopsxgl.so", ignored)) return folder;
  }
  return {};
}

// pcsxr finds each setting by the first occurrence of its name anywhere in
// the file, so no name may come after another that contains it ("Bios"
// before "BiosDir", "Spu" before "SpuIrq"). The HLE BIOS needs no ROM. The
// OpenGL video plugin works under Xvfb, which lacks the XVideo extension the
// software one needs.
std::string ConfigText(const fs::path& home, const fs::path& plugins, PcsxrCpu cpu) {
  std::ostringstream config;
  config << "Bios = HLE\n"
         << "BiosDir = " << (home / ".pcsxr/bios").string() << "/\n"
         << "Gpu = libpeopsxgl.so\n"
         << "Spu = libDFSound.so\n"
         << "Cdr = libDFCdrom.so\n"
         << "Sio1 = libBladeSio1.so\n"
         << "Pad1 = libDFInput.so\n"
         << "Pad2 = libDFInput.so\n"
         << "Net = Disabled\n"
         << "Mcd1 = " << (home / ".pcsxr/memcards/card1.mcd").string() << "\n"
         << "Mcd2 = " << (home / ".pcsxr/memcards/card2.mcd").string() << "\n"
         << "PluginsDir = " << plugins.string() << "/\n"
         << "IsoImgDir = \n"
         << "Xa = 0\n"
         << "SioIrq = 0\n"
         << "Mdec = 0\n"
         << "PsxAuto = 1\n"
         << "Cdda = 0\n"
         << "SlowBoot = 0\n"
         << "Dbg = 0\n"
         << "PsxOut = 0\n"
         << "SpuIrq = 0\n"
         << "RCntFix = 0\n"
         << "VSyncWA = 0\n"
         << "NoMemcard = 1\n"
         << "Widescreen = 0\n"
         << "Cpu = " << (cpu == PcsxrCpu::recompiler ? 0 : 1) << "\n"
         << "PsxType = 0\n";
  return config.str();
}

// Our environment with some variables set or replaced.
std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& settings) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : settings)
      replaced = replaced || (text.starts_with(name) && text.size() > name.size() && text[name.size()] == '=');
    if (!replaced) environment.emplace_back(text);
  }
  for (const auto& [name, value] : settings) environment.push_back(name + "=" + value);
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Forks a process in a process group of its own with stdin from /dev/null
// and stdout and stderr appended to log; keepFd, when not -1, is passed as
// descriptor 3. Returns its pid once it runs the program, or -1.
//
// Until its execve the child is a copy of this process, whose heap keeps
// the EXE's body from an earlier start; a search of its memory then finds
// the body there, at a place the program never runs in. So this waits for
// the execve: the child holds the writing end of a pipe that closes on
// exec, and writes errno to it if the execve fails.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment, const fs::path& log, int keepFd) {
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  int exec[2] = {-1, -1};
  if (logFd < 0 || nothing < 0 || pipe2(exec, O_CLOEXEC) != 0) {
    for (const int fd : {logFd, nothing, exec[0], exec[1]})
      if (fd >= 0) close(fd);
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
#ifdef __linux__
    // A test program that dies leaves nothing behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    // The pipe's end must be none of 0 to 3, which dup2 fills below.
    int execFd = exec[1];
    if (execFd <= 3) execFd = fcntl(execFd, F_DUPFD_CLOEXEC, 4);
    dup2(nothing, STDIN_FILENO);
    dup2(logFd, STDOUT_FILENO);
    dup2(logFd, STDERR_FILENO);
    if (keepFd >= 0) {
      if (keepFd == 3) {
        fcntl(3, F_SETFD, 0);
      } else {
        dup2(keepFd, 3);
      }
    }
    execve(argv[0], argv.data(), envp.data());
    const int failure = errno;
    [[maybe_unused]] const ssize_t written = write(execFd, &failure, sizeof(failure));
    _exit(127);
  }
  close(logFd);
  close(nothing);
  close(exec[1]);
  if (pid < 0) {
    close(exec[0]);
    return -1;
  }
  // Also here, so that the group exists whichever of the two runs first.
  setpgid(pid, pid);
  // End of file once the program runs; errno if execve failed.
  int failure = 0;
  ssize_t got = 0;
  do {
    got = read(exec[0], &failure, sizeof(failure));
  } while (got < 0 && errno == EINTR);
  close(exec[0]);
  if (got != 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    return -1;
  }
  return pid;
}

// SIGTERM to a process group, then SIGKILL if its leader or anything else in
// it is still there after the limit. Reaps the leader. True when SIGTERM was
// enough.
bool StopGroup(pid_t leader, pid_t group) {
  kill(-group, SIGTERM);
  const auto deadline = Clock::now() + kStopLimit;
  bool reaped = false;
  int status = 0;
  while (Clock::now() < deadline) {
    if (!reaped && waitpid(leader, &status, WNOHANG) == leader) reaped = true;
    // kill(-group, 0) fails with ESRCH once no process is left in the group.
    if (reaped && kill(-group, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  kill(-group, SIGKILL);
  if (!reaped) waitpid(leader, &status, 0);
  return false;
}

}  // namespace

const char* CpuName(PcsxrCpu cpu) { return cpu == PcsxrCpu::recompiler ? "recompiler" : "interpreter"; }

std::string PcsxrProcess::Unavailable() {
  if (FindProgram("pcsxr").empty()) return "pcsxr is not installed (Debian: apt-get install pcsxr)";
  if (PluginsFolder().empty()) return "pcsxr's plugins (libpeopsxgl.so) are not installed";
  if (FindProgram("Xvfb").empty()) return "Xvfb is not installed (Debian: apt-get install xvfb)";
  return {};
}

std::unique_ptr<PcsxrProcess> PcsxrProcess::Start(const PcsxrLaunch& launch, std::string& error) {
  if (const std::string reason = Unavailable(); !reason.empty()) {
    error = reason;
    return nullptr;
  }
  std::unique_ptr<PcsxrProcess> process(new PcsxrProcess());
  process->cpu_ = launch.cpu;

  const char* tmp = getenv("TMPDIR");
  std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / "kaldor-pcsxr-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder";
    return nullptr;
  }
  process->folder_ = pattern;
  process->logPath_ = process->folder_ / "pcsxr.log";
  process->xvfbLogPath_ = process->folder_ / "xvfb.log";

  if (!process->StartXvfb(error)) return nullptr;
  if (!process->LaunchPcsxr(launch, error)) return nullptr;
  if (!process->WaitUntilRunning(launch, error)) return nullptr;
  return process;
}

// Xvfb chooses a free display itself (-displayfd) and names it on a pipe once
// it accepts clients.
bool PcsxrProcess::StartXvfb(std::string& error) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = "cannot make a pipe";
    return false;
  }
  std::vector<std::string> arguments = {FindProgram("Xvfb"), "-displayfd", "3",         "-nolisten", "tcp",
                                        "-screen",           "0",          "640x480x24"};
  const pid_t pid = Spawn(arguments, Environment({}), xvfbLogPath_, fds[1]);
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    error = "cannot start Xvfb";
    return false;
  }
  xvfbPid_ = pid;
  xvfbGroup_ = pid;

  std::string answer;
  const auto deadline = Clock::now() + kXvfbLimit;
  while (answer.find('\n') == std::string::npos && Clock::now() < deadline) {
    pollfd wait{fds[0], POLLIN, 0};
    if (poll(&wait, 1, 100) <= 0) continue;
    char buffer[32];
    const ssize_t got = read(fds[0], buffer, sizeof(buffer));
    if (got <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  if (answer.find('\n') == std::string::npos || answer.find_first_not_of("0123456789\n") != std::string::npos) {
    error = "Xvfb named no display; its log ends:\n" + Tail(XvfbLog(), 20);
    return false;
  }
  display_ = ":" + answer.substr(0, answer.find('\n'));
  return true;
}

bool PcsxrProcess::LaunchPcsxr(const PcsxrLaunch& launch, std::string& error) {
  const fs::path home = folder_ / "home";
  const fs::path runtime = folder_ / "runtime";
  std::error_code ignored;
  for (const char* sub : {".pcsxr/bios", ".pcsxr/memcards", ".pcsxr/plugins", ".config"})
    fs::create_directories(home / sub, ignored);
  fs::create_directories(runtime, ignored);
  chmod(runtime.c_str(), 0700);
  if (!WriteWholeFile(home / ".pcsxr/pcsxr.cfg", ConfigText(home, PluginsFolder(), launch.cpu))) {
    error = "cannot write pcsxr's configuration in " + home.string();
    return false;
  }

  // HOME holds pcsxr's configuration; no sound device is opened, and SDL
  // leaves SIGTERM and SIGINT to their default action.
  const std::vector<std::string> environment = Environment({
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / ".config").string()},
      {"XDG_RUNTIME_DIR", runtime.string()},
      {"DISPLAY", display_},
      {"SDL_AUDIODRIVER", "dummy"},
      {"SDL_NO_SIGNAL_HANDLERS", "1"},
  });
  // The EXE comes last: pcsxr takes any argument it does not know as the file
  // to run.
  const std::vector<std::string> arguments = {FindProgram("pcsxr"), "-nogui", fs::absolute(launch.exe).string()};
  launchedAt_ = Clock::now();
  const pid_t pid = Spawn(arguments, environment, logPath_, -1);
  if (pid < 0) {
    error = "cannot start pcsxr";
    return false;
  }
  pid_ = pid;
  pcsxrGroup_ = pid;
  return true;
}

// The program runs once its body is in the console's RAM and its frame
// counter moves.
bool PcsxrProcess::WaitUntilRunning(const PcsxrLaunch& launch, std::string& error) {
  const std::string exe = ReadWholeFile(launch.exe);
  if (exe.size() < kExeHeaderSize || !exe.starts_with("PS-X EXE")) {
    error = "not a PS-X EXE: " + launch.exe.string();
    return false;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(exe.data());
  const std::uint32_t loadAddress = LoadLe32(std::span<const std::uint8_t, 4>(bytes + kExeLoadAddress, 4));
  const std::uint32_t bodySize = LoadLe32(std::span<const std::uint8_t, 4>(bytes + kExeBodySize, 4));
  const std::optional<std::uint32_t> offset = MainRamOffset(loadAddress);
  if (!offset || !InMainRam(loadAddress, bodySize) || exe.size() != kExeHeaderSize + bodySize) {
    error = "the EXE's body does not fit main RAM: " + launch.exe.string();
    return false;
  }
  const std::vector<Landmark> body = {{*offset, {bytes + kExeHeaderSize, bytes + exe.size()}}};

  bool counted = false;
  std::uint32_t firstCount = 0;
  while (Clock::now() - launchedAt_ < kStartupLimit) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      error = "pcsxr exited before running the program; its log ends:\n" + Tail(Log(), 30);
      return false;
    }
    if (ramAddress_ == 0) {
      const std::vector<std::uint64_t> found = FindConsoleRam(pid_, body);
      if (found.size() > 1) {
        error = "the program's body is in pcsxr's memory " + std::to_string(found.size()) + " times";
        return false;
      }
      if (found.size() == 1) ramAddress_ = found[0];
    }
    std::uint32_t frames = 0;
    if (ramAddress_ != 0 && FrameCounter(frames)) {
      if (!counted) {
        counted = true;
        firstCount = frames;
      } else if (frames != firstCount) {
        startupTime_ = std::chrono::duration_cast<milliseconds>(Clock::now() - launchedAt_);
        return true;
      }
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  if (ramAddress_ == 0) {
    error = "the program's body never appeared in pcsxr's memory";
  } else {
    std::ostringstream where;
    where << std::hex << "the program's frame counter did not move in the body's place at 0x" << ramAddress_ << ", in ["
          << MappingAt(pid_, ramAddress_).line << "]";
    error = where.str();
  }
  error += "; pcsxr's log ends:\n" + Tail(Log(), 30);
  return false;
}

PcsxrProcess::~PcsxrProcess() {
  Stop();
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::uint64_t PcsxrProcess::HostAddress(std::uint32_t consoleAddress) const {
  return ramAddress_ + MainRamOffset(consoleAddress).value_or(0);
}

bool PcsxrProcess::FrameCounter(std::uint32_t& frames) const {
  return pid_ > 0 && ramAddress_ != 0 && ReadWord(pid_, HostAddress(PSX_FRAME_COUNTER), frames);
}

std::string PcsxrProcess::Log() const { return ReadWholeFile(logPath_); }

std::string PcsxrProcess::XvfbLog() const { return ReadWholeFile(xvfbLogPath_); }

bool PcsxrProcess::Stop() {
  if (pid_ > 0) {
    stoppedOnTerm_ = StopGroup(pid_, pcsxrGroup_) && stoppedOnTerm_;
    pid_ = -1;
  }
  if (xvfbPid_ > 0) {
    stoppedOnTerm_ = StopGroup(xvfbPid_, xvfbGroup_) && stoppedOnTerm_;
    xvfbPid_ = -1;
  }
  return stoppedOnTerm_;
}

}  // namespace kaldor::test
