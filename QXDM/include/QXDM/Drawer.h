// Drawers: the short-lived drawing contexts behind ADM drawer references.
#pragma once

#include <windows.h>

#include <cstdint>

#include "QXDM/ThemeColors.h"

namespace Gdiplus {
class Graphics;
class SolidBrush;
class Pen;
class Bitmap;
}  // namespace Gdiplus

namespace QXDM {

class CoADMDrawer {
 public:
  CoADMDrawer(HDC dc, Gdiplus::Graphics* graphics, const RECT& bounds, UIContext* context,
              int32_t font, int32_t message);
  CoADMDrawer(const CoADMDrawer&) = delete;
  CoADMDrawer& operator=(const CoADMDrawer&) = delete;
  virtual ~CoADMDrawer();

  // Replaces the brush and the pen with ones of this ARGB colour.
  void setColor(uint32_t argb);

  HDC dc;
  Gdiplus::Graphics* graphics;
  RECT bounds;
  UIContext* context;
  int32_t font;
  int32_t message;
  void* customDraw = nullptr;
  Gdiplus::SolidBrush* brush = nullptr;
  Gdiplus::Pen* pen = nullptr;
};

// A drawer that owns a device context of a window (Drawer suite Create).
class CoADMWindowDrawer : public CoADMDrawer {
 public:
  CoADMWindowDrawer(HWND window, const RECT& bounds, int32_t font);
  ~CoADMWindowDrawer() override;
  HWND window;
};

// Paints the dialog's visible children that the dialog draws itself.
void drawChildWindows(HWND dialog, CoADMDrawer* drawer);

// Draws the bitmap of the pair that suits the drawer's theme, stretched to its layout size,
// with its top-left at (h, v) in layout units; nothing when both bitmaps are missing.
void drawPicturePair(CoADMDrawer* drawer, Gdiplus::Bitmap* light, Gdiplus::Bitmap* dark, int32_t h,
                     int32_t v);
// The same centred in a rectangle of layout units.
void drawPicturePairCentered(CoADMDrawer* drawer, Gdiplus::Bitmap* light, Gdiplus::Bitmap* dark,
                             int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace QXDM
