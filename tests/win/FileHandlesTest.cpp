// File handles as Windows has them: dispositions, share modes between opens, reads and
// writes at the pointer or an overlapped offset, sizes and times; and file times as
// calendar dates. The disk is checked through std::filesystem and the dates through the C
// library's own calendar, independently of the calls under test.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Files are prepared and checked through the standard library, with slash-separated names relative
// to a temporary root; only open() goes through the calls under test.
class FileHandles : public ::testing::Test {
 protected:
  // Replaces what the file held. The stream is a temporary, so it is closed and its text written
  // out by the end of the statement, before a handle is opened on it.
  void write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, just like an empty one.
  std::string read(const std::string& relative) {
    std::ifstream in(root / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Each char is widened on its own, so the relative names must be plain ASCII.
  std::u16string win(const std::string& relative) {
    std::u16string out = root.u16string() + u"\\";
    for (char c : relative) out += c == '/' ? u'\\' : char16_t(c);
    return out;
  }
  HANDLE open(const std::string& name, DWORD access, DWORD share, DWORD disposition,
              DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return CreateFileW(win(name).c_str(), access, share, nullptr, disposition, flags, nullptr);
  }
  // Must stay declared before root, whose initializer calls folder.path().
  qxtest::TempFolder folder{"qxwin-handles"};
  const fs::path root = folder.path();
};

constexpr DWORD kRW = GENERIC_READ | GENERIC_WRITE;

TEST_F(FileHandles, DispositionsDecideWhatAnExistingOrMissingFileMeans) {
  struct Case {
    const char* name;
    DWORD disposition;
    DWORD access;
    bool opens;
    DWORD error;  // the last error after the call
    const char* contents;  // the file afterwards; null when there is none
  } const cases[] = {
      {"Docs/Old.txt", CREATE_NEW, kRW, false, ERROR_FILE_EXISTS, "old"},
      {"Docs/new1.txt", CREATE_NEW, kRW, true, ERROR_SUCCESS, ""},
      {"docs/OLD.TXT", OPEN_EXISTING, GENERIC_READ, true, ERROR_SUCCESS, "old"},
      {"Docs/missing.txt", OPEN_EXISTING, GENERIC_READ, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"Nowhere/missing.txt", OPEN_ALWAYS, kRW, false, ERROR_PATH_NOT_FOUND, nullptr},
      {"Docs/old.txt", OPEN_ALWAYS, kRW, true, ERROR_ALREADY_EXISTS, "old"},
      {"Docs/new2.txt", OPEN_ALWAYS, kRW, true, ERROR_SUCCESS, ""},
      {"Docs/Old.txt", TRUNCATE_EXISTING, GENERIC_READ, false, ERROR_INVALID_PARAMETER, "old"},
      {"Docs/Old.txt", 0, kRW, false, ERROR_INVALID_PARAMETER, "old"},
      {"Docs/Locked.txt", OPEN_EXISTING, kRW, false, ERROR_ACCESS_DENIED, "lock"},
      {"Docs/Locked.txt", OPEN_EXISTING, GENERIC_READ, true, ERROR_SUCCESS, "lock"},
      {"Docs", OPEN_EXISTING, GENERIC_READ, false, ERROR_ACCESS_DENIED, nullptr},
      {"Docs/Trunc.txt", TRUNCATE_EXISTING, GENERIC_WRITE, true, ERROR_SUCCESS, ""},
      {"Docs/Always.txt", CREATE_ALWAYS, GENERIC_WRITE, true, ERROR_ALREADY_EXISTS, ""},
  };
  for (const Case& c : cases) {
    // The files are written afresh in every round because cases such as TRUNCATE_EXISTING and
    // CREATE_ALWAYS empty them.
    write("Docs/Old.txt", "old");
    write("Docs/Trunc.txt", "trunc");
    write("Docs/Always.txt", "always");
    write("Docs/Locked.txt", "lock");
    // Owner-read permission is what makes the read-write open of this file end in
    // ERROR_ACCESS_DENIED. It is lifted at the end of the round, since the next round writes the
    // file again.
    fs::permissions(root / "Docs/Locked.txt", fs::perms::owner_read);
    // A marker no case expects: a successful open must itself set the last error to ERROR_SUCCESS,
    // not just leave it alone.
    SetLastError(12345);
    HANDLE h = open(c.name, c.access, 0, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.name << " " << c.disposition;
    EXPECT_EQ(GetLastError(), c.error) << c.name << " " << c.disposition;
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    if (c.contents) {
      std::string onDisk = c.name;
      // These two cases open the file under another spelling. The standard library may tell case
      // apart, so the check goes back to the name on disk.
      if (onDisk == "docs/OLD.TXT" || onDisk == "Docs/old.txt") onDisk = "Docs/Old.txt";
      EXPECT_EQ(read(onDisk), c.contents) << c.name;
    } else if (std::string(c.name) != "Docs") {
      // A refused open must not leave a new file behind. Docs is left out because it is a folder
      // that does exist.
      EXPECT_FALSE(fs::exists(root / c.name)) << c.name;
    }
    fs::permissions(root / "Docs/Locked.txt", fs::perms::owner_all);
  }
  // A new file keeps the spelling its caller gave; a folder opens for its data only with
  // backup semantics.
  HANDLE h = open("Docs/MiXed.Txt", GENERIC_WRITE, 0, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(fs::exists(root / "Docs/MiXed.Txt"));
  h = open("Docs", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(h));
  SetLastError(0);
  EXPECT_FALSE(CloseHandle(h));  // closed already
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Sharing is checked both ways: the second access must fit the first share mode, and the first
// access must fit the second. With {W, SR, R, SR} the first handle lets others read, but the
// second does not share the writing already under way, so it fails; adding SW to the second share
// mode lets it in. An open that asks for no access passes even with share mode 0.
TEST_F(FileHandles, SecondOpensMustFitTheShareModesOfTheFirst) {
  write("Data.bin", "data");
  constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE;
  constexpr DWORD SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  struct Case {
    DWORD access1, share1, access2, share2;
    bool second;  // whether the second open succeeds
  } const cases[] = {
      {R, SR, R, SR, true},       {R, 0, R, SR, false},
      {R, SR, W, SR | SW, false}, {R, SR | SW, W, SR, true},
      {W, SR, R, SR, false},      {W, SR, R, SR | SW, true},
      {R, SR, 0, 0, true},        {kRW, SR | SW, kRW, SR | SW, true},
  };
  for (const Case& c : cases) {
    HANDLE first = open("Data.bin", c.access1, c.share1, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    SetLastError(0);
    // The other spelling must still be recognised as the same file, or no conflict would be found.
    HANDLE second = open("data.BIN", c.access2, c.share2, OPEN_EXISTING);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.second)
        << c.access1 << "/" << c.share1 << " then " << c.access2 << "/" << c.share2;
    if (second != INVALID_HANDLE_VALUE) {
      CloseHandle(second);
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    CloseHandle(first);
  }
  // Deleting and renaming need FILE_SHARE_DELETE from every open.
  HANDLE held = open("Data.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  SetLastError(0);
  EXPECT_FALSE(DeleteFileW(win("Data.bin").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(MoveFileW(win("Data.bin").c_str(), win("Moved.bin").c_str()));
  write("Other.bin", "other");
  // Replacing Data.bin would remove it while it is held open, so this is refused like the delete;
  // the read below confirms that its contents survived.
  EXPECT_FALSE(
      MoveFileExW(win("Other.bin").c_str(), win("Data.bin").c_str(), MOVEFILE_REPLACE_EXISTING));
  CloseHandle(held);
  EXPECT_EQ(read("Data.bin"), "data");
  held = open("Data.bin", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING);
  EXPECT_TRUE(MoveFileW(win("Data.bin").c_str(), win("Moved.bin").c_str()));
  CloseHandle(held);
  EXPECT_EQ(read("Moved.bin"), "data");
}

TEST_F(FileHandles, ReadsAndWritesMoveThePointerAndOverlappedOffsetsChooseThePlace) {
  HANDLE h = open("Out.bin", kRW, 0, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
  EXPECT_EQ(n, 11u);
  LARGE_INTEGER size{};
  EXPECT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size.QuadPart, 11);
  // An overlapped write at offset 6 replaces "world".
  OVERLAPPED at{};
  at.Offset = 6;
  EXPECT_TRUE(WriteFile(h, "there", 5, &n, &at));
  // Read through a separate stream while the handle is still open: the written bytes are visible
  // before any flush or close.
  EXPECT_EQ(read("Out.bin"), "hello there");
  LARGE_INTEGER to{}, now{};
  // Rewinding explicitly keeps the next read independent of where the two writes left the pointer.
  to.QuadPart = 0;
  EXPECT_TRUE(SetFilePointerEx(h, to, &now, FILE_BEGIN));
  char buffer[32] = {};
  EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));
  EXPECT_EQ(std::string(buffer, n), "hello there");
  EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));  // the end: success, none
  EXPECT_EQ(n, 0u);
  // Past the end, a read at an overlapped offset fails with ERROR_HANDLE_EOF, whereas the read at
  // the pointer above succeeded with a count of 0.
  at.Offset = 50;
  SetLastError(0);
  EXPECT_FALSE(ReadFile(h, buffer, 4, &n, &at));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HANDLE_EOF));
  // The file has 11 bytes, so three back from the end is offset 8, and the two bytes there are the
  // "er" of "there".
  to.QuadPart = -3;
  EXPECT_TRUE(SetFilePointerEx(h, to, &now, FILE_END));
  EXPECT_EQ(now.QuadPart, 8);
  EXPECT_TRUE(ReadFile(h, buffer, 2, &n, nullptr));
  EXPECT_EQ(std::string(buffer, n), "er");
  // The last read left the pointer at 10, so moving by -100 would land at -90, before the start.
  to.QuadPart = -100;
  SetLastError(0);
  EXPECT_FALSE(SetFilePointerEx(h, to, &now, FILE_CURRENT));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_TRUE(FlushFileBuffers(h));
  CloseHandle(h);

  // A handle does only what it was opened for.
  h = open("Out.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  SetLastError(0);
  EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Flushing needs write access too, so it fails on this read-only handle.
  EXPECT_FALSE(FlushFileBuffers(h));
  CloseHandle(h);
  h = open("Out.bin", GENERIC_WRITE, 0, OPEN_EXISTING);
  EXPECT_FALSE(ReadFile(h, buffer, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(h);
  EXPECT_EQ(read("Out.bin"), "hello there");
  SetLastError(0);
  EXPECT_FALSE(ReadFile(h, buffer, 1, &n, nullptr));  // closed
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A FILETIME counts 100-nanosecond units since 1601-01-01 UTC in two 32-bit halves; joining them
// allows plain arithmetic.
uint64_t value(const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }
FILETIME fileTimeOf(uint64_t v) { return FILETIME{DWORD(v & 0xFFFFFFFFu), DWORD(v >> 32)}; }

TEST_F(FileHandles, FileTimesAreTheLastWriteAndReadAsCalendarDates) {
  write("Dated.txt", "x");
  // 2020-01-01 00:00:00.250 UTC.
  const timespec times[2] = {{1577836800, 250000000}, {1577836800, 250000000}};
  // Sets access and modification time through the system call, so the expected value does not come
  // from the code under test.
  ASSERT_EQ(utimensat(AT_FDCWD, (root / "Dated.txt").c_str(), times, 0), 0);
  HANDLE h = open("dated.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  FILETIME created{}, written{};
  EXPECT_TRUE(GetFileTime(h, &created, nullptr, &written));
  CloseHandle(h);
  // 1577836800 s plus the 11644473600 s from 1601 to 1970 gives 13222310400 s; times 10,000,000
  // units, plus 2,500,000 for the 250 ms.
  EXPECT_EQ(value(written), 132223104002500000ull);
  EXPECT_EQ(value(created), value(written));
  SYSTEMTIME st{};
  EXPECT_TRUE(FileTimeToSystemTime(&written, &st));
  EXPECT_EQ(st.wYear, 2020);
  EXPECT_EQ(st.wMonth, 1);
  EXPECT_EQ(st.wDay, 1);
  EXPECT_EQ(st.wDayOfWeek, 3);  // a Wednesday
  EXPECT_EQ(st.wMilliseconds, 250);

  // The ends of the range: the first instant (a Monday) and the largest time.
  FILETIME t = fileTimeOf(0);
  EXPECT_TRUE(FileTimeToSystemTime(&t, &st));
  EXPECT_EQ(std::tuple(st.wYear, st.wMonth, st.wDay, st.wDayOfWeek), std::tuple(1601, 1, 1, 1));
  // The largest value with the top bit clear. It ends in .4775807 s, and the milliseconds are cut
  // off to 477; one unit more sets the top bit and is refused below.
  t = fileTimeOf(0x7FFFFFFFFFFFFFFFull);
  EXPECT_TRUE(FileTimeToSystemTime(&t, &st));
  EXPECT_EQ(
      std::tuple(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds),
      std::tuple(30828, 9, 14, 2, 48, 5, 477));
  t = fileTimeOf(0x8000000000000000ull);
  SetLastError(0);
  EXPECT_FALSE(FileTimeToSystemTime(&t, &st));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // Instants spread over five centuries against the C library's calendar; leap days and
  // year ends among them.
  std::mt19937_64 random(7);
  // Seconds since 1970, negative before it. Among them are the last second of 1601-01-01, both
  // ends of 2000-02-29, the last second of February 28 in 2100, which is no leap year, and the
  // last second of 1999.
  std::vector<int64_t> seconds = {-11644473600 + 86399, 951782400, 951868799, 4107542399,
                                  -2208988800,          946684799};  // 1601, 2000 leap day, ...
  // The fixed seed gives the same instants on every run. They start at 1601-01-02 and spread over
  // 16,000,000,000 s, about 507 years.
  for (int i = 0; i < 200; ++i)
    seconds.push_back(int64_t(random() % 16000000000ull) - 11644473600 + 86400);
  for (int64_t s : seconds) {
    const time_t tt = time_t(s);
    struct tm g {};
    ASSERT_NE(gmtime_r(&tt, &g), nullptr);
    // Moves the start from 1970 to 1601 and turns seconds into units. The extra 1234567 units are
    // 0.1234567 s, hence the 123 ms expected below.
    t = fileTimeOf(uint64_t(s + 11644473600) * 10000000ull + 1234567);
    ASSERT_TRUE(FileTimeToSystemTime(&t, &st));
    EXPECT_EQ(std::tuple(int(st.wYear), int(st.wMonth), int(st.wDay), int(st.wDayOfWeek),
                         int(st.wHour), int(st.wMinute), int(st.wSecond), int(st.wMilliseconds)),
              std::tuple(g.tm_year + 1900, g.tm_mon + 1, g.tm_mday, g.tm_wday, g.tm_hour, g.tm_min,
                         g.tm_sec, 123))
        << s;
  }
}

TEST_F(FileHandles, LocalFileTimesMoveByTheZonesOffset) {
  const char* saved = getenv("TZ");
  // Copied before the first setenv, which may invalidate the pointer from getenv. Afterwards saved
  // serves only to tell an unset TZ from one that was set.
  const std::string before = saved ? saved : "";
  struct Case {
    const char* zone;
    // POSIX zone strings count hours west of UTC, so the sign is reversed: QXT-2 is two hours
    // ahead.
    int64_t hours;
  } const cases[] = {{"QXT-2", 2}, {"QXT+5", -5}, {"UTC0", 0}};
  const uint64_t base = 132223104000000000ull;
  for (const Case& c : cases) {
    setenv("TZ", c.zone, 1);
    // The C library takes up a changed TZ for certain only after tzset, so it follows every change
    // here, including the final restore.
    tzset();
    FILETIME utc = fileTimeOf(base), local{};
    EXPECT_TRUE(FileTimeToLocalFileTime(&utc, &local)) << c.zone;
    // One hour is 36,000,000,000 units. For QXT+5 the unsigned difference wraps around, and the
    // cast turns it back into minus five hours.
    EXPECT_EQ(int64_t(value(local) - base), c.hours * 36000000000) << c.zone;
  }
  setenv("TZ", "QXT+5", 1);
  tzset();
  // 1000 units are 100 microseconds after the start of 1601; taking five hours off would go below
  // zero, which a file time cannot hold.
  FILETIME early = fileTimeOf(1000), local{};
  EXPECT_FALSE(FileTimeToLocalFileTime(&early, &local));  // before the first instant
  if (saved) setenv("TZ", before.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
