/*
 * Applies the rules behind the dialog's controls to a settings copy and draws its gradient
 * preview. The enter functions each store one entry and then repair what it upset, so the two
 * anchor indices stay different and fills or strokes stay on. For the preview, fctgPreviewAngle
 * turns the angle settings into degrees, and renderFctgPreview projects the pixels onto that
 * direction, samples the ramp there and dithers row by row into the caller's buffer.
 */
#include "tracewise/conversions/FctgDialogRules.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tracewise/gradients/Dither.h"

namespace tracewise {

namespace {

constexpr double kPi = std::numbers::pi;

int32_t nextIndex(int32_t from) { return from == kFctgLastAnchorIndex ? 0 : from + 1; }

// Any stop other than 0 reaches the second stop's value.
double& blackOf(FctgSettings& s, int stop) {
  return stop == 0 ? s.alterBlackChange0 : s.alterBlackChange1;
}

}  // namespace

// Under colour model 1 a black change becomes a custom recipe with the opposite lightness, the
// same amounts recipeStopColor applies for that model. A black change of 30.7 gives lightness -30,
// since the cast drops the fraction.
FctgSettings openingWorkingCopy(const FctgSettings& current, int32_t documentColorModel) {
  FctgSettings s = current;
  if (documentColorModel != 1) return s;
  const auto convert = [](int32_t& mode, int32_t& h, int32_t& sat, int32_t& l, double black) {
    if (mode != fctgmode::kAlterBlack) return;
    mode = fctgmode::kCustom;
    // Values left from an earlier custom recipe would take effect once the mode is custom, so they
    // are cleared.
    h = 0, sat = 0;
    l = -static_cast<int32_t>(black);
  };
  convert(s.mode0, s.hueChange0, s.saturationChange0, s.lightnessChange0, s.alterBlackChange0);
  convert(s.mode1, s.hueChange1, s.saturationChange1, s.lightnessChange1, s.alterBlackChange1);
  return s;
}

// The popup has no black entry under model 1, so indices from that position on are one below their
// recipe.
int32_t recipeOfPopupIndex(int32_t index, int32_t documentColorModel) {
  return documentColorModel == 1 && index >= fctgmode::kAlterBlack ? index + 1 : index;
}

int32_t popupIndexOfRecipe(int32_t recipe, int32_t documentColorModel) {
  return documentColorModel == 1 && recipe > fctgmode::kDarken ? recipe - 1 : recipe;
}

void enterFromAnchorIndex(FctgSettings& s, int32_t value) {
  s.angleRelativeFromAnchorIndex = std::clamp(value, 0, kFctgLastAnchorIndex);
  if (s.angleRelativeFromAnchorIndex == s.angleRelativeToAnchorIndex)
    s.angleRelativeToAnchorIndex = nextIndex(s.angleRelativeFromAnchorIndex);
}

// On a clash the entered value gives way, not the from index: with from at 2, entering 2 stores 3.
// At the last index it wraps to 0.
void enterToAnchorIndex(FctgSettings& s, int32_t value) {
  s.angleRelativeToAnchorIndex = std::clamp(value, 0, kFctgLastAnchorIndex);
  if (s.angleRelativeToAnchorIndex == s.angleRelativeFromAnchorIndex)
    s.angleRelativeToAnchorIndex = nextIndex(s.angleRelativeFromAnchorIndex);
}

// Switching off the last active target switches the other one on, so a conversion has something to
// work on.
void enterAffectFills(FctgSettings& s, bool on) {
  s.affectFills = on;
  if (!s.affectFills && !s.affectStrokes) s.affectStrokes = true;
}

void enterAffectStrokes(FctgSettings& s, bool on) {
  s.affectStrokes = on;
  if (!s.affectFills && !s.affectStrokes) s.affectFills = true;
}

// The sign comes from subtract alone: -30 entered with subtract off stores 30, and 140 with it on
// stores -100.
void enterBlackMagnitude(FctgSettings& s, int stop, double magnitude, bool subtract) {
  const double m = std::clamp(std::fabs(magnitude), 0.0, 100.0);
  blackOf(s, stop) = subtract ? -m : m;
}

void enterBlackDirection(FctgSettings& s, int stop, bool subtract) {
  enterBlackMagnitude(s, stop, blackOf(s, stop), subtract);
}

// Subtracting y from cy makes upward positive: a point straight above the centre gives 90. The
// result is a whole number of degrees from -180 to 180, and shift forces 0.
double angleWidgetAngle(double x, double y, double cx, double cy, bool shift) {
  if (shift) return 0;
  return std::round(std::atan2(cy - y, x - cx) * 180 / kPi);
}

// Random mode maps a draw of 0.25 to -90, and a missing source counts as 0, giving -180. Relative
// mode measures between preview corners in place of path anchors.
double fctgPreviewAngle(const FctgSettings& s, const std::function<double()>& uniform) {
  switch (s.angleMode) {
    case fctgangle::kRandom: return (uniform ? uniform() : 0.0) * 360 - 180;
    case fctgangle::kRelative: {
      static constexpr double kCorners[4][2] = {{0, 0},
                                                {kFctgPreviewWidth, 0},
                                                {kFctgPreviewWidth, -kFctgPreviewHeight},
                                                {0, -kFctgPreviewHeight}};
      // Indices above 3 share the last corner. If both do, the points coincide and the angle is 0.
      const auto* a = kCorners[std::min(s.angleRelativeFromAnchorIndex, 3)];
      const auto* b = kCorners[std::min(s.angleRelativeToAnchorIndex, 3)];
      double angle = std::atan2(b[1] - a[1], b[0] - a[0]) * 180 / kPi;
      // Brings the result into the 0 to 360 range: from corner 1 to corner 2 points straight down,
      // so -90 becomes 270.
      if (angle < 0) angle += 360;
      return angle;
    }
    default: return s.angleAbsoluteVal;
  }
}

namespace {

// The preview's projection for one angle: the direction and the corners' extent worked out
// once, each position as `fctgPreviewPosition` gives it.
class PreviewProjection {
 public:
  explicit PreviewProjection(double angleDegrees) : flat_(angleDegrees == 0) {
    if (flat_) return;
    const double a = angleDegrees * kPi / 180;
    c_ = std::cos(a);
    s_ = std::sin(a);
    // The projection is linear, so its extremes over the rectangle lie at the corners. Sine and
    // cosine are never both zero, which keeps hi_ - lo_ above zero for the division in at().
    const double corners[4] = {0, kFctgPreviewWidth * c_, kFctgPreviewHeight * s_,
                               kFctgPreviewWidth * c_ + kFctgPreviewHeight * s_};
    lo_ = *std::min_element(corners, corners + 4);
    hi_ = *std::max_element(corners, corners + 4);
  }
  bool flat() const { return flat_; }
  double at(int32_t column, int32_t row) const {
    if (flat_) return static_cast<double>(column) / kFctgPreviewWidth;
    // Rows count downward while the angle counts upward, hence the flip: at 90 degrees row 0 lies
    // at position 1.
    const double x = column, y = kFctgPreviewHeight - row;
    const double p = x * c_ + y * s_;
    return std::clamp((p - lo_) / (hi_ - lo_), 0.0, 1.0);
  }

 private:
  bool flat_;
  double c_ = 1, s_ = 0, lo_ = 0, hi_ = 1;
};

}  // namespace

double fctgPreviewPosition(int32_t column, int32_t row, double angleDegrees) {
  return PreviewProjection(angleDegrees).at(column, row);
}

void renderFctgPreview(const GradientModel& gradient, double angleDegrees,
                       const std::function<double()>& uniform, uint8_t* pixels) {
  if (uniform) {
    // drawsOf adapts the single-value source to the block form, so both kinds of source share one
    // renderer.
    renderFctgPreview(gradient, angleDegrees, drawsOf(uniform), pixels);
    return;
  }
  // u = 0.5 moves no channel: trunc(0.5 x 192 - 96) is 0.
  renderFctgPreview(
      gradient, angleDegrees, [](double* out, size_t n) { std::fill(out, out + n, 0.5); }, pixels);
}

// Writes four bytes per pixel with no padding between rows, so pixels must hold width x height x 4
// bytes.
void renderFctgPreview(const GradientModel& gradient, double angleDegrees, const DrawBlock& draws,
                       uint8_t* pixels) {
  const bool opaque = !gradient.hasTransparentStop();
  const PreviewProjection projection(angleDegrees);
  const RampSampler ramp(gradient);
  // One row's colours (red, green, blue of each pixel) and opacities.
  constexpr size_t kWidth = static_cast<size_t>(kFctgPreviewWidth);
  uint16_t rgb[kWidth * 3];
  uint8_t alpha[kWidth];
  std::fill(alpha, alpha + kWidth, uint8_t{255});
  double t[kWidth], opacity[kWidth];
  const auto sampleRow = [&](int32_t row) {
    for (size_t j = 0; j < kWidth; ++j) t[j] = projection.at(static_cast<int32_t>(j), row);
    ramp.displayColorsAt(t, kWidth, rgb);
    if (opaque) return;
    ramp.opacitiesAt(t, kWidth, opacity);
    // The cast truncates: an opacity of 0.5 gives 127.
    for (size_t j = 0; j < kWidth; ++j) alpha[j] = static_cast<uint8_t>(opacity[j] * 255);
  };
  // At 0 degrees a column has one position: its colour and opacity are looked up once.
  if (projection.flat()) sampleRow(0);
  // Every pixel's three draws at once, in pixel order (red, green, blue).
  constexpr size_t kRowReals = kWidth * 3;
  // Not zeroed first: every real is drawn before it is read.
  constexpr size_t kReals = kRowReals * kFctgPreviewHeight;
  const std::unique_ptr<double[]> reals(new double[kReals]);
  // One call before any row is drawn fixes the order in which the source is consumed, whatever the
  // angle.
  draws(reals.get(), kReals);
  for (int32_t i = 0; i < kFctgPreviewHeight; ++i) {
    // A flat projection keeps the row sampled before the loop; only the dither reals differ from
    // row to row.
    if (!projection.flat()) sampleRow(i);
    ditherPixels(rgb, reals.get() + kRowReals * static_cast<size_t>(i), alpha,
                 pixels + static_cast<size_t>(i) * kWidth * 4, kWidth);
  }
}

}  // namespace tracewise
