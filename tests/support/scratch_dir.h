#pragma once
// A directory of its own for each test, removed with everything in it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <linux/capability.h>
#include <sys/syscall.h>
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

// Tests of unwritable files need permissions that bind. They bind on root
// too once its thread has let go of the two capabilities that override
// them (capabilities are a thread's own on Linux), which it takes back at
// the end; POSIX permissions mean nothing to Windows, so such tests skip
// there, and where the capabilities cannot be changed.
class BindingPermissions {
 public:
  BindingPermissions() {
#ifdef _WIN32
    binding_ = false;
#else
    if (geteuid() != 0) return;
    if (syscall(SYS_capget, &header_, saved_) != 0) {
      binding_ = false;
      return;
    }
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    binding_ = syscall(SYS_capset, &header_, lowered) == 0;
    lowered_ = binding_;
#endif
  }
  ~BindingPermissions() {
#ifndef _WIN32
    if (lowered_) syscall(SYS_capset, &header_, saved_);
#endif
  }
  BindingPermissions(const BindingPermissions&) = delete;
  BindingPermissions& operator=(const BindingPermissions&) = delete;

  explicit operator bool() const { return binding_; }

 private:
  bool binding_ = true;
#ifndef _WIN32
  bool lowered_ = false;
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
#endif
};

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kaldor::test
