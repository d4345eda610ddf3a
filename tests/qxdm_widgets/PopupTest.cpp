// Popups under edit fields: the slider popup opens right-aligned under its field, takes
// the field's value, range and increments, passes the user's changes to the field while
// it stays open, and closes on Escape or a press elsewhere.
#include <qxwin_test.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>

#include "QXDM/EditText.h"
#include "QXDM/PopupDialogs.h"
#include "WidgetFixture.h"

namespace {

using namespace qxdmtest;
using namespace QXDM;

constexpr const char* kUserChanged = "ADM User Changed Notifier";

// Steps that run one by one, each from a timer tick of whatever loop is running.
std::deque<std::function<void()>> gSteps;
void CALLBACK stepProc(HWND, UINT, UINT_PTR id, DWORD) {
  if (gSteps.empty()) {
    KillTimer(nullptr, id);
    return;
  }
  auto step = std::move(gSteps.front());
  gSteps.pop_front();
  step();
}

class Popup : public WidgetTest {
 protected:
  ADMDialogRef dialog = nullptr;
  QXDMEditText* field = nullptr;

  void TearDown() override {
    gSteps.clear();
    WidgetTest::TearDown();
  }

  QXDMEditText* makeField(const char* type) {
    dialog = makeDialog(2);
    field = dynamic_cast<QXDMEditText*>(make(dialog, type, ADMRect{30, 40, 130, 62}, 10));
    pump();
    return field;
  }

  POINT onPopupButton() {
    RECT w{};
    GetWindowRect(field->hwnd, &w);
    const RECT& b = field->ncButtons[2].rect;
    return POINT{w.left + (b.left + b.right) / 2, w.top + (b.top + b.bottom) / 2};
  }

  // Presses the popup button with the steps queued; they run inside the popup's loop.
  // Answers false when the steps did not all run.
  bool pressPopupButton() {
    const UINT_PTR timer = SetTimer(nullptr, 0, 5, stepProc);
    const POINT p = onPopupButton();
    qxwinInjectMouse(WM_LBUTTONDOWN, p.x, p.y, 0);
    pump();
    qxwinInjectMouse(WM_LBUTTONUP, p.x, p.y, 0);
    pump();
    const bool allRan = gSteps.empty();
    gSteps.clear();
    KillTimer(nullptr, timer);
    return allRan;
  }

  static void key(int virtualKey) {
    qxwinInjectKey(virtualKey, TRUE);
    qxwinInjectKey(virtualKey, FALSE);
  }
};

TEST_F(Popup, SliderPopupOpensUnderTheFieldAndPassesUserChangesWhileOpen) {
  ASSERT_NE(makeField("ADM Popup Spin Edit Control Type"), nullptr);
  ASSERT_NE(field->sliderPopup, nullptr);
  EXPECT_EQ(field->listPopup, nullptr);
  QXDMSliderPopup& popup = *field->sliderPopup;
  ASSERT_NE(popup.dialog, nullptr);
  ASSERT_NE(popup.slider, nullptr);
  EXPECT_FALSE(admDialogSuite->IsVisible(popup.dialog)) << "made hidden with its field";
  EXPECT_EQ(popup.dialog->dialogID, 16900);
  EXPECT_EQ(popup.dialog->style, 9);

  admItemSuite->SetMinFloatValue(field, 0);
  admItemSuite->SetMaxFloatValue(field, 200);
  admItemSuite->SetSmallIncrement(field, 2);
  admItemSuite->SetLargeIncrement(field, 20);
  admItemSuite->SetRealValue(field, 50);
  pump();
  notes().clear();

  RECT fieldOnScreen{};
  GetWindowRect(field->hwnd, &fieldOnScreen);
  RECT shown{};
  bool visible = false;
  double sliderValue = -1, sliderMin = -1, sliderMax = -1;
  float small = 0, large = 0;
  double valueAfterChange = -1;
  bool openAfterChange = false;
  std::vector<std::string> notesAfterChange;

  gSteps.push_back([&] {
    visible = admDialogSuite->IsVisible(popup.dialog) != 0;
    GetWindowRect(popup.dialog->hwnd, &shown);
    sliderValue = admItemSuite->GetRealValue(popup.slider);
    sliderMin = popup.slider->minValue;
    sliderMax = popup.slider->maxValue;
    small = popup.slider->smallIncrement;
    large = popup.slider->largeIncrement;
    // The user clicks the slider's far right end.
    RECT s{};
    GetWindowRect(popup.slider->hwnd, &s);
    qxwinInjectMouse(WM_LBUTTONDOWN, s.right - 1, (s.top + s.bottom) / 2, 0);
    qxwinInjectMouse(WM_LBUTTONUP, s.right - 1, (s.top + s.bottom) / 2, 0);
  });
  gSteps.push_back([&] {
    valueAfterChange = admItemSuite->GetRealValue(field);
    openAfterChange = admDialogSuite->IsVisible(popup.dialog) != 0;
    notesAfterChange = notes();
    key(VK_ESCAPE);
  });
  ASSERT_TRUE(pressPopupButton());

  EXPECT_TRUE(visible);
  EXPECT_EQ(shown.right, fieldOnScreen.right) << "right-aligned with the field";
  EXPECT_EQ(shown.left, fieldOnScreen.right - 119);
  EXPECT_EQ(shown.top, fieldOnScreen.bottom) << "just under the field";
  EXPECT_EQ(shown.bottom, fieldOnScreen.bottom + 20);
  EXPECT_EQ(sliderValue, 50);
  EXPECT_EQ(sliderMin, 0);
  EXPECT_EQ(sliderMax, 200);
  EXPECT_EQ(small, 2.0f);
  EXPECT_EQ(large, 20.0f);

  EXPECT_EQ(valueAfterChange, 200) << "the slider's value reaches the field";
  EXPECT_TRUE(openAfterChange) << "a change does not close the popup";
  EXPECT_NE(std::find(notesAfterChange.begin(), notesAfterChange.end(), kUserChanged), notesAfterChange.end());
  EXPECT_FALSE(admDialogSuite->IsVisible(popup.dialog)) << "Escape closes it";
  EXPECT_EQ(admItemSuite->GetRealValue(field), 200);
  char16_t text[64] = {};
  admItemSuite->GetTextW(field, text, 64);
  EXPECT_NE(std::u16string(text).find(u"200"), std::u16string::npos) << "the field shows the new value";

  // A press outside the popup closes it without a change; the popup opens again after.
  admItemSuite->SetRealValue(field, 10);
  pump();
  notes().clear();
  bool reopened = false;
  gSteps.push_back([&] {
    reopened = admDialogSuite->IsVisible(popup.dialog) != 0;
    qxwinInjectMouse(WM_LBUTTONDOWN, fieldOnScreen.left + 5, fieldOnScreen.top + 5, 0);
  });
  ASSERT_TRUE(pressPopupButton());
  EXPECT_TRUE(reopened);
  EXPECT_FALSE(admDialogSuite->IsVisible(popup.dialog));
  EXPECT_EQ(admItemSuite->GetRealValue(field), 10);
  EXPECT_EQ(std::count(notes().begin(), notes().end(), kUserChanged), 0);
}

TEST_F(Popup, SliderPopupGoesWithItsField) {
  ASSERT_NE(makeField("ADM Popup Control Type"), nullptr);
  ADMDialogRef popupDialog = field->sliderPopup->dialog;
  ASSERT_NE(popupDialog, nullptr);
  const auto has = [&] {
    return std::find(allDialogs().begin(), allDialogs().end(), popupDialog) != allDialogs().end();
  };
  EXPECT_TRUE(has());
  admItemSuite->Destroy(field);
  pump();
  EXPECT_FALSE(has()) << "destroying the field destroys its popup's dialog";
}

TEST_F(Popup, ListPopupFieldWithoutAListBoxOpensNothing) {
  // List boxes are not offered yet: the popup has its dialog but no list, and its button
  // opens nothing (and never hangs in a loop).
  ASSERT_NE(makeField("ADM Text Edit Popup Type"), nullptr);
  ASSERT_NE(field->listPopup, nullptr);
  EXPECT_EQ(field->sliderPopup, nullptr);
  EXPECT_NE(field->listPopup->dialog, nullptr);
  EXPECT_EQ(admItemSuite->GetList(field), nullptr);
  EXPECT_TRUE(pressPopupButton());
  EXPECT_FALSE(admDialogSuite->IsVisible(field->listPopup->dialog));
}

}  // namespace
