// Contour maps, point edits, and the binary forms of contours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/PMemory.h"
#include "plugin_base/QXFile.h"
#include "HostSuiteFixture.h"
#include "vestora/helpers/Contour.h"

namespace vestora {
namespace {

ContourCurve curveOf(std::vector<ContourPoint16> pts) {
  ContourCurve c{};
  c.pointCount = static_cast<int16_t>(pts.size());
  std::copy(pts.begin(), pts.end(), c.points);
  return c;
}

TEST(Contour, Maps) {
  uint8_t map[256];
  buildContourMap(curveOf({{0, 0}, {255, 255}}), map);
  EXPECT_TRUE(isIdentityMap(map));
  buildContourMap(curveOf({{0, 64}, {255, 192}}), map);
  EXPECT_EQ(map[0], 64);
  EXPECT_EQ(map[255], 192);
  EXPECT_EQ(map[128], 128);  // a straight line
  buildContourMap(curveOf({{0, 0}, {128, 200}, {255, 255}}), map);
  EXPECT_EQ(map[128], 200);
  for (int i = 129; i < 255; ++i) EXPECT_LE(map[i], 255);
  for (int i = 1; i < 128; ++i) EXPECT_GE(map[i], map[i - 1]);  // rises smoothly
  buildContourMap(curveOf({{40, 30}, {200, 220}}), map);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(map[i], 30);
  for (int i = 200; i < 256; ++i) EXPECT_EQ(map[i], 220);
  // A hidden interior point takes no part.
  uint8_t withHidden[256];
  buildContourMap(curveOf({{0, 0}, {0, 0}, {255, 255}}), withHidden);
  EXPECT_TRUE(isIdentityMap(withHidden));

  // Damaged curves from files: points out of order or on one input, and points far
  // outside the range, still give a map of levels (no NaN or overflowing conversion).
  for (const ContourCurve& damaged :
       {curveOf({{0, 0}, {200, 10}, {200, 250}, {100, 30}, {255, 255}}),
        curveOf({{0, 0}, {10, 32000}, {20, -32000}, {30, 32000}, {255, 255}}),
        curveOf({{0, 0}, {5, 0}, {5, 0}, {5, 255}, {255, 255}})}) {
    uint8_t levels[256];
    buildContourMap(damaged, levels);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[255], 255);
  }
}

TEST(Contour, PointEdits) {
  ContourCurve c = curveOf({{0, 0}, {100, 120}, {255, 255}});
  EXPECT_FALSE(setContourPoint(c, 1, 253, 100));  // past the next point's input - 4
  EXPECT_FALSE(setContourPoint(c, 1, 50, 300));
  EXPECT_TRUE(setContourPoint(c, 1, 251, 100));
  EXPECT_TRUE(setContourPoint(c, 0, -5, 400));
  EXPECT_EQ(c.points[0].input, 0);
  EXPECT_EQ(c.points[0].output, 255);
  EXPECT_TRUE(setContourPoint(c, 2, 240, -1));  // the last point stays 4 past its neighbour
  EXPECT_EQ(c.points[2].input, 255);
  EXPECT_EQ(c.points[2].output, 0);

  ContourCurve h = curveOf({{0, 0}, {60, 70}, {0, 0}, {200, 190}, {255, 255}});
  int selected = 3;
  EXPECT_FALSE(removeHiddenContourPoints(h, selected));
  EXPECT_EQ(h.pointCount, 4);
  EXPECT_EQ(selected, 2);
  h.points[2] = {0, 0};
  EXPECT_TRUE(removeHiddenContourPoints(h, selected));
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(h.pointCount, 3);
}

class ContourFiles : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    dir = std::filesystem::temp_directory_path() / ("qx_contour_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_EQ(sAIFilePath->NewFilePath((dir / "c.bin").c_str(), &path), 0);
  }
  void TearDown() override {
    sAIFilePath->DisposeFilePath(path);
    std::filesystem::remove_all(dir);
    HostSuiteTest::TearDown();
  }
  std::filesystem::path dir;
  HostFilePath path = nullptr;
};

TEST_F(ContourFiles, SettingReadsBackWhatItWrote) {
  ContourSetting written;
  written.enabled = true;
  written.curve = curveOf({{0, 10}, {90, 160}, {255, 240}});
  buildContourMap(written.curve, written.map);
  {
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path));
    ASSERT_TRUE(writeContourSetting(written, f));
  }
  // 2 + (6 + 4 * 3) + 256 bytes; the curve is a big-endian curves block.
  EXPECT_EQ(std::filesystem::file_size(dir / "c.bin"), 2u + 18u + 256u);
  ContourSetting read;
  QXFile f;
  ASSERT_TRUE(f.openForRead(path));
  ASSERT_TRUE(readContourSetting(f, read));
  EXPECT_TRUE(read.enabled);
  EXPECT_EQ(read.curve.pointCount, 3);
  EXPECT_EQ(read.curve.points[1].input, 90);
  EXPECT_EQ(read.curve.points[1].output, 160);
  EXPECT_EQ(0, std::memcmp(read.map, written.map, 256));
  ContourSetting past;
  EXPECT_FALSE(readContourSetting(f, past));  // at the end: nothing more to read
}

TEST(Contour, CurvesBlocksInMemory) {
  ContourCurve curves[2] = {curveOf({{0, 0}, {255, 255}}),
                            curveOf({{0, 5}, {128, 64}, {255, 250}})};
  uint8_t buffer[64];
  PMemory out;
  out.setBuffer(buffer, sizeof buffer);
  ASSERT_TRUE(writeCurvesBlock(curves, out, 2));
  EXPECT_EQ(out.position(), 4u + (2 + 8) + (2 + 12));
  EXPECT_EQ(buffer[1], 4);  // version 4, big-endian
  PMemory in;
  in.setBuffer(buffer, out.position());
  ContourCurve first{};
  ASSERT_TRUE(readContourCurveFromMemory(in, first));
  EXPECT_TRUE(isIdentityCurve(first));
  // A block that ends early fails and leaves the curve alone.
  PMemory cut;
  cut.setBuffer(buffer, 9);
  ContourCurve kept = curves[1];
  EXPECT_FALSE(readContourCurveFromMemory(cut, kept));
  EXPECT_EQ(kept.pointCount, 3);
}

}  // namespace
}  // namespace vestora
