#include "core/support/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/scratch_dir.h"

namespace kaldor {
namespace {

// The lock is the system's, between open files: a second taker (in this
// process as in another) waits, then gives up as busy, and gets it once it
// is let go.
TEST(FileLock, ASecondTakerWaitsThenGetsItOnceLetGo) {
  test::ScratchDir dir;
  const std::string image = dir.File("ram.bin");
  FileLock first;
  ASSERT_TRUE(first.Take(image, std::chrono::milliseconds(0)));
  EXPECT_TRUE(std::filesystem::exists(image + ".lock"));

  FileLock second;
  EXPECT_FALSE(second.Take(image, std::chrono::milliseconds(60)));
  EXPECT_TRUE(second.busy());
  EXPECT_FALSE(second.held());

  first.Release();
  EXPECT_TRUE(second.Take(image, std::chrono::milliseconds(0)));
  EXPECT_TRUE(second.held());
}

// Where no lock file can be made there is no other taker to wait for.
TEST(FileLock, NoLockFileIsNotBusy) {
  test::ScratchDir dir;
  FileLock lock;
  EXPECT_FALSE(lock.Take(dir.File("no such folder/ram.bin"), std::chrono::milliseconds(0)));
  EXPECT_FALSE(lock.busy());
}

}  // namespace
}  // namespace kaldor
