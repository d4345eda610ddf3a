// The colour record against the host's colours, custom colours, gradients and patterns.
#include "seekswap/criteria/SearchColors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "host/PaintSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace seekswap {

namespace {

using pluginbase::HostString;

// A host string read into a name field, cut to the length names from the host keep.
template <class Getter>
bool readHostName(SearchColor& r, Getter get) {
  // The record changes only after both host calls succeed. On a missing suite or an error the old
  // name stays, so a caller that wants an empty name on failure clears it first, as
  // describeSearchColor does.
  if (!sAIUnicodeString) return false;
  HostString name = HostString::fromUTF16(u"");
  if (get(name.get()) != 0) return false;
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(name.get(), &text, &length) != 0) return false;
  r.name.fill(0);
  // A negative length counts as 0 and a longer name is cut. The fill above supplies the
  // terminator, since the copy writes none.
  std::copy_n(text, std::min<size_t>(static_cast<size_t>(std::max(length, 0)), kHostNameUnits),
              r.name.begin());
  return true;
}

void setName(SearchColor& r, const std::string& text) {
  r.name.fill(0);
  // The descriptions are ASCII: widened unit by unit, at most 63 units.
  const size_t n = std::min<size_t>(text.size(), kColorNameUnits - 2);
  // The cast to unsigned char keeps a byte above 127 from being sign-extended into a unit such as
  // 0xFFE9.
  for (size_t i = 0; i < n; ++i) r.name[i] = static_cast<unsigned char>(text[i]);
}

// A percentage with two decimals, its trailing zeros and the point the formatter wrote
// removed ("50.00" gives "50", "12.50" gives "12.5").
std::string percentText(double fraction) {
  // The input is a fraction of 1, so 0.3333 gives "33.33". Colours that differ by less than a
  // hundredth of a percent can therefore share one description.
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", fraction * 100.0);
  std::string s = text;
  pluginbase::trimTrailingZeros(s, '.');
  return s;
}

// v must hold one value for gray, four for kFour and three for kThree. With another kind only the
// tag is set and v is not read.
void setKind(HostColor& c, int32_t kind, const double* v) {
  c.kind = kind;
  if (kind == colorkind::kGray) c.c.gray = v[0];
  if (kind == colorkind::kFour) c.c.four = {v[0], v[1], v[2], v[3]};
  if (kind == colorkind::kThree) c.c.three = {v[0], v[1], v[2]};
}

int32_t targetKind(const ColorEnvironment& env) {
  return env.documentIsRgb ? colorkind::kThree : colorkind::kFour;
}

}  // namespace

void initSearchColor(SearchColor& r) { r = SearchColor(); }

int32_t sampleSpaceOfKind(int32_t kind) {
  switch (kind) {
    case colorkind::kGray: return hostcolor::kGrey;
    case colorkind::kFour: return hostcolor::kCMYK;
    case colorkind::kThree: return hostcolor::kRGB;
    default: return hostcolor::kNone;
  }
}

int32_t sampleComponentCount(int32_t space) { return hostcolor::componentCount(space); }

// Slots the kind does not use stay 0, and a pattern, gradient or custom colour gives four zeros.
// out must have room for four values even for gray.
void colorComponents(const HostColor& c, double out[4]) {
  out[0] = out[1] = out[2] = out[3] = 0.0;
  if (c.kind == colorkind::kGray) out[0] = c.c.gray;
  if (c.kind == colorkind::kFour) {
    out[0] = c.c.four.cyan, out[1] = c.c.four.magenta, out[2] = c.c.four.yellow;
    out[3] = c.c.four.black;
  }
  if (c.kind == colorkind::kThree) {
    out[0] = c.c.three.red, out[1] = c.c.three.green, out[2] = c.c.three.blue;
  }
}

// The suite works in floats, so the values pass through two five-slot buffers, and a space may
// have no more than five components. destination is written only on success: callers preset it and
// find their own values there after an error.
HostErr convertSampleColor(int32_t sourceSpace, const double* source, int32_t destinationSpace,
                           double* destination, int32_t purpose, HostBool* inGamut) {
  float in[5] = {};
  float out[5] = {};
  const int32_t inCount = sampleComponentCount(sourceSpace);
  for (int32_t i = 0; i < inCount; ++i) in[i] = static_cast<float>(source[i]);
  if (!sAIColorConversion) return hosterr::kCantHappen;
  const HostColorConvertOptions options{purpose};
  const HostErr err = sAIColorConversion->ConvertSampleColor(sourceSpace, in, destinationSpace, out,
                                                             &options, inGamut);
  if (err == 0) {
    const int32_t outCount = sampleComponentCount(destinationSpace);
    for (int32_t i = 0; i < outCount; ++i) destination[i] = out[i];
  }
  return err;
}

// Stores the custom colour as a plain colour plus its flags, handle and name. The tint is left to
// the caller. If the definition can't be read, colour and flags keep their old values, but the
// handle is still replaced.
void setSearchColorFromCustom(SearchColor& r, HostCustomColorHandle h) {
  HostCustomColor definition{};
  if (sAICustomColor && sAICustomColor->GetCustomColor(h, &definition) == 0) {
    if (definition.kind == hostpaint::kCustomFourColor) {
      setKind(r.color, colorkind::kFour, definition.c);
    } else if (definition.kind == hostpaint::kCustomThreeColor) {
      setKind(r.color, colorkind::kThree, definition.c);
    } else if (definition.kind == hostpaint::kCustomLab) {
      double rgb[3] = {};
      convertSampleColor(hostcolor::kLab, definition.c, hostcolor::kRGB, rgb,
                         hostcolor::kPurposeDisplay);
      setKind(r.color, colorkind::kThree, rgb);
    } else {
      r.color.kind = colorkind::kNone;
    }
    // Only the carried bit survives from the old flags. Spot and registration are set again from
    // this definition, so bits of a previously held custom colour don't linger.
    int16_t flags = static_cast<int16_t>(
        (r.flags & (colorflag::kCarried | colorflag::kFromCustom)) | colorflag::kFromCustom);
    if (definition.flags & hostpaint::kSpotColor) flags |= colorflag::kSpot;
    if (definition.flags & hostpaint::kRegistrationColor) flags |= colorflag::kRegistration;
    r.flags = flags;
  }
  r.customColor = h;
  if (sAICustomColor) {
    readHostName(r, [&](HostUnicodeString s) { return sAICustomColor->GetCustomColorName(h, s); });
  }
}

// Finds a custom colour again by name when its handle is a placeholder or no longer valid. The
// result tells whether the record changed, so a handle that still validates gives false.
bool rebindCustomColorByName(SearchColor& r) {
  if (r.customColor == nullptr || r.name[0] == 0 || sAICustomColor == nullptr) return false;
  if (!isPlaceholder(r.customColor) && sAICustomColor->ValidateCustomColor(r.customColor))
    return false;
  HostString name = HostString::fromUTF16(r.name.data());
  HostCustomColorHandle found = nullptr;
  if (sAICustomColor->GetCustomColorByName(name.get(), &found) != 0 || found == nullptr) {
    // With no match the handle becomes a placeholder and the colour stays. The first such call on
    // a stale handle returns true, a repeated one false, because nothing changes any more.
    const bool changed = !isPlaceholder(r.customColor);
    r.customColor = placeholderHandle<HostCustomColorHandle>();
    return changed;
  }
  // setSearchColorFromCustom overwrites the name with the one the host returns, so the name
  // searched for is copied first and put back.
  const std::array<char16_t, kColorNameUnits> kept = r.name;
  setSearchColorFromCustom(r, found);
  r.name = kept;
  return true;
}

void setSearchColorFromHost(SearchColor& r, const HostColor& c, bool describe,
                            const ColorEnvironment& env) {
  r.name[0] = 0;
  if (c.kind == colorkind::kCustom) {
    // The host counts tint the other way round: its 0.25 becomes 0.75 here, and 1.0 in the record
    // means the full colour.
    r.tint = 1.0 - c.c.custom.tint;
    setSearchColorFromCustom(r, c.c.custom.color);
    // Leaving here skips the reset at the end, which would drop the handle, flags and tint just
    // set.
    return;
  }
  if (c.kind == colorkind::kPattern || c.kind == colorkind::kGradient ||
      c.kind == colorkind::kNone) {
    r.color = c;
    describeSearchColor(r, env);
  } else {
    const int32_t target = targetKind(env);
    if (c.kind == target) {
      r.color = c;
    } else if (c.kind == colorkind::kGray) {
      // Gray counts ink, 0 white and 1 black, and is mapped without the host's conversion. A gray
      // of 0.3 becomes black 0.3 with no other ink, or 0.7 in each of red, green and blue.
      const double g = c.c.gray;
      const double four[4] = {0.0, 0.0, 0.0, g};
      const double three[3] = {1.0 - g, 1.0 - g, 1.0 - g};
      setKind(r.color, target, target == colorkind::kFour ? four : three);
    } else {
      double in[4];
      double out[4] = {};
      colorComponents(c, in);
      if (convertSampleColor(sampleSpaceOfKind(c.kind), in, sampleSpaceOfKind(target), out,
                             hostcolor::kPurposeExport) == 0) {
        setKind(r.color, target, out);
      } else {
        r.color.kind = colorkind::kNone;
      }
    }
    if (describe) describeSearchColor(r, env);
  }
  r.customColor = nullptr;
  r.flags = static_cast<int16_t>(r.flags & colorflag::kCarried);
  r.tint = 1.0;
}

// Gives the record an unscaled, untransformed pattern: 100 percent both ways and the identity
// matrix. The name is not touched, which readReferenceBlock relies on, as it fills the name before
// calling this. h may be a placeholder.
void setPatternColor(SearchColor& r, HostPatternHandle h) {
  r.color = HostColor{};
  r.color.kind = colorkind::kPattern;
  HostPatternStyle& p = r.color.c.pattern;
  p.pattern = h;
  p.scale = {100.0, 100.0};
  p.transform = HostRealMatrix{1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
}

// Records with a custom colour stay as they are, and gray stays gray because it is already an
// amount of black.
void convertSearchColorToCMYK(SearchColor& r, const ColorEnvironment& env) {
  if (r.customColor || r.color.kind == colorkind::kGray || r.color.kind == colorkind::kFour) return;
  double in[4];
  double out[4] = {};
  colorComponents(r.color, in);
  convertSampleColor(sampleSpaceOfKind(r.color.kind), in, hostcolor::kCMYK, out,
                     hostcolor::kPurposeExport);
  setKind(r.color, colorkind::kFour, out);
  describeSearchColor(r, env);
}

void convertSearchColorToRGB(SearchColor& r, const ColorEnvironment& env) {
  if (r.customColor && !isPlaceholder(r.customColor)) {
    // A spot colour keeps its own definition and is not turned into RGB.
    if (r.flags & colorflag::kSpot) return;
    // The custom colour at the record's tint, through 16-bit channels.
    HostCustomColor definition{};
    double rgb[3] = {};
    if (sAICustomColor && sAICustomColor->GetCustomColor(r.customColor, &definition) == 0) {
      // Works on a copy of the definition, not on r.color, so a second call starts from the
      // untinted values and does not apply the tint twice.
      double v[4] = {definition.c[0], definition.c[1], definition.c[2], definition.c[3]};
      if (definition.kind == hostpaint::kCustomLab) {
        double lab[3] = {v[0], v[1], v[2]};
        convertSampleColor(hostcolor::kLab, lab, hostcolor::kRGB, v, hostcolor::kPurposeExport);
      }
      if (definition.kind == hostpaint::kCustomThreeColor ||
          definition.kind == hostpaint::kCustomLab) {
        // Tint mixes toward white in RGB: a channel of 0.2 at tint 0.5 gives 1 - 0.8 * 0.5 = 0.6.
        // For four inks the amounts themselves are scaled before the conversion, 0.8 becoming 0.4.
        for (int i = 0; i < 3; ++i) rgb[i] = 1.0 - (1.0 - v[i]) * r.tint;
      } else if (definition.kind == hostpaint::kCustomFourColor) {
        for (double& x : v) x *= r.tint;
        convertSampleColor(hostcolor::kCMYK, v, hostcolor::kRGB, rgb, hostcolor::kPurposeExport);
      }
    }
    constexpr double kChannelMax = 65535.0;
    // Cuts each channel down to a 16-bit step: 0.5 gives 32767.5, cut to 32767, and so about
    // 0.49999.
    for (double& x : rgb) x = std::trunc(x * kChannelMax) / kChannelMax;
    setKind(r.color, colorkind::kThree, rgb);
    describeSearchColor(r, env);
    return;
  }
  if (r.color.kind == colorkind::kThree) return;
  double out[3] = {};
  if (r.color.kind == colorkind::kGray) {
    out[0] = out[1] = out[2] = 1.0 - r.color.c.gray;
  } else {
    double in[4];
    colorComponents(r.color, in);
    convertSampleColor(sampleSpaceOfKind(r.color.kind), in, hostcolor::kRGB, out,
                       hostcolor::kPurposeExport);
  }
  setKind(r.color, colorkind::kThree, out);
  describeSearchColor(r, env);
}

void describeSearchColor(SearchColor& r, const ColorEnvironment& env) {
  (void)env;  // the numbers carry the formatter's point; see percentText
  // The name is cleared before anything is looked up, so a placeholder gradient or pattern ends up
  // without one. Don't call this on a record whose saved name is the only link to its gradient or
  // pattern.
  r.name.fill(0);
  const HostColor& c = r.color;
  if (c.kind == colorkind::kGradient) {
    if (c.c.gradient.gradient && !isPlaceholder(c.c.gradient.gradient) && sAIGradient) {
      readHostName(r, [&](HostUnicodeString s) {
        return sAIGradient->GetGradientName(c.c.gradient.gradient, s);
      });
    }
    return;
  }
  if (c.kind == colorkind::kPattern) {
    if (c.c.pattern.pattern && !isPlaceholder(c.c.pattern.pattern) && sAIPattern) {
      readHostName(r, [&](HostUnicodeString s) {
        return sAIPattern->GetPatternName(c.c.pattern.pattern, s);
      });
    }
    return;
  }
  if (c.kind == colorkind::kGray) {
    setName(r, "K=" + percentText(c.c.gray));
    return;
  }
  if (c.kind == colorkind::kThree) {
    char text[64];
    // Channels are cut, not rounded: 0.5 * 255 is 127.5 and shows as 127. colorDistance cuts the
    // same way.
    std::snprintf(text, sizeof text, "R=%d G=%d B=%d", static_cast<int>(c.c.three.red * 255.0),
                  static_cast<int>(c.c.three.green * 255.0),
                  static_cast<int>(c.c.three.blue * 255.0));
    setName(r, text);
    return;
  }
  double v[4];
  colorComponents(c.kind == colorkind::kFour ? c : HostColor{colorkind::kFour, c.c}, v);
  setName(r, "C=" + percentText(v[0]) + " M=" + percentText(v[1]) + " Y=" + percentText(v[2]) +
                 " K=" + percentText(v[3]));
}

// Weighted RGB distance in which red counts more and blue less as the mean red rises. Both colours
// must already be kThree, since the kind is not checked. Pure red against black: rmean is 127, the
// red term (639 * 65025) >> 8 = 162308, and the result about 402.9. Black against white gives
// about 764.8.
double colorDistance(const SearchColor& a, const SearchColor& b) {
  const auto channel = [](double v) { return static_cast<int32_t>(v * 255.0); };
  const int32_t r1 = channel(a.color.c.three.red), g1 = channel(a.color.c.three.green),
                b1 = channel(a.color.c.three.blue);
  const int32_t r2 = channel(b.color.c.three.red), g2 = channel(b.color.c.three.green),
                b2 = channel(b.color.c.three.blue);
  const int32_t rmean = (r1 + r2) / 2;
  const int32_t dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
  const int32_t sum =
      (((512 + rmean) * dr * dr) >> 8) + 4 * dg * dg + (((767 - rmean) * db * db) >> 8);
  return std::sqrt(static_cast<double>(sum));
}

}  // namespace seekswap
