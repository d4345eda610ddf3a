// Splatter's settings files: the text of the table, sizes in points, the profile rule of
// older files, clamps and a round trip into a fresh record.
#include <gtest/gtest.h>

#include <string>

#include "SettingsFileFixture.h"
#include "vestora/splatter/effect/SplatterSettingsFile.h"

namespace vestora {
namespace {

class SplatterSettings : public SettingsFileTest {
 protected:
  // Parses the text over a copy of start, so a key the text lacks shows what the reader does with
  // a value already there, and the caller's record stays unchanged.
  SplatterParams read(const std::string& text, double scale = 1,
                      SplatterParams start = SplatterParams()) {
    readFrom(text, [&](QXFile& f) { readSplatterSettingsFile(f, start, scale); });
    return start;
  }
};

TEST_F(SplatterSettings, WrittenAsTheTableAndReadBack) {
  SplatterParams p;
  p.size = 3;  // 6 points at scale 2
  p.sizeProfile = 1;
  p.angleOffset = -20;
  p.curvatureAveraging = 0;
  p.seed = 77;
  const std::string text = written([&](QXFile& f) { return writeSplatterSettingsFile(f, p, 2); });
  const std::string head =
      "density: 1.000000000000000\n"
      "density_profile: 0\n"
      "size: 6.000000000000000\n"
      "size_profile: 1\n"
      "throw: 32.000000000000000\n"
      "throw_profile: 0\n"
      "spread: 0.500000000000000\n"
      "spread_profile: 0\n"
      "angle: -20.000000000000000\n"
      "angle_profile: 0\n"
      "curvature_bias: 0.500000000000000\n"
      "curvature_averaging: 0\n"
      "shaping_value: 0.300000000000000\n"
      "positioning: 0\n"
      "fill_op: 1\n"
      "fill_color:\n";
  // Only the text up to the colour's heading and the last two lines are compared; the colour's own
  // lines between them are left open.
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_TRUE(text.ends_with("\nfill_opacity: 1.000000000000000\nrandom_seed: 77\n")) << text;
  const SplatterParams back = read(text, 2);
  EXPECT_EQ(back.size, 3);
  // The default throw of 16 was written as 32 at scale 2, so reading has to divide by the same
  // scale.
  EXPECT_EQ(back.throwDistance, 16);
  EXPECT_EQ(back.sizeProfile, 1);
  EXPECT_EQ(back.angleOffset, -20);
  EXPECT_EQ(back.curvatureAveraging, 0);
  EXPECT_EQ(back.seed, 77);
}

TEST_F(SplatterSettings, OlderFilesReadConstantProfilesAndClamp) {
  SplatterParams start;
  start.sizeProfile = 3;
  start.angleOffset = 45;
  start.shaping = 0.9;
  // With a density but no profile keys, the profile and the angle drop to 0 instead of keeping 3
  // and 45, while shaping keeps its start value.
  const SplatterParams densityOnly = read("density: 2\n", 1, start);
  EXPECT_EQ(densityOnly.density, 2);
  EXPECT_EQ(densityOnly.sizeProfile, 0);
  EXPECT_EQ(densityOnly.angleOffset, 0);
  EXPECT_EQ(densityOnly.shaping, 0.9);
  EXPECT_EQ(read("size: 800\n").size, 500);
  // The upper bound shrinks with the scale: 800 / 10 = 80 is still above 500 / 10 = 50.
  EXPECT_EQ(read("size: 800\n", 10).size, 50);
  EXPECT_EQ(read("curvature_averaging: 2\n").curvatureAveraging, 2);
  EXPECT_EQ(read("density: 0\n").density, 0.001);
  // Unknown keys, even one with a non-numeric value, don't stop the reader from reaching the last
  // line, where 9 is clamped to 4.
  EXPECT_EQ(read("unknown: 3\nseed_like: x\nspread_profile: 9\n").spreadProfile, 4);
}

}  // namespace
}  // namespace vestora
