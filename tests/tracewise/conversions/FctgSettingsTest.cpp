// The Flat Color to Gradient settings' text form through the file stream: the default
// record's lines written out by hand, the reader's clamps as one table of files, unknown keys
// and damaged values, and the round trip of clamped records.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "HostSuiteFixture.h"
#include "TempFolder.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"
#include "tracewise/conversions/FctgSettings.h"

namespace {

using tracewise::FctgSettings;

class FctgText : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    ASSERT_EQ(sAIFilePath->NewFilePath((folder_.path() / "FCTGx").string().c_str(), &path_), 0);
  }
  void TearDown() override {
    sAIFilePath->DisposeFilePath(path_);
    sAIFilePath = nullptr;
    HostSuiteTest::TearDown();
  }
  std::string written(const FctgSettings& s) {
    {
      QXFile f;
      EXPECT_TRUE(f.openForWrite(path_));
      s.write(f);
      EXPECT_TRUE(f.commitWrite());
    }
    std::ifstream in(folder_.path() / "FCTGx", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The record a text reads into; `whole` whether the reader says it read whole.
  FctgSettings read(const std::string& text, FctgSettings start = {}, bool whole = true) {
    std::ofstream(folder_.path() / "FCTGx", std::ios::binary) << text;
    QXFile f;
    EXPECT_TRUE(f.openForRead(path_));
    EXPECT_EQ(start.read(f), whole) << text;
    return start;
  }

  qxtest::TempFolder folder_{"fctg-text"};
  HostFilePath path_ = nullptr;
};

TEST(FctgSettings, ConstructionAndResetDifferOnlyInSpotConversion) {
  FctgSettings made;
  EXPECT_TRUE(made.convertSpotColors);
  FctgSettings reset = made;
  reset.mode0 = 6, reset.midPoint = 200;
  reset.reset();
  EXPECT_FALSE(reset.convertSpotColors);
  reset.convertSpotColors = true;
  EXPECT_EQ(reset, made);
}

TEST_F(FctgText, TheDefaultRecordIsTwentyOneLines) {
  // Written out by hand from the field list: integers plain, reals with 15 decimals.
  const std::string expected =
      "mode0: 1\nmode1: 2\nhueChange0: 0\nhueChange1: 0\nsaturationChange0: 0\n"
      "saturationChange1: 0\nlightnessChange0: -25\nlightnessChange1: 25\n"
      "alterBlackChange0: 0.000000000000000\nalterBlackChange1: 0.000000000000000\n"
      "opacity0: 1.000000000000000\nopacity1: 1.000000000000000\nuseHSLuv: 0\n"
      "midPoint: 500.000000000000000\nangleMode: 0\nangleAbsoluteVal: 0.000000000000000\n"
      "angleRelativeFromAnchorIndex: 0\nangleRelativeToAnchorIndex: 1\naffectFills: 1\n"
      "affectStrokes: 0\nconvertSpotColors: 1\n";
  EXPECT_EQ(written(FctgSettings{}), expected);
}

TEST_F(FctgText, TheReaderClampsEachFieldIntoItsRange) {
  struct Case {
    std::string text;
    std::function<bool(const FctgSettings&)> holds;
    const char* what;
    bool whole = true;  // false: a value or key that did not read
  };
  const Case cases[] = {
      {"angleRelativeFromAnchorIndex: 5\nangleRelativeToAnchorIndex: 5\n",
       [](auto& s) {
         return s.angleRelativeFromAnchorIndex == 5 && s.angleRelativeToAnchorIndex == 6;
       },
       "equal indexes 5 and 5 read 5 and 6"},
      {"angleRelativeFromAnchorIndex: 31999\nangleRelativeToAnchorIndex: 31999\n",
       [](auto& s) {
         return s.angleRelativeFromAnchorIndex == 31999 && s.angleRelativeToAnchorIndex == 0;
       },
       "both at the last index: to wraps to 0"},
      {"angleRelativeFromAnchorIndex: 40000\nangleRelativeToAnchorIndex: 0\n",
       [](auto& s) {
         return s.angleRelativeFromAnchorIndex == 31999 && s.angleRelativeToAnchorIndex == 0;
       },
       "from cut to 31999"},
      {"affectFills: 0\naffectStrokes: 0\n",
       [](auto& s) { return s.affectFills && !s.affectStrokes; }, "neither side: fills on"},
      {"affectStrokes: 1\n", [](auto& s) { return s.affectFills && s.affectStrokes; },
       "only strokes named: fills keep their default"},
      {"midPoint: 50\n", [](auto& s) { return s.midPoint == 130; }, "midpoint floor"},
      {"opacity0: 1.5\n", [](auto& s) { return s.opacity0 == 1; }, "opacity ceiling"},
      {"mode1: 9\n", [](auto& s) { return s.mode1 == 6; }, "recipe ceiling"},
      {"hueChange0: 12.9\n", [](auto& s) { return s.hueChange0 == 12; }, "a real cut to zero"},
      {"alterBlackChange1: -250\n", [](auto& s) { return s.alterBlackChange1 == -100; },
       "black change floor"},
      {"mode0: 3\n", [](auto& s) { return !s.convertSpotColors; },
       "no spot line: spot conversion off"},
      {"\n\n   \tmode0: 4\n", [](auto& s) { return s.mode0 == 4; }, "blank lines and indentation"},
      {"mode0:    \t5\n", [](auto& s) { return s.mode0 == 5; }, "blanks before the value"},
      {"mode0: 5 apples\n", [](auto& s) { return s.mode0 == 1; }, "trailing words: default kept",
       false},
      {"opacity1: nan\nmidPoint: inf\n",
       [](auto& s) { return s.opacity1 == 1 && s.midPoint == 500; },
       "values that are no finite numbers keep the field", false},
      {"colour: 12: 13\nmode1: 4\n", [](auto& s) { return s.mode1 == 4; },
       "an unknown key's line is skipped whole"},
      {"mode0: 6\nmode", [](auto& s) { return s.mode0 == 6 && s.mode1 == 2; },
       "a truncated key ends the reading", false},
      {std::string(300, 'k') + ": 1\nmode0: 6\n", [](auto& s) { return s.mode0 == 1; },
       "a key of 300 characters stops the reading", false},
  };
  for (const Case& c : cases) {
    FctgSettings start;
    start.mode0 = 0, start.convertSpotColors = true;
    EXPECT_TRUE(c.holds(read(c.text, start, c.whole))) << c.what;
  }
}

TEST_F(FctgText, ClampedRecordsComeBackAsTheyWereWritten) {
  std::mt19937 random(89);
  std::uniform_int_distribution<int32_t> wide(-40000, 40000);
  std::uniform_real_distribution<double> real(-500, 500);
  for (int k = 0; k < 200; ++k) {
    FctgSettings s;
    s.mode0 = wide(random) % 9, s.mode1 = wide(random) % 9;
    s.hueChange0 = wide(random) % 150, s.hueChange1 = wide(random) % 150;
    s.saturationChange0 = wide(random) % 150, s.lightnessChange1 = wide(random) % 150;
    // Reals of at most 15 decimals, so that the text holds them exactly.
    s.alterBlackChange0 = std::round(real(random) * 1024) / 1024;
    s.opacity1 = std::round(real(random) / 400 * 1024) / 1024;
    s.midPoint = std::round(real(random) * 4) / 2 + 500;
    s.angleMode = wide(random) % 4;
    s.angleAbsoluteVal = std::round(real(random) * 8) / 8;
    s.angleRelativeFromAnchorIndex = wide(random), s.angleRelativeToAnchorIndex = wide(random);
    s.affectFills = k % 2 == 0, s.affectStrokes = k % 3 == 0, s.useHSLuv = k % 5 == 0;
    s.convertSpotColors = k % 7 != 0;
    s.clamp();
    ASSERT_EQ(read(written(s)), s) << k;
  }
  FctgSettings strokesOnly;
  strokesOnly.affectFills = false, strokesOnly.affectStrokes = true;
  EXPECT_EQ(read(written(strokesOnly)), strokesOnly);
}

}  // namespace
