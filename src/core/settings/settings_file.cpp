/*
 * Works out the settings file's path from the program's own path, the files around it and the
 * environment. The one-argument ChooseSettingsFile only reads the environment; the longer overload
 * decides, and creates the user's folder when it picks it. Errors from the file checks are not
 * looked at, so a marker that cannot be examined counts as absent.
 */
#include "core/settings/settings_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/support/file_replacement.h"

namespace kaldor {

// With no separator in the path the folder part is empty and the bare file name comes back,
// relative to the current folder. "C:kaldor.exe" gives "C:kaldor.ini".
std::string SettingsPathFor(std::string_view executablePath) {
  const std::size_t sep = executablePath.find_last_of("/\\:");
  const std::string_view dir = sep == std::string_view::npos ? std::string_view() : executablePath.substr(0, sep + 1);
  return std::string(dir) + std::string(kSettingsFileName);
}

#ifdef _WIN32
std::string ChooseSettingsFile(std::string_view executablePath) {
  // The environment in UTF-16, so that a user name outside the ANSI code
  // page reaches us whole.
  const wchar_t* appData = _wgetenv(L"APPDATA");
  // A path cannot be built from a null pointer, so null is passed on before the conversion.
  if (appData == nullptr) return ChooseSettingsFile(executablePath, nullptr);
  return ChooseSettingsFile(executablePath, Utf8FromPath(std::filesystem::path(appData)).c_str());
}

std::string ChooseSettingsFile(std::string_view executablePath, const char* appData) {
  const std::string beside = ShownPath(SettingsPathFor(executablePath));
  std::error_code ec;
  const std::filesystem::path besidePath = PathFromUtf8(beside);
  // A bare "kaldor.ini" has no parent; "." makes the search look in the current folder.
  const std::filesystem::path folder = besidePath.has_parent_path() ? besidePath.parent_path() : ".";
  const bool installed = std::filesystem::is_regular_file(folder / PathFromUtf8(kUninstallerName), ec);
  if (!installed || appData == nullptr || appData[0] == '\0') return beside;
  const std::filesystem::path ours = PathFromUtf8(appData) / "kaldor";
  std::filesystem::create_directories(ours, ec);  // a failure shows when the file is saved
  return ShownPath(Utf8FromPath(ours / PathFromUtf8(kSettingsFileName)));
}
#else
std::string ChooseSettingsFile(std::string_view executablePath) {
  return ChooseSettingsFile(executablePath, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

namespace {

bool InBuildTree(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path at = folder.empty() ? std::filesystem::path(".") : folder;
  // Looks in kBuildTreeDepth + 1 = 3 folders: from /w/build/src/app it tries that, /w/build/src
  // and /w/build, but not /w.
  for (int up = 0; up <= kBuildTreeDepth; ++up) {
    if (std::filesystem::is_regular_file(at / "CMakeCache.txt", ec)) return true;
    const std::filesystem::path above = at.parent_path();
    if (above.empty() || above == at) break;  // the root, or the top of a relative path
    at = above;
  }
  return false;
}

}  // namespace

std::string ChooseSettingsFile(std::string_view executablePath, const char* xdgConfigHome, const char* home) {
  const std::string beside = SettingsPathFor(executablePath);
  const std::filesystem::path besidePath = PathFromUtf8(beside);
  // Decided before the environment is looked at, so a run from a build tree creates nothing in the
  // user's configuration folder.
  if (InBuildTree(besidePath.parent_path())) return beside;

  std::filesystem::path config;
  // A relative or empty value is passed over: "conf" with HOME=/home/u gives /home/u/.config.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    config = xdgConfigHome;
  } else if (home != nullptr && home[0] != '\0') {
    config = std::filesystem::path(home) / ".config";
  } else {
    return beside;
  }
  const std::filesystem::path ours = config / "kaldor";
  std::error_code ec;
  std::filesystem::create_directories(ours, ec);  // a failure shows when the file is saved
  return (ours / kSettingsFileName).string();
}
#endif

std::string UnusedSettingsBeside(std::string_view executablePath, std::string_view inForce) {
  const std::string beside = ShownPath(SettingsPathFor(executablePath));
  // Compared as text, after ShownPath has given both the same separators.
  if (beside == ShownPath(inForce)) return {};
  std::error_code ec;
  return std::filesystem::is_regular_file(PathFromUtf8(beside), ec) ? beside : std::string();
}

}  // namespace kaldor
