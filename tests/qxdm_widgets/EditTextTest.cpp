// Edit fields: the six edit types with their buttons, numbers typed with units and taken
// on focus loss, clamping, text set by program, and stepping with the arrow keys and the
// spin arrows (with their auto-repeat).
#include <qxwin_test.h>

#include <algorithm>
#include <string>

#include "QXDM/EditText.h"
#include "QXDM/Fonts.h"
#include "QXDM/Units.h"
#include "WidgetFixture.h"

namespace {

using namespace qxdmtest;
using namespace QXDM;

constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kIntermediate = "ADM Intermediate Changed Notifier";

class EditText : public WidgetTest {
 protected:
  ADMDialogRef dialog = nullptr;
  QXDMEditText* field = nullptr;
  ADMItemRef other = nullptr;  // somewhere for the focus to go

  void TearDown() override {
    qxwinSetManualClock(FALSE);
    qxwinSetKeyState(VK_SHIFT, FALSE);
    WidgetTest::TearDown();
  }

  QXDMEditText* makeField(const char* type, int32_t units = 1, int32_t precision = 2) {
    dialog = makeDialog(2);
    other = make(dialog, "ADM Text Push Button Type", ADMRect{10, 60, 90, 80}, 20);
    auto* f = dynamic_cast<QXDMEditText*>(make(dialog, type, ADMRect{10, 10, 110, 32}, 10));
    if (f) {
      admItemSuite->SetUnits(f, units);
      admItemSuite->SetPrecision(f, precision);
      pump();
      notes().clear();
    }
    return field = f;
  }

  // The user selects everything in the field and types the text.
  void type(const std::u16string& text) {
    SetFocus(field->hwnd);
    pump();
    SendMessageW(field->hwnd, EM_SETSEL, 0, -1);
    for (char16_t c : text) PostMessageW(field->hwnd, WM_CHAR, c, 1);
    pump();
  }

  void leave() {
    SetFocus(other->hwnd);
    pump();
  }

  std::u16string text() {
    char16_t buffer[256] = {};
    admItemSuite->GetTextW(field, buffer, 256);
    return buffer;
  }

  int userChanges() {
    return static_cast<int>(std::count(notes().begin(), notes().end(), kUserChanged));
  }

  void press(int virtualKey) {
    SetFocus(field->hwnd);
    qxwinInjectKey(virtualKey, TRUE);
    qxwinInjectKey(virtualKey, FALSE);
    pump();
  }

  // Screen point at a point of the field's window (frame included).
  POINT windowPoint(int x, int y) {
    RECT w{};
    GetWindowRect(field->hwnd, &w);
    return POINT{w.left + x, w.top + y};
  }
};

TEST_F(EditText, EveryEditTypeMakesAFieldWithItsButtons) {
  const struct {
    const char* type;
    bool spin, popup;
  } cases[] = {
      {"ADM Text Edit Type", false, false},      {"ADM Spin Edit Type", true, false},
      {"ADM Popup Control Type", false, true},   {"ADM Popup Spin Edit Control Type", true, true},
      {"ADM Text Edit Popup Type", false, true}, {"ADM Spin Edit Popup Type", true, true},
  };
  ADMDialogRef d = makeDialog(2);
  int32_t id = 10;
  const int d14 = editButtonWidth();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto* f = dynamic_cast<QXDMEditText*>(make(d, c.type, ADMRect{10, 10, 110, 32}, id++));
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(admItemSuite->GetItemType(f), c.type);
    EXPECT_EQ(f->isNumeric(), c.spin) << "spin types are numeric from the start";
    EXPECT_EQ(f->ncButtons[0].visible, c.spin);
    EXPECT_EQ(f->ncButtons[1].visible, c.spin);
    EXPECT_EQ(f->ncButtons[2].visible, c.popup);
    EXPECT_FALSE(f->ncButtons[3].visible);
    EXPECT_NE(GetWindowLongW(f->hwnd, GWL_STYLE) & WS_TABSTOP, 0);
    // The client area is the window less the frame and the buttons.
    RECT client{};
    GetClientRect(f->hwnd, &client);
    const int expected = 100 - 4 - (c.spin ? d14 + 2 : 0) - (c.popup ? d14 + 2 : 0);
    EXPECT_EQ(client.right, expected);
    EXPECT_EQ(f->getLocalRect().right, 100) << "the local rectangle takes in the frame";
    admItemSuite->SetRealValue(f, 12);
    EXPECT_EQ(admItemSuite->GetTextLengthW(f) > 0, c.spin)
        << "only numeric fields show their value";
  }
  // Recognised by the field but not offered as item types.
  EXPECT_EQ(
      admItemSuite->Create(d, 40, "ADM Text Edit Scrolling Popup Type", nullptr, nullptr, 0, 0),
      nullptr);
  EXPECT_EQ(
      admItemSuite->Create(d, 41, "ADM Spin Edit Scrolling Popup Type", nullptr, nullptr, 0, 0),
      nullptr);
}

TEST_F(EditText, TypedNumbersAreTakenWithTheirUnitsWhenTheFieldLosesTheFocus) {
  const struct {
    int32_t units;
    double min, max;
    const char16_t* typed;
    double value;  // after the first commit
    const char16_t* shown;  // the text then
    int firstNotes;  // "ADM User Changed Notifier" on the first commit
    int secondNotes;  // and on leaving the field again
  } cases[] = {
      {1, -32768, 32767, u"12", 12, u"12 pt", 1, 0},
      {3, 0, 1000, u"1in + 2mm", 72 + 2 * 72 / 25.4, u"27.4 mm", 1, 0},
      {3, 0, 100, u"50", 100, u"35.28 mm", 0, 1},  // 141.73 points clamped: told on the next commit
      {1, -10, 10, u"-50", -10, u"-10 pt", 0, 1},
      {1, -32768, 32767, u"12abc", 5, u"5 pt", 0, 0},  // refused: the old value comes back
      {1, -32768, 32767, u"\b", 5, u"5 pt", 0, 0},  // emptied
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
    ASSERT_NE(makeField("ADM Text Edit Type", c.units), nullptr);
    EXPECT_TRUE(field->isNumeric()) << "setting the units makes the field numeric";
    admItemSuite->SetMinFloatValue(field, static_cast<float>(c.min));
    admItemSuite->SetMaxFloatValue(field, static_cast<float>(c.max));
    admItemSuite->SetRealValue(field, 5);
    watch(field);
    type(c.typed);
    if (*c.typed) {
      EXPECT_NE(std::find(notes().begin(), notes().end(), kIntermediate), notes().end());
    }
    notes().clear();
    leave();
    EXPECT_NEAR(admItemSuite->GetRealValue(field), c.value, 1e-9);
    EXPECT_EQ(text(), c.shown);
    EXPECT_EQ(userChanges(), c.firstNotes);
    if (c.firstNotes == 0) {
      // A refused or clamped entry keeps the focus with its text selected.
      EXPECT_EQ(GetFocus(), field->hwnd);
      DWORD from = 1, to = 0;
      SendMessageW(field->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                   reinterpret_cast<LPARAM>(&to));
      EXPECT_EQ(from, 0u);
      EXPECT_EQ(to, std::char_traits<char16_t>::length(c.shown));
    }
    notes().clear();
    leave();
    EXPECT_EQ(userChanges(), c.secondNotes);
    EXPECT_NEAR(admItemSuite->GetRealValue(field), c.value, 1e-9);
    admDialogSuite->Destroy(dialog);
    pump();
  }
}

// The range's ends belong to the range: exactly the minimum or the maximum, typed in the field's
// units or in another, is taken and told at once; a hair beyond either end is clamped to it and
// told only on the next commit.
TEST_F(EditText, TheEndsOfTheRangeAreTakenAndJustBeyondIsClamped) {
  const struct {
    int32_t units;
    double min, max;  // points
    const char16_t* typed;
    double value;  // points, after the first commit
    bool clamped;
  } cases[] = {
      {1, -10, 10, u"-10", -10, false},
      {1, -10, 10, u"10", 10, false},
      {1, -10, 10, u"-9.99", -9.99, false},
      {1, -10, 10, u"-10.01", -10, true},
      {1, -10, 10, u"10.01", 10, true},
      {1, 0, 10, u"0", 0, false},
      {1, 0, 10, u"-0.001", 0, true},
      {3, 72, 144, u"1in", 72, false},  // the minimum in another unit
      {3, 72, 144, u"2in", 144, false},  // the maximum in another unit
      {3, 72, 144, u"25.4", 72, false},  // the minimum as shown, in millimetres
      {3, 72, 144, u"50.8", 144, false},  // the maximum as shown
      {3, 72, 144, u"25.3", 72, true},
      {3, 72, 144, u"50.9", 144, true},
      {2, 72, 144, u"72pt", 72, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
    ASSERT_NE(makeField("ADM Text Edit Type", c.units), nullptr);
    admItemSuite->SetMinFloatValue(field, static_cast<float>(c.min));
    admItemSuite->SetMaxFloatValue(field, static_cast<float>(c.max));
    admItemSuite->SetRealValue(field, (c.min + c.max) / 2);
    watch(field);
    type(c.typed);
    notes().clear();
    leave();
    EXPECT_NEAR(admItemSuite->GetRealValue(field), c.value, 1e-9);
    EXPECT_EQ(userChanges(), c.clamped ? 0 : 1) << "told on the first commit";
    EXPECT_EQ(GetFocus() == field->hwnd, c.clamped) << "a clamped entry keeps the focus";
    notes().clear();
    leave();
    EXPECT_EQ(userChanges(), c.clamped ? 1 : 0) << "told on the second commit";
    EXPECT_NEAR(admItemSuite->GetRealValue(field), c.value, 1e-9);
    admDialogSuite->Destroy(dialog);
    pump();
  }
}

TEST_F(EditText, TextFieldsTellOfEveryEditOnceAndProgramTextIsSilent) {
  ASSERT_NE(makeField("ADM Text Edit Type", 0), nullptr);
  ASSERT_NE(field, nullptr);
  // Units 0 made it numeric; a plain text field is one without the numeric style.
  admItemSuite->SetItemStyle(field, 0);
  admItemSuite->SetTextW(field, u"set by program");
  admItemSuite->SetRealValue(field, 3);
  pump();
  SetFocus(field->hwnd);
  pump();
  leave();
  EXPECT_TRUE(notes().empty()) << "text set by program is no change of the user's";
  EXPECT_EQ(text(), u"set by program") << "a text field does not show its value";

  type(u"abc");
  leave();
  EXPECT_EQ(userChanges(), 1);
  EXPECT_EQ(text(), u"abc");
  notes().clear();
  SetFocus(field->hwnd);
  pump();
  leave();
  EXPECT_TRUE(notes().empty()) << "nothing new to commit";

  // Tab, Enter and Escape never reach the native control.
  type(u"x\t\r\x1b");
  EXPECT_EQ(text(), u"x");
}

TEST_F(EditText, ArrowKeysStepToMultiplesOfTheIncrementWithinTheRange) {
  const struct {
    double from;
    int key;
    bool shift;
    double min, max;
    double to;
  } cases[] = {
      {2.4, VK_UP, false, -100, 100, 3},     {2.4, VK_DOWN, false, -100, 100, 2},
      {3, VK_UP, false, -100, 100, 4},       {3, VK_DOWN, false, -100, 100, 2},
      {2.995, VK_UP, false, -100, 100, 4},   {3, VK_UP, true, -100, 100, 10},
      {9.5, VK_UP, false, -100, 10, 10},     {10, VK_UP, false, -100, 10, 10},
      {-9.5, VK_DOWN, false, -10, 100, -10}, {0.5, VK_DOWN, true, 0, 100, 0},
  };
  ASSERT_NE(makeField("ADM Spin Edit Type", 0, 3), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.from << (c.key == VK_UP ? " up" : " down") << (c.shift ? " shift" : ""));
    field->minValue = c.min;
    field->maxValue = c.max;
    admItemSuite->SetRealValue(field, c.from);
    notes().clear();
    qxwinSetKeyState(VK_SHIFT, c.shift);
    press(c.key);
    qxwinSetKeyState(VK_SHIFT, FALSE);
    EXPECT_NEAR(admItemSuite->GetRealValue(field), c.to, 1e-12);
    EXPECT_EQ(userChanges(), 1);
    DWORD from = 1, to = 0;
    SendMessageW(field->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, static_cast<DWORD>(text().size())) << "the stepped value is selected";
  }
  // A zero increment has nothing to step to: the value stays finite and unchanged.
  admItemSuite->SetSmallIncrement(field, 0);
  admItemSuite->SetRealValue(field, 3);
  press(VK_UP);
  EXPECT_EQ(admItemSuite->GetRealValue(field), 3);
}

TEST_F(EditText, HeldSpinArrowRepeatsWhileThePointerStaysOnIt) {
  ASSERT_NE(makeField("ADM Spin Edit Type", 0, 0), nullptr);
  admItemSuite->SetRealValue(field, 0);
  notes().clear();
  qxwinSetManualClock(TRUE);
  const RECT up = field->ncButtons[0].rect;
  const POINT onUp = windowPoint((up.left + up.right) / 2, (up.top + up.bottom) / 2);
  const RECT down = field->ncButtons[1].rect;
  const POINT onDown = windowPoint((down.left + down.right) / 2, (down.top + down.bottom) / 2);

  qxwinInjectMouse(WM_LBUTTONDOWN, onUp.x, onUp.y, 0);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 1) << "a press steps at once";
  qxwinAdvanceClock(299);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 1);
  qxwinAdvanceClock(1);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 2) << "again after 300 ms";
  for (int i = 0; i < 3; ++i) {
    qxwinAdvanceClock(100);
    pump();
  }
  EXPECT_EQ(admItemSuite->GetRealValue(field), 5) << "then every 100 ms";
  // Off the arrow (onto the down arrow) the press pauses, and resumes when back.
  qxwinInjectMouse(WM_MOUSEMOVE, onDown.x, onDown.y, 0);
  pump();
  qxwinAdvanceClock(300);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 5);
  qxwinInjectMouse(WM_MOUSEMOVE, onUp.x, onUp.y, 0);
  pump();
  qxwinAdvanceClock(100);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 6);
  qxwinInjectMouse(WM_LBUTTONUP, onUp.x, onUp.y, 0);
  pump();
  EXPECT_EQ(field->pressedButton, nullptr);
  qxwinAdvanceClock(1000);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 6) << "release stops the repeat";
  EXPECT_EQ(userChanges(), 6);

  // The down arrow steps down; a disabled field ignores presses.
  qxwinInjectMouse(WM_LBUTTONDOWN, onDown.x, onDown.y, 0);
  qxwinInjectMouse(WM_LBUTTONUP, onDown.x, onDown.y, 0);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 5);
  admItemSuite->Enable(field, 0);
  pump();
  qxwinInjectMouse(WM_LBUTTONDOWN, onUp.x, onUp.y, 0);
  qxwinInjectMouse(WM_LBUTTONUP, onUp.x, onUp.y, 0);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 5);
}

TEST_F(EditText, FrameShowsTheFieldFaceAndTheArrowSeparator) {
  ASSERT_NE(makeField("ADM Spin Edit Type", 0, 0), nullptr);
  admItemSuite->SetRealValue(field, 7);
  pump();
  const Picture pic = snapshot(dialog->hwnd);
  RECT w{};
  GetWindowRect(field->hwnd, &w);
  POINT d{0, 0};  // the dialog's client corner, where the picture's points count from
  ClientToScreen(dialog->hwnd, &d);
  const int x0 = w.left - d.x, y0 = w.top - d.y;
  const RECT up = field->ncButtons[0].rect;
  // The one-pixel line right of the arrows has the face colour darkened (0.8 x 0.53).
  EXPECT_EQ(pic.rgb(x0 + up.right, y0 + 6), 0x6C6C6Cu);
  // The field face (colour 4, white) lies between the line and the text.
  RECT client{};
  GetClientRect(field->hwnd, &client);
  EXPECT_EQ(pic.rgb(x0 + w.right - w.left - 4, y0 + 4), 0xFFFFFFu);

  admItemSuite->Enable(field, 0);
  pump();
  const Picture off = snapshot(dialog->hwnd);
  // Disabled: face 60 % of the way from white to the dialog colour (0.8) = 0.88.
  EXPECT_EQ(off.rgb(x0 + w.right - w.left - 4, y0 + 4), 0xE0E0E0u);
}

}  // namespace

namespace {

using namespace qxdmtest;
using namespace QXDM;

namespace ui = qxhost::ui;

class PanelEditText : public WidgetTest {
 protected:
  void SetUp() override {
    ui::setPanelWindowFactory([](HostPanelRef) -> void* {
      HWND w = CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 400,
                               nullptr, nullptr, qxwinThisModule(), nullptr);
      panelWindows.push_back(w);
      return w;
    });
    WidgetTest::SetUp();
  }
  void TearDown() override {
    WidgetTest::TearDown();
    ui::setPanelWindowFactory(nullptr);
    for (HWND w : panelWindows) DestroyWindow(w);
    panelWindows.clear();
  }
  static inline std::vector<HWND> panelWindows;
};

TEST_F(PanelEditText, EnterCommitsAndHandsTheFocusBackAndHostShortcutsGoToTheHost) {
  ADMDialogRef d = makeDialog(14);
  ASSERT_NE(d, nullptr);
  auto* field =
      dynamic_cast<QXDMEditText*>(make(d, "ADM Spin Edit Type", ADMRect{10, 10, 110, 32}));
  ASSERT_NE(field, nullptr);
  admItemSuite->SetUnits(field, 1);
  admItemSuite->SetRealValue(field, 1);
  SetFocus(field->hwnd);
  pump();
  SendMessageW(field->hwnd, EM_SETSEL, 0, -1);
  for (char16_t c : std::u16string(u"7pt")) PostMessageW(field->hwnd, WM_CHAR, c, 1);
  pump();
  notes().clear();
  qxwinInjectKey(VK_RETURN, TRUE);
  qxwinInjectKey(VK_RETURN, FALSE);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 7);
  EXPECT_EQ(std::count(notes().begin(), notes().end(), std::string("ADM User Changed Notifier")),
            1);
  EXPECT_NE(GetFocus(), field->hwnd);

  // Control with any key but A, C, V and X goes to the host's main window.
  MSG msg;
  while (PeekMessageW(&msg, appWindow, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
  }
  SetFocus(field->hwnd);
  pump();
  TrackerEvent undo(field->hwnd, WM_KEYDOWN, 'Z', 1);
  undo.modifiers |= kModControl;
  EXPECT_TRUE(field->defaultTrack(undo));
  ASSERT_TRUE(PeekMessageW(&msg, appWindow, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('Z'));
  TrackerEvent copy(field->hwnd, WM_KEYDOWN, 'C', 1);
  copy.modifiers |= kModControl;
  field->defaultTrack(copy);
  EXPECT_FALSE(PeekMessageW(&msg, appWindow, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
      << "copying stays in the field";
}

TEST_F(EditText, MeasuredWidthCoversTheRangeAndTheButtons) {
  ADMDialogRef d = makeDialog(2);
  auto* plain =
      dynamic_cast<QXDMEditText*>(make(d, "ADM Text Edit Type", ADMRect{10, 10, 110, 32}, 10));
  auto* spin = dynamic_cast<QXDMEditText*>(
      make(d, "ADM Spin Edit Popup Type", ADMRect{10, 40, 110, 62}, 11));
  ASSERT_TRUE(plain && spin);
  ItemExtents a, b;
  EXPECT_TRUE(plain->calculateHorizontalExtents(&a, nullptr));
  EXPECT_EQ(a.width, 12) << "empty text, no buttons";
  admItemSuite->SetUnits(spin, 0);
  spin->minValue = 0;
  spin->maxValue = 99999;
  EXPECT_TRUE(spin->calculateHorizontalExtents(&b, nullptr));
  char16_t widest[64] = {};
  formatValueWithUnits(99999 - 0.555555522441864, widest, 64, 0, 0, true);
  EXPECT_EQ(b.width, measureTextWidth(widest, spin->fontID) + 12 + 16 + 16);
  EXPECT_TRUE(plain->calculateVerticalExtents(&a));
  EXPECT_EQ(a.height, plain->fontID == 2 ? 19 : 23);
}

// An item timer of the field runs beside its spin-repeat timer: neither re-arms, stops or
// takes the other's ticks, whichever ends first.
int gItemTicks = 0;
ADMBoolean countItemTick(ADMItemRef, ADMTimerRef) {
  ++gItemTicks;
  return 1;
}

TEST_F(EditText, ItemTimerRunsBesideTheSpinRepeat) {
  ASSERT_NE(makeField("ADM Spin Edit Type", 0, 0), nullptr);
  admItemSuite->SetRealValue(field, 0);
  qxwinSetManualClock(TRUE);
  gItemTicks = 0;
  ADMTimerRef timer = admItemSuite->CreateTimer(field, 50, 0, countItemTick, nullptr, 0);
  ASSERT_NE(timer, nullptr);
  const RECT up = field->ncButtons[0].rect;
  const POINT onUp = windowPoint((up.left + up.right) / 2, (up.top + up.bottom) / 2);
  qxwinInjectMouse(WM_LBUTTONDOWN, onUp.x, onUp.y, 0);
  pump();
  ASSERT_EQ(admItemSuite->GetRealValue(field), 1);
  for (int i = 0; i < 8; ++i) {  // 400 ms: the repeat after 300 ms and once more at 400
    qxwinAdvanceClock(50);
    pump();
  }
  EXPECT_EQ(admItemSuite->GetRealValue(field), 3);
  EXPECT_EQ(gItemTicks, 8);
  admItemSuite->AbortTimer(field, timer);
  qxwinAdvanceClock(100);
  pump();
  EXPECT_EQ(admItemSuite->GetRealValue(field), 4) << "the repeat outlives the item timer";
  EXPECT_EQ(gItemTicks, 8);
  timer = admItemSuite->CreateTimer(field, 50, 0, countItemTick, nullptr, 0);
  qxwinInjectMouse(WM_LBUTTONUP, onUp.x, onUp.y, 0);
  pump();
  for (int i = 0; i < 2; ++i) {  // a late timer ticks once, as on Windows: step in time
    qxwinAdvanceClock(50);
    pump();
  }
  EXPECT_EQ(admItemSuite->GetRealValue(field), 4);
  EXPECT_EQ(gItemTicks, 10) << "the item timer outlives the repeat";
  admItemSuite->AbortTimer(field, timer);
}

}  // namespace
