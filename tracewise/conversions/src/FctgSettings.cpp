/*
 * Resets, limits, saves and loads the conversion settings. One table ties each text key to its
 * member and value type, and both write and read run off it, so the two directions cannot drift
 * apart. Reading starts from the reset values, overwrites what the file supplies and ends with
 * clamp, so missing or out-of-range entries still leave usable settings.
 */
#include "tracewise/conversions/FctgSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin_base/QXFile.h"

namespace tracewise {

namespace {

enum class Kind { Int, Real, Flag };

// One field of the text form, in the order the file holds them.
struct Field {
  const char* key;
  Kind kind;
  // Only the pointer that matches kind is set; the other two are null. write and read dereference
  // by kind without a check, so fields should be built with the three helpers below.
  int32_t FctgSettings::*integer;
  double FctgSettings::*real;
  bool FctgSettings::*flag;
};

constexpr Field intField(const char* key, int32_t FctgSettings::*m) {
  return {key, Kind::Int, m, nullptr, nullptr};
}
constexpr Field realField(const char* key, double FctgSettings::*m) {
  return {key, Kind::Real, nullptr, m, nullptr};
}
constexpr Field flagField(const char* key, bool FctgSettings::*m) {
  return {key, Kind::Flag, nullptr, nullptr, m};
}

using S = FctgSettings;
// The order here is the order written. Reading looks fields up by key, so it accepts them in any
// order, but a renamed key is ignored in files that hold the former name.
constexpr Field kFields[] = {
    intField("mode0", &S::mode0),
    intField("mode1", &S::mode1),
    intField("hueChange0", &S::hueChange0),
    intField("hueChange1", &S::hueChange1),
    intField("saturationChange0", &S::saturationChange0),
    intField("saturationChange1", &S::saturationChange1),
    intField("lightnessChange0", &S::lightnessChange0),
    intField("lightnessChange1", &S::lightnessChange1),
    realField("alterBlackChange0", &S::alterBlackChange0),
    realField("alterBlackChange1", &S::alterBlackChange1),
    realField("opacity0", &S::opacity0),
    realField("opacity1", &S::opacity1),
    flagField("useHSLuv", &S::useHSLuv),
    realField("midPoint", &S::midPoint),
    intField("angleMode", &S::angleMode),
    realField("angleAbsoluteVal", &S::angleAbsoluteVal),
    intField("angleRelativeFromAnchorIndex", &S::angleRelativeFromAnchorIndex),
    intField("angleRelativeToAnchorIndex", &S::angleRelativeToAnchorIndex),
    flagField("affectFills", &S::affectFills),
    flagField("affectStrokes", &S::affectStrokes),
    flagField("convertSpotColors", &S::convertSpotColors),
};
// Stops the build when an entry is added or dropped without updating the count.
static_assert(std::size(kFields) == 21);

}  // namespace

void FctgSettings::reset() {
  *this = FctgSettings{};
  // Set after the defaults are assigned, so a file without this key loads with spot conversion
  // off.
  convertSpotColors = false;
}

// Limits each value by itself first, then repairs the pairs that depend on each other.
void FctgSettings::clamp() {
  const auto stop = [](int32_t& mode, int32_t& h, int32_t& s, int32_t& l, double& black,
                       double& opacity) {
    mode = std::clamp(mode, 0, 6);
    h = std::clamp(h, -100, 100);
    s = std::clamp(s, -100, 100);
    l = std::clamp(l, -100, 100);
    black = std::clamp(black, -100.0, 100.0);
    opacity = std::clamp(opacity, 0.0, 1.0);
  };
  stop(mode0, hueChange0, saturationChange0, lightnessChange0, alterBlackChange0, opacity0);
  stop(mode1, hueChange1, saturationChange1, lightnessChange1, alterBlackChange1, opacity1);
  // Held in tenths: makeFlatColorGradient divides by 10, so the stop receives 13 to 87.
  midPoint = std::clamp(midPoint, 130.0, 870.0);
  angleMode = std::clamp(angleMode, 0, 2);
  angleAbsoluteVal = std::clamp(angleAbsoluteVal, -360.0, 360.0);
  angleRelativeFromAnchorIndex = std::clamp(angleRelativeFromAnchorIndex, 0, kFctgLastAnchorIndex);
  angleRelativeToAnchorIndex = std::clamp(angleRelativeToAnchorIndex, 0, kFctgLastAnchorIndex);
  // Must follow both index clamps, because two different values beyond the range can land on the
  // same index. Equal anchors give no direction, so the to index moves on: 2 and 2 become 2 and 3.
  if (angleRelativeToAnchorIndex == angleRelativeFromAnchorIndex)
    angleRelativeToAnchorIndex =
        angleRelativeFromAnchorIndex == kFctgLastAnchorIndex ? 0 : angleRelativeFromAnchorIndex + 1;
  if (!affectFills && !affectStrokes) affectFills = true;
}

void FctgSettings::write(QXFile& file) const {
  for (const Field& f : kFields) {
    file.writeKey(f.key);
    switch (f.kind) {
      case Kind::Int: file.writeIntLine(this->*f.integer); break;
      case Kind::Real: file.writeRealLine(this->*f.real); break;
      case Kind::Flag: file.writeBoolLine(this->*f.flag); break;
    }
  }
}

// False means that something was unreadable, not that the settings are unusable: the fields read
// so far are kept and clamped. An unknown key alone does not make the result false.
bool FctgSettings::read(QXFile& file) {
  reset();
  bool whole = true;
  char key[QXFile::kLineCapacity];
  char rest[QXFile::kLineCapacity];
  while (file.readKey(key)) {
    const Field* field = nullptr;
    // A key repeated in the file overwrites the earlier value, so the last readable one counts.
    for (const Field& f : kFields)
      if (std::strcmp(f.key, key) == 0) field = &f;
    if (field == nullptr) {
      // A key of no field: its value is of no use, and the next key starts a line.
      file.readLine(rest);
      continue;
    }
    int32_t integer = 0;
    double real = 0;
    // The line is parsed into both an integer and a real, and the field's kind picks one. On
    // failure the field keeps the value it had.
    if (!file.readNumberLine(integer, real)) {
      whole = false;
      continue;
    }
    switch (field->kind) {
      case Kind::Int: this->*field->integer = integer; break;
      // A value that is no finite number would pass the clamps unchanged.
      case Kind::Real:
        if (std::isfinite(real)) this->*field->real = real;
        else whole = false;
        break;
      case Kind::Flag: this->*field->flag = integer != 0; break;
    }
  }
  // A key the reading stopped in (cut off, or too long to be one) leaves the rest unread.
  if (key[0] != '\0') whole = false;
  // Runs once all fields are in, since the anchor and fill/stroke rules compare two fields that
  // may arrive in either order.
  clamp();
  return whole;
}

}  // namespace tracewise
