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

// The cached font of an ADM font id, made on first use with the given graphics object;
// throws QXDMParameterException when it cannot be made (the slot stays empty).
FontRecord* getADMFont(Gdiplus::Graphics* graphics, int32_t fontID);
// Fills a record: the GDI+ font ("Tahoma", else the generic sans-serif family), its GDI
// handle and text metrics. Throws QXDMParameterException.
void makeFont(FontRecord* record, Gdiplus::Graphics* graphics, float emSize, int style);
int32_t measureTextWidth(const char16_t* text, int32_t fontID);
int32_t measureTextWidthOn(Gdiplus::Graphics* graphics, const char16_t* text, int32_t fontID);
int32_t measureWrappedText(const char16_t* text, int32_t fontID, int32_t width);
TEXTMETRICW getFontMetrics(int32_t fontID);
HFONT getFontHandle(int32_t fontID);
// Frees every cached font (dialog-manager shut-down, before GDI+ stops).
void releaseFontCache();

bool ensureOffscreenBuffer(HDC reference, int32_t width, int32_t height);
HDC offscreenDC();
HBITMAP offscreenBitmap();
void releaseOffscreenBuffer();

}  // namespace QXDM
