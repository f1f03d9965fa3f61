#include "core/support/file_replacement.h"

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

bool FileReplacement::Open(const fs::path& target) {
  if (open_ || target.empty()) return false;
  std::error_code ec;
  target_ = target;
  // Renaming over a symbolic link would replace the link, not the file the
  // user meant.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target_ = resolved;
  }
  const fs::file_status st = fs::status(target_, ec);
  if (fs::is_directory(st)) return false;
  // A file the user has made read-only is refused as opening it for writing
  // would be; the rename alone would replace it regardless. Appending nothing
  // leaves it as it is.
  if (fs::exists(st)) {
    std::ofstream probe(target_, std::ios::binary | std::ios::app);
    if (!probe.is_open()) return false;
  }
  if (!FreeTempName(target_, temp_)) return false;

  out_.open(temp_, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!out_.is_open()) return false;
  open_ = true;
  return true;
}

bool FileReplacement::Write(std::span<const std::uint8_t> bytes) {
  if (!open_ || !out_) return false;
  out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out_);
}

bool FileReplacement::Write(std::string_view text) {
  if (!open_ || !out_) return false;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out_);
}

bool FileReplacement::Commit() {
  if (!open_) return false;
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  ok = ok && !out_.fail();
  if (!ok) {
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

}  // namespace kaldor
