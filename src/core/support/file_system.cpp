#include "core/support/file_system.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kaldor {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
// How often a replacement that comes second looks again.
constexpr std::chrono::milliseconds kRetry{20};

#ifdef _WIN32

HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle AsFile(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

// Windows' reasons as the portable ones the messages know; any other as the
// system's own code.
std::error_code WindowsError(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::device_or_resource_busy);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    default:
      return {static_cast<int>(code), std::system_category()};
  }
}

bool Failed(std::error_code& error) {
  error = WindowsError(GetLastError());
  return false;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The file the name now stands for is the one handle has open.
bool StillNamed(HANDLE handle, const fs::path& path) {
  BY_HANDLE_FILE_INFORMATION held{};
  BY_HANDLE_FILE_INFORMATION named{};
  if (!GetFileInformationByHandle(handle, &held)) return false;
  HANDLE now = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (now == INVALID_HANDLE_VALUE) return false;
  const bool same = GetFileInformationByHandle(now, &named) &&
                    held.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
                    held.nFileIndexHigh == named.nFileIndexHigh && held.nFileIndexLow == named.nFileIndexLow;
  CloseHandle(now);
  return same;
}

class SystemFiles final : public FileSystem {
 public:
  FileHandle OpenTemporary(const fs::path& path, std::chrono::milliseconds wait, std::error_code& error) override {
    const auto giveUp = Clock::now() + wait;
    for (;;) {
      // Shared for deleting, so that the move over the target can go while
      // the file stays open and held.
      HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE) {
        // A name whose file is being deleted cannot be opened for a moment.
        if (GetLastError() != ERROR_ACCESS_DENIED || Clock::now() >= giveUp) {
          Failed(error);
          return kNoFile;
        }
        std::this_thread::sleep_for(kRetry);
        continue;
      }
      OVERLAPPED at{};
      if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        CloseHandle(file);
        if (Clock::now() >= giveUp) {
          error = std::make_error_code(std::errc::device_or_resource_busy);
          return kNoFile;
        }
        std::this_thread::sleep_for(kRetry);
        continue;
      }
      // The one who held it before may have renamed it away meanwhile.
      if (!StillNamed(file, path)) {
        CloseHandle(file);
        continue;
      }
      if (!SetEndOfFile(file)) {
        Failed(error);
        CloseHandle(file);
        return kNoFile;
      }
      return AsFile(file);
    }
  }

  FileHandle OpenForAppending(const fs::path& path, bool& created, std::error_code& error) override {
    created = false;
    HANDLE file =
        CreateFileW(path.c_str(), FILE_APPEND_DATA, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
      file =
          CreateFileW(path.c_str(), FILE_APPEND_DATA, kShareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      created = file != INVALID_HANDLE_VALUE;
    }
    if (file == INVALID_HANDLE_VALUE) {
      Failed(error);
      return kNoFile;
    }
    return AsFile(file);
  }

  bool Write(FileHandle file, std::span<const std::uint8_t> bytes, std::error_code& error) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      if (!WriteFile(AsHandle(file), bytes.data(), chunk, &written, nullptr)) return Failed(error);
      bytes = bytes.subspan(written);
    }
    return true;
  }

  bool Sync(FileHandle file, std::error_code& error) override {
    return FlushFileBuffers(AsHandle(file)) ? true : Failed(error);
  }

  bool Close(FileHandle file, std::error_code& error) override {
    return CloseHandle(AsHandle(file)) ? true : Failed(error);
  }

  // MoveFileExW rather than ReplaceFileW: it replaces in one step and works
  // when there is no old file yet, where ReplaceFileW fails, and ReplaceFileW
  // can stop half-way with the old file renamed aside. Write-through is
  // documented for moves made as a copy and a delete; ours are renames in
  // one folder, which the file system's own journal keeps whole.
  bool Rename(const fs::path& from, const fs::path& to, std::error_code& error) override {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? true
                                                                                                     : Failed(error);
  }

  bool SyncFolder(const fs::path&, std::error_code&) override { return true; }

  bool Remove(const fs::path& path, std::error_code& error) override {
    return DeleteFileW(path.c_str()) ? true : Failed(error);
  }
};

#else

bool Failed(std::error_code& error) {
  error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
  return false;
}

class SystemFiles final : public FileSystem {
 public:
  FileHandle OpenTemporary(const fs::path& path, std::chrono::milliseconds wait, std::error_code& error) override {
    const auto giveUp = Clock::now() + wait;
    for (;;) {
      // Never through a link someone put in the temporary file's place.
      const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (fd < 0) {
        Failed(error);
        return kNoFile;
      }
      if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(fd);
        if (why != EWOULDBLOCK) {
          error = std::error_code(why, std::generic_category());
          return kNoFile;
        }
        if (Clock::now() >= giveUp) {
          error = std::make_error_code(std::errc::device_or_resource_busy);
          return kNoFile;
        }
        std::this_thread::sleep_for(kRetry);
        continue;
      }
      // The one who held it before renamed it over its target or removed it
      // meanwhile: this is no longer the file of that name.
      struct stat held {};
      struct stat named {};
      if (fstat(fd, &held) != 0 || stat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
          held.st_dev != named.st_dev) {
        close(fd);
        continue;
      }
      if (ftruncate(fd, 0) != 0) {
        Failed(error);
        close(fd);
        return kNoFile;
      }
      return fd;
    }
  }

  FileHandle OpenForAppending(const fs::path& path, bool& created, std::error_code& error) override {
    created = false;
    for (;;) {
      int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (fd >= 0) return fd;
      if (errno != ENOENT) break;
      fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        created = true;
        return fd;
      }
      if (errno != EEXIST) break;  // another made it just now: open that one
    }
    Failed(error);
    return kNoFile;
  }

  bool Write(FileHandle file, std::span<const std::uint8_t> bytes, std::error_code& error) override {
    while (!bytes.empty()) {
      errno = 0;
      const ssize_t written = write(static_cast<int>(file), bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return Failed(error);
      bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
  }

  bool Sync(FileHandle file, std::error_code& error) override {
    errno = 0;
    return fsync(static_cast<int>(file)) == 0 ? true : Failed(error);
  }

  bool Close(FileHandle file, std::error_code& error) override {
    errno = 0;
    return close(static_cast<int>(file)) == 0 ? true : Failed(error);
  }

  bool Rename(const fs::path& from, const fs::path& to, std::error_code& error) override {
    errno = 0;
    return rename(from.c_str(), to.c_str()) == 0 ? true : Failed(error);
  }

  bool SyncFolder(const fs::path& folder, std::error_code& error) override {
    errno = 0;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed(error);
    const bool synced = fsync(fd) == 0;
    const int why = errno;
    close(fd);
    // Some file systems cannot sync a folder, and say so.
    if (synced || why == EINVAL || why == ENOTSUP) return true;
    error = std::error_code(why, std::generic_category());
    return false;
  }

  bool Remove(const fs::path& path, std::error_code& error) override {
    errno = 0;
    return unlink(path.c_str()) == 0 ? true : Failed(error);
  }
};

#endif

SystemFiles systemFiles;
FileSystem* inUse = &systemFiles;

}  // namespace

FileSystem& Files() { return *inUse; }

void UseFileSystem(FileSystem* files) { inUse = files != nullptr ? files : &systemFiles; }

fs::path FolderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace kaldor
