// The shadow or glow colour of an on-canvas editor (Drop Shadow, Inner Glow, Outer Glow):
// the host's fill style, and, for a custom colour, its definition and name so that the
// colour can be found again or re-created in another document.
//
// Its favourites form (native byte order): the 32-bit colour kind; grey one double, CMYK
// four, RGB three; custom: the tint, the 64 UTF-16 units of the name, the 32-bit custom
// flags, the 32-bit custom kind and its components (CMYK four, RGB and Lab three);
// pattern, gradient and none nothing; then the overprint flag in 16 bits. The custom
// colour's handle is never stored: it means nothing in another run.
#pragma once

#include <cstdint>

#include "host/PaintRecords.h"
#include "host/PaintSuites.h"

class QXFile;

namespace vestora {

inline constexpr int kEditorColorNameUnits = 64;

struct EditorColor {
  HostFillStyle fill{};
  HostCustomColor definition{};
  char16_t name[kEditorColorNameUnits] = {};

  bool isCustom() const { return fill.color.kind == colorkind::kCustom; }
  // CMYK 0, 0, 0, 1: the default shadow colour.
  static EditorColor black();
  // CMYK 0, 0, 0, 0: the default inner-glow colour.
  static EditorColor white();
};

// True when the stream is still good after writing.
bool writeEditorColor(const EditorColor& colour, QXFile& stream);
// False at the first read that fails; what was read so far stays, clamped (kinds to
// 0..5, custom kinds to 0..2, components to their ranges, overprint to 0 or 1).
bool readEditorColor(EditorColor& colour, QXFile& stream);

}  // namespace vestora
