/*
 * Takes turns between processes by locking "<path>.lock" through the system. Take opens that file
 * and polls TryLock until it succeeds or the wait is over; Release unlocks and closes it. Between
 * calls the file is open exactly while held_ is true.
 */
#include "core/support/file_lock.h"

#include <thread>

#include "core/support/file_replacement.h"
#include "core/support/text_scans.h"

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
  // A lock still held is let go first; opening over it would lose its handle.
  Release();
  busy_ = false;
  std::filesystem::path lockPath = PathFromUtf8(path);
  lockPath += ".lock";
  if (!OpenLockFile(lockPath)) return false;
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  // The lock is tried before the clock is read, so a wait of zero still gets one try.
  while (!TryLock()) {
    if (std::chrono::steady_clock::now() >= giveUp) {
      // Release does nothing while held_ is false, so the file has to be closed here.
      CloseLockFile();
      busy_ = true;
      return false;
    }
    std::this_thread::sleep_for(kRetry);
  }
  held_ = true;
  return true;
}

#ifdef _WIN32
bool FileLock::OpenLockFile(const std::filesystem::path& lockPath) {
  // Sharing lets a second process open the file too and wait at the lock, instead of failing here
  // as if no lock file could be made.
  HANDLE file = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = file;
  return true;
}

bool FileLock::TryLock() {
  // The zeroed offset and length 1 lock the first byte; Release must name the same range.
  OVERLAPPED at{};
  return LockFileEx(static_cast<HANDLE>(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) !=
         0;
}

void FileLock::CloseLockFile() {
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}
#else
bool FileLock::OpenLockFile(const std::filesystem::path& lockPath) {
  // O_CLOEXEC keeps the descriptor out of programs started from here, where an inherited copy
  // could keep the lock alive.
  fd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

bool FileLock::TryLock() { return flock(fd_, LOCK_EX | LOCK_NB) == 0; }

void FileLock::CloseLockFile() {
  close(fd_);
  fd_ = -1;
}
#endif

Message FileBusyMessage(const std::string& path) {
  return ErrorMessage(
      KT("support", "ERROR"),
      {KT("support", "「%1」は別の kaldor が使っています。%2秒待ちましたが空きませんでした。何もしていません。"),
       {ShownPath(path), SecondsText(kLockWait)}});
}

void FileLock::Release() {
  if (!held_) return;
#ifdef _WIN32
  OVERLAPPED at{};
  UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &at);
#else
  flock(fd_, LOCK_UN);
#endif
  CloseLockFile();
  held_ = false;
}

}  // namespace kaldor
