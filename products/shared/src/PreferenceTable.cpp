/*
 * Moves preference values between records and the host's preference store, with one read and one
 * write overload per value type, and defines the table of suite-wide preferences. A read gets the
 * record's present value as the default and replaces it when the store has a usable one; clamping
 * and colour repair then apply to either. Scaled reals are divided by the scale on reading and
 * multiplied by it on writing. The gradient functions at the end reconnect a stored gradient to
 * one the host has now.
 */
#include "products/shared/PreferenceTable.h"

#include <cmath>
#include <string>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace qxshared {

namespace prefstore {

namespace {

using namespace preferenceflag;

// The key's bounds, divided by the scale when they are lengths too.
void boundsOf(const PreferenceKeyInfo& k, double scale, double& low, double& high) {
  // With kScaledBounds, bounds of 1 and 100 at scale 2 become 0.5 and 50, the same units as a
  // scaled value after reading.
  low = k.low;
  high = k.high;
  if (k.flags & kScaledBounds) {
    low /= scale;
    high /= scale;
  }
}

// A text read from storage ends inside its field, whatever the bytes held.
void terminateLabel(ParamColor& c) { c.label[pluginbase::kLabelUnits - 1] = 0; }

}  // namespace

// The reads and writes below use the suite without testing it, so callers have to ask here first.
bool available() { return sAIPreference != nullptr; }

// Zero, negative, infinite and NaN scales become 1, because the scale is used as a divisor.
double usableScale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1.0; }

void read(const PreferenceKeyInfo& k, double, bool& flag) {
  HostBool v = flag ? 1 : 0;
  sAIPreference->GetBooleanPreference(k.section, k.name, &v);
  flag = v != 0;
}

void read(const PreferenceKeyInfo& k, double scale, int32_t& value) {
  // A Flag32 is a boolean in the store but an int32_t in the record, and reading brings it down to
  // 0 or 1: a default of 5 comes back as 1.
  if (k.kind == PreferenceKind::Flag32) {
    HostBool v = value != 0 ? 1 : 0;
    sAIPreference->GetBooleanPreference(k.section, k.name, &v);
    value = v != 0 ? 1 : 0;
    return;
  }
  sAIPreference->GetIntegerPreference(k.section, k.name, &value);
  // The default is clamped like a stored value. The casts drop fractions, so bounds of 1 and 25 at
  // scale 2, being 0.5 and 12.5, limit the value to 0 through 12.
  if (k.flags & kClamped) {
    double low = 0, high = 0;
    boundsOf(k, scale, low, high);
    value = std::clamp<int32_t>(value, static_cast<int32_t>(low), static_cast<int32_t>(high));
  }
}

void read(const PreferenceKeyInfo& k, double scale, double& value) {
  double stored = 0;
  // Only a stored value is divided by the scale; a missing key, or a stored value that is no
  // finite number (a damaged store), keeps the default.
  if (sAIPreference->GetRealPreference(k.section, k.name, &stored) == 0 && std::isfinite(stored))
    value = (k.flags & kScaled) ? stored / scale : stored;
  // Clamping follows the division, so value and bounds are in the same units. A stored 300 at
  // scale 2 becomes 150, and a scaled upper bound of 200 becomes 100, which is the result.
  if (k.flags & kClamped) {
    double low = 0, high = 0;
    boundsOf(k, scale, low, high);
    value = std::clamp(value, low, high);
  }
}

void read(const PreferenceKeyInfo& k, double, ParamColor& colour) {
  // The block is read into a copy, so a refused read cannot leave the colour half filled.
  ParamColor stored = colour;
  if (sAIPreference->GetBlockPreference(k.section, k.name, &stored, sizeof stored) == 0) {
    terminateLabel(stored);
    colour = stored;
  }
  // The repair runs on a default colour as well as on a stored one.
  if (k.kind == PreferenceKind::Color) {
    colour.keepProcessOrBlack();
    if (colour.hasCustomColor() && sAICustomColor && sAIUnicodeString) colour.findMatchingSwatch();
  } else {
    relinkStoredGradient(colour);
  }
}

void read(const PreferenceKeyInfo& k, double, std::span<std::byte> bytes) {
  // Read into a copy, so that a refused read leaves the record as it was.
  std::vector<std::byte> stored(bytes.begin(), bytes.end());
  if (sAIPreference->GetBlockPreference(k.section, k.name, stored.data(), stored.size()) == 0)
    std::copy(stored.begin(), stored.end(), bytes.begin());
}

void read(const PreferenceKeyInfo& k, double, std::span<char16_t> text) {
  const char16_t* stored = nullptr;
  if (text.empty() || sAIPreference->GetUnicodeStringPreference(k.section, k.name, &stored) != 0 ||
      stored == nullptr)
    return;
  // The field keeps a terminator.
  size_t n = 0;
  while (n + 1 < text.size() && stored[n] != 0) ++n;
  // A field of 4 units and a stored "abcde" give n = 3: "abc" and one zero.
  std::copy(stored, stored + n, text.begin());
  // Filling to the end, not just adding one zero, removes what is left of a longer earlier text.
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(n), text.end(), u'\0');
}

void write(const PreferenceKeyInfo& k, double, bool& flag) {
  sAIPreference->PutBooleanPreference(k.section, k.name, flag ? 1 : 0);
}

void write(const PreferenceKeyInfo& k, double, int32_t& value) {
  if (k.kind == PreferenceKind::Flag32)
    sAIPreference->PutBooleanPreference(k.section, k.name, value != 0 ? 1 : 0);
  else sAIPreference->PutIntegerPreference(k.section, k.name, value);
}

void write(const PreferenceKeyInfo& k, double scale, double& value) {
  sAIPreference->PutRealPreference(k.section, k.name, (k.flags & kScaled) ? value * scale : value);
}

void write(const PreferenceKeyInfo& k, double, ParamColor& colour) {
  // The record's bytes are the stored format, so a change to the layout of ParamColor changes what
  // older stored blocks mean.
  sAIPreference->PutBlockPreference(k.section, k.name, &colour, sizeof(ParamColor));
}

void write(const PreferenceKeyInfo& k, double, std::span<std::byte> bytes) {
  sAIPreference->PutBlockPreference(k.section, k.name, bytes.data(), bytes.size());
}

void write(const PreferenceKeyInfo& k, double, std::span<char16_t> text) {
  if (text.empty()) return;
  // A field filled to its end still goes out terminated.
  std::u16string out(text.begin(), text.end());
  // The text is cut at its first zero, so whatever follows the terminator in the field is not
  // stored.
  out.resize(std::u16string(out.c_str()).size());
  sAIPreference->PutUnicodeStringPreference(k.section, k.name, out.c_str());
}

}  // namespace prefstore

namespace {

using namespace preferenceflag;
using Suite = SuitePreferences;

// Each row pairs a stored name with a function that returns a reference to its member, so one row
// can serve both reading and writing.
constexpr PreferenceKey<Suite> kSuiteKeys[] = {
    {"BrivelToolWarningShown", PreferenceKind::Flag, kHost, 0, 0,
     +[](Suite& s) -> bool& { return s.toolWarningShown; }},
    {"BrivelPanelBanners", PreferenceKind::Flag, kHost, 0, 0,
     +[](Suite& s) -> bool& { return s.panelBanners; }},
    {"BrivelHelpButtons", PreferenceKind::Flag, kHost, 0, 0,
     +[](Suite& s) -> bool& { return s.helpButtons; }},
    {"BrivelAutoshowPanels", PreferenceKind::Flag, kHost, 0, 0,
     +[](Suite& s) -> bool& { return s.autoshowPanels; }},
    {"isRulerIn4thQuad", PreferenceKind::Flag, kHost, 0, 0,
     +[](Suite& s) -> bool& { return s.rulerIn4thQuad; }},
    {"constrain/angle", PreferenceKind::Real, kHost, 0, 0,
     +[](Suite& s) -> double& { return s.constrainAngle; }},
};
constexpr PreferenceTable<Suite> kSuiteTable{nullptr, kSuiteKeys};
// The table is checked while compiling, so a row that breaks its rules stops the build.
static_assert(kSuiteTable.consistent());

}  // namespace

const PreferenceTable<SuitePreferences>& suitePreferenceTable() { return kSuiteTable; }

// The colour stays a gradient but refers to none. Its label is left as it is.
void clearGradient(ParamColor& c) {
  c.kind = colorkind::kGradient;
  c.setReference(0);
  c.customColor = 0;
}

// A reference is a host handle kept as a number, which need not mean anything in a later session.
// It is therefore only compared with the handles the host lists now. If none matches, the label is
// looked up by name, and if that fails too the gradient is cleared.
void relinkStoredGradient(ParamColor& gradient) {
  if (gradient.kind != colorkind::kGradient || !sAIGradient) return;
  const uint64_t reference = gradient.reference();
  int32_t count = 0;
  if (reference != 0 && sAIGradient->CountGradients(&count) == 0) {
    for (int32_t i = 0; i < count; ++i) {
      HostGradientHandle g = nullptr;
      if (sAIGradient->GetNthGradient(i, &g) == 0 && reinterpret_cast<uintptr_t>(g) == reference)
        return;
    }
  }
  HostGradientHandle byName = nullptr;
  if (gradient.label[0] != 0 && sAIUnicodeString) {
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(gradient.label);
    // Whatever a failed lookup may have left in byName is discarded, so the gradient is cleared
    // below.
    if (sAIGradient->GetGradientByName(name.get(), &byName) != 0) byName = nullptr;
  }
  if (byName) gradient.setReference(reinterpret_cast<uintptr_t>(byName));
  else clearGradient(gradient);
}

}  // namespace qxshared
