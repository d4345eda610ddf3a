// The six cached fonts of the dialog manager, text measuring, and the one offscreen
// buffer that buffered painting draws into.
#pragma once

#include <windows.h>

#include <cstdint>

namespace Gdiplus {
class Graphics;
class Font;
}  // namespace Gdiplus

namespace QXDM {

struct FontRecord {
  Gdiplus::Font* font = nullptr;
  int32_t lastStatus = 0;
  HFONT handle = nullptr;
  TEXTMETRICW metrics{};
};

FontRecord* getADMFont(Gdiplus::Graphics* graphics, int32_t fontID);
int32_t measureTextWidth(const char16_t* text, int32_t fontID);
int32_t measureTextWidthOn(Gdiplus::Graphics* graphics, const char16_t* text, int32_t fontID);
int32_t measureWrappedText(const char16_t* text, int32_t fontID, int32_t width);
TEXTMETRICW getFontMetrics(int32_t fontID);
HFONT getFontHandle(int32_t fontID);
// Frees every cached font (module unload; tests that change the UI scale).
void releaseFontCache();

bool ensureOffscreenBuffer(HDC reference, int32_t width, int32_t height);
HDC offscreenDC();
HBITMAP offscreenBitmap();
void releaseOffscreenBuffer();

}  // namespace QXDM
