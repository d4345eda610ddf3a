// The shell's pieces that need no host: the start-up images' bytes and the reporter's
// throttle on a clock the test sets.
#include <gtest/gtest.h>

#include <vector>

#include "mottlex/helpers/PanelImages.h"
#include "mottlex/helpers/ReportThrottle.h"

namespace mottlex {
namespace {

TEST(MottlexPanelImages, CheckerboardAndStrips) {
  std::vector<uint8_t> board(kSwatchSide * kSwatchSide * 4);
  fillCheckerboard(board.data(), kSwatchSide, kSwatchSide);
  size_t grey = 0;
  for (int y = 0; y < kSwatchSide; ++y)
    for (int x = 0; x < kSwatchSide; ++x) {
      const uint8_t* p = &board[(y * kSwatchSide + x) * 4];
      // Cells of 8: (x / 8 + y / 8) odd is grey.
      const uint8_t want = ((x / 8 + y / 8) % 2 == 1) ? 203 : 255;
      ASSERT_EQ(p[0], want) << x << "," << y;
      ASSERT_EQ(p[1], want);
      ASSERT_EQ(p[2], want);
      ASSERT_EQ(p[3], 255);
      grey += p[0] == 203;
    }
  // Each row alternates 8-pixel cells and the next band of 8 rows swaps them, so grey covers
  // exactly half.
  EXPECT_EQ(grey, kSwatchSide * kSwatchSide / 2u);
  // Pixel (8, 0) gives 1 + 0, odd and grey; pixel (8, 8) gives 1 + 1, even and white.
  EXPECT_EQ(board[(0 * kSwatchSide + 8) * 4], 203);
  EXPECT_EQ(board[(8 * kSwatchSide + 8) * 4], 255);

  // Prefilled with 7, a value no check below accepts, so a checked byte that the fill skips shows
  // up.
  std::vector<uint8_t> strip(kStripWidth * kStripHeight * 4, 7);
  fillStrip(strip.data(), kStripWidth, kStripHeight, 0, 10);
  for (size_t i = 0; i < strip.size(); i += 4) {
    ASSERT_EQ(strip[i], 0);
    ASSERT_EQ(strip[i + 2], 0);
    ASSERT_EQ(strip[i + 3], 10);
  }
  fillStrip(strip.data(), kStripWidth, kStripHeight, 255, 10);
  EXPECT_EQ(strip[strip.size() - 4], 255);
  EXPECT_EQ(strip[strip.size() - 1], 10);
}

TEST(MottlexReportThrottle, OneCodeTwiceWithinTheWindow) {
  int32_t code = 0;
  int64_t at = 0;
  // The throttle is const, so what it remembers between calls lives in code and at.
  const ReportThrottle t{code, at, true, 5};
  EXPECT_TRUE(takeReport(t, 42, 1000));
  EXPECT_FALSE(takeReport(t, 42, 1004)) << "the repeat within 5 s";
  EXPECT_TRUE(takeReport(t, 43, 1004)) << "another code";
  // Only the latest code is remembered: 43 displaced 42, so 42 passes although it was reported 4 s
  // before.
  EXPECT_TRUE(takeReport(t, 42, 1004));
  // 1009 - 1004 is exactly 5, already outside the window.
  EXPECT_TRUE(takeReport(t, 42, 1009)) << "5 s after its report";
  int32_t c2 = 0;
  int64_t a2 = 0;
  // With false nothing is held back, not even a repeat in the same second.
  const ReportThrottle off{c2, a2, false, 5};
  EXPECT_TRUE(takeReport(off, 42, 1));
  EXPECT_TRUE(takeReport(off, 42, 1));
}

}  // namespace
}  // namespace mottlex
