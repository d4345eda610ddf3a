// GDI+ font families, fonts and string formats.
#include <cmath>
#include <cstring>

#include "Gdiplus_p.h"

namespace Gdiplus {

// Converts the font's size to pixels: 12 points at 96 dpi are 12 * 96 / 72 = 16. Units outside the
// four physical ones ignore the dpi.
double emPixels(const GpFont* f, double dpi) {
  switch (f->unit) {
    case UnitPoint: return f->size * dpi / 72.0;
    case UnitInch: return f->size * dpi;
    case UnitDocument: return f->size * dpi / 300.0;
    case UnitMillimeter: return f->size * dpi / 25.4;
    default: return f->size;  // world, display and pixel units
  }
}

// Turns a string format into layout settings. The format may be null, which means wrapping,
// alignment 0, no hotkey handling and trimming at a character.
TextLayoutParams layoutParams(const GpStringFormat* f, const RectF& r, double em) {
  TextLayoutParams p;
  p.x = r.X;
  p.y = r.Y;
  p.width = r.Width;
  p.height = r.Height;
  INT flags = f ? f->flags : 0;
  p.wrap = !(flags & StringFormatFlagsNoWrap);
  p.lineLimit = flags & StringFormatFlagsLineLimit;
  p.trailing = (flags & StringFormatFlagsMeasureTrailingSpaces)
                   ? TextLayoutParams::Trailing::Counted
                   : TextLayoutParams::Trailing::Dropped;
  p.align = f ? int(f->align) : 0;
  p.lineAlign = f ? int(f->lineAlign) : 0;
  p.trimming = f ? int(f->trimming) : int(StringTrimmingCharacter);
  p.hotkey = f ? f->hotkey : 0;
  // Adds a margin of a sixth of the em, 2 pixels for an em of 12. Typographic formats have none,
  // so their text starts at the edge of the rectangle.
  p.padding = (f && f->typographic) ? 0 : em / 6.0;
  return p;
}

namespace {
// Keeps the requested name next to the family it resolved to. Unlike GdipCreateFontFamilyFromName,
// it passes true to resolveFamily and does not treat an empty result as an error. The caller owns
// the new family.
Status generic(const char16_t* name, GpFontFamily** family) {
  if (!family) return InvalidParameter;
  auto* f = new GpFontFamily();
  f->name = name;
  f->resolved = resolveFamily(name, true);
  *family = f;
  return Ok;
}

// Serves the four metric getters; `which` selects em height, ascent, descent or line spacing.
Status designMetric(const GpFontFamily* f, INT style, UINT16* out, int which) {
  if (!f || !out) return InvalidParameter;
  FontSpec s;
  s.family = f->resolved;
  s.bold = style & FontStyleBold;
  s.italic = style & FontStyleItalic;
  // Measuring at an em of 2048 makes the results design units on that scale, consistent with the
  // em height of 2048 reported for every family.
  FontMetrics m = fontMetrics(s, 2048.0);
  double v = which == 0 ? 2048 : which == 1 ? m.ascent : which == 2 ? m.descent : m.lineSpacing;
  *out = UINT16(std::lround(v));
  return Ok;
}
}  // namespace

// ====================================================================== flat interface
namespace DllExports {

extern "C" {

// ---------------------------------------------------------------- fonts
Status GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection*, GpFontFamily** family) {
  if (!name || !family) return InvalidParameter;
  *family = nullptr;
  std::string resolved = resolveFamily(name, false);
  // An empty result means no match was found, which is reported to the caller instead of
  // substituting another font.
  if (resolved.empty()) return FontFamilyNotFound;
  auto* f = new GpFontFamily();
  f->name = name;
  f->resolved = resolved;
  *family = f;
  return Ok;
}
Status GdipGetGenericFontFamilySansSerif(GpFontFamily** f) {
  return generic(u"Microsoft Sans Serif", f);
}
Status GdipGetGenericFontFamilySerif(GpFontFamily** f) { return generic(u"Times New Roman", f); }
Status GdipGetGenericFontFamilyMonospace(GpFontFamily** f) { return generic(u"Courier New", f); }
Status GdipDeleteFontFamily(GpFontFamily* f) { return deleteChecked(f); }
Status GdipIsStyleAvailable(const GpFontFamily* f, INT style, BOOL* available) {
  if (!f || !available) return InvalidParameter;
  *available = styleInstalled(f->resolved, style & FontStyleBold, style & FontStyleItalic);
  return Ok;
}
Status GdipCloneFontFamily(GpFontFamily* f, GpFontFamily** clone) {
  if (!f || !clone) return InvalidParameter;
  *clone = new GpFontFamily(*f);
  return Ok;
}
Status GdipGetFamilyName(const GpFontFamily* f, WCHAR name[LF_FACESIZE], LANGID) {
  if (!f || !name) return InvalidParameter;
  // Copies at most LF_FACESIZE - 1 characters and adds the terminator, so longer names are cut.
  // The name is the requested one, not the resolved one, and the language is ignored.
  lstrcpynW(name, f->name.c_str(), LF_FACESIZE);
  return Ok;
}
Status GdipGetEmHeight(const GpFontFamily* f, INT style, UINT16* v) {
  return designMetric(f, style, v, 0);
}
Status GdipGetCellAscent(const GpFontFamily* f, INT style, UINT16* v) {
  return designMetric(f, style, v, 1);
}
Status GdipGetCellDescent(const GpFontFamily* f, INT style, UINT16* v) {
  return designMetric(f, style, v, 2);
}
Status GdipGetLineSpacing(const GpFontFamily* f, INT style, UINT16* v) {
  return designMetric(f, style, v, 3);
}

Status GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, Unit unit,
                      GpFont** font) {
  // UnitDisplay is refused as a font unit, and the size must be positive.
  if (!family || !font || emSize <= 0 || unit == UnitDisplay) return InvalidParameter;
  auto* f = new GpFont();
  // The names are copied, so the family may be deleted while the font is still in use.
  f->familyName = family->name;
  f->resolved = family->resolved;
  f->size = emSize;
  f->style = style;
  f->unit = unit;
  *font = f;
  return Ok;
}

// Lets GDI interpret the LOGFONT by creating a temporary font and reading back its resolved
// family, style and em size. The device context is only checked for null.
Status GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* lf, GpFont** font) {
  if (!hdc || !lf || !font) return InvalidParameter;
  HFONT h = CreateFontIndirectW(lf);
  FontSpec spec;
  double em = 0;
  bool ok = fontFromHfont(h, &spec, &em);
  // Deleted before the result is checked, so a failure does not leak the handle.
  DeleteObject(h);
  if (!ok) return InvalidParameter;
  auto* f = new GpFont();
  // A face name may fill the whole array without a terminator, so the length is bounded by the
  // array size.
  size_t n = 0;
  while (n < LF_FACESIZE && lf->lfFaceName[n]) ++n;
  f->familyName.assign(lf->lfFaceName, n);
  f->resolved = spec.family;
  f->size = REAL(em);
  // The em is already in pixels, so this unit keeps emPixels from scaling it by the dpi again.
  f->unit = UnitPixel;
  f->style = (spec.bold ? FontStyleBold : 0) | (spec.italic ? FontStyleItalic : 0) |
             (spec.underline ? FontStyleUnderline : 0) | (spec.strikeout ? FontStyleStrikeout : 0);
  *font = f;
  return Ok;
}

Status GdipCreateFontFromDC(HDC hdc, GpFont** font) {
  LOGFONTW lf{};
  HGDIOBJ current = GetCurrentObject(hdc, OBJ_FONT);
  // GetObjectW returns 0 on failure, in which case `lf` must not be used.
  if (!current || !GetObjectW(current, sizeof lf, &lf)) return InvalidParameter;
  return GdipCreateFontFromLogfontW(hdc, &lf, font);
}

Status GdipDeleteFont(GpFont* f) { return deleteChecked(f); }
Status GdipCloneFont(GpFont* f, GpFont** clone) {
  if (!f || !clone) return InvalidParameter;
  *clone = new GpFont(*f);
  return Ok;
}

Status GdipGetLogFontW(GpFont* f, GpGraphics* g, LOGFONTW* lf) {
  if (!f || !g || !lf) return InvalidParameter;
  std::memset(lf, 0, sizeof *lf);
  // A negative lfHeight asks GDI for the em height, not the cell height. A 12 point font at 96 dpi
  // gives -16.
  lf->lfHeight = -LONG(std::lround(emPixels(f, g->dpi())));
  lf->lfWeight = (f->style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
  lf->lfItalic = (f->style & FontStyleItalic) ? 1 : 0;
  lf->lfUnderline = (f->style & FontStyleUnderline) ? 1 : 0;
  lf->lfStrikeOut = (f->style & FontStyleStrikeout) ? 1 : 0;
  lf->lfCharSet = DEFAULT_CHARSET;
  lf->lfQuality = DEFAULT_QUALITY;
  lstrcpynW(lf->lfFaceName, f->familyName.c_str(), LF_FACESIZE);
  return Ok;
}

// The height is the line spacing of the font at the given dpi, in pixels whatever the font's own
// unit.
Status GdipGetFontHeightGivenDPI(const GpFont* f, REAL dpi, REAL* h) {
  if (!f || !h) return InvalidParameter;
  double em = emPixels(f, dpi);
  FontMetrics m = fontMetrics(f->spec(), em);
  *h = REAL(m.lineSpacing);
  return Ok;
}
Status GdipGetFontHeight(const GpFont* f, const GpGraphics* g, REAL* h) {
  if (!f || !h) return InvalidParameter;
  // Without a graphics object the dpi comes from dcDpi().
  return GdipGetFontHeightGivenDPI(f, g ? g->dpi() : REAL(dcDpi()), h);
}
Status GdipGetFontSize(GpFont* f, REAL* s) {
  return answer(f, s, [](const GpFont& x) { return x.size; });
}
Status GdipGetFontStyle(GpFont* f, INT* s) {
  return answer(f, s, [](const GpFont& x) { return x.style; });
}
Status GdipGetFontUnit(GpFont* f, Unit* u) {
  return answer(f, u, [](const GpFont& x) { return x.unit; });
}
// Builds a new family on each call, which the caller has to delete.
Status GdipGetFamily(GpFont* f, GpFontFamily** family) {
  if (!f || !family) return InvalidParameter;
  auto* ff = new GpFontFamily();
  ff->name = f->familyName;
  ff->resolved = f->resolved;
  *family = ff;
  return Ok;
}

// ---------------------------------------------------------------- string formats
Status GdipCreateStringFormat(INT flags, LANGID, GpStringFormat** format) {
  if (!format) return InvalidParameter;
  auto* f = new GpStringFormat();
  f->flags = flags;
  *format = f;
  return Ok;
}
Status GdipStringFormatGetGenericDefault(GpStringFormat** format) {
  if (!format) return InvalidParameter;
  // Created once, on the first call, and shared by later callers. The `generic` mark makes
  // GdipDeleteStringFormat leave it alone.
  static GpStringFormat* f = [] {
    auto* x = new GpStringFormat();
    x->generic = true;
    return x;
  }();
  *format = f;
  return Ok;
}
Status GdipStringFormatGetGenericTypographic(GpStringFormat** format) {
  if (!format) return InvalidParameter;
  static GpStringFormat* f = [] {
    auto* x = new GpStringFormat();
    // `typographic` removes the margin in layoutParams, and the flags make the layout keep to
    // whole lines without clipping.
    x->flags =
        StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip;
    x->trimming = StringTrimmingNone;
    x->typographic = true;
    x->generic = true;
    return x;
  }();
  *format = f;
  return Ok;
}
Status GdipCloneStringFormat(const GpStringFormat* f, GpStringFormat** clone) {
  if (!f || !clone) return InvalidParameter;
  auto* c = new GpStringFormat(*f);
  // The copy belongs to the caller, so the mark is cleared; otherwise a clone of a shared format
  // could never be deleted.
  c->generic = false;
  *clone = c;
  return Ok;
}
Status GdipDeleteStringFormat(GpStringFormat* f) {
  if (!f) return InvalidParameter;
  // Deleting a shared format reports Ok but does nothing, so callers can treat all formats alike.
  if (!f->generic) delete f;
  return Ok;
}
// Generates a setter and a getter for one field; the first use below defines
// GdipSetStringFormatFlags and GdipGetStringFormatFlags. Values are stored without a range check.
#define FORMAT_FIELD(SetName, GetName, Type, field)        \
  Status Gdip##SetName(GpStringFormat* f, Type v) {        \
    if (!f) return InvalidParameter;                       \
    f->field = v;                                          \
    return Ok;                                             \
  }                                                        \
  Status Gdip##GetName(const GpStringFormat* f, Type* v) { \
    if (!f || !v) return InvalidParameter;                 \
    *v = f->field;                                         \
    return Ok;                                             \
  }
FORMAT_FIELD(SetStringFormatFlags, GetStringFormatFlags, INT, flags)
FORMAT_FIELD(SetStringFormatAlign, GetStringFormatAlign, StringAlignment, align)
FORMAT_FIELD(SetStringFormatLineAlign, GetStringFormatLineAlign, StringAlignment, lineAlign)
FORMAT_FIELD(SetStringFormatTrimming, GetStringFormatTrimming, StringTrimming, trimming)
FORMAT_FIELD(SetStringFormatHotkeyPrefix, GetStringFormatHotkeyPrefix, INT, hotkey)

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
