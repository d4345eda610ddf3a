// Push buttons, toggle buttons, sliders and user-type items.
#include "QXDM/Buttons.h"

#include <windows.h>
#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/Dialog.h"
#include "QXDM/Drawer.h"
#include "QXDM/Fonts.h"
#include "QXDM/Picture.h"
#include "QXDM/StaticItems.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemePainter.h"
#include "QXDM/WideText.h"

namespace QXDM {

namespace {

// Gives push buttons, toggles, sliders and user-type items their drawing, measuring and input
// handling on top of CoADMItem. Push buttons and toggles wrap a native BUTTON window: the control
// holds the pushed and checked state, the draw methods read it back by message, and a BN_CLICKED
// reaching onCommand becomes a notification. The slider is made without a native class and maps
// mouse points to values, and values to thumb positions, itself. A notification can destroy the
// item, so a handler that goes on using the item after one checks it with stillAlive first.
constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kIntermediateChanged = "ADM Intermediate Changed Notifier";

// The one-argument constructor reads the packed number as 32-bit ARGB, alpha in the top byte.
Gdiplus::Color gdiColor(const DrawColor& c) { return Gdiplus::Color(packRGBA(c)); }

// Works on a copy, so a colour taken from the shared context keeps its own alpha.
DrawColor withAlpha(DrawColor c, double alpha) {
  c.alpha = DrawColor::clamp(alpha);
  return c;
}

// RECT holds edges and a GDI+ Rect holds a size: {10, 5, 110, 25} becomes x 10, y 5, width 100,
// height 20.
Gdiplus::Rect toRect(const RECT& r) {
  return Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The size shrinks by d on both sides: a 14 by 14 box inset by 2 is 10 by 10. Nothing is clamped,
// so `r` must be larger than 2 * d each way.
Gdiplus::Rect inset(const Gdiplus::Rect& r, int d) {
  return Gdiplus::Rect(r.X + d, r.Y + d, r.Width - 2 * d, r.Height - 2 * d);
}

void fill(Gdiplus::Graphics* g, const Gdiplus::Rect& r, const DrawColor& c) {
  Gdiplus::SolidBrush brush(gdiColor(c));
  g->FillRectangle(&brush, r);
}

// Whether an object is still the live item of its window after a call that may have
// destroyed it.
bool stillAlive(HWND window, CoADMItem* item) {
  // The caller copies the window handle before the risky call, because the item's own hwnd cannot
  // be read once the item is deleted. `item` is only compared here, not dereferenced, and the
  // comparison also rejects a handle that now belongs to another object.
  return window && IsWindow(window) && objectFromWindow(window) == item;
}

// The focus back after a click: to the item when it takes the focus, else to the host.
void refocus(CoADMItem* item) {
  // focusHostWindow does nothing for modal-kind dialogs, so there the focus stays wherever the
  // click handling left it.
  if (item->acceptsFocus2()) SetFocus(item->hwnd);
  else if (item->dialog) item->dialog->focusHostWindow();
}

// The picture of a button for its state, each falling back to the main picture.
PictureRecord* statePicture(CoADMItem* item, bool disabled, bool pushed, bool hot) {
  // The order of the tests is the priority: a disabled button under the mouse shows its disabled
  // picture, and a pushed one shows its selected picture even while hot.
  PictureRecord* chosen = nullptr;
  if (disabled) chosen = item->getDisabledPicture();
  else if (pushed) chosen = item->getSelectedPicture();
  else if (hot) chosen = item->getRolloverPicture();
  return chosen ? chosen : item->getPicture();
}

// Draws the whole bitmap scaled to its nominal size in device pixels, centred in `r`.
void drawCentredPicture(Gdiplus::Graphics* g, PictureRecord* picture, const UIContext& ctx,
                        const Gdiplus::Rect& r) {
  Gdiplus::Bitmap* bitmap = themedBitmap(picture, ctx.isDarkUI);
  if (!bitmap) return;
  // Source pixels and drawn size are separate: the nominal size is scaled to the device, and the
  // full pixel area is stretched into it, so a denser bitmap gets sharper but not larger.
  const INT pw = toDevice(nominalWidth(bitmap));
  const INT ph = toDevice(nominalHeight(bitmap));
  // In a 100 wide rectangle a 24 wide picture starts 38 from the left. A picture larger than `r`
  // gets a negative offset and sticks out evenly on both sides.
  g->DrawImage(bitmap, Gdiplus::Rect(r.X + (r.Width - pw) / 2, r.Y + (r.Height - ph) / 2, pw, ph),
               0, 0, static_cast<INT>(bitmap->GetWidth()), static_cast<INT>(bitmap->GetHeight()),
               Gdiplus::UnitPixel);
}

// Sizes come from the main picture, so a state picture of another size is simply centred in the
// same bounds. Without a context the light variant is measured.
Gdiplus::Bitmap* measuredBitmap(CoADMItem* item) {
  const UIContext* ctx = item->getUIContext();
  return themedBitmap(item->getPicture(), ctx && ctx->isDarkUI);
}

// A button's horizontal extents: its picture's nominal width with a margin when it shows
// a picture, else the width given for its text.
bool horizontalExtents(CoADMItem* item, ItemExtents* extents, int32_t textWidth) {
  if (!extents) return false;
  // The margin is added before scaling, so it grows with the interface: a 24 wide picture asks for
  // toDevice(40), 8 nominal units on each side once centred.
  if (item->picture) extents->width = toDevice(nominalWidth(measuredBitmap(item)) + 16);
  else extents->width = textWidth;
  extents->guide = 0;
  return true;
}

// The height of a button that shows a picture: its nominal height with a margin. False
// for a button that shows text.
bool pictureHeight(CoADMItem* item, ItemExtents* extents) {
  if (!item->picture) return false;
  // Leaves 4 nominal units above and below. The baseline is not written on this path.
  extents->height = toDevice(nominalHeight(measuredBitmap(item)) + 8);
  return true;
}

// BM_GETSTATE also reports check and focus bits, so the pushed bit is masked out; it is set while
// the button is held down.
bool pushedState(HWND w) { return (SendMessageW(w, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

// What drawing a button with a native control depends on: the drawer's graphics and
// colours, the bounds and the face inside the frame ring, and the button's state.
struct ButtonLook {
  // The member order matters: lookOf fills the struct by position and both button draw methods
  // unpack it by position, so swapping two of the bools would still compile and swap their
  // meaning.
  Gdiplus::Graphics* g;
  // A reference to the drawer's or the button's context, so a look must not be kept beyond the
  // draw call it was made for.
  const UIContext& ctx;
  Gdiplus::Rect R, I;
  bool disabled, focused, hot, pushed;
};

// The caller has already checked the drawer and its graphics; a null context falls back to the
// button's own.
ButtonLook lookOf(CoADMItem* button, CoADMDrawer* drawer) {
  const Gdiplus::Rect R = toRect(drawer->bounds);
  return ButtonLook{drawer->graphics,
                    drawer->context ? *drawer->context : *button->getUIContext(),
                    R,
                    inset(R, 2),
                    !button->isEnabled(),
                    button->isActive() && button->acceptsFocus2(),
                    button->mouseInside,
                    pushedState(button->hwnd)};
}

}  // namespace

// ---------------------------------------------------------------- push button

QXDMButton::QXDMButton(CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
                       ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, nullptr, type, u"BUTTON", bounds, id, init, data, opts, BS_PUSHBUTTON) {}

// The answer carries a marker in the high word and the ID in the low word. Only 16 bits of the ID
// come back, so a negative ID or one above 65535 does not match here.
bool QXDMButton::isDefaultButton() {
  if (!dialog || !dialog->hwnd || !hwnd) return false;
  const LRESULT r = SendMessageW(dialog->hwnd, DM_GETDEFID, 0, 0);
  return HIWORD(r) == DC_HASDEFID && static_cast<int32_t>(LOWORD(r)) == getItemID();
}

void QXDMButton::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer || !drawer->graphics) return;
  const auto [g, ctx, R, I, disabled, focused, hot, pushed] = lookOf(this, drawer);
  const bool isDefault = isDefaultButton();

  // Text button: face, then text, then the ring.
  if (!picture) {
    drawButtonFace(g, I, ctx, pushed, hot, disabled);
    const std::u16string text = windowText(hwnd);
    if (!text.empty())
      drawTextCentered(g, text.c_str(), I, ctx, fontID, justify, disabled, true,
                       getFocusCueState());
    // drawFrameRing gets the whole of R, so the face is clipped out first; otherwise the ring
    // would paint over the face and its text. The clip stays on this Graphics, so the text has to
    // be drawn before it.
    g->ExcludeClip(I);
    drawFrameRing(g, R, ctx, focused, isDefault, disabled);
    return;
  }
  fill(g, R, ctx.colors[0]);
  // A picture button is bare at rest. Here the ring goes first and the inside is refilled
  // afterwards, which does the job of the clip above.
  if (hot || pushed || focused) {
    drawFrameRing(g, R, ctx, focused, isDefault, disabled);
    fill(g, I, ctx.colors[0]);
    // Focus alone gives a ring without a face, and a disabled button shows no pushed face.
    if (hot || (pushed && !disabled)) drawButtonFace(g, I, ctx, pushed, hot, disabled);
  }
  drawCentredPicture(g, statePicture(this, disabled, pushed, hot), ctx, R);
}

bool QXDMButton::calculateHorizontalExtents(ItemExtents* extents, void*) {
  // The text width is measured even when a picture makes horizontalExtents ignore it. A text 60
  // wide gives 92.
  return horizontalExtents(this, extents, measureTextWidth(windowText(hwnd).c_str(), fontID) + 32);
}

bool QXDMButton::calculateVerticalExtents(ItemExtents* extents) {
  if (!extents) return false;
  if (pictureHeight(this, extents)) return true;
  // Font 2 is the one the dialog constructor gives panel dialogs; these four fonts get the lower
  // button.
  const bool paletteFont = fontID == 2 || fontID == 4 || fontID == 6 || fontID == 8;
  extents->height = toDevice(paletteFont ? 19 : 23);
  const TEXTMETRICW tm = getFontMetrics(fontID);
  // Ascent without its internal leading, less one, approximates the height of a capital. It is
  // centred and the baseline put at its foot: height 23 with k 10 gives (23 - 10) / 2 + 10 = 16.
  const int32_t k = tm.tmAscent - tm.tmInternalLeading - 1;
  extents->baseline = (extents->height - k) / 2 + k;
  return true;
}

LRESULT QXDMButton::onCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED) return 0;
  // Kept for stillAlive, which needs the handle after `this` may be gone.
  HWND self = hwnd;
  // The window holding the focus gets its WM_KILLFOCUS before the handlers run; refocus settles
  // the focus afterwards.
  SetFocus(nullptr);
  sendNotify(kUserChanged);
  // The notification may have closed the dialog and this button with it.
  if (stillAlive(self, this)) refocus(this);
  return 0;
}

// ---------------------------------------------------------------- toggle button

uint32_t toggleButtonStyle(const char* type) {
  // The check boxes use BS_3STATE, which Windows does not flip on a click, so onCommand does it.
  // The radio buttons use BS_AUTORADIOBUTTON, where Windows moves the mark within a WS_GROUP run,
  // as CoADMDialog::groupRadioButtons sets up.
  static const struct {
    const char* name;
    uint32_t style;
  } kStyles[] = {
      {"ADM Text Check Box Type", BS_3STATE | BS_LEFT},
      {"ADM Picture Check Box Button Type", BS_3STATE | BS_PUSHLIKE},
      {"ADM Text Radio Button Type", BS_AUTORADIOBUTTON | BS_LEFTTEXT},
      {"ADM Picture Radio Button Type", BS_AUTORADIOBUTTON | BS_PUSHLIKE},
  };
  // A null or unknown type gives 0, which is the style of a plain push button.
  if (!type) return 0;
  for (const auto& s : kStyles)
    if (std::strcmp(s.name, type) == 0) return s.style;
  return 0;
}

QXDMToggleButton::QXDMToggleButton(CoADMDialog* dialog, const char* type, const RECT& bounds,
                                   int32_t id, ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, nullptr, type, u"BUTTON", bounds, id, init, data, opts,
                toggleButtonStyle(type)) {}

bool QXDMToggleButton::isRadio() {
  // BS_AUTORADIOBUTTON is 9, and both its bits must be present: BS_3STATE is 5, and 5 & 9 leaves
  // 1.
  return hwnd && (static_cast<uint32_t>(GetWindowLongW(hwnd, GWL_STYLE)) & 9u) == 9u;
}

bool QXDMToggleButton::isPushLike() {
  return hwnd && (static_cast<uint32_t>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_PUSHLIKE) != 0;
}

// One of BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; without a window it reads as unchecked.
int QXDMToggleButton::checkState() {
  return hwnd ? static_cast<int>(SendMessageW(hwnd, BM_GETCHECK, 0, 0)) : 0;
}

LRESULT QXDMToggleButton::onEnable(WPARAM, LPARAM) {
  // The disabled look is painted by defaultDraw, so a change of the enabled state has to ask for a
  // repaint.
  invalidate(nullptr);
  return 0;
}

LRESULT QXDMToggleButton::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The qualified call goes straight to HWNDBased and passes over whatever CoADMItem does in its
  // own windowProc.
  return HWNDBased::windowProc(message, wParam, lParam);
}

bool QXDMToggleButton::getBooleanValue() { return getFloatValue() != 0.0f; }

// Not a pure read: it also copies the control's state into `value`. A mixed box reads as 0, like
// an unchecked one.
float QXDMToggleButton::getFloatValue() {
  const float v = checkState() == BST_CHECKED ? 1.0f : 0.0f;
  value = v;
  return v;
}

double QXDMToggleButton::getRealValue() { return static_cast<double>(getFloatValue()); }

// The opposite direction to getFloatValue: pushes `value` and `known` into the control. Any value
// other than 0 checks it, 0.5 included, and an unknown value shows as mixed. BM_SETCHECK raises no
// BN_CLICKED, so no notification follows.
void QXDMToggleButton::valueChanged() {
  WPARAM state = BST_INDETERMINATE;
  if (known) state = value != 0 ? BST_CHECKED : BST_UNCHECKED;  // a NaN is not 0
  if (hwnd) SendMessageW(hwnd, BM_SETCHECK, state, 0);
  invalidate(nullptr);
}

bool QXDMToggleButton::calculateHorizontalExtents(ItemExtents* extents, void*) {
  return horizontalExtents(this, extents,
                           toDevice(14) + measureTextWidth(windowText(hwnd).c_str(), fontID) + 6);
}

bool QXDMToggleButton::calculateVerticalExtents(ItemExtents* extents) {
  if (!extents) return false;
  if (pictureHeight(this, extents)) return true;
  const std::u16string text = windowText(hwnd);
  // The width is an input here: it must be filled in before this call, since the text is wrapped
  // to it.
  extents->height = measureWrappedText(text.c_str(), fontID, extents->width);
  // The baseline is given only when the text fits on one line. The 18 is the 14 box plus the gap
  // of 4 that defaultDraw leaves, and the formula is the one it draws with: height 20 with a box
  // of 14 gives 3 + 11 = 14.
  if (extents->width >= measureTextWidth(text.c_str(), fontID) + 18)
    extents->baseline = (extents->height - toDevice(14)) / 2 + toDevice(11);
  return true;
}

LRESULT QXDMToggleButton::onCommand(WPARAM wParam, LPARAM) {
  // An automatic radio button also sends BN_CLICKED when it gains the focus, so the SetFocus below
  // would come back here as a second click; settingFocus swallows it.
  if (settingFocus || HIWORD(wParam) != BN_CLICKED) return 0;
  HWND self = hwnd;
  SetFocus(nullptr);
  if (!stillAlive(self, this)) return 0;
  // A user's click only goes between checked and unchecked: a mixed box becomes checked and cannot
  // be clicked back to mixed.
  if (!isRadio())
    SendMessageW(hwnd, BM_SETCHECK, checkState() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  // Set before the notification, so a handler finds `value` in step with the control.
  value = checkState() == BST_CHECKED ? 1.0 : 0.0;
  sendNotify(kUserChanged);
  if (!stillAlive(self, this)) return 0;
  if (acceptsFocus2()) {
    settingFocus = true;
    try {
      SetFocus(hwnd);
    } catch (...) {
      // If the flag stayed set after an exception, each later click would be ignored.
      settingFocus = false;
      throw;
    }
    settingFocus = false;
  } else if (dialog) {
    dialog->focusHostWindow();
  }
  return 0;
}

void QXDMToggleButton::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer || !drawer->graphics) return;
  const auto [g, ctx, R, I, disabled, focused, hot, pushed] = lookOf(this, drawer);
  const DrawColor& c0 = ctx.colors[0];
  const int state = checkState();
  fill(g, R, c0);

  if (isPushLike()) {
    const bool flat = (style & 0x1000) != 0;
    const bool checked = state == BST_CHECKED;
    // A disabled button is not lit, even when checked or under the mouse.
    const bool lit = (checked || hot) && !disabled;
    // A flat button shows just its picture until it is lit; focus adds the ring but not the face.
    if (focused || !flat || lit) drawFrameRing(g, R, ctx, focused, false, disabled);
    // `checked` is passed where the face expects pushed, so a checked button looks held down; the
    // real pushed state only picks the picture.
    if (!flat || lit) drawButtonFace(g, I, ctx, checked, hot, disabled);
    drawCentredPicture(g, statePicture(this, disabled, pushed, hot), ctx, R);
    return;
  }

  const int n = toDevice(14);
  // The box is centred vertically: in a height of 20, a box of 14 starts at 3.
  const Gdiplus::Rect G(0, (R.Height - n) / 2, n, n);
  // One dark shade of the background serves both the radio's edge and the shadow of its dot.
  const DrawColor D = withAlpha(scaled(c0, 0.53), disabled ? 0.5 : c0.alpha);
  if (isRadio()) {
    // The radio button is three filled ellipses, largest first, each covering all but a one pixel
    // rim of the one before: ring, edge, face.
    if (focused) {
      Gdiplus::SolidBrush ring(gdiColor(ctx.colors[2]));
      g->FillEllipse(&ring, G);
    } else {
      Gdiplus::LinearGradientBrush ring(G, gdiColor(c0),
                                        gdiColor(lifted(c0, disabled ? 0.01 : 0.02)),
                                        Gdiplus::LinearGradientModeVertical);
      g->FillEllipse(&ring, G);
    }
    Gdiplus::SolidBrush edge(gdiColor(D));
    g->FillEllipse(&edge, inset(G, 1));
    const Gdiplus::Rect face = inset(G, 2);
    if (disabled || pushed) {
      Gdiplus::SolidBrush brush(gdiColor(disabled ? lifted(c0, 0.03) : scaled(c0, 0.87)));
      g->FillEllipse(&brush, face);
    } else {
      const DrawColor top = hot ? scaled(lifted(c0, 0.04), 1.15) : scaled(lifted(c0, 0.1), 1.15);
      const DrawColor bottom = hot ? lifted(c0, 0.04) : scaled(c0, 1.15);
      Gdiplus::LinearGradientBrush brush(face, gdiColor(top), gdiColor(bottom),
                                         Gdiplus::LinearGradientModeVertical);
      g->FillEllipse(&brush, face);
    }
    // A radio button has no mixed look; it is drawn as unchecked.
    if (state == BST_CHECKED) {
      // With a box of 14 and toDevice(3) as 3 the inset is 5, leaving a dot 4 across.
      const Gdiplus::Rect dot = inset(G, 2 + toDevice(3));
      Gdiplus::SolidBrush shadow(gdiColor(D));
      // Drawn one pixel down and right before the mark, so only a sliver shows beside it.
      g->FillEllipse(&shadow, Gdiplus::Rect(dot.X + 1, dot.Y + 1, dot.Width, dot.Height));
      Gdiplus::SolidBrush mark(
          gdiColor(withAlpha(ctx.colors[1], disabled ? 0.2 : ctx.colors[1].alpha)));
      g->FillEllipse(&mark, dot);
    }
  } else {
    // drawFrameRing answers the area inside the ring, which the face then fills.
    const Gdiplus::Rect inner = drawFrameRing(g, G, ctx, focused, false, disabled);
    drawButtonFace(g, inner, ctx, pushed, hot, disabled);
    if (state == BST_CHECKED) drawCheckMark(g, G, ctx, disabled);
    else if (state == BST_INDETERMINATE) drawMixedDash(g, G, ctx, disabled);
  }
  // Start and baseline match calculateVerticalExtents; change them together or neighbours aligned
  // by baseline will drift.
  const std::u16string text = windowText(hwnd);
  if (!text.empty())
    drawTextOnBaseline(g, text.c_str(), R, ctx, n + 4, toDevice(11) + (R.Height - n) / 2, fontID,
                       justify, disabled, false, getFocusCueState());
}

// ---------------------------------------------------------------- slider

QXDMSlider::QXDMSlider(CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
                       ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, nullptr, type, bounds, id, init, data, opts) {}

// A square slider counts as vertical.
bool QXDMSlider::isHorizontal() {
  const RECT r = getLocalRect();
  return r.right - r.left > r.bottom - r.top;
}

int32_t QXDMSlider::thumbLength() { return toDevice(11); }

int32_t QXDMSlider::travel() {
  const RECT r = getLocalRect();
  const int32_t length = std::max(r.right - r.left, r.bottom - r.top);
  const int32_t t = length - thumbLength();
  // At least 1, because valueAtPoint divides by it; a slider no longer than its thumb would
  // otherwise give zero or less.
  return t > 1 ? t : 1;
}

// A slider whose limits are equal has one position: the start of its travel, showing
// (and taking) that one value.
int32_t QXDMSlider::thumbPosition(double v) {
  const double range = maxValue - minValue;
  // Written as a negation so that reversed limits and a NaN range also end here.
  if (!(range > 0)) return 0;
  const double clamped = std::min(std::max(v, minValue), maxValue);
  // The 0.501 rounds to the nearest pixel and lets an exact half go up despite rounding error:
  // travel 100, limits 0 to 8 and value 1 give 12.5 + 0.501, so 13.
  return static_cast<int32_t>(std::floor(travel() / range * (clamped - minValue) + 0.501));
}

double QXDMSlider::valueAtPoint(int32_t x, int32_t y) {
  const RECT r = getLocalRect();
  // A vertical slider counts up from its bottom edge, where the minimum lies.
  const int32_t p = isHorizontal() ? x : r.bottom - y;
  // Half the thumb is taken off so that the thumb's centre, not its edge, lands under the pointer.
  // With travel 100, thumb 11 and limits 0 to 10, x 55 gives 4.95 and x 0 gives -0.55, which is
  // why the result goes through clampToRange.
  const float offset = static_cast<float>(p) - static_cast<float>(thumbLength()) * 0.5f;
  const double v = static_cast<double>(offset) / travel() * (maxValue - minValue) + minValue;
  return clampToRange(v);
}

RECT QXDMSlider::thumbRect() {
  const RECT r = getLocalRect();
  const int32_t u = thumbPosition(value);
  const int32_t t = thumbLength();
  if (isHorizontal()) return RECT{u, 0, u + t, toDevice(12)};
  // Mirrors the vertical thumb from the bottom: height 111, u 25 and t 11 give 75 to 86.
  return RECT{0, r.bottom - u - t, toDevice(12), r.bottom - u};
}

void QXDMSlider::setValueFromPoint(LPARAM lParam) {
  // The signed macros matter: with the mouse captured a point may be left of or above the slider,
  // and -5 must not read as 65531.
  setRealValue(valueAtPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
}

void QXDMSlider::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer || !drawer->graphics) return;
  Gdiplus::Graphics* g = drawer->graphics;
  const UIContext& ctx = drawer->context ? *drawer->context : *getUIContext();
  const RECT& b = drawer->bounds;
  fill(g, toRect(b), ctx.colors[0]);
  const bool disabled = !isEnabled();
  const bool horizontal = isHorizontal();
  const RECT client = getLocalRect();
  const int32_t L = std::max(client.right - client.left, client.bottom - client.top);
  const RECT track = horizontal ? RECT{0, toDevice(4), L, toDevice(4) + toDevice(7)}
                                : RECT{toDevice(4), 0, toDevice(4) + toDevice(7), L};
  drawSliderTrack(g, track, ctx, disabled);
  // An unknown value shows the track without a thumb.
  if (!known) return;
  const bool focusCue = isActive() && (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) != 0;
  const int32_t u = thumbPosition(value);
  if (horizontal) {
    drawSliderThumb(g, Gdiplus::PointF(static_cast<Gdiplus::REAL>(u + toDevice(6)), 0), ctx, 0,
                    focusCue, disabled);
  } else {
    // Turned a quarter the other way round its tip, so that it lies over the vertical
    // track and points at the slider's left edge as the horizontal one points at the top.
    const int32_t y = toDevice(6) + (client.bottom - u - thumbLength());
    drawSliderThumb(g, Gdiplus::PointF(0, static_cast<Gdiplus::REAL>(y)), ctx, 270, focusCue,
                    disabled);
  }
}

LRESULT QXDMSlider::onLButtonDown(WPARAM, LPARAM lParam) {
  if (!isEnabled()) return 0;
  // A press makes an unknown value known; onMouseMove and onLButtonUp ignore the drag otherwise.
  if (!known) {
    known = true;
    invalidate(nullptr);
  }
  HWND self = hwnd;
  // Keeps moves and the release coming when the pointer leaves the slider.
  SetCapture(hwnd);
  tracking = true;
  if (acceptsFocus2()) SetFocus(hwnd);
  else if (dialog) dialog->focusHostWindow();
  // The focus change can run other handlers, which may destroy the slider.
  if (!stillAlive(self, this)) return 0;
  setValueFromPoint(lParam);
  sendNotify(kIntermediateChanged);
  return 0;
}

LRESULT QXDMSlider::onMouseMove(WPARAM, LPARAM lParam) {
  // Holding the capture is the test for a drag, so plain hovering changes nothing.
  if (!isEnabled() || !known || GetCapture() != hwnd) return 0;
  setValueFromPoint(lParam);
  sendNotify(kIntermediateChanged);
  return 0;
}

LRESULT QXDMSlider::onLButtonUp(WPARAM, LPARAM lParam) {
  if (!isEnabled() || !known) return 0;
  setValueFromPoint(lParam);
  tracking = false;
  // Released before the final notification, so a handler that opens another window does not run
  // with the mouse still captured.
  ReleaseCapture();
  sendNotify(kUserChanged);
  return 0;
}

// ---------------------------------------------------------------- user type

bool QXDMUserType::track(TrackerEvent& event) {
  HWND self = hwnd;
  // Copied first, so the choice below does not depend on what the track procedure does to the
  // event.
  const int32_t action = event.action;
  const bool result = CoADMItem::track(event);
  if (!stillAlive(self, this)) return result;  // the track procedure destroyed the item
  // The negated button-down code, not the code itself, reports the final change.
  if (action == -kActionButtonDown) sendNotify(kUserChanged);
  else if (action == kActionMouseMoved) sendNotify(kIntermediateChanged);
  return result;
}

}  // namespace QXDM
