// Modal and popup-modal loops: keyboard exits, the end-modal operation, disabling of the
// other windows, nested ownership and the host's modal parent, and WM_QUIT.
#include <qxwin_test.h>

#include "DialogFixture.h"

namespace {

using namespace qxdmtest;
namespace ui = qxhost::ui;

// Builds OK (1) and Cancel (2) push buttons and a user item (3) in code.
ADMErr buildOkCancel(ADMDialogRef dialog) {
  // The IDs matter to the tests: with no other setting, Enter answers 1 and Escape answers 2. A
  // nonzero return reports that an item could not be made.
  const ADMRect ok{10, 10, 90, 32}, cancel{100, 10, 180, 32}, user{10, 40, 180, 80};
  if (!admDialogSuite->CreateItem(dialog, 1, kPushButton, &ok, nullptr, 0, 0)) return 1;
  if (!admDialogSuite->CreateItem(dialog, 2, kPushButton, &cancel, nullptr, 0, 0)) return 1;
  if (!admDialogSuite->CreateItem(dialog, 3, kUserItem, &user, nullptr, 0, 0)) return 1;
  return 0;
}

class Modal : public DialogTest {};

// Modal returns only when its loop ends, so each case schedules its checks and its action
// beforehand and lets the loop run them.
TEST_F(Modal, KeysAndEndModalChooseTheResult) {
  struct Case {
    const char* what;
    std::function<void()> action;
    int32_t expected;
  };
  const Case cases[] = {
      {"Escape presses the cancel button", [] { qxwinInjectKey(VK_ESCAPE, TRUE); }, 2},
      {"Enter presses the default button", [] { qxwinInjectKey(VK_RETURN, TRUE); }, 1},
      {"a click on the default button, held through the item's capture loop",
       [] {
         // Injected mouse positions are screen coordinates, hence the window rectangle; 5 pixels
         // in from the corner is inside the button.
         RECT r{};
         GetWindowRect(admDialogSuite->GetItem(QXDM::allDialogs().back(), 1)->hwnd, &r);
         qxwinInjectMouse(WM_LBUTTONDOWN, r.left + 5, r.top + 5, 0);
         // The release is scheduled separately, so it arrives while the button's capture loop is
         // waiting for it. The rectangle is captured by value because the outer action has
         // returned by then.
         runSoon([r] { qxwinInjectMouse(WM_LBUTTONUP, r.left + 6, r.top + 5, 0); });
       },
       1},
      {"EndModal ends with its result",
       [] { admDialogSuite->EndModal(QXDM::allDialogs().back(), 7, 0); }, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These start at values that fail the checks below, so a scheduled function that never ran is
    // noticed.
    bool appDisabledInside = false;
    HWND ownerInside = nullptr;
    runSoon([&] {
      QXDM::CoADMDialog* d = QXDM::allDialogs().back();
      appDisabledInside = !IsWindowEnabled(appWindow);
      // For a top-level window this slot holds the owner, not a parent.
      ownerInside = reinterpret_cast<HWND>(GetWindowLongPtrW(d->hwnd, GWLP_HWNDPARENT));
      EXPECT_EQ(GetFocus(), admDialogSuite->GetItem(d, 1)->hwnd) << "the first focusable item";
      // The action comes last because the checks above need the dialog still up and its focus
      // untouched.
      c.action();
    });
    const int32_t result = admDialogSuite->Modal(plugin, "Options", 16000, 0, buildOkCancel, 0, 0);
    EXPECT_EQ(result, c.expected);
    EXPECT_TRUE(appDisabledInside);
    EXPECT_EQ(ownerInside, appWindow);
    EXPECT_TRUE(IsWindowEnabled(appWindow)) << "re-enabled after the loop";
    EXPECT_TRUE(QXDM::allDialogs().empty()) << "Modal destroys its dialog";
    EXPECT_TRUE(ui::modalParents().empty());
  }
}

// Item 2 has the ID that Escape answers with, but it is a user item and not a push button. A
// result of 9 instead of 2 shows that Escape did not end the loop.
TEST_F(Modal, EscapeWithoutACancelButtonDoesNothing) {
  auto onlyUser = [](ADMDialogRef d) -> ADMErr {
    const ADMRect r{10, 10, 100, 40};
    admDialogSuite->CreateItem(d, 2, kUserItem, &r, nullptr, 0, 0);
    return 0;
  };
  runSoon([] {
    qxwinInjectKey(VK_ESCAPE, TRUE);
    // Scheduling EndModal from inside the first function gives the loop a turn to handle the
    // injected key before the dialog is ended.
    runSoon([] { admDialogSuite->EndModal(QXDM::allDialogs().back(), 9, 0); });
  });
  EXPECT_EQ(admDialogSuite->Modal(plugin, "x", 1, 0, onlyUser, 0, 0), 9);
}

// The outer loop runs a function that opens the inner dialog, so the two Modal calls are nested on
// the stack. The inner one must return 5 before the outer one can be ended with 4.
TEST_F(Modal, NestedDialogsAreOwnedByTheInnerLoop) {
  HWND outerWindow = nullptr, innerOwner = nullptr;
  std::vector<void*> parentsInside, parentsAfterInner;
  bool outerDisabledInside = false;
  int32_t innerResult = 0;
  runSoon([&] {
    QXDM::CoADMDialog* outer = QXDM::allDialogs().back();
    outerWindow = outer->hwnd;
    // Scheduled before the inner Modal call, this runs in the inner loop, where the last dialog in
    // the list is the inner one.
    runSoon([&] {
      QXDM::CoADMDialog* inner = QXDM::allDialogs().back();
      innerOwner = reinterpret_cast<HWND>(GetWindowLongPtrW(inner->hwnd, GWLP_HWNDPARENT));
      parentsInside = ui::modalParents();
      outerDisabledInside = !IsWindowEnabled(outerWindow);
      admDialogSuite->EndModal(inner, 5, 0);
    });
    innerResult = admDialogSuite->Modal(plugin, "Inner", 2, 0, buildOkCancel, 0, 0);
    // Taken between the two endings: the inner dialog is gone and the outer one still waits, so
    // one parent must be left.
    parentsAfterInner = ui::modalParents();
    EXPECT_TRUE(IsWindowEnabled(outerWindow));
    EXPECT_EQ(GetActiveWindow(), outerWindow);
    admDialogSuite->EndModal(outer, 4, 0);
  });
  EXPECT_EQ(admDialogSuite->Modal(plugin, "Outer", 1, 0, buildOkCancel, 0, 0), 4);
  EXPECT_EQ(innerResult, 5);
  EXPECT_EQ(innerOwner, outerWindow);
  EXPECT_TRUE(outerDisabledInside);
  ASSERT_EQ(parentsInside.size(), 2u);
  EXPECT_EQ(parentsInside[0], outerWindow);
  ASSERT_EQ(parentsAfterInner.size(), 1u);
  EXPECT_EQ(parentsAfterInner[0], outerWindow) << "the outer dialog is announced again";
  EXPECT_TRUE(ui::modalParents().empty());
  EXPECT_TRUE(IsWindowEnabled(appWindow));
}

// A quit gives the result 0, and the message is put back with its exit code, 3, so that an
// enclosing loop ends as well. Taking it out here also keeps it from later message loops.
TEST_F(Modal, QuitEndsTheLoopAndReachesTheLoopOutside) {
  runSoon([] { PostQuitMessage(3); });
  EXPECT_EQ(admDialogSuite->Modal(plugin, "x", 1, 0, buildOkCancel, 0, 0), 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT posted again";
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_TRUE(IsWindowEnabled(appWindow));
}

// The result is set before the dialog is destroyed and must survive it: Modal still returns 8 when
// its dialog no longer exists, and it still enables the application window.
TEST_F(Modal, DestroyedDuringItsLoop) {
  runSoon([] {
    QXDM::CoADMDialog* d = QXDM::allDialogs().back();
    admDialogSuite->EndModal(d, 8, 0);
    admDialogSuite->Destroy(d);
  });
  EXPECT_EQ(admDialogSuite->Modal(plugin, "x", 1, 0, buildOkCancel, 0, 0), 8);
  EXPECT_TRUE(QXDM::allDialogs().empty());
  EXPECT_TRUE(IsWindowEnabled(appWindow));
  EXPECT_TRUE(qxhost::ui::modalParents().empty());
}

TEST_F(Modal, WithoutAModuleNothingIsCreated) {
  HINSTANCE saved = QXDM::moduleHandle;
  QXDM::moduleHandle = nullptr;
  EXPECT_EQ(admDialogSuite->Create(plugin, "x", 1, 0, buildOkCancel, 0, 0), nullptr);
  // -1 tells a dialog that was never made from the 0 that a quit gives.
  EXPECT_EQ(admDialogSuite->Modal(plugin, "x", 1, 0, buildOkCancel, 0, 0), -1);
  QXDM::moduleHandle = saved;
  EXPECT_TRUE(QXDM::allDialogs().empty());
  EXPECT_TRUE(IsWindowEnabled(appWindow));
}

// Unlike Modal, DisplayAsPopupModal takes a dialog that already exists and only hides it at the
// end, so the same popup is shown twice here and destroyed by the test.
TEST_F(Modal, PopupModalEndsOnTabAndOutsideClicks) {
  ADMDialogRef popup = admDialogSuite->Create(plugin, "", 16900, 9, buildOkCancel, 0, 0);
  ASSERT_NE(popup, nullptr);
  runSoon([&] {
    EXPECT_TRUE(IsWindowEnabled(appWindow)) << "a popup disables nothing";
    qxwinInjectKey(VK_TAB, TRUE);
  });
  // Tab ends the popup with the cancel item's ID, still 2 here.
  EXPECT_EQ(admDialogSuite->DisplayAsPopupModal(popup), 2);
  EXPECT_FALSE(IsWindowVisible(popup->hwnd));

  int appClicks = 0;
  // A window procedure has to be a plain function, so it finds the counter through the window's
  // user data.
  struct Counter {
    static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_LBUTTONDOWN) ++*reinterpret_cast<int*>(GetWindowLongPtrW(w, GWLP_USERDATA));
      return DefWindowProcW(w, m, wp, lp);
    }
  };
  // The counter's address is stored before the procedure is installed, since the procedure follows
  // that pointer at the first button press.
  SetWindowLongPtrW(appWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&appClicks));
  auto old = SetWindowLongPtrW(appWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Counter::proc));
  // No item has the ID 6; the popup returns the number without needing an item behind it.
  admDialogSuite->SetCancelItemID(popup, 6);
  runSoon([&] { PostMessageW(appWindow, WM_LBUTTONDOWN, MK_LBUTTON, 0); });
  EXPECT_EQ(admDialogSuite->DisplayAsPopupModal(popup), 6);
  EXPECT_EQ(appClicks, 0) << "the click that closes the popup is not delivered";
  // The window belongs to the fixture and outlives the local counter, so the old procedure goes
  // back before the counter's scope ends.
  SetWindowLongPtrW(appWindow, GWLP_WNDPROC, old);
  EXPECT_EQ(admDialogSuite->DisplayAsPopupModal(nullptr), -1);
  admDialogSuite->Destroy(popup);
  EXPECT_TRUE(QXDM::allDialogs().empty());
}

}  // namespace
