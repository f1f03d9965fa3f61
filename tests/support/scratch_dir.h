#pragma once
// A directory of its own for each test, removed with everything in it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/support/file_replacement.h"

namespace kaldor::test {

class ScratchDir {
 public:
  ScratchDir() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
      path_ = base / ("kaldor-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~ScratchDir() {
    // Tests lock files and directories; unlock them all so they can go.
    std::error_code ec;
    const auto unlock = [&ec](const std::filesystem::path& p) {
      std::filesystem::permissions(p, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    };
    unlock(path_);
    for (std::filesystem::recursive_directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
      unlock(it->path());
    }
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // UTF-8, as the program keeps its paths (on Windows a narrow path would
  // be taken in the ANSI code page).
  std::string File(const std::string& name) const { return Utf8FromPath(path_ / PathFromUtf8(name)); }

 private:
  std::filesystem::path path_;
};

// Permissions mean nothing to root, and POSIX permissions nothing to Windows:
// tests of unwritable files skip there.
inline bool PermissionsIgnored() {
#ifdef _WIN32
  return true;
#else
  return geteuid() == 0;
#endif
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kaldor::test
