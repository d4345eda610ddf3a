/*
 * Checks file streams by comparing what they write and read with the raw bytes on disk. A test
 * usually writes through one stream, ends the save by closing, committing or leaving its scope,
 * and then reads the file directly or through a second stream. That order matters, because a save
 * reaches the named file only when it ends with the stream still good. A failed read leaves its
 * output alone and makes the stream bad for good. Two tests fork a child process, one to drop
 * privileges and one to obtain the id of a finished process.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "StreamFixture.h"
#include "host/AIError.h"

namespace {

using QXFileTest = StreamFixture;

TEST_F(QXFileTest, FixedWidthValuesRoundTripInTheirByteOrder) {
  {
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path("v.bin")));
    f.writeInt64(-0x0102030405060708LL);
    f.writeInt32(-123456);
    f.writeInt16(0x1234);
    f.writeInt16BE(0x1234);
    f.writeInt16BE(-2);
    EXPECT_TRUE(f.isGood());
  }
  const std::string bytes = readBytes("v.bin");
  ASSERT_EQ(bytes.size(), 8u + 4 + 2 + 2 + 2);
  // The 16-bit values start at offset 8 + 4 = 12. The same 0x1234 is stored low byte first and
  // then high byte first, and -2 follows as FF FE.
  EXPECT_EQ(bytes.substr(12, 6), std::string("\x34\x12\x12\x34\xFF\xFE", 6));

  QXFile f;
  ASSERT_TRUE(f.openForRead(path("v.bin")));
  int64_t v64 = 0;
  int32_t v32 = 0;
  int16_t a = 0, b = 0, c = 0;
  EXPECT_TRUE(f.readInt64(v64));
  EXPECT_TRUE(f.readInt32(v32));
  EXPECT_TRUE(f.readInt16(a));
  EXPECT_TRUE(f.readInt16BE(b));
  EXPECT_TRUE(f.readInt16BE(c));
  EXPECT_EQ(v64, -0x0102030405060708LL);
  EXPECT_EQ(v32, -123456);
  EXPECT_EQ(a, 0x1234);
  EXPECT_EQ(b, 0x1234);
  EXPECT_EQ(c, -2);
  EXPECT_EQ(f.keptPath()->path, dir / "v.bin");
}

TEST_F(QXFileTest, BigEndianWordsAndSinglePrecisionReals) {
  {
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path("be.bin")));
    f.writeUInt16BE(0xFEDC);
    f.writeUInt32BE(0x01020304u);
    f.writeFloatBE(1.0);  // 0x3F800000
    f.writeFloatBE(3.2);  // the nearest single: 0x404CCCCD
    EXPECT_TRUE(f.good());
  }
  // The length is given because the text holds zero bytes, which would otherwise end it early: 2 +
  // 4 + 4 + 4 = 14.
  EXPECT_EQ(readBytes("be.bin"),
            std::string("\xFE\xDC\x01\x02\x03\x04\x3F\x80\x00\x00\x40\x4C\xCC\xCD", 14));
  QXFile f;
  ASSERT_TRUE(f.openForRead(path("be.bin")));
  // The word is read as signed, so 0xFEDC arrives as -292 and has to be cast back before
  // comparing.
  int16_t word = 0;
  uint32_t u = 0;
  double one = 0, real = 0, past = 42;
  EXPECT_TRUE(f.readInt16BE(word));
  EXPECT_EQ(static_cast<uint16_t>(word), 0xFEDC);
  EXPECT_TRUE(f.readUInt32BE(u));
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_TRUE(f.readFloatBE(one));
  EXPECT_EQ(one, 1.0);
  EXPECT_TRUE(f.readFloatBE(real));
  // Compared with the widened single, since the double 3.2 has bits that were lost when the value
  // was written.
  EXPECT_EQ(real, static_cast<double>(3.2f));
  EXPECT_FALSE(f.readFloatBE(past));  // at the end: unchanged
  EXPECT_EQ(past, 42);
  EXPECT_FALSE(f.good());
}

TEST_F(QXFileTest, TruncatedValueLeavesTheOutputAndEndsTheStream) {
  QXFile f;
  openWith(f, std::string("\x12\x34\x56", 3));
  int16_t be = 0, le = 0;
  EXPECT_TRUE(f.readInt16BE(be));
  EXPECT_EQ(be, 0x1234);
  // The preset shows that a failed read stores neither a zero nor the part it could get.
  int32_t v = 77;
  EXPECT_FALSE(f.readInt32(v));  // one byte left
  EXPECT_EQ(v, 77);
  EXPECT_FALSE(f.isGood());
  EXPECT_FALSE(f.readInt16(le));  // every later read fails
}

TEST_F(QXFileTest, ReadHelpersStartOnTheFirstBytes) {
  QXFile f;
  // The same two bytes come twice, so only the byte order separates the results. A byte lost on
  // opening would turn the first value into 0x1234.
  openWith(f, std::string("\x12\x34\x12\x34", 4));
  int16_t le = 0, be = 0;
  EXPECT_TRUE(f.readInt16(le));
  EXPECT_TRUE(f.readInt16BE(be));
  EXPECT_EQ(le, 0x3412);
  EXPECT_EQ(be, 0x1234);
}

TEST_F(QXFileTest, SkipReadSomeAndReadExact) {
  QXFile f;
  openWith(f, "abcdefgh");
  EXPECT_TRUE(f.skip(0));
  EXPECT_TRUE(f.skip(2));
  char buf[8] = {};
  EXPECT_TRUE(f.readExact(buf, 0));
  EXPECT_TRUE(f.readExact(buf, 2));
  EXPECT_EQ(std::string(buf, 2), "cd");
  // 2 + 2 + 4 uses up all eight bytes. Standing at the end is not yet a failure; asking for one
  // more byte is.
  EXPECT_TRUE(f.skip(4));  // exactly what is left
  EXPECT_EQ(f.readSome(buf, 0), 0u);
  EXPECT_TRUE(f.isGood());
  EXPECT_FALSE(f.skip(1));

  // Each failure gets a new stream on the same file, because a stream that has failed cannot be
  // used for the next check.
  QXFile g;
  ASSERT_TRUE(g.openForRead(path("in.txt")));
  EXPECT_FALSE(g.skip(9));  // one more than the file holds
  EXPECT_EQ(g.readSome(buf, 4), 0u);  // left at the end
  QXFile h;
  ASSERT_TRUE(h.openForRead(path("in.txt")));
  EXPECT_EQ(h.readSome(buf, 8), 8u);
  EXPECT_FALSE(h.readExact(buf, 1));
}

TEST_F(QXFileTest, OpenForReadFailsOnAMissingFileAndKeepsNoPath) {
  QXFile f;
  EXPECT_FALSE(f.openForRead(path("missing.bin")));
  EXPECT_EQ(f.keptPath(), nullptr);
  EXPECT_FALSE(f.isOpen());
}

TEST_F(QXFileTest, OpenForReadWorksOnReadOnlyFiles) {
  writeBytes("ro.bin", "\x01\x02");
  std::filesystem::permissions(dir / "ro.bin", std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
  auto readsBack = [&] {
    QXFile f;
    if (!f.openForRead(path("ro.bin"))) return false;
    int16_t v = 0;
    return f.readInt16BE(v) && v == 0x0102;
  };
  // For an ordinary user the file's permissions apply, so the check can run in this process.
  if (::geteuid() != 0) {
    EXPECT_TRUE(readsBack());
    return;
  }
  // Permissions do not bind the superuser: check as an unprivileged user.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, since a process that has given up its superuser id may no longer
    // change it. The child leaves through _exit so that it does not run the test framework's or
    // the fixture's clean-up. Status 2 means the privileges stayed, 3 that the file is still
    // writable and the check would prove nothing, and 1 that the read failed.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    if (::access((dir / "ro.bin").c_str(), W_OK) == 0) ::_exit(3);
    ::_exit(readsBack() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit status to compare.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(QXFileTest, OpenForReadDoesNotTruncateAndAllowsWriting) {
  writeBytes("rw.bin", "abcd");
  {
    QXFile f;
    ASSERT_TRUE(f.openForRead(path("rw.bin")));
    // Writing starts at the first byte and replaces just two, so "cd" survives. A truncating open
    // would leave "XY" alone.
    f.write("XY", 2);
  }
  EXPECT_EQ(readBytes("rw.bin"), "XYcd");
}

// A save replaces the file only once it is whole: until then, and when a write fails or the
// save is abandoned, the old file stays as it was; no temporary file is left behind.
TEST_F(QXFileTest, SavesReplaceTheFileOnlyWhenComplete) {
  // The folder is listed in no fixed order, so comparing the list works while a single file is
  // expected.
  auto names = [&] {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      found.push_back(e.path().filename().string());
    return found;
  };
  writeBytes("prefs.txt", "old settings\n");
  {
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path("prefs.txt")));
    f.writeLine("new settings");
    EXPECT_EQ(readBytes("prefs.txt"), "old settings\n");  // a save cut here loses nothing
  }
  EXPECT_EQ(readBytes("prefs.txt"), "new settings\n");
  EXPECT_EQ(names(), std::vector<std::string>{"prefs.txt"});

  {
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path("prefs.txt")));
    f.writeLine("half a save");
    char c;
    EXPECT_FALSE(f.readExact(&c, 1));  // the stream fails: the save is not taken
    f.close();
  }
  EXPECT_EQ(readBytes("prefs.txt"), "new settings\n");
  EXPECT_EQ(names(), std::vector<std::string>{"prefs.txt"});

  {
    // A writer that finds its own record bad abandons the save; one that keeps it is told
    // whether the file was replaced.
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path("prefs.txt")));
    f.writeLine("a bad record");
    f.discardWrite();
    EXPECT_FALSE(f.commitWrite());  // nothing open any more
    QXFile g;
    ASSERT_TRUE(g.openForWrite(path("prefs.txt")));
    g.writeLine("kept");
    // The commit comes before the stream's scope ends, and the checks below show that its
    // destruction neither undoes the save nor leaves a temporary file.
    EXPECT_TRUE(g.commitWrite());
  }
  EXPECT_EQ(readBytes("prefs.txt"), "kept\n");
  EXPECT_EQ(names(), std::vector<std::string>{"prefs.txt"});

  QXFile fresh;
  // A save needs no earlier file to replace.
  ASSERT_TRUE(fresh.openForWrite(path("created.txt")));
  fresh.writeIntLine(4);
  fresh.close();
  EXPECT_EQ(readBytes("created.txt"), "4\n");
  // A folder that does not exist is answered with false, whereas a null path throws.
  EXPECT_FALSE(fresh.openForWrite(path("missing/folder.txt")));
}

// Temporary files that killed writes left beside a file (their process is gone) are
// removed when the file is next opened; those of running processes and other names stay.
TEST_F(QXFileTest, TemporaryFilesOfKilledWritesAreRemovedAtTheNextOpen) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  // Waiting matters: a child that has exited but has not been waited for still occupies its
  // process id.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // a process that is no longer running
  const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
  writeBytes("s.txt", "settings");
  // A leftover is named after the file, then ".tmp", the writer's process id, a dash and a number.
  const std::vector<std::string> stale = {"s.txt.tmp" + dead + "-0", "s.txt.tmp" + dead + "-12"};
  // Each name misses the pattern in one respect: its process still runs, the id is not a number,
  // the dash and number are absent, or it belongs to another file.
  const std::vector<std::string> kept = {"s.txt.tmp" + alive + "-3", "s.txt.tmpx-1",
                                         "s.txt.tmp" + dead, "t.txt.tmp" + dead + "-0"};
  for (const auto& names : {stale, kept})
    for (const auto& n : names) writeBytes(n, "part");
  QXFile f;
  ASSERT_TRUE(f.openForRead(path("s.txt")));
  for (const auto& n : stale) EXPECT_FALSE(std::filesystem::exists(dir / n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(dir / n)) << n;
}

TEST_F(QXFileTest, OpeningAnOpenStreamFails) {
  writeBytes("a.bin", "a");
  QXFile f;
  ASSERT_TRUE(f.openForRead(path("a.bin")));
  // The second open does more than fail: it also closes the stream, so the first file can no
  // longer be read through it.
  EXPECT_FALSE(f.openForRead(path("a.bin")));
  EXPECT_FALSE(f.isOpen());
}

TEST_F(QXFileTest, PathErrorsThrowTheSuitesCode) {
  QXFile f;
  EXPECT_THROW(f.openForWrite(nullptr), ai::Error);
  const HostFilePathSuite* suite = sAIFilePath;
  // Taking the suite away forces the error. A try block is used because the code is checked as
  // well as the type, and the pointer is put back afterwards for whatever runs next.
  sAIFilePath = nullptr;
  try {
    f.openForWrite(path("x.bin"));
    ADD_FAILURE() << "no exception";
  } catch (const ai::Error& e) {
    EXPECT_EQ(e.code(), hosterr::kSuiteNotFound);
  }
  sAIFilePath = suite;
}

TEST_F(QXFileTest, NonAsciiPathsAreOpenedFromTheirWideText) {
  QXFile f;
  // The platform code page cannot hold U+4E2D, so this name would not survive a conversion to
  // narrow text. The file is looked for after close(), when the save has taken its final name.
  ASSERT_TRUE(f.openForWrite(host.newPath(dir / u8"r\u00e9glages \u4e2d.txt")));
  f.writeLine("ok");
  f.close();
  EXPECT_TRUE(std::filesystem::exists(dir / u8"r\u00e9glages \u4e2d.txt"));
}

}  // namespace
