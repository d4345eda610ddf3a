// The colour record against the host's colour values, custom colours, swatches and
// gradients.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/PaintSuites.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace pluginbase {

namespace {

// The custom colour's name as UTF-16 into `out` (at most `units` - 1 units, terminated).
bool customColorName(HostCustomColorHandle colour, char16_t* out, size_t units) {
  // Ending the string before the first host call gives the caller an empty name on every failure
  // path.
  out[0] = 0;
  HostString name = HostString::fromUTF16(u"");
  if (sAICustomColor->GetCustomColorName(colour, name.get()) != 0) return false;
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(name.get(), &text, &length) != 0) return false;
  copyUTF16(text, out, std::min(static_cast<size_t>(length), units - 1));
  return true;
}

HostCustomColorHandle customHandle(uint64_t value) {
  return reinterpret_cast<HostCustomColorHandle>(static_cast<uintptr_t>(value));
}

// Host colours are taken in and handed out in this kind: RGB for model 1, CMYK otherwise.
int32_t documentTargetKind() {
  return colorEnvironment().documentColorModel == 1 ? colorkind::kThree : colorkind::kFour;
}

}  // namespace

bool customColorRGB(HostCustomColorHandle colour, double hostTint, double rgb[3]) {
  HostCustomColor definition{};
  if (!sAICustomColor || sAICustomColor->GetCustomColor(colour, &definition) != 0) return false;
  // The host's tint says how much is taken away, while w, like the record's own tint, says how
  // much remains: a host tint of 0.25 gives w = 0.75.
  double w = 1 - hostTint;
  switch (definition.kind) {
    case hostpaint::kCustomFourColor: {
      double cmyk[4];
      // Ink is scaled toward 0 before the conversion to RGB.
      for (int i = 0; i < 4; ++i) cmyk[i] = definition.c[i] * w;
      return convertColorSpace(hostcolor::kCMYK, cmyk, hostcolor::kRGB, rgb,
                               hostcolor::kPurposeExport, nullptr) == 0;
    }
    case hostpaint::kCustomLab: {
      double lab[3];
      if (convertColorSpace(hostcolor::kLab, definition.c, hostcolor::kRGB, lab,
                            hostcolor::kPurposeExport, nullptr) != 0)
        return false;
      // Lab values cannot be thinned like ink, so the colour is converted at full strength and the
      // RGB result then moved toward white: 0.2 at w = 0.5 gives 1 - 0.8 * 0.5 = 0.6.
      for (int i = 0; i < 3; ++i) rgb[i] = 1 - (1 - lab[i]) * w;
      return true;
    }
    case hostpaint::kCustomThreeColor:
      for (int i = 0; i < 3; ++i) rgb[i] = 1 - (1 - definition.c[i]) * w;
      return true;
    default: return false;
  }
}

// The label is cleared first, so it ends up empty for a zero reference, another kind, an absent
// suite or a host error.
void referenceName(int32_t kind, uint64_t reference, char16_t* label) {
  std::fill(label, label + kLabelUnits, u'\0');
  if (reference == 0) return;
  HostString name = HostString::fromUTF16(u"");
  HostErr err = 0;
  if (kind == colorkind::kGradient && sAIGradient)
    err = sAIGradient->GetGradientName(reinterpret_cast<HostGradientHandle>(reference), name.get());
  else if (kind == colorkind::kPattern && sAIPattern)
    err = sAIPattern->GetPatternName(reinterpret_cast<HostPatternHandle>(reference), name.get());
  else return;
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (err != 0 || sAIUnicodeString->GetUTF16(name.get(), &text, &length) != 0) return;
  copyUTF16(text, label, std::min(static_cast<size_t>(length), kLabelTextUnits));
}

int32_t interpolateHostColor(const HostColor& start, const HostColor& end, double fraction,
                             HostColor& out) {
  out = start;
  int n = start.kind == colorkind::kGray    ? 1
          : start.kind == colorkind::kThree ? 3
          : start.kind == colorkind::kFour  ? 4
                                            : 0;
  // The components lie at the same places for every kind: the first n reals of the value.
  double a[4], b[4];
  std::memcpy(a, &start.c, sizeof a);
  std::memcpy(b, &end.c, sizeof b);
  for (int i = 0; i < n; ++i) a[i] += fraction * (b[i] - a[i]);
  // Four reals were read whatever the kind, but only the first n go back, so the rest of the value
  // keeps the bytes of start.
  if (n > 0) std::memcpy(&out.c, a, sizeof(double) * n);
  return out.kind;
}

// The buffer must hold 64 units: up to 63 of the name and the terminator.
bool getCustomColorName(HostCustomColorHandle colour, char16_t* buffer64) {
  return customColorName(colour, buffer64, 64);
}

bool copyCustomColorName(HostCustomColorHandle colour, char16_t* label) {
  std::fill(label, label + kLabelUnits, u'\0');
  return customColorName(colour, label, kLabelTextUnits + 1);
}

// Takes kind, components and flags from the host's definition at full strength and leaves tint to
// the caller. If the definition cannot be read, the old kind, components and flags remain, but
// link and name are still replaced.
void ParamColor::setFromCustomColor(uint64_t reference) {
  HostCustomColor definition{};
  HostCustomColorHandle handle = customHandle(reference);
  if (sAICustomColor->GetCustomColor(handle, &definition) == 0) {
    if (definition.kind == hostpaint::kCustomFourColor) {
      kind = colorkind::kFour;
      for (int i = 0; i < 4; ++i) setComponent(i, definition.c[i]);
    } else if (definition.kind == hostpaint::kCustomThreeColor) {
      kind = colorkind::kThree;
      for (int i = 0; i < 3; ++i) setComponent(i, definition.c[i]);
    } else if (definition.kind == hostpaint::kCustomLab) {
      double rgb[3];
      if (convertColorSpace(hostcolor::kLab, definition.c, hostcolor::kRGB, rgb,
                            hostcolor::kPurposeExport, nullptr) == 0) {
        kind = colorkind::kThree;
        for (int i = 0; i < 3; ++i) setComponent(i, rgb[i]);
      }
    } else {
      kind = colorkind::kNone;
    }
    // Of the old flags only the kept bits survive. The spot and registration bits are taken afresh
    // from the definition, so those of an earlier colour do not linger.
    flags = static_cast<uint16_t>(
        (flags & colorflag::kKeptBits) | colorflag::kFromCustomColor |
        ((definition.flags & hostpaint::kSpotColor) ? colorflag::kSpot : 0) |
        ((definition.flags & hostpaint::kRegistrationColor) ? colorflag::kRegistration : 0));
  }
  customColor = reference;
  copyCustomColorName(handle, label);
  markNotComputed();
}

void ParamColor::assignFromAIColor(const HostColor& c) {
  std::fill(label, label + kLabelUnits, u'\0');
  if (c.kind == colorkind::kCustom) {
    // The host's tint is turned round here, so a host tint of 0.3 is stored as 0.7. The call below
    // does not touch it.
    tint = 1 - c.c.custom.tint;
    setFromCustomColor(reinterpret_cast<uintptr_t>(c.c.custom.color));
    return;
  }
  kind = c.kind;
  std::memcpy(components, &c.c, sizeof components);
  if (c.kind != colorkind::kPattern && c.kind != colorkind::kGradient &&
      c.kind != colorkind::kNone) {
    markNotComputed();
    // Filling the caches before the conversion saves the incoming CMYK or RGB numbers, so a later
    // return to that kind can use them unchanged.
    updateCachedEquivalents();
    int32_t target = documentTargetKind();
    if (kind != target) {
      ParamColor converted;
      converted.kind = target;
      if (convertTo(converted) == 0) {
        kind = target;
        std::memcpy(components, converted.components, sizeof components);
      } else {
        // A colour that cannot be brought into the document's kind is marked as having none, so
        // its components are not read in the wrong space.
        kind = colorkind::kNone;
      }
    }
  }
  // Built after the conversion, so the text shows the document's kind and not the one that came
  // in.
  updateLabel();
  customColor = 0;
  flags &= 0xF000;
  tint = 1.0;
}

// A linked custom colour goes out as its handle with the tint turned round. With ignoreCustomFlag
// set, the components are sent instead, and the tint is not applied to them.
void ParamColor::toAIColor(HostColor& out, bool ignoreCustomFlag) const {
  out = {};
  if (hasCustomColor() && !ignoreCustomFlag) {
    out.kind = colorkind::kCustom;
    out.c.custom.color = customHandle(customColor);
    out.c.custom.tint = 1 - tint;
    return;
  }
  if (kind == colorkind::kGradient || kind == documentTargetKind()) {
    out.kind = kind;
    std::memcpy(&out.c, components, sizeof components);
    return;
  }
  ParamColor converted;
  converted.kind = documentTargetKind();
  if (convertTo(converted) != 0) {
    // If the host cannot convert the colour, it is handed out in its own kind instead of being
    // left empty.
    out.kind = kind;
    std::memcpy(&out.c, components, sizeof components);
    return;
  }
  out.kind = converted.kind;
  std::memcpy(&out.c, converted.components, sizeof components);
}

// The result says whether the kind or a component changed, not whether a swatch was found: a
// swatch with the same values links the colour and still gives false.
bool ParamColor::findMatchingSwatch() {
  if (!hasCustomColor() || label[0] == 0) return false;
  HostString name = HostString::fromUTF16(label);
  HostCustomColorHandle found = nullptr;
  if (sAICustomColor->GetCustomColorByName(name.get(), &found) != 0 || !found) {
    // Marking the link as unresolved lets a later resolveCustomColor create the colour under this
    // name.
    customColor = kUnresolvedCustomColor;
    return false;
  }
  // The old values have to be saved now, because the next call overwrites kind and components.
  ParamColor before = *this;
  setFromCustomColor(reinterpret_cast<uintptr_t>(found));
  markNotComputed();
  updateCachedEquivalents();
  if (kind != before.kind) return true;
  int n = kind == colorkind::kThree ? 3 : 4;
  for (int i = 0; i < n; ++i)
    if (std::fabs(component(i) - before.component(i)) > 1e-5) return true;
  return false;
}

// Acts only on the unresolved mark; a colour with any other link is left alone. Afterwards the
// record is linked to an existing or new custom colour, or is plain black.
void ParamColor::resolveCustomColor() {
  if (customColor != kUnresolvedCustomColor) return;
  if (label[0] == 0) {
    resetToBlack();
    return;
  }
  // A colour of that name in the document is the one meant: link it, make no second one.
  HostString name = HostString::fromUTF16(label);
  HostCustomColorHandle existing = nullptr;
  if (sAICustomColor->GetCustomColorByName(name.get(), &existing) == 0 && existing) {
    // Only the link is set; components, tint and flags stay as they were, even where the
    // document's colour has other values.
    customColor = reinterpret_cast<uintptr_t>(existing);
    return;
  }
  HostCustomColor definition{};
  definition.kind =
      kind == colorkind::kThree ? hostpaint::kCustomThreeColor : hostpaint::kCustomFourColor;
  for (int i = 0; i < (kind == colorkind::kThree ? 3 : 4); ++i) definition.c[i] = component(i);
  definition.flags = ((flags & colorflag::kSpot) ? hostpaint::kSpotColor : 0) |
                     ((flags & colorflag::kRegistration) ? hostpaint::kRegistrationColor : 0);
  HostCustomColorHandle created = nullptr;
  if (sAICustomColor->NewCustomColor(&definition, name.get(), &created) != 0 || !created) {
    resetToBlack();
    return;
  }
  // Reads the new colour back, which replaces the unresolved mark with a real handle. This must
  // come before toAIColor, which puts the link into the swatch colour as a handle.
  setFromCustomColor(reinterpret_cast<uintptr_t>(created));
  HostColor colour{};
  toAIColor(colour, false);
  appendSwatch(colour, name.get());
}

// The insertion comes first because the other two calls need the swatch reference it gives. The
// result is true only when all the calls succeeded.
bool appendSwatch(const HostColor& colour, HostUnicodeString name) {
  HostSwatchListRef list = nullptr;
  HostSwatchRef swatch = nullptr;
  if (sAISwatchList->GetSwatchList(nullptr, &list) != 0 ||
      sAISwatchList->InsertNthSwatch(list, -1, &swatch) != 0)
    return false;
  return sAISwatchList->SetAIColor(swatch, &colour) == 0 &&
         sAISwatchList->SetSwatchName(swatch, name) == 0;
}

}  // namespace pluginbase
