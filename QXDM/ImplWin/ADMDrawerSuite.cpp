// The ADM Drawer suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "QXDM/Drawer.h"
#include "QXDM/Fonts.h"
#include "QXDM/ImageTable.h"
#include "QXDM/Picture.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"
#include "QXDM/WideText.h"

// The suite keeps the ADM name DrawText, which the system headers map onto their wide form.
#undef DrawText

namespace {

// ---- positions not offered
[[noreturn]] void GetPortRef() { QXDM_NOT_IMPLEMENTED(GetPortRef, "QXDM/ImplWin/ADMDrawerSuite"); }
// The positions not offered take no arguments and do not return: each passes its own name to
// QXDM_NOT_IMPLEMENTED. They still fill their slots in sTable, which keeps the later positions at
// their index. The table is filled without casts, so giving one of them a real signature also
// needs a slot type that accepts it.
[[noreturn]] void SetClipPolygon() {
  QXDM_NOT_IMPLEMENTED(SetClipPolygon, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void IntersectClipPolygon() {
  QXDM_NOT_IMPLEMENTED(IntersectClipPolygon, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void UnionClipPolygon() {
  QXDM_NOT_IMPLEMENTED(UnionClipPolygon, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void SubtractClipPolygon() {
  QXDM_NOT_IMPLEMENTED(SubtractClipPolygon, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void GetOrigin() { QXDM_NOT_IMPLEMENTED(GetOrigin, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void SetOrigin() { QXDM_NOT_IMPLEMENTED(SetOrigin, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void GetRGBColor() {
  QXDM_NOT_IMPLEMENTED(GetRGBColor, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void GetADMColor() {
  QXDM_NOT_IMPLEMENTED(GetADMColor, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void GetUsePaletteBGColor() {
  QXDM_NOT_IMPLEMENTED(GetUsePaletteBGColor, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void SetUsePaletteBGColor() {
  QXDM_NOT_IMPLEMENTED(SetUsePaletteBGColor, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawAGMImage() {
  QXDM_NOT_IMPLEMENTED(DrawAGMImage, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawRecoloredResPicture() {
  QXDM_NOT_IMPLEMENTED(DrawRecoloredResPicture, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawRecoloredResPictureCentered() {
  QXDM_NOT_IMPLEMENTED(DrawRecoloredResPictureCentered, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawRecoloredIcon() {
  QXDM_NOT_IMPLEMENTED(DrawRecoloredIcon, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawRecoloredIconCentered() {
  QXDM_NOT_IMPLEMENTED(DrawRecoloredIconCentered, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void GetResPictureBounds() {
  QXDM_NOT_IMPLEMENTED(GetResPictureBounds, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawUpArrow() {
  QXDM_NOT_IMPLEMENTED(DrawUpArrow, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawDownArrow() {
  QXDM_NOT_IMPLEMENTED(DrawDownArrow, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawLeftArrow() {
  QXDM_NOT_IMPLEMENTED(DrawLeftArrow, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawRightArrow() {
  QXDM_NOT_IMPLEMENTED(DrawRightArrow, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void DrawADMImageCentered() {
  QXDM_NOT_IMPLEMENTED(DrawADMImageCentered, "QXDM/ImplWin/ADMDrawerSuite");
}
[[noreturn]] void GetUpdateRect() {
  QXDM_NOT_IMPLEMENTED(GetUpdateRect, "QXDM/ImplWin/ADMDrawerSuite");
}

// ---- helpers

using QXDM::fromDevice;
using QXDM::fromDeviceRect;
using QXDM::toDevice;

// An ADM rectangle in device pixels as origin and size.
Gdiplus::Rect deviceRect(const ADMRect& r) {
  // Each edge is converted on its own and the size is the difference, so two rectangles that share
  // an edge in layout units still share it in pixels. Scaling the width instead could leave a gap
  // or an overlap at a fractional scale.
  const int32_t x = toDevice(r.left), y = toDevice(r.top);
  return Gdiplus::Rect(x, y, toDevice(r.right) - x, toDevice(r.bottom) - y);
}

// A drawer without a context of its own falls back to uiContext(0), so the result can be used
// without a check. The drawer itself must not be null.
const QXDM::UIContext& contextOf(const QXDM::CoADMDrawer* drawer) {
  return drawer->context ? *drawer->context : QXDM::uiContext(0);
}

// Takes device pixels and a packed ARGB colour and uses a brush of its own, so the colour the
// caller set on the drawer survives. The drawer and its graphics must have been checked before.
void fillWith(QXDM::CoADMDrawer* drawer, uint32_t argb, int32_t x, int32_t y, int32_t w,
              int32_t h) {
  Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
  drawer->graphics->FillRectangle(&brush, x, y, w, h);
}

// Narrow text of the system code page as UTF-16: on the stack up to 512 characters.
class WideText {
 public:
  // Converts in two passes: the first asks for the size, the second writes. The length of -1 makes
  // both count the terminator, so "abc" gives n = 4.
  explicit WideText(const char* text) {
    if (!text) return;
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    // On null text or a failed conversion text_ stays null, and get() reports that to the caller.
    if (n <= 0) return;
    char16_t* buffer = stack_;
    // The limit includes the terminator: 511 units of text still fit in stack_, while n = 513 goes
    // to the heap.
    if (n > kStack) {
      heap_ = std::make_unique<char16_t[]>(static_cast<size_t>(n));
      buffer = heap_.get();
    }
    // text_ is set only after the second pass has succeeded, so the uninitialised content of
    // stack_ is never handed out.
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, QXDM::wide(buffer), n) > 0) text_ = buffer;
  }
  // The pointer belongs to this object and is valid only while it lives, which is why the callers
  // below keep the object in a local variable until the draw or measure call has returned.
  const char16_t* get() const { return text_; }

 private:
  static constexpr int kStack = 512;
  char16_t stack_[kStack];
  std::unique_ptr<char16_t[]> heap_;
  // May point into this object's own stack_, so the object has to stay where it was constructed.
  const char16_t* text_ = nullptr;
};

// Shared gate of the text drawing calls. An empty string is refused like a null one, since it
// would draw nothing.
bool drawable(const QXDM::CoADMDrawer* drawer, const char16_t* text) {
  return drawer && drawer->graphics && text && *text;
}

// ---- clip

void Clear(ADMDrawerRef drawer) {
  if (!drawer || !drawer->graphics) return;
  const RECT& b = drawer->bounds;
  // The bounds are already device pixels and go in unconverted. Colour 0 of the context serves as
  // the background here, in ClearRect and as the base of the bevel shades.
  fillWith(drawer, QXDM::packRGBA(contextOf(drawer).colors[0]), b.left, b.top, b.right - b.left,
           b.bottom - b.top);
}

void GetBoundsRect(ADMDrawerRef drawer, ADMRect* rect) {
  // Needs no graphics, so the bounds can be read even when the drawer has nothing to draw on. With
  // a null drawer the caller's rectangle is left untouched.
  if (!drawer || !rect) return;
  *rect = fromDeviceRect(drawer->bounds);
}

void GetClipRect(ADMDrawerRef drawer, ADMRect* rect) {
  if (!drawer || !drawer->graphics || !rect) return;
  Gdiplus::Rect clip;
  drawer->graphics->GetClipBounds(&clip);
  // An unbounded clip reports huge extents: the far edges are added without overflow.
  auto edge = [](INT origin, INT size) {
    // The sum is formed in 64 bits and then limited: an origin of 2000000000 with a size of
    // 2000000000 gives 4000000000, which becomes 2147483647 instead of wrapping to a negative
    // edge.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{origin} + size, INT32_MIN, INT32_MAX));
  };
  *rect = {fromDevice(clip.X), fromDevice(clip.Y), fromDevice(edge(clip.X, clip.Width)),
           fromDevice(edge(clip.Y, clip.Height))};
}

// Single path of the four clip calls, which differ only in the combine mode. A null rectangle
// leaves the clip as it was and does not reset it.
void combineClip(ADMDrawerRef drawer, const ADMRect* rect, Gdiplus::CombineMode mode) {
  if (!drawer || !drawer->graphics || !rect) return;
  drawer->graphics->SetClip(deviceRect(*rect), mode);
}

// Replace drops the earlier clip altogether, so a caller that wants to narrow an existing one
// needs IntersectClipRect.
void SetClipRect(ADMDrawerRef drawer, const ADMRect* rect) {
  combineClip(drawer, rect, Gdiplus::CombineModeReplace);
}
void IntersectClipRect(ADMDrawerRef drawer, const ADMRect* rect) {
  combineClip(drawer, rect, Gdiplus::CombineModeIntersect);
}
void UnionClipRect(ADMDrawerRef drawer, const ADMRect* rect) {
  combineClip(drawer, rect, Gdiplus::CombineModeUnion);
}
// Exclude keeps the present clip minus the rectangle, and so protects that area from later
// drawing.
void SubtractClipRect(ADMDrawerRef drawer, const ADMRect* rect) {
  combineClip(drawer, rect, Gdiplus::CombineModeExclude);
}

// ---- colour, mode, font

void SetRGBColor(ADMDrawerRef drawer, const ADMRGBColor* color) {
  if (!drawer || !color) return;
  // Dividing by 257 maps the 16-bit range exactly onto 8 bits: 65535 becomes 255, and 32768
  // becomes 127 because the division truncates. The alpha is fixed at 255, so a colour set this
  // way is opaque.
  drawer->setColor(Gdiplus::Color::MakeARGB(255, static_cast<BYTE>(color->red / 257),
                                            static_cast<BYTE>(color->green / 257),
                                            static_cast<BYTE>(color->blue / 257)));
}

void SetADMColor(ADMDrawerRef drawer, int32_t color) {
  if (!drawer) return;
  DrawColor c;
  QXDM::themeColor(c, color, drawer->context);
  // Components are expected from 0 to 1. The product is truncated, not rounded, so 0.5 gives 127
  // and 1.0 gives 255; the mask keeps the low byte and does not saturate.
  auto byte = [](double v) { return static_cast<BYTE>(static_cast<uint32_t>(v * 255) & 0xFF); };
  // Unlike SetRGBColor this keeps the alpha of the theme colour, so later drawing may be
  // translucent.
  drawer->setColor(
      Gdiplus::Color::MakeARGB(byte(c.alpha), byte(c.red), byte(c.green), byte(c.blue)));
}

// No draw mode is kept: reading gives 0 whatever was set, and setting has no effect. Code that
// saves and restores the mode therefore runs unchanged.
int32_t GetDrawMode(ADMDrawerRef) { return 0; }
void SetDrawMode(ADMDrawerRef, int32_t) {}

// Without a drawer the answer is font number 1, not 0.
int32_t GetFont(ADMDrawerRef drawer) { return drawer ? drawer->font : 1; }
// Stores just the number. The text calls look the font up from it each time, so a change applies
// from the next call on.
void SetFont(ADMDrawerRef drawer, int32_t font) {
  if (drawer) drawer->font = font;
}

// ---- shapes

void DrawLine(ADMDrawerRef drawer, const ADMPoint* start, const ADMPoint* end) {
  if (!drawer || !drawer->graphics || !start || !end) return;
  // The line uses the drawer's pen, whereas the fill calls use its brush.
  drawer->graphics->DrawLine(drawer->pen, toDevice(start->h), toDevice(start->v), toDevice(end->h),
                             toDevice(end->v));
}

// One buffer of device points for every polygon call.
std::vector<Gdiplus::PointF>& polygonBuffer(const ADMRealPoint* points, int32_t count) {
  // The vector outlives the call so that its capacity is reused. The returned reference is
  // overwritten by the next polygon call, so a caller has to finish drawing before it asks again.
  static std::vector<Gdiplus::PointF> buffer;
  buffer.clear();
  // The scale is read on each call and the points stay fractional, unlike the whole pixels of
  // toDevice: at 150 percent 10.5 becomes 15.75, which keeps slanted edges accurate.
  const double ratio = static_cast<double>(QXDM::uiScalePercent()) / 100.0;
  for (int32_t i = 0; i < count; ++i)
    buffer.emplace_back(static_cast<Gdiplus::REAL>(points[i].h * ratio),
                        static_cast<Gdiplus::REAL>(points[i].v * ratio));
  return buffer;
}

void DrawPolygon(ADMDrawerRef drawer, const ADMRealPoint* points, int32_t count) {
  if (!drawer || !drawer->graphics || !points || count <= 0) return;
  auto& pts = polygonBuffer(points, count);
  // GDI+ joins the last point to the first, so the caller need not repeat the starting point.
  drawer->graphics->DrawPolygon(drawer->pen, pts.data(), count);
}

void FillPolygon(ADMDrawerRef drawer, const ADMRealPoint* points, int32_t count) {
  if (!drawer || !drawer->graphics || !points || count <= 0) return;
  auto& pts = polygonBuffer(points, count);
  // In alternate mode an area enclosed an even number of times stays empty, so a self-crossing
  // outline such as a five-pointed star has a hole in the middle.
  drawer->graphics->FillPolygon(drawer->brush, pts.data(), count, Gdiplus::FillModeAlternate);
}

// Moves an outline half a pixel inward on all sides so that a one-pixel line stays inside the
// rectangle. Device edges 10 and 20 give a start of 10.5 and a width of 9, so the far line is
// centred on 19.5 and ends at 20.
Gdiplus::RectF outlineRect(const ADMRect& rect) {
  const Gdiplus::Rect r = deviceRect(rect);
  return Gdiplus::RectF(
      static_cast<Gdiplus::REAL>(r.X) + 0.5f, static_cast<Gdiplus::REAL>(r.Y) + 0.5f,
      static_cast<Gdiplus::REAL>(r.Width - 1), static_cast<Gdiplus::REAL>(r.Height - 1));
}

void DrawRect(ADMDrawerRef drawer, const ADMRect* rect) {
  if (!drawer || !drawer->graphics || !rect) return;
  drawer->graphics->DrawRectangle(drawer->pen, outlineRect(*rect));
}

void FillRect(ADMDrawerRef drawer, const ADMRect* rect) {
  if (!drawer || !drawer->graphics || !rect) return;
  // A fill takes the full rectangle without the inset of outlineRect, so it reaches the same outer
  // edges as a one-pixel frame from DrawRect.
  drawer->graphics->FillRectangle(drawer->brush, deviceRect(*rect));
}

void ClearRect(ADMDrawerRef drawer, const ADMRect* rect) {
  if (!drawer || !drawer->graphics || !rect) return;
  const Gdiplus::Rect r = deviceRect(*rect);
  // Paints with the background colour and not with the drawer's brush, so the current colour is
  // still in force afterwards.
  fillWith(drawer, QXDM::packRGBA(contextOf(drawer).colors[0]), r.X, r.Y, r.Width, r.Height);
}

// Draws a one-pixel frame in two shades derived from the background, so the bevel follows the
// theme and ignores the drawer's current colour.
void drawBevel(ADMDrawerRef drawer, const ADMRect* rect, bool sunken) {
  if (!drawer || !drawer->graphics || !rect) return;
  const DrawColor& bg = contextOf(drawer).colors[0];
  const double dark = static_cast<double>(0.6f);
  // Only the colour components are scaled, the alpha is kept. A component of 0.5 turns into 0.75
  // for the lighter shade and about 0.3 for the darker.
  const uint32_t lighter =
      QXDM::packRGBA(DrawColor(bg.alpha, bg.red * 1.5, bg.green * 1.5, bg.blue * 1.5));
  const uint32_t darker =
      QXDM::packRGBA(DrawColor(bg.alpha, bg.red * dark, bg.green * dark, bg.blue * dark));
  // The light is taken to come from the top left: a raised frame is bright there, a sunken one
  // dark.
  const uint32_t topLeft = sunken ? darker : lighter;
  const uint32_t bottomRight = sunken ? lighter : darker;
  const int32_t x = toDevice(rect->left), y = toDevice(rect->top);
  // Right and bottom are exclusive, so the last column is R - 1 and the last row B - 1.
  const int32_t R = toDevice(rect->right), B = toDevice(rect->bottom);
  const int32_t w = R - x;
  // The strips overlap in the corners and the later one wins. Drawing bottom and right first gives
  // the top right and bottom left pixels the top-left shade; another order would change those
  // corners.
  fillWith(drawer, bottomRight, x, B - 1, w, 1);
  fillWith(drawer, bottomRight, R - 1, y, 1, B - y);
  fillWith(drawer, topLeft, x, y, w, 1);
  fillWith(drawer, topLeft, x, y, 1, B - y);
}

void DrawSunkenRect(ADMDrawerRef drawer, const ADMRect* rect) { drawBevel(drawer, rect, true); }
void DrawRaisedRect(ADMDrawerRef drawer, const ADMRect* rect) { drawBevel(drawer, rect, false); }

// The Win32 function of the same name is called with a leading ::, because the plain name would
// find this function first.
void InvertRect(ADMDrawerRef drawer, const ADMRect* rect) {
  if (!drawer || !drawer->graphics || !rect) return;
  // Between GetHDC and ReleaseHDC the Graphics is busy and GDI+ calls on it fail, so only GDI
  // calls may stand between the two, and every path that got a DC must release it.
  HDC dc = drawer->graphics->GetHDC();
  if (!dc) return;
  // GDI wants the four edges, hence a RECT here and not the origin and size that deviceRect
  // returns.
  const RECT r{toDevice(rect->left), toDevice(rect->top), toDevice(rect->right),
               toDevice(rect->bottom)};
  ::InvertRect(dc, &r);
  // The DC goes back with the ordinary copy mode for pens selected.
  SetROP2(dc, R2_COPYPEN);
  drawer->graphics->ReleaseHDC(dc);
}

void DrawOval(ADMDrawerRef drawer, const ADMRect* rect) {
  if (!drawer || !drawer->graphics || !rect) return;
  // The ellipse uses the same half-pixel inset as DrawRect, so an oval and a frame on one
  // rectangle touch the same outer edges.
  drawer->graphics->DrawEllipse(drawer->pen, outlineRect(*rect));
}

void FillOval(ADMDrawerRef drawer, const ADMRect* rect) {
  if (!drawer || !drawer->graphics || !rect) return;
  drawer->graphics->FillEllipse(drawer->brush, deviceRect(*rect));
}

// Hands out the drawer's own Graphics and no copy: a clip or transform changed on it also affects
// later calls through this suite.
Gdiplus::Graphics* GetGraphics(ADMDrawerRef drawer) { return drawer ? drawer->graphics : nullptr; }

// ---- pictures

void DrawResPicture(ADMDrawerRef drawer, HostPluginRef plugin, int32_t pictureID,
                    const ADMPoint* point) {
  if (!drawer || !point) return;
  Gdiplus::Bitmap* light = QXDM::getDialogImage(plugin, pictureID);
  // The light picture decides: if it is not found nothing is drawn, even if a dark one exists.
  if (!light) return;
  // The dark picture is looked up 1000 above the light one, so 200 pairs with 1200. Its result is
  // passed on unchecked. The point goes on in layout units.
  QXDM::drawPicturePair(drawer, light, QXDM::getDialogImage(plugin, pictureID + 1000), point->h,
                        point->v);
}

void DrawResPictureCentered(ADMDrawerRef drawer, HostPluginRef plugin, int32_t pictureID,
                            const ADMRect* rect) {
  if (!drawer || !rect) return;
  Gdiplus::Bitmap* light = QXDM::getDialogImage(plugin, pictureID);
  if (!light) return;
  // Same pairing by 1000 as in DrawResPicture, with the four edges passed on so that the helper
  // does the centring.
  QXDM::drawPicturePairCentered(drawer, light, QXDM::getDialogImage(plugin, pictureID + 1000),
                                rect->left, rect->top, rect->right, rect->bottom);
}

void DrawIcon(ADMDrawerRef drawer, ADMIconRef icon, const ADMPoint* point) {
  if (!drawer || !icon || !point) return;
  // An icon already carries both pictures in its record, so no lookup by number takes place.
  QXDM::drawPicturePair(drawer, icon->light, icon->dark, point->h, point->v);
}

void DrawIconCentered(ADMDrawerRef drawer, ADMIconRef icon, const ADMRect* rect) {
  if (!drawer || !icon || !rect) return;
  QXDM::drawPicturePairCentered(drawer, icon->light, icon->dark, rect->left, rect->top, rect->right,
                                rect->bottom);
}

void DrawADMImage(ADMDrawerRef drawer, ADMImageRef image, const ADMPoint* point) {
  if (!drawer || !image || !point) return;
  // Images use the same light and dark fields as icons. One made by the Image suite's Create has
  // just its light bitmap assigned there.
  QXDM::drawPicturePair(drawer, image->light, image->dark, point->h, point->v);
}

// ---- text

int32_t GetTextWidthW(ADMDrawerRef drawer, const char16_t* text) {
  if (!drawer || !text) return 0;
  // Measured in device pixels with the drawer's current font and then turned back into layout
  // units, so the result can be used directly in an ADMRect.
  return fromDevice(QXDM::measureTextWidthOn(drawer->graphics, text, drawer->font));
}
int32_t GetTextWidth(ADMDrawerRef drawer, const char* text) {
  if (!drawer) return 0;
  WideText wide(text);
  // Null text and a failed conversion both give a width of 0.
  return wide.get() ? GetTextWidthW(drawer, wide.get()) : 0;
}

void GetFontInfoForFont(int32_t font, ADMFontInfo* info) {
  if (!info) return;
  // Works from the font number alone, so font sizes can be asked for before any drawer exists. The
  // metrics are device pixels and each one is converted separately.
  const TEXTMETRICW tm = QXDM::getFontMetrics(font);
  *info = {fromDevice(tm.tmHeight), fromDevice(tm.tmAscent), fromDevice(tm.tmDescent),
           fromDevice(tm.tmExternalLeading), fromDevice(tm.tmMaxCharWidth)};
}
void GetFontInfo(ADMDrawerRef drawer, ADMFontInfo* info) {
  if (drawer) GetFontInfoForFont(drawer->font, info);
}

void DrawTextW(ADMDrawerRef drawer, const char16_t* text, const ADMPoint* point) {
  if (!drawable(drawer, text) || !point) return;
  QXDM::FontRecord* f = QXDM::getADMFont(drawer->graphics, drawer->font);
  // The point lies on the baseline, but GDI+ places text by its top, so the ascent is taken off: a
  // baseline at pixel 100 with an ascent of 12 starts at 88. A layout size of 0 by 0 means no
  // wrapping and no clipping.
  const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(toDevice(point->h)),
                              static_cast<Gdiplus::REAL>(toDevice(point->v) - f->metrics.tmAscent),
                              0, 0);
  drawer->graphics->DrawString(QXDM::wide(text), -1, f->font, layout, nullptr, drawer->brush);
}
void DrawText(ADMDrawerRef drawer, const char* text, const ADMPoint* point) {
  WideText wide(text);
  // A null result of the conversion is caught by drawable in the wide version; the other narrow
  // drawing calls rely on this too.
  DrawTextW(drawer, wide.get(), point);
}

// One line in a rectangle, its capitals centred vertically; too long a line ends in an ellipsis.
void drawTextLine(ADMDrawerRef drawer, const char16_t* text, const ADMRect* rect,
                  Gdiplus::StringAlignment align) {
  if (!drawable(drawer, text) || !rect) return;
  QXDM::FontRecord* f = QXDM::getADMFont(drawer->graphics, drawer->font);
  const TEXTMETRICW& tm = f->metrics;
  const int32_t L = toDevice(rect->left), T = toDevice(rect->top);
  const int32_t R = toDevice(rect->right), B = toDevice(rect->bottom);
  // The height left over once the capitals, ascent minus internal leading, are placed; the 1
  // rounds the half upward. For a rectangle from 0 to 20, ascent 13 and internal leading 3 this is
  // 11, so half is 5 and y is 2. The capitals then span 5 to 15, with 5 pixels above and below.
  const int32_t free = B - T - tm.tmAscent + tm.tmInternalLeading + 1;
  // floor matters when the rectangle is lower than the capitals: -3 gives -2, where integer
  // division would give -1 and shift the text.
  const auto half = static_cast<int32_t>(std::floor(free / 2.0));
  const int32_t y = T + half - tm.tmInternalLeading;
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap |
                               Gdiplus::StringFormatFlagsNoFitBlackBox);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  format.SetAlignment(align);
  // The width comes from the rectangle and controls alignment and trimming. The height comes from
  // the font, so a low rectangle still gets a full line, which may extend beyond it.
  const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(L), static_cast<Gdiplus::REAL>(y),
                              static_cast<Gdiplus::REAL>(R - L),
                              static_cast<Gdiplus::REAL>(tm.tmHeight + tm.tmExternalLeading));
  drawer->graphics->DrawString(QXDM::wide(text), -1, f->font, layout, &format, drawer->brush);
}

// Near means left and Far means right here, because the format does not set the right-to-left
// flag.
void DrawTextLeftW(ADMDrawerRef drawer, const char16_t* text, const ADMRect* rect) {
  drawTextLine(drawer, text, rect, Gdiplus::StringAlignmentNear);
}
void DrawTextLeft(ADMDrawerRef drawer, const char* text, const ADMRect* rect) {
  WideText wide(text);
  DrawTextLeftW(drawer, wide.get(), rect);
}
void DrawTextCenteredW(ADMDrawerRef drawer, const char16_t* text, const ADMRect* rect) {
  drawTextLine(drawer, text, rect, Gdiplus::StringAlignmentCenter);
}
void DrawTextCentered(ADMDrawerRef drawer, const char* text, const ADMRect* rect) {
  WideText wide(text);
  DrawTextCenteredW(drawer, wide.get(), rect);
}
void DrawTextRightW(ADMDrawerRef drawer, const char16_t* text, const ADMRect* rect) {
  drawTextLine(drawer, text, rect, Gdiplus::StringAlignmentFar);
}
void DrawTextRight(ADMDrawerRef drawer, const char* text, const ADMRect* rect) {
  WideText wide(text);
  DrawTextRightW(drawer, wide.get(), rect);
}

void DrawTextInABoxW(ADMDrawerRef drawer, const ADMRect* rect, const char16_t* text) {
  if (!drawable(drawer, text) || !rect) return;
  QXDM::FontRecord* f = QXDM::getADMFont(drawer->graphics, drawer->font);
  // Without the no-wrap flag the text breaks at the width of the box. It starts at the top and is
  // not centred vertically as in drawTextLine.
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoFitBlackBox);
  const Gdiplus::Rect r = deviceRect(*rect);
  const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(r.X), static_cast<Gdiplus::REAL>(r.Y),
                              static_cast<Gdiplus::REAL>(r.Width),
                              static_cast<Gdiplus::REAL>(r.Height));
  drawer->graphics->DrawString(QXDM::wide(text), -1, f->font, layout, &format, drawer->brush);
}
void DrawTextInABox(ADMDrawerRef drawer, const ADMRect* rect, const char* text) {
  WideText wide(text);
  DrawTextInABoxW(drawer, rect, wide.get());
}

// The width is taken in layout units and measured in device pixels.
int16_t GetTextRectHeightW(ADMDrawerRef drawer, int16_t width, const char16_t* text) {
  if (!drawer || !text) return 0;
  // Uses only the drawer's font, not its graphics. The height comes back in layout units, narrowed
  // to the 16 bits of the return type.
  return static_cast<int16_t>(
      fromDevice(QXDM::measureWrappedText(text, drawer->font, toDevice(width))));
}
int16_t GetTextRectHeight(ADMDrawerRef drawer, int16_t width, const char* text) {
  if (!drawer) return 0;
  WideText wide(text);
  return wide.get() ? GetTextRectHeightW(drawer, width, wide.get()) : 0;
}

// ---- window drawers and ports

// The bounds are taken in layout units and kept in device pixels, as every other drawer's.
ADMDrawerRef Create(HWND port, const ADMRect* bounds, int32_t font) {
  // Null bounds leave an all-zero rectangle, so Clear on such a drawer covers no area.
  RECT b{};
  if (bounds)
    b = {toDevice(bounds->left), toDevice(bounds->top), toDevice(bounds->right),
         toDevice(bounds->bottom)};
  // The caller owns the new drawer and gives it back through Destroy.
  return new QXDM::CoADMWindowDrawer(port, b, font);
}

// Only for drawers made with new, as Create does. A null drawer is harmless to delete.
void Destroy(ADMDrawerRef drawer) { delete drawer; }

// The window handle itself serves as the port that Create accepts. Nothing is acquired, so the
// matching release has nothing to do.
HWND GetWindowPort(HWND window) { return window; }
void ReleaseWindowPort(HWND, HWND) {}

// Callers reach a function by its position, so the order is the contract: an entry may be replaced
// but not moved, inserted or dropped. The numbers on the right help to check this against the
// declaration.
ADMDrawerSuite sTable = {
    GetPortRef,  // 0
    Clear,  // 1
    GetBoundsRect,  // 2
    GetClipRect,  // 3
    SetClipRect,  // 4
    IntersectClipRect,  // 5
    UnionClipRect,  // 6
    SubtractClipRect,  // 7
    SetClipPolygon,  // 8
    IntersectClipPolygon,  // 9
    UnionClipPolygon,  // 10
    SubtractClipPolygon,  // 11
    GetOrigin,  // 12
    SetOrigin,  // 13
    GetRGBColor,  // 14
    SetRGBColor,  // 15
    GetADMColor,  // 16
    SetADMColor,  // 17
    GetDrawMode,  // 18
    SetDrawMode,  // 19
    GetFont,  // 20
    SetFont,  // 21
    GetUsePaletteBGColor,  // 22
    SetUsePaletteBGColor,  // 23
    DrawLine,  // 24
    DrawPolygon,  // 25
    FillPolygon,  // 26
    DrawRect,  // 27
    FillRect,  // 28
    ClearRect,  // 29
    DrawSunkenRect,  // 30
    DrawRaisedRect,  // 31
    InvertRect,  // 32
    DrawOval,  // 33
    FillOval,  // 34
    GetGraphics,  // 35
    DrawAGMImage,  // 36
    DrawResPicture,  // 37
    DrawResPictureCentered,  // 38
    DrawRecoloredResPicture,  // 39
    DrawRecoloredResPictureCentered,  // 40
    DrawIcon,  // 41
    DrawIconCentered,  // 42
    DrawRecoloredIcon,  // 43
    DrawRecoloredIconCentered,  // 44
    GetResPictureBounds,  // 45
    GetTextWidth,  // 46
    GetTextWidthW,  // 47
    GetFontInfo,  // 48
    DrawText,  // 49
    DrawTextW,  // 50
    DrawTextLeft,  // 51
    DrawTextLeftW,  // 52
    DrawTextCentered,  // 53
    DrawTextCenteredW,  // 54
    DrawTextRight,  // 55
    DrawTextRightW,  // 56
    DrawUpArrow,  // 57
    DrawDownArrow,  // 58
    DrawLeftArrow,  // 59
    DrawRightArrow,  // 60
    Create,  // 61
    Destroy,  // 62
    DrawADMImage,  // 63
    DrawADMImageCentered,  // 64
    GetWindowPort,  // 65
    ReleaseWindowPort,  // 66
    GetFontInfoForFont,  // 67
    DrawTextInABox,  // 68
    DrawTextInABoxW,  // 69
    GetUpdateRect,  // 70
    GetTextRectHeight,  // 71
    GetTextRectHeightW,  // 72
};

}  // namespace

// Everything above has internal linkage, so the functions are reached from elsewhere through this
// pointer.
ADMDrawerSuite* admDrawerSuite = &sTable;
