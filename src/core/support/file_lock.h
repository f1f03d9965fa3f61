#pragma once
// A lock between processes on one file, held in a lock file beside it
// ("<file>.lock"): two kaldor processes on one RAM image or one journal take
// turns for each read-change-write instead of losing each other's writes.
// The lock file itself is left in place (removing it would race with the
// next taker); the lock is the system's and ends with the process.

#include <chrono>
#include <filesystem>
#include <string>

#include "core/support/message.h"

namespace kaldor {

class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  // Takes the lock of path, trying for up to wait while another process
  // holds it. False when it stayed taken, or the lock file cannot be made
  // (then there is nothing to share: a caller may go on without it).
  bool Take(const std::string& path, std::chrono::milliseconds wait);
  // Lets it go; harmless when not held.
  void Release();
  bool held() const { return held_; }
  // After a failed Take: true when another process held the lock, false when
  // no lock file could be made.
  bool busy() const { return busy_; }

 private:
  // The lock file, opened (created if need be); the lock taken without
  // waiting; the lock file closed, which lets go of any lock on it.
  bool OpenLockFile(const std::filesystem::path& lockPath);
  bool TryLock();
  void CloseLockFile();

#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  bool held_ = false;
  bool busy_ = false;
};

// How long a second process waits for a file the first one is using.
inline constexpr std::chrono::milliseconds kLockWait{5000};

// What the user is told when another kaldor kept path's lock for kLockWait.
Message FileBusyMessage(const std::string& path);

}  // namespace kaldor
