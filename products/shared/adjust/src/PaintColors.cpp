#include "products/shared/adjust/PaintColors.h"

#include <array>

#include "host/ColorSuites.h"
#include "plugin_base/ProductSuites.h"

namespace qxadjust {

namespace {

std::optional<HostCustomColor> definitionOf(const HostColor& color) {
  HostCustomColor d{};
  if (!sAICustomColor || sAICustomColor->GetCustomColor(color.c.custom.color, &d) != 0)
    return std::nullopt;
  return d;
}

// Every readable stop of a gradient holds; fewer than two stops, or no gradient suite,
// count as holding.
template <class Test>
bool everyStop(const HostColor& color, Test test) {
  int16_t n = 0;
  if (!sAIGradient || sAIGradient->GetGradientStopCount(color.c.gradient.gradient, &n) != 0 ||
      n < 2)
    return true;
  for (int16_t i = 0; i < n; ++i) {
    HostGradientStop stop{};
    if (sAIGradient->GetNthGradientStop(color.c.gradient.gradient, i, &stop) == 0 &&
        !test(stop.color))
      return false;
  }
  return true;
}

bool convert(int32_t from, const float* in, int32_t to, float* out) {
  if (!sAIColorConversion) return false;
  const HostColorConvertOptions options{hostcolor::kPurposeExport};
  return sAIColorConversion->ConvertSampleColor(from, in, to, out, &options, nullptr) == 0;
}

}  // namespace

std::optional<HostColor> processColorAtStrength(const HostCustomColor& d, double tint) {
  const double s = 1.0 - tint;
  HostColor c{colorkind::kNone, {}};
  if (d.kind == hostpaint::kCustomFourColor) {
    c.kind = colorkind::kFour;
    c.c.four = {d.c[0] * s, d.c[1] * s, d.c[2] * s, d.c[3] * s};
  } else if (d.kind == hostpaint::kCustomThreeColor) {
    c.kind = colorkind::kThree;
    c.c.three = {1 - (1 - d.c[0]) * s, 1 - (1 - d.c[1]) * s, 1 - (1 - d.c[2]) * s};
  } else {
    return std::nullopt;
  }
  return c;
}

bool isPureBlackColor(const HostColor& color, double threshold) {
  switch (color.kind) {
    case colorkind::kGray: return color.c.gray >= threshold;
    case colorkind::kFour:
      return color.c.four.cyan <= 0 && color.c.four.magenta <= 0 && color.c.four.yellow <= 0 &&
             color.c.four.black >= threshold;
    case colorkind::kCustom: {
      const auto d = definitionOf(color);
      if (!d || (d->flags & (hostpaint::kSpotColor | hostpaint::kRegistrationColor))) return false;
      const auto process = processColorAtStrength(*d, color.c.custom.tint);
      return process && isPureBlackColor(*process, threshold);
    }
    case colorkind::kGradient:
      return everyStop(color, [&](const HostColor& c) { return isPureBlackColor(c, threshold); });
    case colorkind::kNone: return true;
    default: return false;
  }
}

bool isWhiteColor(const HostColor& color) {
  switch (color.kind) {
    case colorkind::kGray: return color.c.gray <= 0;
    case colorkind::kFour:
      return color.c.four.cyan <= 0 && color.c.four.magenta <= 0 && color.c.four.yellow <= 0 &&
             color.c.four.black <= 0;
    case colorkind::kThree:
      return color.c.three.red >= 1 && color.c.three.green >= 1 && color.c.three.blue >= 1;
    case colorkind::kCustom: {
      if (!sAICustomColor) return true;
      const auto d = definitionOf(color);
      if (!d || (d->flags & hostpaint::kRegistrationColor)) return false;
      if (color.c.custom.tint >= 1) return true;
      if (d->flags & hostpaint::kSpotColor) return false;
      const auto process = processColorAtStrength(*d, color.c.custom.tint);
      return process && isWhiteColor(*process);
    }
    case colorkind::kGradient:
      return everyStop(color, [](const HostColor& c) { return isWhiteColor(c); });
    case colorkind::kNone: return true;
    default: return false;
  }
}

bool colorUsesSpot(const HostColor& color) {
  if (color.kind == colorkind::kCustom) {
    const auto d = definitionOf(color);
    return d && (d->flags & hostpaint::kSpotColor);
  }
  if (color.kind != colorkind::kGradient || !sAIGradient) return false;
  int16_t n = 0;
  if (sAIGradient->GetGradientStopCount(color.c.gradient.gradient, &n) != 0 || n < 2) return false;
  for (int16_t i = 0; i < n; ++i) {
    HostGradientStop stop{};
    if (sAIGradient->GetNthGradientStop(color.c.gradient.gradient, i, &stop) == 0 &&
        colorUsesSpot(stop.color))
      return true;
  }
  return false;
}

double colorDistance(const HostColor& a, const HostColor& b) {
  auto sq = [](double x) { return x * x; };
  if (a.kind == b.kind) {
    switch (a.kind) {
      case colorkind::kGray: return sq(a.c.gray - b.c.gray);
      case colorkind::kFour:
        return sq(a.c.four.cyan - b.c.four.cyan) + sq(a.c.four.magenta - b.c.four.magenta) +
               sq(a.c.four.yellow - b.c.four.yellow) + sq(a.c.four.black - b.c.four.black);
      case colorkind::kThree:
        return sq(a.c.three.red - b.c.three.red) + sq(a.c.three.green - b.c.three.green) +
               sq(a.c.three.blue - b.c.three.blue);
      default: return 0;
    }
  }
  // Grey against CMYK or RGB: the grey in the other's kind (ink g is CMYK 0/0/0/g and RGB
  // 1 - g in each channel).
  const bool aGray = a.kind == colorkind::kGray, bGray = b.kind == colorkind::kGray;
  if (aGray == bGray) return 0;
  const HostColor& g = aGray ? a : b;
  const HostColor& other = aGray ? b : a;
  HostColor lifted{other.kind, {}};
  if (other.kind == colorkind::kFour) lifted.c.four = {0, 0, 0, g.c.gray};
  else if (other.kind == colorkind::kThree)
    lifted.c.three = {1 - g.c.gray, 1 - g.c.gray, 1 - g.c.gray};
  else return 0;
  return colorDistance(lifted, other);
}

std::optional<double> grayInkOf(const HostColor& color, bool cmykThroughRgb) {
  float grey = 0;
  switch (color.kind) {
    case colorkind::kGray: return color.c.gray;
    case colorkind::kThree: {
      const float rgb[3] = {float(color.c.three.red), float(color.c.three.green),
                            float(color.c.three.blue)};
      if (!convert(hostcolor::kRGB, rgb, hostcolor::kGrey, &grey)) return std::nullopt;
      return grey;
    }
    case colorkind::kFour: {
      const float cmyk[4] = {float(color.c.four.cyan), float(color.c.four.magenta),
                             float(color.c.four.yellow), float(color.c.four.black)};
      if (cmykThroughRgb) {
        float rgb[3];
        if (!convert(hostcolor::kCMYK, cmyk, hostcolor::kRGB, rgb) ||
            !convert(hostcolor::kRGB, rgb, hostcolor::kGrey, &grey))
          return std::nullopt;
      } else if (!convert(hostcolor::kCMYK, cmyk, hostcolor::kGrey, &grey)) {
        return std::nullopt;
      }
      return grey;
    }
    default: return std::nullopt;
  }
}

HostColor colorInDocumentModel(const AdjustmentColorRecord& record, DocumentColorModel model) {
  HostColor out{colorkind::kNone, {}};
  if (record.customColor) {
    out.kind = colorkind::kCustom;
    out.c.custom = {record.customColor, 0.0};
    return out;
  }
  const int32_t kind = model == DocumentColorModel::Rgb ? colorkind::kThree : colorkind::kFour;
  if (record.color.kind == kind) return record.color;
  out.kind = kind;
  const HostColor& c = record.color;
  if (c.kind == colorkind::kGray) {
    if (kind == colorkind::kFour) out.c.four = {0, 0, 0, c.c.gray};
    else out.c.three = {1 - c.c.gray, 1 - c.c.gray, 1 - c.c.gray};
    return out;
  }
  float in[4] = {}, res[4] = {};
  if (c.kind == colorkind::kFour) {
    in[0] = float(c.c.four.cyan), in[1] = float(c.c.four.magenta);
    in[2] = float(c.c.four.yellow), in[3] = float(c.c.four.black);
    if (convert(hostcolor::kCMYK, in, hostcolor::kRGB, res)) out.c.three = {res[0], res[1], res[2]};
  } else if (c.kind == colorkind::kThree) {
    in[0] = float(c.c.three.red), in[1] = float(c.c.three.green), in[2] = float(c.c.three.blue);
    if (convert(hostcolor::kRGB, in, hostcolor::kCMYK, res))
      out.c.four = {res[0], res[1], res[2], res[3]};
  }
  return out;
}

}  // namespace qxadjust
