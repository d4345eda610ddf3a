// The Output Preview settings in the host's preferences: the factory values from an empty
// store, a round trip, and the profile levels with and without the colour conversion.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <limits>

#include "HuefinderFixture.h"
#include "host/ColorSuites.h"
#include "huefinder/preview/OutputPreviewSettings.h"
#include "qxhost/Color.h"

namespace {

using huefinder::OutputPreviewSettings;

class OutputPreviewSettingsTest : public huefindertest::HuefinderTest {};

TEST_F(OutputPreviewSettingsTest, AnEmptyStoreGivesTheFactoryValuesExactly) {
  const OutputPreviewSettings s = huefinder::readOutputPreviewPreferences();
  EXPECT_EQ(s.dim, 0.10000000149011612);
  EXPECT_EQ(s.overprintColor, (std::array<double, 4>{0, 1, 1, 0}));
  EXPECT_EQ(s.overprintWhiteColor, (std::array<double, 4>{1, 0, 0, 0.25}));
  EXPECT_EQ(s.inkLevels.blend, 0);
  EXPECT_EQ(s.inkLevels.composite.levels[1], 3.200000047683716);
  EXPECT_EQ(s.inkLevels.perInk.levels[0], 0.004000000189989805);
  EXPECT_EQ(s.inkLevels.composite.colours[2][0], 0.25);
}

TEST_F(OutputPreviewSettingsTest, SettingsComeBackFromThePreferences) {
  OutputPreviewSettings s = huefinder::defaultOutputPreviewSettings();
  s.dim = 0.35;
  s.overprintWhiteColor[2] = 0.5;
  s.inkLevels.blend = 1;
  s.inkLevels.composite.levels[3] = 3.9;
  s.inkLevels.perInk.colours[4][1] = 0.125;
  huefinder::writeOutputPreviewPreferences(s);
  double stored = 0;
  ASSERT_EQ(sAIPreference->GetRealPreference("Huefinder Output Preview", "inkChannelColorMagenta4",
                                             &stored),
            0);
  EXPECT_EQ(stored, 0.125);
  const OutputPreviewSettings back = huefinder::readOutputPreviewPreferences();
  EXPECT_EQ(back.dim, 0.35);
  EXPECT_EQ(back.overprintWhiteColor[2], 0.5);
  EXPECT_EQ(back.inkLevels.blend, 1);
  EXPECT_EQ(back.inkLevels.composite.levels[3], 3.9);
  EXPECT_EQ(back.inkLevels.perInk.colours[4][1], 0.125);
  EXPECT_EQ(back.inkLevels.perInk.levels[2], s.inkLevels.perInk.levels[2]);
}

// Preferences edited by hand: a value that is not a finite number keeps its factory value,
// colours and the dim fraction are kept within 0..1, and levels rise from 0.001 by at least
// 0.001 and stay within what a pixel's coverage holds, as a preset file's do.
TEST_F(OutputPreviewSettingsTest, StoredValuesOutOfReasonAreBroughtIntoRange) {
  const auto put = [](const char* k, double v) {
    ASSERT_EQ(sAIPreference->PutRealPreference("Huefinder Output Preview", k, v), 0);
  };
  put("overprintDim", std::numeric_limits<double>::quiet_NaN());
  put("overprintColorCyan", 7);
  put("overprintWhiteColorBlack", -3);
  put("inkColorMagenta1", std::numeric_limits<double>::infinity());
  put("inkChannelColorYellow4", 0.5);
  put("inkLevel0", 5);
  put("inkLevel1", 1);  // below the level before it
  put("inkChannelLevel3", 1e9);
  put("inkChannelLevel0", -1);
  const OutputPreviewSettings f = huefinder::defaultOutputPreviewSettings();
  const OutputPreviewSettings s = huefinder::readOutputPreviewPreferences();
  EXPECT_EQ(s.dim, f.dim);
  EXPECT_EQ(s.overprintColor[0], 1);
  EXPECT_EQ(s.overprintWhiteColor[3], 0);
  EXPECT_EQ(s.inkLevels.composite.colours[1][1], f.inkLevels.composite.colours[1][1]);
  EXPECT_EQ(s.inkLevels.perInk.colours[4][2], 0.5);
  EXPECT_EQ(s.inkLevels.composite.levels[0], 5);
  EXPECT_NEAR(s.inkLevels.composite.levels[1], 5.001, 1e-9);
  EXPECT_GT(s.inkLevels.composite.levels[2], s.inkLevels.composite.levels[1]);
  EXPECT_EQ(s.inkLevels.perInk.levels[0], 0.001);
  EXPECT_LE(s.inkLevels.perInk.levels[3], 0xFFFF / 255.0 + 0.003);
}

TEST_F(OutputPreviewSettingsTest, ProfileLevelsFollowTheInkOfBlackOrFallBack) {
  // RGB black in the CMYK profile, through LittleCMS directly.
  cmsHPROFILE cmyk = cmsOpenProfileFromFile(qxhost::color::kCMYKProfilePath, "r");
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHTRANSFORM t =
      cmsCreateTransform(srgb, TYPE_RGB_FLT, cmyk, TYPE_CMYK_FLT, INTENT_RELATIVE_COLORIMETRIC,
                         cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE);
  const float black[3] = {0, 0, 0};
  float ink[4] = {};
  cmsDoTransform(t, black, ink, 1);
  cmsDeleteTransform(t);
  cmsCloseProfile(srgb);
  cmsCloseProfile(cmyk);
  const float p = (ink[0] + ink[1] + ink[2] + ink[3]) / 100;
  const std::array<double, 4> levels = huefinder::profileLevels();
  EXPECT_NEAR(levels[2], p, 1e-4);
  EXPECT_NEAR(levels[0], p - 0.25f, 1e-4);
  EXPECT_NEAR(levels[1], p - 0.1f, 1e-4);
  EXPECT_EQ(levels[3], 4.0);

  const HostColorConversionSuite* conversion = sAIColorConversion;
  sAIColorConversion = nullptr;
  EXPECT_EQ(huefinder::profileLevels(), (std::array<double, 4>{3.35f, 3.5f, 3.6f, 4.0f}));
  sAIColorConversion = conversion;
}

}  // namespace
