// The adjusters' own stored reals, as a document or an action may bring them: a value that
// is not a finite number (NaN or either infinity) takes the parameter's neutral value, not an
// end of its range.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "AdjustFixture.h"
#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/adjusters/ColorShift.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/TemperatureTint.h"

namespace {

// A table pairs each stored real with a function that builds a fresh adjuster, puts a value in
// that one field, runs validateParameters and returns what the field then holds. One loop feeds
// NaN and both infinities through the table and compares each result with the field's neutral
// value.
class StoredValues : public adjusttest::AdjustTest {
 protected:
  qxadjust::AdjustContext context;
};

TEST_F(StoredValues, NonFiniteRealsTakeTheNeutralValue) {
  struct Field {
    const char* name;
    std::function<double(qxadjust::AdjustContext&, double)> validated;
    double neutral;
  };
  auto bc = [](bool brightness) {
    return [brightness](qxadjust::AdjustContext& c, double v) {
      tintwell::SBrightnessContrast a(c);
      // Defaults go in before the bad value, so the field under test is the one thing out of order
      // when validation runs.
      a.parametersChanged(false);
      (brightness ? a.brightness : a.contrast) = v;
      EXPECT_EQ(a.validateParameters(), 0);
      return brightness ? a.brightness : a.contrast;
    };
  };
  auto exposure = [](int which) {
    return [which](qxadjust::AdjustContext& c, double v) {
      tintwell::SExposure a(c);
      a.parametersChanged(false);
      // The index passed to exposure() picks from this array, so its order must match the table
      // rows: 0 exposure, 1 offset, 2 gamma.
      double* f[] = {&a.exposure, &a.offset, &a.gamma};
      *f[which] = v;
      EXPECT_EQ(a.validateParameters(), 0);
      return *f[which];
    };
  };
  auto warmth = [](bool temperature) {
    return [temperature](qxadjust::AdjustContext& c, double v) {
      tintwell::STemperatureTint a(c);
      a.parametersChanged(false);
      (temperature ? a.temperature : a.tint) = v;
      EXPECT_EQ(a.validateParameters(), 0);
      return temperature ? a.temperature : a.tint;
    };
  };
  const std::vector<Field> fields = {
      {"brightness", bc(true), 0},
      {"contrast", bc(false), 0},
      {"exposure", exposure(0), 0},
      {"offset", exposure(1), 0},
      {"gamma", exposure(2), 1},
      {"temperature", warmth(true), 0},
      {"tint", warmth(false), 0},
      {"shift",
       [](qxadjust::AdjustContext& c, double v) {
         tintwell::SColorShift a(c);
         a.parametersChanged(false);
         a.shift = v;
         EXPECT_EQ(a.validateParameters(), 0);
         return a.shift;
       },
       0},
  };
  // Eight fields by three values give 24 checks. A NaN that survived validation would fail as
  // well, since NaN compares unequal to everything. Gamma is the row whose neutral value is 1 and
  // not 0.
  for (const Field& f : fields)
    for (double v :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
      EXPECT_EQ(f.validated(context, v), f.neutral) << f.name << " " << v;
}

}  // namespace
