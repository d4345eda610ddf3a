// Painting: GDI device contexts and bitmaps, GDI+ drawing checked by the pixels of a saved
// window picture, images from module resources, and text measuring.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>
#include <windows.h>
#include <gdiplus.h>
#include <shlwapi.h>
#include <lodepng.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "WinTestSupport.h"

namespace {

using namespace Gdiplus;

struct GdiplusSession {
  ULONG_PTR token = 0;
  GdiplusSession() {
    GdiplusStartupInput in;
    EXPECT_EQ(GdiplusStartup(&token, &in, nullptr), Ok);
  }
  ~GdiplusSession() { GdiplusShutdown(token); }
};

struct Picture {
  unsigned w = 0, h = 0;
  std::vector<unsigned char> rgba;
  bool load(const std::string& path) { return lodepng::decode(rgba, w, h, path) == 0; }
  struct Px {
    int r, g, b, a;
  };
  Px at(unsigned x, unsigned y) const {
    const unsigned char* p = &rgba[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

std::string tempPng(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("qxwin_") + name + "_" + std::to_string(getpid()) + ".png"))
      .string();
}

// A memory DC with a screen-compatible bitmap of w by h selected, all released with the
// scope.
struct MemoryCanvas {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bitmap;
  HGDIOBJ old;
  MemoryCanvas(int w, int h)
      : bitmap(CreateCompatibleBitmap(screen, w, h)), old(SelectObject(mem, bitmap)) {}
  ~MemoryCanvas() {
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;
};

// The bitmap of a "png" resource of a module, read through a stream as the dialog manager does.
Bitmap* resourceBitmap(HMODULE module, LPCWSTR name) {
  HRSRC r = FindResourceW(module, name, u"png");
  if (!r) return nullptr;
  DWORD size = SizeofResource(module, r);
  const void* bytes = LockResource(LoadResource(module, r));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK) return nullptr;
  Bitmap* b = Bitmap::FromStream(stream);
  stream->Release();
  return b;
}

TEST(Painting, GdiplusDrawingShowsInTheSavedWindowPicture) {
  GdiplusSession gdip;
  LogReset reset;
  void* lib = dlopen(QXWIN_TEST_MODULE_A, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr);
  HMODULE moduleA = reinterpret_cast<HMODULE (*)()>(dlsym(lib, "testModuleHandle"))();
  Bitmap* dot = resourceBitmap(moduleA, u"Dot");
  ASSERT_NE(dot, nullptr);
  ASSERT_EQ(dot->GetLastStatus(), Ok);
  EXPECT_EQ(dot->GetWidth(), 8u);
  Bitmap* green = resourceBitmap(moduleA, u"green_at_2x");
  ASSERT_NE(green, nullptr);
  EXPECT_NEAR(green->GetHorizontalResolution(), 192.0, 0.5);

  messageHook() = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg == WM_ERASEBKGND) {
      *r = 1;
      return true;
    }
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(h, &ps);
    if (GetDlgCtrlID(h) == 7) {  // the child paints with GDI
      RECT rc;
      GetClientRect(h, &rc);
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
      FillRect(hdc, &rc, blue);
      DeleteObject(blue);
    } else {
      Graphics g(hdc);
      g.SetSmoothingMode(SmoothingModeHighQuality);
      g.SetPixelOffsetMode(PixelOffsetModeHalf);
      g.Clear(Color(255, 255, 255));
      SolidBrush red(Color(255, 255, 0, 0));
      g.FillRectangle(&red, 10, 10, 40, 30);
      LinearGradientBrush grad(Rect(0, 60, 200, 20), Color(255, 0, 0, 0), Color(255, 255, 255, 255),
                               LinearGradientModeHorizontal);
      g.FillRectangle(&grad, 0, 60, 200, 20);
      Font font(u"Tahoma", 16, FontStyleRegular, UnitPixel);
      EXPECT_EQ(font.GetLastStatus(), Ok);
      SolidBrush black(Color(255, 0, 0, 0));
      g.DrawString(u"Hello World", -1, &font, RectF(10, 90, 180, 30), nullptr, &black);
      g.SetInterpolationMode(InterpolationModeNearestNeighbor);
      g.DrawImage(dot, 60, 10, 16, 16);
      g.DrawImage(green, 90, 10);  // 16 pixels at 192 dpi: 8 pixels here
      GraphicsState s = g.Save();
      g.TranslateTransform(120, 10);
      g.SetClip(RectF(0, 0, 10, 10));
      g.FillRectangle(&red, 0, 0, 30, 30);  // clipped to 10 x 10 at (120, 10)
      g.Restore(s);
      g.FillRectangle(&black, 0, 140, 2, 2);  // the transform and clip are gone again
    }
    EndPaint(h, &ps);
    return true;
  };
  HWND top = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 50, 50, 200, 160);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, top, 150, 100, 40, 40, 7);
  ASSERT_TRUE(child);
  std::string path = tempPng("window");
  ASSERT_TRUE(qxwinSaveWindowPNG(top, path.c_str()));
  Picture pic;
  ASSERT_TRUE(pic.load(path));
  ASSERT_EQ(pic.w, 200u);
  ASSERT_EQ(pic.h, 160u);

  auto px = pic.at(30, 25);
  EXPECT_EQ(px.r, 255);
  EXPECT_EQ(px.g, 0);
  EXPECT_EQ(pic.at(5, 5).g, 255);  // white background
  EXPECT_EQ(pic.at(49, 39).r, 255);
  EXPECT_EQ(pic.at(50, 25).g, 255);  // just outside the rectangle

  int last = -1;
  for (unsigned x = 5; x < 200; x += 20) {  // the gradient brightens from left to right
    int v = pic.at(x, 70).r;
    EXPECT_GT(v, last);
    last = v;
  }
  EXPECT_LT(pic.at(2, 70).r, 10);
  EXPECT_GT(pic.at(197, 70).r, 245);

  int dark = 0;
  for (unsigned y = 90; y < 120; ++y)
    for (unsigned x = 10; x < 190; ++x) dark += pic.at(x, y).r < 100;
  EXPECT_GT(dark, 60);  // the text left dark pixels
  int darkLeft = 0;
  for (unsigned y = 90; y < 120; ++y)
    for (unsigned x = 150; x < 190; ++x) darkLeft += pic.at(x, y).r < 100;
  EXPECT_LT(darkLeft, dark);

  EXPECT_EQ(pic.at(62, 15).r, 255);  // left half of the picture red
  EXPECT_EQ(pic.at(73, 15).b, 255);  // right half blue
  EXPECT_EQ(pic.at(73, 15).r, 0);
  EXPECT_EQ(pic.at(93, 13).g, 255);  // green, drawn 8 x 8
  EXPECT_EQ(pic.at(99, 13).r, 255);
  EXPECT_EQ(pic.at(99, 13).g, 255);

  EXPECT_EQ(pic.at(125, 15).r, 255);  // clipped fill
  EXPECT_EQ(pic.at(125, 15).g, 0);
  EXPECT_EQ(pic.at(135, 15).g, 255);
  EXPECT_EQ(pic.at(1, 141).r, 0);

  EXPECT_EQ(pic.at(170, 120).b, 255);  // the child window on top
  EXPECT_EQ(pic.at(170, 120).r, 0);

  delete dot;
  delete green;
  DestroyWindow(top);
  if (!std::getenv("QXWIN_KEEP_PICTURES")) std::remove(path.c_str());
  dlclose(lib);
}

TEST(Painting, MeasureStringGrowsWithTextAndFontSize) {
  GdiplusSession gdip;
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  Graphics g(screen);
  Font small(u"Segoe UI", 12, FontStyleRegular, UnitPixel);
  Font large(u"Segoe UI", 24, FontStyleRegular, UnitPixel);
  auto width = [&](const Font& f, const char16_t* s) {
    RectF out;
    EXPECT_EQ(g.MeasureString(s, -1, &f, PointF(0, 0), &out), Ok);
    return out;
  };
  RectF a = width(small, u"Hello"), b = width(small, u"Hello, world"),
        c = width(large, u"Hello, world");
  EXPECT_GT(a.Width, 10);
  EXPECT_GT(b.Width, a.Width);
  EXPECT_GT(c.Width, b.Width * 1.8f);
  EXPECT_GT(c.Height, b.Height * 1.8f);
  RectF wrapped;
  g.MeasureString(u"one two three four five six", -1, &small, RectF(0, 0, 60, 1000), nullptr,
                  &wrapped);
  EXPECT_GT(wrapped.Height, b.Height * 2);  // wraps into several lines
  EXPECT_LE(wrapped.Width, 60);
  Font missing(u"No Such Family Anywhere", 12, FontStyleRegular, UnitPixel);
  EXPECT_EQ(missing.GetLastStatus(), FontFamilyNotFound);
  FontFamily tahoma(u"Tahoma");
  EXPECT_EQ(tahoma.GetLastStatus(), Ok);
  // The styles a family has: DejaVu Sans (Verdana's stand-in) regular, bold and oblique;
  // the dialog face regular and bold only when it is its own files.
  FontFamily verdana(u"Verdana");
  EXPECT_TRUE(verdana.IsStyleAvailable(FontStyleRegular));
  EXPECT_TRUE(verdana.IsStyleAvailable(FontStyleBold));
  EXPECT_TRUE(verdana.IsStyleAvailable(FontStyleBoldItalic));
  FontFamily none(u"No Such Family Anywhere");
  EXPECT_EQ(none.GetLastStatus(), FontFamilyNotFound);
  EXPECT_FALSE(none.IsStyleAvailable(FontStyleBold));
  EXPECT_EQ(none.GetLastStatus(), InvalidParameter);

  LOGFONTW lf;
  ASSERT_EQ(small.GetLogFontW(&g, &lf), Ok);
  EXPECT_EQ(lf.lfHeight, -12);
  HFONT hf = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(screen, hf);
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(screen, &tm));
  EXPECT_GE(tm.tmHeight, 12);
  EXPECT_GT(tm.tmAscent, tm.tmDescent);
  SIZE ext;
  ASSERT_TRUE(GetTextExtentPoint32W(screen, u"Hello", 5, &ext));
  EXPECT_NEAR(ext.cx, a.Width - 4, 3);  // GDI measures without the GDI+ padding
  SelectObject(screen, old);
  DeleteObject(hf);
  ReleaseDC(nullptr, screen);
}

// A window DC kept across a resize or the window's destruction stays valid and never draws
// into freed memory (AddressSanitizer watches this); once the window is gone its DC draws
// nothing, as a DC of a destroyed window does on Windows.
TEST(Painting, WindowDcOutlivesResizeAndDestruction) {
  HWND hwnd = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 40, 30);
  HDC kept = GetDC(hwnd);
  ASSERT_NE(kept, nullptr);
  ASSERT_TRUE(MoveWindow(hwnd, 0, 0, 80, 60, TRUE));
  HDC fresh = GetDC(hwnd);  // the picture of the new size replaces the old one
  ASSERT_NE(fresh, nullptr);
  ReleaseDC(hwnd, fresh);
  RECT r{0, 0, 10, 10};
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  EXPECT_NE(FillRect(kept, &r, black), 0);
  EXPECT_EQ(GetPixel(kept, 5, 5), RGB(0, 0, 0));
  ASSERT_TRUE(DestroyWindow(hwnd));
  r = RECT{10, 10, 20, 20};
  FillRect(kept, &r, black);
  EXPECT_EQ(GetPixel(kept, 15, 15), CLR_INVALID);
  EXPECT_EQ(ReleaseDC(hwnd, kept), 1);
}

// A DC from GetDC follows its window: drawn after a move it lands at the new place, after a
// resize it reaches the new size, and while the window is hidden nothing is drawn. Checked
// through a DC of the parent, which sees the child's pixels where the child is now.
TEST(Painting, WindowDcFollowsItsWindow) {
  HWND top = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 200, 100);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, top, 10, 10, 20, 20);
  HDC kept = GetDC(child);
  HDC parent = GetDC(top);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(parent, nullptr);
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT all{0, 0, 200, 100};
  RECT big{0, 0, 60, 60};
  auto fill = [&](HDC dc, HBRUSH b, RECT r) { FillRect(dc, &r, b); };

  ASSERT_TRUE(MoveWindow(child, 100, 30, 50, 40, FALSE));
  fill(parent, white, all);
  fill(kept, black, big);
  struct Probe {
    int x, y;
    COLORREF expected;
  };
  for (Probe p : {Probe{105, 35, RGB(0, 0, 0)}, Probe{149, 69, RGB(0, 0, 0)},
                  Probe{150, 50, RGB(255, 255, 255)}, Probe{15, 15, RGB(255, 255, 255)}})
    EXPECT_EQ(GetPixel(parent, p.x, p.y), p.expected) << p.x << "," << p.y;
  EXPECT_EQ(GetPixel(kept, 49, 39), RGB(0, 0, 0));  // the child's own corner, in its terms

  ShowWindow(child, SW_HIDE);
  fill(parent, white, all);
  fill(kept, black, big);
  EXPECT_EQ(GetPixel(parent, 105, 35), RGB(255, 255, 255));
  ShowWindow(child, SW_SHOW);
  fill(kept, black, big);
  EXPECT_EQ(GetPixel(parent, 105, 35), RGB(0, 0, 0));

  ReleaseDC(child, kept);
  ReleaseDC(top, parent);
  DestroyWindow(top);
}

TEST(Painting, MemoryDcBitmapsAndBlits) {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 20, 10);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT all{0, 0, 20, 10}, left{0, 0, 10, 10};
  FillRect(mem, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  FillRect(mem, &left, green);
  EXPECT_FALSE(DeleteObject(bmp));  // still selected
  EXPECT_EQ(GetPixel(mem, 3, 3), RGB(0, 200, 0));
  EXPECT_EQ(GetPixel(mem, 15, 3), RGB(255, 255, 255));
  InvertRect(mem, &left);
  EXPECT_EQ(GetPixel(mem, 3, 3), RGB(255, 55, 255));

  // a bottom-up DIB section: row 0 of its memory is the bottom row of the picture
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = 4;
  bi.bmiHeader.biHeight = 2;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  auto* px = static_cast<uint32_t*>(bits);
  for (int i = 0; i < 4; ++i) {
    px[i] = 0xFF0000FF;  // bottom row blue
    px[4 + i] = 0xFFFF0000;  // top row red
  }
  HDC dibDc = CreateCompatibleDC(screen);
  HGDIOBJ oldDib = SelectObject(dibDc, dib);
  EXPECT_TRUE(BitBlt(mem, 10, 0, 4, 2, dibDc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mem, 11, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 11, 1), RGB(0, 0, 255));
  SetPixel(dibDc, 0, 0, RGB(0, 255, 0));  // top-left: the last row in memory
  EXPECT_EQ(px[4] & 0xFFFFFF, 0x00FF00u);

  SelectObject(dibDc, oldDib);
  DeleteDC(dibDc);
  EXPECT_TRUE(DeleteObject(dib));
  SelectObject(mem, old);
  EXPECT_TRUE(DeleteObject(bmp));
  DeleteObject(green);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

// The foreground mix mode combines pens and brush interiors with what is there, bit by bit:
// drawing the same line twice with R2_XORPEN or R2_NOT leaves the picture as it was.
TEST(Painting, LinesAndShapesFollowTheMixMode) {
  MemoryCanvas canvas(20, 10);
  HDC mem = canvas.mem;
  RECT all{0, 0, 20, 10};
  HBRUSH ground = CreateSolidBrush(RGB(0x30, 0x60, 0x90));
  FillRect(mem, &all, ground);
  HGDIOBJ oldPen = SelectObject(mem, GetStockObject(DC_PEN));
  SetDCPenColor(mem, RGB(0xF0, 0x0F, 0x55));

  struct Case {
    int rop2;
    COLORREF once;  // pixel on the line after one pass over the ground
  } cases[] = {
      {R2_COPYPEN, RGB(0xF0, 0x0F, 0x55)},
      {R2_XORPEN, RGB(0x30 ^ 0xF0, 0x60 ^ 0x0F, 0x90 ^ 0x55)},
      {R2_NOT, RGB(0xCF, 0x9F, 0x6F)},
      {R2_MASKPEN, RGB(0x30 & 0xF0, 0x60 & 0x0F, 0x90 & 0x55)},
      {R2_MERGEPEN, RGB(0x30 | 0xF0, 0x60 | 0x0F, 0x90 | 0x55)},
      {R2_NOTXORPEN, RGB(0xFF & ~(0x30 ^ 0xF0), 0xFF & ~(0x60 ^ 0x0F), 0xFF & ~(0x90 ^ 0x55))},
      {R2_NOP, RGB(0x30, 0x60, 0x90)},
      {R2_BLACK, RGB(0, 0, 0)},
      {R2_WHITE, RGB(0xFF, 0xFF, 0xFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rop2);
    FillRect(mem, &all, ground);
    EXPECT_EQ(SetROP2(mem, c.rop2), R2_COPYPEN);  // the previous mode
    MoveToEx(mem, 2, 4, nullptr);
    LineTo(mem, 12, 4);
    EXPECT_EQ(GetPixel(mem, 5, 4), c.once);
    EXPECT_EQ(GetPixel(mem, 5, 6), RGB(0x30, 0x60, 0x90));  // off the line: untouched
    EXPECT_EQ(GetPixel(mem, 12, 4), RGB(0x30, 0x60, 0x90));  // the end point is not drawn
    SetROP2(mem, R2_COPYPEN);
  }

  // a rubber band: the same rectangle outline drawn twice with R2_NOT disappears
  FillRect(mem, &all, ground);
  SetROP2(mem, R2_NOT);
  HGDIOBJ oldBrush = SelectObject(mem, GetStockObject(NULL_BRUSH));
  Rectangle(mem, 1, 1, 15, 8);
  EXPECT_EQ(GetPixel(mem, 1, 3), RGB(0xCF, 0x9F, 0x6F));
  EXPECT_EQ(GetPixel(mem, 5, 4), RGB(0x30, 0x60, 0x90));  // no interior with a null brush
  Rectangle(mem, 1, 1, 15, 8);
  EXPECT_EQ(GetPixel(mem, 1, 3), RGB(0x30, 0x60, 0x90));

  // brush interiors mix as well
  SetROP2(mem, R2_XORPEN);
  HBRUSH mixer = CreateSolidBrush(RGB(0xFF, 0x00, 0x0F));
  SelectObject(mem, mixer);
  SelectObject(mem, GetStockObject(NULL_PEN));
  Rectangle(mem, 0, 0, 20, 10);
  EXPECT_EQ(GetPixel(mem, 5, 4), RGB(0x30 ^ 0xFF, 0x60, 0x90 ^ 0x0F));

  // a mode outside the sixteen is refused and leaves the DC as it was
  SetLastError(0);
  EXPECT_EQ(SetROP2(mem, 17), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(SetROP2(mem, R2_COPYPEN), R2_XORPEN);

  SelectObject(mem, oldBrush);
  SelectObject(mem, oldPen);
  DeleteObject(mixer);
  DeleteObject(ground);
}

// A one-pixel pen draws its style's dashes; a wider one draws solid.
TEST(Painting, PenStylesDrawDashes) {
  MemoryCanvas canvas(60, 10);
  HDC mem = canvas.mem;
  RECT all{0, 0, 60, 10};
  struct Case {
    int style, width;
    const char* row;  // pixels 0..29 of the line from x = 0: '#' drawn, '.' not
  } cases[] = {
      {PS_SOLID, 1, "##############################"},
      {PS_DASH, 1, "##################......######"},
      {PS_DOT, 1, "###...###...###...###...###..."},
      {PS_DASHDOT, 1, "#########......###......#######"},
      {PS_DASHDOTDOT, 1, "#########...###...###...#########"},
      {PS_DASH, 2, "##############################"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style * 10 + c.width);
    FillRect(mem, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HPEN pen = CreatePen(c.style, c.width, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(mem, pen);
    MoveToEx(mem, 0, 4, nullptr);
    LineTo(mem, 50, 4);
    std::string row;
    for (int x = 0; x < 30; ++x) row += GetPixel(mem, x, 4) == RGB(0, 0, 0) ? '#' : '.';
    EXPECT_EQ(row, std::string(c.row).substr(0, 30));
    SelectObject(mem, oldPen);
    DeleteObject(pen);
  }
}

// A row of a memory DC as text: '#' where the pixel is black, '.' where white, '?' else.
std::string rowOf(HDC dc, int y, int from, int to) {
  std::string row;
  for (int x = from; x < to; ++x) {
    const COLORREF c = GetPixel(dc, x, y);
    row += c == RGB(0, 0, 0) ? '#' : (c == RGB(255, 255, 255) ? '.' : '?');
  }
  return row;
}

// GDI draws whole pixels: an ellipse has no edge shades, and its pixels are the ones whose
// centres lie inside the ellipse through the centres of its border pixels.
TEST(Painting, GdiShapesHaveNoAntialiasing) {
  MemoryCanvas canvas(40, 30);
  HDC mem = canvas.mem;
  RECT all{0, 0, 40, 30};
  FillRect(mem, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ oldBrush = SelectObject(mem, GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(mem, GetStockObject(BLACK_PEN));
  ASSERT_TRUE(Ellipse(mem, 3, 2, 36, 27));
  // The closed form: centre and half axes of the outline through the border pixels' centres.
  const double cx = (3 + 36) / 2.0, cy = (2 + 27) / 2.0, ax = (36 - 3 - 1) / 2.0,
               ay = (27 - 2 - 1) / 2.0;
  // Pixels this close to the outline may go either way; farther ones must follow it.
  constexpr double kEdgeBand = 0.08;
  int shaded = 0, wrong = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const COLORREF c = GetPixel(mem, x, y);
      if (c != RGB(0, 0, 0) && c != RGB(255, 255, 255)) ++shaded;
      const double u = (x + 0.5 - cx) / (ax + 0.5), v = (y + 0.5 - cy) / (ay + 0.5);
      const double d = u * u + v * v;
      if (d < 1 - kEdgeBand && c != RGB(0, 0, 0)) ++wrong;
      if (d > 1 + kEdgeBand && c != RGB(255, 255, 255)) ++wrong;
    }
  EXPECT_EQ(shaded, 0);
  EXPECT_EQ(wrong, 0);
  SelectObject(mem, oldPen);
  SelectObject(mem, oldBrush);
}

// A wide pen is centred on the rectangle's outline (the centres of its border pixels);
// PS_INSIDEFRAME keeps it inside the rectangle.
TEST(Painting, WidePensAreCentredUnlessInsideFrame) {
  MemoryCanvas canvas(40, 40);
  HDC mem = canvas.mem;
  RECT all{0, 0, 40, 40};
  HGDIOBJ oldBrush = SelectObject(mem, GetStockObject(NULL_BRUSH));
  struct Case {
    int style;
    const char* row;  // row 20, pixels 5..34, of Rectangle(10, 10, 30, 30) with a 5-pixel pen
  } cases[] = {
      {PS_SOLID, "...#####..............#####..."},  // 8..12 and 27..31
      {PS_INSIDEFRAME, ".....#####..........#####....."},  // 10..14 and 25..29
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    FillRect(mem, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HPEN pen = CreatePen(c.style, 5, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(mem, pen);
    ASSERT_TRUE(Rectangle(mem, 10, 10, 30, 30));
    EXPECT_EQ(rowOf(mem, 20, 5, 35), c.row);
    SelectObject(mem, oldPen);
    DeleteObject(pen);
  }
  SelectObject(mem, oldBrush);
}

// A geometric pen (wider than a pixel) ends in half discs centred on both end points; a
// one-pixel pen leaves the end point out.
TEST(Painting, GeometricPensHaveRoundEnds) {
  MemoryCanvas canvas(60, 40);
  HDC mem = canvas.mem;
  RECT all{0, 0, 60, 40};
  FillRect(mem, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HPEN pen = CreatePen(PS_SOLID, 9, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(mem, pen);
  MoveToEx(mem, 10, 20, nullptr);
  LineTo(mem, 40, 20);
  // Closed form: the pixels whose centres lie within 4.5 of the segment between the centres
  // of the end pixels; those near that border may go either way.
  constexpr double kEdgeBand = 0.3;
  int wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double along = std::clamp(px, 10.5, 40.5);
      const double d = std::hypot(px - along, py - 20.5);
      const COLORREF c = GetPixel(mem, x, y);
      if (d < 4.5 - kEdgeBand && c != RGB(0, 0, 0)) ++wrong;
      if (d > 4.5 + kEdgeBand && c != RGB(255, 255, 255)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(GetPixel(mem, 6, 16), RGB(255, 255, 255)) << "a square end would cover the corner";
  EXPECT_EQ(GetPixel(mem, 44, 20), RGB(0, 0, 0)) << "the end point is inside the end disc";
  SelectObject(mem, oldPen);
  DeleteObject(pen);
}

// A GDI+ pen whose two ends differ: a round start and a flat end. Closed form: the pixels
// within half the width of the segment, plus the disc at the start; nothing past the end.
// A translucent pen covers the start disc and the stroke once, not twice.
TEST(Painting, GdiplusPensCapEachEndOfALineOnItsOwn) {
  MemoryCanvas canvas(60, 40);
  HDC mem = canvas.mem;
  RECT all{0, 0, 60, 40};
  FillRect(mem, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  {
    Graphics g(mem);
    Pen pen(Color(255, 0, 0, 0), 10);
    ASSERT_EQ(pen.SetStartCap(LineCapRound), Ok);
    ASSERT_EQ(g.DrawLine(&pen, 15.0f, 20.0f, 45.0f, 20.0f), Ok);
  }
  constexpr double kEdgeBand = 0.75;  // anti-aliased border pixels go either way
  int wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = px > 45 ? 1e9 : std::hypot(px - std::max(px, 15.0), py - 20);
      const bool black = GetPixel(mem, x, y) == RGB(0, 0, 0);
      const bool white = GetPixel(mem, x, y) == RGB(255, 255, 255);
      if (d < 5 - kEdgeBand && !black) ++wrong;
      if (d > 5 + kEdgeBand && px > 45 + kEdgeBand && !white) ++wrong;
      if (d > 5 + kEdgeBand && px <= 45 && !white) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(GetPixel(mem, 11, 20), RGB(0, 0, 0)) << "the round start reaches back";
  EXPECT_EQ(GetPixel(mem, 47, 20), RGB(255, 255, 255)) << "the flat end stops at the end";

  FillRect(mem, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  {
    Graphics g(mem);
    Pen pen(Color(128, 0, 0, 0), 10);
    pen.SetStartCap(LineCapRound);
    g.DrawLine(&pen, 15.0f, 20.0f, 45.0f, 20.0f);
  }
  // Inside the start disc and on the stroke alike: one coat of half black.
  EXPECT_EQ(GetPixel(mem, 16, 20), GetPixel(mem, 30, 20));
  EXPECT_EQ(GetPixel(mem, 12, 20), GetPixel(mem, 30, 20));
}

// StretchBlt mirrors when the signs of the extents differ; a negative extent runs backwards
// from its origin pixel (the usual mirror is StretchBlt(dst, w - 1, 0, -w, ...)).
TEST(Painting, StretchBltMirrorsWithNegativeExtents) {
  MemoryCanvas src(4, 4), dst(8, 8);
  const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9)};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) SetPixel(src.mem, i, j, colours[(i + j) % 4]);
  struct Case {
    int x, y, w, h, sx, sy, sw, sh;
  } cases[] = {
      {0, 0, 4, 4, 0, 0, 4, 4},  {3, 0, -4, 4, 0, 0, 4, 4},  {0, 3, 4, -4, 0, 0, 4, 4},
      {0, 0, 4, 4, 3, 0, -4, 4}, {3, 3, -4, -4, 0, 0, 4, 4}, {3, 0, -4, 4, 3, 0, -4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " from "
                                    << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh);
    ASSERT_TRUE(StretchBlt(dst.mem, c.x, c.y, c.w, c.h, src.mem, c.sx, c.sy, c.sw, c.sh, SRCCOPY));
    // Independently: the k-th destination pixel from the origin along each axis is the k-th
    // source pixel from the source origin, each counted in its own direction.
    for (int k = 0; k < 4; ++k)
      for (int m = 0; m < 4; ++m) {
        const int dx = c.w > 0 ? c.x + k : c.x - k, dy = c.h > 0 ? c.y + m : c.y - m;
        const int ux = c.sw > 0 ? c.sx + k : c.sx - k, uy = c.sh > 0 ? c.sy + m : c.sy - m;
        EXPECT_EQ(GetPixel(dst.mem, dx, dy), GetPixel(src.mem, ux, uy)) << k << "," << m;
      }
  }
}

// AlphaBlend blends into the destination's alpha as into its colours: the covered share
// (source alpha times constant alpha) of the source plus the rest of the destination.
TEST(Painting, AlphaBlendBlendsTheDestinationAlpha) {
  HDC screen = GetDC(nullptr);
  auto dib = [&](int alpha, uint32_t rgb, HDC* dc, HBITMAP* bmp) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 2;
    bi.bmiHeader.biHeight = -2;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    *bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<uint32_t*>(bits);
    for (int i = 0; i < 4; ++i) px[i] = (uint32_t(alpha) << 24) | rgb;  // premultiplied
    *dc = CreateCompatibleDC(screen);
    SelectObject(*dc, *bmp);
    return px;
  };
  struct Case {
    int srcAlpha;  // the source holds grey 0x40 premultiplied by this alpha
    int constant;
    bool perPixel;
    int dstAlpha;  // the destination holds blue 0xC0 premultiplied by this alpha
  } cases[] = {{128, 255, true, 0},
               {128, 255, true, 200},
               {255, 100, false, 0},
               {64, 128, true, 100},
               {255, 255, true, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.srcAlpha << " " << c.constant << " " << c.dstAlpha);
    HDC sdc, ddc;
    HBITMAP sbmp, dbmp;
    const uint32_t grey = 0x40 * c.srcAlpha / 255;
    dib(c.srcAlpha, grey << 16 | grey << 8 | grey, &sdc, &sbmp);
    const uint32_t blue = 0xC0 * c.dstAlpha / 255;
    uint32_t* out = dib(c.dstAlpha, blue, &ddc, &dbmp);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, BYTE(c.constant), BYTE(c.perPixel ? AC_SRC_ALPHA : 0)};
    ASSERT_TRUE(AlphaBlend(ddc, 0, 0, 2, 2, sdc, 0, 0, 2, 2, bf));
    // The documented blend, in real numbers.
    const double ca = c.constant / 255.0;
    const double covered = (c.perPixel ? c.srcAlpha / 255.0 : 1.0) * ca;
    auto blend = [&](double s, double d) { return s * ca + d * (1 - covered); };
    constexpr double kRounding = 1.5;  // integer steps of the blend, up to one per product
    EXPECT_NEAR(double(out[0] >> 24), blend(c.srcAlpha, c.dstAlpha), kRounding);
    EXPECT_NEAR(double(out[0] & 0xFF), blend(grey, blue), kRounding);
    EXPECT_NEAR(double((out[0] >> 8) & 0xFF), blend(grey, 0), kRounding);
    DeleteDC(sdc);
    DeleteDC(ddc);
    DeleteObject(sbmp);
    DeleteObject(dbmp);
  }
  ReleaseDC(nullptr, screen);
}

TEST(Painting, GraphicsOnABitmapClipsExcludesAndDrawsPolygons) {
  GdiplusSession gdip;
  Bitmap target(40, 40, PixelFormat32bppARGB);
  {
    Graphics g(&target);
    g.Clear(Color(255, 255, 255, 255));
    g.ExcludeClip(Rect(10, 10, 20, 20));
    SolidBrush blue(Color(255, 0, 0, 255));
    g.FillRectangle(&blue, 0, 0, 40, 40);
    RectF bounds;
    g.GetClipBounds(&bounds);
    EXPECT_EQ(bounds.Width, 40);
    g.ResetClip();
    SolidBrush red(Color(255, 255, 0, 0));
    PointF tri[3] = {PointF(10, 10), PointF(30, 10), PointF(10, 30)};
    g.FillPolygon(&red, tri, 3);
    SolidBrush half(Color(128, 0, 0, 0));
    g.FillRectangle(&half, 35, 35, 5, 5);
  }
  Color c;
  target.GetPixel(2, 2, &c);
  EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
  target.GetPixel(25, 25, &c);
  EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);  // excluded, and outside the triangle
  target.GetPixel(13, 13, &c);
  EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
  target.GetPixel(37, 37, &c);
  EXPECT_NEAR(c.GetB(), 127, 2);  // half black over blue
  EXPECT_EQ(c.GetA(), 255);
}

// Pen caps and alignment are drawn as set, or refused; the bounds of a path take the pen
// and the matrix into account.
TEST(Painting, PenCapsAlignmentAndPathBounds) {
  GdiplusSession session;
  Bitmap target(40, 20, PixelFormat32bppARGB);
  Graphics g(&target);
  g.Clear(Color(255, 255, 255, 255));
  Pen pen(Color(255, 255, 0, 0), 4);
  Color c;

  pen.SetLineCap(LineCapSquare, LineCapSquare, DashCapFlat);
  EXPECT_EQ(g.DrawLine(&pen, 10, 10, 20, 10), Ok);
  target.GetPixel(9, 10, &c);  // the square cap reaches past the start
  EXPECT_EQ(c.GetValue(), 0xFFFF0000u);

  // a cap of another kind draws nothing and says so, at either end
  for (auto [start, end] :
       {std::pair{LineCapFlat, LineCapTriangle}, std::pair{LineCapTriangle, LineCapTriangle}}) {
    pen.SetLineCap(start, end, DashCapFlat);
    EXPECT_EQ(g.DrawLine(&pen, 10, 16, 30, 16), NotImplemented);
    target.GetPixel(20, 16, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
  }
  // different caps at the two ends are each drawn (GdiplusPensCapEachEndOfALineOnItsOwn)
  pen.SetLineCap(LineCapFlat, LineCapRound, DashCapFlat);
  EXPECT_EQ(g.DrawLine(&pen, 10, 16, 30, 16), Ok);
  target.GetPixel(31, 16, &c);  // the round end reaches past the end
  EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
  target.GetPixel(9, 16, &c);  // the flat start does not
  EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
  pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
  EXPECT_EQ(pen.SetAlignment(PenAlignmentInset), NotImplemented);
  EXPECT_EQ(pen.SetAlignment(PenAlignmentCenter), Ok);

  GraphicsPath path;
  path.AddRectangle(RectF(10, 10, 20, 10));
  RectF b;
  ASSERT_EQ(path.GetBounds(&b), Ok);
  EXPECT_FLOAT_EQ(b.X, 10);
  EXPECT_FLOAT_EQ(b.Width, 20);
  ASSERT_EQ(path.GetBounds(&b, nullptr, &pen), Ok);  // half the pen on each side
  EXPECT_FLOAT_EQ(b.X, 8);
  EXPECT_FLOAT_EQ(b.Y, 8);
  EXPECT_FLOAT_EQ(b.Width, 24);
  EXPECT_FLOAT_EQ(b.Height, 14);
  Matrix twice(2, 0, 0, 2, 5, 0);
  ASSERT_EQ(path.GetBounds(&b, &twice), Ok);
  EXPECT_FLOAT_EQ(b.X, 25);
  EXPECT_FLOAT_EQ(b.Width, 40);
  EXPECT_FLOAT_EQ(b.Height, 20);
}

// Bitmaps without alpha start opaque black and stay opaque whatever is drawn on them;
// bitmaps with alpha start transparent and keep what is drawn.
TEST(Painting, NewBitmapsStartAndStayOpaqueWithoutAlpha) {
  GdiplusSession gdip;
  struct Case {
    PixelFormat format;
    ARGB fresh;  // a pixel of the new bitmap
    BYTE alphaAfter;  // alpha after a half-transparent fill
    BYTE alphaCleared;  // alpha after clearing to transparent
  } cases[] = {
      {PixelFormat24bppRGB, 0xFF000000, 255, 255},
      {PixelFormat32bppRGB, 0xFF000000, 255, 255},
      {PixelFormat32bppARGB, 0x00000000, 128, 0},
      {PixelFormat32bppPARGB, 0x00000000, 128, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Bitmap bmp(4, 4, c.format);
    Color px;
    ASSERT_EQ(bmp.GetPixel(1, 1, &px), Ok);
    EXPECT_EQ(px.GetValue(), c.fresh);
    {
      Graphics g(&bmp);
      SolidBrush half(Color(128, 255, 0, 0));
      ASSERT_EQ(g.Clear(Color(0, 0, 0, 0)), Ok);
      ASSERT_EQ(g.FillRectangle(&half, 0, 0, 2, 4), Ok);
    }
    ASSERT_EQ(bmp.GetPixel(0, 0, &px), Ok);
    EXPECT_EQ(px.GetA(), c.alphaAfter);
    EXPECT_NEAR(px.GetR(), c.alphaAfter == 255 ? 128 : 255, 1) << "over black when opaque";
    ASSERT_EQ(bmp.GetPixel(3, 0, &px), Ok);
    EXPECT_EQ(px.GetA(), c.alphaCleared);
  }
}

TEST(Painting, LockBitsOn24BitBitmapsPadsRowsAndWritesBack) {
  GdiplusSession gdip;
  Bitmap bmp(5, 3, PixelFormat24bppRGB);
  bmp.SetPixel(1, 0, Color(255, 1, 2, 3));
  Rect all(0, 0, 5, 3);
  BitmapData data{};
  ASSERT_EQ(bmp.LockBits(&all, ImageLockModeRead | ImageLockModeWrite, PixelFormat24bppRGB, &data),
            Ok);
  EXPECT_EQ(data.Stride, 16) << "5 pixels of 3 bytes padded to a multiple of 4";
  auto* bytes = static_cast<BYTE*>(data.Scan0);
  EXPECT_EQ(bytes[3], 3);  // blue, green, red of pixel (1, 0)
  EXPECT_EQ(bytes[5], 1);
  BYTE* p = bytes + data.Stride + 2 * 3;  // pixel (2, 1)
  p[0] = 10;
  p[1] = 20;
  p[2] = 30;
  EXPECT_EQ(bmp.UnlockBits(&data), Ok);
  Color c;
  bmp.GetPixel(2, 1, &c);
  EXPECT_EQ(c.GetR(), 30);
  EXPECT_EQ(c.GetG(), 20);
  EXPECT_EQ(c.GetB(), 10);
  EXPECT_EQ(c.GetA(), 255);
}

// With ImageLockModeUserInputBuf the caller's own rows are filled and read back.
TEST(Painting, LockBitsIntoTheCallersBuffer) {
  GdiplusSession gdip;
  for (PixelFormat format : {PixelFormat32bppARGB, PixelFormat24bppRGB}) {
    SCOPED_TRACE(format);
    Bitmap bmp(4, 2, format);
    bmp.SetPixel(1, 1, Color(255, 10, 20, 30));
    const int bpp = format == PixelFormat24bppRGB ? 3 : 4;
    std::vector<BYTE> rows(2 * 20, 0xEE);  // a stride of 20 bytes, wider than the rows
    BitmapData data{};
    data.Scan0 = rows.data();
    data.Stride = 20;
    Rect all(0, 0, 4, 2);
    ASSERT_EQ(bmp.LockBits(&all, ImageLockModeRead | ImageLockModeWrite | ImageLockModeUserInputBuf,
                           format, &data),
              Ok);
    EXPECT_EQ(data.Scan0, rows.data());
    EXPECT_EQ(data.Stride, 20);
    EXPECT_EQ(data.Width, 4u);
    BYTE* p = rows.data() + 20 + 1 * bpp;  // pixel (1, 1): blue, green, red
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 10);
    EXPECT_EQ(rows[19], 0xEE);  // past the row: not touched
    BYTE* q = rows.data() + 2 * bpp;  // pixel (2, 0)
    q[0] = 7, q[1] = 8, q[2] = 9;
    if (bpp == 4) q[3] = 255;
    ASSERT_EQ(bmp.UnlockBits(&data), Ok);
    Color c;
    bmp.GetPixel(2, 0, &c);
    EXPECT_EQ(c.GetValue(), 0xFF090807u);
  }

  // a buffer narrower than the rows is refused
  Bitmap bmp(4, 2, PixelFormat32bppARGB);
  std::vector<BYTE> small(2 * 8);
  BitmapData data{};
  data.Scan0 = small.data();
  data.Stride = 8;
  EXPECT_EQ(bmp.LockBits(nullptr, ImageLockModeRead | ImageLockModeUserInputBuf,
                         PixelFormat32bppARGB, &data),
            InvalidParameter);
}

TEST(Painting, CursorFromAnArgbBitmap) {
  BITMAPV5HEADER h{};
  h.bV5Size = sizeof h;
  h.bV5Width = 4;
  h.bV5Height = -4;
  h.bV5Planes = 1;
  h.bV5BitCount = 32;
  h.bV5Compression = BI_BITFIELDS;
  h.bV5RedMask = 0x00FF0000;
  h.bV5GreenMask = 0x0000FF00;
  h.bV5BlueMask = 0x000000FF;
  h.bV5AlphaMask = 0xFF000000;
  HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(colour, nullptr);
  for (int i = 0; i < 16; ++i) static_cast<uint32_t*>(bits)[i] = 0x80FF0000;
  HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
  ASSERT_NE(mask, nullptr);
  ICONINFO ii{FALSE, 2, 3, mask, colour};
  HCURSOR cursor = CreateIconIndirect(&ii);
  ASSERT_NE(cursor, nullptr);
  DeleteObject(mask);  // the cursor keeps its own copies
  DeleteObject(colour);
  ICONINFO back{};
  ASSERT_TRUE(GetIconInfo(cursor, &back));
  EXPECT_EQ(back.xHotspot, 2u);
  EXPECT_EQ(back.yHotspot, 3u);
  BITMAP bm;
  ASSERT_TRUE(GetObjectW(back.hbmColor, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(static_cast<uint32_t*>(bm.bmBits)[5], 0x80FF0000u);
  DeleteObject(back.hbmColor);
  DeleteObject(back.hbmMask);
  SetCursor(cursor);
  EXPECT_EQ(GetCursor(), cursor);
  EXPECT_TRUE(DestroyCursor(cursor));
  EXPECT_FALSE(DestroyCursor(cursor));
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

TEST(Painting, NonClientAreaIsPaintedAndHitTested) {
  LogReset reset;
  messageHook() = [](HWND h, UINT msg, WPARAM w, LPARAM l, LRESULT* r) {
    switch (msg) {
      case WM_NCCALCSIZE: {  // a 5-pixel frame on every side
        RECT* rc =
            w ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : reinterpret_cast<RECT*>(l);
        InflateRect(rc, -5, -5);
        *r = 0;
        return true;
      }
      case WM_NCPAINT: {
        HDC dc = GetWindowDC(h);
        RECT all;
        GetWindowRect(h, &all);
        OffsetRect(&all, -all.left, -all.top);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, red);
        DeleteObject(red);
        ReleaseDC(h, dc);
        *r = 0;
        return true;
      }
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT c;
        GetClientRect(h, &c);
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &c, blue);
        DeleteObject(blue);
        EndPaint(h, &ps);
        *r = 0;
        return true;
      }
      default: return false;
    }
  };
  HWND w = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 200, 200, 40, 30);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 30);
  EXPECT_EQ(client.bottom, 20);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  EXPECT_EQ(origin.x, 205);

  std::string path = tempPng("nonclient");
  ASSERT_TRUE(qxwinSaveWindowPNG(w, path.c_str()));
  Picture pic;
  ASSERT_TRUE(pic.load(path));
  ASSERT_EQ(pic.w, 40u);
  EXPECT_EQ(pic.at(2, 2).r, 255);
  EXPECT_EQ(pic.at(20, 15).b, 255);
  EXPECT_EQ(pic.at(20, 15).r, 0);
  std::remove(path.c_str());

  messageLog().clear();
  qxwinInjectMouse(WM_MOUSEMOVE, 202, 202, 0);
  pumpMessages();
  TRACKMOUSEEVENT t{sizeof t, TME_LEAVE | TME_NONCLIENT, w, 0};
  EXPECT_TRUE(TrackMouseEvent(&t));
  qxwinInjectMouse(WM_LBUTTONDOWN, 202, 202, 0);
  pumpMessages();
  qxwinInjectMouse(WM_LBUTTONUP, 202, 202, 0);
  pumpMessages();
  qxwinInjectMouse(WM_LBUTTONDOWN, 210, 210, 0);
  pumpMessages();
  qxwinInjectMouse(WM_LBUTTONUP, 210, 210, 0);
  pumpMessages();
  auto nc = std::find_if(messageLog().begin(), messageLog().end(),
                         [&](auto& m) { return m.msg == WM_NCLBUTTONDOWN; });
  ASSERT_NE(nc, messageLog().end());
  EXPECT_EQ(nc->wParam, WPARAM(HTBORDER));
  EXPECT_EQ(LOWORD(nc->lParam), 202);  // screen coordinates
  auto down = std::find_if(messageLog().begin(), messageLog().end(),
                           [&](auto& m) { return m.msg == WM_LBUTTONDOWN; });
  ASSERT_NE(down, messageLog().end());
  EXPECT_EQ(LOWORD(down->lParam), 5);  // client coordinates
  EXPECT_EQ(countOf(w, WM_NCMOUSELEAVE), 1);  // moving into the client area left the frame

  // GetDCEx: DCX_WINDOW starts at the frame, no flags at the client area; clip regions are refused
  HDC whole = GetDCEx(w, nullptr, DCX_WINDOW | DCX_CACHE);
  ASSERT_NE(whole, nullptr);
  SetPixel(whole, 1, 1, RGB(0, 255, 0));
  ReleaseDC(w, whole);
  HDC inner = GetDCEx(w, nullptr, DCX_CACHE);
  ASSERT_NE(inner, nullptr);
  SetPixel(inner, 1, 1, RGB(0, 0, 255));  // window pixel (6, 6)
  ReleaseDC(w, inner);
  HDC frame = GetWindowDC(w);
  EXPECT_EQ(GetPixel(frame, 1, 1), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(frame, 6, 6), RGB(0, 0, 255));
  ReleaseDC(w, frame);
  HRGN rgn = CreateRectRgn(0, 0, 10, 10);
  SetLastError(0);
  EXPECT_EQ(GetDCEx(w, rgn, DCX_WINDOW | DCX_INTERSECTRGN), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  DeleteObject(rgn);
  DestroyWindow(w);
}

// Pictures whose header declares more pixels than any module picture has are refused
// before they are decoded, however small the file.
TEST(Painting, OversizedPicturesAreRefusedFromTheirHeader) {
  auto load = [](const std::vector<unsigned char>& png) {
    IStream* stream = SHCreateMemStream(png.data(), UINT(png.size()));
    Gdiplus::Bitmap bitmap(stream);
    stream->Release();
    return bitmap.GetLastStatus();
  };
  // 8192 x 4096 one-bit grey: 4 MB of bits, a few kilobytes compressed, 32 million pixels.
  std::vector<unsigned char> bits(8192 / 8 * 4096, 0), wide;
  ASSERT_EQ(lodepng::encode(wide, bits, 8192, 4096, LCT_GREY, 1), 0u);
  EXPECT_LT(wide.size(), 100000u);
  EXPECT_EQ(load(wide), Gdiplus::OutOfMemory);

  // A one-pixel picture whose header says 16384 x 16384 (its check sum made to fit).
  std::vector<unsigned char> one, pixel(4, 255);
  ASSERT_EQ(lodepng::encode(one, pixel, 1, 1), 0u);
  EXPECT_EQ(load(one), Gdiplus::Ok);
  for (int i = 0; i < 2; ++i) {
    one[16 + i * 4 + 2] = 0x40;  // width and height, big-endian, at 16 and 20
    one[16 + i * 4 + 3] = 0x00;
  }
  lodepng_chunk_generate_crc(&one[8]);
  EXPECT_NE(load(one), Gdiplus::Ok);
}

}  // namespace
