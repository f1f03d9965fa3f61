/*
 * Checks the path of the port settings from choosing the settings file, through loading it at
 * start, to applying new values and reporting the outcome. The load and apply tests give each run
 * a scratch folder and compare the whole file text afterwards, so that unrelated sections,
 * spelling and line ends are covered as well as the values. Applying has two results that are
 * checked separately: the values in force, which change even when saving fails, and the file with
 * its message. Expected messages are Japanese, so the language in force has to be Japanese when
 * they are rendered.
 */
#include "core/settings/port_settings.h"
#include "core/settings/settings_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_dir.h"
#include "support/recorders.h"

namespace kaldor {
namespace {

using test::Message;
using test::Rendered;
using test::ScratchDir;

// The cases are the same on every system, so both separators count wherever the test runs. The
// last one ends the directory, whichever kind it is, and a drive colon does too: "C:kaldor.exe"
// gives "C:kaldor.ini". The program's own name and extension play no part, and an empty path
// leaves the bare file name.
TEST(SettingsPathFor, TakesTheProgramsDirectory) {
  const struct {
    const char* executable;
    const char* expected;
  } cases[] = {
      {"C:\\Games\\Kaldor\\kaldor.exe", "C:\\Games\\Kaldor\\kaldor.ini"},
      {"/usr/local/bin/kaldor", "/usr/local/bin/kaldor.ini"},
      {"D:\\a/b\\kaldor.exe", "D:\\a/b\\kaldor.ini"},
      {"D:/a\\b/kaldor.exe", "D:/a\\b/kaldor.ini"},
      {"C:kaldor.exe", "C:kaldor.ini"},
      {"kaldor.exe", "kaldor.ini"},
      {"", "kaldor.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsPathFor(c.executable), c.expected) << c.executable;
  }
}

// A path of the cases below: "~" stands for the test's scratch folder.
std::string InScratch(const ScratchDir& dir, std::string_view path) {
  // Paths without the mark pass through unchanged, which keeps "/usr/bin/kaldor",
  // "relative/config" and the empty string usable as cases.
  if (!path.starts_with('~')) return std::string(path);
  return Utf8FromPath(dir.path()) + std::string(path.substr(1));
}

// Makes each file (and the folders it lies in) in the scratch folder.
void MakeFiles(const ScratchDir& dir, const std::vector<std::string_view>& files) {
  for (const std::string_view file : files) {
    const std::filesystem::path path = PathFromUtf8(InScratch(dir, file));
    // An ofstream creates a file but not its folders, so these have to exist first.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // code under test looks for it.
    std::ofstream(path) << "MZ";
  }
}

#ifndef _WIN32
// Beside the program only in a build tree, known by its CMakeCache.txt; an
// installed program uses the user's configuration folder, which is then
// made, whoever runs it: whether its own folder can be written (as /usr/bin
// can by root) or holds a kaldor.ini changes nothing. Without a usable
// variable, beside the program after all.
TEST(ChooseSettingsFile, BesideAProgramOfABuildTreeElseInTheUsersFolder) {
  // The search for CMakeCache.txt goes up a limited number of folders: "~/build/src/cli" lies two
  // below the top and counts as part of the build tree, "~/build/a/b/c" lies three below and does
  // not. A relative or empty XDG_CONFIG_HOME is treated as not set, so HOME is tried next, with
  // ".config" added.
  const struct {
    const char* layout;
    std::vector<std::string_view> files;
    const char* program;
    const char* xdgConfigHome;  // null: not set
    const char* home;           // null: not set
    const char* expected;
  } cases[] = {
      {"a program of a build tree",
       {"~/build/CMakeCache.txt"},
       "~/build/src/cli/kaldor-cli",
       "~/config",
       "~/home",
       "~/build/src/cli/kaldor.ini"},
      {"at the top of a build tree",
       {"~/build/CMakeCache.txt"},
       "~/build/kaldor",
       "~/config",
       "~/home",
       "~/build/kaldor.ini"},
      {"three folders below a build tree's top",
       {"~/build/CMakeCache.txt"},
       "~/build/a/b/c/kaldor",
       "~/config",
       "~/home",
       "~/config/kaldor/kaldor.ini"},
      {"/usr/bin", {}, "/usr/bin/kaldor", "~/config", "~/home", "~/config/kaldor/kaldor.ini"},
      {"/usr/bin, without XDG_CONFIG_HOME",
       {},
       "/usr/bin/kaldor-cli",
       nullptr,
       "~/home",
       "~/home/.config/kaldor/kaldor.ini"},
      {"a folder root may write to, with a kaldor.ini in it",
       {"~/usr/bin/kaldor.ini"},
       "~/usr/bin/kaldor",
       nullptr,
       "~/root",
       "~/root/.config/kaldor/kaldor.ini"},
      {"XDG_CONFIG_HOME relative",
       {},
       "/usr/bin/kaldor",
       "relative/config",
       "~/home",
       "~/home/.config/kaldor/kaldor.ini"},
      {"XDG_CONFIG_HOME empty", {}, "/usr/bin/kaldor", "", "~/home", "~/home/.config/kaldor/kaldor.ini"},
      {"HOME unset, XDG_CONFIG_HOME set", {}, "/usr/bin/kaldor", "~/config", nullptr, "~/config/kaldor/kaldor.ini"},
      {"HOME and XDG_CONFIG_HOME unset", {}, "~/usr/bin/kaldor", nullptr, nullptr, "~/usr/bin/kaldor.ini"},
      {"HOME empty", {}, "~/usr/bin/kaldor", nullptr, "", "~/usr/bin/kaldor.ini"},
      {"HOME unset, XDG_CONFIG_HOME relative",
       {},
       "~/usr/bin/kaldor",
       "relative/config",
       nullptr,
       "~/usr/bin/kaldor.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    ScratchDir dir;
    MakeFiles(dir, c.files);
    // A std::string cannot hold null, so an unset variable becomes "" here and the call below
    // looks at the case again to pass nullptr. That keeps "not set" and "set but empty" apart as
    // separate inputs.
    const std::string xdg = c.xdgConfigHome != nullptr ? InScratch(dir, c.xdgConfigHome) : "";
    const std::string home = c.home != nullptr ? InScratch(dir, c.home) : "";
    const std::string program = InScratch(dir, c.program);
    const std::string expected = InScratch(dir, c.expected);
    EXPECT_EQ(ChooseSettingsFile(program, c.xdgConfigHome != nullptr ? xdg.c_str() : nullptr,
                                 c.home != nullptr ? home.c_str() : nullptr),
              expected);
    // The user's folder is made for the file; beside the program, no user's
    // folder is.
    if (expected != SettingsPathFor(program)) {
      // The folder has to exist already, because a later save does not create missing folders.
      EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(expected).parent_path()));
    } else {
      // These are the top folders that the cases name in their variables. None is made by
      // MakeFiles, so finding one here would mean that the choice had created it needlessly, for
      // example "config" for a program of a build tree.
      for (const char* folder : {"config", "home", "root"}) EXPECT_FALSE(std::filesystem::exists(dir.path() / folder));
    }
    // Choosing only settles the path; the file itself is first written when settings are applied.
    EXPECT_FALSE(std::filesystem::exists(expected));
  }
}
#else
// An unpacked copy (a zip, a build tree) keeps its settings beside the
// program; an installed one, known by the uninstaller beside it, in
// %APPDATA%\kaldor, which is then made. Either way with backslashes, also
// when the program's path came with '/' (as Qt gives it).
TEST(ChooseSettingsFile, BesideAnUnpackedCopyInAppDataForAnInstalledOne) {
  // The folder name in Roaming has non-ASCII letters, so a path that went through a narrower
  // encoding on the way would no longer match. Without a usable %APPDATA% even an installed copy
  // falls back to the file beside the program.
  const struct {
    const char* layout;
    std::vector<std::string_view> files;
    const char* program;
    const char* appData;  // null: not set
    const char* expected;
  } cases[] = {
      {"an unpacked zip",
       {"~\\unpacked\\kaldor.exe"},
       "~\\unpacked\\kaldor.exe",
       "~\\Roaming ローミング",
       "~\\unpacked\\kaldor.ini"},
      {"a build tree",
       {"~\\build\\CMakeCache.txt"},
       "~\\build\\src\\cli\\kaldor-cli.exe",
       "~\\Roaming ローミング",
       "~\\build\\src\\cli\\kaldor.ini"},
      {"an installed copy",
       {"~\\installed\\Uninstall.exe"},
       "~\\installed\\kaldor.exe",
       "~\\Roaming ローミング",
       "~\\Roaming ローミング\\kaldor\\kaldor.ini"},
      {"an installed copy named with '/'",
       {"~\\installed\\Uninstall.exe"},
       "~/installed/kaldor.exe",
       "~\\Roaming ローミング",
       "~\\Roaming ローミング\\kaldor\\kaldor.ini"},
      {"an unpacked zip named with '/'",
       {},
       "~/unpacked/kaldor.exe",
       "~\\Roaming ローミング",
       "~\\unpacked\\kaldor.ini"},
      {"an installed copy without %APPDATA%",
       {"~\\installed\\Uninstall.exe"},
       "~\\installed\\kaldor.exe",
       nullptr,
       "~\\installed\\kaldor.ini"},
      {"an installed copy with %APPDATA% empty",
       {"~\\installed\\Uninstall.exe"},
       "~\\installed\\kaldor.exe",
       "",
       "~\\installed\\kaldor.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    ScratchDir dir;
    MakeFiles(dir, c.files);
    const std::string appData = c.appData != nullptr ? InScratch(dir, c.appData) : "";
    const std::string expected = InScratch(dir, c.expected);
    EXPECT_EQ(ChooseSettingsFile(InScratch(dir, c.program), c.appData != nullptr ? appData.c_str() : nullptr),
              expected);
    // True only for the cases whose expected file lies below the given folder. The added backslash
    // keeps a folder that merely begins with the same name from matching.
    const bool inAppData = c.appData != nullptr && expected.starts_with(appData + "\\");
    // Checks both directions: the folder is made for an installed copy and must not appear for an
    // unpacked one. The conversion is needed because a narrow string given straight to a Windows
    // path is read in the system's code page, not as UTF-8.
    EXPECT_EQ(std::filesystem::is_directory(PathFromUtf8(dir.File("Roaming ローミング\\kaldor"))), inAppData);
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(expected)));
  }
}
#endif

// A kaldor.ini beside the program is named when it is not the one in force,
// as it is shown.
TEST(UnusedSettingsBeside, NamesAFileBesideTheProgramThatIsNotInForce) {
#ifdef _WIN32
  // The program is named with '/' here but the result is expected with backslashes, so the two
  // spellings of one folder have to be brought together.
  const char* const program = "~/bin/kaldor-cli.exe";
  const char* const beside = "~\\bin\\kaldor.ini";
#else
  const char* const program = "~/bin/kaldor-cli";
  const char* const beside = "~/bin/kaldor.ini";
#endif
  // An empty expected text means there is nothing to name. The last two cases differ only in how
  // the file in force is spelled; on Windows one has '/' and the other backslashes, and both must
  // be recognised as the file beside the program.
  const struct {
    const char* layout;
    std::vector<std::string_view> files;
    const char* inForce;
    const char* expected;
  } cases[] = {
      {"one beside, another in force", {"~/bin/kaldor.ini"}, "~/home/kaldor.ini", beside},
      {"none beside", {}, "~/home/kaldor.ini", ""},
      {"the one beside in force", {"~/bin/kaldor.ini"}, "~/bin/kaldor.ini", ""},
      {"the one beside in force, as shown", {"~/bin/kaldor.ini"}, beside, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    ScratchDir dir;
    MakeFiles(dir, c.files);
    EXPECT_EQ(UnusedSettingsBeside(InScratch(dir, program), InScratch(dir, c.inForce)), InScratch(dir, c.expected));
  }
}

// A choice outside 0 to 4 gives the pair of choice 2, it is not moved to the nearest end: 5 gives
// 0x320, not 0x378. The extreme values guard against using the choice as an index before checking
// it.
TEST(SelectPortPair, MapsEachChoice) {
  const struct {
    std::int32_t choice;
    PortPair pair;
  } cases[] = {
      {0, {0x300, 0x302}}, {1, {0x310, 0x312}},       {2, {0x320, 0x322}},
      {3, {0x330, 0x332}}, {4, {0x378, 0x379}},       {-1, {0x320, 0x322}},
      {5, {0x320, 0x322}}, {INT_MIN, {0x320, 0x322}}, {INT_MAX, {0x320, 0x322}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectPortPair(c.choice), c.pair) << "choice " << c.choice;
  }
}

// The port is padded to at least three hex digits and never cut: 0x30 shows as $030, 0xFFFF as
// $FFFF. The retry limit is shown as it is, even when negative. The short form differs by having
// one space between the parts where the long one has two.
TEST(ShowLinkStatus, FormatsRetryAndDataPort) {
  const struct {
    PortSettings ports;
    const char* japanese;
    const char* english;
    const char* japaneseShort;
    const char* englishShort;
  } cases[] = {
      {PortSettings{}, "RETRY:2000回  PORT:$320", "RETRY:2000  PORT:$320", "RETRY:2000回 PORT:$320",
       "RETRY:2000 PORT:$320"},
      {{0x378, 0x379, 50000},
       "RETRY:50000回  PORT:$378",
       "RETRY:50000  PORT:$378",
       "RETRY:50000回 PORT:$378",
       "RETRY:50000 PORT:$378"},
      {{0x30, 0x32, -5}, "RETRY:-5回  PORT:$030", "RETRY:-5  PORT:$030", "RETRY:-5回 PORT:$030", "RETRY:-5 PORT:$030"},
      {{0xFFFF, 0, INT_MIN},
       "RETRY:-2147483648回  PORT:$FFFF",
       "RETRY:-2147483648  PORT:$FFFF",
       "RETRY:-2147483648回 PORT:$FFFF",
       "RETRY:-2147483648 PORT:$FFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShowLinkStatus(c.ports, Language::ja), c.japanese);
    EXPECT_EQ(ShowLinkStatus(c.ports, Language::en), c.english);
    EXPECT_EQ(ShowShortLinkStatus(c.ports, Language::ja), c.japaneseShort);
    EXPECT_EQ(ShowShortLinkStatus(c.ports, Language::en), c.englishShort);
  }
  // Without a language, the one in force.
  SetLanguage(Language::en);
  // The text is kept and compared only after the language is set back. The language is shared
  // state, and later tests render Japanese messages without naming a language.
  const std::string english = ShowLinkStatus(PortSettings{});
  SetLanguage(Language::ja);
  EXPECT_EQ(english, "RETRY:2000  PORT:$320");
  EXPECT_EQ(ShowLinkStatus(PortSettings{}), "RETRY:2000回  PORT:$320");
}

// Unlike the status line, which pads 0x30 to $030, the confirmation shows $30.
TEST(ConfirmationText, NamesPortWithoutZeroFill) {
  EXPECT_EQ(ConfirmationText(0x320, 2000).Render(), "ポートを$320、リトライ回数を2000回に設定しました。");
  EXPECT_EQ(ConfirmationText(0x30, 0).Render(), "ポートを$30、リトライ回数を0回に設定しました。");
}

// The range is 0 to 32767 and values outside it go to the nearest end. 65636 is 65536 + 100, so
// cutting it to 16 bits would give 100; the expected 32767 rules that out.
TEST(RetrySpinnerPosition, BringsTheLimitIntoTheSpinnersRange) {
  const struct {
    std::int32_t limit;
    std::int32_t position;
  } cases[] = {{0, 0},         {2000, 2000}, {32767, 32767},   {32768, 32767}, {50000, 32767},
               {65636, 32767}, {-1, 0},      {INT_MAX, 32767}, {INT_MIN, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(RetrySpinnerPosition(c.limit), c.position) << "limit " << c.limit;
  }
}

// What one file text should give at start. The limit and the spinner position are separate because
// a large limit stays in force unchanged while the spinner stops at its maximum: 50000 against
// 32767.
struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no file at all
  std::int32_t choice;
  PortPair pair;
  std::int32_t retry;
  std::int32_t spinner;
  const char* status;
};

// A readable Port is brought into -1 to 4, so 9 becomes 4 and -7 becomes -1, while an unreadable
// one such as "3a" gives the default 2. Retry works differently: a negative number gives the
// default 2000, not 0, although 0 itself is accepted. One bad key does not spoil the other, as
// "Port=3a" with "Retry=7" shows.
TEST(LoadSettings, ReadsChoiceAndRetryWithTheirDefaults) {
  const LoadCase cases[] = {
      {"no file", std::nullopt, 2, {0x320, 0x322}, 2000, 2000, "RETRY:2000回  PORT:$320"},
      {"empty file", "", 2, {0x320, 0x322}, 2000, 2000, "RETRY:2000回  PORT:$320"},
      {"Port=4", "[Port]\r\nPort=4\r\n", 4, {0x378, 0x379}, 2000, 2000, "RETRY:2000回  PORT:$378"},
      {"Port=0", "[Port]\r\nPort=0\r\n", 0, {0x300, 0x302}, 2000, 2000, "RETRY:2000回  PORT:$300"},
      {"Port=9", "[Port]\r\nPort=9\r\n", 4, {0x378, 0x379}, 2000, 2000, "RETRY:2000回  PORT:$378"},
      {"Port=-1", "[Port]\r\nPort=-1\r\n", -1, {0x320, 0x322}, 2000, 2000, "RETRY:2000回  PORT:$320"},
      {"Port=-7", "[Port]\r\nPort=-7\r\n", -1, {0x320, 0x322}, 2000, 2000, "RETRY:2000回  PORT:$320"},
      {"Port=abc", "[Port]\r\nPort=abc\r\n", 2, {0x320, 0x322}, 2000, 2000, "RETRY:2000回  PORT:$320"},
      {"Port=3a", "[Port]\r\nPort=3a\r\nRetry=7\r\n", 2, {0x320, 0x322}, 7, 7, "RETRY:7回  PORT:$320"},
      {"Retry=0x64", "[Port]\r\nPort=3\r\nRetry=0x64\r\n", 3, {0x330, 0x332}, 100, 100, "RETRY:100回  PORT:$330"},
      {"Retry=0", "[Port]\r\nRetry=0\r\n", 2, {0x320, 0x322}, 0, 0, "RETRY:0回  PORT:$320"},
      {"Retry=50000", "[Port]\r\nRetry=50000\r\n", 2, {0x320, 0x322}, 50000, 32767, "RETRY:50000回  PORT:$320"},
      {"Retry=65636", "[Port]\r\nRetry=65636\r\n", 2, {0x320, 0x322}, 65636, 32767, "RETRY:65636回  PORT:$320"},
      {"Retry=-5", "[Port]\r\nRetry=-5\r\n", 2, {0x320, 0x322}, 2000, 2000, "RETRY:2000回  PORT:$320"},
      {"Retry=abc", "[Port]\r\nRetry=abc\r\n", 2, {0x320, 0x322}, 2000, 2000, "RETRY:2000回  PORT:$320"},
      {"names without regard to case",
       "[port]\npORT = 1\nRETRY=300\n",
       1,
       {0x310, 0x312},
       300,
       300,
       "RETRY:300回  PORT:$310"},
      {"keys in another section",
       "[Other]\nPort=4\nRetry=5\n",
       2,
       {0x320, 0x322},
       2000,
       2000,
       "RETRY:2000回  PORT:$320"},
  };
  for (const LoadCase& c : cases) {
    ScratchDir dir;
    const std::string path = dir.File("kaldor.ini");
    // Without a text no file is made; an empty text makes an empty file. Both have to load as the
    // defaults.
    if (c.file) test::WriteText(path, *c.file);

    const StartSettings start = LoadSettings(path);
    EXPECT_EQ(start.choice, c.choice) << c.name;
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((PortPair{start.ports.dataPort, start.ports.statusPort}), c.pair) << c.name;
    EXPECT_EQ(start.ports.retryLimit, c.retry) << c.name;
    EXPECT_EQ(start.spinner, c.spinner) << c.name;
    EXPECT_EQ(ShowLinkStatus(start.ports, Language::ja), c.status) << c.name;
    // Start-up reads; it never creates or changes the file.
    EXPECT_EQ(std::filesystem::exists(path), c.file.has_value()) << c.name;
    if (c.file) {
      // Values that were corrected on loading, such as Port=9, are not written back.
      EXPECT_EQ(test::ReadText(path), *c.file) << c.name;
    }
  }
}

// The other sections hold keys of the same names, "Port=Left" and "Retry=5", which an edit that
// ignored sections would hit. Port exists in [port] and is replaced in place; Retry is missing
// there and has to be added after "Speed=3".
TEST(ApplySettings, RewritesOnlyPortAndRetryOfSectionPort) {
  ScratchDir dir;
  const std::string path = dir.File("kaldor.ini");
  test::WriteText(path,
                  "; kaldor settings\r\n"
                  "[Window]\r\n"
                  "Port=Left\r\n"
                  "\r\n"
                  "[port]\r\n"
                  "  port = 1 \r\n"
                  "Speed=3\r\n"
                  "\r\n"
                  "[Other]\r\n"
                  "Retry=5\r\n");
  Messages said;
  PortSettings inForce;
  // The second press applies the same values again. It must find the Retry line added by the first
  // press, not add another, and still confirm, so the shared list ends with two messages.
  for (int press = 0; press < 2; ++press) {
    EXPECT_EQ(ApplySettings(path, 4, 100, inForce, said), Status());
  }

  EXPECT_EQ(test::ReadText(path),
            "; kaldor settings\r\n"
            "[Window]\r\n"
            "Port=Left\r\n"
            "\r\n"
            "[port]\r\n"
            "  port = 4 \r\n"
            "Speed=3\r\n"
            "Retry=100\r\n"
            "\r\n"
            "[Other]\r\n"
            "Retry=5\r\n");
  EXPECT_EQ(inForce.dataPort, 0x378);
  EXPECT_EQ(inForce.statusPort, 0x379);
  EXPECT_EQ(inForce.retryLimit, 100);
  const Message confirmation{"ポートを$378、リトライ回数を100回に設定しました。", "設定", MessageKind::information};
  EXPECT_EQ(Rendered(said), (std::vector<Message>{confirmation, confirmation}));

  // Closes the circle: the next start reads back what was applied, through the kept spelling "
  // port = 4 ".
  const StartSettings next = LoadSettings(path);
  EXPECT_EQ(next.choice, 4);
  EXPECT_EQ(next.ports.retryLimit, 100);
}

// The choice is written as given, but the ports in force are the resolved ones: -1 stays "Port=-1"
// in the file while 0x320 is used. The retry limit goes through the spinner's range first, so
// 40000 is stored, applied and confirmed as 32767, and -3 as 0.
TEST(ApplySettings, CreatesTheFileAndWritesTheChoiceAsSelected) {
  const struct {
    std::int32_t choice;
    std::int32_t spinner;
    PortPair pair;
    std::int32_t retry;
    const char* file;
    const char* message;
  } cases[] = {
      {0,
       2000,
       {0x300, 0x302},
       2000,
       "[Port]\r\nPort=0\r\nRetry=2000\r\n",
       "ポートを$300、リトライ回数を2000回に設定しました。"},
      {-1,
       2000,
       {0x320, 0x322},
       2000,
       "[Port]\r\nPort=-1\r\nRetry=2000\r\n",
       "ポートを$320、リトライ回数を2000回に設定しました。"},
      {3,
       40000,
       {0x330, 0x332},
       32767,
       "[Port]\r\nPort=3\r\nRetry=32767\r\n",
       "ポートを$330、リトライ回数を32767回に設定しました。"},
      {1, -3, {0x310, 0x312}, 0, "[Port]\r\nPort=1\r\nRetry=0\r\n", "ポートを$310、リトライ回数を0回に設定しました。"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string path = dir.File("kaldor.ini");
    Messages said;
    // Starts from the defaults, 0x320 and 2000, for each case, so nothing carries over from the
    // case before.
    PortSettings inForce;
    EXPECT_EQ(ApplySettings(path, c.choice, c.spinner, inForce, said), Status());
    EXPECT_EQ(test::ReadText(path), c.file) << "choice " << c.choice;
    EXPECT_EQ((PortPair{inForce.dataPort, inForce.statusPort}), c.pair);
    EXPECT_EQ(inForce.retryLimit, c.retry);
    EXPECT_EQ(Rendered(said), (std::vector<Message>{{c.message, "設定", MessageKind::information}}));
  }
}

// Whatever stops the file from being written, the new values are in force,
// the failure is reported once (naming the file as shown), and no
// confirmation pretends it was saved.
void ExpectFailedApply(const std::string& path, const std::string& shown) {
  Messages said;
  PortSettings inForce;
  EXPECT_EQ(ApplySettings(path, 0, 500, inForce, said), Status(Error::file));
  // The settings started as 0x320 and 2000, so 0x300 and 500 show that the new values took hold
  // despite the failed save.
  EXPECT_EQ(inForce.dataPort, 0x300);
  EXPECT_EQ(inForce.statusPort, 0x302);
  EXPECT_EQ(inForce.retryLimit, 500);
  // Comparing the whole list also proves that no confirmation was added beside the error. The text
  // names the file by its shown form, which can differ from the path passed in.
  EXPECT_EQ(Rendered(said),
            (std::vector<Message>{{"設定ファイル「" + shown +
                                       "」に書き込めませんでした。\n"
                                       "新しいポートとリトライ回数は、プログラムを終了するまで有効です。",
                                   "設定", MessageKind::error}}));
}

TEST(ApplySettings, ReportsADirectoryThatDoesNotExist) {
  ScratchDir dir;
  // Typed with '/', shown with the system's separators.
#ifdef _WIN32
  ExpectFailedApply(dir.File("gone") + "/kaldor.ini", dir.File("gone\\kaldor.ini"));
#else
  ExpectFailedApply(dir.File("gone/kaldor.ini"), dir.File("gone/kaldor.ini"));
#endif
  // Applying does not make the missing folder; that is done when the settings file is chosen.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "gone"));
}

TEST(ApplySettings, ReportsAPathThatIsADirectory) {
  ScratchDir dir;
  // The name exists but is no file, so the failure has to be told apart from a file that is simply
  // not there yet, which would be created.
  std::filesystem::create_directory(dir.path() / "kaldor.ini");
  ExpectFailedApply(dir.File("kaldor.ini"), dir.File("kaldor.ini"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "kaldor.ini"));
}

TEST(ApplySettings, ReportsAReadOnlyDirectoryAndLeavesTheFile) {
  ScratchDir dir;
  const test::BindingPermissions binding;
  // A superuser on a POSIX system is not held back by permission bits, so the save would succeed
  // and the expected failure would not come.
  if (!binding) GTEST_SKIP() << "permissions do not bind here";
  const std::string path = dir.File("kaldor.ini");
  const std::string before = "[Port]\r\nPort=4\r\nRetry=100\r\n";
  test::WriteText(path, before);
  // Read and enter, but no write: no entry can be added to the folder or replaced in it. The
  // file's own mode is left as it was.
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
  ExpectFailedApply(path, path);
  EXPECT_EQ(test::ReadText(path), before);
}

// A file that is there but cannot be read must not be rewritten with only
// our two keys in it.
TEST(ApplySettings, ReportsAnUnreadableFileAndLeavesIt) {
  ScratchDir dir;
  const test::BindingPermissions binding;
  if (!binding) GTEST_SKIP() << "permissions do not bind here";
  const std::string path = dir.File("kaldor.ini");
  const std::string before = "[Port]\r\nPort=4\r\n[Window]\r\nx=1\r\n";
  test::WriteText(path, before);
  // The file can still be written, and so can its folder, so only the failed read can stop the
  // save. Taking the unreadable file for an empty one would lose the [Window] section.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write);
  ExpectFailedApply(path, path);
  // Reading has to be allowed again before the test can compare the contents.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_EQ(test::ReadText(path), before);
}

}  // namespace
}  // namespace kaldor
