// Levels on the headless host: the transfer on colours and tables against closed forms,
// the ALV file form against bytes laid out here, the readable action keys, and the
// dictionary and stream forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "HostLog.h"
#include "host/RasterSuites.h"
#include "qxhost/Document.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "tintwell/adjusters/Levels.h"

namespace {

using tintwell::LevelsRecord;
using tintwell::SLevels;
namespace ch = tintwell::tonechannel;

class LevelsTest : public adjusttest::AdjustTest {
 protected:
  tintwell::AdjustContext context;
};

std::vector<uint8_t> record(const LevelsRecord& r) {
  std::vector<uint8_t> out;
  for (int v : {r.inputFloor, r.inputCeiling, r.outputFloor, r.outputCeiling, r.gammaTimes100}) {
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
  }
  return out;
}

TEST_F(LevelsTest, ColoursAndTablesByTheClosedForm) {
  SLevels a(context);
  a.parametersChanged(true);
  a.levels[ch::kComposite] = {20, 230, 0, 255, 120};
  a.beginGo();
  // Input 20..230 stretched, then gamma 1.2: v' = ((v - 20/255) / (210/255))^(1/1.2).
  auto f = [](double v) {
    const double t = std::clamp((v * 255 - 20) / 210, 0.0, 1.0);
    return std::pow(t, 1 / 1.2);
  };
  HostColor r = adjusttest::rgb(0.1, 0.5, 0.95);
  ASSERT_TRUE(a.adjustColorValues(r));
  EXPECT_NEAR(r.c.three.red, f(0.1), 1e-12);
  EXPECT_NEAR(r.c.three.blue, f(0.95), 1e-12);
  HostColor k = adjusttest::cmyk(0, 0, 0, 0.3);
  ASSERT_TRUE(a.adjustColorValues(k));
  EXPECT_NEAR(k.c.four.black, 1 - f(0.7), 1e-12);
  EXPECT_NEAR(k.c.four.cyan, 1 - f(1.0), 1e-12);

  int16_t space = 2;
  ASSERT_TRUE(a.rasterColorSpace(space));
  std::vector<uint8_t> px(256 * 3), ink(256 * 4);
  for (int i = 0; i < 256; ++i) {
    px[3 * i] = px[3 * i + 1] = px[3 * i + 2] = static_cast<uint8_t>(i);
    for (int j = 0; j < 4; ++j) ink[4 * i + j] = static_cast<uint8_t>(i);
  }
  ASSERT_TRUE(a.adjustPixels(2, px.data(), 256, px.size(), 0));
  ASSERT_TRUE(a.adjustPixels(4, ink.data(), 256, ink.size(), 0));
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(px[3 * i + 2], std::floor(f(i / 255.0) * 255 + 0.5)) << i;
    EXPECT_EQ(ink[4 * i], std::floor((1 - f(1 - i / 255.0)) * 255 + 0.5)) << i;
  }

  // Only image alpha changed: colours untouched, alpha mapped (output 255..0 inverts).
  a.parametersChanged(false);
  a.levels[ch::kAlpha] = {0, 255, 255, 0, 100};
  a.beginGo();
  HostColor same = adjusttest::gray(0.4);
  EXPECT_FALSE(a.adjustColorValues(same));
  int16_t grey = 0;
  ASSERT_TRUE(a.rasterColorSpace(grey));
  uint8_t g[2] = {10, 200};
  EXPECT_FALSE(a.adjustPixels(1, g, 2, 2, 0));
  uint8_t alpha[2] = {0, 55};
  ASSERT_TRUE(a.adjustExtraChannel(alpha, 2, 2, 0));
  EXPECT_EQ(alpha[0], 255);
  EXPECT_EQ(alpha[1], 200);
}

TEST_F(LevelsTest, AlvFilesOfSixAndOfThirtyOneChannels) {
  SLevels a(context);
  a.parametersChanged(true);
  a.levels[ch::kComposite] = {20, 230, 0, 255, 120};
  a.levels[ch::kFirstProcess + 3] = {0, 255, 10, 240, 100};
  std::vector<uint8_t> bytes(4096);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeSettingsFile(out, nullptr), 0);
  ASSERT_EQ(out.position(), 292u);
  std::vector<uint8_t> expected{0, 2};
  for (int c = 1; c < 30; ++c) {
    const auto r = record(c < 6 ? a.levels[static_cast<size_t>(c)] : LevelsRecord::identity());
    expected.insert(expected.end(), r.begin(), r.end());
  }
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 292), expected);

  // 26 spot channels: 31 records to save, 29 in the first part, 2 after "Lvls".
  ASSERT_TRUE(a.resizeChannels(ch::kStandard + 26));
  for (int c = 6; c < a.channelCount; ++c)
    a.levels[static_cast<size_t>(c)] = {static_cast<int16_t>(c), 255, 0, 255, 100};
  qxartkit::PMemory big;
  big.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeSettingsFile(big, nullptr), 0);
  ASSERT_EQ(big.position(), 292u + 4 + 2 + 2 + 20);
  EXPECT_EQ(std::memcmp(bytes.data() + 292, "Lvls", 4), 0);
  EXPECT_EQ(bytes[297], 3);
  EXPECT_EQ(bytes[299], 2);
  EXPECT_EQ(bytes[301], 30);  // the input floor of channel 30 (the 30th record)

  // The 31-record file into a fresh adjuster of 32 channels, then a version 2 file of 29
  // records into six channels: its first five.
  SLevels b(context);
  b.parametersChanged(true);
  ASSERT_TRUE(b.resizeChannels(ch::kStandard + 26));
  for (int c = 6; c < b.channelCount; ++c) b.levels[static_cast<size_t>(c)] = {};
  qxartkit::PMemory in;
  in.attach(bytes.data(), big.position());
  ASSERT_EQ(b.readSettingsFile(in, "alv"), 0);
  EXPECT_EQ(b.levels[31].inputFloor, 31);
  SLevels six(context);
  six.parametersChanged(true);
  std::vector<uint8_t> first(expected);
  qxartkit::PMemory in6;
  in6.attach(first.data(), first.size());
  ASSERT_EQ(six.readSettingsFile(in6, "ALV"), 0);
  EXPECT_EQ(six.levels[1], (LevelsRecord{20, 230, 0, 255, 120}));
  EXPECT_EQ(six.levels[5], (LevelsRecord{0, 255, 10, 240, 100}));
  std::vector<uint8_t> v4{0, 4, 0, 1};
  qxartkit::PMemory in4;
  in4.attach(v4.data(), v4.size());
  EXPECT_EQ(six.readSettingsFile(in4, "ALV"), qxadjust::code::kOtherVersion);
}

TEST_F(LevelsTest, RgbActionShowsOnlyWhatDiffers) {
  context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
  SLevels a(context);
  a.parametersChanged(true);
  a.levels[ch::kFirstProcess] = {0, 255, 0, 255, 150};  // red: gamma only
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  const char* name = nullptr;
  int32_t k = -1;
  ASSERT_EQ(sAIActionManager->GetEnumerated(value, hostActionCode("1Chn"), &name, &k), 0);
  EXPECT_EQ(k, 1);
  EXPECT_STREQ(name, "red channel");
  double gamma = 0;
  uint32_t unit = 0;
  ASSERT_EQ(sAIActionManager->GetUnitReal(value, hostActionCode("1Gma"), &unit, &gamma), 0);
  EXPECT_NEAR(gamma, 1.5, 1e-6);
  for (const char* absent : {"1Inp", "1Out", "0Chn", "2Chn"}) {
    uint32_t type = 0;
    sAIActionManager->GetValueType(value, tintwell::actionKey(absent), &type);
    EXPECT_EQ(type, 0u) << absent;
  }
  SLevels b(context);
  b.parametersChanged(true);
  ASSERT_EQ(b.readActionParams(value), 0);
  EXPECT_TRUE(tintwell::sameLevelsParams(a, b));
  // With input changed the input text appears as "floor, ceiling".
  a.levels[ch::kFirstProcess].inputFloor = 12;
  ASSERT_EQ(a.writeActionParams(value), 0);
  const char* text = nullptr;
  ASSERT_EQ(sAIActionManager->GetString(value, hostActionCode("1Inp"), &text), 0);
  EXPECT_STREQ(text, "12, 255");
  sAIActionManager->DeleteActionParamValue(value);
}

TEST_F(LevelsTest, ActionLevelsBlockCutShortIsAnError) {
  // A recorded step whose levels block ends after its version answers 'INVD', so that its
  // replay is refused and not run on the identity levels.
  SLevels a(context);
  a.parametersChanged(true);
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  const unsigned char cut[] = {0, 2};
  ASSERT_EQ(sAIActionManager->SetRawData(value, hostActionCode("Lvls"), sizeof cut, cut), 0);
  SLevels b(context);
  b.parametersChanged(true);
  EXPECT_EQ(b.readActionParams(value), qxadjust::code::kInvalid);
  sAIActionManager->DeleteActionParamValue(value);
}

TEST_F(LevelsTest, DictionaryAndStreamRoundTrips) {
  SLevels a(context);
  a.parametersChanged(true);
  a.levels[ch::kAlpha] = {5, 250, 0, 255, 100};
  a.levels[ch::kComposite] = {20, 230, 0, 255, 120};
  ASSERT_EQ(a.writeDictionary(dict), 0);
  EXPECT_FALSE(sAIDictionary->IsKnown(dict, key("Spot")));
  size_t size = 0;
  ASSERT_EQ(sAIDictionary->GetBinaryEntry(dict, key("Lvls"), nullptr, &size), 0);
  EXPECT_EQ(size, 4u + 10 * 5);
  SLevels b(context);
  b.parametersChanged(true);
  ASSERT_EQ(b.readDictionary(dict), 0);
  EXPECT_EQ(b.channelCount, 6);
  EXPECT_TRUE(tintwell::sameLevelsParams(a, b));

  std::vector<uint8_t> bytes(2048);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeStream(out), 0);
  // Without spot channels the stream ends with "Alph" and the alpha block.
  const size_t end = out.position();
  EXPECT_EQ(std::memcmp(bytes.data() + end - 18, "Alph", 4), 0);
  SLevels c(context);
  c.parametersChanged(true);
  qxartkit::PMemory in;
  in.attach(bytes.data(), end);
  ASSERT_EQ(c.readStream(in), 0);
  EXPECT_TRUE(tintwell::sameLevelsParams(a, c));
}

// The histogram source: a 50 x 50 point square rasterised at 72 pixels per inch without
// anti-aliasing is 2,500 opaque pixels of its fill; the count of each value is known.
class LevelsHistogramTest : public LevelsTest {
 protected:
  void SetUp() override {
    LevelsTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, paintRows()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    releaseSuiteRows(gBasicSuite, paintRows());
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    LevelsTest::TearDown();
  }
  static std::vector<HostSuiteRow> paintRows() {
    std::vector<HostSuiteRow> rows = adjusttest::paintSuiteRows();
    rows.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    return rows;
  }
  HostArtHandle square(const HostColor& fill) {
    HostArtHandle p = newSquare(20, 20, 50);
    HostPathStyle s{};
    s.fillPaint = 1;
    s.fill = {fill, 0};
    EXPECT_EQ(sAIPathStyle->SetPathStyle(p, &s), 0);
    return p;
  }
  static size_t artCount() {
    size_t n = 0;
    qxhost::doc::Model& m = qxhost::doc::Model::current();
    m.forEachArt(m.currentDocument(), [&](qxhost::doc::ArtRef, int) { ++n; });
    return n;
  }
};

TEST_F(LevelsHistogramTest, TheLastObjectsPixelsAreCountedPerChannel) {
  struct Case {
    qxadjust::DocumentColorModel model;
    HostColor fill;
    std::vector<std::pair<size_t, int>> bins;  // {row, bin} holding all 2,500 pixels
  };
  // In a CMYK document four rows: this host rasterises CMYK fills through RGB, so only the
  // rows' totals are known there (every row counts each pixel once).
  const Case cases[] = {
      {qxadjust::DocumentColorModel::Rgb,
       adjusttest::rgb(51 / 255.0, 102 / 255.0, 153 / 255.0),
       {{1, 51}, {2, 102}, {3, 153}, {0, 51}, {0, 102}, {0, 153}}},
      {qxadjust::DocumentColorModel::Cmyk, adjusttest::cmyk(1, 0, 0, 0), {}},
  };
  for (const Case& c : cases) {
    context.documentColorModel = c.model;
    SLevels levels(context);
    levels.parametersChanged(false);
    HostArtHandle art = square(c.fill);
    const size_t before = artCount();
    ASSERT_TRUE(levels.computeHistogram(art));
    EXPECT_TRUE(levels.histogramValid);
    EXPECT_EQ(artCount(), before) << "the raster is disposed of";
    double total = 0;
    for (const auto& row : levels.histogram)
      for (double b : row) total += b;
    const size_t rows = c.model == qxadjust::DocumentColorModel::Rgb ? 3 : 4;
    EXPECT_DOUBLE_EQ(total, 2500.0 * 2 * rows);  // the channels, and again the composite
    for (auto [row, bin] : c.bins)
      EXPECT_GE(levels.histogram[row][static_cast<size_t>(bin)], 2500.0) << row << " " << bin;
    for (size_t row = 1; row <= rows; ++row) {
      double inRow = 0;
      for (double b : levels.histogram[row]) inRow += b;
      EXPECT_DOUBLE_EQ(inRow, 2500.0) << row;
    }
  }
  // Nothing to rasterise: the mark stays off.
  SLevels levels(context);
  levels.histogramValid = true;
  EXPECT_FALSE(levels.computeHistogram(nullptr));
  EXPECT_FALSE(levels.histogramValid);
}

}  // namespace
