// Ink-level presets: the 216-byte file byte for byte, reading back, older and longer files,
// values that cannot be taken, the built-ins and their folder, names proposed and refused.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "TempFolder.h"
#include "host/HostSuites.h"
#include "huefinder/preview/InkLevels.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"

namespace {

using huefinder::InkLevelSettings;

// Checks the ink-level preset code by comparing it with bytes the tests build themselves, so a
// mistake shared by the writer and the reader cannot hide. Files go through QXFile on host paths
// made by the fixture, while plain streams plant and inspect the same files from outside. Settings
// are filled with the defaults before a read, so a value that differs afterwards came from the
// file. The remaining tests cover installing and listing presets, preset names, and the temporary
// folder, with their files kept under the fixture's own folder.
constexpr int32_t kInvalid = hostCode("INVD");

// Big-endian bytes of the test's own making.
struct Bytes {
  std::string data;
  Bytes& u16(int v) {
    data += static_cast<char>((v >> 8) & 0xFF);
    data += static_cast<char>(v & 0xFF);
    return *this;
  }
  Bytes& f32(float v) {
    const auto bits = std::bit_cast<uint32_t>(v);
    // Taking the top byte first gives big-endian output whatever the byte order of the machine
    // running the test.
    for (int shift : {24, 16, 8, 0}) data += static_cast<char>((bits >> shift) & 0xFF);
    return *this;
  }
  // A block of `count` entries: levels (the first 0), then colours.
  Bytes& block(int count, float level, float colour) {
    // A block takes 8 bytes here, then 4 for each further level and 16 for each colour: 8 + 16 +
    // 80 = 104 for five entries.
    u16(count).u16(0).f32(0);
    // The zero level is already written, so this adds count - 1 levels: block(5, 0.5f, ...) stores
    // 0, 0.5, 1, 1.5, 2. The settings leave the zero out, so levels[0] is 0.5 and levels[3] is 2.
    for (int i = 1; i < count; ++i) f32(level * static_cast<float>(i));
    for (int i = 0; i < count * 4; ++i) f32(colour);
    return *this;
  }
};

class InkLevelsTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    const void* procs = nullptr;
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostFilePathSuite, kHostFilePathSuiteVersion, &procs), 0);
    sAIFilePath = static_cast<const HostFilePathSuite*>(procs);
  }
  void TearDown() override {
    // Paths are disposed of through the suite, so this has to come before the suite is released
    // and its pointer cleared.
    for (HostFilePath p : paths) sAIFilePath->DisposeFilePath(p);
    host.basicSuite()->ReleaseSuite(kHostFilePathSuite, kHostFilePathSuiteVersion);
    sAIFilePath = nullptr;
    qxtest::HostSuiteTest::TearDown();
  }
  std::filesystem::path file(const std::string& name) { return dir.path() / name; }
  // The fixture keeps the handle and disposes of it in TearDown; callers must not do so
  // themselves.
  HostFilePath hostPath(const std::filesystem::path& p) {
    HostFilePath h = nullptr;
    EXPECT_EQ(sAIFilePath->NewFilePath(reinterpret_cast<const char*>(p.u8string().c_str()), &h), 0);
    paths.push_back(h);
    return h;
  }
  std::vector<HostFilePath> paths;
  // Binary mode matters here and in put(): a text stream may translate line ends and change the
  // bytes being compared.
  std::string bytesOf(const std::string& name) {
    std::ifstream in(file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void put(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so it is closed at the end of the statement and the bytes can be
    // read by the next one.
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  int32_t write(const std::string& name, const InkLevelSettings& s) {
    QXFile f;
    EXPECT_TRUE(f.openForWrite(hostPath(file(name))));
    const int32_t r = huefinder::writeInkLevels(s, f);
    // The commit comes before the return, so a caller can look at the finished file straight away.
    EXPECT_TRUE(f.commitWrite());
    return r;
  }
  // Returns the reader's code unchecked, so that a test can expect a refusal. What `s` held before
  // the call shows which fields the file left alone.
  int32_t read(const std::string& name, InkLevelSettings& s) {
    QXFile f;
    EXPECT_TRUE(f.openForRead(hostPath(file(name))));
    return huefinder::readInkLevels(s, f);
  }

  qxtest::TempFolder dir{"qx-huefinder-presets"};
};

TEST_F(InkLevelsTest, TheDefaultsAreWrittenAs216BigEndianBytes) {
  ASSERT_EQ(write("d.HUE", huefinder::defaultInkLevels()), 0);
  Bytes want;
  // Four 16-bit words make an 8-byte header, the second being the version and the third holding
  // the blend flag. With two blocks of 104 bytes the file comes to 216.
  want.u16(1).u16(2).u16(0).u16(0).u16(5).u16(0).f32(0);
  for (float v : {2.5f, 3.2f, 3.6f, 4.0f}) want.f32(v);
  // The rows do not follow the colours, which are four values each: 0 0 0 0, then 0 0 0 0.5, then
  // 0.25 0 1 0, and so on.
  for (float v : {0.f, 0.f, 0.f, 0.f, 0.f,  0.f, 0.f, 0.5f, 0.25f, 0.f,
                  1.f, 0.f, 0.f, 1.f, 0.5f, 0.f, 0.f, 0.5f, 1.f,   0.f})
    want.f32(v);
  want.u16(5).u16(0).f32(0);
  for (float v : {0.004f, 0.03f, 0.97f, 1.0f}) want.f32(v);
  for (float v : {0.f, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 0.f,
                  0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 0.25f})
    want.f32(v);
  ASSERT_EQ(want.data.size(), 216u);
  EXPECT_EQ(bytesOf("d.HUE"), want.data);
  // Levels are the single-precision constants widened.
  EXPECT_EQ(huefinder::defaultInkLevels().composite.levels[1], 3.200000047683716);
  EXPECT_EQ(huefinder::defaultInkLevels().perInk.levels[0], 0.004000000189989805);
}

TEST_F(InkLevelsTest, APresetReadsBackAndAVersionOneFileOnlySetsTheComposite) {
  InkLevelSettings s = huefinder::defaultInkLevels();
  s.blend = 1;
  s.composite.levels[2] = 3.3;
  s.perInk.colours[4][1] = 0.7;
  ASSERT_EQ(write("p.HUE", s), 0);
  InkLevelSettings back = huefinder::defaultInkLevels();
  ASSERT_EQ(read("p.HUE", back), 0);
  EXPECT_EQ(back.blend, 1);
  // The file holds single precision, so 3.3 comes back as 3.3f widened, which is not equal to the
  // double 3.3.
  EXPECT_EQ(back.composite.levels[2], static_cast<double>(3.3f));
  EXPECT_EQ(back.perInk.colours[4][1], static_cast<double>(0.7f));

  put("v1.HUE", Bytes{}.u16(1).u16(1).u16(0x0100).u16(0).block(5, 0.5f, 0.25f).data);
  InkLevelSettings old = huefinder::defaultInkLevels();
  ASSERT_EQ(read("v1.HUE", old), 0);
  EXPECT_EQ(old.blend, 0);  // only bit 0 of the low byte
  EXPECT_EQ(old.composite.levels[0], 0.5);
  EXPECT_EQ(old.composite.levels[3], 2.0);
  EXPECT_EQ(old.composite.colours[3][2], 0.25);
  // A version 1 file ends after one block, so the per-ink levels keep what the caller put in.
  EXPECT_EQ(old.perInk.levels[0], huefinder::defaultInkLevels().perInk.levels[0]);
}

TEST_F(InkLevelsTest, LongBlocksGiveTheirFirstFiveAndBadValuesAreRefused) {
  // Seven entries in the composite block; the per-ink block after it is still found.
  put("long.HUE",
      Bytes{}.u16(1).u16(2).u16(0).u16(0).block(7, 0.5f, 0.5f).block(5, 0.1f, 0.75f).data);
  InkLevelSettings s = huefinder::defaultInkLevels();
  ASSERT_EQ(read("long.HUE", s), 0);
  EXPECT_EQ(s.composite.levels[3], 2.0);
  EXPECT_EQ(s.composite.colours[4][3], 0.5);
  // The long block is 8 + 24 + 112 = 144 bytes. Its two extra levels and two extra colours must be
  // skipped, or these values would be read from the wrong place.
  EXPECT_EQ(s.perInk.levels[1], static_cast<double>(0.1f * 2));
  EXPECT_EQ(s.perInk.colours[0][0], 0.75);

  struct Case {
    const char* name;
    std::string bytes;
    int32_t result;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only a wrong version, missing bytes or a value that is not a number gives an error. Finite
  // values out of range are accepted and brought into range.
  const Case cases[] = {
      {"version 0", Bytes{}.u16(1).u16(0).u16(0).u16(0).block(5, 0.5f, 0.5f).data, kInvalid},
      {"cut short", Bytes{}.u16(1).u16(2).u16(0).u16(0).u16(5).data, kInvalid},
      {"a level not a number", Bytes{}.u16(1).u16(1).u16(0).u16(0).block(5, nan, 0.5f).data,
       kInvalid},
      {"colours out of range", Bytes{}.u16(1).u16(1).u16(0).u16(0).block(5, 0.5f, 7.f).data, 0},
      {"falling levels", Bytes{}.u16(1).u16(1).u16(0).u16(0).block(5, -1.f, 0.5f).data, 0},
      {"huge levels", Bytes{}.u16(1).u16(1).u16(0).u16(0).block(5, 1e30f, 0.5f).data, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("case.HUE", c.bytes);
    InkLevelSettings r = huefinder::defaultInkLevels();
    EXPECT_EQ(read("case.HUE", r), c.result);
    // These checks run after refused reads too, so a failed read must also leave usable settings.
    for (const auto& colour : r.composite.colours)
      for (double v : colour) EXPECT_TRUE(v >= 0 && v <= 1);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(std::isfinite(r.composite.levels[i]));
      // Levels are kept at least 0.001 apart; asking for 0.0009 leaves room for rounding.
      EXPECT_GE(r.composite.levels[i], i == 0 ? 0.001 : r.composite.levels[i - 1] + 0.0009);
      // Coverage is held in 16 bits at 255 units per full ink, so 65535 / 255 = 257 is the
      // ceiling, plus a little for the steps between levels.
      EXPECT_LE(r.composite.levels[i], 257.01);
    }
  }
}

TEST_F(InkLevelsTest, TheBuiltInsAreInstalledOnlyIntoANewFolder) {
  const auto presets = huefinder::builtInInkPresets();
  ASSERT_EQ(presets.size(), 9u);
  EXPECT_STREQ(presets[2].fileName, "Flexo 3% cut-off.HUE");
  EXPECT_EQ(presets[2].settings.perInk.levels[1], static_cast<double>(0.03f));
  EXPECT_EQ(presets[5].settings.blend, 1);
  EXPECT_EQ(presets[5].settings.perInk.colours[0][3], 1.0);  // K-: full black first
  EXPECT_EQ(presets[7].settings.composite.levels[0], static_cast<double>(1.97f));
  EXPECT_EQ(presets[6].settings.composite.colours[1][0], static_cast<double>(0.8081330060958862f));

  ASSERT_TRUE(huefinder::installInkCoveragePresets(dir.path()));
  const std::filesystem::path folder = dir.path() / "Ink Coverage";
  EXPECT_EQ(huefinder::listInkPresets(folder).size(), 9u);
  EXPECT_EQ(std::filesystem::file_size(folder / "Separations (+).HUE"), 216u);
  // A deleted built-in stays deleted; a new folder gets all nine again.
  std::filesystem::remove(folder / "Flexo 1% cut-off.HUE");
  // False means that nothing was installed because the folder already exists, even though one
  // preset is missing from it.
  EXPECT_FALSE(huefinder::installInkCoveragePresets(dir.path()));
  EXPECT_EQ(huefinder::listInkPresets(folder).size(), 8u);
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(huefinder::installInkCoveragePresets(dir.path()));
  EXPECT_EQ(huefinder::listInkPresets(folder).size(), 9u);
  InkLevelSettings s = huefinder::defaultInkLevels();
  QXFile f;
  ASSERT_TRUE(f.openForRead(hostPath(folder / "U.S. Newsprint (SNAP 2007).HUE")));
  ASSERT_EQ(huefinder::readInkLevels(s, f), 0);
  // The default here is 3.6, so 2.17 can only have come from the installed file.
  EXPECT_EQ(s.composite.levels[2], static_cast<double>(2.17f));
  EXPECT_EQ(s.perInk.colours[4][3], 1.0);
}

TEST_F(InkLevelsTest, ListingTakesOnlyPresetFilesAndNamesAreProposedAndChecked) {
  put("notes.txt", "text");
  // Two bytes are no valid preset, yet the file is listed: listing goes by name and file type, not
  // by content.
  put("Mine.HUE", Bytes{}.u16(1).data);
  std::filesystem::create_directory(file("Folder.HUE"));
  EXPECT_EQ(huefinder::listInkPresets(dir.path()), (std::vector<std::u16string>{u"Mine"}));

  std::vector<std::u16string> names = {u"A", u"B", u"C"};
  // The number tried first is the count of names plus one, so three names give 4.
  EXPECT_EQ(huefinder::proposePresetName(names, "Untitled Preset %u"), u"Untitled Preset 4");
  // Four names now make 5 the first try; it is taken, so the proposal moves on to 6.
  names.push_back(u"Untitled Preset 5");
  EXPECT_EQ(huefinder::proposePresetName(names, "Untitled Preset %u"), u"Untitled Preset 6");
  names = {u"A", u"B", u"Untitled Preset 4"};
  EXPECT_EQ(huefinder::proposePresetName(names, "Untitled Preset %u"), u"Untitled Preset 5");

  struct Case {
    std::u16string name;
    bool safe;
  };
  // Device names are refused in any case and with an extension, but "Console" passes because only
  // the whole stem counts.
  const Case cases[] = {
      {u"Press 1", true},      {u"", false},          {u"a/b", false},
      {u"a\\b", false},        {u"..", false},        {u"x..y", false},
      {u"C:", false},          {u"tab\there", false}, {u"end.", false},
      {u"end ", false},        {u"con", false},       {u"LPT1.txt", false},
      {u"HFNLastUsed", false}, {u"Console", true},    {std::u16string(256, u'a'), false}};
  for (const Case& c : cases)
    EXPECT_EQ(huefinder::isSafePresetName(c.name), c.safe)
        << std::string(c.name.begin(), c.name.end());
}

TEST_F(InkLevelsTest, TheTemporaryFolderIsRemovedOnlyBelowARealRoamingFolder) {
  const std::filesystem::path roaming = dir.path() / "Roaming";
  const std::filesystem::path temp = huefinder::getHuefinderTempFolder(roaming);
  ASSERT_EQ(temp, roaming / "Brivel Graphics" / "Huefinder" / "Temp");
  ASSERT_TRUE(std::filesystem::is_directory(temp));
  // Gives the later removal a folder that is not empty.
  std::ofstream(temp / "left.txt") << "x";
  EXPECT_TRUE(huefinder::getHuefinderTempFolder("relative").empty());
  EXPECT_FALSE(huefinder::clearHuefinderTempFolder("relative"));

  // Through a link the removal would reach elsewhere: refused, the target kept.
  const std::filesystem::path elsewhere = dir.path() / "Elsewhere";
  std::filesystem::create_directories(elsewhere / "Temp");
  std::ofstream(elsewhere / "Temp" / "keep.txt") << "x";
  const std::filesystem::path linked = dir.path() / "Linked";
  std::filesystem::create_directories(linked / "Brivel Graphics");
  // The link stands in the middle of the path and the Temp below it is a real folder, so checking
  // the last component alone would not notice it.
  std::filesystem::create_directory_symlink(elsewhere, linked / "Brivel Graphics" / "Huefinder");
  EXPECT_FALSE(huefinder::clearHuefinderTempFolder(linked));
  EXPECT_TRUE(std::filesystem::exists(elsewhere / "Temp" / "keep.txt"));

  EXPECT_TRUE(huefinder::clearHuefinderTempFolder(roaming));
  EXPECT_FALSE(std::filesystem::exists(temp));
  // Only Temp goes; the folders above it stay.
  EXPECT_TRUE(std::filesystem::exists(roaming / "Brivel Graphics" / "Huefinder"));
  EXPECT_TRUE(huefinder::clearHuefinderTempFolder(roaming));  // gone already
}

}  // namespace
