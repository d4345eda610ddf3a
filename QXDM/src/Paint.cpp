// GDI+ start and stop, and buffered painting: a window paints its whole client rectangle
// into the module's one offscreen buffer, which then reaches the target in one block.
#include "QXDM/Paint.h"

#include <windows.h>
#include <gdiplus.h>

#include "QXDM/Drawer.h"
#include "QXDM/Fonts.h"
#include "QXDM/HWNDBased.h"
#include "QXDM/Startup.h"
#include "src/Internal.h"

namespace QXDM {

void startGdiplus() {
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr) != Gdiplus::Ok) gdiplusToken = 0;
}

void stopGdiplus() {
  // Fonts are GDI+ objects: they go before GDI+ does, and the next start-up makes them
  // afresh at its own UI scale.
  releaseFontCache();
  if (gdiplusToken) Gdiplus::GdiplusShutdown(gdiplusToken);
  gdiplusToken = 0;
}

namespace {

void paintBuffered(HDC target, const RECT& client, HWNDBased* window, int32_t message) {
  if (!target || !window) return;
  const int32_t width = client.right - client.left;
  const int32_t height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;  // nothing to paint
  if (!ensureOffscreenBuffer(target, width, height)) return;
  HDC buffer = offscreenDC();
  Gdiplus::Graphics graphics(buffer);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  auto copyToTarget = [&] {
    graphics.Flush();
    BitBlt(target, client.left, client.top, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
  };
  try {
    CoADMDrawer drawer(buffer, &graphics, client, window->getUIContext(), window->fontID, message);
    window->draw(&drawer);
  } catch (...) {
    copyToTarget();  // what was drawn still reaches the target before the failure travels on
    throw;
  }
  copyToTarget();
}

}  // namespace

void paintWindowBuffered(HDC target, const RECT& client, HWNDBased* window) {
  paintBuffered(target, client, window, WM_PAINT);
}

void printWindowBuffered(HDC target, const RECT& client, HWNDBased* window) {
  paintBuffered(target, client, window, WM_PRINTCLIENT);
}

}  // namespace QXDM
