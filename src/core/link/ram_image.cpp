#include "core/link/ram_image.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/link/console_memory.h"
#include "core/settings/file_replacement.h"

namespace kaldor {

std::optional<std::vector<std::uint8_t>> LoadRamImage(const std::string& path, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(PathFromUtf8(path), ec);
  if (ec) {
    error = "cannot read the RAM image " + path + ": " + ec.message();
    return std::nullopt;
  }
  if (size != kMainRamSize) {
    error = "the RAM image " + path + " is " + std::to_string(size) + " bytes, not " +
            std::to_string(kMainRamSize);
    return std::nullopt;
  }
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  std::vector<std::uint8_t> ram(kMainRamSize);
  if (!in.read(reinterpret_cast<char*>(ram.data()), static_cast<std::streamsize>(ram.size()))) {
    error = "cannot read the RAM image " + path;
    return std::nullopt;
  }
  return ram;
}

bool SaveRamImage(const std::string& path, std::span<const std::uint8_t> ram, std::string& error) {
  FileReplacement out;
  if (!out.Open(PathFromUtf8(path)) || !out.Write(ram) || !out.Commit()) {
    error = "cannot write the RAM image " + path;
    return false;
  }
  return true;
}

}  // namespace kaldor
