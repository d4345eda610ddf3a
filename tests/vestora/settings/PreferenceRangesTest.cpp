// The whole-number preferences of the general section and the Offset group read back from
// the store at each end of their ranges: a value at a limit stays, one past it comes back
// as the limit. The ranges are the ones the preferences dialog and the panels offer.
#include <gtest/gtest.h>

#include <functional>

#include "AppDataFixture.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/settings/VestoraPreferences.h"

namespace vestora {
namespace {

using Field = std::function<int32_t(const VestoraPreferences&)>;

struct Range {
  const char* key;
  int32_t low, high;
  Field field;
};

const Range kRanges[] = {
    {"CustomRes1", 1, 2400, [](const auto& p) { return p.general.customResolution1; }},
    {"CustomRes2", 1, 2400, [](const auto& p) { return p.general.customResolution2; }},
    {"AnnotationColor", 0, 5, [](const auto& p) { return p.general.annotationColor; }},
    {"LOCornerType", 0, 2, [](const auto& p) { return p.offset.cornerType; }},
    {"LOMiterLimit", 1, 500, [](const auto& p) { return p.offset.miterLimit; }},
    {"LOPositioning", 0, 2, [](const auto& p) { return p.offset.positioning; }},
    {"LOStepCount", 1, 999, [](const auto& p) { return p.offset.stepCount; }},
    {"LORandomizationValue", 1, 100, [](const auto& p) { return p.offset.randomizationValue; }},
    {"LOStrokeOp", 0, 5, [](const auto& p) { return p.offset.strokeOp; }},
    {"LOFillOp", 0, 3, [](const auto& p) { return p.offset.fillOp; }},
    {"LOAnnotationColor", 0, 5, [](const auto& p) { return p.offsetSettings.annotationColor; }},
    {"LOPreviewType", 0, 1, [](const auto& p) { return p.offsetSettings.previewType; }},
};

class PreferenceRanges : public qxtest::PreferenceStoreTest {};

TEST_F(PreferenceRanges, WholeNumbersStayAtTheirLimitsAndComeBackInside) {
  struct Stored {
    const char* what;
    int32_t (*value)(const Range&);
    int32_t (*expected)(const Range&);
  };
  const Stored cases[] = {
      {"the low limit", [](const Range& r) { return r.low; }, [](const Range& r) { return r.low; }},
      {"below it", [](const Range& r) { return r.low - 1; }, [](const Range& r) { return r.low; }},
      {"the high limit", [](const Range& r) { return r.high; },
       [](const Range& r) { return r.high; }},
      {"above it", [](const Range& r) { return r.high + 1; },
       [](const Range& r) { return r.high; }},
  };
  for (const Stored& c : cases) {
    for (const Range& r : kRanges)
      ASSERT_EQ(sAIPreference->PutIntegerPreference(kPreferenceSection, r.key, c.value(r)), 0);
    VestoraPreferences p;
    p.read();
    for (const Range& r : kRanges) EXPECT_EQ(r.field(p), c.expected(r)) << r.key << ", " << c.what;
  }
}

// The Parameter Editor's step amounts read back within the range of their field (0 to
// 10^9): a negative step would turn "+" into "-".
TEST_F(PreferenceRanges, StepAmountsStayWithinTheirField) {
  struct Stored {
    double value, expected;
  };
  for (const Stored c :
       {Stored{-50, 0}, Stored{0, 0}, Stored{12.5, 12.5}, Stored{1e9, 1e9}, Stored{1e12, 1e9}}) {
    SCOPED_TRACE(c.value);
    for (const char* key : {"PEChangeValPercent", "PEChangeValAbsolute"})
      ASSERT_EQ(sAIPreference->PutRealPreference(kPreferenceSection, key, c.value), 0);
    VestoraPreferences p;
    p.read();
    EXPECT_EQ(p.parameterEditor.changePercent, c.expected);
    EXPECT_EQ(p.parameterEditor.changeAbsolute, c.expected);
  }
}

}  // namespace
}  // namespace vestora
