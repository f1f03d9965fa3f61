#include "core/support/file_replacement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/support/file_system.h"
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
  ScratchDir dir;
  const test::BindingPermissions binding;
  if (!binding) GTEST_SKIP() << "permissions do not bind here";
  const std::string path = dir.File("horse.dat");
  test::WriteText(path, "old");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  FileReplacement out;
  EXPECT_FALSE(out.Open(PathFromUtf8(path)));
  EXPECT_EQ(test::ReadText(path), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"horse.dat"});
}

// The system's layer with one step that fails as a full disk or a failing
// device would make it fail.
class FailingFiles final : public FileSystem {
 public:
  FailingFiles(std::string step, std::errc why) : step_(std::move(step)), why_(why) { UseFileSystem(this); }
  ~FailingFiles() override { UseFileSystem(nullptr); }

  FileHandle OpenTemporary(const std::filesystem::path& path, std::chrono::milliseconds wait,
                           std::error_code& error) override {
    return Fails("open", error) ? kNoFile : system_.OpenTemporary(path, wait, error);
  }
  FileHandle OpenForAppending(const std::filesystem::path& path, bool& created, std::error_code& error) override {
    return Fails("open", error) ? kNoFile : system_.OpenForAppending(path, created, error);
  }
  bool Write(FileHandle file, std::span<const std::uint8_t> bytes, std::error_code& error) override {
    return !Fails("write", error) && system_.Write(file, bytes, error);
  }
  bool Sync(FileHandle file, std::error_code& error) override {
    return !Fails("sync", error) && system_.Sync(file, error);
  }
  bool Close(FileHandle file, std::error_code& error) override { return system_.Close(file, error); }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) override {
    return !Fails("rename", error) && system_.Rename(from, to, error);
  }
  bool SyncFolder(const std::filesystem::path& folder, std::error_code& error) override {
    return !Fails("folder sync", error) && system_.SyncFolder(folder, error);
  }
  bool Remove(const std::filesystem::path& path, std::error_code& error) override {
    return system_.Remove(path, error);
  }

 private:
  bool Fails(const char* step, std::error_code& error) const {
    if (step_ != step) return false;
    error = std::make_error_code(why_);
    return true;
  }
  FileSystem& system_ = Files();
  std::string step_;
  std::errc why_;
};

// A step that fails before the rename fails the save with the system's
// reason and leaves the old file and nothing beside it; a folder that cannot
// be synced after the rename leaves the new file in place, told as a
// warning.
TEST(FileReplacement, AFailedStepLeavesTheOldFileOrTellsTheUnsyncedFolder) {
  struct Case {
    const char* step;
    std::errc why;
    bool committed;
    const char* expected;  // the target afterwards
  };
  const Case cases[] = {
      {"open", std::errc::permission_denied, false, "old"}, {"write", std::errc::no_space_on_device, false, "old"},
      {"sync", std::errc::io_error, false, "old"},          {"rename", std::errc::permission_denied, false, "old"},
      {"folder sync", std::errc::io_error, true, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ScratchDir dir;
    const std::string path = dir.File("horse.dat");
    test::WriteText(path, "old");
    FailingFiles failing(c.step, c.why);
    FileReplacement out;
    const bool committed = out.Open(PathFromUtf8(path)) && out.Write(std::string_view("new")) && out.Commit();
    EXPECT_EQ(committed, c.committed);
    EXPECT_EQ(committed ? out.folderError() : out.error(), std::make_error_code(c.why));
    if (committed) {
      EXPECT_FALSE(out.error());
    }
    EXPECT_EQ(test::ReadText(path), c.expected);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"horse.dat"});
  }
}

// Paths are shown as the system writes them, whoever handed them over.
TEST(ShownPath, HasTheSystemsSeparators) {
  const struct {
    const char* path;
    const char* windows;
  } cases[] = {
      {"C:/Users/u/kaldor.ini", "C:\\Users\\u\\kaldor.ini"},
      {"//server/share/馬/設定.ini", "\\\\server\\share\\馬\\設定.ini"},
      {"C:\\kaldor/horse.dat", "C:\\kaldor\\horse.dat"},
      {"horse.dat", "horse.dat"},
      {"", ""},
  };
  for (const auto& c : cases) {
#ifdef _WIN32
    EXPECT_EQ(ShownPath(c.path), c.windows) << c.path;
#else
    EXPECT_EQ(ShownPath(c.path), c.path);
#endif
  }
}

TEST(FileReplacement, TheUnsyncedFolderWarningNamesTheFileAndWhy) {
  const Message told = UnsyncedSaveMessage("/home/u/horse.dat", std::make_error_code(std::errc::io_error));
#ifdef _WIN32
  const std::string shown = "\\home\\u\\horse.dat";
#else
  const std::string shown = "/home/u/horse.dat";
#endif
  EXPECT_EQ(told.kind, MessageKind::error);
  EXPECT_EQ(told.RenderCaption(), "警告");
  EXPECT_EQ(told.body.Render(Language::ja),
            "「" + shown + "」を保存しましたが、フォルダの変更をディスクに書き込めませんでした（システムのエラー " +
                std::to_string(EIO) + "）。停電やシステムの停止があると、保存前の内容に戻るかもしれません。");
  EXPECT_EQ(told.body.Render(Language::en),
            "\"" + shown + "\" was saved, but its folder could not be written to the disk (system error " +
                std::to_string(EIO) + "). After a power cut or a system crash it may hold what it held before.");
}

// A save that was killed left its temporary file: the next save takes it
// over, and nothing stays beside the target.
TEST(FileReplacement, TheTemporaryFileOfAKilledSaveIsTakenOver) {
  ScratchDir dir;
  const std::string path = dir.File("horse.dat");
  test::WriteText(path, "old");
  test::WriteText(path + ".kaldor-tmp", "half of a killed save, longer than the new");
  FileReplacement out;
  ASSERT_TRUE(out.Open(PathFromUtf8(path)));
  ASSERT_TRUE(out.Write(std::string_view("new")));
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(test::ReadText(path), "new");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"horse.dat"});
}

// Two saves of one file at once, as two kaldor processes may make them: the
// second waits for the first to be renamed in place and then makes a
// temporary file of its own, so the file is never torn and the last save
// wins. The first is still writing when the second starts.
TEST(FileReplacement, TwoSavesOfOneFileTakeTurns) {
  ScratchDir dir;
  const std::string path = dir.File("horse.dat");
  test::WriteText(path, "old");
  FileReplacement first;
  ASSERT_TRUE(first.Open(PathFromUtf8(path)));
  ASSERT_TRUE(first.Write(std::string_view("first, ")));

  std::atomic<bool> secondDone = false;
  bool secondSaved = false;
  std::thread second([&] {
    FileReplacement out;
    secondSaved = out.Open(PathFromUtf8(path)) && out.Write(std::string_view("second")) && out.Commit();
    secondDone = true;
  });
  // The second cannot get past its open while the first holds the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(secondDone);
  EXPECT_EQ(test::ReadText(path), "old");
  ASSERT_TRUE(first.Write(std::string_view("whole")));
  ASSERT_TRUE(first.Commit());
  second.join();
  EXPECT_TRUE(secondSaved);
  EXPECT_EQ(test::ReadText(path), "second");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"horse.dat"});
}

// One that keeps the file longer than a save waits is told as busy, and
// changes nothing.
TEST(FileReplacement, ASaveThatWaitsTooLongIsBusy) {
  ScratchDir dir;
  const std::string path = dir.File("horse.dat");
  test::WriteText(path, "old");
  std::error_code why;
  const std::filesystem::path temp = PathFromUtf8(path + ".kaldor-tmp");
  const FileHandle held = Files().OpenTemporary(temp, std::chrono::milliseconds(0), why);
  ASSERT_NE(held, kNoFile) << why.message();
  EXPECT_EQ(Files().OpenTemporary(temp, std::chrono::milliseconds(50), why), kNoFile);
  EXPECT_EQ(why, std::errc::device_or_resource_busy);
  EXPECT_EQ(FileErrorReason(why).Render(Language::en), "another kaldor is saving it");
  Files().Remove(temp, why);
  Files().Close(held, why);
  EXPECT_EQ(test::ReadText(path), "old");
}

}  // namespace
}  // namespace kaldor
