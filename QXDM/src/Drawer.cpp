// Drawers, window drawers, pictures drawn through a drawer, and children that a dialog
// paints onto its own surface.
#include "QXDM/Drawer.h"

#include <windows.h>
#include <gdiplus.h>

#include "QXDM/HWNDBased.h"
#include "QXDM/ImageTable.h"
#include "QXDM/Startup.h"

namespace QXDM {

namespace {

// Paints dialog items through GDI+ by pairing a device context with a Graphics, a brush and a pen.
// A window drawer gets its DC here, where failure throws, and adds its own Graphics; a plain
// drawer borrows both from its caller. Pictures come in light and dark versions, chosen by the
// context's theme flag and scaled to device pixels only at the final draw. Children painted by
// their parent each get a temporary drawer over the parent's Graphics, with clip and origin moved
// to the child.
HDC windowDCOrThrow(HWND window) {
  HDC dc = GetDC(window);
  if (!dc) throw QXDMResourceException();
  return dc;
}

}  // namespace

CoADMDrawer::CoADMDrawer(HDC deviceContext, Gdiplus::Graphics* g, const RECT& b, UIContext* ctx,
                         int32_t fontID, int32_t paintMessage)
    : dc(deviceContext), graphics(g), bounds(b), context(ctx), font(fontID), message(paintMessage) {
  brush = new Gdiplus::SolidBrush(Gdiplus::Color(0xFF000000));
  pen = new Gdiplus::Pen(Gdiplus::Color(0xFF000000), 1.0f);
}

CoADMDrawer::~CoADMDrawer() {
  delete pen;
  delete brush;
}

// Both replacements are built before the old pair is deleted, so a failed allocation leaves the
// members pointing at live objects. The pen width goes back to 1.
void CoADMDrawer::setColor(uint32_t argb) {
  auto* newBrush = new Gdiplus::SolidBrush(Gdiplus::Color(argb));
  auto* newPen = new Gdiplus::Pen(Gdiplus::Color(argb), 1.0f);
  delete brush;
  delete pen;
  brush = newBrush;
  pen = newPen;
}

// The DC is fetched while the base arguments are evaluated, so a throw there leaves nothing to
// release.
CoADMWindowDrawer::CoADMWindowDrawer(HWND w, const RECT& b, int32_t fontID)
    : CoADMDrawer(windowDCOrThrow(w), nullptr, b, &uiContext(0), fontID, WM_PAINT), window(w) {
  graphics = new Gdiplus::Graphics(dc);
  graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  graphics->SetPageUnit(Gdiplus::UnitPixel);
  graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
}

CoADMWindowDrawer::~CoADMWindowDrawer() {
  // The Graphics draws on the DC and so must go before ReleaseDC; the base destructor then frees
  // pen and brush.
  delete graphics;
  graphics = nullptr;
  ReleaseDC(window, dc);
}

void drawPicturePair(CoADMDrawer* drawer, Gdiplus::Bitmap* light, Gdiplus::Bitmap* dark, int32_t h,
                     int32_t v) {
  if (!drawer || !drawer->graphics) return;
  const bool darkUI = drawer->context && drawer->context->isDarkUI;
  Gdiplus::Bitmap* bitmap = chooseThemeBitmap(light, dark, darkUI);
  if (!bitmap) return;
  int32_t width = 0, height = 0;
  bitmapLayoutSize(bitmap, &width, &height);
  drawer->graphics->DrawImage(bitmap, toDevice(h), toDevice(v), toDevice(width), toDevice(height));
}

void drawPicturePairCentered(CoADMDrawer* drawer, Gdiplus::Bitmap* light, Gdiplus::Bitmap* dark,
                             int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!drawer) return;
  const bool darkUI = drawer->context && drawer->context->isDarkUI;
  Gdiplus::Bitmap* bitmap = chooseThemeBitmap(light, dark, darkUI);
  if (!bitmap) return;
  int32_t width = 0, height = 0;
  bitmapLayoutSize(bitmap, &width, &height);
  // Centring is done in layout units, before drawPicturePair scales: a 20-wide picture between 0
  // and 100 starts at 40. A picture larger than the box overhangs both sides.
  drawPicturePair(drawer, light, dark, left + (right - left - width) / 2,
                  top + (bottom - top - height) / 2);
}

void drawChildWindows(HWND dialog, CoADMDrawer* drawer) {
  if (!dialog || !drawer || !drawer->graphics) return;
  Gdiplus::Graphics* g = drawer->graphics;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    HWNDBased* object = objectFromWindow(child);
    if (!object || !object->isDrawnByParent() || !object->isVisible()) continue;
    // State is saved per child, so one child's clip and origin don't reach its next sibling, even
    // when drawing throws.
    const Gdiplus::GraphicsState state = g->Save();
    try {
      const RECT b = object->getBoundsRect();
      // The clip is set before the transform because these bounds are in the parent's coordinates;
      // afterwards (0,0) is the child's own corner.
      g->IntersectClip(Gdiplus::Rect(b.left, b.top, b.right - b.left, b.bottom - b.top));
      Gdiplus::Matrix shift(1, 0, 0, 1, static_cast<Gdiplus::REAL>(b.left),
                            static_cast<Gdiplus::REAL>(b.top));
      g->SetTransform(&shift);
      CoADMDrawer childDrawer(drawer->dc, g, object->getLocalRect(), drawer->context, drawer->font,
                              drawer->message);
      if (object->isVisible()) object->draw(&childDrawer);
    } catch (...) {
      g->Restore(state);
      throw;
    }
    g->Restore(state);
  }
}

}  // namespace QXDM
