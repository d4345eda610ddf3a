// GDI+ rules that layouts and pictures depend on: which spaces a measured string counts, and
// the pixel rows that aliased strokes and fills cover.
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <vector>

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

// Trailing spaces count only with StringFormatFlagsMeasureTrailingSpaces, whether or not a
// layout width is given; leading and inner spaces always count. The width of a space is
// found independently as the difference between "a a" and "aa" in the typographic format.
TEST(GdiplusRules, MeasureStringCountsTrailingSpacesOnlyWithTheFlag) {
  GdiplusSession gdip;
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  {
    Graphics g(screen);
    Font font(u"Tahoma", 11, FontStyleRegular, UnitPixel);
    auto width = [&](const char16_t* s, const StringFormat* f, REAL layoutWidth) {
      RectF out;
      EXPECT_EQ(g.MeasureString(s, -1, &font, RectF(0, 0, layoutWidth, 0), f, &out), Ok);
      return out.Width;
    };
    StringFormat typographic(StringFormat::GenericTypographic());
    const REAL space = width(u"a a", &typographic, 0) - width(u"aa", &typographic, 0);
    ASSERT_GT(space, 1.0f);

    struct Case {
      bool flag;
      REAL layoutWidth;
      bool typographic;
    };
    for (Case c : {Case{false, 0, false}, Case{false, 300, false}, Case{true, 0, false},
                   Case{true, 300, false}, Case{false, 0, true}, Case{true, 300, true}}) {
      StringFormat f(c.typographic ? StringFormat::GenericTypographic()
                                   : StringFormat::GenericDefault());
      if (c.flag) f.SetFormatFlags(f.GetFormatFlags() | StringFormatFlagsMeasureTrailingSpaces);
      const REAL bare = width(u"Depth Sort", &f, c.layoutWidth);
      const REAL one = width(u"Depth Sort ", &f, c.layoutWidth);
      const REAL two = width(u"Depth Sort  ", &f, c.layoutWidth);
      const REAL leading = width(u" Depth Sort", &f, c.layoutWidth);
      SCOPED_TRACE(testing::Message() << "flag " << c.flag << " width " << c.layoutWidth
                                      << " typographic " << c.typographic);
      EXPECT_NEAR(one - bare, c.flag ? space : 0, 0.01);
      EXPECT_NEAR(two - bare, c.flag ? 2 * space : 0, 0.01);
      EXPECT_NEAR(leading - bare, space, 0.01);
    }
    // The null format is the default one: trailing spaces left out.
    EXPECT_NEAR(width(u"Original Name: ", nullptr, 0), width(u"Original Name:", nullptr, 0), 0.01);
  }
  ReleaseDC(nullptr, screen);
}

// With smoothing off and the default pixel offset, pixel (x, y) is centred on the integer
// point: a one-pixel line at y = 5 covers row 5, one at x = 5 column 5, and a rectangle
// filled from 2 to 8 covers columns and rows 2 to 7, as on Windows.
TEST(GdiplusRules, AliasedStrokesAndFillsLandOnTheirPixels) {
  GdiplusSession gdip;
  for (PixelOffsetMode mode : {PixelOffsetModeDefault, PixelOffsetModeNone}) {
    SCOPED_TRACE(int(mode));
    Bitmap bmp(16, 16, PixelFormat32bppARGB);
    Graphics g(&bmp);
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetPixelOffsetMode(mode);
    g.Clear(Color(255, 255, 255, 255));
    Pen pen(Color(255, 0, 0, 0), 1);
    ASSERT_EQ(g.DrawLine(&pen, 1.0f, 5.0f, 14.0f, 5.0f), Ok);
    ASSERT_EQ(g.DrawLine(&pen, 12.0f, 8.0f, 12.0f, 14.0f), Ok);
    SolidBrush brush(Color(255, 0, 0, 255));
    ASSERT_EQ(g.FillRectangle(&brush, 2.0f, 8.0f, 6.0f, 6.0f), Ok);
    auto black = [&](int x, int y) {
      Color c;
      bmp.GetPixel(x, y, &c);
      return c.GetR() == 0 && c.GetG() == 0 && c.GetB() == 0;
    };
    auto blue = [&](int x, int y) {
      Color c;
      bmp.GetPixel(x, y, &c);
      return c.GetR() == 0 && c.GetB() == 255;
    };
    for (int y = 0; y < 8; ++y) EXPECT_EQ(black(7, y), y == 5) << "row " << y;
    for (int x = 9; x < 16; ++x) EXPECT_EQ(black(x, 11), x == 12) << "column " << x;
    for (int y = 6; y < 16; ++y)
      for (int x = 0; x < 10; ++x)
        EXPECT_EQ(blue(x, y), x >= 2 && x < 8 && y >= 8 && y < 14) << x << "," << y;
  }
}

}  // namespace
