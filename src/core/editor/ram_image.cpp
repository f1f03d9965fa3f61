/*
 * Reads and writes the console's main RAM as a raw file and tells the user through the Notifier
 * when either fails. A load gives back bytes only from a file of exactly kMainRamSize, and a save
 * goes through FileReplacement.
 */
#include "core/editor/ram_image.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/console/main_ram.h"
#include "core/support/file_replacement.h"

namespace kaldor {
std::optional<std::vector<std::uint8_t>> LoadRamImage(const std::string& path, Notifier& notifier) {
  // Told as any link that cannot be set up is.
  const auto refuse = [&](const std::string& why) {
    notifier.Notify("RAMイメージ「" + path + "」" + why, {}, MessageKind::plain);
    return std::nullopt;
  };
  std::error_code ec;
  const std::filesystem::path file = PathFromUtf8(path);
  // False for a missing file, for a folder and when the query itself fails, so all three get the
  // same message.
  if (!std::filesystem::is_regular_file(file, ec)) return refuse("が見つかりません。");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return refuse("を読み込めません。");
  // Checked before reading, because the read below stops after kMainRamSize bytes and would not
  // notice a longer file.
  if (size != kMainRamSize) {
    return refuse("は " + std::to_string(size) + " バイトです。PSのメインRAMのイメージは " +
                  std::to_string(kMainRamSize) + " バイトちょうどでなければなりません。");
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> ram(kMainRamSize);
  if (!in.read(reinterpret_cast<char*>(ram.data()), static_cast<std::streamsize>(ram.size()))) {
    return refuse("を読み込めません。");
  }
  return ram;
}

Status SaveRamImage(const std::string& path, std::span<const std::uint8_t> ram, Notifier& notifier) {
  FileReplacement out;
  // A failed step skips those after it, so nothing is committed after a failed write.
  if (out.Open(PathFromUtf8(path)) && out.Write(ram) && out.Commit()) return {};
  notifier.Notify("RAMイメージ「" + path + "」に書き込めませんでした。元のファイルはそのまま残っています。", "ERROR",
                  MessageKind::error);
  return Error::file;
}

}  // namespace kaldor
