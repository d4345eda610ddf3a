// Buffered painting, the offscreen buffer, fonts and text measuring, and the theme
// painter's colours as the host's brightness changes.
#include "PaintFixture.h"

#include <windows.h>
#include <gdiplus.h>

#include <stdexcept>

#include "QXDM/ADMSuites.h"
#include "QXDM/Fonts.h"
#include "QXDM/Paint.h"
#include "QXDM/ThemePainter.h"

namespace {

using namespace qxdmtest;
using namespace QXDM;
namespace ui = qxhost::ui;

// Paints windows, bitmaps and memory contexts, then reads pixels back to check the buffered
// painter, the fonts and the theme painter. Window tests install a drawing, force a paint that
// finishes before the call returns, and look at the screen; theme tests mostly draw on a small
// bitmap of their own. Fixture tests choose a resolution with start, while the plain tests set the
// scale themselves where it matters. The fill uses the drawer's bounds as pixels, which holds at
// 96 dpi, where its users run.
void fill(CoADMDrawer* d, uint32_t argb) {
  Gdiplus::SolidBrush b{Gdiplus::Color(argb)};
  d->graphics->FillRectangle(&b, 0, 0, d->bounds.right, d->bounds.bottom);
}

COLORREF screenPixel(HWND w, int x, int y) {
  HDC dc = GetDC(w);
  COLORREF c = GetPixel(dc, x, y);
  // A context from GetDC has to be given back, so the pixel is copied out first.
  ReleaseDC(w, dc);
  return c;
}

void repaint(HWND w) {
  // Marks the whole client area without erasing it. UpdateWindow then sends WM_PAINT directly
  // instead of leaving it in the queue, so the drawing has run when this function returns.
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
}

using BufferedPainting = DialogManagerFixture;

TEST_F(BufferedPainting, DrawsOffscreenThenReachesTheScreenInOneCopy) {
  start(96);
  auto* w = new PaintedWindow(40, 30);
  // Puts a known blue on the screen first; the second drawing is red, so an early copy would show.
  w->drawing = [](CoADMDrawer* d) { fill(d, 0xFF0000FF); };
  repaint(w->hwnd);
  ASSERT_EQ(screenPixel(w->hwnd, 5, 5), RGB(0, 0, 255));

  COLORREF duringDraw = 0;
  HDC drawnOn = nullptr;
  int32_t message = 0;
  w->drawing = [&](CoADMDrawer* d) {
    // Saved for checking after the paint, when the drawer may no longer exist.
    drawnOn = d->dc;
    message = d->message;
    fill(d, 0xFFFF0000);
    duringDraw = screenPixel(w->hwnd, 5, 5);  // what the user sees while drawing goes on
  };
  repaint(w->hwnd);
  EXPECT_EQ(drawnOn, offscreenDC());
  EXPECT_EQ(message, WM_PAINT);
  EXPECT_EQ(duringDraw, RGB(0, 0, 255)) << "nothing reaches the screen before the drawing is done";
  EXPECT_EQ(screenPixel(w->hwnd, 5, 5), RGB(255, 0, 0));
  // The last pixel of the 40 by 30 window, which shows that the copy covers the full area.
  EXPECT_EQ(screenPixel(w->hwnd, 39, 29), RGB(255, 0, 0));
}

TEST_F(BufferedPainting, PrintClientPaintsIntoTheGivenContext) {
  start(96);
  auto* w = new PaintedWindow(20, 10);
  int32_t message = 0;
  w->drawing = [&](CoADMDrawer* d) {
    message = d->message;
    fill(d, 0xFF00FF00);
  };
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made to match the screen and not the memory context: a new memory context holds a one-pixel
  // monochrome bitmap, and a bitmap matching that would have no colour.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 10);
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_EQ(SendMessageW(w->hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT), 0);
  EXPECT_EQ(message, WM_PRINTCLIENT);
  EXPECT_EQ(GetPixel(memory, 19, 9), RGB(0, 255, 0));
  // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
  // first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST_F(BufferedPainting, AFailingDrawIsReportedAndWhatWasDrawnStillShows) {
  start(96);
  auto* w = new PaintedWindow(30, 20);
  // The fill comes before the throw, so there is something in the buffer that must still reach the
  // screen.
  w->drawing = [](CoADMDrawer* d) {
    fill(d, 0xFF00FF00);
    throw std::runtime_error("draw procedure failed");
  };
  testing::internal::CaptureStderr();
  repaint(w->hwnd);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("draw procedure failed"), std::string::npos);
  EXPECT_EQ(screenPixel(w->hwnd, 3, 3), RGB(0, 255, 0));
  RECT update{};
  // A paint that is never validated would leave an update region, and the system would keep asking
  // for it.
  EXPECT_FALSE(GetUpdateRect(w->hwnd, &update, FALSE))
      << "the paint was answered, not left pending";
  // The window goes on painting.
  w->drawing = [](CoADMDrawer* d) { fill(d, 0xFF0000FF); };
  repaint(w->hwnd);
  EXPECT_EQ(screenPixel(w->hwnd, 3, 3), RGB(0, 0, 255));
}

TEST(OffscreenBuffer, GrowsOnlyWhenAPaintNeedsMore) {
  HDC screen = GetDC(nullptr);
  ASSERT_TRUE(ensureOffscreenBuffer(screen, 300, 200));
  HBITMAP first = offscreenBitmap();
  ASSERT_TRUE(ensureOffscreenBuffer(screen, 200, 100));
  EXPECT_EQ(offscreenBitmap(), first);
  // Wider than the buffer in one direction only, yet that is enough for a new one. It takes the
  // size asked for, 400 by 100, and does not keep the earlier height of 200.
  ASSERT_TRUE(ensureOffscreenBuffer(screen, 400, 100));
  EXPECT_NE(offscreenBitmap(), first);
  BITMAP info{};
  GetObjectW(offscreenBitmap(), sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 400);
  EXPECT_EQ(info.bmHeight, 100);
  releaseOffscreenBuffer();
  EXPECT_EQ(offscreenDC(), nullptr);
  releaseOffscreenBuffer();  // once only
  ReleaseDC(nullptr, screen);
}

using Fonts = DialogManagerFixture;

TEST_F(Fonts, SizesFollowTheScaleAndWidthsTheText) {
  start(96);
  // The metrics are copies, so they remain valid for comparison after the restart below remakes
  // the fonts.
  const TEXTMETRICW dialog100 = getFontMetrics(1);
  const TEXTMETRICW palette100 = getFontMetrics(2);
  const int32_t hello100 = measureTextWidth(u"Hello", 1);
  EXPECT_GT(dialog100.tmHeight, palette100.tmHeight) << "12 against 10 pixels";
  EXPECT_EQ(getFontMetrics(7).tmHeight, getFontMetrics(5).tmHeight);
  EXPECT_EQ(getFontHandle(7), getFontHandle(5)) << "ids 5 and 7 share the bold dialog font";
  EXPECT_EQ(getFontHandle(3), getFontHandle(1)) << "id 3 is the regular dialog font";
  // An id outside the known ones falls back to the regular dialog font.
  EXPECT_EQ(getFontHandle(-4), getFontHandle(1));
  EXPECT_NE(getFontHandle(2), getFontHandle(1));
  EXPECT_EQ(measureTextWidth(u"", 1), 0);
  EXPECT_EQ(measureTextWidth(nullptr, 1), 0);
  EXPECT_GT(measureTextWidth(u"Hello, world", 1), hello100);
  EXPECT_GT(measureTextWidth(u"Hello", 6), measureTextWidth(u"Hello", 2)) << "bold is wider";
  const int32_t oneLine = measureWrappedText(u"Hello", 1, 400);
  EXPECT_GT(oneLine, 0);
  // At a width of 40 each word takes a line of its own; the 1 gives room for rounding.
  EXPECT_GE(measureWrappedText(u"Hello Hello Hello Hello", 1, 40), 3 * oneLine - 1);

  start(144);  // fonts are made afresh at 150 percent: 18 and 15 pixels
  EXPECT_GT(getFontMetrics(1).tmHeight, dialog100.tmHeight);
  EXPECT_GT(getFontMetrics(2).tmHeight, palette100.tmHeight);
  EXPECT_GT(measureTextWidth(u"Hello", 1), hello100);
  ADMFontInfo info{};
  admDrawerSuite->GetFontInfoForFont(1, &info);
  // The font is about 1.5 times as tall in pixels, but dividing by the scale brings it back to the
  // height at 100 percent, give or take a rounded unit.
  EXPECT_NEAR(info.height, dialog100.tmHeight, 1) << "layout units stay put across scales";
}

// ---------------------------------------------------------------- theme painter

// Paints with the painter on a bitmap and answers pixels.
struct Canvas {
  // Must stay ahead of the graphics object, which is constructed on this bitmap.
  Gdiplus::Bitmap bitmap{40, 40, PixelFormat32bppARGB};
  Gdiplus::Graphics graphics{&bitmap};
  // Opaque black is the untouched state: a pixel that reads 0 was not painted, and the tests below
  // rely on that.
  Canvas() { graphics.Clear(Gdiplus::Color(0xFF000000)); }
  uint32_t at(int x, int y) {
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue() & 0xFFFFFF;
  }
};

UIContext sampleColors() {
  UIContext u;
  // The colours set here differ from one another, so a pixel tells which entry was used. Entry 3
  // keeps its default.
  u.colors[0] = DrawColor(1, 0.4, 0.4, 0.4);
  u.colors[1] = DrawColor(1, 0.9, 0.9, 0.9);
  u.colors[2] = DrawColor(1, 0.2, 0.4, 0.8);
  u.colors[4] = DrawColor(1, 1, 1, 1);
  return u;
}

TEST(ThemePainter, FacesAndRings) {
  // The scale belongs to the process and this test has no fixture to set it, so a value left by an
  // earlier test would shift the pixels.
  setUIScalePercent(100);
  const UIContext u = sampleColors();
  const DrawColor& c = u.colors[0];
  struct Case {
    bool pressed, hot, disabled;
    DrawColor face;  // the solid inner face
  } cases[] = {
      {true, false, false, scaled(c, double(0.71f))},
      {true, true, false, scaled(c, double(0.82f))},
      {false, false, true, lifted(c, double(0.03f))},
      {true, true, true, lifted(c, double(0.03f))},  // hot does not count while disabled
  };
  for (const Case& k : cases) {
    Canvas cv;
    drawButtonFace(&cv.graphics, Gdiplus::Rect(0, 0, 20, 20), u, k.pressed, k.hot, k.disabled);
    EXPECT_EQ(cv.at(10, 10), rgbOf(k.face)) << k.pressed << k.hot << k.disabled;
    EXPECT_NE(cv.at(0, 10), 0u) << "the ring is painted";
  }
  Canvas ring;
  // Focus and default are both asked for, to see which ring wins. The content is inset by 2 on
  // each side, so 20 leaves 20 - 4 = 16.
  const Gdiplus::Rect content =
      drawFrameRing(&ring.graphics, Gdiplus::Rect(0, 0, 20, 20), u, true, true, false);
  EXPECT_EQ(content.X, 2);
  EXPECT_EQ(content.Width, 16);
  EXPECT_EQ(ring.at(0, 10), rgbOf(u.colors[2])) << "focus wins over default";
  EXPECT_EQ(ring.at(1, 10), rgbOf(darkLineColor(u)));
  Canvas field;
  drawFieldFace(&field.graphics, Gdiplus::Rect(0, 0, 20, 20), u, false, false, true);
  EXPECT_EQ(field.at(0, 0),
            rgbOf(DrawColor::blend(lifted(c, double(0.03f)), u.colors[4], double(0.35f))));
  Canvas thumb;
  drawSliderThumb(&thumb.graphics, Gdiplus::PointF(20, 10), u, 0, false, true);
  // Scans the full column through the thumb's centre; a single touched pixel would fail.
  for (int y = 0; y < 40; ++y) EXPECT_EQ(thumb.at(20, y), 0u) << "a disabled thumb is not drawn";
}

TEST_F(Fonts, LabelsWrapOnlyWithRoomForTwoLines) {
  start(96);
  UIContext u = sampleColors();
  // The leading between lines counts as well, since the test turns on one pixel either side of
  // exactly two lines.
  const int32_t lineHeight = getFontMetrics(1).tmHeight + getFontMetrics(1).tmExternalLeading;
  // The height of the ink: more than one line's only when the label wrapped.
  auto inkHeight = [&](int32_t height) {
    Gdiplus::Bitmap bitmap(60, 60, PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Gdiplus::Color(0xFF000000));
    drawLabelText(&g, u"Wrapping label text", Gdiplus::Rect(0, 0, 60, height), u, 1, 0, false, 1,
                  true);
    // Rows are scanned from the top, so the first inked row is kept and the last one overwritten.
    // A label with no ink gives 0, which the check for one line rejects.
    int top = -1, bottom = -1;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        Gdiplus::Color c;
        bitmap.GetPixel(x, y, &c);
        if ((c.GetValue() & 0xFFFFFF) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
      }
    return top < 0 ? 0 : bottom - top + 1;
  };
  EXPECT_GT(inkHeight(2 * lineHeight), lineHeight);
  // One pixel short of two lines, so the label must stay on one.
  const int32_t oneLine = inkHeight(2 * lineHeight - 1);
  EXPECT_GT(oneLine, 0);
  EXPECT_LE(oneLine, lineHeight) << "too low for two lines: one line with an ellipsis";
}

TEST(ThemePainter, ShadowsFollowTheTheme) {
  UIContext u = sampleColors();
  // In the light theme the shadow is the base colour times 1.2; in the dark one it is halved, 0.4
  // to 0.2.
  EXPECT_EQ(shadowColor(u).red, 0.4 * double(1.2f));
  EXPECT_EQ(shadowColor(u).alpha, 0.5);
  EXPECT_EQ(strongShadowColor(u).alpha, double(0.8f));
  EXPECT_EQ(textColor(u, true).alpha, double(0.2f));
  u.isDarkUI = true;
  EXPECT_EQ(shadowColor(u).red, 0.2);
  // The arrow's shadow lies below the arrow in a light theme and above it in a dark one.
  setUIScalePercent(100);
  for (bool dark : {false, true}) {
    u.isDarkUI = dark;
    u.colors[0] = DrawColor(1, 0.5, 0.5, 0.5);
    Canvas cv;
    drawArrow(&cv.graphics, Gdiplus::Rect(0, 0, 20, 20), 90, u, false);  // pointing down
    // The first and last painted rows bound the arrow together with its shadow, so whichever end
    // lacks the arrow's own colour shows where the shadow sticks out.
    int firstRow = -1, lastRow = -1;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (cv.at(x, y) != 0) {
          if (firstRow < 0) firstRow = y;
          lastRow = y;
        }
    const uint32_t shadow = rgbOf(strongShadowColor(u));
    // A row counts as shadow when it has a painted pixel that is not exactly the arrow's colour,
    // entry 1.
    bool shadowBelow = false, shadowAbove = false;
    for (int x = 0; x < 20; ++x) {
      shadowBelow |= cv.at(x, lastRow) != 0 && cv.at(x, lastRow) != rgbOf(u.colors[1]) &&
                     (cv.at(x, lastRow) == shadow || cv.at(x, lastRow) != 0);
      shadowAbove |= cv.at(x, firstRow) != 0 && cv.at(x, firstRow) != rgbOf(u.colors[1]);
    }
    EXPECT_EQ(shadowBelow, !dark) << "dark " << dark;
    EXPECT_EQ(shadowAbove, dark) << "dark " << dark;
  }
}

TEST_F(BufferedPainting, ThemeColoursFollowTheBrightnessNotifier) {
  ui::setThemeColor(0, 0, {1, 0.5, 0.5, 0.5});
  ui::setDarkUI(false);
  start(96);
  auto* dialog = new PaintedWindow(40, 20, true);
  dialog->drawing = [&](CoADMDrawer* d) {
    drawSliderTrack(d->graphics, RECT{0, 0, 40, 20}, *d->context, false);
  };
  Picture before = savePicture(dialog->hwnd, "theme_before");
  // The track is the base colour times 0.7: 0.5 becomes 0.35.
  EXPECT_EQ(before.at(20, 10), rgbOf(scaled(DrawColor(1, 0.5, 0.5, 0.5), double(0.7f))));

  // Changing the host's colours repaints nothing by itself; the dialog manager takes them over
  // when the notifier is handled.
  ui::setThemeColor(0, 0, {1, 0.2, 0.4, 0.6});
  ui::setDarkUI(true);
  HostNotifierMessage notice{};
  notice.notifier = QXDM::uiBrightnessNotifier;
  ASSERT_NE(notice.notifier, nullptr);
  const int drawsBefore = dialog->draws;
  handleNotifier(&notice);
  // Invalidating only marks the window, so the pending paint is forced here before the count and
  // the pixel are read.
  UpdateWindow(dialog->hwnd);  // the notifier invalidated every open dialog
  EXPECT_GT(dialog->draws, drawsBefore);
  // GetPixel answers with blue in the high byte, so the expected colour goes through toColorRef
  // and not rgbOf.
  EXPECT_EQ(screenPixel(dialog->hwnd, 20, 10),
            QXDM::toColorRef(scaled(DrawColor(1, 0.2, 0.4, 0.6), double(0.7f))));
  // The factor 0.5 is the dark theme's, so this checks that both the new colour and the dark
  // setting reached the shared context.
  EXPECT_EQ(rgbOf(shadowColor(uiContext(0))), rgbOf(scaled(DrawColor(1, 0.2, 0.4, 0.6), 0.5)));
}

}  // namespace
