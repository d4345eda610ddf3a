#include "vestora/helpers/GradientRamp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <gdiplus.h>

#include "QXDM/ADMSuites.h"
#include "QXDM/Picture.h"
#include "plugin_base/ProductSuites.h"

namespace vestora {

using namespace pluginbase;

GradientRamp::GradientRamp() : type(1), count(0), midpoints{}, positions{} { reset(); }

void GradientRamp::reset() {
  type = 1;
  count = 3;
  struct Stop {
    double position, r, g, b, c, m, y, k;
  };
  static constexpr Stop kDefault[] = {
      {0, 0, 1, 0, 1, 0, 1, 0}, {50, 1, 1, 0, 0, 0, 1, 0}, {100, 1, 0, 0, 0, 1, 1, 0}};
  for (int i = 0; i < 3; ++i) {
    const Stop& s = kDefault[i];
    ParamColor& c = stops[i];
    c.kind = colorkind::kThree;
    c.setComponent(0, s.r);
    c.setComponent(1, s.g);
    c.setComponent(2, s.b);
    c.cachedRGB[0] = s.r;
    c.cachedRGB[1] = s.g;
    c.cachedRGB[2] = s.b;
    c.cachedCMYK[0] = s.c;
    c.cachedCMYK[1] = s.m;
    c.cachedCMYK[2] = s.y;
    c.cachedCMYK[3] = s.k;
    positions[i] = s.position;
    midpoints[i] = 50;
  }
}

void GradientRamp::normalize() {
  bool ok = type == 1 && count >= 2 && count <= kMaxStops &&
            (stops[0].kind == colorkind::kFour || stops[0].kind == colorkind::kThree);
  for (int i = 0; ok && i < count; ++i) {
    // A NaN read from storage fails the clamp's comparisons: the ramp is rebuilt.
    if (std::isnan(midpoints[i]) || std::isnan(positions[i])) ok = false;
    midpoints[i] = std::clamp(midpoints[i], 13.0, 87.0);
    positions[i] = std::clamp(positions[i], 0.0, 100.0);
    if (stops[i].kind != stops[0].kind) ok = false;
  }
  if (!ok) reset();
  // Labels end inside their record, whatever the stored bytes held.
  for (ParamColor& stop : stops)
    std::fill(stop.label + pluginbase::kLabelTextUnits, stop.label + pluginbase::kLabelUnits,
              u'\0');
}

namespace {

// The stop at or before x, and when x lies between two stops the next one and the blend
// factor toward it (answers true).
bool blendAt(const GradientRamp& r, double x, ParamColor& out, ParamColor& toward, double& factor) {
  const int32_t count = r.count;
  const double* positions = r.positions;
  const double* midpoints = r.midpoints;
  const ParamColor* stops = r.stops;
  double p = 100 * x;
  if (p <= positions[0]) {
    out = stops[0];
    return false;
  }
  if (p >= positions[count - 1]) {
    out = stops[count - 1];
    return false;
  }
  int i = 1;
  while (i < count - 1 && p > positions[i]) ++i;
  double span = positions[i] - positions[i - 1];
  double u = span > 0 ? (p - positions[i - 1]) / span : 1;
  double m = midpoints[i - 1];
  factor = std::pow(u, std::log(0.5) / std::log(m / 100));
  out = stops[i - 1];
  toward = stops[i];
  return true;
}

}  // namespace

ParamColor GradientRamp::colorAt(double x) const {
  ParamColor c, toward;
  double factor = 0;
  if (blendAt(*this, x, c, toward, factor)) c.blendToward(toward, factor);
  return c;
}

ParamColor GradientRamp::paintAt(double x) const {
  ParamColor c, toward;
  double factor = 0;
  if (blendAt(*this, x, c, toward, factor)) c.mixToward(toward, factor);
  return c;
}

bool GradientRamp::differs(const GradientRamp& other) const {
  if (type != other.type || count != other.count) return true;
  for (int i = 0; i < count && i < kMaxStops; ++i) {
    if (midpoints[i] != other.midpoints[i] || positions[i] != other.positions[i]) return true;
    if (colorsDiffer(stops[i], other.stops[i])) return true;
  }
  return false;
}

void GradientRamp::setFromGradient(HostGradientHandle gradient, int32_t model) {
  int16_t stopCount = 0;
  if (!gradient || !sAIGradient || sAIGradient->GetGradientStopCount(gradient, &stopCount) != 0 ||
      stopCount > kMaxStops) {
    reset();
    return;
  }
  ParamColor white;
  white.resetToWhiteForDocument();
  const int32_t target = model == 1 ? colorkind::kThree : colorkind::kFour;
  count = stopCount;
  for (int16_t i = 0; i < stopCount; ++i) {
    HostGradientStop stop{};
    if (sAIGradient->GetNthGradientStop(gradient, i, &stop) != 0) {
      reset();
      return;
    }
    midpoints[i] = stop.midPoint;
    positions[i] = stop.rampPoint;
    ParamColor source;
    source.kind = stop.color.kind;
    std::memcpy(source.components, &stop.color.c, sizeof source.components);
    if (stop.color.kind == colorkind::kCustom) {
      // The custom colour's RGB with its tint, as 16-bit components.
      double rgb[3] = {0, 0, 0};
      customColorRGB(stop.color.c.custom.color, stop.color.c.custom.tint, rgb);
      source = ParamColor();
      source.kind = colorkind::kThree;
      for (int k = 0; k < 3; ++k)
        source.setComponent(k, std::trunc(std::clamp(rgb[k], 0.0, 1.0) * 65535) / 65535);
    }
    ParamColor converted = source;
    if (source.kind != target) {
      converted = ParamColor();
      converted.kind = target;
      // A refused conversion leaves the stop at zero in every component of the target model.
      static_cast<void>(source.convertTo(converted));
    }
    HostColor value{};
    value.kind = converted.kind;
    std::memcpy(&value.c, converted.components, sizeof converted.components);
    stops[i].assignFromAIColor(value);
    if (stop.opacity != 1) stops[i].blendToward(white, 1 - stop.opacity);
  }
}

void renderGradientRamp(const GradientRamp& ramp, uint8_t* pixels, size_t rowStride) {
  constexpr int kSamples = 1460, kGroup = kSamples / GradientRamp::kPreviewWidth;
  // The preview paints the samples' components alone: their equivalents in the other
  // colour model and their labels (a host conversion and a formatted text each, redone at
  // every document change) are not worked out.
  ParamColor samples[kSamples];
  for (int k = 0; k < kSamples; ++k) samples[k] = ramp.paintAt((k + 0.5) / kSamples);
  if (!samples[0].isRGB())
    for (ParamColor& s : samples) s.toRGB();
  for (int x = 0; x < GradientRamp::kPreviewWidth; ++x) {
    double rgb[3] = {0, 0, 0};
    for (int k = 0; k < kGroup; ++k)
      for (int i = 0; i < 3; ++i) rgb[i] += samples[x * kGroup + k].component(i) / kGroup;
    uint8_t* px = pixels + 4 * x;
    px[0] = static_cast<uint8_t>(std::trunc(rgb[2] * 255));
    px[1] = static_cast<uint8_t>(std::trunc(rgb[1] * 255));
    px[2] = static_cast<uint8_t>(std::trunc(rgb[0] * 255));
    px[3] = 255;
  }
  for (int y = 1; y < GradientRamp::kPreviewHeight; ++y)
    std::memcpy(pixels + y * rowStride, pixels, 4 * GradientRamp::kPreviewWidth);
}

bool drawGradientPreview(const GradientRamp& ramp, ADMImageRef image, ADMItemRef previewItem,
                         bool keepItem) {
  if (!image) return false;
  auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
  if (!pixels) return false;
  const QXDM::PixelAccessBlock& access = image->access;
  const bool fits = access.width >= GradientRamp::kPreviewWidth &&
                    access.height >= GradientRamp::kPreviewHeight &&
                    access.stride >= 4 * GradientRamp::kPreviewWidth &&
                    access.pixelFormat == PixelFormat32bppARGB;
  if (fits) renderGradientRamp(ramp, pixels, static_cast<size_t>(access.stride));
  admImageSuite->EndPixelAccess(image);
  if (fits && previewItem && !keepItem) admItemSuite->Invalidate(previewItem);
  return fits;
}

void showGradientName(ADMItemRef item, const ParamColor& colour) {
  if (!item) return;
  std::u16string text;
  if (colour.kind == colorkind::kGradient) {
    const auto gradient =
        reinterpret_cast<HostGradientHandle>(static_cast<uintptr_t>(colour.reference()));
    if (!gradient) {
      text = u"Default Gradient";
    } else {
      text = colour.label;
      int16_t type = hostpaint::kLinearGradient;
      if (sAIGradient && sAIGradient->GetGradientType(gradient, &type) == 0 &&
          type == hostpaint::kRadialGradient)
        text += u" [as linear]";
    }
  } else {
    char16_t named[256] = {};
    formatTintSuffix(colour, named);
    text = named;
  }
  admItemSuite->SetTextW(item, text.c_str());
  admItemSuite->SetTipStringW(item, text.c_str());
}

}  // namespace vestora
