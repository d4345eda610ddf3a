// GDI: device contexts, bitmaps, brushes, pens, fonts and blits (part of windows.h).
#pragma once

// Red goes in the lowest byte: RGB(0x12, 0x34, 0x56) builds 0x3412 from red and green, then adds
// blue for 0x00563412. The BYTE casts keep only the low eight bits, so 256 becomes 0 rather than
// spilling into the next channel.
#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
// The WORD cast drops blue before the shift: 0x00563412 becomes 0x3412, then 0x34.
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
// RGB leaves the top byte zero, so this value can't be mistaken for a colour made with it; white
// is 0x00FFFFFF.
#define CLR_INVALID 0xFFFFFFFF

// Blue comes first in memory, the reverse of COLORREF. Read as a little-endian DWORD it is
// 0x00RRGGBB, so copying a COLORREF straight in swaps red and blue.
typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;

// A positive biHeight means the bottom row comes first in memory, a negative one the top row. Rows
// are padded to four bytes: 5 pixels at 24 bits take 15 bytes and occupy 16.
typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Declared with one entry but used as the start of a longer table, so sizeof(BITMAPINFO) is too
  // small for most palettes. An 8-bit image with a full palette needs the 40-byte header plus 256
  // * 4 bytes, 1064 in all. With BI_BITFIELDS the three colour masks sit here instead.
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

typedef struct tagCIEXYZ {
  LONG ciexyzX;
  LONG ciexyzY;
  LONG ciexyzZ;
} CIEXYZ;
typedef struct tagCIEXYZTRIPLE {
  CIEXYZ ciexyzRed;
  CIEXYZ ciexyzGreen;
  CIEXYZ ciexyzBlue;
} CIEXYZTRIPLE;

// The fields up to bV5ClrImportant repeat BITMAPINFOHEADER in the same order, which lets a pointer
// to this struct be passed as a BITMAPINFO. The size in the first field tells the reader which
// header it has, so neither the order nor that field may change.
typedef struct tagBITMAPV5HEADER {
  DWORD bV5Size;
  LONG bV5Width;
  LONG bV5Height;
  WORD bV5Planes;
  WORD bV5BitCount;
  DWORD bV5Compression;
  DWORD bV5SizeImage;
  LONG bV5XPelsPerMeter;
  LONG bV5YPelsPerMeter;
  DWORD bV5ClrUsed;
  DWORD bV5ClrImportant;
  DWORD bV5RedMask;
  DWORD bV5GreenMask;
  DWORD bV5BlueMask;
  DWORD bV5AlphaMask;
  DWORD bV5CSType;
  CIEXYZTRIPLE bV5Endpoints;
  DWORD bV5GammaRed;
  DWORD bV5GammaGreen;
  DWORD bV5GammaBlue;
  DWORD bV5Intent;
  DWORD bV5ProfileData;
  DWORD bV5ProfileSize;
  DWORD bV5Reserved;
} BITMAPV5HEADER, *PBITMAPV5HEADER;

typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // Bytes from one row to the next, padding included; step through rows with this and not with
  // width times pixel size.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagDIBSECTION {
  // Must stay first: GetObjectW on a DIB section can be asked for just a BITMAP or for the whole
  // record, and the size argument decides which.
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
} DIBSECTION;

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
} LOGBRUSH;

typedef struct tagLOGPEN {
  UINT lopnStyle;
  // Only x carries the pen width; y is ignored.
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN;

// Counts the terminating null, so a face name has at most 31 characters.
#define LF_FACESIZE 32
// The two font records differ only in the character type of the face name.
#define QX_LOGFONT_MEMBERS(FaceChar) \
  LONG lfHeight;                     \
  LONG lfWidth;                      \
  LONG lfEscapement;                 \
  LONG lfOrientation;                \
  LONG lfWeight;                     \
  BYTE lfItalic;                     \
  BYTE lfUnderline;                  \
  BYTE lfStrikeOut;                  \
  BYTE lfCharSet;                    \
  BYTE lfOutPrecision;               \
  BYTE lfClipPrecision;              \
  BYTE lfQuality;                    \
  BYTE lfPitchAndFamily;             \
  FaceChar lfFaceName[LF_FACESIZE];
// A negative lfHeight asks for a character height and a positive one for a cell height that
// includes internal leading. A 9 point font at 96 dpi is -(9 * 96 / 72) = -12.
typedef struct tagLOGFONTW {
  QX_LOGFONT_MEMBERS(WCHAR)
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;
typedef struct tagLOGFONTA {
  QX_LOGFONT_MEMBERS(CHAR)
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;
#undef QX_LOGFONT_MEMBERS

typedef struct tagTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  // Part of tmHeight, which is ascent plus descent. External leading is not part of it, so line
  // spacing is tmHeight + tmExternalLeading.
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;

typedef struct tagNONCLIENTMETRICSW {
  // The caller sets this to the size of the struct before asking for the metrics. The size
  // includes iPaddedBorderWidth at the end, so adding or removing fields changes the value that
  // has to match.
  UINT cbSize;
  int iBorderWidth;
  int iScrollWidth;
  int iScrollHeight;
  int iCaptionWidth;
  int iCaptionHeight;
  LOGFONTW lfCaptionFont;
  int iSmCaptionWidth;
  int iSmCaptionHeight;
  LOGFONTW lfSmCaptionFont;
  int iMenuWidth;
  int iMenuHeight;
  LOGFONTW lfMenuFont;
  LOGFONTW lfStatusFont;
  LOGFONTW lfMessageFont;
  int iPaddedBorderWidth;
} NONCLIENTMETRICSW;

// GetObjectType
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
// Memory contexts have their own type, so a check for any device context has to accept both OBJ_DC
// and this one.
#define OBJ_MEMDC 10

// stock objects
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// system colours
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
// As a window class background the index is passed plus one, because 0 there means no brush:
// COLOR_WINDOW goes in as 6.
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT

// brush and pen styles
#define BS_SOLID 0
// Shares the BS_ prefix with the button styles but not their meaning: BS_NULL and BS_DEFPUSHBUTTON
// are both 1. These belong in LOGBRUSH.lbStyle only.
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// background modes
#define TRANSPARENT 1
#define OPAQUE 2

// raster operations
#define SRCCOPY (DWORD)0x00CC0020
#define SRCPAINT (DWORD)0x00EE0086
// The third byte is the result table for pattern 0xF0, source 0xCC and destination 0xAA. Here 0xCC
// & 0xAA = 0x88; SRCPAINT uses | for 0xEE and SRCINVERT uses ^ for 0x66.
#define SRCAND (DWORD)0x008800C6
#define SRCINVERT (DWORD)0x00660046
#define NOTSRCCOPY (DWORD)0x00330008
#define DSTINVERT (DWORD)0x00550009
#define PATCOPY (DWORD)0x00F00021
#define PATINVERT (DWORD)0x005A0049
#define BLACKNESS (DWORD)0x00000042
#define WHITENESS (DWORD)0x00FF0062
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
// Pen modes are a four-bit result table plus one, with pen 0xC and destination 0xA. 0xC ^ 0xA = 6
// gives 7 here, and the pen alone, 12, gives R2_COPYPEN 13.
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// DIBs
#define BI_RGB 0L
#define BI_BITFIELDS 3L
#define BI_PNG 5L
#define DIB_RGB_COLORS 0
#define LCS_sRGB 0x73524742L
#define LCS_WINDOWS_COLOR_SPACE 0x57696E20L

// AlphaBlend
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
typedef struct _BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  // With AC_SRC_ALPHA the source colours must already be multiplied by their alpha:
  // half-transparent white is 128, 128, 128, 128. SourceConstantAlpha scales on top of that, so
  // 255 leaves the pixel alpha as it is.
  BYTE AlphaFormat;
} BLENDFUNCTION;

// GetDeviceCaps
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// fonts
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define DEFAULT_CHARSET 1
#define ANSI_CHARSET 0
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE (0 << 4)
#define FF_ROMAN (1 << 4)
// Family sits in the high four bits and pitch in the low two, so they are combined with |:
// FF_SWISS | VARIABLE_PITCH is 0x22.
#define FF_SWISS (2 << 4)
#define FF_MODERN (3 << 4)

// DrawText formats
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// Vertical centring and DT_BOTTOM take effect only together with DT_SINGLELINE.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
// Measures instead of drawing: the rectangle is resized to fit the text and nothing is painted.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
#define DT_HIDEPREFIX 0x00100000

// text alignment
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the TA_RIGHT bit, just as TA_BASELINE contains TA_BOTTOM. Mask with 6 or 24 and
// compare; a plain & TA_RIGHT also matches centred text.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// regions
#define ERROR 0
// An empty region is a successful result; only ERROR, 0, reports failure.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

QXWIN_FN HDC CreateCompatibleDC(HDC hdc);
QXWIN_FN BOOL DeleteDC(HDC hdc);
// Pass the screen or window context for a colour bitmap. A new memory context holds a 1 by 1
// monochrome bitmap, and on Windows a bitmap made compatible with it is monochrome too.
QXWIN_FN HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
QXWIN_FN HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
// The pixels returned through bits belong to the bitmap, and without a section handle they go away
// when it is deleted. Call GdiFlush before touching them directly, so that batched drawing has
// reached them.
QXWIN_FN HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits,
                                  HANDLE section, DWORD offset);
// Returns the object that was selected before. Keep it and select it back before deleting the new
// object or the context, since an object should not be deleted while selected. For a region the
// result is a region code instead.
QXWIN_FN HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
QXWIN_FN BOOL DeleteObject(HGDIOBJ object);
QXWIN_FN HGDIOBJ GetStockObject(int index);
QXWIN_FN HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
QXWIN_FN int GetObjectW(HGDIOBJ object, int size, LPVOID out);
QXWIN_FN DWORD GetObjectType(HGDIOBJ object);
QXWIN_FN BOOL GdiFlush(void);
QXWIN_FN int SaveDC(HDC hdc);
// A positive value names a level returned by SaveDC and a negative one counts back from the
// latest, so -1 undoes the last save. Levels saved after the restored one are dropped.
QXWIN_FN BOOL RestoreDC(HDC hdc, int saved);

QXWIN_FN HBRUSH CreateSolidBrush(COLORREF color);
QXWIN_FN HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
QXWIN_FN HPEN CreatePen(int style, int width, COLORREF color);
QXWIN_FN HFONT CreateFontIndirectW(const LOGFONTW* font);
QXWIN_FN HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight,
                           DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                           DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                           DWORD pitchAndFamily, LPCWSTR faceName);
// Affects drawing only while the stock DC_BRUSH is selected; the colour belongs to the context, so
// no brush has to be created or deleted per colour.
QXWIN_FN COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
QXWIN_FN COLORREF SetDCPenColor(HDC hdc, COLORREF color);

QXWIN_FN COLORREF SetTextColor(HDC hdc, COLORREF color);
QXWIN_FN COLORREF GetTextColor(HDC hdc);
QXWIN_FN COLORREF SetBkColor(HDC hdc, COLORREF color);
QXWIN_FN COLORREF GetBkColor(HDC hdc);
QXWIN_FN int SetBkMode(HDC hdc, int mode);
QXWIN_FN int GetBkMode(HDC hdc);
QXWIN_FN UINT SetTextAlign(HDC hdc, UINT align);
QXWIN_FN int SetROP2(HDC hdc, int rop2);
QXWIN_FN BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
QXWIN_FN BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin);
QXWIN_FN BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
QXWIN_FN int GetDeviceCaps(HDC hdc, int index);

// Can only shrink the clip area. To widen it again, restore a saved context or select a null
// region with SelectClipRgn.
QXWIN_FN int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
QXWIN_FN int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
QXWIN_FN int GetClipBox(HDC hdc, LPRECT rect);
// Works on a copy of the region, so the caller still owns the handle and deletes it.
QXWIN_FN int SelectClipRgn(HDC hdc, HRGN region);
QXWIN_FN HRGN CreateRectRgn(int left, int top, int right, int bottom);
QXWIN_FN HRGN CreateRectRgnIndirect(const RECT* rect);
QXWIN_FN int GetRgnBox(HRGN region, LPRECT rect);

QXWIN_FN BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                     DWORD rop);
QXWIN_FN BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                         int srcWidth, int srcHeight, DWORD rop);
QXWIN_FN BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                         int srcWidth, int srcHeight, BLENDFUNCTION blend);
QXWIN_FN BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
QXWIN_FN COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
QXWIN_FN COLORREF GetPixel(HDC hdc, int x, int y);
// The right and bottom edges are excluded: 0, 0, 10, 10 covers pixels 0 to 9. LineTo likewise
// leaves out its end point.
QXWIN_FN BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
QXWIN_FN BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
QXWIN_FN BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
QXWIN_FN BOOL LineTo(HDC hdc, int x, int y);
// With null bits it only fills in the header, which lets a caller learn the size before
// allocating. The bitmap must not be selected into a context during the call.
QXWIN_FN int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits,
                       LPBITMAPINFO info, UINT usage);

QXWIN_FN BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);
QXWIN_FN BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size);
QXWIN_FN BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics);
QXWIN_FN int GetTextFaceW(HDC hdc, int count, LPWSTR faceName);

#ifdef UNICODE
#define LOGFONT LOGFONTW
#define TEXTMETRIC TEXTMETRICW
#define CreateFontIndirect CreateFontIndirectW
#define CreateFont CreateFontW
// A plain text replacement: it also renames any method called GetObject in code that comes after
// this header.
#define GetObject GetObjectW
#define TextOut TextOutW
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextMetrics GetTextMetricsW
#endif
