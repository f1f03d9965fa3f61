/*
 * Loads and saves the console's main RAM as a file of exactly kMainRamSize bytes. Both functions
 * report a failure through messages themselves, so callers need only look at the result.
 */
#include "core/link/ram_image.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/console/main_ram.h"
#include "core/support/file_replacement.h"

namespace kaldor {
std::optional<std::vector<std::uint8_t>> LoadRamImage(const std::string& path, Messages& messages) {
  // Told as any link that cannot be set up is.
  const auto refuse = [&](const Text& why, std::vector<Phrase> more = {}) {
    // The path goes in front, so it is %1 in every text and the caller's own values start at %2.
    more.insert(more.begin(), ShownPath(path));
    messages.Add(PlainMessage({why, std::move(more)}));
    return std::nullopt;
  };
  std::error_code ec;
  const std::filesystem::path file = PathFromUtf8(path);
  if (!std::filesystem::is_regular_file(file, ec)) return refuse(KT("link", "RAMイメージ「%1」が見つかりません。"));
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return refuse(KT("link", "RAMイメージ「%1」を読み込めません。"));
  // Checked before reading, because the read below takes kMainRamSize bytes and would not notice a
  // longer file.
  if (size != kMainRamSize) {
    return refuse(
        KT("link",
           "RAMイメージ「%1」は %2 バイトです。PSのメインRAMのイメージは %3 バイトちょうどでなければなりません。"),
        {std::to_string(size), std::to_string(kMainRamSize)});
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> ram(kMainRamSize);
  // A short read fails too, as when the file shrinks after its size was taken.
  if (!in.read(reinterpret_cast<char*>(ram.data()), static_cast<std::streamsize>(ram.size()))) {
    return refuse(KT("link", "RAMイメージ「%1」を読み込めません。"));
  }
  return ram;
}

Status SaveRamImage(const std::string& path, std::span<const std::uint8_t> ram, Messages& messages) {
  FileReplacement out;
  if (out.Open(PathFromUtf8(path)) && out.Write(ram) && out.Commit()) {
    // The new image is already in place by now, so a folder error adds a message but the save
    // still counts as done.
    if (out.folderError()) messages.Add(UnsyncedSaveMessage(path, out.folderError()));
    return {};
  }
  messages.Add(
      ErrorMessage(KT("support", "ERROR"),
                   {KT("link", "RAMイメージ「%1」に書き込めませんでした。元のファイルはそのまま残っています。\n%1: %2"),
                    {ShownPath(path), FileErrorReason(out.error())}}));
  return Error::file;
}

}  // namespace kaldor
