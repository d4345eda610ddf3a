// The six cached fonts and text measuring.
#include "QXDM/Fonts.h"

#include <windows.h>
#include <gdiplus.h>

#include "QXDM/QXDMExceptions.h"
#include "QXDM/Startup.h"
#include "QXDM/WideText.h"

namespace QXDM {

namespace {

enum Slot {
  kDefault,
  kPalette,
  kItalicPalette,
  kBoldPalette,
  kBoldItalicPalette,
  kBoldDialog,
  kSlots
};

FontRecord* gSlots[kSlots] = {};

struct SlotSpec {
  Slot slot;
  int32_t emBase;  // em size at 100 percent, in pixels
  INT style;
};

SlotSpec specForID(int32_t fontID) {
  switch (fontID) {
    case 2: return {kPalette, 10, Gdiplus::FontStyleRegular};
    case 4: return {kItalicPalette, 10, Gdiplus::FontStyleItalic};
    case 6: return {kBoldPalette, 10, Gdiplus::FontStyleBold};
    case 8: return {kBoldItalicPalette, 10, Gdiplus::FontStyleBoldItalic};
    case 5:
    case 7: return {kBoldDialog, 12, Gdiplus::FontStyleBold};
    default: return {kDefault, 12, Gdiplus::FontStyleRegular};
  }
}

const Gdiplus::FontFamily* genericSans() {
  const Gdiplus::FontFamily* f = Gdiplus::FontFamily::GenericSansSerif();
  return f && f->IsAvailable() ? f : nullptr;
}

// A graphics object on the screen's device context for one measurement.
struct ScreenGraphics {
  HDC dc = GetDC(nullptr);
  Gdiplus::Graphics* graphics = dc ? new Gdiplus::Graphics(dc) : nullptr;
  ScreenGraphics() = default;
  ScreenGraphics(const ScreenGraphics&) = delete;
  ScreenGraphics& operator=(const ScreenGraphics&) = delete;
  ~ScreenGraphics() {
    delete graphics;
    if (dc) ReleaseDC(nullptr, dc);
  }
};

int32_t roundUpMeasure(Gdiplus::REAL v) {
  const auto r = static_cast<int32_t>(v + 0.99f);
  return r > 0 ? r : 0;
}

}  // namespace

void makeFont(FontRecord* record, Gdiplus::Graphics* graphics, Gdiplus::REAL emSize, INT style) {
  Gdiplus::FontFamily tahoma(wide(u"Tahoma"));
  const bool haveTahoma = tahoma.GetLastStatus() == Gdiplus::Ok && tahoma.IsAvailable();
  const Gdiplus::FontFamily* family = haveTahoma ? &tahoma : genericSans();
  if (!family || !graphics) throw QXDMParameterException();
  auto* font = new Gdiplus::Font(family, emSize, style, Gdiplus::UnitPixel);
  if (font->GetLastStatus() != Gdiplus::Ok && family == &tahoma) {
    delete font;
    font = nullptr;
    if (const Gdiplus::FontFamily* fallback = genericSans())
      font = new Gdiplus::Font(fallback, emSize, style, Gdiplus::UnitPixel);
    if (!font) throw QXDMParameterException();
  }
  LOGFONTW logfont{};
  if (font->GetLogFontW(graphics, &logfont) != Gdiplus::Ok) {
    delete font;
    throw QXDMParameterException();
  }
  HDC dc = graphics->GetHDC();
  if (!dc) {
    delete font;
    throw QXDMParameterException();
  }
  HFONT handle = CreateFontIndirectW(&logfont);
  if (!handle) {
    graphics->ReleaseHDC(dc);
    delete font;
    throw QXDMParameterException();
  }
  HGDIOBJ previous = SelectObject(dc, handle);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  graphics->ReleaseHDC(dc);
  record->font = font;
  record->lastStatus = Gdiplus::Ok;
  record->handle = handle;
  record->metrics = metrics;
}

FontRecord* getADMFont(Gdiplus::Graphics* graphics, int32_t fontID) {
  const SlotSpec spec = specForID(fontID);
  if (FontRecord* r = gSlots[spec.slot]) return r;
  const int32_t em = (spec.emBase * uiScalePercent() + 50) / 100;
  auto* record = new FontRecord();
  try {
    makeFont(record, graphics, static_cast<Gdiplus::REAL>(em), spec.style);
  } catch (...) {
    delete record;  // the slot stays empty: the next request tries again
    throw;
  }
  gSlots[spec.slot] = record;
  return record;
}

void releaseFontCache() {
  for (FontRecord*& r : gSlots) {
    if (!r) continue;
    delete r->font;
    if (r->handle) DeleteObject(r->handle);
    delete r;
    r = nullptr;
  }
}

int32_t measureTextWidthOn(Gdiplus::Graphics* graphics, const char16_t* text, int32_t fontID) {
  if (!graphics || !text || !*text) return 0;
  FontRecord* record = getADMFont(graphics, fontID);
  Gdiplus::RectF bounds;
  if (graphics->MeasureString(wide(text), -1, record->font, Gdiplus::RectF(0, 0, 0, 0), nullptr,
                              &bounds) != Gdiplus::Ok)
    return 0;
  return roundUpMeasure(bounds.Width);
}

int32_t measureTextWidth(const char16_t* text, int32_t fontID) {
  ScreenGraphics screen;
  return measureTextWidthOn(screen.graphics, text, fontID);
}

int32_t measureWrappedText(const char16_t* text, int32_t fontID, int32_t width) {
  if (!text || !*text) return 0;
  ScreenGraphics screen;
  if (!screen.graphics) return 0;
  FontRecord* record = getADMFont(screen.graphics, fontID);
  Gdiplus::RectF bounds;
  if (screen.graphics->MeasureString(wide(text), -1, record->font,
                                     Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(width), 2000),
                                     nullptr, &bounds) != Gdiplus::Ok)
    return 0;
  return roundUpMeasure(bounds.Height);
}

TEXTMETRICW getFontMetrics(int32_t fontID) {
  if (FontRecord* r = gSlots[specForID(fontID).slot]) return r->metrics;
  ScreenGraphics screen;
  if (!screen.graphics) return TEXTMETRICW{};
  return getADMFont(screen.graphics, fontID)->metrics;
}

HFONT getFontHandle(int32_t fontID) {
  if (FontRecord* r = gSlots[specForID(fontID).slot]) return r->handle;
  ScreenGraphics screen;
  if (!screen.graphics) return nullptr;
  return getADMFont(screen.graphics, fontID)->handle;
}

}  // namespace QXDM
