// Dialog windows.
#include "QXDM/Dialog.h"
#include "QXDM/DialogPictures.h"
#include "QXDM/PanelMenu.h"

#include <commctrl.h>
#include <windows.h>
#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <utility>

#include "QXDM/ADMSuites.h"
#include "QXDM/Drawer.h"
#include "QXDM/Item.h"
#include "QXDM/List.h"
#include "QXDM/Picture.h"
#include "QXDM/PlatformText.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"
#include "QXDM/TrackerEvent.h"
#include "host/AIError.h"
#include "QXDM/WideText.h"

namespace QXDM {

namespace {

// Runs a dialog from creation to destruction, either as a child window inside a host panel or as a
// top-level window, as its style decides; the methods for text, size and visibility then branch on
// `panel`. Creating the window runs the init procedure from within WM_CREATE. Afterwards messages
// are routed to the child items, and notifications come back through sendNotify. The modal loops
// run until modalRunning is cleared, which defaultNotify does for the default and cancel items,
// and a LoopWatch on the stack tells them when their dialog was destroyed. Shared lists hold the
// dialogs, the panels and the stack of modal windows, without locking.
std::vector<CoADMDialog*>& dialogSet() {
  static std::vector<CoADMDialog*> s;
  return s;
}
// A panel joins this list before its window is made, and the general list only at the end of
// construction.
std::vector<CoADMDialog*>& panelSet() {
  static std::vector<CoADMDialog*> s;
  return s;
}
// Ordered from the outermost modal window to the innermost; the back is the active one.
std::vector<HWND>& modalWindows() {
  static std::vector<HWND> s;
  return s;
}

// A dialog that is not in the list is no error: a panel is removed both in destroyWindow and in
// the destructor.
void eraseFrom(std::vector<CoADMDialog*>& v, CoADMDialog* d) {
  v.erase(std::remove(v.begin(), v.end(), d), v.end());
}

std::u16string widen(const char* text) { return widenPlatformText(text); }

std::string narrow(const std::u16string& text) { return narrowPlatformText(text); }

// Rounds to the nearest pixel: 15 at 150 percent is 22.5 and gives 23.
int32_t scaleToDevice(int32_t v) { return (v * uiScalePercent() + 50) / 100; }
int32_t scaleFromDevice(int32_t v) {
  const int32_t p = uiScalePercent();
  // Rounds up, unlike scaleToDevice: 31 pixels at 150 percent are 20.67 units and give 21. The two
  // are therefore not exact inverses.
  return (v * 100 + p - 1) / p;
}

const HostPanelSuite* panelSuite() { return hostSuites().panel; }

// The dialog of a host panel (its user data), or null.
CoADMDialog* dialogOfPanel(HostPanelRef panel) {
  const HostPanelSuite* ps = panelSuite();
  if (!ps || !ps->GetUserData) return nullptr;
  void* data = nullptr;
  if (ps->GetUserData(panel, &data) != 0 || !data) return nullptr;
  CoADMDialog* d = static_cast<CoADMDialog*>(data);
  // The panel may outlive its dialog only between release and destruction; be strict.
  const auto& all = dialogSet();
  // The pointer is looked up before anything is read through it. Both lists are searched because a
  // panel still running its init procedure is only in the panel list.
  if (std::find(all.begin(), all.end(), d) == all.end() &&
      std::find(panelSet().begin(), panelSet().end(), d) == panelSet().end())
    return nullptr;
  return d;
}

// The host calls the panel handlers through plain function pointers, so an exception is reported
// here instead of travelling into the host's code.
template <typename F>
void guarded(const char* where, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    reportCaughtException(where, &e);
  } catch (...) {
    reportCaughtException(where, nullptr);
  }
}

void onPanelSizeChanged(HostPanelRef panel) {
  guarded("panel size handler", [&] {
    CoADMDialog* d = dialogOfPanel(panel);
    if (!d) return;
    double w = 0, h = 0;
    if (!panelSuite()->GetSize || panelSuite()->GetSize(panel, &w, &h) != 0) return;
    // The host reports unscaled units, whose fraction is dropped before scaling. Only the size is
    // set.
    SetWindowPos(d->hwnd, nullptr, 0, 0, scaleToDevice(static_cast<int32_t>(w)),
                 scaleToDevice(static_cast<int32_t>(h)),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // sendNotify drops this while settingBounds is set, so a callback arriving during the dialog's
    // own resize is not announced.
    d->sendNotify("ADM Bounds Changed Notifier");
  });
}

void onPanelStateChanged(HostPanelRef panel, int16_t) {
  guarded("panel state handler", [&] {
    if (CoADMDialog* d = dialogOfPanel(panel)) d->sendNotify("ADM Cycle Notifier");
  });
}

void onPanelVisibilityChanged(HostPanelRef panel, HostBool shown) {
  guarded("panel visibility handler", [&] {
    CoADMDialog* d = dialogOfPanel(panel);
    if (!d) return;
    // The window was hidden when it was created, so the first showing has to reveal it. On hiding,
    // nothing is done to it here.
    if (shown && d->hwnd) ShowWindow(d->hwnd, SW_SHOW);
    if (d->visibilityProc) d->visibilityProc(d, shown ? 1 : 0);
  });
}

void onPanelFlyoutOpening(HostPanelRef panel) {
  guarded("panel flyout handler", [&] {
    CoADMDialog* d = dialogOfPanel(panel);
    if (!d || !d->panelMenuItem) return;
    // Opening the flyout is passed to the hidden menu item as a made-up button press, so it goes
    // through the item's own tracking.
    TrackerEvent e;
    e.action = kActionButtonDown;
    e.mouseState = 2;
    d->panelMenuItem->track(e);
  });
}

void onPanelFlyoutChoice(HostPanelRef panel, uint32_t entry) {
  guarded("panel flyout handler", [&] {
    CoADMDialog* d = dialogOfPanel(panel);
    if (!d) return;
    // A flyout procedure replaces the list handling altogether: no selection mark moves and no
    // entry notification is sent.
    if (d->flyoutMenuProc) {
      d->flyoutMenuProc(d, static_cast<int32_t>(entry));
      return;
    }
    if (!d->panelMenuItem) return;
    IQXDMList* list = d->panelMenuItem->getList();
    if (!list) return;
    const int32_t count = list->numberOfEntries();
    // The choice is the entry's selection mark; the host's check marks stay as they are.
    for (int32_t i = 0; i < count; ++i)
      if (IQXDMEntry* e = list->indexEntry(i)) e->select(false);
    // The host counts entries from 1 and the list from 0, so choice 3 is indexEntry(2). A 0 or a
    // number past the end just clears the old selection.
    if (entry >= 1 && static_cast<int32_t>(entry) <= count) {
      if (IQXDMEntry* e = list->indexEntry(static_cast<int32_t>(entry) - 1)) {
        e->select(true);
        list->sendEntryNotify(e, "ADM User Changed Notifier");
      }
    }
  });
}

// The windows a modal loop disabled, and the dialog it must leave alone.
struct DisabledWindows {
  HWND dialog;
  std::vector<HWND> windows;
};

BOOL CALLBACK disableOne(HWND window, LPARAM param) {
  auto* state = reinterpret_cast<DisabledWindows*>(param);
  if (window == state->dialog) return TRUE;
  // Windows already disabled are not recorded, so the end of the loop does not enable something
  // that was off before. This is also what lets modal loops nest. TRUE keeps the enumeration
  // going.
  if (!IsWindowEnabled(window) || !IsWindowVisible(window)) return TRUE;
  if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) return TRUE;
  state->windows.push_back(window);
  EnableWindow(window, FALSE);
  return TRUE;
}

void announceModalParent(HWND window) {
  const HostModalParentSuite* mp = hostSuites().modalParent;
  if (!mp || !mp->SetModalParent) return;
  void* w = window;
  mp->SetModalParent(&w);
}

void withdrawModalParent() {
  const HostModalParentSuite* mp = hostSuites().modalParent;
  if (mp && mp->ClearModalParent) mp->ClearModalParent();
}

// Pops the loop's window and tells the host which modal window remains.
void leaveModalStack(HWND window) {
  auto& stack = modalWindows();
  auto it = std::find(stack.rbegin(), stack.rend(), window);
  // Searched from the top. Stepping once before base() turns the reverse iterator into a forward
  // one to the same element.
  if (it != stack.rend()) stack.erase(std::next(it).base());
  // The host is told to drop the old parent first, then given the one below, if any.
  withdrawModalParent();
  if (!stack.empty()) announceModalParent(stack.back());
}

// The next message of a modal loop. False ends the loop: at a quit request, which is
// noted so that the loop can post it again for the loop outside, or when the call fails.
bool nextModalMessage(MSG* msg, bool* quit, WPARAM* quitCode) {
  const BOOL got = GetMessageW(msg, nullptr, 0, 0);
  // Only a quit request sets the flag; a failed call answers -1 and ends the loop with nothing to
  // post again.
  if (got == 0) {
    *quit = true;
    *quitCode = msg->wParam;
  }
  return got > 0;
}

// Gives a message of a modal loop to the dialog's keyboard handling, else dispatches it.
void dispatchModalMessage(HWND dialog, MSG* msg) {
  if (IsDialogMessageW(dialog, msg)) return;
  TranslateMessage(msg);
  DispatchMessageW(msg);
}

// Presses only, no releases, so letting go of the click that opened a popup does not close it. The
// non-client ones cover title bars and frames.
bool isClickMessage(UINT m) {
  switch (m) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_NCXBUTTONDOWN:
    case WM_NCXBUTTONDBLCLK: return true;
    default: return false;
  }
}

// A window without an item fails the cast and is passed over, as is the hidden panel menu item.
bool takesPartInFocus(HWND window) {
  HWNDBased* o = objectFromWindow(window);
  auto* item = dynamic_cast<CoADMItem*>(o);
  return item && item->acceptsFocus2() && IsWindowVisible(window) && IsWindowEnabled(window);
}

TOOLINFOW toolFor(CoADMItem* item, HWND dialog) {
  TOOLINFOW ti{};
  ti.cbSize = 72;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = item->hwnd;  // the tool is the item window itself
  (void)dialog;
  // The tooltip control finds a tool by hwnd and uId together, so adding, updating and deleting
  // must all use this same pair.
  ti.uId = reinterpret_cast<UINT_PTR>(item->hwnd);
  ti.hinst = moduleHandle;
  return ti;
}

}  // namespace

// Bit n of the mask stands for style n: 3, 5, 14 and 15 are panels. For style 5 the shift gives
// 0x601, whose low bit is set. The range test comes first because shifting a 32-bit value by 32 or
// more is undefined.
bool isPanelStyle(int32_t style) { return style >= 0 && style < 32 && (0xC028u >> style & 1u); }
// The same scheme: styles 0, 1, 6, 8, 9, 10 and 20.
bool isModalKindStyle(int32_t style) {
  return style == 0 || (style > 0 && style < 32 && (0x100742u >> style & 1u));
}

// The live list, not a copy: creating or destroying a dialog while walking it invalidates the
// walk.
const std::vector<CoADMDialog*>& allDialogs() { return dialogSet(); }
const std::vector<CoADMDialog*>& panelDialogs() { return panelSet(); }
const std::vector<HWND>& modalStack() { return modalWindows(); }

// Null when the host offers no window; the first modal dialog then has no owner.
HWND getAppWindow() {
  const HostContextSuite* cs = hostSuites().context;
  if (!cs || !cs->GetPlatformAppWindow) return nullptr;
  void* w = nullptr;
  if (cs->GetPlatformAppWindow(&w) != 0) return nullptr;
  return static_cast<HWND>(w);
}

bool isRadioButtonType(const char* typeName) {
  if (!typeName) return false;
  const std::string t(typeName);
  // The names must match those in toggleButtonStyle, or the buttons would be radios without being
  // grouped.
  return t == "ADM Text Radio Button Type" || t == "ADM Picture Radio Button Type";
}

// ---------------------------------------------------------------- construction

CoADMDialog::CoADMDialog(HostPluginRef plugin, const char* dialogName, int32_t id,
                         int32_t dialogStyle, ADMDialogInitProc init, intptr_t data, int32_t opts)
    : HWNDBased(true),
      pluginRef(plugin),
      name(dialogName ? dialogName : ""),
      dialogID(id),
      style(dialogStyle),
      options(opts),
      initProc(init) {
  userData = data;
  trackerMask = 0x40006;
  fontID = isPanelStyle(style) ? 2 : 1;
  // Window creation needs the module handle, so it must be set before the first dialog is made.
  if (!moduleHandle) throw QXDMParameterException();
  registerWindowClass();
  const std::u16string title = widen(name.c_str());
  if (isPanelStyle(style)) {
    createHostPanel();
    void* parent = nullptr;
    if (!panelSuite()->GetPlatformWindow || panelSuite()->GetPlatformWindow(panel, &parent) != 0 ||
        !parent) {
      // The destructor does not run for a constructor that throws, so the host's panel is given
      // back here by hand.
      panelSuite()->Destroy(panel);
      panel = nullptr;
      throw ai::Error(hostCode("PARM"));
    }
    // Before CreateWindowExW, because that call runs the init procedure, and a host callback
    // arriving then must find the dialog.
    panelSet().push_back(this);
    // `this` travels as the creation parameter. The returned handle is not used: onCreate already
    // works with `hwnd` during the call, and the code below tests that member.
    CreateWindowExW(WS_EX_CONTROLPARENT, wide(windowClassName()), wide(title.c_str()),
                    WS_CHILD | WS_CLIPCHILDREN, 0, 0, 300, 300, static_cast<HWND>(parent), nullptr,
                    moduleHandle, this);
    if (hwnd) ShowWindow(hwnd, SW_HIDE);
  } else {
    // Styles 6 and 9 are bare bordered popups; the others get a title bar.
    const DWORD ws =
        (style == 6 || style == 9) ? (WS_POPUP | WS_BORDER) : (WS_CAPTION | WS_CLIPCHILDREN);
    CreateWindowExW(WS_EX_CONTROLPARENT, wide(windowClassName()), wide(title.c_str()), ws, 20, 20,
                    400, 300, nullptr, nullptr, moduleHandle, this);
    if (hwnd) {
      setDefaultItemID(1);
      // Set by setBoundsRect, so a position chosen by the init procedure is kept. Otherwise the
      // dialog is centred in the work area, which leaves out the taskbar: 400 by 300 in 1920 by
      // 1040 lands at 760, 370.
      if (!boundsSet) {
        HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (monitor && GetMonitorInfoW(monitor, &info)) {
          const RECT& w = info.rcWork;
          const RECT b = getBoundsRect();
          const int32_t x = w.left + ((w.right - w.left) - (b.right - b.left)) / 2;
          const int32_t y = w.top + ((w.bottom - w.top) - (b.bottom - b.top)) / 2;
          SetWindowPos(hwnd, nullptr, x, y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
      }
    }
  }
  if (hwnd) {
    invalidate(nullptr);
    // Refreshes the items the init procedure made.
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (HWNDBased* o = objectFromWindow(c)) o->refresh();
  }
  dialogSet().push_back(this);
}

void CoADMDialog::createHostPanel() {
  const HostPanelSuite* ps = panelSuite();
  if (!ps || !ps->Create) throw ai::Error(hostCode("PARM"));
  const std::u16string id = widen(name.c_str());
  const bool resizable = style == 5 || style == 15;
  // The name serves as both identifier and title, and `this` is the user data that dialogOfPanel
  // reads back.
  if (ps->Create(pluginRef, id.c_str(), id.c_str(), static_cast<int16_t>((options & 1) ? 2 : 1),
                 300.0, 300.0, resizable ? 1 : 0, nullptr, this, &panel) != 0 ||
      !panel) {
    // Cleared so that a half-finished panel is not mistaken for a real one.
    panel = nullptr;
    throw ai::Error(hostCode("PARM"));
  }
  // The host may lack any of these hooks; each one is set only if offered. Callbacks arriving
  // before the dialog is in a list are ignored by dialogOfPanel.
  if (ps->SetFlyoutMenuProc) ps->SetFlyoutMenuProc(panel, onPanelFlyoutChoice);
  if (ps->SetFlyoutMenuPreVisibilityProc)
    ps->SetFlyoutMenuPreVisibilityProc(panel, onPanelFlyoutOpening);
  if (ps->SetVisibilityChangedProc) ps->SetVisibilityChangedProc(panel, onPanelVisibilityChanged);
  if (ps->SetStateChangedProc) ps->SetStateChangedProc(panel, onPanelStateChanged);
  if (ps->SetSizeChangedProc) ps->SetSizeChangedProc(panel, onPanelSizeChanged);
}

LRESULT CoADMDialog::onCreate() {
  ShowWindow(hwnd, SW_HIDE);
  // The hidden item behind the panel's flyout menu (item ID -5); never shown.
  panelMenuItem = new QXDMPanelMenu(this, hwnd);
  // For a panel the dialog's window is a child, so the tooltip window gets no owner there; the
  // destructor destroys it explicitly.
  toolTipWindow = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, wide(u"TTPS"),
                                  WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  panel ? nullptr : hwnd, nullptr, moduleHandle, nullptr);
  if (toolTipWindow)
    SetWindowPos(toolTipWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!initProc) return 0;
  const ADMErr err = initProc(this);
  if (err != 0) return 1;
  // After the init procedure, since the items do not exist before it.
  groupRadioButtons();
  return 0;
}

// Goes by item ID rather than by creation order, and starts a WS_GROUP at the first radio button
// of each unbroken run. With IDs 1 text, 2 radio, 3 radio, 4 check box, 5 radio, the groups start
// at 2 and 5.
void CoADMDialog::groupRadioButtons() {
  std::vector<std::pair<int32_t, CoADMItem*>> items;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (auto* item = dynamic_cast<CoADMItem*>(objectFromWindow(c)))
      items.emplace_back(static_cast<int32_t>(GetWindowLongW(c, GWL_ID)), item);
  // Stable, so items sharing an ID keep their window order.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  bool previousIsRadio = false;
  for (auto& [id, item] : items) {
    const bool radio = isRadioButtonType(item->itemType.c_str());
    if (radio && !previousIsRadio)
      SetWindowLongW(item->hwnd, GWL_STYLE, GetWindowLongW(item->hwnd, GWL_STYLE) | WS_GROUP);
    previousIsRadio = radio;
  }
}

CoADMDialog::~CoADMDialog() {
  // Each loop still running on this dialog, the nested ones included, is told through its own
  // stack record, which outlives the object. The result is saved there because modalResult goes
  // away with the dialog.
  for (LoopWatch* w = loopWatch; w; w = w->outer) {
    w->destroyed = true;
    w->result = modalResult;
  }
  // An owned tooltip may already have gone with its owner, hence the IsWindow test.
  if (toolTipWindow && IsWindow(toolTipWindow)) DestroyWindow(toolTipWindow);
  toolTipWindow = nullptr;
  eraseFrom(dialogSet(), this);
  eraseFrom(panelSet(), this);
}

void CoADMDialog::destroyWindow() {
  if (panel) {
    eraseFrom(panelSet(), this);
    // Everything needed is copied to locals first, because the calls below may destroy the window
    // and this object with it. Clearing `panel` first keeps a second call from destroying the
    // panel twice.
    HWND window = hwnd;
    HostPanelRef p = panel;
    panel = nullptr;
    if (panelSuite() && panelSuite()->Destroy) panelSuite()->Destroy(p);
    // Destroying the panel may already have taken its child window along.
    if (window && IsWindow(window)) DestroyWindow(window);
    return;
  }
  if (hwnd) DestroyWindow(hwnd);
}

// ---------------------------------------------------------------- message routing

LRESULT CoADMDialog::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return onCreate();
    case WM_NOTIFY: return onNotify(wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP: {
      // Keys the dialog's own window receives (no item has the focus) go to its tracker.
      TrackerEvent e(hwnd, message, wParam, lParam);
      // Action 0 means a key the tracker has no use for; it gets the ordinary handling.
      if (e.action == 0) return HWNDBased::windowProc(message, wParam, lParam);
      trackLoop(e);
      return e.result;
    }
    case WM_COMMAND: {
      // A zero lParam means a menu or accelerator, not a control.
      if (!lParam) return 0;
      auto* item = dynamic_cast<CoADMItem*>(objectFromWindow(reinterpret_cast<HWND>(lParam)));
      // Controls report to their parent, so this is how a click reaches a button's own onCommand.
      return item ? item->onCommand(wParam, lParam) : 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      auto* item = dynamic_cast<CoADMItem*>(objectFromWindow(reinterpret_cast<HWND>(lParam)));
      if (!item) return 0;
      return message == WM_CTLCOLOREDIT ? item->onCtlColorEdit(wParam, lParam)
                                        : item->onCtlColorStatic(wParam, lParam);
    }
    default: return HWNDBased::windowProc(message, wParam, lParam);
  }
}

// ---------------------------------------------------------------- notification

void CoADMDialog::sendNotify(const char* type) {
  // Setting bounds sends size messages at once, and the change the dialog makes itself is not to
  // be reported as the user's.
  if (settingBounds) return;
  NotifierRecord record{this, nullptr, type};
  // A notify procedure takes the place of defaultNotify, so it has to pass the record on if the
  // default and cancel items are still to end a modal loop.
  if (notifyProc) notifyProc(this, &record);
  else defaultNotify(&record);
}

void CoADMDialog::defaultNotify(NotifierRecord* record) {
  if (!modalRunning || !record || !record->type) return;
  if (!admNotifierSuite->IsNotifierType(record, "ADM User Changed Notifier")) return;
  const int32_t defaultID = getDefaultItemID();
  CoADMItem* item = admNotifierSuite->GetItem(record);
  if (!item || !item->hwnd) return;
  const int32_t id = static_cast<int32_t>(GetWindowLongW(item->hwnd, GWL_ID));
  // The item's ID becomes the loop's result. Clearing the flag does not leave the loop at once; it
  // ends when the current message has been handled.
  if (id == defaultID || id == cancelItemID) {
    modalRunning = false;
    modalResult = id;
  }
}

// ---------------------------------------------------------------- modal loops

namespace {

// Owns the window to the modal window below it (the application's window for the first)
// and makes it the top of the modal stack, as the host is told; answers the owner.
HWND enterModalStack(HWND window) {
  HWND owner = modalWindows().empty() ? getAppWindow() : modalWindows().back();
  // For a top-level window this sets the owner, which keeps the dialog above it.
  SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  modalWindows().push_back(window);
  announceModalParent(window);
  return owner;
}

// A modal loop's result; `finish` undoes what entering the loop did on every way out, a
// handler's exception included.
template <class Finish, class Loop>
int32_t finishing(Finish& finish, Loop loop) {
  int32_t result = 0;
  try {
    result = loop();
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

}  // namespace

int32_t CoADMDialog::runModalLoop() {
  if (!hwnd) return -1;
  // Registered names give the same message number throughout the session, so asking once is
  // enough.
  static const UINT endModalMessage = RegisterWindowMessageW(wide(u"QXDM End Modal"));
  DisabledWindows disabled{hwnd, {}};
  disabled.windows.reserve(128);
  // Done before the loop starts, and for this thread's windows only; `finish` undoes it.
  EnumThreadWindows(GetCurrentThreadId(), disableOne, reinterpret_cast<LPARAM>(&disabled));
  HWND self = hwnd;
  HWND owner = enterModalStack(self);

  bool quit = false;
  LoopWatch watch;
  // Loops on one dialog can nest. Each watch links to the one outside it, so the destructor can
  // reach them all.
  watch.outer = loopWatch;
  LoopWatch* outerWatch = std::exchange(loopWatch, &watch);
  bool& destroyed = watch.destroyed;
  WPARAM quitCode = 0;
  auto finish = [&] {
    // Once the dialog is destroyed `this` must not be touched; `self`, `disabled` and the watch
    // are locals and stay valid.
    if (!destroyed) loopWatch = outerWatch;
    leaveModalStack(self);
    if (owner) {
      SetForegroundWindow(owner);
      SetActiveWindow(owner);
    }
    if (!destroyed && IsWindow(self)) {
      show(false);
      // The owner is let go after hiding, so a later run can set another.
      SetWindowLongPtrW(self, GWLP_HWNDPARENT, 0);
    }
    // Some of these windows may have been closed while the loop ran.
    for (HWND w : disabled.windows)
      if (IsWindow(w)) EnableWindow(w, TRUE);
    // A quit request ends this loop; the loop that runs outside must see it too.
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
  };

  return finishing(finish, [&] {
    modalRunning = true;
    modalResult = 0;
    ShowWindow(hwnd, SW_SHOW);
    focusFirstItem();
    savePendingDialogPictures(this);
    MSG msg;
    for (;;) {
      if (!nextModalMessage(&msg, &quit, &quitCode)) break;
      // The host's request to give up a dialog nobody answers: it ends as Cancel would.
      if (msg.hwnd == self && msg.message == endModalMessage) {
        modalResult = cancelItemID;
        break;
      }
      // Taken before the dialog's keyboard handling sees it. Escape becomes a press and release
      // posted to the cancel button, so it takes the same path as a real click, notification
      // included. If the cancel item is missing or not a push button, the key is swallowed.
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        CoADMItem* cancel = getItemByID(cancelItemID);
        if (cancel && cancel->isPushButton()) {
          PostMessageW(cancel->hwnd, WM_LBUTTONDOWN, 0, 0);
          PostMessageW(cancel->hwnd, WM_LBUTTONUP, 0, 0);
        }
        continue;
      }
      dispatchModalMessage(self, &msg);
      // A handler may have destroyed the dialog (and this object) meanwhile.
      if (destroyed) break;
      if (!modalRunning) break;
    }
    // After destruction the result comes from the watch, where the destructor left it.
    return destroyed ? watch.result : modalResult;
  });
}

// Differs from runModalLoop in disabling no other windows: a click elsewhere has to arrive here,
// because it is what closes the popup.
int32_t CoADMDialog::runPopupModalLoop() {
  if (!hwnd) return -1;
  static const UINT endModalMessage = RegisterWindowMessageW(wide(u"QXDM End Modal"));
  HWND self = hwnd;
  enterModalStack(self);

  bool quit = false;
  WPARAM quitCode = 0;
  LoopWatch watch;
  watch.outer = loopWatch;
  LoopWatch* outerWatch = std::exchange(loopWatch, &watch);
  bool& destroyed = watch.destroyed;
  auto finish = [&] {
    if (!destroyed) loopWatch = outerWatch;
    if (!destroyed && IsWindow(self)) show(false);
    // The popup is hidden before it leaves the stack and loses its owner last.
    leaveModalStack(self);
    if (!destroyed && IsWindow(self)) SetWindowLongPtrW(self, GWLP_HWNDPARENT, 0);
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
  };
  return finishing(finish, [&] {
    modalRunning = true;
    modalResult = 0;
    ShowWindow(hwnd, SW_SHOW);
    savePendingDialogPictures(this);
    MSG msg;
    // Tested before waiting, so a popup that was ended while being shown does not sit waiting for
    // a message.
    while (modalRunning) {
      if (!nextModalMessage(&msg, &quit, &quitCode)) break;
      // The host gives up a popup nobody answers as it would a dialog: it closes as Escape
      // closes it.
      if (msg.hwnd == self && msg.message == endModalMessage) {
        modalResult = cancelItemID;
        break;
      }
      // Tab closes a popup just as Escape does. The key is not dispatched.
      if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_TAB)) {
        modalResult = cancelItemID;
        modalRunning = false;
        continue;
      }
      // A click on a child carries the child's handle, so its root window is compared as well. The
      // outside click is swallowed: it closes the popup and does nothing to what lies under it.
      if (isClickMessage(msg.message) && msg.hwnd != hwnd &&
          !(msg.hwnd && GetAncestor(msg.hwnd, GA_ROOT) == hwnd)) {
        modalResult = cancelItemID;
        modalRunning = false;
        continue;
      }
      dispatchModalMessage(self, &msg);
      // Must come before the loop condition, which reads a member of the destroyed dialog.
      if (destroyed) break;
    }
    return destroyed ? watch.result : modalResult;
  });
}

// ---------------------------------------------------------------- default, cancel, items

void CoADMDialog::setDefaultItemID(int32_t id) {
  if (!hwnd) return;
  // Looked up before the change; afterwards the old default can no longer be asked for. Both are
  // repainted because push buttons draw their frame differently when default.
  CoADMItem* old = getItemByID(getDefaultItemID());
  CoADMItem* now = getItemByID(id);
  SendMessageW(hwnd, DM_SETDEFID, static_cast<WPARAM>(id), 0);
  if (old && old->hwnd) RedrawWindow(old->hwnd, nullptr, nullptr, RDW_INVALIDATE);
  if (now && now->hwnd) RedrawWindow(now->hwnd, nullptr, nullptr, RDW_INVALIDATE);
}

int32_t CoADMDialog::getDefaultItemID() {
  if (!hwnd) return 0;
  const LRESULT r = SendMessageW(hwnd, DM_GETDEFID, 0, 0);
  // The high word says whether there is a default at all; without one the answer is 0.
  if (((static_cast<uint32_t>(r) >> 16) & 0xFFFF) != DC_HASDEFID) return 0;
  return static_cast<int32_t>(r & 0xFFFF);
}

// Two IDs are special: -5 is the hidden panel menu item and -1 the first ordinary item.
CoADMItem* CoADMDialog::getItemByID(int32_t id) {
  if (id == -5) return panelMenuItem;
  if (!hwnd) return nullptr;
  HWND w = id == -1 ? GetWindow(hwnd, GW_CHILD) : GetDlgItem(hwnd, id);
  // The hidden panel menu item is made first; the first item is the first one after it.
  if (id == -1 && panelMenuItem && w == panelMenuItem->hwnd) w = GetWindow(w, GW_HWNDNEXT);
  return dynamic_cast<CoADMItem*>(objectFromWindow(w));
}

CoADMItem* CoADMDialog::getNextItem(CoADMItem* item) {
  if (!item || !item->hwnd) return nullptr;
  // Null at the end of the row, and also when the next window has no item.
  return dynamic_cast<CoADMItem*>(objectFromWindow(GetWindow(item->hwnd, GW_HWNDNEXT)));
}

// ---------------------------------------------------------------- keyboard focus

void CoADMDialog::focusFirstItem() {
  if (!hwnd) return;
  // If no child can take the focus, none is left holding it.
  SetFocus(nullptr);
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (takesPartInFocus(c)) {
      SetFocus(c);
      return;
    }
  }
}

void CoADMDialog::focusWalk(bool forward) {
  HWND start = GetFocus();
  if (!start) {
    focusFirstItem();
    return;
  }
  SetFocus(nullptr);
  // Dropping the focus runs the old item's handlers. If one put the focus back, the walk is given
  // up and the item keeps it; a window that is not a direct child has no place in the row either.
  if (GetFocus() == start || GetParent(start) != hwnd) return;
  HWND w = start;
  for (;;) {
    HWND next = GetWindow(w, forward ? GW_HWNDNEXT : GW_HWNDPREV);
    // Wraps round at either end, so the walk ends only on returning to its start.
    if (!next) next = GetWindow(w, forward ? GW_HWNDFIRST : GW_HWNDLAST);
    w = next;
    if (!w || w == start) break;
    if (takesPartInFocus(w)) {
      SetFocus(w);
      if (auto* item = dynamic_cast<CoADMItem*>(objectFromWindow(w))) item->selectAll();
      return;
    }
  }
  // No other item can take the focus, so it goes to the host rather than back to `start`.
  focusHostWindow();
}

void CoADMDialog::focusNextItem() { focusWalk(true); }
void CoADMDialog::focusPreviousItem() { focusWalk(false); }

void CoADMDialog::focusHostWindow() {
  // A modal-kind dialog does not hand the focus to the application.
  if (isModalKindStyle(style)) return;
  SetFocus(getAppWindow());
}

// ---------------------------------------------------------------- panel hosting

bool CoADMDialog::panelSize(double* width, double* height) {
  *width = *height = 0;
  const HostPanelSuite* ps = panelSuite();
  // The outputs are zeroed first, and getLocalRect relies on that to notice that no size was
  // given.
  return panel && ps && ps->GetSize && ps->GetSize(panel, width, height) == 0;
}

HostFlyoutMenuRef CoADMDialog::getFlyoutMenu() {
  if (!panel) return nullptr;
  if (flyoutMenu) return flyoutMenu;
  const HostFlyoutMenuSuite* fs = hostSuites().flyoutMenu;
  if (!fs || !fs->Create || fs->Create(&flyoutMenu) != 0) {
    // Reset on failure, so the next call tries again; a menu once made is kept.
    flyoutMenu = nullptr;
    return nullptr;
  }
  if (panelSuite()->SetFlyoutMenu) panelSuite()->SetFlyoutMenu(panel, flyoutMenu);
  return flyoutMenu;
}

ADMErr CoADMDialog::setVisibilityProc(ADMDialogVisibilityProc proc) {
  if (!panel) return kADMBadParameterErr;
  visibilityProc = proc;
  return 0;
}

void CoADMDialog::setPanelIcon(bool which, PictureRecord* picture, intptr_t) {
  // Only a false `which` does anything.
  if (which || !picture || !panel) return;
  const int32_t id = picture->resourceID;
  if (id == 0 || !panelSuite()->SetIcons) return;
  struct IdList {
    int32_t count;
    int32_t id;
  };
  const IdList light{1, id};
  // The dark icon's ID is the light one's plus 1000, so picture 2001 needs a partner at 3001.
  const IdList dark{1, id + 1000};
  panelSuite()->SetIcons(panel, &light, &dark);
}

// ---------------------------------------------------------------- text, visibility, rectangles

LRESULT CoADMDialog::setTextA(const char* text) {
  if (!panel) return HWNDBased::setTextA(text);
  const std::u16string t = widen(text);
  ai::check(panelSuite()->SetTitle(panel, t.c_str()));
  return 1;
}

LRESULT CoADMDialog::setTextW(const char16_t* text) {
  if (!panel) return HWNDBased::setTextW(text);
  // Null text sets an empty title.
  ai::check(panelSuite()->SetTitle(panel, text ? text : u""));
  return 1;
}

namespace {
std::u16string panelTitle(HostPanelRef panel) {
  // Room for 1023 units and the terminator. If the host fails, the title reads as empty.
  char16_t buffer[1024] = {};
  if (hostSuites().panel->GetTitle(panel, buffer, 1024) != 0) return {};
  return buffer;
}
}  // namespace

LRESULT CoADMDialog::getTextLength() {
  if (!panel) return HWNDBased::getTextLength();
  // Counts bytes of the narrowed text without a terminator, whereas getTextW and getTextA include
  // theirs in what they return.
  return static_cast<LRESULT>(narrow(panelTitle(panel)).size());
}

LRESULT CoADMDialog::getTextW(char16_t* buffer, int32_t capacity) {
  if (!panel) return HWNDBased::getTextW(buffer, capacity);
  const std::u16string t = panelTitle(panel);
  const int32_t n = static_cast<int32_t>(t.size());
  if (buffer && capacity >= 1) {
    // One place is kept for the terminator: capacity 5 and a title of 6 units copy 4. The answer
    // is the full need, here 7, so a null buffer can be used to ask for the size.
    const int32_t copy = std::min(capacity, n + 1) - 1;
    std::copy_n(t.begin(), copy, buffer);
    buffer[copy] = 0;
  }
  return n + 1;
}

LRESULT CoADMDialog::getTextA(char* buffer, int32_t capacity) {
  if (!panel) return HWNDBased::getTextA(buffer, capacity);
  const std::string full = narrow(panelTitle(panel));
  if (buffer && capacity >= 1) {
    // Cut to leave room for two closing zeros: capacity 8 and 10 bytes of text keep 6.
    std::string t = full;
    while (!t.empty() && static_cast<int32_t>(t.size()) + 2 > capacity) t.pop_back();
    std::copy(t.begin(), t.end(), buffer);
    buffer[t.size()] = 0;
    // With a capacity of 1 there is room for the first zero only.
    if (static_cast<int32_t>(t.size()) + 1 < capacity) buffer[t.size() + 1] = 0;
  }
  return static_cast<LRESULT>(full.size()) + 2;
}

bool CoADMDialog::isVisible() {
  if (!panel) return HWNDBased::isVisible();
  HostBool shown = 0;
  if (!panelSuite()->IsShown || panelSuite()->IsShown(panel, &shown) != 0) return false;
  return shown != 0;
}

void CoADMDialog::show(bool visible) {
  if (panel) {
    // Only the host's panel is switched here; the dialog's own window follows in
    // onPanelVisibilityChanged.
    if (panelSuite()->Show) panelSuite()->Show(panel, visible ? 1 : 0);
    return;
  }
  if (hwnd) ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE);
}

RECT CoADMDialog::getLocalRect() {
  if (panel) {
    double w = 0, h = 0;
    panelSize(&w, &h);
    // Without a usable size from the host, the last requested bounds stand in.
    if (w < 1.0 || h < 1.0) return storedBounds;
    // The 0.01 makes up for a size that comes back slightly short: 239.995 would otherwise be cut
    // to 239.
    return RECT{0, 0, scaleToDevice(static_cast<int32_t>(w + 0.01)),
                scaleToDevice(static_cast<int32_t>(h + 0.01))};
  }
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

RECT CoADMDialog::getBoundsRect() {
  // The host places the panel, so its bounds are just its size at origin 0.
  if (panel) return getLocalRect();
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

void CoADMDialog::setLocalRect(const RECT& r) {
  storedBounds = r;
  settingBounds = true;
  try {
    if (panel) {
      // The edges are converted separately and then subtracted: at 150 percent 10 and 310 become 7
      // and 207, a width of 200.
      const double w = scaleFromDevice(r.right) - scaleFromDevice(r.left);
      const double h = scaleFromDevice(r.bottom) - scaleFromDevice(r.top);
      if (panelSuite()->Resize) panelSuite()->Resize(panel, w, h);
      // The host's panel and the dialog's window inside it are two windows, and both have to be
      // sized.
      SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    } else {
      // `r` is the client area, so frame and title are added to get the window's size. The
      // position is left alone.
      RECT adjusted = r;
      AdjustWindowRectEx(&adjusted, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
      SetWindowPos(hwnd, nullptr, 0, 0, adjusted.right - adjusted.left,
                   adjusted.bottom - adjusted.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
  } catch (...) {
    // Left set, the flag would silence all later notifications.
    settingBounds = false;
    throw;
  }
  settingBounds = false;
}

void CoADMDialog::setBoundsRect(const RECT& r) {
  if (panel) {
    // A panel takes only the size; where it sits is up to the host.
    setLocalRect(r);
    return;
  }
  storedBounds = r;
  // Keeps the constructor from centring a dialog that the init procedure has placed.
  boundsSet = true;
  settingBounds = true;
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  settingBounds = false;
}

void CoADMDialog::refresh() {
  invalidate(nullptr);
  if (!hwnd) return;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (HWNDBased* o = objectFromWindow(c)) o->refresh();
}

UIContext* CoADMDialog::getUIContext() { return &uiContext(isPanelStyle(style) ? 1 : 0); }

void CoADMDialog::activateWindow(bool on) {
  if (on && hwnd) SetActiveWindow(hwnd);
}

bool CoADMDialog::isActiveWindow() { return hwnd && GetActiveWindow() == hwnd; }

// ---------------------------------------------------------------- painting

bool CoADMDialog::wantsCustomPaint() { return true; }

void CoADMDialog::draw(CoADMDrawer* drawer) {
  // Drawing happens inside a paint message, so an exception is reported here and goes no further.
  try {
    if (drawProc) drawProc(this, drawer);
    else defaultDraw(drawer);
  } catch (const std::exception& e) {
    reportCaughtException("dialog draw", &e);
  } catch (...) {
    reportCaughtException("dialog draw", nullptr);
  }
}

void CoADMDialog::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer || !drawer->graphics) return;
  const UIContext* ctx = drawer->context ? drawer->context : getUIContext();
  Gdiplus::SolidBrush brush(Gdiplus::Color(packRGBA(ctx->colors[0])));
  const RECT& b = drawer->bounds;
  drawer->graphics->FillRectangle(&brush,
                                  Gdiplus::Rect(b.left, b.top, b.right - b.left, b.bottom - b.top));
  drawChildWindows(hwnd, drawer);
  // When the dialog is printed into a device context, the items have to be drawn into it as well.
  // They go from the last in window order to the first, so an item on top is painted over those
  // beneath it.
  if (drawer->message == WM_PRINTCLIENT) {
    for (HWND c = GetWindow(hwnd, GW_CHILD) ? GetWindow(GetWindow(hwnd, GW_CHILD), GW_HWNDLAST)
                                            : nullptr;
         c; c = GetWindow(c, GW_HWNDPREV)) {
      auto* item = dynamic_cast<CoADMItem*>(objectFromWindow(c));
      if (item && item->isVisible()) item->printInto(drawer->graphics, item->getBoundsRect());
    }
  }
}

LRESULT CoADMDialog::onNotify(WPARAM wParam, LPARAM lParam) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header || header->code != static_cast<UINT>(NM_CUSTOMDRAW))
    return HWNDBased::windowProc(WM_NOTIFY, wParam, lParam);
  auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
  // Before a native control paints, its item draws the whole control instead, and the answer tells
  // Windows to skip its own painting.
  if (cd->dwDrawStage == CDDS_PREPAINT) {
    auto* control = dynamic_cast<CoADMItem*>(objectFromWindow(header->hwndFrom));
    if (!control) return HWNDBased::windowProc(WM_NOTIFY, wParam, lParam);
    Gdiplus::Graphics graphics(cd->hdc);
    graphics.SetSmoothingMode(static_cast<Gdiplus::SmoothingMode>(2));
    graphics.SetPageUnit(static_cast<Gdiplus::Unit>(2));
    graphics.SetPixelOffsetMode(static_cast<Gdiplus::PixelOffsetMode>(4));
    graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(5));
    CoADMDrawer drawer(cd->hdc, &graphics, cd->rc, getUIContext(), fontID, 0);
    // Gives the item's drawing access to the control's own notification.
    drawer.customDraw = cd;
    control->draw(&drawer);
    return CDRF_SKIPDEFAULT;
  }
  if (cd->dwDrawStage == CDDS_PREERASE) return CDRF_NOTIFYPOSTERASE;
  return CDRF_SKIPDEFAULT;
}

// ---------------------------------------------------------------- tracking

LRESULT CoADMDialog::onLButtonDown(WPARAM wParam, LPARAM lParam) {
  TrackerEvent e(hwnd, WM_LBUTTONDOWN, wParam, lParam);
  trackLoop(e);
  return 0;
}

LRESULT CoADMDialog::onMouseMove(WPARAM wParam, LPARAM lParam) {
  TrackerEvent e(hwnd, WM_MOUSEMOVE, wParam, lParam);
  trackLoop(e);
  return 0;
}

bool CoADMDialog::track(TrackerEvent& event) {
  // Events outside the mask, or without a procedure, go to defaultTrack, which accepts them.
  if (trackProc && event.matchesMask(trackerMask))
    return callTrackProc(trackProc, this, event, scaleFromDevice);
  return defaultTrack(event);
}

bool CoADMDialog::defaultTrack(TrackerEvent&) { return true; }

void CoADMDialog::trackLoop(TrackerEvent& event) {
  if (event.action == 0) return;
  const bool accepted = track(event);
  // Only an accepted button press starts a capture loop. It runs inside this call and feeds later
  // events to track, whose answers are not used there.
  if (event.action != kActionButtonDown || !accepted || !hwnd) return;
  HWND self = hwnd;
  SetCapture(self);
  runCaptureLoop(self, event.abort != 0, [this](TrackerEvent& e) { track(e); });
}

// ---------------------------------------------------------------- hover and tooltips

void CoADMDialog::onHoverEnter(POINT point) {
  if (hoverChild) return;
  hoverChild = childFromPoint(point);
  HWNDBased* o = objectFromWindow(hoverChild);
  // Windows sends no mouse messages to a disabled window, so the dialog passes hovering on to it;
  // enabled children get their own.
  if (o && o != this && !o->isEnabled()) o->onHoverEnter(point);
}

void CoADMDialog::onHoverLeave(POINT point) {
  HWND child = hoverChild;
  // Cleared before the call, so the next enter starts afresh.
  hoverChild = nullptr;
  HWNDBased* o = objectFromWindow(child);
  if (o && o != this && !o->isEnabled()) o->onHoverLeave(point);
}

void CoADMDialog::setToolTip(CoADMItem* item, const char16_t* text) {
  if (!item) return;
  // Stored even without a tooltip window, so that enableToolTip can register it later.
  item->toolTipText = text ? text : u"";
  if (!toolTipWindow || !item->hwnd) return;
  TOOLINFOW ti = toolFor(item, hwnd);
  if (SendMessageW(toolTipWindow, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti))) {
    // The query filled `ti` with the registered tool's data, so it is built anew before updating.
    ti = toolFor(item, hwnd);
    ti.lpszText = const_cast<LPWSTR>(wide(item->toolTipText.c_str()));
    SendMessageW(toolTipWindow, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
  } else {
    // TTF_SUBCLASS lets the tooltip watch the item's mouse messages itself.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.lpszText = const_cast<LPWSTR>(wide(item->toolTipText.c_str()));
    SendMessageW(toolTipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    // Setting a maximum width is what allows a tip to have more than one line.
    SendMessageW(toolTipWindow, TTM_SETMAXTIPWIDTH, 0, 8192);
  }
}

void CoADMDialog::enableToolTip(CoADMItem* item, bool on) {
  if (!item) return;
  if (on) {
    // Copied, because setToolTip assigns to item->toolTipText and should not be handed a pointer
    // into that same string.
    const std::u16string text = item->toolTipText;
    setToolTip(item, text.c_str());
    return;
  }
  if (!toolTipWindow || !item->hwnd) return;
  TOOLINFOW ti = toolFor(item, hwnd);
  // Only the registration goes; the text stays with the item for switching the tip on again.
  SendMessageW(toolTipWindow, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

bool CoADMDialog::isToolTipEnabled(CoADMItem* item) {
  if (!item || !toolTipWindow || !item->hwnd) return false;
  TOOLINFOW ti = toolFor(item, hwnd);
  // Being registered with the tooltip window is what counts as enabled; no separate flag is kept.
  return SendMessageW(toolTipWindow, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
}

}  // namespace QXDM
