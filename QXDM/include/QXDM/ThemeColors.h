// Theme colours: the two colour sets of the module (set 0 for dialogs, set 1 for dialogs
// hosted in a host panel), read from the host's theme suite, and the mapping of ADM colour
// codes onto drawing colours.
#pragma once

#include <cstdint>

#include "QXDM/DrawColor.h"

namespace QXDM {

struct UIContext {
  DrawColor colors[5];  // face, text, focus, field text, field background
  bool isDarkUI = false;
};

// The two module-wide sets; pointers to them stay valid for the module's life.
UIContext& uiContext(int set);

// Reads the five colours and the dark flag of host context `context` into `set`. Without
// the theme suite the set is left as it is.
void readUIThemeColors(int32_t context, UIContext& set);

// The drawing colour of an ADM colour code; a null set means set 0.
void themeColor(DrawColor& out, int32_t code, const UIContext* set);

// Packed forms: ARGB for GDI+ (each channel the integer part of clamp(c) * 255 + 0.01) and
// a GDI COLORREF (red in the low byte, alpha dropped).
uint32_t packRGBA(const DrawColor& c);
uint32_t toColorRef(const DrawColor& c);
uint32_t colorChannelByte(double x);
double clampUnit(double x);

}  // namespace QXDM
