#pragma once
// The calls that change files on the disk, all in one place. Every file
// kaldor writes goes through here: the settings file, horse files, RAM
// images, cheat files (replaced whole, see FileReplacement) and the write
// journal (appended to). Each call is one step a crash can cut; the crash
// tests put a layer of their own in the system's place (UseFileSystem) that
// stops at any step, or drops what was not synced, and then look at what is
// left on the disk.
//
// What is promised after a power cut follows from the order of the steps:
// the new bytes are synced before the rename that makes them the file's, and
// the folder is synced after it, so that the file is wholly old or wholly
// new and, once the folder sync returned, new. On Windows there is no
// documented call that syncs a folder: the bytes are flushed before a move
// that asks for write-through, which NTFS's own journal keeps whole.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace kaldor {

// An open file of the layer: a descriptor, or a Windows handle.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The temporary file of a replacement, opened for writing and emptied: it
  // is created when missing and taken over when a save that was killed left
  // it behind. Until Close it is held against every other replacement that
  // uses the same name, in this process or another: one that comes second
  // waits up to wait, then fails with std::errc::device_or_resource_busy.
  virtual FileHandle OpenTemporary(const std::filesystem::path& path, std::chrono::milliseconds wait,
                                   std::error_code& error) = 0;
  // A file opened for writing at its end, created when missing (then created
  // is set).
  virtual FileHandle OpenForAppending(const std::filesystem::path& path, bool& created, std::error_code& error) = 0;
  // Every byte, or false.
  virtual bool Write(FileHandle file, std::span<const std::uint8_t> bytes, std::error_code& error) = 0;
  // What was written is on the device, not only in the system's cache.
  virtual bool Sync(FileHandle file, std::error_code& error) = 0;
  virtual bool Close(FileHandle file, std::error_code& error) = 0;
  // Gives from's file the name to, replacing what had it in one step.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) = 0;
  // The folder's names, as the renames and creations so far left them, are
  // on the device. A file system that cannot do this for a folder is no
  // failure.
  virtual bool SyncFolder(const std::filesystem::path& folder, std::error_code& error) = 0;
  virtual bool Remove(const std::filesystem::path& path, std::error_code& error) = 0;
};

// The layer in use: the system's own, unless a test put another in its
// place.
FileSystem& Files();
// For tests: every file write goes through files from now on; nullptr puts
// the system's back. Not for use while another thread writes files.
void UseFileSystem(FileSystem* files);

// The folder a file lies in, "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace kaldor
