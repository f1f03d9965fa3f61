#pragma once
// Where kaldor.ini lives: decided here, and nowhere else.

#include <string>
#include <string_view>

namespace kaldor {

inline constexpr std::string_view kSettingsFileName = "kaldor.ini";

// "kaldor.ini" beside the program, from the program's full path: everything
// up to and including its last '/', '\\' or ':'.
std::string SettingsPathFor(std::string_view executablePath);

// The settings file in force, from the program's full path. The journal
// lives beside the file chosen.
//
// A copy that keeps everything in its own folder (a build tree, an unpacked
// zip) keeps its settings beside the program; an installed program keeps
// them in the folder of the user who runs it, root included. Which of the two
// a program is, is told by what lies around it, never by whether its folder
// can be written: root can write to /usr/bin, and settings, journal and lock
// files left there belong to no package and outlive its removal.
//   Linux: beside the program when it is in a CMake build tree (a
//   CMakeCache.txt in its folder or in one of the two above it); otherwise
//   kaldor/kaldor.ini in the user's configuration folder ($XDG_CONFIG_HOME
//   when it is an absolute path, else $HOME/.config), which is made when
//   missing. With neither variable set, beside the program after all.
//   Windows: beside the program (an unpacked zip, a build tree), unless the
//   installer's uninstaller lies there: an installed copy keeps its settings
//   in kaldor\kaldor.ini in the user's %APPDATA%, which is made when missing
//   (and beside the program after all without %APPDATA%). The path is given
//   with backslashes, as it is shown.
std::string ChooseSettingsFile(std::string_view executablePath);
#ifdef _WIN32
// The same with %APPDATA% given, in UTF-8 (null: not set).
std::string ChooseSettingsFile(std::string_view executablePath, const char* appData);
#else
// The same with the environment given (null: not set).
std::string ChooseSettingsFile(std::string_view executablePath, const char* xdgConfigHome, const char* home);

// How many folders above its own a program may be and still be taken for
// part of a build tree: both programs are built two below the tree's top
// (<build>/src/app, <build>/src/cli). Looking no higher keeps a
// CMakeCache.txt that happens to lie in some folder far above an installed
// program from making it a built one.
inline constexpr int kBuildTreeDepth = 2;
#endif

// The name the Windows installer gives its uninstaller, which marks an
// installed copy.
inline constexpr std::string_view kUninstallerName = "Uninstall.exe";

// kaldor.ini beside the program (as shown) when there is one there that is
// not the file in force: left from a version that kept an installed
// program's settings beside it when its folder could be written. Empty
// otherwise.
std::string UnusedSettingsBeside(std::string_view executablePath, std::string_view inForce);

}  // namespace kaldor
