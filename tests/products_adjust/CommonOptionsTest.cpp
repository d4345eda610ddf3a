// The common options' dictionary and stream forms, validation and the plug-in-wide
// defaults, on the headless host's dictionaries and blocks.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "AdjustFixture.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"

namespace {

using qxadjust::CommonAdjustmentOptions;

class CommonOptionsTest : public adjusttest::AdjustTest {
 protected:
  // A record whose fields all differ from the factory values, so that a field a reader
  // leaves alone shows.
  static CommonAdjustmentOptions unusual() {
    CommonAdjustmentOptions o;
    o.adjustFill = o.adjustStroke = 0;
    o.ignoreSpots = o.safeCMYK = o.embedLinked = 1;
    o.adjustText = 0;
    o.safeCMYKignorePureBlack = 1;
    o.convertRichBlackColor.color.c.four = {0.5, 0.25, 0.125, 0.75};
    o.convertColGrayImg = o.adjustBitmap = 0;
    o.autoRasterize = 1;
    o.Overprint = 0;
    o.overprintSpots = o.overprintColGrayImg = o.useCMYKAppearance = o.ignoreWhite = 1;
    o.ignoreWhiteValue = 0.05;
    o.ignoreBlack = 1;
    o.ignoreBlackValue = 0.95;
    o.ignorePureBlack = 1;
    o.ignorePureBlackValue = 0.5;
    o.convertRichBlack = 1;
    o.convertRichBlackValue = 0.92;
    o.convertRichBlackText = o.overprintPureBlack = 1;
    o.overprintPureBlackValue = 0.3;
    o.overprintPureBlackText = o.accurateGradient = 1;
    o.accurateGradientStops = 77;
    return o;
  }
  void setBool(const char* k, bool v) { sAIDictionary->SetBooleanEntry(dict, key(k), v); }
};

TEST_F(CommonOptionsTest, DictionaryRoundTripKeepsEveryField) {
  const CommonAdjustmentOptions o = unusual();
  ASSERT_EQ(qxadjust::writeCommonOptions(o, dict), 0);
  int32_t count = 0;
  sAIDictionary->Size(dict, &count);
  EXPECT_EQ(count, 30);
  CommonAdjustmentOptions back;
  ASSERT_EQ(qxadjust::readCommonOptions(back, dict, false), 0);
  EXPECT_TRUE(qxadjust::sameCommonOptions(back, o));
  size_t size = 0;
  sAIDictionary->GetBinaryEntry(dict, key("convertRichBlackColor"), nullptr, &size);
  EXPECT_EQ(size, qxadjust::kColorRecordStreamBytes);
}

TEST_F(CommonOptionsTest, OlderDictionaryReadWithAndWithoutKeep) {
  setBool("adjustFill", false);
  setBool("adjustStroke", true);
  setBool("ignoreSpots", true);
  setBool("safeCMYK", false);
  setBool("removeOverprint", true);

  CommonAdjustmentOptions fresh = unusual();
  qxadjust::readCommonOptions(fresh, dict, false);
  EXPECT_EQ(fresh.adjustFill, 0);
  EXPECT_EQ(fresh.adjustStroke, 1);
  EXPECT_EQ(fresh.ignoreSpots, 1);
  EXPECT_EQ(fresh.safeCMYK, 0);
  EXPECT_EQ(fresh.embedLinked, 0);
  EXPECT_EQ(fresh.adjustText, 1);
  EXPECT_EQ(fresh.safeCMYKignorePureBlack, 0);
  EXPECT_TRUE(qxadjust::colorRecordsEqual(fresh.convertRichBlackColor,
                                          CommonAdjustmentOptions::pureBlack()));
  EXPECT_EQ(fresh.adjustBitmap, fresh.adjustFill);
  EXPECT_EQ(fresh.Overprint, 1);
  EXPECT_EQ(fresh.overprintSpots, 1);
  EXPECT_EQ(fresh.overprintColGrayImg, 1);
  EXPECT_EQ(fresh.accurateGradientStops, 77);  // the rest keep their values
  EXPECT_EQ(fresh.ignoreBlackValue, 0.95);

  CommonAdjustmentOptions kept = unusual();
  qxadjust::readCommonOptions(kept, dict, true);
  CommonAdjustmentOptions expected = unusual();
  expected.adjustFill = 0;
  expected.adjustStroke = 1;
  expected.ignoreSpots = 1;
  expected.safeCMYK = 0;
  EXPECT_TRUE(qxadjust::sameCommonOptions(kept, expected));

  // "Overprint" wins over the older switch.
  sAIDictionary->SetIntegerEntry(dict, key("Overprint"), 3);
  CommonAdjustmentOptions both;
  qxadjust::readCommonOptions(both, dict, false);
  EXPECT_EQ(both.Overprint, 3);
}

TEST_F(CommonOptionsTest, ValuesOfAnotherEntryType) {
  sAIDictionary->SetIntegerEntry(dict, key("ignoreWhiteValue"), 0);
  sAIDictionary->SetRealEntry(dict, key("accurateGradientStops"), 49.9);
  sAIDictionary->SetIntegerEntry(dict, key("adjustFill"), 2);
  sAIDictionary->SetRealEntry(dict, key("adjustStroke"), 0.0);
  sAIDictionary->SetBooleanEntry(dict, key("ignoreBlackValue"), true);
  sAIDictionary->SetBooleanEntry(dict, key("Overprint"), true);
  CommonAdjustmentOptions o = unusual();
  qxadjust::readCommonOptions(o, dict, true);
  EXPECT_EQ(o.ignoreWhiteValue, 0.0);
  EXPECT_EQ(o.accurateGradientStops, 49);
  EXPECT_EQ(o.adjustFill, 1);
  EXPECT_EQ(o.adjustStroke, 0);
  EXPECT_EQ(o.ignoreBlackValue, 1.0);
  EXPECT_EQ(o.Overprint, 1);

  // An entry of no numeric type, and a real outside the 32-bit range, leave the field.
  sAIDictionary->SetBinaryEntry(dict, key("accurateGradientStops"), "x", 1);
  sAIDictionary->SetRealEntry(dict, key("Overprint"), 1e12);
  qxadjust::readCommonOptions(o, dict, true);
  EXPECT_EQ(o.accurateGradientStops, 49);
  EXPECT_EQ(o.Overprint, 1);
}

TEST_F(CommonOptionsTest, ColorEntryThatDoesNotReadLeavesTheTarget) {
  struct Case {
    size_t size;
    bool reads;
  };
  // Short of a record; exactly one; larger than the fetch buffer (refused, never copied).
  for (Case c : {Case{100, false}, Case{148, true}, Case{400, false}}) {
    std::vector<uint8_t> bytes(c.size, 0);  // zero bytes: an RGB record where it is whole
    sAIDictionary->SetBinaryEntry(dict, key("convertRichBlackColor"), bytes.data(), c.size);
    CommonAdjustmentOptions o = unusual();
    qxadjust::readCommonOptions(o, dict, true);
    EXPECT_EQ(o.convertRichBlackColor.color.kind == colorkind::kThree, c.reads) << c.size;
    if (!c.reads) {
      EXPECT_EQ(o.convertRichBlackColor.color.c.four.black, 0.75) << c.size;
    }
  }
}

TEST(CommonOptionsValidation, ClampsIntoTheRanges) {
  struct Case {
    void (*set)(CommonAdjustmentOptions&);
    double (*get)(const CommonAdjustmentOptions&);
    double expected;
  };
  const Case cases[] = {
      {[](auto& o) { o.Overprint = -5; }, [](auto& o) { return double(o.Overprint); }, 0},
      {[](auto& o) { o.Overprint = 7; }, [](auto& o) { return double(o.Overprint); }, 3},
      {[](auto& o) { o.ignoreWhiteValue = 0.5; }, [](auto& o) { return o.ignoreWhiteValue; }, 0.1},
      {[](auto& o) { o.ignorePureBlackValue = 0; }, [](auto& o) { return o.ignorePureBlackValue; },
       0.01},
      {[](auto& o) { o.ignoreBlackValue = 0.2; }, [](auto& o) { return o.ignoreBlackValue; }, 0.9},
      // Not a finite number: the factory value, not an end of the range.
      {[](auto& o) { o.convertRichBlackValue = std::numeric_limits<double>::quiet_NaN(); },
       [](auto& o) { return o.convertRichBlackValue; }, 1.0},
      {[](auto& o) { o.ignorePureBlackValue = std::numeric_limits<double>::quiet_NaN(); },
       [](auto& o) { return o.ignorePureBlackValue; }, 1.0},
      {[](auto& o) { o.ignoreWhiteValue = std::numeric_limits<double>::infinity(); },
       [](auto& o) { return o.ignoreWhiteValue; }, 0.0},
      {[](auto& o) { o.ignoreBlackValue = -std::numeric_limits<double>::infinity(); },
       [](auto& o) { return o.ignoreBlackValue; }, 1.0},
      {[](auto& o) { o.accurateGradientStops = 0; },
       [](auto& o) { return double(o.accurateGradientStops); }, 1},
      {[](auto& o) { o.accurateGradientStops = 500; },
       [](auto& o) { return double(o.accurateGradientStops); }, 100},
      {[](auto& o) { o.adjustText = 5; }, [](auto& o) { return double(o.adjustText); }, 1},
      {[](auto& o) { o.overprintPureBlackText = -1; },
       [](auto& o) { return double(o.overprintPureBlackText); }, 0},
  };
  for (const Case& c : cases) {
    CommonAdjustmentOptions o;
    c.set(o);
    EXPECT_EQ(qxadjust::validateCommonOptions(o), 0);
    EXPECT_EQ(c.get(o), c.expected);
  }
}

TEST_F(CommonOptionsTest, StreamFormIsTheFieldsLittleEndianAroundTheColorRecord) {
  const CommonAdjustmentOptions o = unusual();
  std::vector<uint8_t> bytes(400, 0xAA);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(qxadjust::writeCommonOptionsStream(o, out), 0);
  ASSERT_EQ(out.position(), qxadjust::kCommonOptionsStreamBytes);
  bytes.resize(out.position());

  // The colour record sits after the seven leading 32-bit fields in its own form.
  std::vector<uint8_t> record(148);
  qxartkit::PMemory alone;
  alone.attach(record.data(), record.size());
  qxadjust::writeAdjustmentColorRecord(o.convertRichBlackColor, alone);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + 28));
  // Offsets counted by hand from the field list: Overprint at 188, ignoreWhiteValue at
  // 208, accurateGradientStops in the last four bytes.
  EXPECT_EQ(bytes[188], 0);
  const uint64_t white = std::bit_cast<uint64_t>(0.05);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[208 + i], uint8_t(white >> (8 * i)));
  EXPECT_EQ((std::vector<uint8_t>(bytes.end() - 4, bytes.end())),
            (std::vector<uint8_t>{77, 0, 0, 0}));

  CommonAdjustmentOptions back;
  qxartkit::PMemory in;
  in.attach(bytes.data(), bytes.size());
  ASSERT_EQ(qxadjust::readCommonOptionsStream(back, in), 0);
  EXPECT_TRUE(qxadjust::sameCommonOptions(back, o));

  // A short stream fails and takes nothing from the wrong place.
  CommonAdjustmentOptions cut;
  qxartkit::PMemory shortIn;
  shortIn.attach(bytes.data(), 214);  // six bytes into ignoreWhiteValue
  qxadjust::readCommonOptionsStream(cut, shortIn);
  EXPECT_FALSE(shortIn.status());
  EXPECT_EQ(cut.ignoreWhite, 1);
  EXPECT_EQ(cut.ignoreWhiteValue, 0.0);
  EXPECT_EQ(cut.ignoreBlack, 0);
  EXPECT_EQ(cut.accurateGradientStops, 50);
}

TEST_F(CommonOptionsTest, PluginWideDefaults) {
  qxadjust::AdjustContext context;
  context.defaultOptions.autoRasterize = 1;
  CommonAdjustmentOptions o;
  context.loadDefaultOptions(o);
  EXPECT_EQ(o.autoRasterize, 0);
  context.stickyAutoRasterize = true;
  context.loadDefaultOptions(o);
  EXPECT_EQ(o.autoRasterize, 1);

  CommonAdjustmentOptions changed = unusual();
  EXPECT_TRUE(context.storeDefaultOptions(changed));
  EXPECT_FALSE(context.storeDefaultOptions(changed));

  // The defaults file is read once, on the first ask.
  int reads = 0;
  context.reloadDefaultOptions = [&](qxadjust::AdjustContext& c) {
    ++reads;
    c.defaultOptions.accurateGradientStops = 12;
  };
  CommonAdjustmentOptions asked;
  context.loadDefaultsIfAsked(false, asked);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(asked.accurateGradientStops, 50);
  context.loadDefaultsIfAsked(true, asked);
  context.loadDefaultsIfAsked(true, asked);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(asked.accurateGradientStops, 12);
}

TEST_F(CommonOptionsTest, ScratchBuffersGrowInSteps) {
  qxadjust::AdjustContext context;
  void* first = context.scratchBuffer(100, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(context.scratchCapacity(0), 128u);
  EXPECT_EQ(context.scratchBuffer(120, 0), first);
  EXPECT_EQ(context.scratchCapacity(0), 128u);
  std::memset(first, 7, 128);
  auto* grown = static_cast<uint8_t*>(context.scratchBuffer(129, 0));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(context.scratchCapacity(0), 192u);
  EXPECT_EQ(grown[127], 7);  // the contents move with the block
  EXPECT_EQ(context.scratchBuffer(64, 4), nullptr);
  EXPECT_EQ(context.scratchCapacity(1), 0u);
  // A size whose rounding up would wrap round is refused; the block stays as it was.
  for (size_t huge : {SIZE_MAX, SIZE_MAX - 10, SIZE_MAX - 62}) {
    EXPECT_EQ(context.scratchBuffer(huge, 0), nullptr) << huge;
    EXPECT_EQ(context.scratchCapacity(0), 192u) << huge;
  }
  EXPECT_EQ(context.scratchBuffer(150, 0), grown);
}

}  // namespace
