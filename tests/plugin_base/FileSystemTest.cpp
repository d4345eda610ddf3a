// Shortcuts are symbolic links on this platform: "name.lnk" or a plain link.
#include <string>

#include "StreamFixture.h"
#include "host/AIError.h"

namespace fs = std::filesystem;

namespace {

using FileSystemTest = StreamFixture;

TEST_F(FileSystemTest, MoveAndDeleteFiles) {
  writeBytes("a.txt", "A");
  writeBytes("b.txt", "B");
  fs::create_directories(dir / "sub");
  moveFile(path("a.txt"), path("sub/moved.txt"));
  EXPECT_FALSE(fs::exists(dir / "a.txt"));
  EXPECT_EQ(readBytes("sub/moved.txt"), "A");
  moveFile(path("b.txt"), path("sub/moved.txt"));  // an existing destination stays
  EXPECT_EQ(readBytes("sub/moved.txt"), "A");
  EXPECT_TRUE(fs::exists(dir / "b.txt"));
  moveFile(path("missing.txt"), path("x.txt"));  // not reported
  EXPECT_FALSE(fs::exists(dir / "x.txt"));

  deleteFile(path("b.txt"));
  EXPECT_FALSE(fs::exists(dir / "b.txt"));
  deleteFile(path("missing.txt"));
  deleteFile(path("sub"));  // folders are not files
  EXPECT_TRUE(fs::exists(dir / "sub"));
  EXPECT_THROW(deleteFile(nullptr), ai::Error);
}

// As on Windows: names are found without case (an existing destination of another case
// stays too), and a new name keeps its own spelling.
TEST_F(FileSystemTest, MovesAndDeletesFindNamesWithoutCase) {
  writeBytes("Photo.PNG", "P");
  writeBytes("Other.txt", "O");
  moveFile(path("photo.png"), path("Renamed.png"));
  EXPECT_EQ(readBytes("Renamed.png"), "P");
  EXPECT_FALSE(fs::exists(dir / "Photo.PNG"));
  moveFile(path("Other.txt"), path("RENAMED.PNG"));
  EXPECT_EQ(readBytes("Renamed.png"), "P");
  EXPECT_FALSE(fs::exists(dir / "RENAMED.PNG"));
  deleteFile(path("OTHER.TXT"));
  EXPECT_FALSE(fs::exists(dir / "Other.txt"));
}

TEST_F(FileSystemTest, ResolveFolderPath) {
  fs::create_directories(dir / "folder");
  writeBytes("file.txt", "x");
  fs::create_directory_symlink(dir / "folder", dir / "shortcut.lnk");
  fs::create_directory_symlink("folder", dir / "plain");
  fs::create_symlink(dir / "file.txt", dir / "tofile.lnk");
  fs::create_symlink(dir / "gone", dir / "dangling.lnk");

  struct Case {
    const char* name;
    bool folder;
    fs::path resolved;
  };
  const Case cases[] = {
      {"folder", true, dir / "folder"},
      {"shortcut", true, dir / "folder"},  // ".lnk" added through the host
      {"shortcut.lnk", true, dir / "folder"},
      {"plain", true, dir / "folder"},  // relative target
      {"file.txt", false, dir / "file.txt"},
      {"tofile", false, dir / "tofile"},
      {"dangling", false, dir / "dangling"},
      {"nothing", false, dir / "nothing"},
  };
  for (const Case& c : cases) {
    HostFilePath p = path(c.name);
    EXPECT_EQ(resolveFolderPath(p), c.folder) << c.name;
    EXPECT_EQ(p->path, c.resolved) << c.name;  // unchanged unless it is a folder
  }
}

TEST_F(FileSystemTest, ResolveShellLink) {
  fs::create_symlink("target.txt", dir / "doc.lnk");
  std::u16string text = (dir / "doc.lnk").u16string();
  std::u16string buffer(kShellLinkCapacity, u'\0');
  text.copy(buffer.data(), text.size());
  EXPECT_TRUE(resolveShellLink(buffer.data()));
  EXPECT_EQ(std::u16string(buffer.c_str()), (dir / "target.txt").u16string());

  writeBytes("plain.txt", "x");
  std::u16string plain(kShellLinkCapacity, u'\0');
  const std::u16string plainText = (dir / "plain.txt").u16string();
  plainText.copy(plain.data(), plainText.size());
  EXPECT_FALSE(resolveShellLink(plain.data()));
  EXPECT_EQ(std::u16string(plain.c_str()), plainText);

  // A target longer than the buffer is refused, the buffer left as it was.
  fs::create_symlink(std::string(400, 't'), dir / "long.lnk");
  std::u16string longer(kShellLinkCapacity, u'\0');
  const std::u16string longText = (dir / "long.lnk").u16string();
  longText.copy(longer.data(), longText.size());
  EXPECT_FALSE(resolveShellLink(longer.data()));
  EXPECT_EQ(std::u16string(longer.c_str()), longText);
}

}  // namespace
