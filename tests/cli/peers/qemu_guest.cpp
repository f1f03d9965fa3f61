/*
 * Runs qemu-system-mipsel as a child process on a Malta board, with a RAM image loaded at address
 * 0, a QMP socket for control and a GDB stub on a loopback port. Start makes a temporary work
 * folder holding the boot ROM, the log and the QMP socket, launches the emulator, then completes
 * the QMP handshake and checks the GDB listener before it reports success. Later commands go
 * through Execute, which sends one request and waits for its answer. Failures are recorded in
 * error_ through Fail. Shutdown undoes all of it and runs both before each start and on
 * destruction.
 */
#include "cli/peers/qemu_guest.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/peers/malta_boot_rom.h"
#include "core/console/main_ram.h"
#include "support/scratch_dir.h"

namespace kaldor::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long QEMU may take to boot, and to answer one QMP command. Only limits,
// so that a wedged emulator fails the caller instead of hanging it.
constexpr auto kBootLimit = std::chrono::seconds(30);
constexpr auto kQmpLimit = std::chrono::seconds(30);
// Time between SIGTERM and SIGKILL in Shutdown.
constexpr auto kShutdownGrace = std::chrono::seconds(5);
// Picking a free port and handing it to QEMU leaves a moment in which another
// process can take it; QEMU then exits at once, and we try another port.
constexpr int kPortAttempts = 5;

// A non-empty QEMU_SYSTEM_MIPSEL wins and is returned unchecked, so a bad value only shows up when
// the spawn fails. Otherwise the first executable match on PATH is taken, and an empty string
// means none was found.
std::string EmulatorPath() {
  if (const char* chosen = std::getenv("QEMU_SYSTEM_MIPSEL"); chosen != nullptr && *chosen != '\0') return chosen;
  const char* path = std::getenv("PATH");
  std::string_view rest = path == nullptr ? "/usr/bin:/bin" : path;
  while (!rest.empty()) {
    const std::size_t colon = std::min(rest.find(':'), rest.size());
    const fs::path candidate = fs::path(rest.substr(0, colon)) / "qemu-system-mipsel";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    // Drops the entry and its colon: "/usr/bin:/bin" has its colon at 8, so 9 characters go and
    // "/bin" is left. The last entry has no colon, and the min keeps the removal within the
    // string, which ends the loop.
    rest.remove_prefix(std::min(colon + 1, rest.size()));
  }
  return {};
}

// QEMU option values separate their parts with commas; a comma inside a file
// name is written twice.
std::string OptionValue(const fs::path& path) {
  std::string out;
  for (const char c : path.string()) {
    out += c;
    if (c == ',') out += ',';
  }
  return out;
}

// A loopback port nobody listens on right now.
std::uint16_t FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  std::uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

int ConnectUnix(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // The path must fit together with its terminating zero, so a path exactly as long as sun_path is
  // refused too.
  if (text.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

QemuGuest::~QemuGuest() { Shutdown(); }

// Returns false so that a caller can record the reason and leave in one statement.
bool QemuGuest::Fail(std::string why) {
  error_ = std::move(why);
  return false;
}

// Each attempt gets a new work folder and a new port. Only a lost race for the port is retried;
// any other failure ends the loop at once with its reason in error_.
bool QemuGuest::Start(const fs::path& ramImagePath, StartAs as) {
  Shutdown();
  error_.clear();
  for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
    if (!PrepareWorkDir()) return false;
    if (Launch(ramImagePath, as)) return true;
    // Must be read before Shutdown, which deletes the folder the log lies in.
    const bool portTaken = EmulatorLog().find("Address already in use") != std::string::npos;
    const std::string why = error_;
    Shutdown();
    error_ = why;
    if (!portTaken) return false;
  }
  return false;
}

bool QemuGuest::PrepareWorkDir() {
  std::string pattern = (fs::temp_directory_path() / "qemu_guest.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    return Fail("cannot make a work folder: " + std::string(std::strerror(errno)));
  workDir_ = pattern;
  const std::vector<std::uint8_t> bios = IdleLoopBios();
  // Building the string from the iterator range keeps zero bytes, which the ROM's nop consists of.
  WriteText((workDir_ / "idle_loop.bios").string(), std::string(bios.begin(), bios.end()));
  return true;
}

bool QemuGuest::Launch(const fs::path& ramImagePath, StartAs as) {
  const std::string emulator = EmulatorPath();
  if (emulator.empty()) return Fail("qemu-system-mipsel is not installed (Debian: qemu-system-mips)");
  if (!fs::is_regular_file(ramImagePath)) return Fail("no RAM image at " + ramImagePath.string());
  gdbPort_ = FreeLoopbackPort();
  if (gdbPort_ == 0) return Fail("no free loopback port");

  std::vector<std::string> args{
      emulator,
      "-M",
      "malta",
      "-nodefaults",  // no network card, serial or parallel ports, VGA
      "-display",
      "none",
      "-bios",
      OptionValue(workDir_ / "idle_loop.bios"),
      // force-raw: the image is copied as it is, never parsed as an ELF.
      "-device",
      "loader,file=" + OptionValue(fs::absolute(ramImagePath)) + ",addr=0,force-raw=on",
      // wait=off: QEMU boots without waiting for the QMP client.
      "-qmp",
      "unix:" + OptionValue(workDir_ / "qmp.sock") + ",server=on,wait=off",
      "-gdb",
      "tcp:127.0.0.1:" + std::to_string(gdbPort_),
  };
  // With -S the CPU does not run until it is told to, for instance by Continue.
  if (as == StartAs::held) args.push_back("-S");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string log = (workDir_ / "qemu.log").string();
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // QEMU's error messages go into the same log, where Start looks for the port conflict.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // These pointers lead into the strings of args, so args must not change from here until the
  // spawn is done.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, emulator.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself instead of setting errno.
  if (spawned != 0) return Fail("cannot run " + emulator + ": " + std::strerror(spawned));
  pid_ = pid;

  return ConnectQmp() && CheckGdbListener();
}

bool QemuGuest::ConnectQmp() {
  const auto deadline = Clock::now() + kBootLimit;
  while (true) {
    // Checked before each connection attempt, so that a QEMU that quits early is reported at once
    // with its log instead of after the full boot limit.
    if (EmulatorExited()) return Fail("QEMU exited while booting: " + EmulatorLog());
    qmp_ = ConnectUnix(workDir_ / "qmp.sock");
    if (qmp_ >= 0) break;
    if (Clock::now() > deadline) return Fail("QMP did not come up");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  nlohmann::json greeting;
  if (!ReceiveQmp(greeting) || !greeting.contains("QMP")) return Fail("QMP did not greet: " + greeting.dump());
  // QMP accepts no other command until the capabilities have been negotiated.
  return !Execute("qmp_capabilities").is_null();
}

// QEMU opens the GDB socket before its main loop, and so before QMP answers;
// this makes sure it is ours. Connecting to see whether the port accepts would
// do more than look: the stub stops the guest the moment a client connects.
bool QemuGuest::CheckGdbListener() {
  // The "disconnected:" prefix is how QEMU describes a listening socket that has no client yet.
  const std::string listening = "disconnected:tcp:127.0.0.1:" + std::to_string(gdbPort_) + ",server=on";
  const nlohmann::json chardevs = Execute("query-chardev");
  if (chardevs.is_null()) return false;
  for (const auto& device : chardevs) {
    if (device.value("label", "") == "gdb" && device.value("filename", "") == listening) return true;
  }
  return Fail("the GDB stub does not listen: " + chardevs.dump());
}

// Can be called in any state and more than once: each step first checks that there is something to
// release, and the fields return to their idle values.
void QemuGuest::Shutdown() {
  if (qmp_ >= 0) close(qmp_);
  qmp_ = -1;
  qmpInbox_.clear();
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + kShutdownGrace;
    // waitpid gives 0 while the child is still running; anything else ends the wait.
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  pid_ = -1;
  waitStatus_ = 0;
  gdbPort_ = 0;
  if (!workDir_.empty()) {
    std::error_code ignored;
    fs::remove_all(workDir_, ignored);
  }
  workDir_.clear();
}

// Collects the child if it has ended. From then on pid_ is -1, so Shutdown cannot signal a process
// id that the system may have given to another process, while waitStatus_ stays for ExitReason.
bool QemuGuest::EmulatorExited() {
  if (pid_ <= 0) return true;
  if (waitpid(pid_, &waitStatus_, WNOHANG) == 0) return false;
  pid_ = -1;
  return true;
}

std::string QemuGuest::ExitReason() {
  if (!EmulatorExited()) return "is running";
  if (WIFSIGNALED(waitStatus_)) return "killed by signal " + std::to_string(WTERMSIG(waitStatus_));
  return "exited with " + std::to_string(WEXITSTATUS(waitStatus_));
}

// Gives an empty string when there is no work folder or the log cannot be opened.
std::string QemuGuest::EmulatorLog() const {
  if (workDir_.empty()) return {};
  std::ifstream in(workDir_ / "qemu.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool QemuGuest::SendQmp(const nlohmann::json& message) {
  const std::string text = message.dump() + "\n";
  std::size_t sent = 0;
  while (sent < text.size()) {
    // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed connection
    // into an error return, where SIGPIPE would end the calling process.
    const ssize_t n = send(qmp_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("QMP connection lost");
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// QMP sends one JSON object per line.
bool QemuGuest::ReceiveQmp(nlohmann::json& message) {
  const auto deadline = Clock::now() + kQmpLimit;
  while (true) {
    const std::size_t end = qmpInbox_.find('\n');
    if (end != std::string::npos) {
      const std::string line = qmpInbox_.substr(0, end);
      qmpInbox_.erase(0, end + 1);
      // With exceptions turned off, bad input yields a discarded value, tested below.
      message = nlohmann::json::parse(line, nullptr, false);
      if (message.is_discarded()) return Fail("QMP sent what is not JSON: " + line);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return Fail("QMP did not answer");
    pollfd ready{qmp_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return Fail("QMP connection lost");
    // After an interrupted poll revents is still 0, so the loop goes round and computes the
    // remaining time again.
    if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    char buffer[65536];
    const ssize_t n = recv(qmp_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("QMP connection closed");
    qmpInbox_.append(buffer, static_cast<std::size_t>(n));
  }
}

// Returns the command's "return" value, or null on failure with the reason in error_. Commands
// without a result answer with an empty object, which is not null, so callers can test success
// with is_null.
nlohmann::json QemuGuest::Execute(std::string_view command, const nlohmann::json& arguments) {
  if (qmp_ < 0) {
    Fail("QMP is not connected");
    return nullptr;
  }
  nlohmann::json request{{"execute", command}};
  if (!arguments.is_null()) request["arguments"] = arguments;
  if (!SendQmp(request)) return nullptr;
  nlohmann::json answer;
  while (ReceiveQmp(answer)) {
    // Events can arrive between request and answer. Each one skipped starts a fresh kQmpLimit,
    // since the limit applies to a single message.
    if (answer.contains("event")) continue;  // STOP, RESUME and the like
    if (answer.contains("return")) return answer["return"];
    Fail(std::string(command) + ": " + answer.dump());
    return nullptr;
  }
  return nullptr;
}

// An empty string means that the query failed.
std::string QemuGuest::Status() {
  const nlohmann::json status = Execute("query-status");
  return status.is_object() ? status.value("status", "") : "";
}

bool QemuGuest::Continue() { return !Execute("cont").is_null(); }

bool QemuGuest::Stop() { return !Execute("stop").is_null(); }

// QEMU itself writes guest physical memory from address 0 to a file in the work folder, which is
// then read back and removed. An empty result means failure; a dump of the wrong size is rejected,
// so callers get either the whole RAM or nothing.
std::vector<std::uint8_t> QemuGuest::ReadRam() {
  if (workDir_.empty()) return {};
  const fs::path dump = workDir_ / "ram.dump";
  // pmemsave has written the whole file by the time it answers.
  if (Execute("pmemsave", {{"val", 0}, {"size", kMainRamSize}, {"filename", dump.string()}}).is_null()) return {};
  const std::string bytes = ReadText(dump.string());
  std::error_code ignored;
  fs::remove(dump, ignored);
  if (bytes.size() != kMainRamSize) {
    Fail("pmemsave left no dump of the expected size");
    return {};
  }
  return {bytes.begin(), bytes.end()};
}

}  // namespace kaldor::test
