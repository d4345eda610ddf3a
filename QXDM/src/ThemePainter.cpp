// The theme painter.
#include "QXDM/ThemePainter.h"

#include "QXDM/Fonts.h"
#include "QXDM/Startup.h"
#include "QXDM/WideText.h"

namespace QXDM {

namespace {

// The painter's constants are single-precision values, used as their nearest double.
constexpr double F(float x) { return static_cast<double>(x); }

Gdiplus::Color argb(const DrawColor& c) { return Gdiplus::Color(packRGBA(c)); }

DrawColor withAlpha(const DrawColor& c, double alpha) {
  return DrawColor(alpha, c.red, c.green, c.blue);
}

float scale() { return static_cast<float>(uiScalePercent()) / 100.0f; }
// Scales a length to whole device pixels, rounding halves up: 7 at 150% is (1050 + 50) / 100 = 11.
int32_t dev(int32_t n) { return (n * uiScalePercent() + 50) / 100; }

// Takes d off all four sides, so the width and height lose 2 * d: a 20 by 20 rectangle inset by 2
// is 16 by 16. Nothing stops a smaller rectangle from getting a negative size.
Gdiplus::Rect inset(const Gdiplus::Rect& r, int32_t d) {
  return Gdiplus::Rect(r.X + d, r.Y + d, r.Width - 2 * d, r.Height - 2 * d);
}

void fillSolid(Gdiplus::Graphics* g, const Gdiplus::Rect& r, const DrawColor& c) {
  Gdiplus::SolidBrush brush(argb(c));
  g->FillRectangle(&brush, r);
}

void fillGradient(Gdiplus::Graphics* g, const Gdiplus::Rect& r, const DrawColor& top,
                  const DrawColor& bottom) {
  Gdiplus::LinearGradientBrush brush(r, argb(top), argb(bottom),
                                     Gdiplus::LinearGradientModeVertical);
  brush.SetWrapMode(Gdiplus::WrapModeTile);
  g->FillRectangle(&brush, r);
}

void fillPolygon(Gdiplus::Graphics* g, const Gdiplus::Brush* brush, const Gdiplus::PointF* pts,
                 int count) {
  g->FillPolygon(brush, pts, count, Gdiplus::FillModeAlternate);
}

// Unknown alignment values are treated as near.
Gdiplus::StringAlignment stringAlignment(int32_t alignment) {
  switch (alignment) {
    case 1: return Gdiplus::StringAlignmentCenter;
    case 2: return Gdiplus::StringAlignmentFar;
    default: return Gdiplus::StringAlignmentNear;
  }
}

// One string in a layout rectangle, optionally first in the shadow colour one pixel right
// and one pixel up.
void drawString(Gdiplus::Graphics* g, const char16_t* text, const Gdiplus::RectF& layout,
                const UIContext& colors, FontRecord* font, INT flags, int32_t alignment,
                bool disabled, bool shadow, int32_t hotkeyPrefix) {
  Gdiplus::StringFormat format(flags);
  format.SetAlignment(stringAlignment(alignment));
  // Text too long for its layout rectangle ends in an ellipsis instead of being cut through a
  // letter.
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  format.SetHotkeyPrefix(static_cast<Gdiplus::HotkeyPrefix>(hotkeyPrefix));
  Gdiplus::SolidBrush textBrush(argb(textColor(colors, disabled)));
  Gdiplus::SolidBrush shadowBrush(argb(shadowColor(colors)));
  if (shadow) {
    Gdiplus::RectF moved = layout;
    moved.Offset(1, -1);
    g->DrawString(wide(text), -1, font->font, moved, &format, &shadowBrush);
  }
  g->DrawString(wide(text), -1, font->font, layout, &format, &textBrush);
}

// Keeps the text on one line and lets glyphs overhang the layout rectangle slightly without being
// counted as not fitting.
constexpr INT kOneLine = Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoFitBlackBox;

// The text functions test this before they ask for a font, so a null graphics or an empty text
// costs nothing.
bool usable(Gdiplus::Graphics* g, const char16_t* text) { return g && text && *text; }

}  // namespace

// ---------------------------------------------------------------- colours

DrawColor scaled(const DrawColor& c, double f) {
  // Changes the three colour channels only; alpha passes through, as it does in lifted.
  return DrawColor(c.alpha, c.red * f, c.green * f, c.blue * f);
}
DrawColor lifted(const DrawColor& c, double d) {
  return DrawColor(c.alpha, c.red + d, c.green + d, c.blue + d);
}

DrawColor textColor(const UIContext& colors, bool disabled) {
  const DrawColor& c = colors.colors[1];
  // A disabled text gets a fixed alpha of 0.2 in place of the theme's own, not a fraction of it.
  return DrawColor(disabled ? F(0.2f) : c.alpha, c.red, c.green, c.blue);
}

// The shadow is the face colour made darker in the dark theme and lighter in the light one, which
// gives engraved text. Its alpha is half that of the enabled text colour, so it fades with a
// translucent theme text.
DrawColor shadowColor(const UIContext& colors) {
  const DrawColor base = scaled(colors.colors[0], colors.isDarkUI ? F(0.5f) : F(1.2f));
  return withAlpha(base, colors.colors[1].alpha * F(0.5f));
}

DrawColor strongShadowColor(const UIContext& colors) {
  const DrawColor base = scaled(colors.colors[0], colors.isDarkUI ? F(0.5f) : F(1.2f));
  return withAlpha(base, colors.colors[1].alpha * F(0.8f));
}

// Uses the same factor as colour code 10 in themeColor, so lines drawn through either path match.
DrawColor darkLineColor(const UIContext& colors) { return scaled(colors.colors[0], F(0.53f)); }

// ---------------------------------------------------------------- texts

namespace {

// A text layout rectangle of whole device units.
Gdiplus::RectF layoutRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y),
                        static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
}

}  // namespace

void drawTextTopLine(Gdiplus::Graphics* g, const char16_t* text, const Gdiplus::Rect& rect,
                     const UIContext& colors, int32_t fontID, int32_t alignment, bool disabled,
                     int32_t hotkeyPrefix) {
  if (!usable(g, text)) return;
  FontRecord* f = getADMFont(g, fontID);
  // Only the top, left and width of the rectangle matter; the layout is one font height tall,
  // whatever the rectangle's own height.
  const Gdiplus::RectF layout = layoutRect(rect.X, rect.Y, rect.Width, f->metrics.tmHeight);
  drawString(g, text, layout, colors, f, kOneLine, alignment, disabled, false, hotkeyPrefix);
}

void drawTextCentered(Gdiplus::Graphics* g, const char16_t* text, const Gdiplus::Rect& rect,
                      const UIContext& colors, int32_t fontID, int32_t alignment, bool disabled,
                      bool shadow, int32_t hotkeyPrefix) {
  if (!usable(g, text)) return;
  FontRecord* f = getADMFont(g, fontID);
  const TEXTMETRICW& tm = f->metrics;
  // Centres the capital letters rather than the whole font cell, which would look too low because
  // of the leading above them. With an ascent of 13, an internal leading of 3 and a height of 20,
  // capitals is 9 and y is 5 - 3 - 1 = 1; the baseline then falls at 14, leaving 5 pixels above
  // the letters and 6 below.
  const int32_t capitals = tm.tmAscent - tm.tmInternalLeading - 1;
  const int32_t y = rect.Y + (rect.Height - capitals) / 2 - tm.tmInternalLeading - 1;
  const Gdiplus::RectF layout = layoutRect(rect.X, y, rect.Width, tm.tmHeight);
  drawString(g, text, layout, colors, f, kOneLine, alignment, disabled, shadow, hotkeyPrefix);
}

void drawTextOnBaseline(Gdiplus::Graphics* g, const char16_t* text, const Gdiplus::Rect& rect,
                        const UIContext& colors, int32_t indent, int32_t baseline, int32_t fontID,
                        int32_t alignment, bool disabled, bool shadow, int32_t hotkeyPrefix) {
  if (!usable(g, text)) return;
  FontRecord* f = getADMFont(g, fontID);
  const TEXTMETRICW& tm = f->metrics;
  // The baseline is counted from the rectangle's top, so the layout starts one ascent above it: a
  // baseline equal to the ascent puts the layout at rect.Y. The indent moves the left edge and is
  // taken off the width, so the right edge stays.
  const Gdiplus::RectF layout = layoutRect(rect.X + indent, rect.Y + baseline - tm.tmAscent,
                                           rect.Width - indent, tm.tmHeight + tm.tmExternalLeading);
  drawString(g, text, layout, colors, f, kOneLine, alignment, disabled, shadow, hotkeyPrefix);
}

void drawLabelText(Gdiplus::Graphics* g, const char16_t* text, const Gdiplus::Rect& rect,
                   const UIContext& colors, int32_t fontID, int32_t alignment, bool disabled,
                   int32_t hotkeyPrefix, bool topAligned) {
  if (!usable(g, text)) return;
  FontRecord* f = getADMFont(g, fontID);
  const TEXTMETRICW& tm = f->metrics;
  const int32_t width = measureTextWidth(text, fontID);
  // Text that is too wide wraps only if two full lines fit. With lines of 16, a height of 32 wraps
  // and 31 gives one centred line with an ellipsis. QXDMLabel::calculateVerticalExtents reserves
  // its height by this same limit, so the two must change together.
  if (width > rect.Width) {
    if (rect.Height >= 2 * (tm.tmHeight + tm.tmExternalLeading)) {
      const Gdiplus::RectF layout = layoutRect(rect.X, rect.Y, rect.Width, rect.Height);
      drawString(g, text, layout, colors, f, Gdiplus::StringFormatFlagsNoFitBlackBox, alignment,
                 disabled, false, hotkeyPrefix);
    } else {
      // Without prefix handling, an ampersand in this shortened text is drawn as an ordinary
      // character.
      drawTextCentered(g, text, rect, colors, fontID, alignment, disabled, false,
                       Gdiplus::HotkeyPrefixNone);
    }
  } else if (topAligned) {
    drawTextTopLine(g, text, rect, colors, fontID, alignment, disabled, hotkeyPrefix);
  } else {
    drawTextCentered(g, text, rect, colors, fontID, alignment, disabled, false, hotkeyPrefix);
  }
}

int32_t measureStringWidth(Gdiplus::Graphics* g, const char16_t* text, int32_t fontID) {
  if (!usable(g, text)) return 0;
  FontRecord* f = getADMFont(g, fontID);
  Gdiplus::RectF bounds;
  // The empty layout rectangle means no limit on the width. A failed measurement reports 0.
  if (g->MeasureString(wide(text), -1, f->font, Gdiplus::RectF(0, 0, 0, 0), nullptr, &bounds) !=
      Gdiplus::Ok)
    return 0;
  // Rounds up so that the text is not trimmed in a box of the returned width: 40.2 becomes 41.
  const auto w = static_cast<int32_t>(bounds.Width + 0.999f);
  return w > 0 ? w : 0;
}

// ---------------------------------------------------------------- frames and faces

Gdiplus::Rect drawFrameRing(Gdiplus::Graphics* g, const Gdiplus::Rect& rect,
                            const UIContext& colors, bool focused, bool isDefault, bool disabled) {
  // The inner rectangle is returned even without a graphics, so a caller can still lay out its
  // contents.
  if (!g) return inset(rect, 2);
  DrawColor line = darkLineColor(colors);
  if (disabled) line = withAlpha(line, F(0.38f));
  const DrawColor& c0 = colors.colors[0];
  // The focus colour wins over the default-button mark. Each fill covers the whole area inside it,
  // and the next one leaves a one-pixel ring of it visible.
  if (focused) fillSolid(g, rect, colors.colors[2]);
  else if (isDefault) fillSolid(g, rect, line);
  else fillGradient(g, rect, c0, lifted(c0, disabled ? F(0.01f) : F(0.02f)));
  // This also covers the interior, so the caller has to paint the returned rectangle itself or it
  // stays in the line colour.
  fillSolid(g, inset(rect, 1), line);
  return inset(rect, 2);
}

namespace {

// The ring's two colours and the inner face's two (equal for a solid face).
struct FaceColors {
  DrawColor ringTop, ringBottom, faceTop, faceBottom;
};

// Disabled is decided first, then pressed, then hot. For a face channel of 0.5 the resting button
// has b = 0.54, a ring from 0.648 down to 0.54 and a face from 0.621 down to 0.54; pressed, the
// face is a flat 0.355 and the ring runs from 0.33 to 0.275.
FaceColors faceColors(const UIContext& colors, bool pressed, bool hot, bool disabled) {
  const DrawColor& c = colors.colors[0];
  if (disabled) {
    const DrawColor b = lifted(c, pressed ? F(0.01f) : F(0.04f));
    const DrawColor face = lifted(c, F(0.03f));
    return {scaled(b, F(1.04f)), b, face, face};
  }
  if (pressed) {
    const DrawColor base = scaled(c, hot ? F(0.64f) : F(0.55f));
    const DrawColor face = scaled(c, hot ? F(0.82f) : F(0.71f));
    return {scaled(base, F(1.2f)), base, face, face};
  }
  const DrawColor b = lifted(c, hot ? F(0.1f) : F(0.04f));
  return {scaled(b, F(1.2f)), b, scaled(b, F(1.15f)), b};
}

}  // namespace

void drawButtonFace(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors,
                    bool pressed, bool hot, bool disabled) {
  if (!g) return;
  const FaceColors fc = faceColors(colors, pressed, hot && !disabled, disabled);
  const Gdiplus::Rect inner = inset(rect, 1);
  fillGradient(g, inner, fc.faceTop, fc.faceBottom);
  const Gdiplus::GraphicsState state = g->Save();
  // With the inner face excluded from the clip, the ring's gradient can be laid over the full
  // rectangle and still touch only its one-pixel edge. Restoring the state gives the caller's clip
  // back.
  g->ExcludeClip(inner);
  fillGradient(g, rect, fc.ringTop, fc.ringBottom);
  g->Restore(state);
}

void drawFieldFace(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors,
                   bool pressed, bool hot, bool disabled) {
  if (!g) return;
  if (!disabled) {
    drawButtonFace(g, rect, colors, pressed, hot, false);
    return;
  }
  // A disabled field is one flat colour without a ring, unlike a disabled button.
  fillSolid(g, rect,
            DrawColor::blend(lifted(colors.colors[0], F(0.03f)), colors.colors[4], F(0.35f)));
}

void NCBt::draw(Gdiplus::Graphics* g, const UIContext& colors, bool hot, bool pressed,
                bool disabled) {
  if (!g || !visible) return;
  const Gdiplus::Rect r(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  drawFieldFace(g, r, colors, pressed, hot, disabled);
  if (glyph) glyph(g, this);
  // Has to come last, after the face and glyph are drawn. The exclusion is left in place on
  // purpose of order: whatever is painted later through this graphics does not cover the button.
  g->ExcludeClip(r);
}

// ---------------------------------------------------------------- marks and arrows

void drawCheckMark(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors,
                   bool disabled) {
  if (!g) return;
  // The corners are given on a 14 by 14 grid and stretched to the rectangle: in one 28 by 28, the
  // point (11, 1) lands at (22, 2).
  static const float grid[6][2] = {{3, 6}, {5, 6}, {7, 8}, {11, 1}, {14, 1}, {7, 10}};
  Gdiplus::PointF mark[6], shadow[6];
  for (int i = 0; i < 6; ++i) {
    mark[i] = Gdiplus::PointF(
        static_cast<float>(rect.X) + static_cast<float>(rect.Width) * grid[i][0] / 14,
        static_cast<float>(rect.Y) + static_cast<float>(rect.Height) * grid[i][1] / 14);
    // The shadow lies one pixel right and up at any UI scale, the same offset that drawString
    // uses.
    shadow[i] = Gdiplus::PointF(mark[i].X + 1, mark[i].Y - 1);
  }
  Gdiplus::SolidBrush shadowBrush(argb(shadowColor(colors)));
  fillPolygon(g, &shadowBrush, shadow, 6);
  Gdiplus::SolidBrush markBrush(argb(textColor(colors, disabled)));
  fillPolygon(g, &markBrush, mark, 6);
}

void drawMixedDash(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors,
                   bool disabled) {
  if (!g) return;
  const auto x = static_cast<float>(rect.X), y = static_cast<float>(rect.Y);
  const auto w = static_cast<float>(rect.Width), h = static_cast<float>(rect.Height);
  // On the same 14-unit grid the dash is 8 by 2 with margins of 3 and 6, so it sits in the exact
  // centre.
  const Gdiplus::RectF dash(x + 3 * w / 14, y + 6 * h / 14, 8 * w / 14, 2 * h / 14);
  Gdiplus::SolidBrush shadowBrush(argb(shadowColor(colors)));
  g->FillRectangle(&shadowBrush, dash.X + 1, dash.Y - 1, dash.Width, dash.Height);
  Gdiplus::SolidBrush textBrush(argb(textColor(colors, disabled)));
  g->FillRectangle(&textBrush, dash);
}

void drawSmallCheckMark(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, const UIContext& colors) {
  if (!g) return;
  const auto d = [](int32_t n) { return static_cast<float>(dev(n)); };
  const float s = scale();
  // The rectangle only gives the centre; the size is 7 units at the UI scale. At 100% in a width
  // of 20 the mark starts 6.5 from the left.
  const float gx = static_cast<float>(rect.X) + (static_cast<float>(rect.Width) - d(7)) * 0.5f;
  const float gy = static_cast<float>(rect.Y) + (static_cast<float>(rect.Height) - d(7)) * 0.5f;
  const Gdiplus::PointF pts[6] = {{gx, gy + d(2)},        {gx + 2.5f * s, gy + d(4)},
                                  {gx + d(7), gy},        {gx + d(7), gy + d(3)},
                                  {gx + d(2), gy + d(7)}, {gx, gy + d(4)}};
  Gdiplus::SolidBrush brush(argb(colors.colors[1]));
  fillPolygon(g, &brush, pts, 6);
}

namespace {

void drawTriangleArrow(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, float angle,
                       const UIContext& colors, bool disabled, const Gdiplus::PointF (&tri)[3],
                       const DrawColor& shadow, float dx, float dy) {
  DrawColor main = colors.colors[1];
  if (disabled) main = withAlpha(main, F(0.22f));
  const Gdiplus::GraphicsState state = g->Save();
  Gdiplus::Matrix place;
  // Rotation comes first and the move is appended, so the triangle turns about its own origin and
  // then lands at the rectangle's centre. In the other order it would swing around the corner of
  // the drawing area.
  place.Rotate(angle);
  place.Translate(static_cast<float>(rect.X + rect.Width / 2),
                  static_cast<float>(rect.Y + rect.Height / 2), Gdiplus::MatrixOrderAppend);
  g->MultiplyTransform(&place);
  if (!disabled) {
    // The shift is appended after the rotation, so the shadow falls to the same side whichever way
    // the arrow points. The saved transform must be put back before the arrow itself is drawn.
    Gdiplus::Matrix saved;
    g->GetTransform(&saved);
    g->TranslateTransform(dx, dy, Gdiplus::MatrixOrderAppend);
    Gdiplus::SolidBrush shadowBrush(argb(shadow));
    fillPolygon(g, &shadowBrush, tri, 3);
    g->SetTransform(&saved);
  }
  Gdiplus::SolidBrush mainBrush(argb(main));
  fillPolygon(g, &mainBrush, tri, 3);
  g->Restore(state);
}

}  // namespace

void drawArrow(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, float angle,
               const UIContext& colors, bool disabled) {
  if (!g) return;
  const float s = scale();
  // Points right at angle 0; positive angles turn clockwise, so 90 points down. The sizes are for
  // 100% and grow with the UI scale, not with the rectangle.
  const Gdiplus::PointF tri[3] = {{-2 * s, -3.75f * s}, {-2 * s, 3.75f * s}, {3 * s, 0}};
  drawTriangleArrow(g, rect, angle, colors, disabled, tri, strongShadowColor(colors), 0,
                    colors.isDarkUI ? -1.0f : 1.0f);
}

void drawSmallArrow(Gdiplus::Graphics* g, const Gdiplus::Rect& rect, float angle,
                    const UIContext& colors, bool disabled) {
  if (!g) return;
  const float s = scale();
  const Gdiplus::PointF tri[3] = {{-2 * s, -3 * s}, {-2 * s, 3 * s}, {2.5f * s, 0}};
  drawTriangleArrow(g, rect, angle, colors, disabled, tri, shadowColor(colors), 1, 1);
}

// A downward triangle beside four bars, on a grid 14 units wide and 7 high. x and y are the
// top-left corner, and the bars start at rows 0, 2, 4 and 6.
void drawFlyoutGlyph(Gdiplus::Graphics* g, const Gdiplus::Brush* brush, float x, float y,
                     int32_t unit) {
  if (!g || !brush) return;
  const auto u = static_cast<float>(unit);
  const Gdiplus::PointF tri[3] = {{x, y + 2 * u}, {x + 5 * u, y + 2 * u}, {x + 2 * u, y + 4 * u}};
  fillPolygon(g, brush, tri, 3);
  for (int i = 0; i < 4; ++i)
    g->FillRectangle(brush, x + 6 * u, y + static_cast<float>(2 * i) * u, 8 * u, u);
}

// ---------------------------------------------------------------- slider

void drawSliderTrack(Gdiplus::Graphics* g, const RECT& rect, const UIContext& colors,
                     bool disabled) {
  if (!g) return;
  const Gdiplus::Rect r(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  const DrawColor& c0 = colors.colors[0];
  // Three nested fills leave two one-pixel rings around the groove. When disabled the groove takes
  // the plain face colour and only the rings show.
  fillGradient(g, r, c0, lifted(c0, F(0.02f)));
  fillSolid(g, inset(r, 1), darkLineColor(colors));
  fillSolid(g, inset(r, 2), scaled(c0, disabled ? 1.0 : F(0.7f)));
}

void drawSliderThumb(Gdiplus::Graphics* g, const Gdiplus::PointF& anchor, const UIContext& colors,
                     float angle, bool focusCue, bool disabled) {
  // A disabled slider shows its track without a thumb.
  if (!g || disabled) return;
  const float s = scale();
  const Gdiplus::GraphicsState state = g->Save();
  // At 100% the edges lie on whole pixels and are drawn sharp; larger scales keep the caller's
  // smoothing. The final Restore undoes this setting too.
  if (s <= 1.0f) g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
  Gdiplus::Matrix place;
  // Matrix calls prepend by default, so the rotation applies first and the move second, and the
  // thumb's tip at (0, 0) lands on the anchor.
  place.Translate(anchor.X, anchor.Y);
  place.Rotate(angle);
  // Replaces the current transform rather than adding to it, so the anchor has to be given without
  // relying on an offset set earlier.
  g->SetTransform(&place);
  // The three shapes shrink by one unit each and are filled from the outside in, which leaves an
  // outline and a line around the body. At 100% the outline spans -6 to 5 across and 12 down.
  const Gdiplus::PointF outline[5] = {
      {0, 0}, {5 * s, 5 * s}, {5 * s, 12 * s}, {-6 * s, 12 * s}, {-6 * s, 5 * s}};
  const Gdiplus::PointF line[5] = {
      {0, s}, {4 * s, 5 * s}, {4 * s, 11 * s}, {-5 * s, 11 * s}, {-5 * s, 5 * s}};
  const Gdiplus::PointF body[5] = {
      {0, 2 * s}, {3 * s, 5 * s}, {3 * s, 10 * s}, {-4 * s, 10 * s}, {-4 * s, 5 * s}};
  const DrawColor outlineColor =
      focusCue ? colors.colors[2] : withAlpha(scaled(colors.colors[0], F(0.53f)), F(0.2f));
  Gdiplus::SolidBrush outlineBrush(argb(outlineColor));
  fillPolygon(g, &outlineBrush, outline, 5);
  Gdiplus::SolidBrush lineBrush(argb(darkLineColor(colors)));
  fillPolygon(g, &lineBrush, line, 5);
  const DrawColor l1 = lifted(colors.colors[0], F(0.04f));
  // The gradient is set in the thumb's own coordinates, so it turns with the thumb. At 100% it
  // covers -4 to 4 across and 2 to 10 down, the height of the body.
  const Gdiplus::Rect gradientRect(static_cast<INT>(-4 * s), static_cast<INT>(2 * s),
                                   static_cast<INT>(8 * s), static_cast<INT>(8 * s));
  Gdiplus::LinearGradientBrush bodyBrush(gradientRect, argb(scaled(l1, F(1.2f))), argb(l1),
                                         Gdiplus::LinearGradientModeVertical);
  bodyBrush.SetWrapMode(Gdiplus::WrapModeTile);
  fillPolygon(g, &bodyBrush, body, 5);
  g->Restore(state);
}

}  // namespace QXDM
