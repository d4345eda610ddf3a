// PathAppendW against paths worked out by hand (the joins and Windows' canonical form), and
// the settings-folder walk a module makes with it: the known folder, one part appended at a
// time and each folder made with CreateDirectoryW, checked on the disk through
// std::filesystem.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>
#include <shlwapi.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "qxwin_test.h"

namespace {

struct Append {
  const char16_t* path;
  const char16_t* more;
  const char16_t* expected;
};

TEST(ShellPaths, AppendJoinsWithOneBackslashAndCanonicalises) {
  const Append cases[] = {
      {u"C:\\Users\\Ann", u"Brivel Graphics", u"C:\\Users\\Ann\\Brivel Graphics"},
      {u"C:\\Users\\Ann\\", u"Scatterly", u"C:\\Users\\Ann\\Scatterly"},
      {u"C:\\Users\\Ann", u"\\Scatterly", u"C:\\Users\\Ann\\Scatterly"},
      {u"/home/ann/.config", u"Brivel Graphics", u"/home/ann/.config\\Brivel Graphics"},
      {u"C:\\Users\\Ann", u"", u"C:\\Users\\Ann"},
      {u"C:\\Users\\Ann", u".", u"C:\\Users\\Ann"},
      {u"C:\\Users\\Ann", u"..", u"C:\\Users"},
      {u"C:\\Users\\Ann", u"..\\..\\..\\..", u"C:\\"},
      {u"C:\\Users\\Ann", u"a\\.\\b\\..\\c", u"C:\\Users\\Ann\\a\\c"},
      {u"/home/ann", u"../../../etc", u"/etc"},
      {u"", u"Scatterly", u"Scatterly"},
  };
  for (const Append& c : cases) {
    WCHAR buffer[MAX_PATH] = {};
    std::char_traits<char16_t>::copy(buffer, c.path, std::char_traits<char16_t>::length(c.path));
    const std::u16string more(c.more);
    ASSERT_TRUE(PathAppendW(buffer, c.more)) << std::string(more.begin(), more.end());
    EXPECT_EQ(std::u16string(buffer), std::u16string(c.expected))
        << std::string(more.begin(), more.end());
  }
}

TEST(ShellPaths, AppendRefusesNullsAndResultsBeyondMaxPath) {
  WCHAR buffer[MAX_PATH] = u"C:\\a";
  SetLastError(0);
  EXPECT_FALSE(PathAppendW(nullptr, u"x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(PathAppendW(buffer, nullptr));
  // "C:\a" (4 units), a backslash and 254 more make 259 units: the terminator fits.
  const std::u16string fits(254, u'x');
  ASSERT_TRUE(PathAppendW(buffer, fits.c_str()));
  EXPECT_EQ(std::u16string(buffer).size(), 259u);
  WCHAR full[MAX_PATH] = u"C:\\a";
  const std::u16string over(255, u'x');
  SetLastError(0);
  EXPECT_FALSE(PathAppendW(full, over.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
  EXPECT_EQ(std::u16string(full), u"C:\\a") << "a refused append leaves the buffer as it was";
}

// The folder walk of a module's settings folders: every missing folder is made, an
// existing one is refused with ERROR_ALREADY_EXISTS and left as it was.
TEST(ShellPaths, AppendedFoldersAreMadeWithCreateDirectory) {
  qxtest::TempFolder root("qxwin-shellpaths");
  const std::u16string rootText = root.path().u16string();
  qxwinSetAppDataFolder(rootText.c_str());
  PWSTR appData = nullptr;
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData), S_OK);
  WCHAR path[MAX_PATH] = {};
  std::char_traits<char16_t>::copy(path, appData, std::char_traits<char16_t>::length(appData));
  CoTaskMemFree(appData);
  for (const char16_t* part : {u"Brivel Graphics", u"Scatterly", u"UserSettings"}) {
    ASSERT_TRUE(PathAppendW(path, part));
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
      ASSERT_TRUE(CreateDirectoryW(path, nullptr));
  }
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "Brivel Graphics" / "Scatterly" /
                                            "UserSettings"));
  SetLastError(0);
  EXPECT_FALSE(CreateDirectoryW(path, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  qxwinSetAppDataFolder(nullptr);
}

}  // namespace
