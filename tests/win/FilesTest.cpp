// Files and folders as Windows has them: caseless names, both separators, the documented
// error codes, the find calls' order and data, and moves that replace only when asked.
// The disk is checked through std::filesystem, independently of the calls under test.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root / "Docs" / "Locked.txt", fs::perms::owner_all, ec);
  }
  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << text;
  }
  std::string read(const fs::path& relative) {
    std::ifstream in(root / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The path under the test folder as a Windows caller writes it, with backslashes.
  std::u16string win(const std::string& relative) {
    std::u16string out = root.u16string() + u"\\";
    for (char c : relative) out += c == '/' ? u'\\' : char16_t(c);
    return out;
  }
  // The names in a folder, as the disk has them.
  std::vector<std::string> names(const fs::path& relative = {}) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(root / relative))
      out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  qxtest::TempFolder folder{"qxwin-files"};
  const fs::path root = folder.path();
};

using Strings = std::vector<std::string>;

TEST_F(Files, AttributesFindNamesWithoutCase) {
  write("Docs/Report.TXT", "12345");
  write("Docs/Locked.txt", "x");
  fs::permissions(root / "Docs" / "Locked.txt", fs::perms::owner_read | fs::perms::group_read);
  write("Docs/.Hidden", "");
  fs::create_directory(root / "Docs" / ".cache");
  struct Case {
    const char* name;
    DWORD attributes;
    DWORD error;  // when the attributes are INVALID_FILE_ATTRIBUTES
  } cases[] = {
      {"docs/report.txt", FILE_ATTRIBUTE_ARCHIVE, 0},
      {"DOCS/REPORT.txt", FILE_ATTRIBUTE_ARCHIVE, 0},
      {"docs", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"docs/", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"Docs/locked.TXT", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0},
      {"docs/.hidden", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, 0},
      {"docs/.CACHE", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, 0},
      {"docs/missing.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {"nowhere/missing.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {"docs/report.txt/inside", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesW(win(c.name).c_str()), c.attributes);
    if (c.attributes == INVALID_FILE_ATTRIBUTES) {
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
}

TEST_F(Files, CreateDirectoryMakesOneFolderInTheFolderItsNameFinds) {
  write("Docs/a.txt", "");
  EXPECT_TRUE(CreateDirectoryW(win("DOCS/Sub").c_str(), nullptr));
  EXPECT_EQ(names("Docs"), (Strings{"Sub", "a.txt"}));
  struct Case {
    const char* name;
    DWORD error;
  } refused[] = {{"docs/sub", ERROR_ALREADY_EXISTS},
                 {"docs/A.TXT", ERROR_ALREADY_EXISTS},
                 {"nowhere/sub", ERROR_PATH_NOT_FOUND},
                 {"docs/a.txt/sub", ERROR_PATH_NOT_FOUND}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_FALSE(CreateDirectoryW(win(c.name).c_str(), nullptr));
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(names(), (Strings{"Docs"}));
  EXPECT_EQ(names("Docs"), (Strings{"Sub", "a.txt"}));
}

TEST_F(Files, FindListsMatchingEntriesInCaselessOrderWithTheirData) {
  write("Art/b.txt", "12345");
  write("Art/A.txt", "");
  write("Art/c.PNG", "");
  fs::create_directory(root / "Art" / "Dir");
  // The Unix epoch is 116444736000000000 intervals of 100 ns after 1601-01-01.
  const timespec epochPlus[2] = {{1, 500}, {1, 500}};
  ASSERT_EQ(utimensat(AT_FDCWD, (root / "Art" / "b.txt").c_str(), epochPlus, 0), 0);
  const uint64_t kWritten = 116444736000000000ull + 10000000ull + 5ull;

  auto find = [&](const std::string& pattern, std::vector<WIN32_FIND_DATAW>* data = nullptr) {
    Strings out;
    WIN32_FIND_DATAW d{};
    HANDLE h = FindFirstFileW(win(pattern).c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return Strings{"error " + std::to_string(GetLastError())};
    do {
      out.push_back(fs::path(std::u16string(d.cFileName)).string());
      if (data) data->push_back(d);
    } while (FindNextFileW(h, &d));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    SetLastError(0);
    EXPECT_FALSE(FindClose(h)) << "a closed handle";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    return out;
  };
  struct Case {
    const char* pattern;
    Strings found;
  } cases[] = {
      {"art/*", {".", "..", "A.txt", "b.txt", "c.PNG", "Dir"}},
      {"ART/*.*", {".", "..", "A.txt", "b.txt", "c.PNG", "Dir"}},
      {"art/*.TXT", {"A.txt", "b.txt"}},
      {"art/?.png", {"c.PNG"}},
      {"art/B.TXT", {"b.txt"}},
      {"art/*.jpg", {"error 2"}},
      {"nowhere/*", {"error 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(find(c.pattern), c.found);
  }
  std::vector<WIN32_FIND_DATAW> data;
  ASSERT_EQ(find("art/b*", &data), (Strings{"b.txt"}));
  EXPECT_EQ(data[0].dwFileAttributes, DWORD(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(data[0].nFileSizeLow, 5u);
  EXPECT_EQ(data[0].nFileSizeHigh, 0u);
  EXPECT_EQ(uint64_t(data[0].ftLastWriteTime.dwHighDateTime) << 32 |
                data[0].ftLastWriteTime.dwLowDateTime,
            kWritten);
  data.clear();
  ASSERT_EQ(find("art/d*", &data), (Strings{"Dir"}));
  EXPECT_EQ(data[0].dwFileAttributes, DWORD(FILE_ATTRIBUTE_DIRECTORY));
  // A name with a leading dot is listed, marked hidden; the folder's own entries are not.
  write("Dots/.seen", "");
  write("Dots/shown", "");
  fs::create_directory(root / "Dots" / ".inner");
  data.clear();
  ASSERT_EQ(find("dots/*", &data), (Strings{".", "..", ".inner", ".seen", "shown"}));
  const DWORD expected[] = {FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY,
                            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN,
                            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_ARCHIVE};
  for (size_t i = 0; i < data.size(); ++i)
    EXPECT_EQ(data[i].dwFileAttributes, expected[i]) << fs::path(std::u16string(data[i].cFileName));
}

TEST_F(Files, MovesReplaceOnlyWhenAskedAndNeverAFolder) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    int flags;  // -1: MoveFileW
    DWORD error;  // 0: succeeds
    Strings after;  // the folder's entries afterwards
    const char* moved;  // the entry that holds the moved file's text, when it succeeded
  } cases[] = {
      {"a new name", "one.txt", "NEW.txt", -1, 0, {"NEW.txt", "Sub", "two.TXT"}, "NEW.txt"},
      {"only the case of its own name",
       "ONE.TXT",
       "One.Txt",
       -1,
       0,
       {"One.Txt", "Sub", "two.TXT"},
       "One.Txt"},
      {"onto another file, without replacing",
       "one.txt",
       "TWO.txt",
       -1,
       ERROR_ALREADY_EXISTS,
       {"Sub", "one.txt", "two.TXT"},
       nullptr},
      {"onto another file, MoveFileEx without the flag",
       "one.txt",
       "two.txt",
       0,
       ERROR_ALREADY_EXISTS,
       {"Sub", "one.txt", "two.TXT"},
       nullptr},
      {"replacing another file whatever its case",
       "one.txt",
       "Two.txt",
       MOVEFILE_REPLACE_EXISTING,
       0,
       {"Sub", "Two.txt"},
       "Two.txt"},
      {"a folder under a new name",
       "sub",
       "Folder",
       -1,
       0,
       {"Folder", "one.txt", "two.TXT"},
       nullptr},
      {"a file over a folder",
       "one.txt",
       "SUB",
       MOVEFILE_REPLACE_EXISTING,
       ERROR_ACCESS_DENIED,
       {"Sub", "one.txt", "two.TXT"},
       nullptr},
      {"a folder over a file",
       "sub",
       "two.txt",
       MOVEFILE_REPLACE_EXISTING,
       ERROR_ACCESS_DENIED,
       {"Sub", "one.txt", "two.TXT"},
       nullptr},
      {"a missing file",
       "none.txt",
       "three.txt",
       -1,
       ERROR_FILE_NOT_FOUND,
       {"Sub", "one.txt", "two.TXT"},
       nullptr},
      {"into a missing folder",
       "one.txt",
       "nowhere/one.txt",
       -1,
       ERROR_PATH_NOT_FOUND,
       {"Sub", "one.txt", "two.TXT"},
       nullptr},
      {"with a flag it cannot honour",
       "one.txt",
       "three.txt",
       MOVEFILE_DELAY_UNTIL_REBOOT,
       ERROR_INVALID_PARAMETER,
       {"Sub", "one.txt", "two.TXT"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    fs::create_directory(root);
    write("one.txt", "first");
    write("two.TXT", "second");
    fs::create_directory(root / "Sub");
    SetLastError(0);
    const BOOL done = c.flags < 0
                          ? MoveFileW(win(c.from).c_str(), win(c.to).c_str())
                          : MoveFileExW(win(c.from).c_str(), win(c.to).c_str(), DWORD(c.flags));
    EXPECT_EQ(done, c.error == 0);
    if (c.error) {
      EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(names(), c.after);
    if (c.moved) {
      EXPECT_EQ(read(c.moved), "first");
    }
    if (c.error) {
      EXPECT_EQ(read("one.txt"), "first");
    }
  }
}

TEST_F(Files, DeleteRemovesAFileFoundWithoutCaseAndNothingElse) {
  write("Docs/Report.txt", "r");
  write("Docs/Locked.txt", "x");
  fs::permissions(root / "Docs" / "Locked.txt", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(DeleteFileW(win("docs/REPORT.TXT").c_str()));
  EXPECT_FALSE(fs::exists(root / "Docs" / "Report.txt"));
  struct Case {
    std::string name;
    DWORD error;
  } const refused[] = {
      {"Docs/Report.txt", ERROR_FILE_NOT_FOUND},  // gone now
      {"Nowhere/Report.txt", ERROR_PATH_NOT_FOUND},
      {"Docs", ERROR_ACCESS_DENIED},  // a folder
      {"Docs/Locked.txt", ERROR_ACCESS_DENIED},  // read-only
  };
  for (const Case& c : refused) {
    SetLastError(0);
    EXPECT_FALSE(DeleteFileW(win(c.name).c_str())) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(root / "Docs"));
  EXPECT_TRUE(fs::exists(root / "Docs" / "Locked.txt"));
}

TEST_F(Files, CopyTakesTheBytesAndTheReadOnlyMarkAndReplacesOnlyWhenAllowed) {
  write("Docs/Report.txt", "report");
  write("Docs/Old.txt", "old");
  EXPECT_TRUE(CopyFileW(win("docs/report.TXT").c_str(), win("Docs/Copy.txt").c_str(), TRUE));
  EXPECT_EQ(read("Docs/Copy.txt"), "report");
  EXPECT_EQ(names("Docs"), (Strings{"Copy.txt", "Old.txt", "Report.txt"}));
  // An existing target of any case: kept with failIfExists, replaced without it.
  SetLastError(0);
  EXPECT_FALSE(CopyFileW(win("Docs/Report.txt").c_str(), win("docs/OLD.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(read("Docs/Old.txt"), "old");
  EXPECT_TRUE(CopyFileW(win("Docs/Report.txt").c_str(), win("docs/OLD.txt").c_str(), FALSE));
  EXPECT_EQ(read("Docs/Old.txt"), "report");
  EXPECT_EQ(names("Docs"), (Strings{"Copy.txt", "Old.txt", "Report.txt"}));

  // The read-only mark: set and cleared through the attributes, copied along, and a
  // read-only target is not replaced.
  EXPECT_TRUE(SetFileAttributesW(win("docs/report.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesW(win("Docs/Report.txt").c_str()),
            static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(CopyFileW(win("Docs/Report.txt").c_str(), win("Docs/Locked.txt").c_str(), TRUE));
  EXPECT_EQ(GetFileAttributesW(win("Docs/Locked.txt").c_str()),
            static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
  SetLastError(0);
  EXPECT_FALSE(CopyFileW(win("Docs/Old.txt").c_str(), win("Docs/Locked.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(SetFileAttributesW(win("Docs/Report.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(win("Docs/Report.txt").c_str()),
            static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

  struct Case {
    std::string from, to;
    DWORD error;
  } const refused[] = {
      {"Docs/Missing.txt", "Docs/X.txt", ERROR_FILE_NOT_FOUND},
      {"Docs/Report.txt", "Nowhere/X.txt", ERROR_PATH_NOT_FOUND},
      {"Docs", "Folder", ERROR_ACCESS_DENIED},
      {"Docs/Report.txt", "Docs", ERROR_ACCESS_DENIED},
      {"Docs/Report.txt", "docs/report.txt", ERROR_SHARING_VIOLATION},
  };
  for (const Case& c : refused) {
    SetLastError(0);
    EXPECT_FALSE(CopyFileW(win(c.from).c_str(), win(c.to).c_str(), FALSE)) << c.from << " " << c.to;
    EXPECT_EQ(GetLastError(), c.error) << c.from << " " << c.to;
  }
  EXPECT_EQ(read("Docs/Report.txt"), "report");
  SetLastError(0);
  EXPECT_FALSE(SetFileAttributesW(win("Docs/Missing.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The hidden mark is the name's: it stays.
  write("Docs/.Hidden", "");
  EXPECT_TRUE(SetFileAttributesW(win("Docs/.Hidden").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(win("Docs/.Hidden").c_str()),
            static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
}

}  // namespace
