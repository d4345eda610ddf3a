// Frames, item groups and labels: geometry, painting onto the dialog, group membership
// and the label's text placement.
#include <qxwin_test.h>

#include "QXDM/Fonts.h"
#include "QXDM/StaticItems.h"
#include "QXDM/ThemeColors.h"
#include "WidgetFixture.h"

namespace {

using namespace qxdmtest;
using namespace QXDM;

// Checks the static items by reading pixels from snapshots and by asking the suites for state.
// Frames are painted on the dialog, so their tests take a snapshot of the dialog and add the
// frame's corner to each coordinate; label tests take the label's own window. Groups are tested
// through what happens to their members when the group is shown, enabled or destroyed. Repaint
// checks need the update region empty beforehand, which is why they pump between steps.
class StaticItems : public WidgetTest {};

// Face 0.8: dark line 0.8 x 0.73, light line 0.85 (light theme).
constexpr uint32_t kDarkLine = 0x949494;
// Fractions are cut, not rounded: 0.85 * 255 = 216.75 gives 216, which is 0xD8, and 0.584 * 255 =
// 148.92 gives 148, which is 0x94.
constexpr uint32_t kLightLine = 0xD8D8D8;

TEST_F(StaticItems, FrameDrawsARuleOrABoxOnTheDialog) {
  ADMDialogRef d = makeDialog(2, 400, 300);
  // The proportions choose the drawing: 200 x 10 becomes a horizontal rule, 10 x 200 a vertical
  // one and 200 x 100 a box.
  ADMItemRef wide = make(d, "ADM Frame Type", ADMRect{20, 20, 220, 30}, 10);
  ADMItemRef tall = make(d, "ADM Frame Type", ADMRect{300, 20, 310, 220}, 11);
  ADMItemRef box = make(d, "ADM Frame Type", ADMRect{20, 100, 220, 200}, 12);

  RECT window{};
  GetWindowRect(wide->hwnd, &window);
  MapWindowPoints(nullptr, d->hwnd, reinterpret_cast<POINT*>(&window), 2);
  // The frame's own window is parked outside the dialog's client area, two pixels wide. The bounds
  // asked for are kept apart from it, so the suite must still answer 20 to 220 below.
  EXPECT_EQ(window.left, -10);
  EXPECT_EQ(window.top, -10);
  EXPECT_EQ(window.right, -8);
  ADMRect bounds{}, local{};
  admItemSuite->GetBoundsRect(wide, &bounds);
  admItemSuite->GetLocalRect(wide, &local);
  EXPECT_EQ(bounds.left, 20);
  EXPECT_EQ(bounds.right, 220);
  EXPECT_EQ(local.left, 0);
  EXPECT_EQ(local.right, 200);
  EXPECT_EQ(local.bottom, 10);
  ADMPoint best{};
  admItemSuite->GetBestSize(box, &best);
  EXPECT_EQ(best.h, 10);
  EXPECT_EQ(best.v, 2);

  Picture pic = snapshot(d->hwnd);
  // Horizontal rule: dark line over light line, nothing below.
  EXPECT_EQ(pic.rgb(100, 20), kDarkLine);
  EXPECT_EQ(pic.rgb(100, 21), kLightLine);
  EXPECT_EQ(pic.rgb(100, 23), kFace);
  // Vertical rule.
  EXPECT_EQ(pic.rgb(300, 100), kDarkLine);
  EXPECT_EQ(pic.rgb(301, 100), kLightLine);
  EXPECT_EQ(pic.rgb(303, 100), kFace);
  // Box without a caption: light outline at the edge, dark one inside it.
  EXPECT_EQ(pic.rgb(20, 150), kLightLine);
  EXPECT_EQ(pic.rgb(21, 150), kDarkLine);
  // At the top the order is the reverse of the left side: the dark outline starts at row 0 and the
  // light one at row 1, while on the left light is column 0 and dark column 1.
  EXPECT_EQ(pic.rgb(100, 101), kLightLine) << "frame top 1";
  EXPECT_EQ(pic.rgb(100, 100), kDarkLine) << "inner top 0";
  EXPECT_EQ(pic.rgb(219, 150), kLightLine);
  EXPECT_EQ(pic.rgb(60, 150), kFace);

  admItemSuite->Show(tall, 0);
  EXPECT_FALSE(admItemSuite->IsVisible(tall));
  pic = snapshot(d->hwnd);
  EXPECT_EQ(pic.rgb(300, 100), kFace) << "a hidden frame is not drawn";
}

TEST_F(StaticItems, FrameLinesInTheDarkTheme) {
  UIContext& ui = uiContext(0);
  ui.isDarkUI = true;
  ui.colors[0] = DrawColor(1, 0.3, 0.3, 0.3);
  ADMDialogRef d = makeDialog(2, 300, 100);
  make(d, "ADM Frame Type", ADMRect{20, 20, 220, 30});
  const Picture pic = snapshot(d->hwnd);
  // 0.3 x 0.7692308 - 0.0392 and (0.3 + 0.05) x 1.066, as bytes.
  EXPECT_EQ(pic.rgb(100, 20), 0x303030u);
  // 0.3 * 0.7692308 - 0.0392 is about 0.1916, times 255 about 48.8, cut to 0x30; 0.35 * 1.066 =
  // 0.3731 gives about 95.1, cut to 0x5F.
  EXPECT_EQ(pic.rgb(100, 21), 0x5F5F5Fu);
}

TEST_F(StaticItems, FrameCaptionSitsInTheTopEdge) {
  ADMDialogRef d = makeDialog(2, 400, 300);
  ADMItemRef captioned = make(d, "ADM Frame Type", ADMRect{20, 20, 220, 120}, 10);
  admItemSuite->SetText(captioned, "Options");
  ADMItemRef narrow = make(d, "ADM Frame Type", ADMRect{250, 20, 280, 120}, 11);
  admItemSuite->SetText(narrow, "Options");
  ADMItemRef longCaption = make(d, "ADM Frame Type", ADMRect{20, 150, 80, 250}, 12);
  admItemSuite->SetText(longCaption, "A caption far wider than its frame");

  const TEXTMETRICW tm = getFontMetrics(captioned->fontID);
  // Half the height of the letters, rounded up, plus the blank leading above them. With an ascent
  // of 13 and a leading of 3 it would be (13 - 3 + 1) / 2 + 3 = 8.
  const int innerTop = (tm.tmAscent - tm.tmInternalLeading + 1) / 2 + tm.tmInternalLeading;
  Picture pic = snapshot(d->hwnd);
  // The box's top edge runs below the caption's middle; behind the caption it is cleared.
  EXPECT_EQ(pic.rgb(20 + 190, 20 + innerTop + 1), kLightLine);
  EXPECT_EQ(pic.rgb(20 + 190, 20 + innerTop), kDarkLine);
  EXPECT_EQ(pic.rgb(20 + 11, 20 + innerTop + 1), kFace) << "cleared behind the caption";
  bool textDrawn = false;
  // Looks for a pixel in the caption's area that is neither face nor line colour, so the box's
  // edge cannot pass for text.
  for (int x = 32; x < 80 && !textDrawn; ++x)
    for (int y = 20; y < 20 + tm.tmHeight; ++y)
      if (pic.rgb(x, y) != kFace && pic.rgb(x, y) != kLightLine && pic.rgb(x, y) != kDarkLine)
        textDrawn = true;
  EXPECT_TRUE(textDrawn);
  // 30 pixels wide: no caption, the box starts at the top.
  EXPECT_EQ(pic.rgb(250 + 11, 21), kLightLine);
  EXPECT_EQ(pic.rgb(250 + 11, 20), kDarkLine);
  // A long caption ends 10 pixels before the frame's right edge: the line shows again.
  EXPECT_EQ(pic.rgb(20 + 53, 150 + innerTop), kDarkLine);
  // The frame is 60 wide, so the caption's cleared stretch ends at 60 - 10 = 50: column 49 is
  // still face colour and column 53 shows the line.
  EXPECT_EQ(pic.rgb(20 + 49, 150 + innerTop), kFace);
}

TEST_F(StaticItems, MovingAFrameRepaintsTheDialogInvalidatingItOnlyItsRectangle) {
  ADMDialogRef d = makeDialog(2, 400, 300);
  ADMItemRef frame = make(d, "ADM Frame Type", ADMRect{20, 20, 120, 120});
  RECT dirty{};
  // An update still pending here would mix with the rectangle that Invalidate adds. The FALSE
  // leaves the background unerased, and asking does not validate the region.
  ASSERT_FALSE(GetUpdateRect(d->hwnd, &dirty, FALSE));
  admItemSuite->Invalidate(frame);
  ASSERT_TRUE(GetUpdateRect(d->hwnd, &dirty, FALSE));
  EXPECT_EQ(dirty.left, 20);
  EXPECT_EQ(dirty.top, 20);
  EXPECT_EQ(dirty.right, 120);
  EXPECT_EQ(dirty.bottom, 120);
  pump();
  const ADMRect moved{200, 150, 260, 220};
  // A move dirties the whole dialog, from 0 to its height of 300, which covers both the place the
  // frame leaves and the one it takes.
  admItemSuite->SetBoundsRect(frame, &moved);
  ASSERT_TRUE(GetUpdateRect(d->hwnd, &dirty, FALSE));
  EXPECT_EQ(dirty.left, 0);
  EXPECT_EQ(dirty.bottom, 300);
  ADMRect bounds{};
  admItemSuite->GetBoundsRect(frame, &bounds);
  EXPECT_EQ(bounds.left, 200);
  EXPECT_EQ(bounds.bottom, 220);
  pump();
  // A local rectangle carries just a size here: 30 x 40 from the corner at 200, 150 gives a right
  // edge of 230 and a bottom of 190.
  const ADMRect resized{0, 0, 30, 40};
  admItemSuite->SetLocalRect(frame, &resized);
  admItemSuite->GetBoundsRect(frame, &bounds);
  EXPECT_EQ(bounds.left, 200) << "the corner stays";
  EXPECT_EQ(bounds.right, 230);
  EXPECT_EQ(bounds.bottom, 190);
  EXPECT_TRUE(GetUpdateRect(d->hwnd, &dirty, FALSE));
}

TEST_F(StaticItems, GroupShowsAndEnablesItsMembersTogether) {
  ADMDialogRef d = makeDialog();
  ADMItemRef group = make(d, "ADM Item Group Type", ADMRect{10, 10, 100, 100}, 10);
  EXPECT_FALSE(admItemSuite->IsVisible(group)) << "no members";
  EXPECT_FALSE(admItemSuite->IsEnabled(group));
  // Starts at ones so that the zeros below must have been written by the call; the rectangle given
  // at creation does not count.
  ADMRect bounds{1, 1, 1, 1};
  admItemSuite->GetBoundsRect(group, &bounds);
  EXPECT_EQ(bounds.right, 0);
  EXPECT_EQ(bounds.bottom, 0);

  ADMItemRef a = make(d, "ADM Text Static Type", ADMRect{10, 10, 60, 30}, 11);
  ADMItemRef b = make(d, "ADM Frame Type", ADMRect{10, 40, 60, 60}, 12);
  admItemSuite->AddItem(group, a);
  admItemSuite->AddItem(group, b);
  admItemSuite->AddItem(group, a);
  auto* g = dynamic_cast<QXDMItemGroup*>(group);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->members.size(), 2u) << "an item is a member once";
  EXPECT_TRUE(admItemSuite->IsVisible(group));

  admItemSuite->Show(a, 0);
  EXPECT_FALSE(admItemSuite->IsVisible(group)) << "visible only when every member is";
  admItemSuite->Show(group, 0);
  EXPECT_FALSE(admItemSuite->IsVisible(b));
  admItemSuite->Show(group, 1);
  EXPECT_TRUE(admItemSuite->IsVisible(a));
  EXPECT_TRUE(admItemSuite->IsVisible(b));
  admItemSuite->Enable(group, 0);
  EXPECT_FALSE(admItemSuite->IsEnabled(a));
  EXPECT_FALSE(admItemSuite->IsEnabled(group));
  // One enabled member is not enough: a is still disabled, so the group answers disabled until
  // both are enabled.
  admItemSuite->Enable(b, 1);
  EXPECT_FALSE(admItemSuite->IsEnabled(group));
  admItemSuite->Enable(group, 1);
  EXPECT_TRUE(admItemSuite->IsEnabled(group));

  admItemSuite->RemoveItem(group, a);
  ASSERT_EQ(g->members.size(), 1u);
  EXPECT_EQ(g->members[0], b);
  // Hides b, the one member left; a keeps the state it had when it was removed.
  admItemSuite->Show(group, 0);
  EXPECT_TRUE(admItemSuite->IsVisible(a)) << "a former member is left alone";
  admDialogSuite->DestroyItem(d, group);
  EXPECT_EQ(admDialogSuite->GetItem(d, 12), b) << "destroying the group keeps its members";
}

// Row of the first pixel that is neither face colour.
int firstInkRow(const Picture& pic) {
  // Goes row by row from the top, so the first differing pixel is in the highest inked row; a
  // blank picture gives -1.
  for (unsigned y = 0; y < pic.height; ++y)
    for (unsigned x = 0; x < pic.width; ++x)
      if (pic.rgb(static_cast<int>(x), static_cast<int>(y)) != kFace) return static_cast<int>(y);
  return -1;
}

TEST_F(StaticItems, MultiLineLabelsStartAtTheTopSingleLineOnesAreCentred) {
  ADMDialogRef d = makeDialog();
  ADMItemRef single = make(d, "ADM Text Static Type", ADMRect{10, 10, 150, 70}, 10);
  ADMItemRef multi = make(d, "ADM Text Static Multi Line Type", ADMRect{10, 80, 150, 140}, 11);
  admItemSuite->SetText(single, "Hello");
  admItemSuite->SetText(multi, "Hello");
  const int singleTop = firstInkRow(snapshot(single->hwnd));
  const int multiTop = firstInkRow(snapshot(multi->hwnd));
  ASSERT_GE(multiTop, 0);
  // Both labels are 60 high and hold the same text, so the first inked row tells the placement:
  // near 0 when the text starts at the top, well down when it is centred around row 30.
  EXPECT_LT(multiTop, 8);
  EXPECT_GT(singleTop, 15);
  EXPECT_EQ(GetWindowLongW(single->hwnd, GWL_STYLE) & WS_TABSTOP, 0) << "labels are no tab stops";
  EXPECT_EQ(SendMessageW(single->hwnd, WM_GETDLGCODE, 0, 0), DLGC_STATIC);

  ADMPoint best{};
  admItemSuite->GetBestSize(single, &best);
  // The best width is the bare text width, with no margin added.
  EXPECT_EQ(best.h, measureTextWidth(u"Hello", single->fontID));
  EXPECT_GT(best.v, 0);
}

}  // namespace
