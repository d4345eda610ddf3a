/*
 * Builds the notice for a texture whose blend mode leaves black art black; the text depends on the
 * mode alone, so the fill's colour has to be tested separately with isBlackFill.
 */
#include "mottlex/brushes/HiddenTextureNotice.h"

namespace mottlex {

namespace {

constexpr const char* kModeNames[16] = {"Normal",     "Multiply",   "Screen",      "Overlay",
                                        "Soft Light", "Hard Light", "Color Dodge", "Color Burn",
                                        "Darken",     "Lighten",    "Difference",  "Exclusion",
                                        "Hue",        "Saturation", "Color",       "Luminosity"};

}  // namespace

bool blendModeKeepsBlack(int32_t mode) {
  switch (mode) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 12:
    case 13:
    case 14: return true;
    default: return false;
  }
}

bool isBlackFill(const HostColor& color) {
  switch (color.kind) {
    // Gray counts ink, so 1 is black here, while in the three-part colour 0 is.
    case colorkind::kGray: return color.c.gray >= 1;
    case colorkind::kThree:
      return color.c.three.red <= 0 && color.c.three.green <= 0 && color.c.three.blue <= 0;
    case colorkind::kFour: return color.c.four.black >= 1;
    default: return false;
  }
}

std::string hiddenTextureNotice(int32_t mode) {
  // Also guards the index below: only modes 1 to 14 get past, so a negative mode or 16 returns
  // empty text.
  if (!blendModeKeepsBlack(mode)) return {};
  return std::string("No change shows: a ") + kModeNames[mode] + " texture on black art";
}

}  // namespace mottlex
