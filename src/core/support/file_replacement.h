#pragma once
// Replacing a file without ever leaving it half-written, not even after a
// power cut: the new content goes to a temporary file beside the target
// ("<target>.kaldor-tmp"), which is synced to the device and only then
// renamed over the target; then the folder is synced, so that the new name
// stays. Whatever fails before the rename, the target is left as it was. Every
// file kaldor replaces is written this way (the settings file, horse files,
// RAM images, cheat files), through the file layer (file_system.h).
//
// Two saves of one target, in one process or two, take turns: the temporary
// file is held from Open to Commit. A save that was killed leaves at most
// that one temporary file, and the next save of the target takes it over.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "core/support/file_system.h"
#include "core/support/message.h"

namespace kaldor {

// Paths reach the core as UTF-8 (from the window, the CLI and the tests); the
// narrow std::filesystem::path constructor would read them in the ANSI code
// page on Windows.
std::filesystem::path PathFromUtf8(std::string_view utf8);
// And back: a path as the program keeps it, in UTF-8.
std::string Utf8FromPath(const std::filesystem::path& path);
// A path as the user is shown it, in messages and listings: with the
// system's own separators. Windows opens paths written with '/' as well, and
// the window and the tests hand such paths over, but its users read, type
// and paste paths with backslashes. Elsewhere the path as given.
std::string ShownPath(std::string_view utf8);

class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~FileReplacement();

  // Creates the temporary file beside target, or waits its turn for it
  // while another save of target holds it. False when it cannot be made
  // (missing or read-only directory), when target is a directory or a file
  // the user made read-only, or when the other save keeps it too long.
  bool Open(const std::filesystem::path& target);

  // False once any write has failed: the temporary file is then removed and
  // later writes are not attempted.
  bool Write(std::span<const std::uint8_t> bytes);
  bool Write(std::string_view text);

  // Syncs the temporary file, renames it over the target and syncs the
  // folder. False when the new file did not take the target's place: the
  // target is then as it was and the temporary file gone.
  bool Commit();

  // Why the last of the above failed, as the system said it.
  const std::error_code& error() const { return error_; }
  // After a Commit that succeeded: why the folder could not be synced (empty
  // when it was). The new file is in place, but a power cut may yet take it
  // back to the old one.
  const std::error_code& folderError() const { return folderError_; }

 private:
  void Discard();
  bool Fail(std::error_code error);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  FileHandle file_ = kNoFile;
  bool failed_ = false;
  std::error_code error_;
  std::error_code folderError_;
};

// What the user is told after a save whose folder could not be synced: it is
// saved, and may not survive a power cut.
Message UnsyncedSaveMessage(const std::string& path, const std::error_code& why);

// Why the last file call failed, as errno says after a failed open, read,
// write or close of a stream on every system we build for; fallback where
// errno says nothing.
std::error_code LastSystemError(std::errc fallback);

// Why a file could not be opened, read or written, in the user's words: it
// is missing, not allowed, read-only, the disk is full, it is a folder; any
// other reason as the system's code.
Phrase FileErrorReason(const std::error_code& error);

}  // namespace kaldor
