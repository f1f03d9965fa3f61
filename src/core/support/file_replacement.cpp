#include "core/support/file_replacement.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "core/support/file_lock.h"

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

std::string ShownPath(std::string_view utf8) {
  std::string shown(utf8);
#ifdef _WIN32
  // '/' is never part of a longer UTF-8 sequence, so bytewise is safe.
  std::replace(shown.begin(), shown.end(), '/', '\\');
#endif
  return shown;
}

FileReplacement::~FileReplacement() { Discard(); }

std::error_code LastSystemError(std::errc fallback) {
  const int error = errno;
  return error != 0 ? std::error_code(error, std::generic_category()) : std::make_error_code(fallback);
}

bool FileReplacement::Fail(std::error_code error) {
  error_ = error;
  failed_ = true;
  return false;
}

bool FileReplacement::Open(const fs::path& target) {
  error_.clear();
  folderError_.clear();
  failed_ = false;
  if (file_ != kNoFile) return false;
  if (target.empty()) return Fail(std::make_error_code(std::errc::no_such_file_or_directory));
  std::error_code ec;
  target_ = target;
  // Renaming over a symbolic link would replace the link, not the file the
  // user meant.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target_ = resolved;
  }
  const fs::file_status st = fs::status(target_, ec);
  if (fs::is_directory(st)) return Fail(std::make_error_code(std::errc::is_a_directory));
  // A file the user has made read-only is refused as opening it for writing
  // would be; the rename alone would replace it regardless. Appending nothing
  // leaves it as it is.
  if (fs::exists(st)) {
    errno = 0;
    std::ofstream probe(target_, std::ios::binary | std::ios::app);
    if (!probe.is_open()) {
      // A file the user made read-only is told as such, whatever errno says.
      if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) {
        return Fail(std::make_error_code(std::errc::read_only_file_system));
      }
      return Fail(LastSystemError(std::errc::permission_denied));
    }
  }
  temp_ = target_;
  temp_ += ".kaldor-tmp";
  std::error_code why;
  file_ = Files().OpenTemporary(temp_, kLockWait, why);
  if (file_ == kNoFile) return Fail(why);
  return true;
}

bool FileReplacement::Write(std::span<const std::uint8_t> bytes) {
  if (file_ == kNoFile || failed_) return false;
  std::error_code why;
  if (Files().Write(file_, bytes, why)) return true;
  // A replacement that cannot be written whole is given up at once.
  Discard();
  return Fail(why);
}

bool FileReplacement::Write(std::string_view text) {
  return Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileReplacement::Commit() {
  if (file_ == kNoFile || failed_) {
    Discard();
    return false;
  }
  FileSystem& files = Files();
  std::error_code why;
  // The bytes reach the device before the name does: a power cut after the
  // rename finds them there.
  if (!files.Sync(file_, why)) {
    Fail(why);
    Discard();
    return false;
  }
  // The new file keeps the permissions the old one had; failing to copy them
  // is no reason to refuse the save.
  std::error_code ec;
  const fs::file_status old = fs::status(target_, ec);
  if (!ec && fs::exists(old)) fs::permissions(temp_, old.permissions(), ec);

  // Renamed while still held, so that a save waiting its turn never takes
  // over a file that is about to become the target.
  if (!files.Rename(temp_, target_, why)) {
    Fail(why);
    Discard();
    return false;
  }
  if (!files.SyncFolder(FolderOf(target_), why)) folderError_ = why;
  files.Close(file_, why);  // the file is in place; what closing says changes nothing
  file_ = kNoFile;
  return true;
}

void FileReplacement::Discard() {
  if (file_ == kNoFile) return;
  std::error_code ignored;
  Files().Remove(temp_, ignored);
  Files().Close(file_, ignored);
  file_ = kNoFile;
}

Message UnsyncedSaveMessage(const std::string& path, const std::error_code& why) {
  return ErrorMessage(
      KT("support", "警告"),
      {KT("support",
          "「%1」を保存しましたが、フォルダの変更をディスクに書き込めませんでした（%2）。停電やシステムの停止があると、保存前の内容に戻るかもしれません。"),
       {ShownPath(path), FileErrorReason(why)}});
}

Phrase FileErrorReason(const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory) return KT("support", "見つかりません");
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    return KT("support", "アクセスが許可されていません");
  }
  if (error == std::errc::read_only_file_system) return KT("support", "読み取り専用です");
  if (error == std::errc::no_space_on_device) return KT("support", "ディスクがいっぱいです");
  if (error == std::errc::is_a_directory) return KT("support", "フォルダです");
  if (error == std::errc::filename_too_long) return KT("support", "名前が長すぎます");
  if (error == std::errc::device_or_resource_busy) return KT("support", "別の kaldor が保存中です");
  return {KT("support", "システムのエラー %1"), {std::to_string(error.value())}};
}

}  // namespace kaldor
