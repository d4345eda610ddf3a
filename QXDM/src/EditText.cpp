// The edit field.
#include "QXDM/EditText.h"

#include <windows.h>
#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/Dialog.h"
#include "QXDM/Fonts.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"
#include "QXDM/Units.h"
#include "QXDM/WideText.h"

namespace QXDM {

namespace {

// Runs a Windows EDIT control as a field with optional spin buttons and a slider or list popup,
// which live in the non-client frame. One geometry routine splits the window into text area and
// frame, and hit testing, button layout and painting all depend on it. Typing only marks the text
// dirty; losing focus or picking a list entry commits it, which for numeric fields parses, clamps
// and reformats. Notifiers may destroy the field, so several handlers save the window handle first
// and check it before touching members again.
constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kIntermediateChanged = "ADM Intermediate Changed Notifier";
constexpr const char* kBoundsChanged = "ADM Bounds Changed Notifier";
constexpr UINT_PTR kRepeatTimer = 1;

bool typeIs(const std::string& type, const char* name) { return type == name; }

// Adding 50 before dividing rounds to the nearest pixel: 16 at 150% gives 24.
int32_t scaled16() { return (16 * uiScalePercent() + 50) / 100; }

Gdiplus::Rect gdiRect(const RECT& r) {
  return Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void fill(Gdiplus::Graphics* g, const Gdiplus::Rect& r, const DrawColor& c) {
  Gdiplus::SolidBrush brush(Gdiplus::Color(packRGBA(c)));
  g->FillRectangle(&brush, r);
}

// The colours that the glyphs of the buttons draw with while a frame is painted (painting
// runs on the main thread only, one frame at a time).
const UIContext* gGlyphColors = nullptr;
bool gGlyphDisabled = false;

// Glyph callbacks receive just the Graphics and the button, so colours and the disabled flag reach
// them through the two globals. printInto sets the colours around its button loop and clears them
// after it; outside that span nothing is drawn.
void arrowGlyph(Gdiplus::Graphics* g, NCBt* b, float angle, bool small) {
  if (!g || !b || !gGlyphColors) return;
  if (small) drawSmallArrow(g, gdiRect(b->rect), angle, *gGlyphColors, gGlyphDisabled);
  else drawArrow(g, gdiRect(b->rect), angle, *gGlyphColors, gGlyphDisabled);
}
void glyphSpinUp(Gdiplus::Graphics* g, NCBt* b) { arrowGlyph(g, b, -90.0f, true); }
void glyphSpinDown(Gdiplus::Graphics* g, NCBt* b) { arrowGlyph(g, b, 90.0f, true); }
void glyphSliderPopup(Gdiplus::Graphics* g, NCBt* b) { arrowGlyph(g, b, 0.0f, false); }
void glyphListPopup(Gdiplus::Graphics* g, NCBt* b) { arrowGlyph(g, b, 90.0f, false); }

// Compares the item pointer without dereferencing it, so it can be asked about a destroyed object.
// The handle must be a copy taken before the risky call, since reading the member could already
// touch freed memory. The object lookup also catches a handle that now belongs to another window.
bool stillAlive(HWND window, CoADMItem* item) {
  return window && IsWindow(window) && objectFromWindow(window) == item;
}

void listSelection(CoADMItem* item) {
  if (auto* edit = dynamic_cast<QXDMEditText*>(item)) edit->onListSelection();
}
void sliderUserChanged(CoADMItem* item) {
  if (auto* edit = dynamic_cast<QXDMEditText*>(item)) edit->onSliderUserChanged();
}
void sliderIntermediateChanged(CoADMItem* item) {
  if (auto* edit = dynamic_cast<QXDMEditText*>(item)) edit->onSliderIntermediateChanged();
}

// The object is looked up from the window on each tick, so no pointer to the field is kept by the
// timer.
void CALLBACK repeatTimerProc(HWND window, UINT, UINT_PTR, DWORD) {
  if (auto* edit = dynamic_cast<QXDMEditText*>(objectFromWindow(window))) edit->onRepeatTimer();
}

}  // namespace

// Rounds to the nearest pixel: 14 at 125% is 17.5 and gives 18.
int32_t editButtonWidth() { return (14 * uiScalePercent() + 50) / 100; }

// ---------------------------------------------------------------- construction

QXDMEditText::QXDMEditText(CoADMDialog* dialog, HWND parent, int32_t itemID, const char* type,
                           const RECT& bounds, ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, parent, type, u"EDIT", bounds, itemID, init, data, opts, ES_AUTOHSCROLL) {
  // When a constructor throws, its own destructor doesn't run, so the brushes made so far must be
  // deleted here. The popup pointers are members and clean up after themselves.
  try {
    construct(bounds);
  } catch (...) {
    abandonWindow();
    if (backgroundBrush) DeleteObject(backgroundBrush);
    if (disabledBrush) DeleteObject(disabledBrush);
    throw;
  }
}

void QXDMEditText::construct(const RECT& bounds) {
  if (acceptsFocus()) SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) | WS_TABSTOP);
  makeBrushes();
  invalidate(nullptr);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(getFontHandle(fontID)), 0);
  setJustify(1);
  // The window was made before it was ours: its frame is worked out again here.
  settingBounds = true;
  // SWP_FRAMECHANGED makes Windows ask for the client area again even though the size is the same;
  // without it the frame would have no room set aside for the buttons.
  SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  settingBounds = false;
  // The same style bit is set by textFormatChanged.
  if (hasSpinButtons()) style |= 0x2;
  if (!known) showText(u"");
  else if (isNumeric()) {
    char16_t text[512] = {};
    if (formatValue(value, text)) showText(text);
  }
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

  if (hasSpinButtons()) {
    // Slots 0 and 1 are the spin buttons, up above down, and are the ones that repeat while held.
    for (int i = 0; i < 2; ++i) {
      ncButtons[i].visible = true;
      buttonAutoRepeat[i] = true;
      buttonAction[i] = &QXDMEditText::onSpinButton;
    }
    ncButtons[0].glyph = glyphSpinUp;
    ncButtons[1].glyph = glyphSpinDown;
  }
  // Slot 2 holds the popup button, for either a slider or a list; no item type asks for both.
  if (hasSliderPopup()) {
    ncButtons[2].visible = true;
    buttonAction[2] = &QXDMEditText::openSliderPopup;
    ncButtons[2].glyph = glyphSliderPopup;
    sliderPopup =
        std::make_unique<QXDMSliderPopup>(this, sliderUserChanged, sliderIntermediateChanged, this);
  } else if (hasListPopup()) {
    ncButtons[2].visible = true;
    buttonAction[2] = &QXDMEditText::openListPopup;
    ncButtons[2].glyph = glyphListPopup;
    listPopup = std::make_unique<QXDMListPopup>(this, listSelection, this);
  }
  layoutButtons();
  // Two pixels of margin on each side; onPaint reads them back so that disabled text lines up with
  // live text.
  SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(2, 2));
}

QXDMEditText::~QXDMEditText() {
  // The popups were given a pointer to this field, so they go first, while it is still whole.
  listPopup.reset();
  sliderPopup.reset();
  if (hwnd && repeatTimerID) KillTimer(hwnd, kRepeatTimer);
  if (backgroundBrush) DeleteObject(backgroundBrush);
  if (disabledBrush) DeleteObject(disabledBrush);
}

bool QXDMEditText::hasSpinButtons() const {
  return typeIs(itemType, "ADM Spin Edit Type") || typeIs(itemType, "ADM Spin Edit Popup Type") ||
         typeIs(itemType, "ADM Spin Edit Scrolling Popup Type") ||
         typeIs(itemType, "ADM Popup Spin Edit Control Type");
}

// The popup spin type is also listed in hasSpinButtons, so such a field has spin buttons on the
// left and the slider button on the right.
bool QXDMEditText::hasSliderPopup() const {
  return typeIs(itemType, "ADM Popup Control Type") ||
         typeIs(itemType, "ADM Popup Spin Edit Control Type");
}

bool QXDMEditText::hasListPopup() const {
  return typeIs(itemType, "ADM Text Edit Popup Type") ||
         typeIs(itemType, "ADM Text Edit Scrolling Popup Type") ||
         typeIs(itemType, "ADM Spin Edit Popup Type") ||
         typeIs(itemType, "ADM Spin Edit Scrolling Popup Type");
}

bool QXDMEditText::isPanelHosted() const { return dialog && isPanelStyle(dialog->style); }
bool QXDMEditText::focused() const { return hwnd && GetFocus() == hwnd; }

// ---------------------------------------------------------------- colours

void QXDMEditText::makeBrushes() {
  const UIContext& c = *getUIContext();
  // A focused field in the dark UI turns white. The brush therefore depends on focus as well as on
  // the theme, which is why both focus handlers call refresh.
  const bool whiteField = focused() && c.isDarkUI;
  const DrawColor back = whiteField ? DrawColor(1, 1, 1, 1) : c.colors[4];
  const DrawColor disabledBack = DrawColor::blend(c.colors[4], c.colors[0], 0.6);
  HBRUSH b = CreateSolidBrush(toColorRef(back));
  HBRUSH d = CreateSolidBrush(toColorRef(disabledBack));
  if (backgroundBrush) DeleteObject(backgroundBrush);
  if (disabledBrush) DeleteObject(disabledBrush);
  backgroundBrush = b;
  disabledBrush = d;
}

void QXDMEditText::refresh() {
  makeBrushes();
  invalidate(nullptr);
}

LRESULT QXDMEditText::onCtlColorEdit(WPARAM wParam, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  const UIContext& c = *getUIContext();
  // This must pick the same background as makeBrushes, or the cells behind the characters would
  // differ from the brush that fills the rest of the field. Text turns black on the white focused
  // field.
  const bool dark = focused() && c.isDarkUI;
  const DrawColor back = dark ? DrawColor(1, 1, 1, 1) : c.colors[4];
  const DrawColor text = dark ? DrawColor(1, 0, 0, 0) : c.colors[3];
  SetTextColor(dc, toColorRef(text));
  SetBkColor(dc, toColorRef(back));
  SetDCBrushColor(dc, toColorRef(back));
  // Windows fills the background with this brush but doesn't take ownership; it is freed on the
  // next makeBrushes or in the destructor.
  return reinterpret_cast<LRESULT>(backgroundBrush);
}

// Also called directly by onPaint, which wants the DC colours it sets rather than the returned
// brush.
LRESULT QXDMEditText::onCtlColorStatic(WPARAM wParam, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  const UIContext& c = *getUIContext();
  const DrawColor back = DrawColor::blend(c.colors[4], c.colors[0], 0.6);
  SetTextColor(dc, toColorRef(DrawColor::blend(c.colors[3], c.colors[4], 0.72)));
  SetBkColor(dc, toColorRef(back));
  SetDCBrushColor(dc, toColorRef(back));
  return reinterpret_cast<LRESULT>(disabledBrush);
}

// ---------------------------------------------------------------- geometry

RECT QXDMEditText::clientRectFor(const RECT& R) const {
  // Takes a window rectangle in any coordinate system and returns the text area in the same one:
  // layout and painting pass window coordinates, onNcCalcSize and onNcHitTest pass the rectangle
  // Windows gives them. Two pixels on each side are kept for the frame ring.
  RECT C{R.left + 2, R.top + 2, R.right - 2, R.bottom - 2};
  const TEXTMETRICW tm = getFontMetrics(fontID);
  // Pushes the top down so that the single line sits near the middle. With 19 pixels of height, an
  // ascent of 12 and no external leading, k is (19 - 12 + 1) / 2 - 2 = 2. A field too low for its
  // font keeps its top, as k is then not positive.
  const int k =
      ((C.bottom - C.top) - tm.tmAscent + tm.tmExternalLeading + 1) / 2 - tm.tmExternalLeading - 2;
  if (k > 0) C.top += k;
  const int d14 = editButtonWidth();
  const int W = R.right - R.left;
  // At 100% scale a 100-wide field with both kinds of button has its text from 18 to 82: 14 for
  // the button, 2 for the frame and 2 of gap on each side. The min and max keep the edges inside a
  // very narrow window.
  if (hasSpinButtons()) C.left = R.left + std::min(d14 + 2, W - 2) + 2;
  if (hasSliderPopup() || hasListPopup()) C.right = std::max(R.right - d14 - 2, R.left + 2) - 2;
  return C;
}

void QXDMEditText::layoutButtons() {
  RECT w{};
  if (!hwnd || !GetWindowRect(hwnd, &w)) return;
  const int W = w.right - w.left, H = w.bottom - w.top;
  const int d14 = editButtonWidth();
  if (hasSpinButtons()) {
    // The spin buttons split the inner height with one empty row between them. In a 23-high window
    // they cover rows 2 to 10 and 12 to 20, as a RECT's bottom is exclusive.
    ncButtons[0].rect = RECT{2, 2, std::min(d14 + 2, W - 2), (H - 4) / 2 + 2};
    ncButtons[1].rect = RECT{2, (H - 4) / 2 + 3, std::min(d14 + 2, W - 2), H - 2};
  } else {
    ncButtons[0].rect = ncButtons[1].rect = RECT{0, 0, 0, 0};
  }
  // At 100% scale in a 100 x 23 window this is 84, 2, 98, 21. Slot 3 gets the same place, though
  // construct leaves it out when it shows the buttons.
  const RECT popup{std::max(W - d14 - 2, 2), 2, W - 2, H - 2};
  ncButtons[2].rect = ncButtons[3].rect = popup;
}

// The window's size with its corner at (0,0), frame included; empty when there is no window.
RECT QXDMEditText::getLocalRect() {
  RECT w{};
  if (hwnd) GetWindowRect(hwnd, &w);
  return RECT{0, 0, w.right - w.left, w.bottom - w.top};
}

// Local coordinates start at the window corner, ClientToScreen at the text area, so the text
// area's offset is taken off first. With that offset 18 and the client origin at screen x 518,
// local x 84 becomes 584.
RECT QXDMEditText::localToScreenRect(const RECT& rect) {
  const RECT local = getLocalRect();
  const RECT client = clientRectFor(local);
  POINT origin{0, 0};
  if (hwnd) ClientToScreen(hwnd, &origin);
  return RECT{rect.left - client.left + origin.x, rect.top - client.top + origin.y,
              rect.right - client.left + origin.x, rect.bottom - client.top + origin.y};
}

LRESULT QXDMEditText::onSize(WPARAM wParam, LPARAM lParam) {
  // Button rectangles are brought up to date before the notifier tells others about the new
  // bounds.
  layoutButtons();
  sendNotify(kBoundsChanged);
  return callDefaultWindowProc(WM_SIZE, wParam, lParam);
}

LRESULT QXDMEditText::onNcCalcSize(WPARAM wParam, LPARAM lParam) {
  if (!lParam) return 0;
  // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the new window;
  // otherwise it points to a single RECT. Either way it is shrunk in place to the text area, and
  // what is cut off becomes non-client space for buttons and frame.
  RECT* first = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                       : reinterpret_cast<RECT*>(lParam);
  *first = clientRectFor(*first);
  return 0;
}

LRESULT QXDMEditText::onNcHitTest(WPARAM, LPARAM lParam) {
  RECT w{};
  GetWindowRect(hwnd, &w);
  const RECT c = clientRectFor(w);
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  // Calling everything outside the text area a caption makes Windows send the non-client mouse
  // messages that the buttons live on. Those handlers must not pass the press on to default
  // processing, which would start dragging the field like a titled window.
  return (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom) ? HTCLIENT : HTCAPTION;
}

void QXDMEditText::setFont(int32_t font) {
  fontID = font;
  invalidate(nullptr);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(getFontHandle(font)), TRUE);
}

// ---------------------------------------------------------------- non-client buttons

NCBt* QXDMEditText::buttonAt(POINT p) {
  // Takes window coordinates. Hidden slots are skipped, which matters because slots 2 and 3 share
  // a rectangle.
  for (NCBt& b : ncButtons)
    if (b.visible && PtInRect(&b.rect, p)) return &b;
  return nullptr;
}

void QXDMEditText::redrawButton(NCBt* b) {
  if (!b || !hwnd) return;
  // Button rectangles are in window coordinates; RedrawWindow takes client ones.
  const RECT client = clientRectFor(getLocalRect());
  RECT r = b->rect;
  // Frame positions come out negative here: a left edge of 2 becomes -16 when the text starts at
  // 18. RDW_FRAME is what gets that area repainted through onNcPaint.
  OffsetRect(&r, -client.left, -client.top);
  RedrawWindow(hwnd, &r, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

LRESULT QXDMEditText::onNcMouseMove(WPARAM, LPARAM lParam) {
  RECT w{};
  GetWindowRect(hwnd, &w);
  const POINT p{GET_X_LPARAM(lParam) - w.left, GET_Y_LPARAM(lParam) - w.top};
  // Hover is frozen while a button is held, so no other button lights up during a press.
  if (!pressedButton) {
    NCBt* hot = buttonAt(p);
    if (hot != hotButton) {
      NCBt* old = hotButton;
      hotButton = hot;
      redrawButton(old);
      redrawButton(hot);
    }
  }
  // Leave tracking is a one-shot request. The flag avoids asking again on every move, and
  // onNcMouseLeave clears it so that the next entry asks anew.
  if (!trackingNcLeave) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
    tme.hwndTrack = hwnd;
    TrackMouseEvent(&tme);
    trackingNcLeave = true;
  }
  return 0;
}

LRESULT QXDMEditText::onNcMouseLeave(WPARAM, LPARAM) {
  trackingNcLeave = false;
  NCBt* old = hotButton;
  hotButton = nullptr;
  redrawButton(old);
  return 0;
}

void QXDMEditText::runAction(NCBt* b) {
  // The button must point into ncButtons; its position there selects the action.
  const auto index = static_cast<size_t>(b - ncButtons);
  if (index < 4 && buttonAction[index]) (this->*buttonAction[index])(b);
}

LRESULT QXDMEditText::onNcLButtonDown(WPARAM, LPARAM lParam) {
  if (!isEnabled()) return 0;
  RECT w{};
  GetWindowRect(hwnd, &w);
  NCBt* b = buttonAt(POINT{GET_X_LPARAM(lParam) - w.left, GET_Y_LPARAM(lParam) - w.top});
  if (!b) return 0;
  pressedButton = b;
  pressedInside = true;
  redrawButton(b);
  // The handle and the repeat flag are copied before the action runs, because afterwards the
  // object may no longer exist.
  HWND self = hwnd;
  const bool repeat = buttonAutoRepeat[b - ncButtons];
  runAction(b);
  // The action notifies product code, which may have closed the dialog.
  if (!stillAlive(self, this)) return 0;
  if (repeat) {
    // The first step has already run on the press; the next comes after 300 ms. Capture brings
    // later moves and the release to this window even when the pointer has left it.
    repeatTimerID = SetTimer(hwnd, kRepeatTimer, 300, repeatTimerProc);
    SetCapture(hwnd);
  } else {
    // Buttons that don't repeat, such as the popup ones, come up again as soon as their action
    // returns.
    pressedButton = nullptr;
    pressedInside = false;
    redrawButton(b);
  }
  return 0;
}

void QXDMEditText::onRepeatTimer() {
  // Setting the same timer ID again replaces the interval, so after the first 300 ms wait steps
  // come every 100 ms. The timer is rearmed before the action, which may destroy the field;
  // nothing may touch members after it.
  if (repeatTimerID) repeatTimerID = SetTimer(hwnd, kRepeatTimer, 100, repeatTimerProc);
  if (pressedButton && pressedInside) runAction(pressedButton);
}

LRESULT QXDMEditText::onLButtonUp(WPARAM wParam, LPARAM lParam) {
  if (!pressedButton) return callDefaultWindowProc(WM_LBUTTONUP, wParam, lParam);
  // Releasing capture makes Windows send WM_CAPTURECHANGED, and onCaptureChanged does the actual
  // cleanup. A capture lost for another reason thus ends the press in the same way.
  ReleaseCapture();
  return 0;
}

LRESULT QXDMEditText::onMouseMove(WPARAM wParam, LPARAM lParam) {
  if (pressedButton) {
    const RECT client = clientRectFor(getLocalRect());
    // Capture delivers client coordinates, so the text area's offset is added to match the button
    // rectangles. Sliding off the button pauses the repeat without stopping the timer; sliding
    // back resumes it.
    const POINT p{GET_X_LPARAM(lParam) + client.left, GET_Y_LPARAM(lParam) + client.top};
    const bool inside = PtInRect(&pressedButton->rect, p) != 0;
    if (inside != pressedInside) {
      pressedInside = inside;
      redrawButton(pressedButton);
    }
  }
  return callDefaultWindowProc(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT QXDMEditText::onCaptureChanged(WPARAM wParam, LPARAM lParam) {
  if (repeatTimerID) KillTimer(hwnd, kRepeatTimer);
  repeatTimerID = 0;
  // The pressed state is cleared before the redraw, so the button is painted as released; the copy
  // remembers which one to repaint.
  NCBt* b = pressedButton;
  pressedButton = nullptr;
  pressedInside = false;
  redrawButton(b);
  return callDefaultWindowProc(WM_CAPTURECHANGED, wParam, lParam);
}

void QXDMEditText::panelFocusStep() {
  // A start of -1 removes the selection. Dropping the focus then sends WM_KILLFOCUS at once, which
  // can commit pending text, and the host gets the focus only if the field doesn't hold it
  // afterwards.
  SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(-1), -1);
  SetFocus(nullptr);
  if (!focused() && dialog) dialog->focusHostWindow();
}

void QXDMEditText::onSpinButton(NCBt* b) {
  HWND self = hwnd;
  // Up and down share this action and are told apart by the address of their slot.
  if (b == &ncButtons[0]) stepUp();
  else stepDown();
  if (!stillAlive(self, this)) return;
  // Fields in a panel hand the focus back to the host after a step; in other dialogs they keep it,
  // with the text selected for overtyping.
  if (isPanelHosted()) panelFocusStep();
  else selectAll();
}

IQXDMList* QXDMEditText::getList() { return listPopup ? listPopup->list : nullptr; }

void QXDMEditText::openListPopup(NCBt*) {
  HWND self = hwnd;
  if (listPopup && listPopup->dialog && listPopup->list) {
    QXDMListPopup& popup = *listPopup;
    admItemSuite->SetFont(popup.listItem, fontID);
    ADMEntryRef active = admListSuite->GetActiveEntry(popup.list);
    const std::u16string text = windowText(hwnd);
    // The list's selection is matched to the field's text before the popup is placed. Empty text,
    // or text that no entry has, leaves nothing selected.
    ADMEntryRef match = text.empty() ? nullptr : admListSuite->FindEntryW(popup.list, text.c_str());
    if (active != match) {
      if (active) admEntrySuite->Select(active, 0);
      if (match) admEntrySuite->Select(match, 1);
    }
    popup.layoutAndPlace();
  }
  if (stillAlive(self, this) && isPanelHosted()) panelFocusStep();
}

void QXDMEditText::openSliderPopup(NCBt*) {
  HWND self = hwnd;
  if (sliderPopup && sliderPopup->dialog && sliderPopup->slider) {
    QXDMSliderPopup& popup = *sliderPopup;
    CoADMItem* slider = popup.slider;
    // The slider starts from the field's current value each time the popup opens.
    admItemSuite->SetRealValue(slider, getRealValue());
    // Right-aligned under the field, 119 x 20.
    const ADMRect field = ownerScreenRect(this);
    // A field whose right edge is 500 and bottom is 300 puts the popup at 381, 300, 500, 320.
    const ADMRect rect{field.right - 119, field.bottom, field.right, field.bottom + 20};
    admDialogSuite->SetBoundsRect(popup.dialog, &rect);
    // The range and increments are copied on each opening, so changes made to the field since the
    // last time reach the slider. They are written straight into its fields, and valueChanged
    // follows to show the result.
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->largeIncrement = largeIncrement;
    slider->smallIncrement = smallIncrement;
    slider->valueChanged();
    admDialogSuite->Show(popup.dialog, 1);
    admItemSuite->Activate(slider, 1);
    admDialogSuite->DisplayAsPopupModal(popup.dialog);
  }
  if (stillAlive(self, this) && isPanelHosted()) panelFocusStep();
}

void QXDMEditText::onListSelection() {
  if (!listPopup || !listPopup->list) return;
  ADMEntryRef active = admListSuite->GetActiveEntry(listPopup->list);
  if (!active) return;
  const int32_t length = admEntrySuite->GetTextLengthW(active);
  // One extra character makes room for the terminator, and the later resize cuts the string at the
  // first null.
  std::u16string text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
  admEntrySuite->GetTextW(active, text.data(), length + 1);
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  setTextW(text.c_str());
  // setTextW suppresses the change handling, so the text must be marked dirty by hand; otherwise
  // commitText would return at once and the choice would go unannounced.
  textDirty = true;
  commitText();
}

void QXDMEditText::onSliderUserChanged() {
  if (!sliderPopup || !sliderPopup->slider) return;
  // The slider's final value is announced as a user change, while the intermediate handler below
  // sends the notifier meant for values still changing.
  setRealValue(admItemSuite->GetRealValue(sliderPopup->slider));
  sendNotify(kUserChanged);
}

void QXDMEditText::onSliderIntermediateChanged() {
  if (!sliderPopup || !sliderPopup->slider) return;
  setRealValue(admItemSuite->GetRealValue(sliderPopup->slider));
  sendNotify(kIntermediateChanged);
}

// ---------------------------------------------------------------- stepping

void QXDMEditText::step(bool up) {
  const double v = getRealValue();
  // A negative key state means that Shift is down, which selects the large increment.
  const double s = static_cast<double>(GetKeyState(VK_SHIFT) < 0 ? largeIncrement : smallIncrement);
  // A zero or undefined increment has no multiples to step to.
  if (!(s != 0) || !std::isfinite(s)) return;
  // Steps land on multiples of the increment. With s = 2, a value of 5 goes up to 6 and down to 4,
  // and 6 goes up to 8. The 0.01 absorbs floating-point error: 5.9999999 counts as 6 and goes up
  // to 8, where a bare floor would give 6 and seem not to move.
  const double n = up ? std::floor((v + s) / s + 0.01) * s : std::ceil((v - s) / s - 0.01) * s;
  setRealValue(clampToRange(n));
  sendNotify(kUserChanged);
}

void QXDMEditText::stepUp() { step(true); }
void QXDMEditText::stepDown() { step(false); }

// ---------------------------------------------------------------- keyboard

LRESULT QXDMEditText::onKeyDown(WPARAM wParam, LPARAM lParam) {
  // Arrow keys step numeric fields; in text fields they keep their normal caret behaviour. Unlike
  // the spin buttons, they leave the focus in the field even in a panel.
  if (isNumeric() && (wParam == VK_UP || wParam == VK_DOWN)) {
    HWND self = hwnd;
    if (wParam == VK_UP) stepUp();
    else stepDown();
    if (stillAlive(self, this)) selectAll();
    return 0;
  }
  return callDefaultWindowProc(WM_KEYDOWN, wParam, lParam);
}

LRESULT QXDMEditText::onChar(WPARAM wParam, LPARAM lParam) {
  // Tab, Enter and Escape are swallowed as characters, since a single-line edit control would
  // answer them with a beep.
  if (wParam == 9 || wParam == 13 || wParam == 27) return 0;
  return callDefaultWindowProc(WM_CHAR, wParam, lParam);
}

bool QXDMEditText::defaultTrack(TrackerEvent& event) {
  if (isPanelHosted() && event.action == kActionOtherKeyDown) {
    if (event.wParam == VK_RETURN) {
      // Enter in a panel gives up the focus, and the resulting EN_KILLFOCUS commits the text.
      SetFocus(nullptr);
      if (!focused() && dialog) dialog->focusHostWindow();
      return true;
    }
    const WPARAM key = event.wParam;
    // Only select all, copy, paste and cut stay with the field. Other Ctrl combinations are posted
    // to the application, so Ctrl+Z reaches the application instead of undoing typing here. The
    // key counts as handled even when there is no application window.
    if ((event.modifiers & kModControl) && key != 'A' && key != 'C' && key != 'V' && key != 'X') {
      if (HWND app = getAppWindow()) PostMessageW(app, event.message, event.wParam, event.lParam);
      return true;
    }
  }
  return CoADMItem::defaultTrack(event);
}

void QXDMEditText::selectAll() { SendMessageW(hwnd, EM_SETSEL, 0, -1); }

int32_t QXDMEditText::getMaxTextLength() {
  return static_cast<int32_t>(SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0));
}

void QXDMEditText::setMaxTextLength(int32_t length) {
  // To the edit control a length of 0 means its own maximum, not an empty field.
  SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

// ---------------------------------------------------------------- text and value

void QXDMEditText::showText(const char16_t* text) {
  // setTextW raises settingText, so that the change is not taken for the user's.
  setTextW(text);
}

LRESULT QXDMEditText::onCommand(WPARAM wParam, LPARAM) {
  switch (HIWORD(wParam)) {
    case EN_KILLFOCUS: commitText(); break;
    case EN_CHANGE:
      // EN_CHANGE also arrives when code sets the text. Without this test each reformatting of a
      // value would be taken for typing and leave the field dirty.
      if (!settingText) {
        textDirty = true;
        sendNotify(kIntermediateChanged);
      }
      break;
    default: break;
  }
  return 0;
}

void QXDMEditText::restoreAfterRefusal() {
  // Rewrites the text from the stored value, then selects it and activates the field so that the
  // user can type a new one.
  valueChanged();
  SendMessageW(hwnd, EM_SETSEL, 0, -1);
  activate();
  MessageBeep(MB_OK);
}

void QXDMEditText::commitText() {
  if (!textDirty) return;
  // Cleared before anything is notified, so that a focus change during the notification doesn't
  // commit the same text twice.
  textDirty = false;
  if (!isNumeric()) {
    sendNotify(kUserChanged);
    return;
  }
  const std::u16string text = windowText(hwnd);
  // True when the last commit clamped the value and the user has left the shown text as it was.
  // Any edit makes the strings differ, and the text is parsed as usual.
  const bool takeClamped = clampedPending && text == clampedText;
  clampedPending = false;
  if (takeClamped) {
    // The text is still the one shown for the clamped value. Reading it back could land
    // outside the range again through the rounding of the shown digits (35.28 mm is a
    // little over 100 points), so the stored value stands.
    sendNotify(kUserChanged);
    return;
  }
  double parsed = 0;
  // Text that isn't a value leaves the stored one untouched, and the old number is shown again.
  if (!parseValueText(text.c_str(), &parsed)) {
    restoreAfterRefusal();
    return;
  }
  // The clamped value is stored even when the entry is refused. With a range of 0 to 100, typing
  // 250 stores and shows 100, but no user change is sent yet.
  const double clamped = clampToRange(parsed);
  known = true;
  value = clamped;
  char16_t shown[512] = {};
  if (formatValue(value, shown)) showText(shown);
  // The range includes both ends, and the test uses the typed number, since the clamped one would
  // pass every time.
  if (parsed >= minValue && parsed <= maxValue) {
    sendNotify(kUserChanged);
    return;
  }
  restoreAfterRefusal();
  textDirty = true;  // the next commit takes the clamped value and tells
  clampedPending = true;
  // Read after restoreAfterRefusal has rewritten the text, because the next commit compares
  // against exactly what the user now sees.
  clampedText = windowText(hwnd);
}

void QXDMEditText::valueChanged() {
  // An unknown value shows as empty. A known value in a text field leaves the text alone, as there
  // is no number to format.
  if (!known) {
    showText(u"");
  } else if (isNumeric()) {
    char16_t text[512] = {};
    if (formatValue(value, text)) showText(text);
  }
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
}

void QXDMEditText::textFormatChanged() {
  style |= 0x2;
  valueChanged();
}

// ---------------------------------------------------------------- focus

LRESULT QXDMEditText::onSetFocus(WPARAM wParam, LPARAM lParam) {
  // The focus is already here when this message arrives, so the new brushes get the focused
  // colours. RDW_FRAME repaints the ring and face along with the text area.
  refresh();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  HWNDBased::windowProc(WM_SETFOCUS, wParam, lParam);
  invalidate(nullptr);
  return 0;
}

LRESULT QXDMEditText::onKillFocus(WPARAM wParam, LPARAM lParam) {
  HWND self = hwnd;
  refresh();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  // The default handling raises EN_KILLFOCUS, which leads to commitText.
  HWNDBased::windowProc(WM_KILLFOCUS, wParam, lParam);
  // Committing notifies product code, which may have closed the dialog.
  if (stillAlive(self, this)) invalidate(nullptr);
  return 0;
}

// ---------------------------------------------------------------- painting

LRESULT QXDMEditText::onPaint(WPARAM wParam, LPARAM lParam) {
  // An enabled field is painted by the control itself. A disabled one is drawn here, so that it
  // gets the theme's colours.
  if (isEnabled()) return callDefaultWindowProc(WM_PAINT, wParam, lParam);
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return 0;
  HGDIOBJ oldFont = SelectObject(dc, getFontHandle(fontID));
  onCtlColorStatic(reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, disabledBrush);
  const LRESULT margins = SendMessageW(hwnd, EM_GETMARGINS, 0, 0);
  // The same margins as the live control, so the text doesn't shift sideways when the field is
  // disabled.
  r.left += LOWORD(margins);
  r.right -= HIWORD(margins);
  SetBkMode(dc, TRANSPARENT);
  const std::u16string text = windowText(hwnd);
  DrawTextW(dc, wide(text.c_str()), static_cast<int>(text.size()), &r, DT_SINGLELINE);
  // The font must be out of the DC before EndPaint gives the DC back.
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT QXDMEditText::onNcPaint(WPARAM, LPARAM) {
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return 0;
  {
    // The inner block destroys the Graphics before its DC is released. A window DC has its origin
    // at the window corner, so the coordinates match the button rectangles.
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetPageUnit(Gdiplus::UnitPixel);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    printInto(&g, getLocalRect());
  }
  ReleaseDC(hwnd, dc);
  return 0;
}

void QXDMEditText::printInto(Gdiplus::Graphics* g, const RECT& bounds) {
  if (!g) return;
  const UIContext& c = *getUIContext();
  const int W = bounds.right - bounds.left, H = bounds.bottom - bounds.top;
  const bool enabled = isEnabled();
  // Painting goes from the inside out: buttons, divider lines, face, then ring. Areas already done
  // are cut out of the clip so that later fills can't cover them, and the final Restore brings
  // back the caller's clip and origin.
  const Gdiplus::GraphicsState state = g->Save();
  g->TranslateTransform(static_cast<Gdiplus::REAL>(bounds.left),
                        static_cast<Gdiplus::REAL>(bounds.top));

  const DrawColor& c0 = c.colors[0];
  // A darker version of the first theme colour for the divider lines: a channel of 0.8 becomes
  // about 0.42. Alpha is unchanged.
  DrawColor X(c0.alpha, static_cast<double>(static_cast<float>(c0.red) * 0.53f),
              static_cast<double>(static_cast<float>(c0.green) * 0.53f),
              static_cast<double>(static_cast<float>(c0.blue) * 0.53f));
  if (!enabled) X = DrawColor::blend(c0, X, 0.2);

  gGlyphColors = &c;
  gGlyphDisabled = !enabled;
  // A held button looks pressed only while the pointer is over it, matching when the repeat timer
  // acts.
  for (NCBt& b : ncButtons)
    b.draw(g, c, &b == hotButton, pressedInside && &b == pressedButton, !enabled);
  gGlyphColors = nullptr;

  if (ncButtons[0].visible) {
    const RECT& b0 = ncButtons[0].rect;
    // Spans both spin buttons, the row between them and one extra column on the right, which is
    // the divider towards the text.
    const Gdiplus::Rect line(b0.left, b0.top, b0.right - b0.left + 1,
                             ncButtons[1].rect.bottom - b0.top);
    fill(g, line, X);
    g->ExcludeClip(line);
  }
  if (hasSliderPopup() || hasListPopup()) {
    // Begins one column left of the popup button: 83 in a 100-wide field at 100% scale, where the
    // button starts at 84.
    const int x = std::max(W - 2 - editButtonWidth(), 2) - 1;
    const Gdiplus::Rect line(x, 2, W - 2 - x, H - 4);
    fill(g, line, X);
    g->ExcludeClip(line);
  }
  // The text area belongs to the control's own painting and must not be filled from here.
  g->ExcludeClip(gdiRect(clientRectFor(RECT{0, 0, W, H})));

  const bool isFocused = focused();
  // Follows the same rules as makeBrushes, so the face around the text area blends in with the
  // text background.
  DrawColor F = c.colors[4];
  if (!enabled) F = DrawColor::blend(c.colors[4], c0, 0.6);
  else if (isFocused && c.isDarkUI) F = DrawColor(1, 1, 1, 1);
  const Gdiplus::Rect face(2, 2, W - 4, H - 4);
  fill(g, face, F);
  g->ExcludeClip(face);
  drawFrameRing(g, Gdiplus::Rect(0, 0, W, H), c, isActive(), false, !enabled);
  g->Restore(state);
}

// ---------------------------------------------------------------- measuring

bool QXDMEditText::calculateVerticalExtents(ItemExtents* extents) {
  if (!extents) return false;
  const int32_t h0 = (fontID == 2 || fontID == 4 || fontID == 6 || fontID == 8) ? 19 : 23;
  // Rounded to the nearest pixel: 19 at 150% is 28.5 and gives 29.
  const int32_t height = (h0 * uiScalePercent() + 50) / 100;
  const TEXTMETRICW tm = getFontMetrics(fontID);
  const int32_t q = tm.tmAscent - tm.tmInternalLeading - 1;
  extents->height = height;
  // Centres the approximate height of a capital letter. With an ascent of 13 and internal leading
  // of 3, q is 9, and a height of 23 puts the baseline at 9 + 14 / 2 = 16.
  extents->baseline = q + (height - q) / 2;
  return true;
}

bool QXDMEditText::calculateHorizontalExtents(ItemExtents* extents, void*) {
  if (!extents) return false;
  const std::u16string text = windowText(hwnd);
  int32_t w = std::max(measureTextWidth(text.c_str(), fontID), 0);
  if (isNumeric()) {
    // Measures values just inside both ends of the range. The long fraction fills the decimal
    // places, so a range of 0 to 100 isn't sized for the bare digits of its limits. The widest of
    // these and the current text wins.
    for (double x : {minValue + 0.555555522441864, maxValue - 0.555555522441864}) {
      char16_t shown[256] = {};
      formatValueWithUnits(x, shown, 255, units, precision, showUnits);
      const double measured = measureTextWidth(shown, fontID);
      w = std::max(w, static_cast<int32_t>(measured + 0.99));
    }
  }
  // Twelve pixels cover frame and margins, plus 16 scaled for each side that has buttons: a spin
  // field with a slider popup adds 44 at 100%.
  int32_t extra = 12;
  if (hasSliderPopup() || hasListPopup()) extra += scaled16();
  if (hasSpinButtons()) extra += scaled16();
  extents->width = w + extra;
  extents->guide = 0;
  return true;
}

}  // namespace QXDM
