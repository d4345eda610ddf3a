/*
 * Starts the dialog manager for a test and teaches it two item types, so that dialogs can build
 * items by type name. The manager calls the registered factories, which create a TestButton or a
 * TestUserItem with the arguments they are given. A button then turns a native click into a
 * notifier. The application window is made last, once the manager runs and the types are known.
 */
#include "DialogFixture.h"

#include <qxwin_test.h>

#include <functional>
#include <map>

#include "QXDM/ItemTypes.h"

namespace qxdmtest {

namespace {

QXDM::CoADMItem* newButton(QXDM::CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                           ADMItemInitProc init, intptr_t data, int32_t options) {
  return new TestButton(d, type, r, id, init, data, options);
}

QXDM::CoADMItem* newUserItem(QXDM::CoADMDialog* d, void*, int32_t id, const char* type,
                             const RECT& r, ADMItemInitProc init, intptr_t data, int32_t options) {
  return new TestUserItem(d, nullptr, type, r, id, init, data, options);
}

}  // namespace

TestButton::TestButton(QXDM::CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
                       ADMItemInitProc init, intptr_t data, int32_t options)
    : CoADMItem(dialog, nullptr, type, u"BUTTON", bounds, id, init, data, options, BS_PUSHBUTTON) {
  SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) | WS_TABSTOP);
}

LRESULT TestButton::onCommand(WPARAM wParam, LPARAM) {
  // The high word of wParam holds the notification code; codes other than a click are ignored.
  if (HIWORD(wParam) == BN_CLICKED) sendNotify("ADM User Changed Notifier");
  return 0;
}

void DialogTest::SetUp() { start(96); }

// SetUp has already run this at 96 dpi when a test calls it with another resolution, so it must
// stand being repeated.
void DialogTest::start(int dpi) {
  startManager(dpi);
  QXDM::registerItemType(kPushButton, newButton);
  QXDM::registerItemType(kUserItem, newUserItem);
  makeAppWindow();
}

void DialogTest::TearDown() { stopManager(); }

}  // namespace qxdmtest
