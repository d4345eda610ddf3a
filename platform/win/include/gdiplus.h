// GDI+: the flat interface (Gdiplus::DllExports::Gdip...) implemented by qxwin, and the
// C++ wrapper classes over it (header-only, as on Windows).
#pragma once

// As on Windows, <windows.h> comes first: this header does not include it.
#ifndef _WINDOWS_
#error "include <windows.h> before <gdiplus.h>"
#endif

#include <type_traits>

#include "objidl.h"

namespace Gdiplus {

// Single precision: whole numbers are exact only up to 16777216 (2 to the 24th), so the wrappers
// that turn INT coordinates into REAL round larger ones. 16777217 becomes 16777216.
typedef float REAL;
// Packed as 0xAARRGGBB, alpha in the top byte. This is not the COLORREF order (0x00BBGGRR), so
// convert between the two with the Color methods rather than by assignment.
typedef DWORD ARGB;
// The ticket that Graphics::Save hands out and Graphics::Restore takes back. It has a meaning only
// for the graphics that issued it.
typedef UINT GraphicsState;
typedef UINT GraphicsContainer;
// A type inside the namespace, while the PixelFormat... values further down are macros and ignore
// namespaces. BitmapData also has a member of this name, which is why that struct spells the type
// with its full qualification.
typedef INT PixelFormat;

// Ok is zero and the other values are failures, so code may test `!= Ok`. A flat call reports
// through its return value and delivers its result through an out pointer. The wrappers pass the
// status back and also remember it when it is a failure.
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20
};
typedef Status GpStatus;

// The unit decides how a length becomes pixels. A font of 12 UnitPoint at 96 dpi is 12 * 96 / 72 =
// 16 pixels high, while 12 UnitPixel stays 12. Font defaults to UnitPoint, and Pen creates its
// native pen in UnitWorld.
enum Unit {
  UnitWorld = 0,
  UnitDisplay = 1,
  UnitPixel = 2,
  UnitPoint = 3,
  UnitInch = 4,
  UnitDocument = 5,
  UnitMillimeter = 6
};
typedef Unit GpUnit;
// The pattern -1, 0, 1, 2 for invalid, default, fast and good comes back in SmoothingMode,
// PixelOffsetMode, InterpolationMode and CompositingQuality. Keep those first four values aligned
// when one of the enums changes.
enum QualityMode {
  QualityModeInvalid = -1,
  QualityModeDefault = 0,
  QualityModeLow = 1,
  QualityModeHigh = 2
};
// AntiAlias and AntiAlias8x4 are the same value, 4, so a switch cannot have a case for both.
// SmoothingModeInvalid is what Graphics::GetSmoothingMode starts from, so a failed query can be
// told from SmoothingModeDefault.
enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
  SmoothingModeAntiAlias8x4 = 4,
  SmoothingModeAntiAlias8x8 = 5
};
enum PixelOffsetMode {
  PixelOffsetModeInvalid = -1,
  PixelOffsetModeDefault = 0,
  PixelOffsetModeHighSpeed = 1,
  PixelOffsetModeHighQuality = 2,
  PixelOffsetModeNone = 3,
  PixelOffsetModeHalf = 4
};
// There is no invalid member here, unlike in SmoothingMode. Graphics::GetTextRenderingHint
// therefore falls back to SystemDefault on failure, and only GetLastStatus tells that apart from a
// real answer.
enum TextRenderingHint {
  TextRenderingHintSystemDefault = 0,
  TextRenderingHintSingleBitPerPixelGridFit = 1,
  TextRenderingHintSingleBitPerPixel = 2,
  TextRenderingHintAntiAliasGridFit = 3,
  TextRenderingHintAntiAlias = 4,
  TextRenderingHintClearTypeGridFit = 5
};
enum InterpolationMode {
  InterpolationModeInvalid = -1,
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7
};
// SourceOver blends by the alpha of the source. SourceCopy overwrites the target, alpha included,
// so drawing a transparent colour with it erases what was there.
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum CompositingQuality {
  CompositingQualityInvalid = -1,
  CompositingQualityDefault = 0,
  CompositingQualityHighSpeed = 1,
  CompositingQualityHighQuality = 2,
  CompositingQualityGammaCorrected = 3,
  CompositingQualityAssumeLinear = 4
};
enum CombineMode {
  CombineModeReplace = 0,
  CombineModeIntersect = 1,
  CombineModeUnion = 2,
  CombineModeXor = 3,
  CombineModeExclude = 4,
  CombineModeComplement = 5
};
// Matters where an outline crosses itself. In a five-pointed star drawn in one stroke, Alternate
// leaves the middle unfilled because it is enclosed twice, while Winding fills it.
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
// Prepend makes the new operation act on points before the ones already in the matrix. After a
// translation by 10, a prepended scale by 2 takes x = 1 to 1 * 2 + 10 = 12; an appended one gives
// (1 + 10) * 2 = 22. The wrappers default to Prepend.
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
enum WrapMode {
  WrapModeTile = 0,
  WrapModeTileFlipX = 1,
  WrapModeTileFlipY = 2,
  WrapModeTileFlipXY = 3,
  WrapModeClamp = 4
};
enum LinearGradientMode {
  LinearGradientModeHorizontal = 0,
  LinearGradientModeVertical = 1,
  LinearGradientModeForwardDiagonal = 2,
  LinearGradientModeBackwardDiagonal = 3
};
// Bits to be combined: BoldItalic is 1 | 2 = 3, and bold with underline is 1 | 4 = 5, which has no
// name of its own. Style parameters are INT for this reason, so such a combination passes without
// a cast.
enum FontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8
};
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringTrimming {
  StringTrimmingNone = 0,
  StringTrimmingCharacter = 1,
  StringTrimmingWord = 2,
  StringTrimmingEllipsisCharacter = 3,
  StringTrimmingEllipsisWord = 4,
  StringTrimmingEllipsisPath = 5
};
// Bit flags, carried as INT by the StringFormat methods so that an or-ed set needs no cast back to
// the enum.
enum StringFormatFlags {
  StringFormatFlagsDirectionRightToLeft = 0x00000001,
  StringFormatFlagsDirectionVertical = 0x00000002,
  StringFormatFlagsNoFitBlackBox = 0x00000004,
  StringFormatFlagsDisplayFormatControl = 0x00000020,
  StringFormatFlagsNoFontFallback = 0x00000400,
  StringFormatFlagsMeasureTrailingSpaces = 0x00000800,
  StringFormatFlagsNoWrap = 0x00001000,
  StringFormatFlagsLineLimit = 0x00002000,
  StringFormatFlagsNoClip = 0x00004000
};
enum HotkeyPrefix { HotkeyPrefixNone = 0, HotkeyPrefixShow = 1, HotkeyPrefixHide = 2 };
enum DashStyle {
  DashStyleSolid = 0,
  DashStyleDash = 1,
  DashStyleDot = 2,
  DashStyleDashDot = 3,
  DashStyleDashDotDot = 4,
  DashStyleCustom = 5
};
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
// The gap at 1 is deliberate numbering: Round and Triangle keep the values they have in LineCap,
// where 1 is the square cap.
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
// Bits that LockBits takes as a UINT: reading and writing together is 1 | 2 = 3.
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };
enum ImageType { ImageTypeUnknown = 0, ImageTypeBitmap = 1, ImageTypeMetafile = 2 };

// The pixel formats are global macros, as on Windows: code names them unqualified.
#define PixelFormat24bppRGB 0x00021808
// In the GDI+ layout the second-lowest byte of a format is its bits per pixel: 0x20 here is 32,
// and the 0x18 of the 24bpp format is 24. This format has a fourth byte per pixel but no alpha in
// it.
#define PixelFormat32bppRGB 0x00022009
#define PixelFormat32bppARGB 0x0026200A
// Colour channels are stored already multiplied by alpha. Half-transparent red, 0x80FF0000 in the
// ARGB format, is 0x80800000 here, so pixels must not be copied between the two formats without
// conversion.
#define PixelFormat32bppPARGB 0x000E200B

typedef void (*DebugEventProc)(int level, CHAR* message);
typedef Status (*NotificationHookProc)(ULONG_PTR* token);
typedef void (*NotificationUnhookProc)(ULONG_PTR token);

// A default-constructed object is ready for GdiplusStartup: the constructor fills in interface
// version 1 and leaves both suppress flags off. The input is passed by pointer, so a local
// variable that lives through the call is enough.
struct GdiplusStartupInput {
  UINT32 GdiplusVersion;
  DebugEventProc DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
  GdiplusStartupInput(DebugEventProc callback = nullptr, BOOL suppressBackground = FALSE,
                      BOOL suppressCodecs = FALSE)
      : GdiplusVersion(1),
        DebugEventCallback(callback),
        SuppressBackgroundThread(suppressBackground),
        SuppressExternalCodecs(suppressCodecs) {}
};
// Under the GDI+ rules this matters when SuppressBackgroundThread is TRUE: the caller then
// supplies the structure and runs the two hooks itself. Otherwise the output argument of
// GdiplusStartup may be null.
struct GdiplusStartupOutput {
  NotificationHookProc NotificationHook;
  NotificationUnhookProc NotificationUnhook;
};

// ---------------------------------------------------------------- value types
// The integer and real forms of each value type share one definition.
namespace detail {
// Base for the INT and REAL points. The flat calls take arrays of the derived PointF, so the
// object has to remain just the two coordinates, X before Y, with no virtual method or further
// field.
template <class T>
class PointT {
 public:
  PointT() : X(0), Y(0) {}
  PointT(T x, T y) : X(x), Y(y) {}
  T X, Y;
};
template <class T>
class SizeT {
 public:
  SizeT() : Width(0), Height(0) {}
  SizeT(T w, T h) : Width(w), Height(h) {}
  T Width, Height;
};
// Stores a corner and a size, not two corners. Code that thinks in edges must convert: left 10 and
// right 15 become X = 10, Width = 5. A negative size is neither rejected nor normalised.
template <class T>
class RectT {
 public:
  RectT() : X(0), Y(0), Width(0), Height(0) {}
  RectT(T x, T y, T w, T h) : X(x), Y(y), Width(w), Height(h) {}
  T GetLeft() const { return X; }
  T GetTop() const { return Y; }
  // The right edge is exclusive: X = 10 with Width = 5 gives 15, while the last column inside is
  // 14. X + Width has to fit into T.
  T GetRight() const { return X + Width; }
  T GetBottom() const { return Y + Height; }
  // A zero or negative extent in either direction counts as empty. This agrees with Contains,
  // which no point can satisfy for such a rectangle.
  BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
  // Left and top edges are inside, right and bottom are outside, so rectangles laid side by side
  // do not share a point. For X = 10, Width = 5, an x of 14 is contained and 15 is not.
  BOOL Contains(T x, T y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
  void Offset(T dx, T dy) {
    X += dx;
    Y += dy;
  }
  // Moves every edge outward by dx or dy, so the size grows by twice that amount: X = 10, Width =
  // 10 inflated by 2 becomes X = 8, Width = 14. Negative arguments shrink, with no stop at zero:
  // Width = 3 inflated by -2 ends at -1, which IsEmptyArea reports as empty.
  void Inflate(T dx, T dy) {
    X -= dx;
    Y -= dy;
    Width += 2 * dx;
    Height += 2 * dy;
  }
  T X, Y, Width, Height;
};
}  // namespace detail

// A class of its own rather than an alias, unrelated to PointF: neither converts to the other.
// Overloads on the two are therefore never confused, and code going from INT to REAL has to
// convert each coordinate itself, as Graphics and the brushes do. Size and Rect follow the same
// scheme.
class Point : public detail::PointT<INT> {
 public:
  using PointT::PointT;
};
class PointF : public detail::PointT<REAL> {
 public:
  using PointT::PointT;
};
class Size : public detail::SizeT<INT> {
 public:
  using SizeT::SizeT;
};
class SizeF : public detail::SizeT<REAL> {
 public:
  using SizeT::SizeT;
};
class Rect : public detail::RectT<INT> {
 public:
  using RectT::RectT;
};
class RectF : public detail::RectT<REAL> {
 public:
  using RectT::RectT;
};

// Wraps one ARGB value, without a native object behind it, so it may be copied freely and used
// before GdiplusStartup. The wrappers hand GetValue() to the flat calls.
class Color {
 public:
  // The default is opaque black. It is not the zero value, which would be fully transparent.
  Color() : Argb(0xFF000000) {}
  Color(BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(a, r, g, b)) {}
  // Not explicit, so that Color::Red or a raw ARGB can be given where a Color is expected. The
  // alpha byte is taken as it stands: 0x00FF0000 is a fully transparent red, and a COLORREF passed
  // here would have alpha 0 with red and blue exchanged.
  Color(ARGB argb) : Argb(argb) {}
  // These getters shift the channel to the bottom and let the BYTE cast drop what lies above it.
  // For 0x80FF4000, GetR shifts by 16 to get 0x80FF and keeps 0xFF.
  BYTE GetA() const { return BYTE(Argb >> 24); }
  BYTE GetR() const { return BYTE(Argb >> 16); }
  BYTE GetG() const { return BYTE(Argb >> 8); }
  BYTE GetB() const { return BYTE(Argb); }
  BYTE GetAlpha() const { return GetA(); }
  BYTE GetRed() const { return GetR(); }
  BYTE GetGreen() const { return GetG(); }
  BYTE GetBlue() const { return GetB(); }
  ARGB GetValue() const { return Argb; }
  void SetValue(ARGB argb) { Argb = argb; }
  // A COLORREF has no alpha, so the result is made opaque. RGB(255, 0, 0) is 0x000000FF as a
  // COLORREF and becomes 0xFFFF0000 here; the channels have to be taken apart because red and blue
  // sit at opposite ends.
  void SetFromCOLORREF(COLORREF c) {
    Argb = MakeARGB(255, GetRValue(c), GetGValue(c), GetBValue(c));
  }
  // Alpha is dropped without blending: a half-transparent red comes back as plain red. Going
  // through SetFromCOLORREF again therefore restores only colours that were opaque.
  COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    // Each channel is widened to ARGB before it is shifted. A BYTE would be promoted to signed
    // int, where 255 << 24 does not fit. Example: a = 128, r = 255, g = 64, b = 0 gives
    // 0x80FF4000.
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
  }
  // The underlying type is fixed to ARGB so that values with the top bit set, such as 0xFFFFFFFF,
  // stay unsigned. Green is the half-bright 0x008000 and the full one is Lime. Transparent is
  // white with alpha 0, so comparing a colour with zero does not detect it.
  enum : ARGB {
    Black = 0xFF000000,
    White = 0xFFFFFFFF,
    Red = 0xFFFF0000,
    Green = 0xFF008000,
    Lime = 0xFF00FF00,
    Blue = 0xFF0000FF,
    Gray = 0xFF808080,
    Transparent = 0x00FFFFFF
  };

 protected:
  ARGB Argb;
};

// Describes a locked block of pixels. Row y begins at Scan0 + y * Stride, counted in bytes. Stride
// is signed, because rows may run upward in memory, and it can exceed the pixel bytes of a row:
// three 24bpp pixels take 9 bytes, padded to 12 when rows are aligned to 4. Step by Stride, not by
// Width times the pixel size.
struct BitmapData {
  UINT Width;
  UINT Height;
  INT Stride;
  ::Gdiplus::PixelFormat PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

// ---------------------------------------------------------------- flat interface
class GpGraphics;
// These classes are only declared, so the wrappers can hold pointers to them but not look inside.
// Nothing here tells the compiler that GpSolidFill and GpLineGradient are kinds of GpBrush, or
// GpBitmap a kind of GpImage; hence the reinterpret_casts in the brush and bitmap wrappers.
class GpBrush;
class GpSolidFill;
class GpLineGradient;
class GpPen;
class GpFontFamily;
class GpFont;
class GpStringFormat;
class GpImage;
class GpBitmap;
class GpMatrix;
class GpPath;
class GpRegion;
class GpFontCollection;
class GpImageAttributes;

namespace DllExports {
extern "C" {
// Has to succeed before other GDI+ calls are made. The token it writes must be kept, since
// GdiplusShutdown needs it.
QXWIN_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                GdiplusStartupOutput* output);
QXWIN_API void GdiplusShutdown(ULONG_PTR token);

// The pattern of the creating calls: the new object is written to the last argument and belongs to
// the caller, who ends it with the matching Delete or Dispose call. The wrappers do this in their
// constructors and destructors.
QXWIN_API Status GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
QXWIN_API Status GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
QXWIN_API Status GdipDeleteGraphics(GpGraphics* graphics);
// The HDC is on loan. Under the GDI+ rules the graphics is busy until GdipReleaseDC gives the same
// HDC back, and drawing through it in between is refused with ObjectBusy.
QXWIN_API Status GdipGetDC(GpGraphics* graphics, HDC* hdc);
QXWIN_API Status GdipReleaseDC(GpGraphics* graphics, HDC hdc);
QXWIN_API Status GdipFlush(GpGraphics* graphics, INT intention);
QXWIN_API Status GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
QXWIN_API Status GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode);
QXWIN_API Status GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode);
QXWIN_API Status GdipGetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode* mode);
QXWIN_API Status GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint);
QXWIN_API Status GdipGetTextRenderingHint(GpGraphics* graphics, TextRenderingHint* hint);
QXWIN_API Status GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode);
QXWIN_API Status GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode);
QXWIN_API Status GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode);
QXWIN_API Status GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality quality);
QXWIN_API Status GdipSetPageUnit(GpGraphics* graphics, Unit unit);
QXWIN_API Status GdipGetPageUnit(GpGraphics* graphics, Unit* unit);
QXWIN_API Status GdipSetPageScale(GpGraphics* graphics, REAL scale);
QXWIN_API Status GdipGetDpiX(GpGraphics* graphics, REAL* dpi);
QXWIN_API Status GdipGetDpiY(GpGraphics* graphics, REAL* dpi);
// States nest. Restoring an older state also discards the ones saved after it, so after saving A
// and then B, restoring A makes B unusable.
QXWIN_API Status GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state);
QXWIN_API Status GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state);
QXWIN_API Status GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
QXWIN_API Status GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
QXWIN_API Status GdipResetWorldTransform(GpGraphics* graphics);
QXWIN_API Status GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix,
                                            MatrixOrder order);
QXWIN_API Status GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy,
                                             MatrixOrder order);
QXWIN_API Status GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, MatrixOrder order);
QXWIN_API Status GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, MatrixOrder order);
QXWIN_API Status GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* source, CombineMode mode);
QXWIN_API Status GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL w, REAL h,
                                 CombineMode mode);
QXWIN_API Status GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT w, INT h,
                                  CombineMode mode);
QXWIN_API Status GdipSetClipPath(GpGraphics* graphics, GpPath* path, CombineMode mode);
QXWIN_API Status GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, CombineMode mode);
QXWIN_API Status GdipResetClip(GpGraphics* graphics);
QXWIN_API Status GdipGetClipBounds(GpGraphics* graphics, RectF* rect);
QXWIN_API Status GdipGetClipBoundsI(GpGraphics* graphics, Rect* rect);
QXWIN_API Status GdipIsClipEmpty(GpGraphics* graphics, BOOL* result);
QXWIN_API Status GdipGraphicsClear(GpGraphics* graphics, ARGB color);
QXWIN_API Status GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL w,
                                   REAL h);
QXWIN_API Status GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT w,
                                    INT h);
QXWIN_API Status GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL w,
                                   REAL h);
QXWIN_API Status GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT w, INT h);
QXWIN_API Status GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL w,
                                 REAL h);
QXWIN_API Status GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL w, REAL h);
QXWIN_API Status GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
QXWIN_API Status GdipDrawLines(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count);
QXWIN_API Status GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const PointF* points,
                                 INT count, FillMode mode);
QXWIN_API Status GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count);
QXWIN_API Status GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
QXWIN_API Status GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
QXWIN_API Status GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL w,
                                   REAL h);
QXWIN_API Status GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT w,
                                    INT h);
QXWIN_API Status GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y);
// Destination rectangle first, source rectangle second, with srcUnit applying to the source only.
// The sizes of the two set the scaling: a 50 by 50 source drawn into 100 by 100 is enlarged twice.
QXWIN_API Status GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dx, REAL dy,
                                       REAL dw, REAL dh, REAL sx, REAL sy, REAL sw, REAL sh,
                                       Unit srcUnit, const GpImageAttributes* attributes,
                                       void* callback, void* callbackData);
// In GDI+ a length of -1 means the text ends at its null character; otherwise it counts WCHAR
// units. A layout with zero width and height gives just a starting point, with no wrapping or
// clipping to a box.
QXWIN_API Status GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length,
                                const GpFont* font, const RectF* layout,
                                const GpStringFormat* format, const GpBrush* brush);
QXWIN_API Status GdipMeasureString(GpGraphics* graphics, const WCHAR* text, INT length,
                                   const GpFont* font, const RectF* layout,
                                   const GpStringFormat* format, RectF* bounds,
                                   INT* codepointsFitted, INT* linesFilled);

QXWIN_API Status GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
QXWIN_API Status GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
QXWIN_API Status GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
QXWIN_API Status GdipCreateLineBrushFromRect(const RectF* rect, ARGB c1, ARGB c2,
                                             LinearGradientMode mode, WrapMode wrap,
                                             GpLineGradient** brush);
QXWIN_API Status GdipCreateLineBrushFromRectWithAngle(const RectF* rect, ARGB c1, ARGB c2,
                                                      REAL angle, BOOL scalable, WrapMode wrap,
                                                      GpLineGradient** brush);
QXWIN_API Status GdipCreateLineBrush(const PointF* p1, const PointF* p2, ARGB c1, ARGB c2,
                                     WrapMode wrap, GpLineGradient** brush);
QXWIN_API Status GdipSetLineWrapMode(GpLineGradient* brush, WrapMode wrap);
// One delete for every kind of brush, which is why the Brush base class can own the handle for its
// derived classes.
QXWIN_API Status GdipDeleteBrush(GpBrush* brush);
QXWIN_API Status GdipCloneBrush(GpBrush* brush, GpBrush** clone);

QXWIN_API Status GdipCreatePen1(ARGB color, REAL width, Unit unit, GpPen** pen);
QXWIN_API Status GdipCreatePen2(GpBrush* brush, REAL width, Unit unit, GpPen** pen);
QXWIN_API Status GdipDeletePen(GpPen* pen);
QXWIN_API Status GdipSetPenWidth(GpPen* pen, REAL width);
QXWIN_API Status GdipGetPenWidth(GpPen* pen, REAL* width);
QXWIN_API Status GdipSetPenColor(GpPen* pen, ARGB color);
QXWIN_API Status GdipGetPenColor(GpPen* pen, ARGB* color);
QXWIN_API Status GdipSetPenDashStyle(GpPen* pen, DashStyle style);
QXWIN_API Status GdipSetPenLineJoin(GpPen* pen, LineJoin join);
QXWIN_API Status GdipSetPenStartCap(GpPen* pen, LineCap cap);
QXWIN_API Status GdipSetPenEndCap(GpPen* pen, LineCap cap);
QXWIN_API Status GdipSetPenMode(GpPen* pen, PenAlignment alignment);

QXWIN_API Status GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection,
                                              GpFontFamily** family);
QXWIN_API Status GdipGetGenericFontFamilySansSerif(GpFontFamily** family);
QXWIN_API Status GdipGetGenericFontFamilySerif(GpFontFamily** family);
QXWIN_API Status GdipGetGenericFontFamilyMonospace(GpFontFamily** family);
QXWIN_API Status GdipDeleteFontFamily(GpFontFamily* family);
QXWIN_API Status GdipCloneFontFamily(GpFontFamily* family, GpFontFamily** clone);
QXWIN_API Status GdipIsStyleAvailable(const GpFontFamily* family, INT style, BOOL* available);
// The name buffer must hold LF_FACESIZE characters, terminating null included. The array bound in
// a parameter is not checked by the compiler.
QXWIN_API Status GdipGetFamilyName(const GpFontFamily* family, WCHAR name[LF_FACESIZE],
                                   LANGID language);
// This and the next three calls answer in the design units of the font, not in pixels. Scale by
// size over em height: with an em of 2048 and an ascent of 1854, a 16 pixel font has an ascent of
// 16 * 1854 / 2048, about 14.5 pixels.
QXWIN_API Status GdipGetEmHeight(const GpFontFamily* family, INT style, UINT16* emHeight);
QXWIN_API Status GdipGetCellAscent(const GpFontFamily* family, INT style, UINT16* ascent);
QXWIN_API Status GdipGetCellDescent(const GpFontFamily* family, INT style, UINT16* descent);
QXWIN_API Status GdipGetLineSpacing(const GpFontFamily* family, INT style, UINT16* spacing);
QXWIN_API Status GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, Unit unit,
                                GpFont** font);
QXWIN_API Status GdipCreateFontFromDC(HDC hdc, GpFont** font);
QXWIN_API Status GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* logfont, GpFont** font);
QXWIN_API Status GdipDeleteFont(GpFont* font);
QXWIN_API Status GdipCloneFont(GpFont* font, GpFont** clone);
QXWIN_API Status GdipGetLogFontW(GpFont* font, GpGraphics* graphics, LOGFONTW* logfont);
QXWIN_API Status GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, REAL* height);
QXWIN_API Status GdipGetFontHeightGivenDPI(const GpFont* font, REAL dpi, REAL* height);
QXWIN_API Status GdipGetFontSize(GpFont* font, REAL* size);
QXWIN_API Status GdipGetFontStyle(GpFont* font, INT* style);
QXWIN_API Status GdipGetFontUnit(GpFont* font, Unit* unit);
QXWIN_API Status GdipGetFamily(GpFont* font, GpFontFamily** family);

QXWIN_API Status GdipCreateStringFormat(INT flags, LANGID language, GpStringFormat** format);
QXWIN_API Status GdipStringFormatGetGenericDefault(GpStringFormat** format);
QXWIN_API Status GdipStringFormatGetGenericTypographic(GpStringFormat** format);
QXWIN_API Status GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone);
QXWIN_API Status GdipDeleteStringFormat(GpStringFormat* format);
QXWIN_API Status GdipSetStringFormatFlags(GpStringFormat* format, INT flags);
QXWIN_API Status GdipGetStringFormatFlags(const GpStringFormat* format, INT* flags);
QXWIN_API Status GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align);
QXWIN_API Status GdipGetStringFormatAlign(const GpStringFormat* format, StringAlignment* align);
QXWIN_API Status GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align);
QXWIN_API Status GdipGetStringFormatLineAlign(const GpStringFormat* format, StringAlignment* align);
QXWIN_API Status GdipSetStringFormatTrimming(GpStringFormat* format, StringTrimming trimming);
QXWIN_API Status GdipGetStringFormatTrimming(const GpStringFormat* format,
                                             StringTrimming* trimming);
QXWIN_API Status GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, INT prefix);
QXWIN_API Status GdipGetStringFormatHotkeyPrefix(const GpStringFormat* format, INT* prefix);

QXWIN_API Status GdipLoadImageFromStream(IStream* stream, GpImage** image);
QXWIN_API Status GdipLoadImageFromFile(const WCHAR* file, GpImage** image);
QXWIN_API Status GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
QXWIN_API Status GdipCreateBitmapFromFile(const WCHAR* file, GpBitmap** bitmap);
// With scan0 null and stride 0 the bitmap allocates its own pixels. With scan0 given, GDI+ works
// directly in the caller's memory, which must then stay alive as long as the bitmap does; stride
// is the byte distance between rows and a multiple of 4.
QXWIN_API Status GdipCreateBitmapFromScan0(INT w, INT h, INT stride, PixelFormat format,
                                           BYTE* scan0, GpBitmap** bitmap);
QXWIN_API Status GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE palette, GpBitmap** bitmap);
// The out pointer stands in the middle here, before the background. Bitmap::GetHBITMAP takes the
// two in the opposite order and swaps them.
QXWIN_API Status GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbm, ARGB background);
QXWIN_API Status GdipCloneImage(GpImage* image, GpImage** clone);
QXWIN_API Status GdipDisposeImage(GpImage* image);
QXWIN_API Status GdipGetImageWidth(GpImage* image, UINT* width);
QXWIN_API Status GdipGetImageHeight(GpImage* image, UINT* height);
QXWIN_API Status GdipGetImageHorizontalResolution(GpImage* image, REAL* resolution);
QXWIN_API Status GdipGetImageVerticalResolution(GpImage* image, REAL* resolution);
QXWIN_API Status GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
QXWIN_API Status GdipGetImageType(GpImage* image, ImageType* type);
QXWIN_API Status GdipBitmapSetResolution(GpBitmap* bitmap, REAL x, REAL y);
QXWIN_API Status GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
QXWIN_API Status GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color);
// Lock and unlock form a pair: the BitmapData filled here has to go unchanged to
// GdipBitmapUnlockBits, which ends access to Scan0 and, for a write lock, brings changed pixels
// into the bitmap.
QXWIN_API Status GdipBitmapLockBits(GpBitmap* bitmap, const Rect* rect, UINT flags,
                                    PixelFormat format, BitmapData* data);
QXWIN_API Status GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data);

QXWIN_API Status GdipCreateMatrix(GpMatrix** matrix);
QXWIN_API Status GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy,
                                   GpMatrix** matrix);
QXWIN_API Status GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone);
QXWIN_API Status GdipDeleteMatrix(GpMatrix* matrix);
QXWIN_API Status GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22,
                                       REAL dx, REAL dy);
// Writes six values, so elements must point to room for six, in the order m11, m12, m21, m22, dx,
// dy. Matrix::OffsetX and OffsetY rely on that order.
QXWIN_API Status GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements);
QXWIN_API Status GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, MatrixOrder order);
QXWIN_API Status GdipScaleMatrix(GpMatrix* matrix, REAL sx, REAL sy, MatrixOrder order);
QXWIN_API Status GdipRotateMatrix(GpMatrix* matrix, REAL angle, MatrixOrder order);
QXWIN_API Status GdipMultiplyMatrix(GpMatrix* matrix, const GpMatrix* other, MatrixOrder order);
QXWIN_API Status GdipInvertMatrix(GpMatrix* matrix);
QXWIN_API Status GdipTransformMatrixPoints(GpMatrix* matrix, PointF* points, INT count);

QXWIN_API Status GdipCreatePath(FillMode mode, GpPath** path);
QXWIN_API Status GdipDeletePath(GpPath* path);
QXWIN_API Status GdipResetPath(GpPath* path);
QXWIN_API Status GdipStartPathFigure(GpPath* path);
QXWIN_API Status GdipClosePathFigure(GpPath* path);
QXWIN_API Status GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
QXWIN_API Status GdipAddPathLine2(GpPath* path, const PointF* points, INT count);
QXWIN_API Status GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3,
                                   REAL y3, REAL x4, REAL y4);
// The rectangle bounds the whole ellipse, not the piece of arc. Angles are in degrees, from the
// positive x axis and clockwise on screen.
QXWIN_API Status GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL w, REAL h, REAL start,
                                REAL sweep);
QXWIN_API Status GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL w, REAL h);
QXWIN_API Status GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL w, REAL h);
QXWIN_API Status GdipAddPathPolygon(GpPath* path, const PointF* points, INT count);
QXWIN_API Status GdipGetPathWorldBounds(GpPath* path, RectF* bounds, const GpMatrix* matrix,
                                        const GpPen* pen);

QXWIN_API Status GdipCreateRegion(GpRegion** region);
QXWIN_API Status GdipCreateRegionRect(const RectF* rect, GpRegion** region);
QXWIN_API Status GdipCreateRegionPath(GpPath* path, GpRegion** region);
QXWIN_API Status GdipDeleteRegion(GpRegion* region);
QXWIN_API Status GdipSetInfinite(GpRegion* region);
QXWIN_API Status GdipSetEmpty(GpRegion* region);
QXWIN_API Status GdipCombineRegionRect(GpRegion* region, const RectF* rect, CombineMode mode);
QXWIN_API Status GdipCombineRegionPath(GpRegion* region, GpPath* path, CombineMode mode);
}  // extern "C"
}  // namespace DllExports

// The flat functions live in DllExports, so this forwards under the name that application code
// uses. Wrapper objects must be created after it has succeeded.
inline Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                             GdiplusStartupOutput* output) {
  return DllExports::GdiplusStartup(token, input, output);
}
// Destroy the wrapper objects before this call, because their destructors still call into GDI+. A
// Graphics or Bitmap that is local to the function calling shutdown belongs in an inner block that
// ends earlier.
inline void GdiplusShutdown(ULONG_PTR token) { DllExports::GdiplusShutdown(token); }

// ---------------------------------------------------------------- wrappers
class Graphics;
class Image;
class Bitmap;
class FontFamily;
class Font;
class StringFormat;
class Brush;
class Pen;
class Matrix;
class GraphicsPath;
class Region;
class ImageAttributes;
// Holds a handle without owning it: there is no destructor. With the handle left null, passing a
// collection to FontFamily or Font is the same as passing no collection.
class FontCollection {
 public:
  GpFontCollection* nativeFontCollection = nullptr;
};

class GdiplusBase {};

namespace detail {
// What every wrapper class keeps: the last failure of its calls, until GetLastStatus
// reads it, and the flat getters that answer a value and record their failure.
class StatusKeeper : public GdiplusBase {
 public:
  // Reading also clears: a second call in a row answers Ok. It is const because queries on const
  // objects record failures too, which is why lastResult is mutable.
  Status GetLastStatus() const {
    Status s = lastResult;
    lastResult = Ok;
    return s;
  }

 protected:
  StatusKeeper() = default;
  explicit StatusKeeper(Status s) : lastResult(s) {}
  // A success does not overwrite an earlier failure. After a run of calls such as fail, Ok, Ok,
  // GetLastStatus still reports the failure, so a caller may draw a whole scene and check once.
  // The returned status is that of this call alone. The method is const so that getters can use
  // it.
  Status SetStatus(Status s) const {
    if (s != Ok) lastResult = s;
    return s;
  }
  // The value a flat getter answers for `native`; `initial` when the call fails.
  template <typename Native, typename T>
  T Get(Status (*getter)(Native, T*), std::type_identity_t<Native> native,
        std::type_identity_t<T> initial = T()) const {
    // Starts from the fallback because a failing getter may leave its output untouched. Both this
    // type and the type of the handle are taken from the getter alone: type_identity_t keeps the
    // other arguments out of deduction, so a GpStringFormat* can be passed to a getter that wants
    // const GpStringFormat*, and the fallback simply converts to T.
    T value = initial;
    SetStatus(getter(native, &value));
    return value;
  }
  template <typename Native, typename Arg, typename T>
  T Get(Status (*getter)(Native, Arg, T*), std::type_identity_t<Native> native,
        std::type_identity_t<Arg> arg) const {
    // The form for getters with one argument between handle and output, such as a font style or a
    // dpi. The number of parameters of the getter selects it, so a third argument to Get is never
    // mistaken for a fallback value. The value on failure starts as T(), zero for the numeric
    // types used here.
    T value = T();
    SetStatus(getter(native, arg, &value));
    return value;
  }
  mutable Status lastResult = Ok;
};
}  // namespace detail

// Owns one native matrix for its lifetime. Graphics and GraphicsPath read the handle through
// friendship when a Matrix is passed to them, and the methods here change the matrix in place.
class Matrix : public detail::StatusKeeper {
 public:
  // Assigns lastResult directly instead of using SetStatus: the object is new, so there is no
  // earlier failure to preserve. The other wrapper constructors do the same, and a constructor has
  // no other way to report, so check GetLastStatus after creating an object.
  Matrix() { lastResult = DllExports::GdipCreateMatrix(&nativeMatrix); }
  Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
    lastResult = DllExports::GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &nativeMatrix);
  }
  ~Matrix() { DllExports::GdipDeleteMatrix(nativeMatrix); }
  // Copying is forbidden because two wrappers with the same handle would both delete it. The same
  // rule holds for the other wrappers that own a handle; Clone, where it exists, makes a second
  // native object instead.
  Matrix(const Matrix&) = delete;
  Matrix& operator=(const Matrix&) = delete;
  Matrix* Clone() const {
    GpMatrix* m = nullptr;
    DllExports::GdipCloneMatrix(nativeMatrix, &m);
    // The new wrapper takes over the cloned handle, and the caller has to delete the wrapper.
    return new Matrix(m);
  }
  Status GetElements(REAL* m) const {
    return SetStatus(DllExports::GdipGetMatrixElements(nativeMatrix, m));
  }
  Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
    return SetStatus(DllExports::GdipSetMatrixElements(nativeMatrix, m11, m12, m21, m22, dx, dy));
  }
  REAL OffsetX() const {
    REAL e[6];
    // Index 4 is dx in the order m11, m12, m21, m22, dx, dy. A failure reads as 0, and GetElements
    // has recorded it, so GetLastStatus separates it from a true zero offset.
    return GetElements(e) == Ok ? e[4] : 0;
  }
  REAL OffsetY() const {
    REAL e[6];
    return GetElements(e) == Ok ? e[5] : 0;
  }
  // Writes the identity into the existing native matrix, so the handle stays the same.
  Status Reset() { return SetElements(1, 0, 0, 1, 0, 0); }
  Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) {
    return SetStatus(DllExports::GdipTranslateMatrix(nativeMatrix, dx, dy, order));
  }
  Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) {
    return SetStatus(DllExports::GdipScaleMatrix(nativeMatrix, sx, sy, order));
  }
  Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend) {
    return SetStatus(DllExports::GdipRotateMatrix(nativeMatrix, angle, order));
  }
  Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend) {
    // A null other is handed on as a null handle, leaving the flat call to judge it. The wrappers
    // treat optional or missing object arguments this way throughout, so a null pointer is not
    // dereferenced on this side.
    return SetStatus(
        DllExports::GdipMultiplyMatrix(nativeMatrix, other ? other->nativeMatrix : nullptr, order));
  }
  Status Invert() { return SetStatus(DllExports::GdipInvertMatrix(nativeMatrix)); }
  // The points are overwritten with their transformed values; copy them first if the old ones are
  // still needed. With the default count the address of a single PointF is enough.
  Status TransformPoints(PointF* pts, INT count = 1) {
    return SetStatus(DllExports::GdipTransformMatrixPoints(nativeMatrix, pts, count));
  }

 protected:
  // Adopts a handle that already exists, and the destructor will delete it. Protected, so that
  // outside code cannot give one handle to two owners.
  explicit Matrix(GpMatrix* m) : nativeMatrix(m) {}
  GpMatrix* nativeMatrix = nullptr;
  friend class Graphics;
  friend class GraphicsPath;
};

// Owns the native handle for every kind of brush, while the derived classes only create it. The
// constructor is protected, so a plain Brush cannot be made. Drawing code takes const Brush* and
// reads nativeBrush from this base, so a new kind of brush works with Graphics and Pen once it
// fills that field.
class Brush : public detail::StatusKeeper {
 public:
  // Virtual because brushes are handled through Brush*: deleting one that way must run the
  // destructor of the derived class too.
  virtual ~Brush() { DllExports::GdipDeleteBrush(nativeBrush); }
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;

 protected:
  Brush() = default;
  GpBrush* nativeBrush = nullptr;
  friend class Graphics;
  friend class Pen;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) {
    // The flat call writes a GpSolidFill*, so it needs a variable of exactly that type; casting
    // the address of nativeBrush would be a different thing. Starting from null leaves nativeBrush
    // null when creation fails without writing.
    GpSolidFill* b = nullptr;
    lastResult = DllExports::GdipCreateSolidFill(color.GetValue(), &b);
    nativeBrush = reinterpret_cast<GpBrush*>(b);
  }
  Status GetColor(Color* color) const {
    // Starts at zero, so on a failure that writes nothing the caller's colour becomes 0,
    // transparent black, and does not keep its old value. A null color skips the store but the
    // status is still returned.
    ARGB v = 0;
    Status s = SetStatus(
        DllExports::GdipGetSolidFillColor(reinterpret_cast<GpSolidFill*>(nativeBrush), &v));
    if (color) color->SetValue(v);
    return s;
  }
  Status SetColor(const Color& color) {
    return SetStatus(DllExports::GdipSetSolidFillColor(reinterpret_cast<GpSolidFill*>(nativeBrush),
                                                       color.GetValue()));
  }
};

// The constructors differ only in how the gradient line is described: a rectangle with a
// direction, a rectangle with an angle, or two points. Each of them starts with WrapModeTile, so
// the colours repeat beyond the line until SetWrapMode says otherwise.
class LinearGradientBrush : public Brush {
 public:
  LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2,
                      LinearGradientMode mode) {
    GpLineGradient* b = nullptr;
    lastResult = DllExports::GdipCreateLineBrushFromRect(&rect, c1.GetValue(), c2.GetValue(), mode,
                                                         WrapModeTile, &b);
    nativeBrush = reinterpret_cast<GpBrush*>(b);
  }
  LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, LinearGradientMode mode) {
    // The flat call knows only RectF, so the integer rectangle is converted first. The local copy
    // has to live only until the call returns.
    RectF r(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height));
    GpLineGradient* b = nullptr;
    lastResult = DllExports::GdipCreateLineBrushFromRect(&r, c1.GetValue(), c2.GetValue(), mode,
                                                         WrapModeTile, &b);
    nativeBrush = reinterpret_cast<GpBrush*>(b);
  }
  // Chosen when the last argument is a number: 45.0f or 45 is taken as an angle in degrees,
  // because a plain number does not convert to LinearGradientMode. In GDI+ scalable lets the angle
  // follow the proportions of the rectangle, which matters when it is not square.
  LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, REAL angle,
                      BOOL scalable = FALSE) {
    GpLineGradient* b = nullptr;
    lastResult = DllExports::GdipCreateLineBrushFromRectWithAngle(
        &rect, c1.GetValue(), c2.GetValue(), angle, scalable, WrapModeTile, &b);
    nativeBrush = reinterpret_cast<GpBrush*>(b);
  }
  // c1 is the colour at p1 and c2 the one at p2. In between, the colour changes along the line and
  // stays constant across it.
  LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2) {
    GpLineGradient* b = nullptr;
    lastResult =
        DllExports::GdipCreateLineBrush(&p1, &p2, c1.GetValue(), c2.GetValue(), WrapModeTile, &b);
    nativeBrush = reinterpret_cast<GpBrush*>(b);
  }
  LinearGradientBrush(const Point& p1, const Point& p2, const Color& c1, const Color& c2) {
    PointF a(REAL(p1.X), REAL(p1.Y)), z(REAL(p2.X), REAL(p2.Y));
    GpLineGradient* b = nullptr;
    lastResult =
        DllExports::GdipCreateLineBrush(&a, &z, c1.GetValue(), c2.GetValue(), WrapModeTile, &b);
    nativeBrush = reinterpret_cast<GpBrush*>(b);
  }
  Status SetWrapMode(WrapMode wrap) {
    return SetStatus(
        DllExports::GdipSetLineWrapMode(reinterpret_cast<GpLineGradient*>(nativeBrush), wrap));
  }
  Status SetGammaCorrection(BOOL) { return Ok; }
};

// Both constructors measure the width in world units, so it follows the transform of the graphics:
// a width of 2 drawn under a scale of 3 comes out 6 wide. Allow for that when a line has to keep
// its thickness.
class Pen : public detail::StatusKeeper {
 public:
  Pen(const Color& color, REAL width = 1.0f) {
    lastResult = DllExports::GdipCreatePen1(color.GetValue(), width, UnitWorld, &nativePen);
  }
  Pen(const Brush* brush, REAL width = 1.0f) {
    lastResult = DllExports::GdipCreatePen2(brush ? brush->nativeBrush : nullptr, width, UnitWorld,
                                            &nativePen);
  }
  ~Pen() { DllExports::GdipDeletePen(nativePen); }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;
  Status SetWidth(REAL width) { return SetStatus(DllExports::GdipSetPenWidth(nativePen, width)); }
  REAL GetWidth() const { return Get(DllExports::GdipGetPenWidth, nativePen); }
  Status SetColor(const Color& color) {
    return SetStatus(DllExports::GdipSetPenColor(nativePen, color.GetValue()));
  }
  Status GetColor(Color* color) const {
    ARGB v = 0;
    Status s = SetStatus(DllExports::GdipGetPenColor(nativePen, &v));
    if (color) color->SetValue(v);
    return s;
  }
  Status SetDashStyle(DashStyle style) {
    return SetStatus(DllExports::GdipSetPenDashStyle(nativePen, style));
  }
  Status SetLineJoin(LineJoin join) {
    return SetStatus(DllExports::GdipSetPenLineJoin(nativePen, join));
  }
  Status SetStartCap(LineCap cap) {
    return SetStatus(DllExports::GdipSetPenStartCap(nativePen, cap));
  }
  Status SetEndCap(LineCap cap) { return SetStatus(DllExports::GdipSetPenEndCap(nativePen, cap)); }
  Status SetLineCap(LineCap start, LineCap end, DashCap) {
    // The status of the start cap is not returned. If it fails it stays in lastResult, unless the
    // end cap fails as well and replaces it.
    SetStartCap(start);
    return SetEndCap(end);
  }
  Status SetAlignment(PenAlignment alignment) {
    return SetStatus(DllExports::GdipSetPenMode(nativePen, alignment));
  }

 protected:
  GpPen* nativePen = nullptr;
  friend class Graphics;
  friend class GraphicsPath;
};

// Names a typeface, not a size. Font needs it only while its constructor runs, which reads the
// handle as a friend. The metrics it answers are design units per style.
class FontFamily : public detail::StatusKeeper {
 public:
  FontFamily() = default;
  FontFamily(const WCHAR* name, const FontCollection* collection = nullptr) {
    lastResult = DllExports::GdipCreateFontFamilyFromName(
        name, collection ? collection->nativeFontCollection : nullptr, &nativeFamily);
  }
  ~FontFamily() { DllExports::GdipDeleteFontFamily(nativeFamily); }
  FontFamily(const FontFamily&) = delete;
  FontFamily& operator=(const FontFamily&) = delete;
  static const FontFamily* GenericSansSerif() {
    // Made on the first call and kept for the rest of the process, since nothing deletes it;
    // callers must not delete it either. GdiplusStartup has to come before that first call,
    // because later calls return whatever object was made then.
    static const FontFamily* f = Generic(DllExports::GdipGetGenericFontFamilySansSerif);
    return f;
  }
  static const FontFamily* GenericSerif() {
    static const FontFamily* f = Generic(DllExports::GdipGetGenericFontFamilySerif);
    return f;
  }
  static const FontFamily* GenericMonospace() {
    static const FontFamily* f = Generic(DllExports::GdipGetGenericFontFamilyMonospace);
    return f;
  }
  // False for a default-constructed family and for one whose name was not found without a handle
  // being written. Unlike GetLastStatus, this can be asked repeatedly with the same answer.
  BOOL IsAvailable() const { return nativeFamily != nullptr; }
  // Whether the family has a face of the style (FontStyleBold, FontStyleItalic).
  BOOL IsStyleAvailable(INT style) const {
    BOOL available = FALSE;
    SetStatus(DllExports::GdipIsStyleAvailable(nativeFamily, style, &available));
    return available;
  }
  Status GetFamilyName(WCHAR name[LF_FACESIZE], LANGID language = 0) const {
    return SetStatus(DllExports::GdipGetFamilyName(nativeFamily, name, language));
  }
  UINT16 GetEmHeight(INT style) const {
    return Get(DllExports::GdipGetEmHeight, nativeFamily, style);
  }
  UINT16 GetCellAscent(INT style) const {
    return Get(DllExports::GdipGetCellAscent, nativeFamily, style);
  }
  UINT16 GetCellDescent(INT style) const {
    return Get(DllExports::GdipGetCellDescent, nativeFamily, style);
  }
  UINT16 GetLineSpacing(INT style) const {
    return Get(DllExports::GdipGetLineSpacing, nativeFamily, style);
  }

 protected:
  // One of the shared generic families, made once.
  static const FontFamily* Generic(Status (*make)(GpFontFamily**)) {
    auto* family = new FontFamily();
    // The creation status stays in the shared object. GetLastStatus is const but clears it, so the
    // first caller to ask takes it away from the later ones.
    family->lastResult = make(&family->nativeFamily);
    return family;
  }
  GpFontFamily* nativeFamily = nullptr;
  friend class Font;
};

class Font : public detail::StatusKeeper {
 public:
  // The size is in the given unit, points by default; pass UnitPixel when the size was computed
  // from pixels. A null family is forwarded as a null handle.
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint) {
    lastResult = DllExports::GdipCreateFont(family ? family->nativeFamily : nullptr, emSize, style,
                                            unit, &nativeFont);
  }
  Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
       const FontCollection* collection = nullptr) {
    GpFontFamily* family = nullptr;
    lastResult = DllExports::GdipCreateFontFamilyFromName(
        familyName, collection ? collection->nativeFontCollection : nullptr, &family);
    // An unknown family is replaced by the generic sans serif one so that there is still a font to
    // draw with.
    if (lastResult != Ok) DllExports::GdipGetGenericFontFamilySansSerif(&family);
    Status s = DllExports::GdipCreateFont(family, emSize, style, unit, &nativeFont);
    // The failure of the name lookup wins over the status of the font itself. After a fallback the
    // object can thus be usable, with IsAvailable true, while GetLastStatus reports that the
    // requested family was not found. Test IsAvailable to learn whether drawing is possible, and
    // the status to learn whether the font is the one asked for.
    if (lastResult == Ok) lastResult = s;
    // The family was only a help in creating the font, and no wrapper owns it, so it has to be
    // released here.
    DllExports::GdipDeleteFontFamily(family);
  }
  Font(HDC hdc, const LOGFONTW* logfont) {
    lastResult = DllExports::GdipCreateFontFromLogfontW(hdc, logfont, &nativeFont);
  }
  Font(HDC hdc) { lastResult = DllExports::GdipCreateFontFromDC(hdc, &nativeFont); }
  ~Font() { DllExports::GdipDeleteFont(nativeFont); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  Font* Clone() const {
    GpFont* f = nullptr;
    DllExports::GdipCloneFont(nativeFont, &f);
    return new Font(f, Ok);
  }
  BOOL IsAvailable() const { return nativeFont != nullptr; }
  // Only declared here, like the GetHeight below it: both read nativeGraphics, and Graphics is not
  // a complete type until further down. Their bodies follow that class.
  Status GetLogFontW(const Graphics* g, LOGFONTW* logfont) const;
  REAL GetHeight(const Graphics* g) const;
  REAL GetHeight(REAL dpi) const {
    return Get(DllExports::GdipGetFontHeightGivenDPI, nativeFont, dpi);
  }
  REAL GetSize() const { return Get(DllExports::GdipGetFontSize, nativeFont); }
  INT GetStyle() const { return Get(DllExports::GdipGetFontStyle, nativeFont); }
  // The fallback is given explicitly, since T() would be UnitWorld, which is no sensible unit for
  // a font.
  Unit GetUnit() const { return Get(DllExports::GdipGetFontUnit, nativeFont, UnitPixel); }

 protected:
  Font(GpFont* f, Status s) : StatusKeeper(s), nativeFont(f) {}
  GpFont* nativeFont = nullptr;
  friend class Graphics;
};

// Holds flags, alignment, trimming and hotkey handling for the text calls of Graphics, which
// accept null in its place. Alignment works along the line of text and LineAlignment across the
// lines, so centring in a box needs both set to Center.
class StringFormat : public detail::StatusKeeper {
 public:
  StringFormat(INT flags = 0, LANGID language = 0) {
    lastResult = DllExports::GdipCreateStringFormat(flags, language, &nativeFormat);
  }
  // Takes a pointer and makes an independent copy. This is the way to adapt a shared format: build
  // one from StringFormat::GenericTypographic() and change the copy.
  StringFormat(const StringFormat* format) {
    lastResult =
        DllExports::GdipCloneStringFormat(format ? format->nativeFormat : nullptr, &nativeFormat);
  }
  ~StringFormat() { DllExports::GdipDeleteStringFormat(nativeFormat); }
  StringFormat(const StringFormat&) = delete;
  StringFormat& operator=(const StringFormat&) = delete;
  static const StringFormat* GenericDefault() {
    // The lambda runs once, on the first call, and the object lives until the process ends. It is
    // returned as const, so the setters cannot be called on a format that all callers share. The
    // first call must come after GdiplusStartup.
    static StringFormat* f = [] {
      GpStringFormat* n = nullptr;
      DllExports::GdipStringFormatGetGenericDefault(&n);
      return new StringFormat(n);
    }();
    return f;
  }
  static const StringFormat* GenericTypographic() {
    static StringFormat* f = [] {
      GpStringFormat* n = nullptr;
      DllExports::GdipStringFormatGetGenericTypographic(&n);
      return new StringFormat(n);
    }();
    return f;
  }
  // Replaces the whole set of flags. To add one, combine it with the present ones:
  // SetFormatFlags(GetFormatFlags() | StringFormatFlagsNoWrap).
  Status SetFormatFlags(INT flags) {
    return SetStatus(DllExports::GdipSetStringFormatFlags(nativeFormat, flags));
  }
  INT GetFormatFlags() const { return Get(DllExports::GdipGetStringFormatFlags, nativeFormat); }
  Status SetAlignment(StringAlignment a) {
    return SetStatus(DllExports::GdipSetStringFormatAlign(nativeFormat, a));
  }
  StringAlignment GetAlignment() const {
    return Get(DllExports::GdipGetStringFormatAlign, nativeFormat, StringAlignmentNear);
  }
  Status SetLineAlignment(StringAlignment a) {
    return SetStatus(DllExports::GdipSetStringFormatLineAlign(nativeFormat, a));
  }
  StringAlignment GetLineAlignment() const {
    return Get(DllExports::GdipGetStringFormatLineAlign, nativeFormat, StringAlignmentNear);
  }
  Status SetTrimming(StringTrimming t) {
    return SetStatus(DllExports::GdipSetStringFormatTrimming(nativeFormat, t));
  }
  StringTrimming GetTrimming() const {
    return Get(DllExports::GdipGetStringFormatTrimming, nativeFormat, StringTrimmingNone);
  }
  Status SetHotkeyPrefix(HotkeyPrefix p) {
    return SetStatus(DllExports::GdipSetStringFormatHotkeyPrefix(nativeFormat, INT(p)));
  }
  HotkeyPrefix GetHotkeyPrefix() const {
    // The flat interface carries the prefix as INT, so it is converted back here. A failed call
    // yields 0, which is HotkeyPrefixNone.
    return HotkeyPrefix(Get(DllExports::GdipGetStringFormatHotkeyPrefix, nativeFormat));
  }

 protected:
  explicit StringFormat(GpStringFormat* n) : nativeFormat(n) {}
  GpStringFormat* nativeFormat = nullptr;
  friend class Graphics;
};

// Owns a native image and is the type that Graphics draws. Loading happens in the constructor, so
// a missing or unreadable file shows up in GetLastStatus and not as an exception.
class Image : public detail::StatusKeeper {
 public:
  Image(const WCHAR* filename, BOOL = FALSE) {
    lastResult = DllExports::GdipLoadImageFromFile(filename, &nativeImage);
  }
  Image(IStream* stream, BOOL = FALSE) {
    lastResult = DllExports::GdipLoadImageFromStream(stream, &nativeImage);
  }
  // Virtual because a Bitmap is often held and deleted as an Image*. One dispose call serves both.
  virtual ~Image() { DllExports::GdipDisposeImage(nativeImage); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  static Image* FromFile(const WCHAR* filename, BOOL icm = FALSE) {
    // The result is not null even when loading fails; testing the pointer says nothing. Check
    // GetLastStatus on the new object, and delete it in either case.
    return new Image(filename, icm);
  }
  static Image* FromStream(IStream* stream, BOOL icm = FALSE) { return new Image(stream, icm); }
  Image* Clone() {
    GpImage* c = nullptr;
    Status s = DllExports::GdipCloneImage(nativeImage, &c);
    // The status goes into the new object, not into this one. The result is an Image wrapper even
    // when the call is made on a Bitmap, so it must not be cast to Bitmap*.
    return new Image(c, s);
  }
  // Reads 0 if the query fails, for example after a failed load, so check before dividing by it.
  UINT GetWidth() { return Get(DllExports::GdipGetImageWidth, nativeImage); }
  UINT GetHeight() { return Get(DllExports::GdipGetImageHeight, nativeImage); }
  REAL GetHorizontalResolution() {
    return Get(DllExports::GdipGetImageHorizontalResolution, nativeImage);
  }
  REAL GetVerticalResolution() {
    return Get(DllExports::GdipGetImageVerticalResolution, nativeImage);
  }
  PixelFormat GetPixelFormat() { return Get(DllExports::GdipGetImagePixelFormat, nativeImage); }
  ImageType GetType() const {
    return Get(DllExports::GdipGetImageType, nativeImage, ImageTypeUnknown);
  }

 protected:
  // For Bitmap, whose constructors create a GpBitmap and then fill nativeImage themselves.
  Image() = default;
  Image(GpImage* image, Status s) : StatusKeeper(s), nativeImage(image) {}
  GpImage* nativeImage = nullptr;
  friend class Graphics;
};

// Adds pixel access to Image but no field: the bitmap handle is kept in nativeImage, where the
// base class draws it from, measures it and disposes of it. Constructors cast it one way and
// native() casts it back.
class Bitmap : public Image {
 public:
  Bitmap(const WCHAR* filename, BOOL = FALSE) {
    GpBitmap* b = nullptr;
    lastResult = DllExports::GdipCreateBitmapFromFile(filename, &b);
    nativeImage = reinterpret_cast<GpImage*>(b);
  }
  Bitmap(IStream* stream, BOOL = FALSE) {
    GpBitmap* b = nullptr;
    lastResult = DllExports::GdipCreateBitmapFromStream(stream, &b);
    nativeImage = reinterpret_cast<GpImage*>(b);
  }
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB) {
    GpBitmap* b = nullptr;
    // Stride 0 and a null scan0 ask GDI+ to allocate the pixels and choose the row length itself.
    lastResult = DllExports::GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &b);
    nativeImage = reinterpret_cast<GpImage*>(b);
  }
  // Wraps pixels that the caller already has. The memory is neither copied nor freed by this
  // wrapper, so it must outlive the bitmap, and drawing into the bitmap changes it.
  Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) {
    GpBitmap* b = nullptr;
    lastResult = DllExports::GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &b);
    nativeImage = reinterpret_cast<GpImage*>(b);
  }
  Bitmap(HBITMAP hbm, HPALETTE palette) {
    GpBitmap* b = nullptr;
    lastResult = DllExports::GdipCreateBitmapFromHBITMAP(hbm, palette, &b);
    nativeImage = reinterpret_cast<GpImage*>(b);
  }
  static Bitmap* FromFile(const WCHAR* filename, BOOL icm = FALSE) {
    return new Bitmap(filename, icm);
  }
  static Bitmap* FromStream(IStream* stream, BOOL icm = FALSE) { return new Bitmap(stream, icm); }
  static Bitmap* FromHBITMAP(HBITMAP hbm, HPALETTE palette) { return new Bitmap(hbm, palette); }
  Status GetPixel(INT x, INT y, Color* color) {
    // On a failure that writes nothing, such as a position outside the image, the colour given
    // back is 0. That looks like a real transparent pixel, so rely on the status.
    ARGB v = 0;
    Status s = SetStatus(DllExports::GdipBitmapGetPixel(native(), x, y, &v));
    if (color) color->SetValue(v);
    return s;
  }
  Status SetPixel(INT x, INT y, const Color& color) {
    return SetStatus(DllExports::GdipBitmapSetPixel(native(), x, y, color.GetValue()));
  }
  Status SetResolution(REAL x, REAL y) {
    return SetStatus(DllExports::GdipBitmapSetResolution(native(), x, y));
  }
  // Gives direct access to many pixels, which is far quicker than GetPixel and SetPixel in a loop.
  // Pass the same data object to UnlockBits when done and do not use Scan0 afterwards. The format
  // may differ from that of the bitmap, in which case GDI+ converts.
  Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data) {
    return SetStatus(DllExports::GdipBitmapLockBits(native(), rect, flags, format, data));
  }
  Status UnlockBits(BitmapData* data) {
    return SetStatus(DllExports::GdipBitmapUnlockBits(native(), data));
  }
  // Creates a new GDI bitmap that the caller has to free with DeleteObject. The background is what
  // transparent pixels are placed on.
  Status GetHBITMAP(const Color& background, HBITMAP* out) {
    return SetStatus(DllExports::GdipCreateHBITMAPFromBitmap(native(), out, background.GetValue()));
  }

 protected:
  // Valid because every Bitmap constructor stores a GpBitmap* in nativeImage; this undoes that
  // cast. A new constructor must keep to it.
  GpBitmap* native() const { return reinterpret_cast<GpBitmap*>(nativeImage); }
};

// Collects lines, curves and closed shapes for filling, outlining, clipping or making a region.
// Pieces added one after another join into the current figure, with a connecting line where their
// ends do not meet. StartFigure begins a new figure without closing the last, and CloseFigure
// draws the line back to its start.
class GraphicsPath : public detail::StatusKeeper {
 public:
  GraphicsPath(FillMode mode = FillModeAlternate) {
    lastResult = DllExports::GdipCreatePath(mode, &nativePath);
  }
  ~GraphicsPath() { DllExports::GdipDeletePath(nativePath); }
  GraphicsPath(const GraphicsPath&) = delete;
  GraphicsPath& operator=(const GraphicsPath&) = delete;
  Status Reset() { return SetStatus(DllExports::GdipResetPath(nativePath)); }
  Status StartFigure() { return SetStatus(DllExports::GdipStartPathFigure(nativePath)); }
  Status CloseFigure() { return SetStatus(DllExports::GdipClosePathFigure(nativePath)); }
  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
    return SetStatus(DllExports::GdipAddPathLine(nativePath, x1, y1, x2, y2));
  }
  Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
  Status AddLines(const PointF* points, INT count) {
    return SetStatus(DllExports::GdipAddPathLine2(nativePath, points, count));
  }
  // The curve runs from a to d. The points b and c pull it in their direction and in general do
  // not lie on it.
  Status AddBezier(const PointF& a, const PointF& b, const PointF& c, const PointF& d) {
    return SetStatus(
        DllExports::GdipAddPathBezier(nativePath, a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y));
  }
  // A rounded corner is one quarter of an ellipse: the rectangle 0, 0, 20, 20 with start 180 and
  // sweep 90 runs from (0, 10) up to (10, 0), the top left corner. Adding four such arcs and
  // closing the figure gives a rounded rectangle, because the straight sides are the joining
  // lines.
  Status AddArc(const RectF& r, REAL start, REAL sweep) {
    return SetStatus(
        DllExports::GdipAddPathArc(nativePath, r.X, r.Y, r.Width, r.Height, start, sweep));
  }
  Status AddArc(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
    return SetStatus(DllExports::GdipAddPathArc(nativePath, x, y, w, h, start, sweep));
  }
  Status AddRectangle(const RectF& r) {
    return SetStatus(DllExports::GdipAddPathRectangle(nativePath, r.X, r.Y, r.Width, r.Height));
  }
  Status AddRectangle(const Rect& r) {
    return SetStatus(DllExports::GdipAddPathRectangle(nativePath, REAL(r.X), REAL(r.Y),
                                                      REAL(r.Width), REAL(r.Height)));
  }
  Status AddEllipse(const RectF& r) {
    return SetStatus(DllExports::GdipAddPathEllipse(nativePath, r.X, r.Y, r.Width, r.Height));
  }
  Status AddEllipse(REAL x, REAL y, REAL w, REAL h) {
    return SetStatus(DllExports::GdipAddPathEllipse(nativePath, x, y, w, h));
  }
  Status AddPolygon(const PointF* points, INT count) {
    return SetStatus(DllExports::GdipAddPathPolygon(nativePath, points, count));
  }
  // Both optional arguments widen the question: matrix asks for the bounds after that transform,
  // and pen for those of the outline drawn with it, which reach beyond the bare path.
  Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const {
    return SetStatus(DllExports::GdipGetPathWorldBounds(nativePath, bounds,
                                                        matrix ? matrix->nativeMatrix : nullptr,
                                                        pen ? pen->nativePen : nullptr));
  }

 protected:
  GpPath* nativePath = nullptr;
  friend class Graphics;
  friend class Region;
};

// An area built up by combining shapes, used by Graphics::SetClip. The combining methods change
// the region itself.
class Region : public detail::StatusKeeper {
 public:
  // In GDI+ a new region is infinite, not empty. Intersect narrows it as expected, but Union adds
  // nothing to it, so call MakeEmpty first when collecting shapes.
  Region() { lastResult = DllExports::GdipCreateRegion(&nativeRegion); }
  Region(const RectF& r) { lastResult = DllExports::GdipCreateRegionRect(&r, &nativeRegion); }
  Region(const Rect& r) {
    RectF f(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height));
    lastResult = DllExports::GdipCreateRegionRect(&f, &nativeRegion);
  }
  Region(const GraphicsPath* path) {
    lastResult = DllExports::GdipCreateRegionPath(path ? path->nativePath : nullptr, &nativeRegion);
  }
  ~Region() { DllExports::GdipDeleteRegion(nativeRegion); }
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  Status MakeInfinite() { return SetStatus(DllExports::GdipSetInfinite(nativeRegion)); }
  Status MakeEmpty() { return SetStatus(DllExports::GdipSetEmpty(nativeRegion)); }
  Status Intersect(const RectF& r) {
    return SetStatus(DllExports::GdipCombineRegionRect(nativeRegion, &r, CombineModeIntersect));
  }
  Status Union(const RectF& r) {
    return SetStatus(DllExports::GdipCombineRegionRect(nativeRegion, &r, CombineModeUnion));
  }
  Status Exclude(const RectF& r) {
    return SetStatus(DllExports::GdipCombineRegionRect(nativeRegion, &r, CombineModeExclude));
  }
  Status Intersect(const GraphicsPath* p) {
    return SetStatus(DllExports::GdipCombineRegionPath(nativeRegion, p ? p->nativePath : nullptr,
                                                       CombineModeIntersect));
  }
  Status Union(const GraphicsPath* p) {
    return SetStatus(DllExports::GdipCombineRegionPath(nativeRegion, p ? p->nativePath : nullptr,
                                                       CombineModeUnion));
  }
  Status Exclude(const GraphicsPath* p) {
    return SetStatus(DllExports::GdipCombineRegionPath(nativeRegion, p ? p->nativePath : nullptr,
                                                       CombineModeExclude));
  }

 protected:
  GpRegion* nativeRegion = nullptr;
  friend class Graphics;
};

// The drawing surface over an HDC or an image. Its methods unwrap the handles of the pens,
// brushes, fonts and images given to them, call the flat function and record a failure. Transform,
// clip and quality modes are state of the native object and affect the drawing calls that follow,
// so set them first, and use Save and Restore around temporary changes.
class Graphics : public detail::StatusKeeper {
 public:
  Graphics(HDC hdc) { lastResult = DllExports::GdipCreateFromHDC(hdc, &nativeGraphics); }
  // Draws into the image itself. Destroy the graphics before the image, whose handle it works on.
  Graphics(Image* image) {
    lastResult = DllExports::GdipGetImageGraphicsContext(image ? image->nativeImage : nullptr,
                                                         &nativeGraphics);
  }
  ~Graphics() { DllExports::GdipDeleteGraphics(nativeGraphics); }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
  static Graphics* FromImage(Image* image) { return new Graphics(image); }

  // Pair every call with ReleaseHDC and draw nothing through this object in between. A null result
  // means failure.
  HDC GetHDC() { return Get(DllExports::GdipGetDC, nativeGraphics); }
  void ReleaseHDC(HDC hdc) { SetStatus(DllExports::GdipReleaseDC(nativeGraphics, hdc)); }
  void Flush(INT intention = 0) { DllExports::GdipFlush(nativeGraphics, intention); }

  Status SetSmoothingMode(SmoothingMode m) {
    return SetStatus(DllExports::GdipSetSmoothingMode(nativeGraphics, m));
  }
  SmoothingMode GetSmoothingMode() const {
    // Invalid rather than T() as the fallback, because T() would be SmoothingModeDefault, a
    // legitimate answer.
    return Get(DllExports::GdipGetSmoothingMode, nativeGraphics, SmoothingModeInvalid);
  }
  Status SetPixelOffsetMode(PixelOffsetMode m) {
    return SetStatus(DllExports::GdipSetPixelOffsetMode(nativeGraphics, m));
  }
  PixelOffsetMode GetPixelOffsetMode() const {
    return Get(DllExports::GdipGetPixelOffsetMode, nativeGraphics, PixelOffsetModeInvalid);
  }
  Status SetTextRenderingHint(TextRenderingHint h) {
    return SetStatus(DllExports::GdipSetTextRenderingHint(nativeGraphics, h));
  }
  TextRenderingHint GetTextRenderingHint() const {
    return Get(DllExports::GdipGetTextRenderingHint, nativeGraphics,
               TextRenderingHintSystemDefault);
  }
  Status SetInterpolationMode(InterpolationMode m) {
    return SetStatus(DllExports::GdipSetInterpolationMode(nativeGraphics, m));
  }
  InterpolationMode GetInterpolationMode() const {
    return Get(DllExports::GdipGetInterpolationMode, nativeGraphics, InterpolationModeInvalid);
  }
  Status SetCompositingMode(CompositingMode m) {
    return SetStatus(DllExports::GdipSetCompositingMode(nativeGraphics, m));
  }
  Status SetCompositingQuality(CompositingQuality q) {
    return SetStatus(DllExports::GdipSetCompositingQuality(nativeGraphics, q));
  }
  Status SetPageUnit(Unit u) { return SetStatus(DllExports::GdipSetPageUnit(nativeGraphics, u)); }
  Unit GetPageUnit() const { return Get(DllExports::GdipGetPageUnit, nativeGraphics, UnitWorld); }
  Status SetPageScale(REAL s) { return SetStatus(DllExports::GdipSetPageScale(nativeGraphics, s)); }
  REAL GetDpiX() const { return Get(DllExports::GdipGetDpiX, nativeGraphics); }
  REAL GetDpiY() const { return Get(DllExports::GdipGetDpiY, nativeGraphics); }

  // Records transform, clip and modes together. It can be const because the change is in the
  // native object. A failure gives 0.
  GraphicsState Save() const { return Get(DllExports::GdipSaveGraphics, nativeGraphics); }
  Status Restore(GraphicsState s) {
    return SetStatus(DllExports::GdipRestoreGraphics(nativeGraphics, s));
  }

  Status SetTransform(const Matrix* m) {
    return SetStatus(
        DllExports::GdipSetWorldTransform(nativeGraphics, m ? m->nativeMatrix : nullptr));
  }
  Status GetTransform(Matrix* m) const {
    return SetStatus(
        DllExports::GdipGetWorldTransform(nativeGraphics, m ? m->nativeMatrix : nullptr));
  }
  Status ResetTransform() { return SetStatus(DllExports::GdipResetWorldTransform(nativeGraphics)); }
  // The default puts the new transform before the present one, so calls read from the outside in:
  // TranslateTransform(100, 0) followed by ScaleTransform(2, 2) takes x = 5 to 5 * 2 + 100 = 110.
  // Passing MatrixOrderAppend to the scale gives (5 + 100) * 2 = 210.
  Status MultiplyTransform(const Matrix* m, MatrixOrder order = MatrixOrderPrepend) {
    return SetStatus(DllExports::GdipMultiplyWorldTransform(nativeGraphics,
                                                            m ? m->nativeMatrix : nullptr, order));
  }
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) {
    return SetStatus(DllExports::GdipTranslateWorldTransform(nativeGraphics, dx, dy, order));
  }
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) {
    return SetStatus(DllExports::GdipScaleWorldTransform(nativeGraphics, sx, sy, order));
  }
  Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend) {
    return SetStatus(DllExports::GdipRotateWorldTransform(nativeGraphics, angle, order));
  }

  // The default mode replaces the clip in force, which also drops a limit that a caller had set.
  // Code drawing inside someone else's area should use IntersectClip, or Save and Restore around
  // the change.
  Status SetClip(const Graphics* g, CombineMode mode = CombineModeReplace) {
    return SetStatus(
        DllExports::GdipSetClipGraphics(nativeGraphics, g ? g->nativeGraphics : nullptr, mode));
  }
  Status SetClip(const RectF& r, CombineMode mode = CombineModeReplace) {
    return SetStatus(
        DllExports::GdipSetClipRect(nativeGraphics, r.X, r.Y, r.Width, r.Height, mode));
  }
  Status SetClip(const Rect& r, CombineMode mode = CombineModeReplace) {
    return SetStatus(
        DllExports::GdipSetClipRectI(nativeGraphics, r.X, r.Y, r.Width, r.Height, mode));
  }
  Status SetClip(const GraphicsPath* p, CombineMode mode = CombineModeReplace) {
    return SetStatus(
        DllExports::GdipSetClipPath(nativeGraphics, p ? p->nativePath : nullptr, mode));
  }
  Status SetClip(const Region* r, CombineMode mode = CombineModeReplace) {
    return SetStatus(
        DllExports::GdipSetClipRegion(nativeGraphics, r ? r->nativeRegion : nullptr, mode));
  }
  // Can only reduce the clip, so a nested area stays within its parent. Getting the larger clip
  // back takes Restore or ResetClip, not another intersection.
  Status IntersectClip(const RectF& r) { return SetClip(r, CombineModeIntersect); }
  Status IntersectClip(const Rect& r) { return SetClip(r, CombineModeIntersect); }
  Status ExcludeClip(const RectF& r) { return SetClip(r, CombineModeExclude); }
  Status ExcludeClip(const Rect& r) { return SetClip(r, CombineModeExclude); }
  Status ResetClip() { return SetStatus(DllExports::GdipResetClip(nativeGraphics)); }
  Status GetClipBounds(RectF* r) const {
    return SetStatus(DllExports::GdipGetClipBounds(nativeGraphics, r));
  }
  Status GetClipBounds(Rect* r) const {
    return SetStatus(DllExports::GdipGetClipBoundsI(nativeGraphics, r));
  }
  // A failed query reads as FALSE, that is, as if there were something to draw.
  BOOL IsClipEmpty() const { return Get(DllExports::GdipIsClipEmpty, nativeGraphics); }

  Status Clear(const Color& c) {
    return SetStatus(DllExports::GdipGraphicsClear(nativeGraphics, c.GetValue()));
  }
  Status FillRectangle(const Brush* b, const RectF& r) {
    return FillRectangle(b, r.X, r.Y, r.Width, r.Height);
  }
  // REAL and INT versions exist side by side, and the four coordinates must agree in type: mixing
  // them, as in (b, 1, 2.5f, 3, 4), is ambiguous and does not compile. The rectangle overloads
  // pick the right one through the type of their fields.
  Status FillRectangle(const Brush* b, REAL x, REAL y, REAL w, REAL h) {
    return SetStatus(DllExports::GdipFillRectangle(nativeGraphics, brush(b), x, y, w, h));
  }
  Status FillRectangle(const Brush* b, const Rect& r) {
    return FillRectangle(b, r.X, r.Y, r.Width, r.Height);
  }
  Status FillRectangle(const Brush* b, INT x, INT y, INT w, INT h) {
    return SetStatus(DllExports::GdipFillRectangleI(nativeGraphics, brush(b), x, y, w, h));
  }
  Status DrawRectangle(const Pen* p, const RectF& r) {
    return DrawRectangle(p, r.X, r.Y, r.Width, r.Height);
  }
  // The pen follows the edges, so the right side is drawn at x + w and not inside it. To outline a
  // box of 10 pixels with a 1 pixel pen, pass a width of 9.
  Status DrawRectangle(const Pen* p, REAL x, REAL y, REAL w, REAL h) {
    return SetStatus(DllExports::GdipDrawRectangle(nativeGraphics, pen(p), x, y, w, h));
  }
  Status DrawRectangle(const Pen* p, const Rect& r) {
    return DrawRectangle(p, r.X, r.Y, r.Width, r.Height);
  }
  Status DrawRectangle(const Pen* p, INT x, INT y, INT w, INT h) {
    return SetStatus(DllExports::GdipDrawRectangleI(nativeGraphics, pen(p), x, y, w, h));
  }
  Status FillEllipse(const Brush* b, const RectF& r) {
    return FillEllipse(b, r.X, r.Y, r.Width, r.Height);
  }
  // The flat interface declared here has no INT form for ellipses or lines, so integer coordinates
  // are converted to REAL and share that path.
  Status FillEllipse(const Brush* b, const Rect& r) {
    return FillEllipse(b, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height));
  }
  Status FillEllipse(const Brush* b, REAL x, REAL y, REAL w, REAL h) {
    return SetStatus(DllExports::GdipFillEllipse(nativeGraphics, brush(b), x, y, w, h));
  }
  Status FillEllipse(const Brush* b, INT x, INT y, INT w, INT h) {
    return FillEllipse(b, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status DrawEllipse(const Pen* p, const RectF& r) {
    return DrawEllipse(p, r.X, r.Y, r.Width, r.Height);
  }
  Status DrawEllipse(const Pen* p, const Rect& r) {
    return DrawEllipse(p, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height));
  }
  Status DrawEllipse(const Pen* p, REAL x, REAL y, REAL w, REAL h) {
    return SetStatus(DllExports::GdipDrawEllipse(nativeGraphics, pen(p), x, y, w, h));
  }
  Status DrawEllipse(const Pen* p, INT x, INT y, INT w, INT h) {
    return DrawEllipse(p, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status DrawLine(const Pen* p, REAL x1, REAL y1, REAL x2, REAL y2) {
    return SetStatus(DllExports::GdipDrawLine(nativeGraphics, pen(p), x1, y1, x2, y2));
  }
  Status DrawLine(const Pen* p, INT x1, INT y1, INT x2, INT y2) {
    return DrawLine(p, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
  }
  Status DrawLine(const Pen* p, const PointF& a, const PointF& b) {
    return DrawLine(p, a.X, a.Y, b.X, b.Y);
  }
  Status DrawLine(const Pen* p, const Point& a, const Point& b) {
    // The coordinates are INT, so this reaches the INT overload, which converts them.
    return DrawLine(p, a.X, a.Y, b.X, b.Y);
  }
  Status DrawLines(const Pen* p, const PointF* pts, INT count) {
    return SetStatus(DllExports::GdipDrawLines(nativeGraphics, pen(p), pts, count));
  }
  Status FillPolygon(const Brush* b, const PointF* pts, INT count,
                     FillMode mode = FillModeAlternate) {
    return SetStatus(DllExports::GdipFillPolygon(nativeGraphics, brush(b), pts, count, mode));
  }
  Status FillPolygon(const Brush* b, const Point* pts, INT count,
                     FillMode mode = FillModeAlternate) {
    // Polygons of up to 64 points are converted on the stack, which spares an allocation for
    // ordinary shapes. The limit here and the one in the next line have to stay equal.
    PointF buf[64];
    PointF* f = count <= 64 ? buf : new PointF[size_t(count)];
    for (INT i = 0; i < count; ++i) f[i] = PointF(REAL(pts[i].X), REAL(pts[i].Y));
    // f is a PointF*, so this is the other overload and not a recursion. That call records the
    // status, and it is kept in a local because the heap buffer still has to be freed before
    // returning.
    Status s = FillPolygon(b, f, count, mode);
    // Compares pointers instead of testing count again, so only memory that came from new[] is
    // deleted.
    if (f != buf) delete[] f;
    return s;
  }
  Status DrawPolygon(const Pen* p, const PointF* pts, INT count) {
    return SetStatus(DllExports::GdipDrawPolygon(nativeGraphics, pen(p), pts, count));
  }
  Status FillPath(const Brush* b, const GraphicsPath* path) {
    return SetStatus(
        DllExports::GdipFillPath(nativeGraphics, brush(b), path ? path->nativePath : nullptr));
  }
  Status DrawPath(const Pen* p, const GraphicsPath* path) {
    return SetStatus(
        DllExports::GdipDrawPath(nativeGraphics, pen(p), path ? path->nativePath : nullptr));
  }

  // With no size given, GDI+ goes by physical size: a 100 pixel wide image marked as 192 dpi
  // covers 50 pixels on a 96 dpi surface. Use the overload with width and height when the result
  // must have a fixed number of pixels.
  Status DrawImage(Image* image, REAL x, REAL y) {
    return SetStatus(DllExports::GdipDrawImage(nativeGraphics, img(image), x, y));
  }
  Status DrawImage(Image* image, INT x, INT y) { return DrawImage(image, REAL(x), REAL(y)); }
  Status DrawImage(Image* image, const PointF& p) { return DrawImage(image, p.X, p.Y); }
  Status DrawImage(Image* image, const Point& p) { return DrawImage(image, REAL(p.X), REAL(p.Y)); }
  Status DrawImage(Image* image, REAL x, REAL y, REAL w, REAL h) {
    return SetStatus(DllExports::GdipDrawImageRect(nativeGraphics, img(image), x, y, w, h));
  }
  Status DrawImage(Image* image, INT x, INT y, INT w, INT h) {
    return SetStatus(DllExports::GdipDrawImageRectI(nativeGraphics, img(image), x, y, w, h));
  }
  Status DrawImage(Image* image, const RectF& r) {
    return DrawImage(image, r.X, r.Y, r.Width, r.Height);
  }
  Status DrawImage(Image* image, const Rect& r) {
    return DrawImage(image, r.X, r.Y, r.Width, r.Height);
  }
  // Draws a part of the image, scaled to fill dest. The source is given in srcUnit, normally
  // UnitPixel, while dest follows the transform and page unit. This serves for picking one icon
  // from a strip: with icons 16 wide, the third starts at sx = 32.
  Status DrawImage(Image* image, const RectF& dest, REAL sx, REAL sy, REAL sw, REAL sh,
                   Unit srcUnit, const ImageAttributes* attributes = nullptr,
                   void* callback = nullptr, void* data = nullptr) {
    return SetStatus(DllExports::GdipDrawImageRectRect(
        nativeGraphics, img(image), dest.X, dest.Y, dest.Width, dest.Height, sx, sy, sw, sh,
        srcUnit, reinterpret_cast<const GpImageAttributes*>(attributes), callback, data));
  }
  Status DrawImage(Image* image, const Rect& dest, INT sx, INT sy, INT sw, INT sh, Unit srcUnit,
                   const ImageAttributes* attributes = nullptr, void* callback = nullptr,
                   void* data = nullptr) {
    // Converts everything to REAL and goes on to the RectF overload, since the flat interface here
    // has only that form.
    return DrawImage(image, RectF(REAL(dest.X), REAL(dest.Y), REAL(dest.Width), REAL(dest.Height)),
                     REAL(sx), REAL(sy), REAL(sw), REAL(sh), srcUnit, attributes, callback, data);
  }

  // The text is laid out within layout, and format decides on wrapping, alignment and trimming;
  // null means the defaults. The argument order differs from the shape methods: the brush comes
  // last.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                    const StringFormat* format, const Brush* b) {
    return SetStatus(DllExports::GdipDrawString(nativeGraphics, text, length,
                                                font ? font->nativeFont : nullptr, &layout,
                                                format ? format->nativeFormat : nullptr, brush(b)));
  }
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                    const Brush* b) {
    // A layout of zero size marks only the origin, so the text neither wraps nor gets cut off.
    // With a format, alignment then works relative to this point: Center puts the middle of the
    // text there.
    RectF r(origin.X, origin.Y, 0, 0);
    return DrawString(text, length, font, r, nullptr, b);
  }
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                    const StringFormat* format, const Brush* b) {
    RectF r(origin.X, origin.Y, 0, 0);
    return DrawString(text, length, font, r, format, b);
  }
  // Measure with the same font, format and layout width as the later DrawString, otherwise
  // wrapping and thus height will differ. The two optional outputs tell how much fitted:
  // characters and lines.
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                       const StringFormat* format, RectF* bounds, INT* codepointsFitted = nullptr,
                       INT* linesFilled = nullptr) const {
    return SetStatus(DllExports::GdipMeasureString(
        nativeGraphics, text, length, font ? font->nativeFont : nullptr, &layout,
        format ? format->nativeFormat : nullptr, bounds, codepointsFitted, linesFilled));
  }
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                       RectF* bounds) const {
    return MeasureString(text, length, font, layout, nullptr, bounds);
  }
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                       const StringFormat* format, RectF* bounds) const {
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
  }
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                       RectF* bounds) const {
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, bounds);
  }
  // For callers who need only the extent. The area limits the layout, and a width of 0 means no
  // limit, so the text is measured on one line apart from its own line breaks.
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const SizeF& area,
                       const StringFormat* format, SizeF* size, INT* codepointsFitted = nullptr,
                       INT* linesFilled = nullptr) const {
    RectF out;
    Status s = MeasureString(text, length, font, RectF(0, 0, area.Width, area.Height), format, &out,
                             codepointsFitted, linesFilled);
    // Only the size is passed on and the position in out is dropped. out starts as zeros, so a
    // failure that writes nothing reports 0 by 0.
    if (size) *size = SizeF(out.Width, out.Height);
    return s;
  }


 protected:
  // These helpers do two things: turn null into a null handle and reach the protected field, which
  // works because Graphics is a friend of Brush, Pen and Image. A new drawable wrapper has to name
  // Graphics as a friend as well.
  static GpBrush* brush(const Brush* b) { return b ? b->nativeBrush : nullptr; }
  static GpPen* pen(const Pen* p) { return p ? p->nativePen : nullptr; }
  static GpImage* img(Image* i) { return i ? i->nativeImage : nullptr; }
  GpGraphics* nativeGraphics = nullptr;
  friend class Font;
};

// Defined after Graphics because it reads nativeGraphics, as a friend of that class. The graphics
// matters since the pixel height in a LOGFONTW depends on the resolution.
inline Status Font::GetLogFontW(const Graphics* g, LOGFONTW* logfont) const {
  return SetStatus(
      DllExports::GdipGetLogFontW(nativeFont, g ? g->nativeGraphics : nullptr, logfont));
}
// The height is the line spacing as it applies to the given graphics. The overload with a dpi
// argument serves when there is no graphics at hand. A failure gives 0 and is recorded in the
// font, not in the graphics.
inline REAL Font::GetHeight(const Graphics* g) const {
  REAL h = 0;
  SetStatus(DllExports::GdipGetFontHeight(nativeFont, g ? g->nativeGraphics : nullptr, &h));
  return h;
}

}  // namespace Gdiplus
