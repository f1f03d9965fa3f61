#include "core/support/file_replacement.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace kaldor {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view utf8) {
#ifdef _WIN32
  // The UTF-8 to UTF-16 conversion throws on bytes that are not UTF-8; such a
  // name gives the empty path, which no open accepts.
  try {
    std::u8string text;
    text.reserve(utf8.size());
    for (char c : utf8) text.push_back(static_cast<char8_t>(c));
    return fs::path(text);
  } catch (...) {
    return {};
  }
#else
  return fs::path(std::string(utf8));
#endif
}

std::string Utf8FromPath(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

namespace {

// The first name beside target that nothing uses yet. Another program
// creating the same name between this check and the open is not a case we
// guard against: the names are our own and the window runs one save at a time.
bool FreeTempName(const fs::path& target, fs::path& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = target;
    candidate += ".kaldor-tmp";
    if (attempt > 0) candidate += std::to_string(attempt);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(candidate, ec);
    if (st.type() == fs::file_type::not_found) {
      temp = candidate;
      return true;
    }
    if (ec) return false;  // the directory cannot even be looked into
  }
  return false;
}

}  // namespace

FileReplacement::~FileReplacement() { Discard(); }

std::error_code LastSystemError(std::errc fallback) {
  const int error = errno;
  return error != 0 ? std::error_code(error, std::generic_category()) : std::make_error_code(fallback);
}

bool FileReplacement::Fail(std::errc fallback) {
  error_ = LastSystemError(fallback);
  return false;
}

bool FileReplacement::Open(const fs::path& target) {
  error_.clear();
  if (open_) return false;
  if (target.empty()) return Fail(std::errc::no_such_file_or_directory);
  std::error_code ec;
  target_ = target;
  // Renaming over a symbolic link would replace the link, not the file the
  // user meant.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target_ = resolved;
  }
  const fs::file_status st = fs::status(target_, ec);
  if (fs::is_directory(st)) {
    error_ = std::make_error_code(std::errc::is_a_directory);
    return false;
  }
  // A file the user has made read-only is refused as opening it for writing
  // would be; the rename alone would replace it regardless. Appending nothing
  // leaves it as it is.
  if (fs::exists(st)) {
    errno = 0;
    std::ofstream probe(target_, std::ios::binary | std::ios::app);
    if (!probe.is_open()) {
      // A file the user made read-only is told as such, whatever errno says.
      if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) {
        error_ = std::make_error_code(std::errc::read_only_file_system);
        return false;
      }
      return Fail(std::errc::permission_denied);
    }
  }
  errno = 0;
  if (!FreeTempName(target_, temp_)) return Fail(std::errc::permission_denied);

  out_.open(temp_, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!out_.is_open()) return Fail(std::errc::permission_denied);
  open_ = true;
  return true;
}

bool FileReplacement::Write(std::span<const std::uint8_t> bytes) {
  if (!open_ || !out_) return false;
  errno = 0;
  out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out_ ? true : Fail(std::errc::io_error);
}

bool FileReplacement::Write(std::string_view text) {
  if (!open_ || !out_) return false;
  errno = 0;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  return out_ ? true : Fail(std::errc::io_error);
}

bool FileReplacement::Commit() {
  if (!open_) return false;
  errno = 0;
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  ok = ok && !out_.fail();
  if (!ok) {
    Fail(std::errc::io_error);
    Discard();
    return false;
  }
  // The new file keeps the permissions the old one had; failing to copy them
  // is no reason to refuse the save.
  std::error_code ec;
  const fs::file_status old = fs::status(target_, ec);
  if (!ec && fs::exists(old)) fs::permissions(temp_, old.permissions(), ec);

  fs::rename(temp_, target_, ec);
  if (ec) {
    error_ = ec;
    Discard();
    return false;
  }
  open_ = false;
  return true;
}

void FileReplacement::Discard() {
  if (out_.is_open()) out_.close();
  if (open_) {
    std::error_code ec;
    fs::remove(temp_, ec);
    open_ = false;
  }
}

Phrase FileErrorReason(const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory) return CommonText("file.missing");
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    return CommonText("file.not-allowed");
  }
  if (error == std::errc::read_only_file_system) return CommonText("file.read-only");
  if (error == std::errc::no_space_on_device) return CommonText("file.disk-full");
  if (error == std::errc::is_a_directory) return CommonText("file.folder");
  if (error == std::errc::filename_too_long) return CommonText("file.name-too-long");
  return {CommonText("file.system-error"), {std::to_string(error.value())}};
}

}  // namespace kaldor
