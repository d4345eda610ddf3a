// GDI internals shared by the GDI and GDI+ implementations.
#pragma once

#include <cairo.h>

#include <atomic>
#include <optional>
#include <string>

#include "WinInternal.h"

namespace qxwin {

// A picture: cairo ARGB32 pixels, optionally bound to the caller's DIB memory.
struct Surface {
  cairo_surface_t* cs = nullptr;
  int width = 0;
  int height = 0;
  // DIB sections whose memory is not cairo's layout (bottom-up or 24 bits) are copied
  // in before and out after every drawing operation.
  unsigned char* dibBits = nullptr;
  int dibBpp = 32;
  int dibStride = 0;
  bool dibBottomUp = false;
  bool dibSeparate = false;
  bool ownsDib = false;
  int bpp = 32;  // bit count reported for the bitmap
  // Holders of a window picture: its window and every DC drawing on it. The last one to let
  // go deletes it, so a DC kept across a resize or the window's end stays valid.
  std::atomic<int> refs{1};
  void prepare();
  void commit();
};

Surface* newSurface(int width, int height);
void deleteSurface(Surface* s);

// Where drawing through a DC lands.
struct DcTarget {
  Surface* surface = nullptr;
  POINT origin{};  // device origin of logical (0, 0) on the surface
  Region clip;  // surface coordinates
  bool clipped = false;
};
bool dcTarget(HDC hdc, DcTarget* out);
// A cairo context on the DC's target with the origin applied and the DC's clip set.
cairo_t* dcCairo(HDC hdc, DcTarget* t);
void dcDone(DcTarget& t, cairo_t* cr);
int dcDpi();

// ---- fonts and text (fonts.cpp)
struct FontSpec {
  std::string family;  // resolved fontconfig family (DejaVu ...)
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};
// The stand-in family for a Windows family name; empty when there is none.
std::string resolveFamily(std::u16string_view name, bool fallbackToDefault);
// Whether a stand-in family has a face of that weight and slant (bold: weight of bold or
// more; italic: any slant).
bool styleInstalled(const std::string& family, bool bold, bool italic);
cairo_font_face_t* fontFace(const FontSpec& spec);
struct FontMetrics {
  double ascent;  // pixels for the em size
  double descent;
  double lineSpacing;
  double maxAdvance;
};
FontMetrics fontMetrics(const FontSpec& spec, double emPixels);
double textWidth(const FontSpec& spec, double emPixels, std::u16string_view text);

struct TextLayoutParams {
  double x = 0, y = 0, width = 0, height = 0;  // width/height 0: unbounded
  int align = 0;  // 0 near, 1 centre, 2 far
  int lineAlign = 0;  // 0 near, 1 centre, 2 far
  bool wrap = true;
  bool lineLimit = false;
  int trimming = 0;  // GDI+ StringTrimming
  int hotkey = 0;  // 0 none, 1 show, 2 hide
  double padding = 0;
  // The spaces that end a line: GDI counts them in a line that is not wrapped and drops
  // them where it wraps; GDI+ drops them unless StringFormatFlagsMeasureTrailingSpaces asks
  // for them, and then counts them at the end of a paragraph, wrapped or not.
  enum class Trailing { Gdi, Dropped, Counted } trailing = Trailing::Gdi;
};
struct TextLine {
  std::u16string text;
  double x, y;  // top-left of the line box
  double width;
  int underlineIndex = -1;  // hotkey underline, index into text
  int charsFrom = 0, charsCount = 0;
};
struct TextLayout {
  std::vector<TextLine> lines;
  double width = 0, height = 0;  // bounding size including padding
  int charsFitted = 0;
  FontMetrics metrics{};
};
TextLayout layoutText(const FontSpec& spec, double emPixels, std::u16string_view text,
                      const TextLayoutParams& p);
// Draws laid-out lines with the current source of cr.
void drawTextLayout(cairo_t* cr, const FontSpec& spec, double emPixels, const TextLayout& layout);

// ---- GDI fonts
bool fontFromHfont(HFONT font, FontSpec* spec, double* emPixels);

}  // namespace qxwin

namespace qxwin {
// The picture of a GDI bitmap (for GDI+ conversions); null for other handles.
Surface* bitmapSurface(HBITMAP bitmap);
}  // namespace qxwin
