// The Drawer suite at 150 percent: what its operations put on the screen, checked in the
// saved picture of a window, and its measurements in layout units.
#include "PaintFixture.h"

#include <windows.h>
#include <gdiplus.h>

#include "QXDM/ADMSuites.h"
#include "QXDM/Fonts.h"
#include "QXDM/ImageTable.h"

#include <stdexcept>

#undef DrawText  // the suite member, not the system's wide-text macro

namespace {

using namespace qxdmtest;
using namespace QXDM;
namespace ui = qxhost::ui;

// Each test gives a window a drawing made of Drawer suite calls, lets savePicture paint it and
// then checks single pixels. Coordinates passed to the suite are layout units, while the pictures
// are in device pixels, so at 150 percent every edge is multiplied by 1.5. Theme colours are set
// before the dialog manager starts, which gives all tests the same grey background to compare
// against.
class DrawerSuite : public DialogManagerFixture {
 protected:
  void SetUp() override {
    DialogManagerFixture::SetUp();
    ui::setThemeColor(0, 0, {1, 0.5, 0.5, 0.5});  // grey background
    ui::setThemeColor(0, 1, {1, 0, 0, 0});
    ui::setDarkUI(false);
    start(144);
    ASSERT_EQ(uiScalePercent(), 150);
  }
};

// Half intensity is 127.5 of 255, cut down to 127, or 0x7F.
constexpr uint32_t kGrey = 0x7F7F7F;

TEST_F(DrawerSuite, ShapesColoursAndClipInDevicePixels) {
  auto* w = new PaintedWindow(90, 60);
  ADMRect bounds{};
  // Runs only when savePicture makes the window paint, so the bounds are filled in after that call
  // and not here.
  w->drawing = [&](CoADMDrawer* d) {
    admDrawerSuite->Clear(d);
    admDrawerSuite->GetBoundsRect(d, &bounds);
    ADMRGBColor red{65535, 0, 0};
    admDrawerSuite->SetRGBColor(d, &red);
    ADMRect square{0, 0, 10, 10};
    admDrawerSuite->FillRect(d, &square);  // device 0..15
    // Only the clipped part of a larger fill lands.
    ADMRect clip{20, 0, 30, 10};
    admDrawerSuite->SetClipRect(d, &clip);
    ADMRect wide{12, 0, 40, 10};
    admDrawerSuite->SetADMColor(d, static_cast<int32_t>(0x0000FFFF));  // blue by its RGB code
    admDrawerSuite->FillRect(d, &wide);
    // A clip stays until it is replaced; without this one the bevel and the inversion would be cut
    // off.
    ADMRect all{0, 0, 60, 40};
    admDrawerSuite->SetClipRect(d, &all);
    // A raised bevel: lighter top-left, darker bottom-right edges.
    ADMRect bevel{0, 20, 20, 40};
    admDrawerSuite->DrawRaisedRect(d, &bevel);
    // Covers device x 60 to 75 and y 30 to 45, around the pixel (65, 35) checked below.
    ADMRect inverted{40, 20, 50, 30};
    admDrawerSuite->InvertRect(d, &inverted);
  };
  Picture pic = savePicture(w->hwnd, "drawer_shapes");
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.right, 60);  // 90 device pixels at 150 percent
  EXPECT_EQ(bounds.bottom, 40);
  EXPECT_EQ(pic.at(0, 0), 0xFF0000u);
  EXPECT_EQ(pic.at(14, 14), 0xFF0000u);
  EXPECT_EQ(pic.at(15, 15), kGrey);
  EXPECT_EQ(pic.at(19, 5), kGrey) << "outside the clip";
  EXPECT_EQ(pic.at(30, 5), 0x0000FFu);
  EXPECT_EQ(pic.at(44, 5), 0x0000FFu);
  EXPECT_EQ(pic.at(45, 5), kGrey) << "outside the clip";
  // Bevel at device (0, 30)-(30, 60): grey x 1.5 on top, grey x 0.6 at the bottom.
  EXPECT_EQ(pic.at(10, 30), rgbOf(DrawColor(1, 0.75, 0.75, 0.75)));
  EXPECT_EQ(pic.at(10, 59), rgbOf(DrawColor(1, 0.3, 0.3, 0.3)));
  EXPECT_EQ(pic.at(10, 45), kGrey);
  EXPECT_EQ(pic.at(65, 35), 0xFFFFFFu ^ kGrey) << "inverted";
}

TEST_F(DrawerSuite, PolygonsScaleWithoutRounding) {
  auto* w = new PaintedWindow(60, 30);
  w->drawing = [&](CoADMDrawer* d) {
    admDrawerSuite->Clear(d);
    ADMRGBColor green{0, 65535, 0};
    admDrawerSuite->SetRGBColor(d, &green);
    // A square from 1 to 11 layout units: 1.5 to 16.5 device pixels.
    const ADMRealPoint square[4] = {{1, 1}, {11, 1}, {11, 11}, {1, 11}};
    admDrawerSuite->FillPolygon(d, square, 4);
    admDrawerSuite->FillPolygon(d, square, 0);  // nothing
  };
  Picture pic = savePicture(w->hwnd, "drawer_polygon");
  EXPECT_EQ(pic.at(9, 9), 0x00FF00u);
  EXPECT_EQ(pic.at(2, 2), 0x00FF00u);
  EXPECT_EQ(pic.at(0, 0), kGrey);
  // Just past 16.5, so the polygon must not have grown by a whole pixel.
  EXPECT_EQ(pic.at(17, 17), kGrey);
}

// A dialog draws the children that ask for it onto its own surface, each through a drawer
// of its own whose origin is the child's top-left.
struct ParentDrawnChild : HWNDBased {
  // Switched on between the two pictures of the test, so the same child first draws normally and
  // then fails.
  bool throws = false;
  explicit ParentDrawnChild(HWND parent) : HWNDBased(false) {
    // Window positions and sizes are device pixels: 15 of them are the 10 layout units that draw
    // fills.
    hwnd = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(windowClassName()), u"child",
                           WS_CHILD | WS_VISIBLE, 30, 15, 15, 15, parent, nullptr,
                           QXDM::moduleHandle, this);
  }
  void destroyWindow() override { DestroyWindow(hwnd); }
  void sendNotify(const char*) override {}
  UIContext* getUIContext() override { return &uiContext(0); }
  bool isDrawnByParent() override { return true; }
  void draw(CoADMDrawer* d) override {
    ADMRGBColor red{65535, 0, 0};
    admDrawerSuite->SetRGBColor(d, &red);
    ADMRect all{0, 0, 10, 10};
    admDrawerSuite->FillRect(d, &all);
    ADMRect beyond{0, 0, 40, 40};  // clipped to the child
    admDrawerSuite->FillRect(d, &beyond);
    // Thrown last, when the drawer already carries the child's origin and clip, so the caller has
    // something to restore.
    if (throws) throw std::runtime_error("child failed");
  }
};

TEST_F(DrawerSuite, DialogDrawsItsParentDrawnChildren) {
  auto* dialog = new PaintedWindow(90, 60, true);
  auto* child = new ParentDrawnChild(dialog->hwnd);
  ASSERT_NE(child->hwnd, nullptr);
  bool afterChildren = false;
  dialog->drawing = [&](CoADMDrawer* d) {
    admDrawerSuite->Clear(d);
    // The exception passes through drawChildWindows to the parent's drawing. It is caught here so
    // that the corner below is still drawn and shows the state the dialog is left with.
    try {
      drawChildWindows(dialog->hwnd, d);
    } catch (const std::runtime_error&) {
      afterChildren = true;
    }
    // If the child's origin were still in force, this square would land near (30, 15) instead of
    // at the window's corner.
    ADMRect corner{0, 0, 2, 2};  // drawn with the dialog's own clip and origin again
    ADMRGBColor blue{0, 0, 65535};
    admDrawerSuite->SetRGBColor(d, &blue);
    admDrawerSuite->FillRect(d, &corner);
  };
  Picture pic = savePicture(dialog->hwnd, "child_windows");
  EXPECT_EQ(pic.at(30, 15), 0xFF0000u);
  EXPECT_EQ(pic.at(44, 29), 0xFF0000u);
  // The child's second fill asks for 40 units, or 60 pixels, so this pixel stays grey only because
  // of the clip.
  EXPECT_EQ(pic.at(45, 30), kGrey) << "the child's drawing stays inside the child";
  EXPECT_EQ(pic.at(29, 14), kGrey);
  EXPECT_EQ(pic.at(1, 1), 0x0000FFu);
  child->throws = true;
  pic = savePicture(dialog->hwnd, "child_windows_throw");
  EXPECT_TRUE(afterChildren);
  EXPECT_EQ(pic.at(1, 1), 0x0000FFu) << "the graphics state was restored";
  EXPECT_EQ(pic.at(45, 30), kGrey);
}

TEST_F(DrawerSuite, ResourcePictureAtTheScaleVariant) {
  auto* w = new PaintedWindow(90, 60);
  w->drawing = [&](CoADMDrawer* d) {
    admDrawerSuite->Clear(d);
    ADMPoint at{10, 10};
    admDrawerSuite->DrawResPicture(d, module->ref, 2100, &at);
    ADMRect box{30, 0, 60, 20};
    // The picture measures 4 units, so its left is 30 + (30 - 4) / 2 = 43 and its top (20 - 4) / 2
    // = 8. Scaled, 43 gives 64.5, which rounds to 65; hence pixel 64 is still background.
    admDrawerSuite->DrawResPictureCentered(d, module->ref, 2100, &box);
    ADMPoint missing{0, 30};
    admDrawerSuite->DrawResPicture(d, module->ref, 9999, &missing);  // nothing, no error
  };
  Picture pic = savePicture(w->hwnd, "drawer_picture");
  // The 1.5x variant (green, 6 pixels at 144 dpi) measures 4 layout units: 6 device pixels.
  EXPECT_EQ(pic.at(15, 15), 0x00FF00u);
  EXPECT_EQ(pic.at(20, 20), 0x00FF00u);
  EXPECT_EQ(pic.at(21, 21), kGrey);
  // Centred in (30, 0, 60, 20): top-left (43, 8) layout units, (65, 12) device pixels.
  EXPECT_EQ(pic.at(64, 12), kGrey);
  EXPECT_EQ(pic.at(65, 12), 0x00FF00u);
  EXPECT_EQ(pic.at(70, 17), 0x00FF00u);
  EXPECT_EQ(pic.at(71, 18), kGrey);
  // Lies where the missing picture would have started: (0, 30) in layout units is (0, 45) in
  // pixels.
  EXPECT_EQ(pic.at(2, 47), kGrey);
}

TEST_F(DrawerSuite, TextLandsInItsRectangleAndMeasuresInLayoutUnits) {
  auto* w = new PaintedWindow(150, 60);
  int32_t shortWidth = 0, longWidth = 0, wideWidth = 0;
  int16_t oneLine = 0, wrapped = 0;
  w->drawing = [&](CoADMDrawer* d) {
    admDrawerSuite->Clear(d);
    ADMRect left{0, 0, 100, 20};
    admDrawerSuite->DrawTextLeft(d, "Hamburgefons", &left);
    ADMRect right{0, 20, 100, 40};
    admDrawerSuite->DrawTextRightW(d, u"Ham", &right);
    shortWidth = admDrawerSuite->GetTextWidth(d, "Ham");
    longWidth = admDrawerSuite->GetTextWidth(d, "Hamburgefons");
    wideWidth = admDrawerSuite->GetTextWidthW(d, u"HAMBURGEFONS");
    oneLine = admDrawerSuite->GetTextRectHeight(d, 200, "Ham");
    wrapped = admDrawerSuite->GetTextRectHeightW(d, 40, u"Hamburgefons Hamburgefons Hamburgefons");
  };
  Picture pic = savePicture(w->hwnd, "drawer_text");
  // Counts the pixels in a device rectangle that differ from the background. Edge smoothing makes
  // exact text pixels unpredictable, so the checks use only counts and emptiness.
  auto inked = [&](unsigned x0, unsigned y0, unsigned x1, unsigned y1) {
    int n = 0;
    for (unsigned y = y0; y < y1; ++y)
      for (unsigned x = x0; x < x1; ++x) n += pic.at(x, y) != kGrey;
    return n;
  };
  EXPECT_GT(inked(0, 0, 40, 30), 20) << "left-aligned text starts at the left";
  // The second text's rectangle covers rows 30 to 60 and ends at pixel 150, so short text aligned
  // right leaves the first 100 columns bare.
  EXPECT_EQ(inked(0, 30, 100, 60), 0) << "right-aligned short text leaves the left empty";
  EXPECT_GT(inked(100, 30, 150, 60), 20);
  EXPECT_GT(shortWidth, 0);
  EXPECT_GT(longWidth, shortWidth);
  EXPECT_GT(wideWidth, longWidth);
  EXPECT_GT(oneLine, 0);
  // Forty units hold one word to a line, so three words need three lines; the 1 allows for
  // rounding to layout units.
  EXPECT_GE(wrapped, 3 * oneLine - 1);
  EXPECT_EQ(admDrawerSuite->GetTextWidth(nullptr, "Ham"), 0);
  EXPECT_EQ(admDrawerSuite->GetFont(nullptr), 1);
}

TEST_F(DrawerSuite, WindowDrawerAndNullDrawers) {
  auto* w = new PaintedWindow(60, 30);
  ADMRect bounds{0, 0, 40, 20};
  // Made directly on a window, outside any paint, so the test itself must hand it to Destroy. The
  // last argument is the font that GetFont answers.
  ADMDrawerRef d = admDrawerSuite->Create(w->hwnd, &bounds, 2);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(admDrawerSuite->GetFont(d), 2);
  EXPECT_NE(admDrawerSuite->GetGraphics(d), nullptr);
  ADMRect back{};
  admDrawerSuite->GetBoundsRect(d, &back);
  EXPECT_EQ(back.right, 40);
  EXPECT_EQ(back.bottom, 20);
  EXPECT_EQ(admDrawerSuite->GetDrawMode(d), 0);
  ADMRect clip{};
  admDrawerSuite->GetClipRect(d, &clip);  // unclipped: whatever the extent, no overflow
  // Times 1.5 these corners are 9, 6, 30 and 15, all whole. A corner such as 5 would be 7.5 pixels
  // and could come back changed.
  ADMRect part{6, 4, 20, 10};  // corners that survive the round trip through device pixels
  admDrawerSuite->SetClipRect(d, &part);
  admDrawerSuite->GetClipRect(d, &clip);
  EXPECT_EQ(clip.left, 6);
  EXPECT_EQ(clip.top, 4);
  EXPECT_EQ(clip.right, 20);
  EXPECT_EQ(clip.bottom, 10);
  admDrawerSuite->Destroy(d);
  EXPECT_EQ(admDrawerSuite->GetWindowPort(w->hwnd), w->hwnd);
  // Null drawers do nothing.
  admDrawerSuite->Clear(nullptr);
  admDrawerSuite->FillRect(nullptr, &bounds);
  admDrawerSuite->DrawText(nullptr, "x", nullptr);
  admDrawerSuite->DrawIcon(nullptr, nullptr, nullptr);
  ADMFontInfo info{};
  admDrawerSuite->GetFontInfoForFont(1, &info);
  EXPECT_GT(info.height, 0);
  EXPECT_GT(info.ascent, info.descent);
}

}  // namespace
