#include "core/support/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace kaldor {
namespace {

using test::ScratchDir;

std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(FileReplacement, CommitReplacesTheTargetAndLeavesNothingBeside) {
  ScratchDir dir;
  const std::string path = dir.File("馬.dat");
  test::WriteText(path, "old content, longer than the new");
  {
    FileReplacement out;
    ASSERT_TRUE(out.Open(PathFromUtf8(path)));
    EXPECT_EQ(test::ReadText(path), "old content, longer than the new");  // untouched until commit
    const std::uint8_t bytes[] = {0x00, 0xFF, 0x0D, 0x0A};
    ASSERT_TRUE(out.Write(std::span<const std::uint8_t>(bytes)));
    ASSERT_TRUE(out.Write(std::string_view("new")));
    ASSERT_TRUE(out.Commit());
  }
  EXPECT_EQ(test::ReadText(path), std::string("\x00\xFF\r\nnew", 7));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"馬.dat"});
}

TEST(FileReplacement, AnAbandonedReplacementLeavesTheTargetAsItWas) {
  ScratchDir dir;
  const std::string path = dir.File("horse.dat");
  test::WriteText(path, "old");
  {
    FileReplacement out;
    ASSERT_TRUE(out.Open(PathFromUtf8(path)));
    ASSERT_TRUE(out.Write(std::string_view("half")));
  }
  EXPECT_EQ(test::ReadText(path), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"horse.dat"});
}

TEST(FileReplacement, RefusesTargetsThatCannotBeReplaced) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  for (const std::string& path : {dir.File("folder"), dir.File("missing/horse.dat"), std::string()}) {
    FileReplacement out;
    EXPECT_FALSE(out.Open(PathFromUtf8(path))) << path;
    EXPECT_FALSE(out.Write(std::string_view("x"))) << path;
    EXPECT_FALSE(out.Commit()) << path;
  }
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"folder"});
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));
}

// As opening it for writing would: a file the user made read-only stays.
TEST(FileReplacement, RefusesAReadOnlyTarget) {
  if (test::PermissionsIgnored()) GTEST_SKIP() << "permissions are not enforced here";
  ScratchDir dir;
  const std::string path = dir.File("horse.dat");
  test::WriteText(path, "old");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  FileReplacement out;
  EXPECT_FALSE(out.Open(PathFromUtf8(path)));
  EXPECT_EQ(test::ReadText(path), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"horse.dat"});
}

}  // namespace
}  // namespace kaldor
