// Items through the Item and Dialog suites: creation and geometry at UI scale 125, values
// with their known flag, text conversions with units, limits, tooltips, timers, lookup.
#include <qxwin_test.h>

#include <commctrl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "DialogFixture.h"
#include "QXDM/ItemTypes.h"
#include "QXDM/Units.h"

namespace {

using namespace qxdmtest;

class Items : public DialogTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. A failed creation
  // is reported, but the null dialog still goes back to the caller.
  ADMDialogRef makeDialog() {
    ADMDialogRef d = admDialogSuite->Create(plugin, "Items", 1, 2, nullptr, 0, 0);
    EXPECT_NE(d, nullptr);
    return d;
  }
  // The rectangle is in layout units, not pixels, so the native size depends on the resolution the
  // test started with.
  ADMItemRef makeItem(ADMDialogRef d, int32_t id = 10) {
    const ADMRect r{0, 0, 100, 20};
    return admItemSuite->Create(d, id, kUserItem, &r, nullptr, 0, 0);
  }
};

TEST_F(Items, CreatedByTypeVisibleAndScaled) {
  // Starts again at 120 dpi, which is a UI scale of 125 because 96 dpi is 100.
  start(120);
  ADMDialogRef d = makeDialog();
  ADMItemRef item = makeItem(d);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(admItemSuite->IsVisible(item));
  RECT client{};
  GetClientRect(item->hwnd, &client);
  // The native window is measured in pixels: 100 * 1.25 = 125 and 20 * 1.25 = 25. The suites below
  // convert back and report 100 by 20.
  EXPECT_EQ(client.right, 125);
  EXPECT_EQ(client.bottom, 25);
  ADMRect bounds{};
  admItemSuite->GetBoundsRect(item, &bounds);
  EXPECT_EQ(bounds.right, 100);
  EXPECT_EQ(bounds.bottom, 20);
  ADMPoint best{};
  admItemSuite->GetBestSize(item, &best);
  EXPECT_EQ(best.h, 100);
  EXPECT_EQ(best.v, 20);
  EXPECT_EQ(std::string(admItemSuite->GetItemType(item)), kUserItem);
  EXPECT_EQ(admItemSuite->GetDialog(item), d);
  EXPECT_EQ(admItemSuite->GetPluginRef(item), plugin);
  EXPECT_EQ(admItemSuite->GetID(item), 10);

  const ADMRect r{0, 0, 10, 10};
  EXPECT_EQ(admItemSuite->Create(d, 11, "QX Unregistered Item Type", &r, nullptr, 0, 0), nullptr)
      << "a type without a factory";
  EXPECT_EQ(admItemSuite->Create(d, 11, "test user type", &r, nullptr, 0, 0), nullptr)
      << "type names compare exactly";

  // An id of -1 finds this item even though its id is 10, while an unused id such as 99 finds
  // nothing.
  EXPECT_EQ(admDialogSuite->GetItem(d, -1), item);
  EXPECT_EQ(admDialogSuite->GetItem(d, 10), item);
  EXPECT_EQ(admDialogSuite->GetItem(d, 99), nullptr);
  EXPECT_EQ(admDialogSuite->GetItem(nullptr, 10), nullptr);
  EXPECT_EQ(admDialogSuite->GetDefaultItemID(d), 1);
  ADMItemRef second = makeItem(d, 12);
  EXPECT_EQ(admDialogSuite->GetNextItem(d, item), second);
  // Moves its first argument behind the second, so the order item, second becomes second, item.
  admItemSuite->PlaceAfter(item, second);
  EXPECT_EQ(admDialogSuite->GetNextItem(d, second), item);
  admDialogSuite->DestroyItem(d, second);
  EXPECT_EQ(admDialogSuite->GetItem(d, 12), nullptr);
  admDialogSuite->Move(d, 10, 20);
  RECT window{};
  GetWindowRect(d->hwnd, &window);
  // 10 * 1.25 is 12.5, which rounds up to 13; 20 * 1.25 is exactly 25.
  EXPECT_EQ(window.left, 13);
  EXPECT_EQ(window.top, 25);
}

TEST_F(Items, ValuesAndTheKnownFlag) {
  ADMItemRef item = makeItem(makeDialog());
  // Values this close to zero are stored as exactly 0, whether they are set as real or as float
  // and whatever their sign.
  admItemSuite->SetRealValue(item, 1e-9);
  EXPECT_EQ(admItemSuite->GetRealValue(item), 0.0);
  admItemSuite->SetFloatValue(item, -5e-9f);
  EXPECT_EQ(admItemSuite->GetRealValue(item), 0.0);
  admItemSuite->SetRealValue(item, 4.5);
  // Clears the flag and leaves the number alone. Setting a value raises the flag again, as the
  // SetIntValue call below shows.
  admItemSuite->Known(item, 0);
  EXPECT_FALSE(admItemSuite->IsKnown(item));
  EXPECT_EQ(admItemSuite->GetRealValue(item), 4.5) << "unknown keeps the value";
  admItemSuite->SetIntValue(item, 3);
  EXPECT_TRUE(admItemSuite->IsKnown(item));

  // The whole number is the floor after a small allowance for rounding noise. 2.995 still reaches
  // 3 but 2.98 falls to 2, so the allowance lies between 0.005 and 0.02. Negative values go down
  // and not towards zero: -0.5 gives -1, while -0.004 is near enough to give 0.
  const struct {
    double value;
    int32_t asInt;
  } ints[] = {{1.999, 2}, {-0.004, 0}, {-0.02, -1}, {2.995, 3}, {2.98, 2}, {-0.5, -1}};
  for (auto c : ints) {
    admItemSuite->SetRealValue(item, c.value);
    EXPECT_EQ(admItemSuite->GetIntValue(item), c.asInt) << c.value;
  }
  admItemSuite->SetRealValue(item, 0.5);
  EXPECT_TRUE(admItemSuite->GetBooleanValue(item));
  // NaN compares unequal to zero and so counts as true, just as a fraction like 0.5 does.
  admItemSuite->SetRealValue(item, std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(admItemSuite->GetBooleanValue(item));
  admItemSuite->SetBooleanValue(item, 0);
  EXPECT_EQ(admItemSuite->GetRealValue(item), 0.0);

  // The int and float calls share one pair of limits. A minimum set as int reads back as 3.0, and
  // a maximum of 7.75 reads as 7 through the int call without losing its fraction: clamping 9
  // still gives 7.75.
  admItemSuite->SetMinIntValue(item, 3);
  EXPECT_EQ(admItemSuite->GetMinFloatValue(item), 3.0f);
  admItemSuite->SetMaxFloatValue(item, 7.75f);
  EXPECT_EQ(admItemSuite->GetMaxIntValue(item), 7);
  EXPECT_EQ(item->clampToRange(9), 7.75);
  EXPECT_EQ(item->clampToRange(-1), 3);
  // Nothing has set the increments, so these are the defaults of a new item.
  EXPECT_EQ(admItemSuite->GetSmallIncrement(item), 1.0f);
  EXPECT_EQ(admItemSuite->GetLargeIncrement(item), 10.0f);
}

TEST_F(Items, TextConversionsWithUnits) {
  ADMItemRef item = makeItem(makeDialog());
  // Values are held in points whatever the display unit, at 72 to the inch, so 144 is shown as 2
  // inches.
  admItemSuite->SetUnits(item, QXDM::kUnitsInches);
  admItemSuite->SetPrecision(item, 2);
  char text[64], basic[64];
  ASSERT_TRUE(admItemSuite->DefaultFloatToText(item, 144.0f, text, sizeof text));
  // The Basic suite gives the expected text, so the test does not fix its exact format. The search
  // for "2" below makes sure the two do not merely agree on a wrong or empty text.
  admBasicSuite->RealValueToString(144.0, basic, sizeof basic, QXDM::kUnitsInches, 2, 1);
  EXPECT_STREQ(text, basic);
  EXPECT_NE(std::strstr(text, "2"), nullptr);
  admItemSuite->ShowUnits(item, 0);
  ASSERT_TRUE(admItemSuite->DefaultFloatToText(item, 144.0f, text, sizeof text));
  admBasicSuite->RealValueToString(144.0, basic, sizeof basic, QXDM::kUnitsInches, 2, 0);
  EXPECT_STREQ(text, basic);
  char16_t wide[64];
  // The size counts char16_t units, not bytes. Passing sizeof here would claim 128 units for a
  // buffer of 64.
  ASSERT_TRUE(admItemSuite->DefaultFloatToTextW(item, 36.0f, wide, 64));
  char16_t wideBasic[64];
  admBasicSuite->RealValueToStringW(36.0, wideBasic, 64, QXDM::kUnitsInches, 2, 0);
  EXPECT_EQ(std::u16string(wide), std::u16string(wideBasic));

  // Starts at -1 so that a write of 0 can be seen.
  float v = -1;
  // Without a unit the text takes the item's inches: 2 * 72 = 144. The explicit "1in" below gives
  // 72.
  EXPECT_TRUE(admItemSuite->DefaultTextToFloat(item, "2", &v));
  EXPECT_FLOAT_EQ(v, 144.0f) << "a plain number is in the item's units";
  EXPECT_TRUE(admItemSuite->DefaultTextToFloatW(item, u"1in", &v));
  EXPECT_FLOAT_EQ(v, 72.0f);
  v = -1;
  EXPECT_FALSE(admItemSuite->DefaultTextToFloat(item, "abc", &v));
  EXPECT_EQ(v, 0.0f) << "the out value is written also when the text does not parse";

  // The item's own procedures take over value <-> text.
  double parsed = 0;
  EXPECT_TRUE(item->parseValueText(u"3in", &parsed));
  EXPECT_DOUBLE_EQ(parsed, 216.0);
  // Once set, this procedure replaces the built-in parser and is not merely tried first: "3in"
  // parsed above and is refused below. It receives narrow text although the caller passes UTF-16,
  // so the item converts on the way in.
  admItemSuite->SetTextToFloatProc(item, [](ADMItemRef, const char* t, float* out) -> ADMBoolean {
    if (std::strcmp(t, "half") != 0) return 0;
    *out = 0.5f;
    return 1;
  });
  EXPECT_TRUE(item->parseValueText(u"half", &parsed));
  EXPECT_EQ(parsed, 0.5);
  // A marker value. Unlike DefaultTextToFloat, which writes 0 on failure, parseValueText must not
  // touch its output when the procedure refuses the text.
  parsed = 9;
  EXPECT_FALSE(item->parseValueText(u"3in", &parsed));
  EXPECT_EQ(parsed, 9) << "a refused text leaves the output alone";
  // The procedure writes narrow text within the size it is given, and the item widens it for the
  // caller. Its answer of 0 for negative values must come out of formatValue as false.
  admItemSuite->SetFloatToTextProc(item, [](ADMItemRef, float x, char* t, int32_t n) -> ADMBoolean {
    if (x < 0) return 0;
    std::snprintf(t, static_cast<size_t>(n), "<%g>", static_cast<double>(x));
    return 1;
  });
  char16_t formatted[512];
  ASSERT_TRUE(item->formatValue(2.5, formatted));
  EXPECT_EQ(std::u16string(formatted), u"<2.5>");
  EXPECT_FALSE(item->formatValue(-1, formatted));
}

TEST_F(Items, TextTooltipsAndTimers) {
  ADMDialogRef d = makeDialog();
  ADMItemRef item = makeItem(d);
  admItemSuite->SetText(item, "Width");
  char text[16];
  admItemSuite->GetText(item, text, sizeof text);
  EXPECT_STREQ(text, "Width");
  EXPECT_EQ(admItemSuite->GetTextLength(item), 5);
  EXPECT_EQ(admItemSuite->GetTextLengthW(item), 5);
  // The buffer still holds "Width" from the call above, so an empty result proves that it was
  // written even without an item.
  admItemSuite->GetText(nullptr, text, sizeof text);
  EXPECT_STREQ(text, "") << "an empty text is written first";

  EXPECT_FALSE(admItemSuite->IsTipEnabled(item));
  // Setting a text also switches the tip on; it was off while there was none.
  admItemSuite->SetTipString(item, "Stroke width");
  EXPECT_TRUE(admItemSuite->IsTipEnabled(item));
  EXPECT_EQ(item->toolTipText, u"Stroke width");
  admItemSuite->EnableTip(item, 0);
  EXPECT_FALSE(admItemSuite->IsTipEnabled(item));
  EXPECT_EQ(item->toolTipText, u"Stroke width") << "disabling keeps the text";
  admItemSuite->EnableTip(item, 1);
  EXPECT_TRUE(admItemSuite->IsTipEnabled(item));
  TOOLINFOW ti{};
  // The tooltip control needs the structure size before it accepts the message. It finds the tool
  // by window and id, which are both the item's handle here, and copies the text into the buffer
  // that lpszText points to, so the buffer must be supplied by the caller.
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = item->hwnd;
  ti.uId = reinterpret_cast<UINT_PTR>(item->hwnd);
  char16_t tip[64] = {};
  ti.lpszText = reinterpret_cast<LPWSTR>(tip);
  ASSERT_TRUE(SendMessageW(d->toolTipWindow, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(std::u16string(tip), u"Stroke width");

  static int ticks = 0;
  // The static initializer runs once per process, so this reset is what makes a repeated run of
  // the test start from 0.
  ticks = 0;
  qxwinSetManualClock(TRUE);
  // The first tick makes 1 < 2 and goes on; the second makes 2 < 2 and answers 0. The four steps
  // below would allow four ticks, so a count of 2 shows that the timer stopped.
  ADMTimerRef t = admItemSuite->CreateTimer(
      item, 10, 0, [](ADMItemRef, ADMTimerRef) -> ADMBoolean { return ++ticks < 2; }, nullptr, 0);
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < 4; ++i) {
    qxwinAdvanceClock(10);
    pump();
  }
  EXPECT_EQ(ticks, 2) << "a procedure that answers 0 stops its timer";
  EXPECT_TRUE(item->timers.empty());
  ADMTimerRef other = admItemSuite->CreateTimer(
      item, 10, 0, [](ADMItemRef, ADMTimerRef) -> ADMBoolean { return ++ticks; }, nullptr, 0);
  // The address belongs to no timer, so it has to be looked up among the item's timers before
  // anything is read through it.
  admItemSuite->AbortTimer(item, reinterpret_cast<ADMTimerRef>(&ticks));
  EXPECT_EQ(item->timers.size(), 1u) << "an unknown timer is ignored";
  admItemSuite->AbortTimer(item, other);
  EXPECT_TRUE(item->timers.empty());
  qxwinSetManualClock(FALSE);
}

TEST_F(Items, RadioButtonsStartGroupsInIdOrder) {
  // Radio items are registered under their ADM names for this test only: the dialog
  // groups them by type name.
  QXDM::registerItemType("ADM Text Radio Button Type",
                         [](QXDM::CoADMDialog* d, void*, int32_t id, const char* type,
                            const RECT& r, ADMItemInitProc init, intptr_t data,
                            int32_t options) -> QXDM::CoADMItem* {
                           return new TestUserItem(d, nullptr, type, r, id, init, data, options);
                         });
  auto init = [](ADMDialogRef d) -> ADMErr {
    const ADMRect r{0, 0, 20, 20};
    // The ids are created out of order on purpose. Sorted, 5, 6 and 7 form one run of radio items,
    // 8 is another type and breaks it, and 9 begins a new run, so groups start at 5 and 9. Going
    // by creation order, 7 would come first and start the group instead.
    for (int32_t id : {7, 5, 6, 9, 8})
      admDialogSuite->CreateItem(d, id, id == 8 ? kUserItem : "ADM Text Radio Button Type", &r,
                                 nullptr, 0, 0);
    return 0;
  };
  ADMDialogRef d = admDialogSuite->Create(plugin, "Radios", 1, 0, init, 0, 0);
  ASSERT_NE(d, nullptr);
  // WS_GROUP marks the first control of a group, which bounds how far the arrow keys move among
  // radio buttons.
  auto grouped = [&](int32_t id) {
    return (GetWindowLongW(admDialogSuite->GetItem(d, id)->hwnd, GWL_STYLE) & WS_GROUP) != 0;
  };
  EXPECT_TRUE(grouped(5));
  EXPECT_FALSE(grouped(6));
  EXPECT_FALSE(grouped(7));
  EXPECT_FALSE(grouped(8));
  EXPECT_TRUE(grouped(9));
  // Takes the type out again so that this factory does not stay registered after the test.
  QXDM::itemTypeRegistry().erase("ADM Text Radio Button Type");
}

}  // namespace
