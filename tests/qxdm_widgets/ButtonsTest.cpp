// Push buttons, check boxes, radio buttons, sliders and user-type items: clicks and drags
// as the user makes them, their values and notifications, and their painted states.
#include <qxwin_test.h>

#include <windows.h>
#include <gdiplus.h>

#include <cmath>

#include "QXDM/Buttons.h"
#include "QXDM/Fonts.h"
#include "QXDM/Picture.h"
#include "WidgetFixture.h"

namespace {

using namespace qxdmtest;
using namespace QXDM;

constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kIntermediate = "ADM Intermediate Changed Notifier";
// The face is 0.8 x 255 = 204 per channel, and 204 x 0.53 is about 108, which is 0x6C.
constexpr uint32_t kDarkLine = 0x6C6C6C;  // face 0.8 x 0.53

class Buttons : public WidgetTest {};

// A picture record of its own with one solid light bitmap (red unless told otherwise).
PictureRecord* redPicture(int size, uint32_t rgb = 0xFF0000) {
  // Each call makes a new record with a bitmap of its own and frees neither, so no two items or
  // picture states in these tests share one.
  auto* p = new PictureRecord;
  p->light = new Gdiplus::Bitmap(size, size, PixelFormat32bppARGB);
  Gdiplus::Graphics g(p->light);
  // Or-ing in the top byte makes the colour opaque; callers give only red, green and blue.
  Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000u | rgb));
  g.FillRectangle(&brush, 0, 0, size, size);
  return p;
}

// Asks the native control instead of the item suite, so the tests can compare the control's state
// with the value the suite reports.
int checkState(ADMItemRef item) {
  return static_cast<int>(SendMessageW(item->hwnd, BM_GETCHECK, 0, 0));
}

TEST_F(Buttons, TypesGetTheirNativeStylesAndTabStops) {
  ADMDialogRef modal = makeDialog(0);
  ADMDialogRef floating = makeDialog(2);
  // The order of the rows matters: items get the ids 10, 11, 12 and so on in this order, and the
  // checks after the loop pick the four toggles as 12 to 15 and the text push button as 10. A row
  // inserted before them shifts those ids.
  const struct {
    const char* type;
    bool (*check)(ADMItemRef);
    uint32_t style;  // native button style bits
    bool tabStop;  // in a modal dialog
  } cases[] = {
      {"ADM Text Push Button Type",
       [](ADMItemRef i) { return dynamic_cast<QXDMButton*>(i) != nullptr; }, 0, true},
      {"ADM Picture Push Button Type",
       [](ADMItemRef i) { return dynamic_cast<QXDMButton*>(i) != nullptr; }, 0, true},
      {"ADM Text Check Box Type",
       [](ADMItemRef i) { return dynamic_cast<QXDMToggleButton*>(i) != nullptr; }, 0x105, true},
      {"ADM Picture Check Box Button Type",
       [](ADMItemRef i) { return dynamic_cast<QXDMToggleButton*>(i) != nullptr; }, 0x1005, true},
      {"ADM Text Radio Button Type",
       [](ADMItemRef i) { return dynamic_cast<QXDMToggleButton*>(i) != nullptr; }, 0x29, true},
      {"ADM Picture Radio Button Type",
       [](ADMItemRef i) { return dynamic_cast<QXDMToggleButton*>(i) != nullptr; }, 0x1009, true},
      {"ADM Slider Type", [](ADMItemRef i) { return dynamic_cast<QXDMSlider*>(i) != nullptr; }, 0,
       true},
      {"ADM User Type", [](ADMItemRef i) { return dynamic_cast<QXDMUserType*>(i) != nullptr; }, 0,
       false},
  };
  int32_t id = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ADMItemRef item = make(modal, c.type, ADMRect{10, 10, 90, 30}, id);
    ADMItemRef other = make(floating, c.type, ADMRect{10, 10, 90, 30}, id);
    ASSERT_TRUE(item && other);
    EXPECT_TRUE(c.check(item));
    EXPECT_STREQ(admItemSuite->GetItemType(item), c.type);
    const auto style = static_cast<uint32_t>(GetWindowLongW(item->hwnd, GWL_STYLE));
    // The low 16 bits of a window style belong to the control class, the high ones to windows in
    // general. A zero in the table means that the low bits are not checked, not that they must be
    // zero.
    if (c.style) {
      EXPECT_EQ(style & 0xFFFFu, c.style);
    }
    EXPECT_EQ((style & WS_TABSTOP) != 0, c.tabStop);
    EXPECT_EQ(GetWindowLongW(other->hwnd, GWL_STYLE) & WS_TABSTOP, 0)
        << "no focus outside modal dialogs";
    ++id;
  }
  for (int32_t box = 12; box <= 15; ++box) {
    ADMItemRef toggle = admDialogSuite->GetItem(modal, box);
    EXPECT_EQ(checkState(toggle), BST_UNCHECKED) << "a new toggle starts clear";
    EXPECT_EQ(toggle->getJustify(), 0);
  }
  EXPECT_EQ(admDialogSuite->GetItem(modal, 10)->getJustify(), 1);
}

TEST_F(Buttons, PushButtonClickNotifiesOnceAndKeepsTheFocus) {
  ADMDialogRef d = makeDialog(0);
  // The label has to be created before the button, because a click on it passes the focus to the
  // next item created.
  ADMItemRef label = make(d, "ADM Text Static Type", ADMRect{10, 10, 60, 30}, 9);
  ADMItemRef button = make(d, "ADM Text Push Button Type", ADMRect{70, 10, 150, 32}, 10);
  admItemSuite->SetText(button, "Apply");
  // Starts false and is set only by the callback that runs while the button is held down, so the
  // check also fails if the callback never runs.
  bool pushedInside = false;
  click(button, 20, 10,
        [&] { pushedInside = SendMessageW(button->hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED; });
  EXPECT_TRUE(pushedInside);
  ASSERT_EQ(notes().size(), 1u);
  EXPECT_EQ(notes()[0], kUserChanged);
  EXPECT_EQ(GetFocus(), button->hwnd);

  // A click on a label hands the focus to the item created after it.
  SetFocus(nullptr);
  notes().clear();
  click(label, 5, 5);
  EXPECT_EQ(GetFocus(), button->hwnd);
  EXPECT_TRUE(notes().empty());

  // Other notification codes of the control are not clicks.
  SendMessageW(d->hwnd, WM_COMMAND, MAKEWPARAM(10, BN_SETFOCUS),
               reinterpret_cast<LPARAM>(button->hwnd));
  // The message imitates what the control sends its parent: the item id in the low word, the
  // notification code in the high word. SendMessage returns after the dialog has handled it, so an
  // unwanted note would already be recorded here.
  EXPECT_TRUE(notes().empty());
}

TEST_F(Buttons, PushButtonClosingItsDialogEndsTheModalLoop) {
  auto init = [](ADMDialogRef dialog) -> ADMErr {
    const ADMRect ok{10, 10, 90, 32};
    return admDialogSuite->CreateItem(dialog, 1, "ADM Text Push Button Type", &ok, nullptr, 0, 0)
               ? 0
               : 1;
  };
  // Modal does not return until the dialog closes, so the click must be arranged beforehand. The
  // timer has no window, and its procedure is called from the modal message loop. It kills itself
  // first, using the id it is passed, so that it cannot click a second time.
  SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    click(admDialogSuite->GetItem(allDialogs().back(), 1), 5, 5);
  });
  // The expected 1 matches the id that the init procedure gave the button.
  EXPECT_EQ(admDialogSuite->Modal(plugin, "Ask", 16000, 0, init, 0, 0), 1);
  EXPECT_TRUE(allDialogs().empty());
}

TEST_F(Buttons, PushButtonLooks) {
  ADMDialogRef d = makeDialog(2);
  ADMItemRef defaultButton = make(d, "ADM Text Push Button Type", ADMRect{10, 10, 90, 32}, 1);
  ADMItemRef plain = make(d, "ADM Text Push Button Type", ADMRect{10, 40, 90, 62}, 3);
  ADMItemRef pictured = make(d, "ADM Picture Push Button Type", ADMRect{10, 70, 50, 110}, 4);
  admItemSuite->SetPicture(pictured, redPicture(16));

  // Both buttons are 22 pixels high, so row 11 crosses the left edge halfway down, away from the
  // corners. Column 0 is the outer ring that only the default button has, and column 1 the inner
  // line.
  const Picture a = snapshot(defaultButton->hwnd);
  const Picture b = snapshot(plain->hwnd);
  EXPECT_EQ(a.rgb(0, 11), kDarkLine) << "the default button's dark ring";
  EXPECT_NE(b.rgb(0, 11), kDarkLine);
  EXPECT_EQ(b.rgb(1, 11), kDarkLine) << "every ring's inner line";

  Picture p = snapshot(pictured->hwnd);
  // The item is 40 x 40, so a 16 x 16 picture starts at (40 - 16) / 2 = 12 and covers 12 to 27.
  // Pixel 12 is its first and pixel 11 still shows the face.
  EXPECT_EQ(p.rgb(20, 20), 0xFF0000u) << "the picture centred, 16 x 16";
  EXPECT_EQ(p.rgb(12, 12), 0xFF0000u);
  EXPECT_EQ(p.rgb(11, 11), kFace);
  EXPECT_EQ(p.rgb(0, 20), kFace) << "no ring while neither hot, pushed nor focused";

  ADMPoint best{};
  admItemSuite->GetBestSize(pictured, &best);
  // The 16 x 16 picture gives 32 x 24, that is 16 pixels more across and 8 more down.
  EXPECT_EQ(best.h, 32);
  EXPECT_EQ(best.v, 24);
  admItemSuite->SetText(plain, "OK");
  admItemSuite->GetBestSize(plain, &best);
  // The text is measured at run time in the item's own font, because its width depends on that
  // font; only the extra 32 pixels are fixed.
  EXPECT_EQ(best.h, measureTextWidth(u"OK", plain->fontID) + 32);
  EXPECT_EQ(best.v, 23);

  admItemSuite->Enable(plain, 0);
  const Picture off = snapshot(plain->hwnd);
  EXPECT_NE(off.rgb(1, 11), kDarkLine) << "a disabled ring is faint";

  // The picture follows the state: selected while pushed, the disabled one when disabled.
  admItemSuite->SetSelectedPicture(pictured, redPicture(16, 0x0000FF));
  admItemSuite->SetDisabledPicture(pictured, redPicture(16, 0x00FF00));
  // The pushed look lasts only until the release, so the pixels are copied out inside the
  // callback. Normal, selected and disabled pictures are red, blue and green, so one pixel tells
  // which was drawn, and the initial 0 matches none of them.
  uint32_t whilePushed = 0, ringWhilePushed = 0;
  click(pictured, 20, 20, [&] {
    const Picture down = snapshot(pictured->hwnd);
    whilePushed = down.rgb(20, 20);
    ringWhilePushed = down.rgb(1, 20);
  });
  EXPECT_EQ(whilePushed, 0x0000FFu);
  EXPECT_EQ(ringWhilePushed, kDarkLine) << "the ring shows while pushed";
  admItemSuite->Enable(pictured, 0);
  EXPECT_EQ(snapshot(pictured->hwnd).rgb(20, 20), 0x00FF00u);
}

TEST_F(Buttons, PictureLabelsCentreTheirPicture) {
  ADMDialogRef d = makeDialog(2);
  ADMItemRef label = make(d, "ADM Picture Static Type", ADMRect{10, 10, 50, 40}, 10);
  admItemSuite->SetPicture(label, redPicture(10));
  Picture p = snapshot(label->hwnd);
  // In the 40 x 30 label a 10 x 10 picture starts at ((40 - 10) / 2, (30 - 10) / 2) = (15, 10) and
  // ends at (24, 19). The four samples are its two opposite corners and the pixels just beside
  // them.
  EXPECT_EQ(p.rgb(15, 10), 0xFF0000u);
  EXPECT_EQ(p.rgb(24, 19), 0xFF0000u);
  EXPECT_EQ(p.rgb(14, 10), kFace);
  EXPECT_EQ(p.rgb(25, 19), kFace);
  ADMPoint best{};
  admItemSuite->GetBestSize(label, &best);
  // Unlike a picture button, a label asks for no room around its picture.
  EXPECT_EQ(best.h, 10);
  EXPECT_EQ(best.v, 10);
  admItemSuite->Enable(label, 0);
  EXPECT_EQ(snapshot(label->hwnd).rgb(20, 15), 0xFF0000u) << "no disabled picture: the picture";
  admItemSuite->SetDisabledPicture(label, redPicture(10, 0x00FF00));
  EXPECT_EQ(snapshot(label->hwnd).rgb(20, 15), 0x00FF00u);
}

TEST_F(Buttons, CheckBoxClicksAndValues) {
  ADMDialogRef d = makeDialog(0);
  ADMItemRef box = make(d, "ADM Text Check Box Type", ADMRect{10, 10, 150, 30}, 10);
  admItemSuite->SetText(box, "Snap");
  // A value that is not known shows as the third state. The two clicks below go from there to
  // checked and then to clear, so clicking does not bring the third state back.
  admItemSuite->Known(box, 0);
  EXPECT_EQ(checkState(box), BST_INDETERMINATE);
  click(box, 5, 10);
  EXPECT_EQ(checkState(box), BST_CHECKED) << "indeterminate becomes checked";
  ASSERT_EQ(notes().size(), 1u);
  EXPECT_EQ(notes()[0], kUserChanged);
  EXPECT_TRUE(admItemSuite->GetBooleanValue(box));
  EXPECT_EQ(GetFocus(), box->hwnd);
  click(box, 5, 10);
  EXPECT_EQ(checkState(box), BST_UNCHECKED);
  EXPECT_EQ(admItemSuite->GetFloatValue(box), 0.0f);

  // Any fraction is lost here: 0.5 is not zero, so the box becomes checked, and a checked box
  // reads as 1.
  admItemSuite->SetFloatValue(box, 0.5f);
  EXPECT_TRUE(admItemSuite->GetBooleanValue(box));
  EXPECT_EQ(admItemSuite->GetFloatValue(box), 1.0f) << "read back from the control";
  EXPECT_EQ(admItemSuite->GetRealValue(box), 1.0);

  // A click that arrives while a toggle button is giving itself the focus is dropped.
  notes().clear();
  // The box is still checked from the value set above, so a click that got through would clear it
  // and leave a note. The flag is static and shared by all toggle buttons, so it must be reset
  // before another click is expected to work.
  QXDMToggleButton::settingFocus = true;
  SendMessageW(d->hwnd, WM_COMMAND, MAKEWPARAM(10, BN_CLICKED),
               reinterpret_cast<LPARAM>(box->hwnd));
  QXDMToggleButton::settingFocus = false;
  EXPECT_EQ(checkState(box), BST_CHECKED);
  EXPECT_TRUE(notes().empty());
}

TEST_F(Buttons, RadioButtonsCheckOneOfTheirGroup) {
  auto init = [](ADMDialogRef dialog) -> ADMErr {
    for (int32_t id : {10, 11, 12}) {
      // Rows are 25 pixels apart and 20 high: id 11 gets top 35 and bottom 55.
      const ADMRect r{10, 10 + 25 * (id - 10), 150, 30 + 25 * (id - 10)};
      admDialogSuite->CreateItem(dialog, id, "ADM Text Radio Button Type", &r, nullptr, 0, 0);
    }
    return 0;
  };
  ADMDialogRef d = admDialogSuite->Create(plugin, "Radios", 1, 0, init, 0, 0);
  ASSERT_NE(d, nullptr);
  // This test reads only the buttons' states, so notifications go to a procedure that ignores
  // them.
  admDialogSuite->SetNotifyProc(d, [](ADMDialogRef, ADMNotifierRef) {});
  admDialogSuite->Show(d, 1);
  pump();
  ADMItemRef a = admDialogSuite->GetItem(d, 10), b = admDialogSuite->GetItem(d, 11);
  click(a, 5, 10);
  EXPECT_EQ(checkState(a), BST_CHECKED);
  click(b, 5, 10);
  EXPECT_EQ(checkState(b), BST_CHECKED);
  EXPECT_EQ(checkState(a), BST_UNCHECKED) << "the other radio button of the group clears";
  EXPECT_EQ(admItemSuite->GetIntValue(a), 0);
  EXPECT_EQ(admItemSuite->GetIntValue(b), 1);
  click(b, 5, 10);
  EXPECT_EQ(checkState(b), BST_CHECKED) << "a radio button does not clear itself";
}

TEST_F(Buttons, ToggleLooks) {
  ADMDialogRef d = makeDialog(2);
  ADMItemRef box = make(d, "ADM Text Check Box Type", ADMRect{10, 10, 110, 30}, 10);
  ADMItemRef flat = make(d, "ADM Picture Check Box Button Type", ADMRect{10, 40, 50, 80}, 11);
  admItemSuite->SetPicture(flat, redPicture(16));
  admItemSuite->SetItemStyle(flat, 0x1000);

  const Picture clear = snapshot(box->hwnd);
  admItemSuite->SetBooleanValue(box, 1);
  const Picture checked = snapshot(box->hwnd);
  admItemSuite->Known(box, 0);
  const Picture mixed = snapshot(box->hwnd);
  // Compares only the inside of the glyph box, columns 4 to 9 and rows 6 to 13, so the ring and
  // the text cannot cause a difference. One differing pixel is enough, which leaves the exact
  // shape of the marks open. All three pairs are compared, since two marks that both differ from
  // the empty box could still be alike.
  auto glyphDiffers = [](const Picture& x, const Picture& y) {
    for (int py = 6; py < 14; ++py)
      for (int px = 4; px < 10; ++px)
        if (x.rgb(px, py) != y.rgb(px, py)) return true;
    return false;
  };
  EXPECT_TRUE(glyphDiffers(clear, checked));
  EXPECT_TRUE(glyphDiffers(clear, mixed));
  EXPECT_TRUE(glyphDiffers(checked, mixed));
  EXPECT_EQ(clear.rgb(1, 10), kDarkLine) << "the glyph box's ring, 14 pixels at the left";
  EXPECT_EQ(clear.rgb(15, 10), kFace);

  // The flat picture toggle shows only its picture until it is checked.
  Picture p = snapshot(flat->hwnd);
  EXPECT_EQ(p.rgb(20, 20), 0xFF0000u);
  EXPECT_EQ(p.rgb(1, 20), kFace);
  admItemSuite->SetBooleanValue(flat, 1);
  p = snapshot(flat->hwnd);
  EXPECT_EQ(p.rgb(20, 20), 0xFF0000u);
  EXPECT_EQ(p.rgb(1, 20), kDarkLine) << "ring and pressed face when checked";
  // The value is cleared together with the style change, so the ring seen next comes from the
  // raised style and not from a checked state.
  admItemSuite->SetItemStyle(flat, 0);
  admItemSuite->SetBooleanValue(flat, 0);
  p = snapshot(flat->hwnd);
  EXPECT_EQ(p.rgb(1, 20), kDarkLine) << "the raised style always shows its ring";
}

TEST_F(Buttons, SliderFollowsTheMouse) {
  ADMDialogRef d = makeDialog(0);
  ADMItemRef item = make(d, "ADM Slider Type", ADMRect{10, 10, 110, 30}, 10);
  auto* slider = dynamic_cast<QXDMSlider*>(item);
  ASSERT_NE(slider, nullptr);
  // The item's notifications are recorded from here on; the exact sequences checked below depend
  // on it.
  watch(item);
  admItemSuite->SetMinFloatValue(item, 0);
  admItemSuite->SetMaxFloatValue(item, 100);
  // The item is 100 pixels long and the thumb 11, which leaves 89 pixels of travel. The value 50
  // of 0..100 lies at 44.5 and rounds to 45; values outside the limits stop at the ends, 0 and 89.
  EXPECT_EQ(slider->travel(), 89);
  EXPECT_EQ(slider->thumbPosition(50), 45);
  EXPECT_EQ(slider->thumbPosition(500), 89);
  EXPECT_EQ(slider->thumbPosition(-5), 0);

  // A press puts the middle of the thumb under the mouse, so half the thumb, 5.5 pixels, is
  // subtracted first: (50 - 5.5) / 89 x 100 = 50. The press sends the intermediate note and the
  // release the final one.
  click(item, 50, 5);
  EXPECT_NEAR(admItemSuite->GetRealValue(item), 50.0, 0.005);
  EXPECT_EQ(notes(), (std::vector<std::string>{kIntermediate, kUserChanged}));
  EXPECT_EQ(GetFocus(), item->hwnd);
  EXPECT_EQ(GetCapture(), nullptr);

  notes().clear();
  // The press and the move each send an intermediate note, hence two before the final one. The
  // value belongs to the end point: (80 - 5.5) / 89 x 100 is about 83.7, not a multiple of whole
  // thumb positions.
  drag(item, 10, 5, 80, 8);
  EXPECT_NEAR(admItemSuite->GetRealValue(item), (80 - 5.5) / 89 * 100, 1e-4);
  EXPECT_EQ(notes(), (std::vector<std::string>{kIntermediate, kIntermediate, kUserChanged}));
  drag(item, 50, 5, 300, 5);
  EXPECT_EQ(admItemSuite->GetRealValue(item), 100.0) << "clamped to the maximum";

  // The button-up handler needs no capture.
  notes().clear();
  // Called directly, without a press before it. At x = 5 the formula gives (5 - 5.5) / 89, just
  // below zero, which is clamped to the minimum; only the final note is sent.
  slider->onLButtonUp(0, MAKELPARAM(5, 5));
  EXPECT_EQ(admItemSuite->GetRealValue(item), 0.0);
  EXPECT_EQ(notes(), (std::vector<std::string>{kUserChanged}));

  // Unknown: no thumb until a press makes the value known again.
  admItemSuite->SetRealValue(item, 50);
  const Picture shown = snapshot(item->hwnd);
  // At the value 50 the thumb starts at u = 45, so its tip is in column 51; column 20 is well away
  // from it.
  EXPECT_NE(shown.rgb(51, 2), kFace) << "the thumb's tip at u + 6";
  EXPECT_EQ(shown.rgb(20, 2), kFace);
  admItemSuite->Known(item, 0);
  EXPECT_EQ(snapshot(item->hwnd).rgb(51, 2), kFace);
  click(item, 30, 5);
  EXPECT_TRUE(admItemSuite->IsKnown(item));

  // Equal limits: one position, one value.
  admItemSuite->SetMinFloatValue(item, 7);
  admItemSuite->SetMaxFloatValue(item, 7);
  EXPECT_EQ(slider->thumbPosition(7), 0);
  click(item, 60, 5);
  EXPECT_EQ(admItemSuite->GetRealValue(item), 7.0);
}

TEST_F(Buttons, VerticalSliderCountsFromTheBottom) {
  ADMDialogRef d = makeDialog(0);
  ADMItemRef item = make(d, "ADM Slider Type", ADMRect{10, 10, 30, 110}, 10);
  auto* slider = dynamic_cast<QXDMSlider*>(item);
  admItemSuite->SetMinFloatValue(item, 0);
  admItemSuite->SetMaxFloatValue(item, 100);
  // The item is 100 pixels high and y is counted from its lower edge, so this press is 50 pixels
  // up and gives (50 - 5.5) / 89 x 100 = 50, as in the horizontal slider.
  click(item, 5, 100 - 50);
  EXPECT_NEAR(admItemSuite->GetRealValue(item), 50.0, 0.005);
  const RECT thumb = slider->thumbRect();
  // Position 45 is measured upwards to the thumb's lower edge: bottom 100 - 45 = 55 and, 11 pixels
  // higher, top 44. Row 50 sampled below therefore crosses the thumb, and row 20 misses it.
  EXPECT_EQ(thumb.bottom, 100 - 45);
  EXPECT_EQ(thumb.top, 100 - 45 - 11);
  const Picture p = snapshot(item->hwnd);
  EXPECT_NE(p.rgb(2, 50), kFace) << "the thumb lies over the track, pointing left";
  EXPECT_EQ(p.rgb(2, 20), kFace);
}

TEST_F(Buttons, UserTypeNotifiesOnReleaseAndWhileDragging) {
  ADMDialogRef d = makeDialog(2);
  ADMItemRef item = make(d, "ADM User Type", ADMRect{10, 10, 110, 60}, 10);
  watch(item);
  // The draw procedure is a lambda without captures, so it can count only in a static; that
  // outlives the test body and is reset for each run.
  static int drawn = 0;
  drawn = 0;
  admItemSuite->SetDrawProc(item, [](ADMItemRef, ADMDrawerRef) { ++drawn; });
  snapshot(item->hwnd);
  EXPECT_GT(drawn, 0) << "painted through the product's draw procedure";
  drag(item, 10, 10, 40, 20);
  // Only the move and the release notify. The press adds no note of its own, unlike a slider's,
  // where the same drag gives three.
  EXPECT_EQ(notes(), (std::vector<std::string>{kIntermediate, kUserChanged}));
  EXPECT_EQ(GetWindowLongW(item->hwnd, GWL_STYLE) & WS_TABSTOP, 0);
}

// Invalidate leaves the painting to the message loop; Update paints the item before it
// returns (the dialog's Update paints the dialog and the items waiting to be painted), and a
// hidden item waits until it is shown.
TEST_F(Buttons, UpdatePaintsTheItemAtOnceAndInvalidateWaits) {
  ADMDialogRef d = makeDialog(2);
  ADMItemRef item = make(d, "ADM User Type", ADMRect{10, 10, 110, 60}, 10);
  static int drawn = 0;
  admItemSuite->SetDrawProc(item, [](ADMItemRef, ADMDrawerRef) { ++drawn; });
  // Lets the paints caused by creating the item finish before the counter is reset, so that the
  // exact counts below start from a window with nothing pending.
  pump();
  drawn = 0;
  RECT dirty{};
  admItemSuite->Invalidate(item);
  EXPECT_EQ(drawn, 0);
  // With FALSE, GetUpdateRect only reports the pending area and leaves it in place for the loop to
  // paint.
  EXPECT_TRUE(GetUpdateRect(item->hwnd, &dirty, FALSE)) << "waiting for the loop";
  pump();
  EXPECT_EQ(drawn, 1);
  // Nothing is pending at this point, since the loop has just painted the item; Update paints it
  // all the same.
  admItemSuite->Update(item);
  EXPECT_EQ(drawn, 2) << "painted within the call";
  EXPECT_FALSE(GetUpdateRect(item->hwnd, &dirty, FALSE));
  pump();
  EXPECT_EQ(drawn, 2) << "nothing left for the loop";
  admItemSuite->Invalidate(item);
  admDialogSuite->Update(d);
  EXPECT_EQ(drawn, 3) << "the dialog's Update paints the items that wait, too";
  admItemSuite->Show(item, false);
  admItemSuite->Update(item);
  EXPECT_EQ(drawn, 3) << "a hidden item is not painted";
  admItemSuite->Show(item, true);
  // Showing the item again leads to exactly one paint, although Update was also called while it
  // was hidden.
  pump();
  EXPECT_EQ(drawn, 4);
}

}  // namespace
