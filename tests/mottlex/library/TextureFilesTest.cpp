// The library's file calls: whole files read with their size, replaced only by a complete
// new file, found without case, and their local last-write time as the library's text.
#include "mottlex/library/TextureFiles.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <time.h>

#include "TempFolder.h"

namespace fs = std::filesystem;
using mottlex::deleteLibraryFile;
using mottlex::libraryFileSize;
using mottlex::libraryFileTimeStamp;
using mottlex::readLibraryFile;
using mottlex::writeLibraryFile;

namespace {

using Bytes = std::vector<uint8_t>;

TEST(TextureFiles, WritesReplaceWholeFilesAndReadsFindThemWithoutCase) {
  qxtest::TempFolder folder{"mottlex-files"};
  const fs::path file = folder.path() / "Wood.txmeta";
  ASSERT_TRUE(writeLibraryFile(file, Bytes{1, 2, 3}));
  ASSERT_TRUE(writeLibraryFile(folder.path() / "WOOD.txmeta", Bytes{4, 5, 6, 7}));
  // One file, holding the second write and spelled as its writer gave it (as a replacing
  // move names the file on Windows); no temporary left.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  EXPECT_EQ(fs::file_size(folder.path() / "WOOD.txmeta"), 4u);
  EXPECT_EQ(readLibraryFile(folder.path() / "wood.TXMETA"), (Bytes{4, 5, 6, 7}));
  EXPECT_EQ(libraryFileSize(folder.path() / "wood.txmeta"), 4u);
  EXPECT_TRUE(readLibraryFile(file, 5).empty());  // smaller than the caller's minimum
  EXPECT_TRUE(readLibraryFile(folder.path() / "Missing").empty());
  EXPECT_EQ(libraryFileSize(folder.path() / "Missing"), 0u);

  // A file another handle holds without letting it be replaced keeps its bytes, and the
  // temporary is cleared away.
  HANDLE held = CreateFileW(file.u16string().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(writeLibraryFile(file, Bytes{9}));
  CloseHandle(held);
  EXPECT_EQ(readLibraryFile(file), (Bytes{4, 5, 6, 7}));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  EXPECT_FALSE(writeLibraryFile(folder.path() / "NoFolder" / "x.txmeta", Bytes{1}));
  EXPECT_TRUE(deleteLibraryFile(folder.path() / "WOOD.TXMETA"));
  EXPECT_FALSE(fs::exists(file));
}

TEST(TextureFiles, TimeStampIsTheLocalLastWriteTime) {
  qxtest::TempFolder folder{"mottlex-files"};
  const fs::path file = folder.path() / "Slate.png";
  std::ofstream(file) << "x";
  const utimbuf when{1577880000, 1577880000};  // 2020-01-01 12:00:00 UTC
  ASSERT_EQ(::utime(file.c_str(), &when), 0);
  const char* saved = std::getenv("TZ");
  const std::string before = saved ? saved : "";
  struct Case {
    const char* zone;
    const char* text;
  } const cases[] = {
      {"UTC0", "20200101-120000"}, {"QXT-13", "20200102-010000"}, {"QXT+12", "20200101-000000"}};
  for (const Case& c : cases) {
    setenv("TZ", c.zone, 1);
    tzset();
    char text[128] = {};
    EXPECT_TRUE(libraryFileTimeStamp(file, text, sizeof text));
    EXPECT_STREQ(text, c.text) << c.zone;
  }
  if (saved) setenv("TZ", before.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  char untouched[128] = "kept";
  EXPECT_FALSE(libraryFileTimeStamp(folder.path() / "Missing.png", untouched, sizeof untouched));
  EXPECT_STREQ(untouched, "kept");
}

}  // namespace
