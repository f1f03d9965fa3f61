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
  const std::filesystem::path target = PathFromUtf8(path);
  std::filesystem::path temp = target;
  temp += ".kaldor-tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(reinterpret_cast<const char*>(ram.data()), static_cast<std::streamsize>(ram.size()));
      out.flush();
    }
    if (!out) {
      error = "cannot write the RAM image " + path;
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    error = "cannot replace the RAM image " + path + ": " + ec.message();
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  return true;
}

}  // namespace kaldor
