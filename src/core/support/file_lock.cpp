#include "core/support/file_lock.h"

#include <thread>

#include "core/support/file_replacement.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kaldor {
namespace {

constexpr std::chrono::milliseconds kRetry{20};

}  // namespace

bool FileLock::Take(const std::string& path, std::chrono::milliseconds wait) {
  Release();
  busy_ = false;
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  std::filesystem::path lockPath = PathFromUtf8(path);
  lockPath += ".lock";
#ifdef _WIN32
  HANDLE file = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  for (;;) {
    OVERLAPPED at{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      handle_ = file;
      held_ = true;
      return true;
    }
    if (std::chrono::steady_clock::now() >= giveUp) break;
    std::this_thread::sleep_for(kRetry);
  }
  CloseHandle(file);
#else
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      held_ = true;
      return true;
    }
    if (std::chrono::steady_clock::now() >= giveUp) break;
    std::this_thread::sleep_for(kRetry);
  }
  close(fd);
#endif
  busy_ = true;
  return false;
}

void FileLock::Release() {
  if (!held_) return;
#ifdef _WIN32
  OVERLAPPED at{};
  UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &at);
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
#else
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
#endif
  held_ = false;
}

}  // namespace kaldor
