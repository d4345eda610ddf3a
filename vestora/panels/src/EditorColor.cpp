/*
 * Stores an editor colour in a stream as an untagged run of values and reads it back. The colour
 * kind comes first and decides which values follow, so writer and reader walk matching switches
 * and must change together: a field added to one alone would shift everything behind it. The
 * reader pulls kinds and components into range as it goes, and the overprint flag closes the
 * record whatever the kind.
 */
#include "vestora/panels/EditorColor.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/QXFile.h"

namespace vestora {

namespace {

// Lab's ranges as the host's custom colours keep them.
constexpr double kLabLightMax = 100, kLabAxisMin = -128, kLabAxisMax = 127;
constexpr int32_t kCustomCMYK = 0, kCustomRGB = 1, kCustomLab = 2;

void writeReal(QXFile& f, double v) { f.write(&v, sizeof v); }
// The answer tells whether the bytes could be read, not whether the value was usable. With the
// range 0 to 1, a stored 1.7 becomes 1, while a NaN leaves v as it was and still answers true, so
// the stream stays in step.
bool readReal(QXFile& f, double& v, double lo, double hi) {
  double read = 0;
  if (!f.readExact(&read, sizeof read)) return false;
  // A component that is not finite is no value: the one held stays.
  if (std::isfinite(read)) v = std::clamp(read, lo, hi);
  return true;
}
bool readUnit(QXFile& f, double& v) { return readReal(f, v, 0, 1); }

}  // namespace

EditorColor EditorColor::black() {
  EditorColor c;
  c.fill.color.kind = colorkind::kFour;
  c.fill.color.c.four = {0, 0, 0, 1};
  return c;
}

EditorColor EditorColor::white() {
  EditorColor c;
  c.fill.color.kind = colorkind::kFour;
  c.fill.color.c.four = {0, 0, 0, 0};
  return c;
}

bool writeEditorColor(const EditorColor& colour, QXFile& f) {
  const HostColor& c = colour.fill.color;
  f.writeInt32(c.kind);
  switch (c.kind) {
    case colorkind::kGray: writeReal(f, c.c.gray); break;
    case colorkind::kFour:
      for (double v : {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black})
        writeReal(f, v);
      break;
    case colorkind::kThree:
      for (double v : {c.c.three.red, c.c.three.green, c.c.three.blue}) writeReal(f, v);
      break;
    case colorkind::kCustom: {
      writeReal(f, c.c.custom.tint);
      for (char16_t unit : colour.name) f.writeInt16(static_cast<int16_t>(unit));
      f.writeInt32(static_cast<int32_t>(colour.definition.flags));
      f.writeInt32(colour.definition.kind);
      // Kinds other than CMYK write three components, so a custom RGB or Lab colour takes 24 bytes
      // here and a CMYK one 32.
      const int components = colour.definition.kind == kCustomCMYK ? 4 : 3;
      for (int i = 0; i < components; ++i) writeReal(f, colour.definition.c[i]);
      break;
    }
    default: break;
  }
  f.writeInt16(static_cast<int16_t>(colour.fill.overprint ? 1 : 0));
  return f.isGood();
}

// Works directly on the caller's colour, without a temporary, so a caller that wants the old
// colour back after a failure has to keep a copy.
bool readEditorColor(EditorColor& colour, QXFile& f) {
  int32_t kind = 0;
  if (!f.readInt32(kind)) return false;
  // The clamped kind also picks the branch below: a negative kind is read as grey, with its one
  // double.
  kind = std::clamp(kind, colorkind::kGray, colorkind::kThree);
  HostColor& c = colour.fill.color;
  c.kind = kind;
  switch (kind) {
    case colorkind::kGray:
      if (!readUnit(f, c.c.gray)) return false;
      break;
    case colorkind::kFour:
      for (double* v : {&c.c.four.cyan, &c.c.four.magenta, &c.c.four.yellow, &c.c.four.black})
        if (!readUnit(f, *v)) return false;
      break;
    case colorkind::kThree:
      for (double* v : {&c.c.three.red, &c.c.three.green, &c.c.three.blue})
        if (!readUnit(f, *v)) return false;
      break;
    case colorkind::kCustom: {
      // The stream holds no handle; clearing it keeps one left from an earlier use of this object
      // from being paired with the definition read next.
      c.c.custom.color = nullptr;
      if (!readUnit(f, c.c.custom.tint)) return false;
      for (char16_t& unit : colour.name) {
        int16_t read = 0;
        if (f.readInt16(read)) unit = static_cast<char16_t>(read);
      }
      // A name stored without its end is ended at its last unit.
      colour.name[kEditorColorNameUnits - 1] = 0;
      int32_t flags = 0, customKind = 0;
      if (!f.readInt32(flags)) return false;
      colour.definition.flags = static_cast<uint32_t>(flags);
      if (!f.readInt32(customKind)) return false;
      customKind = std::clamp(customKind, kCustomCMYK, kCustomLab);
      colour.definition.kind = customKind;
      if (customKind == kCustomLab) {
        if (!readReal(f, colour.definition.c[0], 0, kLabLightMax) ||
            !readReal(f, colour.definition.c[1], kLabAxisMin, kLabAxisMax) ||
            !readReal(f, colour.definition.c[2], kLabAxisMin, kLabAxisMax))
          return false;
      } else {
        const int components = customKind == kCustomCMYK ? 4 : 3;
        for (int i = 0; i < components; ++i)
          if (!readUnit(f, colour.definition.c[i])) return false;
      }
      break;
    }
    default:  // pattern and gradient carry nothing
      break;
  }
  int16_t overprint = 0;
  if (!f.readInt16(overprint)) return false;
  colour.fill.overprint = overprint != 0 ? 1 : 0;
  return true;
}

}  // namespace vestora
