#include "products/shared/makerhelpers/ColorConversions.h"

#include <cmath>

#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/ProductSuites.h"

namespace qxmaker {

namespace {

constexpr HostErr kSuiteNotFound = hostCode("S!Fd");
constexpr int32_t kMaxSpace = 7;

uint16_t to16(double v) {
  // The conversions keep values in 0..1; a value outside is clipped rather than wrapped.
  const double c = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<uint16_t>(std::trunc(c * 65535.0));
}

void writeRgb(double r, double g, double b, Rgb16* out) {
  if (out != nullptr) *out = {to16(r), to16(g), to16(b)};
}

// A tint lightens towards white: 1 - (1 - v) x k.
double tinted(double v, double k) { return 1.0 - (1.0 - v) * k; }

}  // namespace

int32_t conversionSpaceOf(int32_t colorKind) {
  switch (colorKind) {
    case colorkind::kGray: return hostcolor::kGrey;
    case colorkind::kFour: return hostcolor::kCMYK;
    case colorkind::kThree: return hostcolor::kRGB;
    default: return hostcolor::kNone;
  }
}

int32_t spaceValueCount(int32_t space) {
  switch (space) {
    case hostcolor::kNone: return 0;
    case hostcolor::kGrey: return 1;
    case hostcolor::kRGB:
    case hostcolor::kLab: return 3;
    case hostcolor::kAlphaCMYK: return 5;
    case hostcolor::kAlphaGrey: return 2;
    default: return 4;
  }
}

HostErr convertColorComponents(int32_t sourceSpace, const double* source, int32_t targetSpace,
                               double* target, int32_t purpose) {
  if (sAIColorConversion == nullptr) return kSuiteNotFound;
  float in[8]{}, out[8]{};
  const int32_t inCount = sourceSpace > kMaxSpace ? 0 : spaceValueCount(sourceSpace);
  for (int32_t i = 0; i < inCount; ++i) in[i] = static_cast<float>(source[i]);
  const HostColorConvertOptions options{purpose};
  const HostErr r =
      sAIColorConversion->ConvertSampleColor(sourceSpace, in, targetSpace, out, &options, nullptr);
  if (r != 0) return r;
  const int32_t outCount = targetSpace > kMaxSpace ? 0 : spaceValueCount(targetSpace);
  for (int32_t i = 0; i < outCount; ++i) target[i] = out[i];
  return 0;
}

HostErr convertColorToSpace(const HostColor& color, HostColor& target) {
  if (color.kind == colorkind::kGray) {
    const double g = color.c.gray;
    if (target.kind == colorkind::kFour) target.c.four = {0, 0, 0, g};
    else if (target.kind == colorkind::kThree) target.c.three = {1 - g, 1 - g, 1 - g};
    else if (target.kind == colorkind::kGray) target.c.gray = g;
    return 0;
  }
  if (sAIColorConversion == nullptr) return kSuiteNotFound;
  double in[4]{}, out[4]{};
  const int32_t from = conversionSpaceOf(color.kind), to = conversionSpaceOf(target.kind);
  if (from == hostcolor::kCMYK) {
    in[0] = color.c.four.cyan, in[1] = color.c.four.magenta;
    in[2] = color.c.four.yellow, in[3] = color.c.four.black;
  } else if (from == hostcolor::kRGB) {
    in[0] = color.c.three.red, in[1] = color.c.three.green, in[2] = color.c.three.blue;
  }
  const HostErr r = convertColorComponents(from, in, to, out, hostcolor::kPurposeExport);
  if (r != 0) return r;
  if (to == hostcolor::kCMYK) target.c.four = {out[0], out[1], out[2], out[3]};
  else if (to == hostcolor::kRGB) target.c.three = {out[0], out[1], out[2]};
  else if (to == hostcolor::kGrey) target.c.gray = out[0];
  return 0;
}

bool colorToRgb16(const HostColor& color, Rgb16* out) {
  switch (color.kind) {
    case colorkind::kThree:
      writeRgb(color.c.three.red, color.c.three.green, color.c.three.blue, out);
      return true;
    case colorkind::kNone: return false;
    case colorkind::kCustom: {
      if (sAICustomColor == nullptr || color.c.custom.color == nullptr) return false;
      HostCustomColor def{};
      if (sAICustomColor->GetCustomColor(color.c.custom.color, &def) != 0) return false;
      const double k = 1.0 - color.c.custom.tint;
      double rgb[3]{};
      if (def.kind == hostpaint::kCustomFourColor) {
        double cmyk[4];
        for (int i = 0; i < 4; ++i) cmyk[i] = def.c[i] * k;
        if (convertColorComponents(hostcolor::kCMYK, cmyk, hostcolor::kRGB, rgb,
                                   hostcolor::kPurposeExport) != 0)
          return false;
      } else if (def.kind == hostpaint::kCustomThreeColor) {
        for (int i = 0; i < 3; ++i) rgb[i] = tinted(def.c[i], k);
      } else if (def.kind == hostpaint::kCustomLab) {
        if (convertColorComponents(hostcolor::kLab, def.c, hostcolor::kRGB, rgb,
                                   hostcolor::kPurposeDisplay) != 0)
          return false;
        for (double& v : rgb) v = tinted(v, k);
      } else {
        return false;
      }
      writeRgb(rgb[0], rgb[1], rgb[2], out);
      return true;
    }
    default: {
      HostColor rgb{};
      rgb.kind = colorkind::kThree;
      if (convertColorToSpace(color, rgb) != 0) return false;
      writeRgb(rgb.c.three.red, rgb.c.three.green, rgb.c.three.blue, out);
      return true;
    }
  }
}

}  // namespace qxmaker
