// The typed reads of a live-effect parameter dictionary that the effects' readers share:
// a missing key leaves its field as it is, numbers are clamped to the field's range (a real
// that is no finite number leaves it too).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dotsmith/params/DotSizeCurve.h"
#include "dotsmith/params/StippleParams.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith::detail {

// The curve's array: the count, then x and y of every slot.
inline constexpr int32_t kStoredCurveEntries = 1 + 2 * DotSizeCurve::kMaxPoints;

inline HostDictKey key(const char* text) { return sAIDictionary->Key(text); }

// Typed reads of present keys; a missing key leaves the field as it is. The typed getters'
// answers are not tested: a value of another type leaves what the host leaves, and the
// clamps still apply.
struct Reader {
  HostDictionaryRef dict;

  bool has(const char* k) const { return sAIDictionary->IsKnown(dict, key(k)) != 0; }
  // `out` holds the field's default when it is read: a stored value that is no finite
  // number (NaN or an infinity) keeps it.
  void real(const char* k, double& out, double low, double high) const {
    if (!has(k)) return;
    double value = out;
    sAIDictionary->GetRealEntry(dict, key(k), &value);
    if (std::isfinite(value)) out = std::clamp(value, low, high);
  }
  void integer(const char* k, int32_t& out, int32_t low, int32_t high) const {
    if (!has(k)) return;
    sAIDictionary->GetIntegerEntry(dict, key(k), &out);
    out = std::clamp(out, low, high);
  }
  void flag(const char* k, int32_t& out) const {
    if (!has(k)) return;
    HostBool value = out;
    sAIDictionary->GetBooleanEntry(dict, key(k), &value);
    out = value ? 1 : 0;
  }
  bool fill(const char* k, HostFillStyle& out) const { return readFillEntry(dict, k, out); }
  // The 33 integers of the curve; false for an array of any other length.
  bool curvePoints(DotSizeCurve& curve) const {
    HostArrayRef array = nullptr;
    if (!sAIArray || sAIDictionary->GetArrayEntry(dict, key("dotsizecurvepts"), &array) != 0 ||
        !array)
      return false;
    const bool whole = sAIArray->Size(array) == kStoredCurveEntries;
    if (whole) {
      auto at = [array](int32_t i) {
        int32_t v = 0;
        sAIArray->GetIntegerEntry(array, i, &v);
        return static_cast<int16_t>(v & 0xFFFF);
      };
      curve.count = at(0);
      for (int32_t i = 0; i < DotSizeCurve::kMaxPoints; ++i) {
        // A height outside the grid would wrap in the byte table.
        curve.points[i] = {at(1 + 2 * i), std::clamp<int16_t>(at(2 + 2 * i), 0, 255)};
      }
    }
    if (sAICountedObject) sAICountedObject->Release(array);
    return whole;
  }
};

inline void setFlag(HostDictionaryRef d, const char* k, int32_t value) {
  sAIDictionary->SetBooleanEntry(d, key(k), value ? 1 : 0);
}

// "color": a readable fill style refreshes its custom colour; an unreadable one gives the
// default colour and no name; without the key the colour stays as it is.
inline void readColour(const Reader& in, StippleColor& colour, const HostFillStyle& defaultFill) {
  if (!in.has("color")) return;
  if (in.fill("color", colour.fill)) {
    colour.refreshCustomColor();
  } else {
    colour.fill = defaultFill;
    colour.customName[0] = 0;
  }
}

}  // namespace dotsmith::detail
