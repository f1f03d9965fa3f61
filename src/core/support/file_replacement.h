#pragma once
// Replacing a file without ever leaving it half-written: the new content goes
// to a temporary file beside the target, and only when every byte of it is
// written, flushed and closed is it renamed over the target. Whatever fails on
// the way, the target is left as it was. kaldor.ini and the horse data files
// are both written this way.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "core/support/message.h"

namespace kaldor {

// Paths reach the core as UTF-8 (from the window, the CLI and the tests); the
// narrow std::filesystem::path constructor would read them in the ANSI code
// page on Windows.
std::filesystem::path PathFromUtf8(std::string_view utf8);
// And back: a path as the program keeps it, in UTF-8.
std::string Utf8FromPath(const std::filesystem::path& path);

class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~FileReplacement();

  // Creates the temporary file beside target. False when it cannot be made
  // (missing or read-only directory) or when target is a directory.
  bool Open(const std::filesystem::path& target);

  // False once any write has failed; later writes are not attempted.
  bool Write(std::span<const std::uint8_t> bytes);
  bool Write(std::string_view text);

  // Flushes, closes and renames the temporary file over the target. False on
  // any failure; the temporary file is then removed and the target untouched.
  bool Commit();

  // Why the last of the above failed, as the system said it.
  const std::error_code& error() const { return error_; }

 private:
  void Discard();
  bool Fail(std::errc fallback);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::ofstream out_;
  bool open_ = false;
  std::error_code error_;
};

// Why the last file call failed, as errno says after a failed open, read,
// write or close of a stream on every system we build for; fallback where
// errno says nothing.
std::error_code LastSystemError(std::errc fallback);

// Why a file could not be opened, read or written, in the user's words: it
// is missing, not allowed, read-only, the disk is full, it is a folder; any
// other reason as the system's code.
Phrase FileErrorReason(const std::error_code& error);

}  // namespace kaldor
