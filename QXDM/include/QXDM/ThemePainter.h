// The theme painter: the free drawing operations from which the dialog manager's controls
// build their looks (texts, frame rings, button and field faces, marks, arrows, slider
// parts, the flyout glyph). Every colour comes from the window's UI context. Rectangles
// are (x, y, width, height) in device pixels unless a RECT (left, top, right, bottom) is
// taken.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>

#include "QXDM/DrawColor.h"
#include "QXDM/ThemeColors.h"

namespace QXDM {

// Derived colours of a UI context.
DrawColor textColor(const UIContext& colors, bool disabled);  // colour 1; alpha 0.2 when disabled
DrawColor shadowColor(const UIContext& colors);  // colour 0 x 0.5 (dark) or x 1.2
DrawColor strongShadowColor(const UIContext& colors);  // as above, alpha colour 1 x 0.8
DrawColor darkLineColor(const UIContext& colors);  // colour 0 x 0.53
// Red, green and blue multiplied by f, or lifted by d; alpha kept; clamped.
DrawColor scaled(const DrawColor& c, double f);
DrawColor lifted(const DrawColor& c, double d);

// Texts. Alignment is the ADM justification (0 left, 1 centre, 2 right); the hotkey prefix
// is the GDI+ mode (0 none, 1 show, 2 hide).
void drawTextTopLine(Gdiplus::Graphics* g, const char16_t* text, const Gdiplus::Rect& rect,
                     const UIContext& colors, int32_t fontID, int32_t alignment, bool disabled,
                     int32_t hotkeyPrefix);
void drawTextCentered(Gdiplus::Graphics* g, const char16_t* text, const Gdiplus::Rect& rect,
                      const UIContext& colors, int32_t fontID, int32_t alignment, bool disabled,
                      bool shadow, int32_t hotkeyPrefix);
void drawTextOnBaseline(Gdiplus::Graphics* g, const char16_t* text, const Gdiplus::Rect& rect,
                        const UIContext& colors, int32_t indent, int32_t baseline, int32_t fontID,
                        int32_t alignment, bool disabled, bool shadow, int32_t hotkeyPrefix);
void drawLabelText(Gdiplus::Graphics* g, const char16_t* text, const Gdiplus::Rect& rect,
                   const UIContext& colors, int32_t fontID, int32_t alignment, bool disabled,
                   int32_t hotkeyPrefix, bool topAligned);
int32_t measureStringWidth(Gdiplus::Graphics* g, const char16_t* text, int32_t fontID);

// Frames and faces.
Gdiplus::Rect drawFrameRing(Gdiplus::Graphics* g, const Gdiplus::Rect& rect,
                            const UIContext& colors, bool focused, bool isDefault, bool disabled);
void drawButtonFace(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors,
                    bool pressed, bool hot, bool disabled);
void drawFieldFace(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors,
                   bool pressed, bool hot, bool disabled);

// A small button that an edit field draws inside its own frame.
struct NCBt {
  RECT rect{};
  bool visible = false;
  void (*glyph)(Gdiplus::Graphics* g, NCBt* button) = nullptr;
  // Face, glyph, then the button's rectangle is excluded from the clip.
  void draw(Gdiplus::Graphics* g, const UIContext& colors, bool hot, bool pressed, bool disabled);
};

// Marks, arrows, glyphs and slider parts.
void drawCheckMark(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors,
                   bool disabled);
void drawMixedDash(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors,
                   bool disabled);
void drawSmallCheckMark(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors);
void drawArrow(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, float angle,
               const UIContext& colors, bool disabled);
void drawSmallArrow(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, float angle,
                    const UIContext& colors, bool disabled);
void drawFlyoutGlyph(Gdiplus::Graphics* g, const Gdiplus::Brush* brush, float x, float y,
                     int32_t unit);
void drawSliderTrack(Gdiplus::Graphics* g, const RECT& rect, const UIContext& colors,
                     bool disabled);
void drawSliderThumb(Gdiplus::Graphics* g, const Gdiplus::PointF& anchor, const UIContext& colors,
                     float angle, bool focusCue, bool disabled);

}  // namespace QXDM
