// Colour conversion through the host's profiles: known colours land where the profiles
// put them, grey is ink, alpha rides along, pixel runs agree with single colours, and the
// suite table serves both.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/Host.h"

namespace {

using qxhost::color::convertPixels;
using qxhost::color::convertSample;
namespace hc = hostcolor;

std::array<float, 5> convert(int32_t from, std::vector<float> in, int32_t to,
                             int32_t purpose = hc::kPurposeExport, bool* fits = nullptr) {
  std::array<float, 5> out{-7, -7, -7, -7, -7};
  EXPECT_EQ(convertSample(from, in.data(), to, out.data(), purpose, fits), hosterr::kNoError);
  return out;
}

// The CMYK profile converted directly, to hold the host's answer against.
std::array<float, 3> cmykToRGBDirect(std::array<float, 4> cmyk) {
  cmsHPROFILE p = cmsOpenProfileFromFile(qxhost::color::kCMYKProfilePath, "r");
  cmsHPROFILE s = cmsCreate_sRGBProfile();
  cmsHTRANSFORM t =
      cmsCreateTransform(p, TYPE_CMYK_FLT, s, TYPE_RGB_FLT, INTENT_RELATIVE_COLORIMETRIC,
                         cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE);
  float in[4] = {cmyk[0] * 100, cmyk[1] * 100, cmyk[2] * 100, cmyk[3] * 100};
  std::array<float, 3> out{};
  cmsDoTransform(t, in, out.data(), 1);
  cmsDeleteTransform(t);
  cmsCloseProfile(s);
  cmsCloseProfile(p);
  for (float& v : out) v = std::clamp(v, 0.0f, 1.0f);
  return out;
}

TEST(ColorConversion, KnownColoursLandWhereTheProfilesPutThem) {
  // sRGB red in Lab (D50): L 54.29, a 80.80, b 69.89 (relative colorimetric).
  auto lab = convert(hc::kRGB, {1, 0, 0}, hc::kLab);
  EXPECT_NEAR(lab[0], 54.29f, 0.1f);
  EXPECT_NEAR(lab[1], 80.80f, 0.3f);
  EXPECT_NEAR(lab[2], 69.89f, 0.3f);
  // Lab mid grey is a neutral sRGB grey.
  auto rgb = convert(hc::kLab, {50, 0, 0}, hc::kRGB);
  EXPECT_NEAR(rgb[0], 0.4663f, 0.002f);
  EXPECT_NEAR(rgb[0], rgb[1], 1e-3f);
  EXPECT_NEAR(rgb[1], rgb[2], 1e-3f);
  // Cyan ink is a blue-green, not 1 - c: red stays low, green and blue high.
  auto cyan = convert(hc::kCMYK, {1, 0, 0, 0}, hc::kRGB);
  EXPECT_LT(cyan[0], 0.2f);
  EXPECT_GT(cyan[1], 0.5f);
  EXPECT_GT(cyan[2], 0.8f);
  EXPECT_NE(cyan[1], 1.0f);  // a naive formula would give exactly 1
  // Every CMYK colour agrees with the profile used directly.
  for (std::array<float, 4> c : {std::array<float, 4>{1, 0, 0, 0},
                                 {0, 1, 0, 0},
                                 {0, 0, 1, 0},
                                 {0, 0, 0, 1},
                                 {0.2f, 0.4f, 0.6f, 0.1f},
                                 {0, 0, 0, 0}}) {
    auto got = convert(hc::kCMYK, {c[0], c[1], c[2], c[3]}, hc::kRGB);
    auto want = cmykToRGBDirect(c);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << c[0] << c[1] << c[2] << c[3];
  }
  // Rich black in RGB becomes heavy ink, with most of it in black.
  auto black = convert(hc::kRGB, {0, 0, 0}, hc::kCMYK);
  float total = black[0] + black[1] + black[2] + black[3];
  EXPECT_GT(total, 2.0f);
  EXPECT_LE(total, 4.0f);
  EXPECT_GT(black[3], 0.8f);
}

TEST(ColorConversion, GreyIsInk) {
  auto white = convert(hc::kGrey, {0}, hc::kRGB);
  auto black = convert(hc::kGrey, {1}, hc::kRGB);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(white[i], 1.0f, 1e-3f);
    EXPECT_NEAR(black[i], 0.0f, 1e-3f);
  }
  auto mid = convert(hc::kRGB, {0.5f, 0.5f, 0.5f}, hc::kGrey);
  EXPECT_NEAR(mid[0], 0.5f, 0.01f);  // same tone curve as sRGB
  EXPECT_NEAR(convert(hc::kLab, {100, 0, 0}, hc::kGrey)[0], 0.0f, 1e-3f);
  EXPECT_NEAR(convert(hc::kLab, {0, 0, 0}, hc::kGrey)[0], 1.0f, 1e-3f);
  // No ink converts to white paper in every space.
  auto paper = convert(hc::kGrey, {0}, hc::kCMYK);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(paper[i], 0.0f, 2e-3f);
}

TEST(ColorConversion, RoundTripsStayCloseAndRepeatExactly) {
  const std::vector<float> rgb{0.8f, 0.4f, 0.3f};
  auto cmyk = convert(hc::kRGB, rgb, hc::kCMYK);
  auto back = convert(hc::kCMYK, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]}, hc::kRGB);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], rgb[i], 0.02f);
  auto again = convert(hc::kRGB, rgb, hc::kCMYK);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again[i], cmyk[i]);
  // The two purposes differ for colours outside the CMYK gamut.
  auto display = convert(hc::kRGB, {0, 0, 1}, hc::kCMYK, hc::kPurposeDisplay);
  auto output = convert(hc::kRGB, {0, 0, 1}, hc::kCMYK, hc::kPurposeExport);
  EXPECT_NE(display, output);
}

TEST(ColorConversion, GamutFlagAndAlpha) {
  bool fits = false;
  convert(hc::kRGB, {0, 0, 1}, hc::kCMYK, hc::kPurposeExport, &fits);
  EXPECT_FALSE(fits);  // sRGB blue is far outside press CMYK
  convert(hc::kRGB, {0.6f, 0.55f, 0.5f}, hc::kCMYK, hc::kPurposeExport, &fits);
  EXPECT_TRUE(fits);
  convert(hc::kLab, {50, 120, 0}, hc::kRGB, hc::kPurposeExport, &fits);
  EXPECT_FALSE(fits);
  // Alpha comes first and goes over unchanged; a space without alpha gives it as 1.
  auto argb = convert(hc::kAlphaCMYK, {0.25f, 0, 0, 0, 1}, hc::kAlphaRGB);
  auto plain = convert(hc::kCMYK, {0, 0, 0, 1}, hc::kRGB);
  EXPECT_EQ(argb[0], 0.25f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(argb[i + 1], plain[i]);
  EXPECT_EQ(convert(hc::kGrey, {0.3f}, hc::kAlphaGrey)[0], 1.0f);
  EXPECT_EQ(convert(hc::kGrey, {0.3f}, hc::kAlphaGrey)[1], 0.3f);
}

TEST(ColorConversion, BadRequestsLeaveTheOutputAlone) {
  float in[5] = {0, 0, 0, 0, 0}, out[5] = {9, 9, 9, 9, 9};
  for (auto [from, to, purpose] :
       {std::array<int32_t, 3>{0, 2, 2}, {8, 2, 2}, {2, 0, 2}, {2, -1, 2}, {2, 4, 3}}) {
    EXPECT_EQ(convertSample(from, in, to, out, purpose), hosterr::kBadParameter);
    for (float v : out) EXPECT_EQ(v, 9.0f);
  }
  EXPECT_EQ(convertSample(hc::kRGB, nullptr, hc::kCMYK, out), hosterr::kBadParameter);
}

TEST(ColorConversion, PixelRunsAgreeWithSingleColours) {
  // Alpha-CMYK pixels: alpha, cyan, magenta, yellow, black (ink).
  std::vector<uint8_t> cmyk{10,  255, 0, 0, 0, 200, 0,  0,   0,   255,
                            255, 0,   0, 0, 0, 77,  51, 102, 153, 26};
  std::vector<uint8_t> argb(4 * 4, 0);
  ASSERT_EQ(convertPixels(hc::kAlphaCMYK, cmyk.data(), hc::kAlphaRGB, argb.data(), 4),
            hosterr::kNoError);
  for (int i = 0; i < 4; ++i) {
    const uint8_t* p = &cmyk[i * 5];
    EXPECT_EQ(argb[i * 4], p[0]) << "alpha of pixel " << i;
    auto want =
        convert(hc::kCMYK, {p[1] / 255.f, p[2] / 255.f, p[3] / 255.f, p[4] / 255.f}, hc::kRGB);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(argb[i * 4 + 1 + c], want[c] * 255, 2.0) << i << c;
  }
  EXPECT_EQ(argb[9], 255);  // no ink: white
  // Grey pixels are ink too, with alpha first.
  const uint8_t ag[] = {128, 0, 64, 255};
  uint8_t rgb[6];
  ASSERT_EQ(convertPixels(hc::kAlphaGrey, ag, hc::kRGB, rgb, 2), hosterr::kNoError);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(rgb[c], 255, 1);
    EXPECT_NEAR(rgb[3 + c], 0, 1);
  }
  // A target with alpha where the source has none gets opaque pixels; in place works.
  uint8_t px[] = {255, 0, 0, 0, 255, 0};
  uint8_t out[8];
  ASSERT_EQ(convertPixels(hc::kRGB, px, hc::kAlphaRGB, out, 2), hosterr::kNoError);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[4], 255);
  EXPECT_EQ(out[1], 255);
  ASSERT_EQ(convertPixels(hc::kRGB, px, hc::kLab, px, 2), hosterr::kNoError);
  EXPECT_NEAR(px[0], 54.29 * 255 / 100, 1.5);  // red's lightness
  EXPECT_GT(px[1], 128 + 70);
}

TEST(ColorConversion, TheSuiteServesBothConversions) {
  qxhost::Host host;
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostColorConversionSuite::kName,
                                            HostColorConversionSuite::kVersion, &p),
            hosterr::kNoError);
  const auto* s = static_cast<const HostColorConversionSuite*>(p);
  ASSERT_NE(s, nullptr);
  HostColorConvertOptions options{hc::kPurposeExport};
  float in[3] = {1, 0, 0}, out[4] = {};
  HostBool fits = -1;
  ASSERT_EQ(s->ConvertSampleColor(hc::kRGB, in, hc::kCMYK, out, &options, &fits),
            hosterr::kNoError);
  EXPECT_GT(out[1], 0.8f);  // red is mostly magenta and yellow
  EXPECT_GT(out[2], 0.8f);
  EXPECT_LT(out[0], 0.1f);
  EXPECT_TRUE(fits == 0 || fits == 1);
  uint8_t px[4] = {0, 0, 0, 255}, rgb[3] = {};
  ASSERT_EQ(s->ConvertImageColor(hc::kCMYK, px, hc::kRGB, rgb, 1, &options, nullptr),
            hosterr::kNoError);
  EXPECT_LT(rgb[0], 60);
  EXPECT_EQ(s->ConvertSampleColor(9, in, hc::kCMYK, out, &options, nullptr),
            hosterr::kBadParameter);
}

}  // namespace
