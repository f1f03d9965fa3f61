#include "core/process/launch.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/support/file_replacement.h"

namespace kaldor {
namespace {

// Writes all of size bytes, or gives up; for the children, which can do
// nothing else about a failure.
void WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written <= 0 && errno != EINTR) return;
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    }
  }
}

// Why a call failed, in the user's words (the system's own are in no
// language of the program's, and English under a Japanese one).
Phrase Reason(int error) { return FileErrorReason(std::error_code(error, std::generic_category())); }

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = ::read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

std::optional<std::int64_t> LaunchReachable(const std::vector<std::string>& command, Messages& messages) {
  const Text caption = KT("process", "エミュレータの起動");
  if (command.empty()) return std::nullopt;
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // Two pipes: the middle child sends the grandchild's id on one; the
  // grandchild sends its errno on the other only when the exec failed, and
  // the exec closes it otherwise. One pipe would let the two writes cross.
  int idPipe[2];
  int execPipe[2];
  if (::pipe2(idPipe, O_CLOEXEC) != 0) {
    messages.Add(
        ErrorMessage(caption, {KT("process", "「%1」を起動できません（%2）。"), {command.front(), Reason(errno)}}));
    return std::nullopt;
  }
  if (::pipe2(execPipe, O_CLOEXEC) != 0) {
    const int error = errno;
    ::close(idPipe[0]);
    ::close(idPipe[1]);
    messages.Add(
        ErrorMessage(caption, {KT("process", "「%1」を起動できません（%2）。"), {command.front(), Reason(error)}}));
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    // A session of its own, and then a grandchild that init adopts: the
    // emulator neither dies with kaldor's terminal nor stays kaldor's child.
    ::close(idPipe[0]);
    ::close(execPipe[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::close(idPipe[1]);
      ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);  // EINVAL without Yama: nothing to allow
      ::execvp(argv[0], argv.data());
      const int error = errno;
      WriteAll(execPipe[1], &error, sizeof error);
      ::_exit(127);
    }
    const std::int64_t id = grandchild;
    WriteAll(idPipe[1], &id, sizeof id);
    ::_exit(grandchild > 0 ? 0 : 1);
  }
  ::close(idPipe[1]);
  ::close(execPipe[1]);
  std::int64_t id = -1;
  int error = 0;
  const bool started = child > 0 && ReadAll(idPipe[0], &id, sizeof id) && id > 0;
  const bool execFailed = started && ReadAll(execPipe[0], &error, sizeof error);
  ::close(idPipe[0]);
  ::close(execPipe[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  if (!started || execFailed) {
    messages.Add(ErrorMessage(caption, {KT("process", "「%1」を起動できません（%2）。"),
                                        {command.front(), Reason(execFailed ? error : EAGAIN)}}));
    return std::nullopt;
  }
  return id;
}

}  // namespace kaldor
