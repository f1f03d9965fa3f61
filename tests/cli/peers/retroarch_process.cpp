#include "cli/peers/retroarch_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "cli/peers/udp_line_client.h"

#ifndef KALDOR_STANDIN_CORE
#error "KALDOR_STANDIN_CORE must name the stand-in core's shared library"
#endif

// POSIX leaves this declaration to the program. It has to stand outside the namespaces, or it
// would name a different variable than the C library's.
extern char** environ;

namespace kaldor::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Counted per attempt, since each Launch resets launchedAt_. Three silent attempts take about 60
// s, plus up to 5 s each in Stop.
constexpr milliseconds kStartupLimit{20000};
constexpr milliseconds kStopLimit{5000};
// A port taken by something else between choosing it and RetroArch binding it
// shows as a RetroArch that never answers; a new port is tried.
constexpr int kLaunchAttempts = 3;

// A file that is missing or can't be opened reads as an empty string, so the readers below report
// "nothing yet" rather than an error.
std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush comes before the stream is tested because a full disk may only show when buffered
  // bytes are written out; the destructor would swallow that failure.
  return static_cast<bool>(out.flush());
}

// The last lines of RetroArch's log, for a failure message.
std::string Tail(const std::string& text, std::size_t lines) {
  // Walks back one newline per turn, searching from at - 1 so the newline just found isn't found
  // again. For "a\nb\nc" and 2 lines, at goes 5, 3, 1 and the result is "\nb\nc", with its leading
  // newline. Text with fewer newlines comes back whole.
  std::size_t at = text.size();
  while (lines-- > 0 && at > 0) {
    const std::size_t newline = text.rfind('\n', at - 1);
    if (newline == std::string::npos) return text;
    at = newline;
  }
  return text.substr(at);
}

// A UDP port free on every interface right now (RetroArch binds 0.0.0.0).
std::uint16_t FreeUdpPort() {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  // The zeroed sin_port asks the kernel to pick a free port, and getsockname then tells which one
  // it was. A result of 0 means failure.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  socklen_t length = sizeof(address);
  std::uint16_t port = 0;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  // The socket must be closed before RetroArch can bind the port itself, which leaves a short gap
  // in which another process may take it.
  close(fd);
  return port;
}

// execve takes no PATH search, and the child must not allocate after fork.
std::string FindOnPath(const std::string& program) {
  const char* path = getenv("PATH");
  // The fallback list is used only when PATH is unset.
  std::istringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty PATH element, as in "/bin::/usr/bin", stands for the current folder.
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// Null drivers throughout: no window, sound or input device is touched.
// vrr_runloop_enable paces the null video driver at the core's 60 fps; without
// it RetroArch runs frames back to back on a whole CPU. The core info cache is
// off, since it would be written into the system's info folder.
std::string ConfigText(const fs::path& folder, const fs::path& coreFolder, std::uint16_t port) {
  std::ostringstream config;
  config << "video_driver = \"null\"\n"
         << "audio_driver = \"null\"\n"
         << "input_driver = \"null\"\n"
         << "menu_driver = \"null\"\n"
         << "camera_driver = \"null\"\n"
         << "location_driver = \"null\"\n"
         << "midi_driver = \"null\"\n"
         << "record_driver = \"null\"\n"
         << "network_cmd_enable = \"true\"\n"
         << "network_cmd_port = \"" << port << "\"\n"
         << "stdin_cmd_enable = \"false\"\n"
         << "vrr_runloop_enable = \"true\"\n"
         << "core_info_cache_enable = \"false\"\n"
         << "config_save_on_exit = \"false\"\n"
         << "history_list_enable = \"false\"\n"
         << "content_runtime_log = \"false\"\n"
         << "content_runtime_log_aggregate = \"false\"\n"
         << "apply_cheats_after_load = \"true\"\n"
         << "cheat_database_path = " << Quoted(folder / "cheats")
         << "\n"
         // The core's folder and an .info of our own, so that GET_STATUS names
         // the system as it does for real PlayStation cores.
         << "libretro_directory = " << Quoted(coreFolder) << "\n"
         << "libretro_info_path = " << Quoted(folder / "info") << "\n"
         << "savefile_directory = " << Quoted(folder / "saves") << "\n"
         << "savestate_directory = " << Quoted(folder / "states") << "\n"
         << "system_directory = " << Quoted(folder / "system") << "\n";
  return config.str();
}

// supports_no_game goes with launches that have an empty contentName, for which Launch passes no
// content argument.
constexpr const char* kCoreInfo =
    "display_name = \"Kaldor Stand-in\"\n"
    "corename = \"Kaldor Stand-in\"\n"
    "systemname = \"PlayStation\"\n"
    "systemid = \"playstation\"\n"
    "supports_no_game = \"true\"\n"
    "cheats = \"true\"\n"
    "memory_descriptors = \"true\"\n";

}  // namespace

// The result is handed to the core as KALDOR_STANDIN_LAYOUT. The switch has no default, so
// compilers can warn when a new enumerator is not handled; the last return covers values outside
// the enum.
const char* LayoutName(MemoryLayout layout) {
  switch (layout) {
    case MemoryLayout::pcsx:
      return "pcsx";
    case MemoryLayout::beetle:
      return "beetle";
    case MemoryLayout::none:
      return "none";
  }
  return "none";
}

// Start uses this as a folder name under cheats, so the spelling must match the name the core
// reports, or RetroArch looks elsewhere and loads no cheats.
const char* LibraryName(MemoryLayout layout) {
  switch (layout) {
    case MemoryLayout::pcsx:
      return "PCSX-ReARMed";
    case MemoryLayout::beetle:
      return "Beetle PSX";
    case MemoryLayout::none:
      return "Kaldor Stand-in";
  }
  return "Kaldor Stand-in";
}

std::unique_ptr<RetroArchProcess> RetroArchProcess::Start(MemoryLayout layout, std::vector<std::uint8_t> ramImage,
                                                          std::string& error) {
  RetroArchLaunch launch;
  launch.layout = layout;
  launch.ramImage = std::move(ramImage);
  return Start(launch, error);
}

std::unique_ptr<RetroArchProcess> RetroArchProcess::Start(const RetroArchLaunch& launch, std::string& error) {
  // An empty image is allowed: no ram.bin is written then, and the core gets an empty
  // KALDOR_STANDIN_RAM.
  if (!launch.ramImage.empty() && launch.ramImage.size() != kMainRamSize) {
    error = "the RAM image must be 2 MiB";
    return nullptr;
  }
  // cheatFilePath_ is set only when there is a content name, so without one Launch would have no
  // path to write the cheats to.
  if (!launch.cheatFile.empty() && launch.contentName.empty()) {
    error = "a cheat file needs content: RetroArch finds cheats by the content's name";
    return nullptr;
  }

  // The constructor is private, so std::make_unique can't reach it. From here on each early return
  // destroys the object, which stops any child and removes the folder.
  std::unique_ptr<RetroArchProcess> process(new RetroArchProcess());
  process->layout_ = launch.layout;

  const char* tmp = getenv("TMPDIR");
  std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / "kaldor-retroarch-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
  // folder_ is set only after it succeeds, which keeps the destructor from removing anything
  // otherwise.
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder";
    return nullptr;
  }
  const fs::path folder = pattern;
  process->folder_ = folder;
  process->dumpPath_ = folder / "ram_dump.bin";
  process->cheatCallsPath_ = folder / "cheat_calls.txt";
  process->logPath_ = folder / "retroarch.log";
  process->wherePath_ = folder / "where.txt";

  const fs::path core = KALDOR_STANDIN_CORE;
  // Errors from making folders are dropped here; a missing info or content folder shows up as a
  // failed write below.
  std::error_code ignored;
  for (const char* sub : {"home/.config", "info", "cheats", "content", "saves", "states", "system"})
    fs::create_directories(folder / sub, ignored);
  // The .info file takes the core's base name: a core called x.so gets info/x.info.
  bool written = WriteWholeFile(folder / "info" / core.filename().replace_extension(".info"), kCoreInfo);
  if (!launch.ramImage.empty()) {
    written = written &&
              WriteWholeFile(folder / "ram.bin", std::string_view(reinterpret_cast<const char*>(launch.ramImage.data()),
                                                                  launch.ramImage.size()));
  }
  if (!launch.contentName.empty()) {
    written = written && WriteWholeFile(folder / "content" / launch.contentName, "");
    // With layout pcsx and content "game.cue" this gives cheats/PCSX-ReARMed/game.cht. The file
    // itself is written by Launch, anew for each attempt.
    process->cheatFilePath_ =
        folder / "cheats" / LibraryName(launch.layout) / fs::path(launch.contentName).replace_extension(".cht");
    fs::create_directories(process->cheatFilePath_.parent_path(), ignored);
  }
  if (!written) {
    error = "cannot write the files RetroArch is given in " + folder.string();
    return nullptr;
  }

  for (int attempt = 1; attempt <= kLaunchAttempts; ++attempt) {
    const std::uint16_t port = FreeUdpPort();
    if (port == 0) {
      error = "no free UDP port";
      return nullptr;
    }
    // A failed Launch ends the loop, since its causes (unwritable files, no program, no fork)
    // don't depend on the port. Only a RetroArch that exits or stays silent is tried again.
    if (!process->Launch(launch, port, error)) return nullptr;
    if (process->WaitUntilAnswering(error)) return process;
    // Needed before the next Launch, which overwrites pid_; a child still running would be lost.
    // When all attempts fail, error keeps the reason of the last one.
    process->Stop();
  }
  return nullptr;
}

// Must be called with no child running. True means only that the fork worked: a failed exec shows
// up later, in WaitUntilAnswering, as a child that has exited.
bool RetroArchProcess::Launch(const RetroArchLaunch& launch, std::uint16_t port, std::string& error) {
  port_ = port;
  exitedCleanly_ = false;
  const fs::path core = KALDOR_STANDIN_CORE;
  const fs::path config = folder_ / "retroarch.cfg";
  // Every attempt starts from the same files: an attempt that was stopped may
  // have rewritten the cheat file and left calls and a dump behind.
  std::error_code ignored;
  fs::remove(dumpPath_, ignored);
  fs::remove(cheatCallsPath_, ignored);
  fs::remove(wherePath_, ignored);
  const bool cheatsPlaced = launch.cheatFile.empty() || WriteWholeFile(cheatFilePath_, launch.cheatFile);
  if (!cheatsPlaced || !WriteWholeFile(config, ConfigText(folder_, core.parent_path(), port))) {
    error = "cannot write the config or the cheat file in " + folder_.string();
    return false;
  }
  const std::string program = FindOnPath("retroarch");
  if (program.empty()) {
    error = "retroarch is not on PATH (Debian: apt-get install retroarch)";
    return false;
  }

  // -v: the log says which cheat file was read, which helps when a test fails.
  std::vector<std::string> arguments = {program, "-v", "-L", core.string(), "--config", config.string()};
  if (!launch.contentName.empty()) arguments.push_back((folder_ / "content" / launch.contentName).string());

  // The child's environment: ours, with HOME and XDG_CONFIG_HOME moved into the
  // folder (RetroArch makes ~/.config/retroarch and its subfolders on every
  // start) and the stand-in core's settings.
  const std::vector<std::pair<std::string, std::string>> settings = {
      {"HOME", (folder_ / "home").string()},
      {"XDG_CONFIG_HOME", (folder_ / "home/.config").string()},
      {"KALDOR_STANDIN_LAYOUT", LayoutName(launch.layout)},
      {"KALDOR_STANDIN_RAM", launch.ramImage.empty() ? "" : (folder_ / "ram.bin").string()},
      {"KALDOR_STANDIN_DUMP", launch.dumps ? dumpPath_.string() : ""},
      {"KALDOR_STANDIN_CHEATS", cheatCallsPath_.string()},
      {"KALDOR_STANDIN_STORAGE", launch.storage},
      {"KALDOR_STANDIN_WHERE", wherePath_.string()},
  };
  std::vector<std::string> environment;
  // Copies our variables except those set above, so no name appears twice. The '=' check demands
  // the whole name: "HOME=/x" is dropped, while "HOMEPAGE=/x" stays because its fifth character is
  // 'P'.
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : settings)
      replaced = replaced || (text.starts_with(name) && text.size() > name.size() && text[name.size()] == '=');
    if (!replaced) environment.emplace_back(text);
  }
  for (const auto& [name, value] : settings) environment.push_back(name + "=" + value);

  // The pointer arrays are built only now that both string vectors are complete, since a growing
  // vector moves its strings and would leave earlier pointers dangling. Both arrays need a closing
  // null for execve, and building them before fork spares the child any allocation.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // O_APPEND keeps the output of earlier attempts, so Log() covers all of them. O_CLOEXEC closes
  // the original descriptors at exec, while the dup2 copies stay open.
  const int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (log < 0 || nothing < 0) {
    error = "cannot open " + logPath_.string();
    if (log >= 0) close(log);
    if (nothing >= 0) close(nothing);
    return false;
  }

  // Taken before fork, so startupTime_ includes creating the process.
  launchedAt_ = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
#ifdef __linux__
    // A test program that dies leaves no RetroArch behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    dup2(nothing, STDIN_FILENO);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails. _exit skips the exit handlers and buffered output inherited
    // from the test program, which would otherwise run or be written twice.
    _exit(127);
  }
  close(log);
  close(nothing);
  if (pid < 0) {
    error = "fork failed";
    return false;
  }
  pid_ = pid;
  return true;
}

bool RetroArchProcess::WaitUntilAnswering(std::string& error) {
  UdpLineClient client(port_);
  if (!client.ok()) {
    error = "cannot open a UDP socket";
    return false;
  }
  while (Clock::now() - launchedAt_ < kStartupLimit) {
    int status = 0;
    // Looking for an exit before each request reports an early death at once instead of after 20
    // s. waitpid has reaped the child by then, so pid_ is cleared to keep Stop from signalling a
    // number the system may have given to another process.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      error = "RetroArch exited before answering; its log ends:\n" + Tail(Log(), 30);
      return false;
    }
    if (client.Exchange("VERSION", milliseconds(20))) {
      startupTime_ = std::chrono::duration_cast<milliseconds>(Clock::now() - launchedAt_);
      return true;
    }
  }
  error = "RetroArch did not answer VERSION on port " + std::to_string(port_) + "; its log ends:\n" + Tail(Log(), 30);
  return false;
}

RetroArchProcess::~RetroArchProcess() {
  // The child has to be gone before its folder is removed, or it could still be writing there.
  Stop();
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool RetroArchProcess::Stop() {
  // With no child left this returns the remembered result. Launch resets it to false, and it stays
  // false when WaitUntilAnswering saw the exit.
  if (pid_ < 0) return exitedCleanly_;
  kill(pid_, SIGTERM);
  int status = 0;
  pid_t gone = 0;
  const auto deadline = Clock::now() + kStopLimit;
  // waitpid gives 0 while the child runs, so this polls every 10 ms for at most 5 s.
  while ((gone = waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(milliseconds(10));
  if (gone == 0) {
    kill(pid_, SIGKILL);
    // SIGKILL can't be ignored, so this blocking wait ends, and it reaps the child so that no
    // zombie remains.
    waitpid(pid_, &status, 0);
    exitedCleanly_ = false;
  } else {
    // Death by SIGTERM itself is not clean, as WIFEXITED is false then; RetroArch must handle the
    // signal and exit with 0. A waitpid error (-1) counts as not clean too.
    exitedCleanly_ = gone == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  pid_ = -1;
  return exitedCleanly_;
}

// Empty until the first dump, and for good when the launch had dumps off, because the core is then
// given no dump path.
std::vector<std::uint8_t> RetroArchProcess::Ram() const {
  const std::string bytes = ReadWholeFile(dumpPath_);
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> RetroArchProcess::RamOnceChangedFrom(const std::vector<std::uint8_t>& previous,
                                                               milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  // Take `previous` before triggering the change: if the dump already holds the new bytes, the
  // loop waits for yet another change or the timeout. An empty `previous` waits for the first
  // dump.
  std::vector<std::uint8_t> ram = Ram();
  while (ram == previous && Clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(5));
    ram = Ram();
  }
  return ram;
}

std::uint64_t RetroArchProcess::RamAddress() const {
  std::istringstream text(ReadWholeFile(wherePath_));
  std::string word;
  std::uint64_t address = 0;
  // Looks only at the first two words of the file, so "ram 7f00" gives 0x7f00; a missing file or
  // another first word gives 0.
  return text >> word >> std::hex >> address && word == "ram" ? address : 0;
}

std::pair<std::uint64_t, std::uint64_t> RetroArchProcess::Views() const {
  std::istringstream text(ReadWholeFile(wherePath_));
  std::pair<std::uint64_t, std::uint64_t> views{0, 0};
  for (std::string line; std::getline(text, line);) {
    std::istringstream fields(line);
    std::string word, kind;
    std::uint64_t address = 0;
    // Skips lines that are not a complete view entry, such as the "ram" one. "view 7f00 rw" sets
    // first to 0x7f00; any kind other than "rw" sets second, and a later line of the same kind
    // replaces an earlier one.
    if (!(fields >> word >> std::hex >> address >> kind) || word != "view") continue;
    (kind == "rw" ? views.first : views.second) = address;
  }
  return views;
}

std::vector<std::string> RetroArchProcess::CheatCalls() const {
  std::istringstream text(ReadWholeFile(cheatCallsPath_));
  std::vector<std::string> calls;
  // One entry per line with its tabs kept. Launch deletes the file beforehand, so calls from an
  // abandoned attempt don't appear.
  for (std::string line; std::getline(text, line);) calls.push_back(line);
  return calls;
}

std::string RetroArchProcess::Log() const { return ReadWholeFile(logPath_); }

}  // namespace kaldor::test
