// The popup list and popup menu items.
#include "QXDM/PopupItems.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "QXDM/ADMSuites.h"
#include "QXDM/Dialog.h"
#include "QXDM/Drawer.h"
#include "QXDM/Fonts.h"
#include "QXDM/ListView.h"
#include "QXDM/PopupDialogs.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"
#include "QXDM/ThemePainter.h"

namespace QXDM {

namespace {

constexpr const char* kUserChanged = "ADM User Changed Notifier";

bool paletteFont(int32_t f) { return f == 2 || f == 4 || f == 6 || f == 8; }

void notifyChoice(CoADMItem* item) {
  if (item) item->sendNotify(kUserChanged);
}

Gdiplus::Rect gdiRect(const RECT& r) {
  return Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

// ---------------------------------------------------------------- popup list

QXDMPopupList::QXDMPopupList(CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
                             ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, nullptr, type, bounds, id, init, data, opts) {}

QXDMPopupList::~QXDMPopupList() { popup.reset(); }

void QXDMPopupList::createPopup() {
  popup = std::make_unique<QXDMListPopup>(this, notifyChoice, this);
  if (!popup->dialog || !popup->listItem) {
    popup.reset();
    throw QXDMResourceException();
  }
  HWND self = hwnd;
  if (QXDMListView* view = listView())
    view->selectionChanged = [self] {
      if (IsWindow(self)) InvalidateRect(self, nullptr, FALSE);
    };
}

QXDMListView* QXDMPopupList::listView() {
  return popup && popup->listItem ? dynamic_cast<QXDMListView*>(popup->listItem) : nullptr;
}

IQXDMList* QXDMPopupList::getList() { return popup ? popup->list : nullptr; }

bool QXDMPopupList::hasEntries() {
  return popup && popup->list && admListSuite->NumberOfEntries(popup->list) > 0;
}

LRESULT QXDMPopupList::setTextA(const char* text) {
  if (IQXDMList* l = getList()) admListSuite->SelectByText(l, text);
  return 1;
}

LRESULT QXDMPopupList::setTextW(const char16_t* text) {
  if (IQXDMList* l = getList()) admListSuite->SelectByTextW(l, text);
  return 1;
}

LRESULT QXDMPopupList::getTextLength() {
  IQXDMList* l = getList();
  IQXDMEntry* active = l ? l->getActiveEntry() : nullptr;
  return active ? admEntrySuite->GetTextLength(active) : 0;
}

LRESULT QXDMPopupList::getTextA(char* buffer, int32_t capacity) {
  IQXDMList* l = getList();
  if (IQXDMEntry* active = l ? l->getActiveEntry() : nullptr)
    admEntrySuite->GetText(active, buffer, capacity);
  return getTextLength();
}

LRESULT QXDMPopupList::getTextW(char16_t* buffer, int32_t capacity) {
  IQXDMList* l = getList();
  if (IQXDMEntry* active = l ? l->getActiveEntry() : nullptr)
    admEntrySuite->GetTextW(active, buffer, capacity);
  return getTextLength();
}

bool QXDMPopupList::calculateHorizontalExtents(ItemExtents* extents, void*) {
  if (!extents) return false;
  int32_t widest = 16;
  if (IQXDMList* l = getList())
    for (int32_t i = 0; i < l->numberOfEntries(); ++i)
      widest = std::max(widest, measureTextWidth(l->indexEntry(i)->getText().c_str(), fontID));
  extents->width = widest + toDevice(32);
  extents->guide = 0;
  return true;
}

bool QXDMPopupList::calculateVerticalExtents(ItemExtents* extents) {
  if (!extents) return false;
  const int32_t h = toDevice(paletteFont(fontID) ? 19 : 23);
  const TEXTMETRICW tm = getFontMetrics(fontID);
  extents->height = h;
  extents->baseline =
      (h + tm.tmInternalLeading + 1 - tm.tmAscent) / 2 + tm.tmAscent - tm.tmInternalLeading - 1;
  return true;
}

void QXDMPopupList::runPopup() {
  QXDMListView* view = listView();
  if (view) admItemSuite->SetFont(view, fontID);
  SetCapture(hwnd);
  forwarding = true;
  popup->layoutAndPlace();
}

bool QXDMPopupList::defaultTrack(TrackerEvent& event) {
  QXDMListView* view = listView();
  if (forwarding && view && view->hwnd &&
      (event.action == 1 || event.action == -1 || event.action == -2)) {
    TrackerEvent copy = event;
    POINT p = event.point;
    ClientToScreen(event.window ? event.window : hwnd, &p);
    ScreenToClient(view->hwnd, &p);
    copy.point = p;
    copy.window = view->hwnd;
    if (event.action != -2) {
      copy.action = -1;
      view->track(copy);
      return true;
    }
    const RECT local = view->getLocalRect();
    if (p.x >= local.left && p.x <= local.right && p.y >= local.top && p.y <= local.bottom) {
      view->track(copy);
      forwarding = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      return true;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    return CoADMItem::defaultTrack(event);
  }
  switch (event.action) {
    case 2: {
      if (!hasEntries()) return false;
      popupOpen = true;
      if (acceptsFocus2()) SetFocus(hwnd);
      else if (dialog) dialog->focusHostWindow();
      invalidate(nullptr);
      HWND self = hwnd;
      try {
        runPopup();
      } catch (...) {
      }
      if (!IsWindow(self)) return false;
      forwarding = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      popupOpen = false;
      invalidate(nullptr);
      event.abort = 1;
      return false;
    }
    case -15:
    case 9: {
      if (!view) return CoADMItem::defaultTrack(event);
      switch (event.virtualKey) {
        case 4:
        case 6: view->selectFirstEntry(); return true;
        case 5:
        case 7: view->selectLastEntry(); return true;
        case 30: view->selectPreviousEntry(); return true;
        case 31: view->selectNextEntry(); return true;
        case 32: {
          if (!hasEntries()) return false;
          HWND self = hwnd;
          try {
            runPopup();
          } catch (...) {
          }
          if (!IsWindow(self)) return true;
          forwarding = false;
          if (GetCapture() == hwnd) ReleaseCapture();
          invalidate(nullptr);
          return true;
        }
        default: return CoADMItem::defaultTrack(event);
      }
    }
    case 11:
    case -11: invalidate(nullptr); return CoADMItem::defaultTrack(event);
    case -2:
      if (GetCapture() == hwnd) ReleaseCapture();
      return CoADMItem::defaultTrack(event);
    default: return CoADMItem::defaultTrack(event);
  }
}

void QXDMPopupList::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer || !drawer->graphics) return;
  Gdiplus::Graphics* g = drawer->graphics;
  const UIContext& ctx = drawer->context ? *drawer->context : *getUIContext();
  const RECT l = getLocalRect();
  const DrawColor c0 = ctx.colors[0], c1 = ctx.colors[1];
  const bool disabled = !isEnabled();
  DrawColor dark(c0.alpha, c0.red * 0.53, c0.green * 0.53, c0.blue * 0.53);
  DrawColor light = DrawColor::blend(c0, c1, 0.25);
  if (disabled) {
    dark = DrawColor::blend(c0, dark, 0.2);
    light = DrawColor::blend(c0, c1, 0.2);
  }
  drawFrameRing(g, gdiRect(l), ctx, GetFocus() == hwnd, false, disabled);
  drawButtonFace(g, gdiRect(l), ctx, popupOpen, mouseInside, disabled);
  const int32_t x0 = l.right - toDevice(20), x1 = l.right - toDevice(19);
  {
    Gdiplus::SolidBrush lb(Gdiplus::Color(packRGBA(light))), db(Gdiplus::Color(packRGBA(dark)));
    g->FillRectangle(&lb, Gdiplus::Rect(x0, l.top + 4, x1 - x0, l.bottom - l.top - 8));
    g->FillRectangle(&db, Gdiplus::Rect(x0 + 1, l.top + 4, x1 - x0, l.bottom - l.top - 8));
  }
  drawArrow(g, Gdiplus::Rect(l.right - toDevice(19), l.top, toDevice(19), l.bottom - l.top), 90.0f,
            ctx, disabled);
  const LRESULT n = getTextLength();
  if (n > 0) {
    IQXDMEntry* active = getList()->getActiveEntry();
    const std::u16string text = active ? active->getText() : std::u16string();
    const int32_t left = l.left + 4;
    drawTextCentered(
        g, text.c_str(),
        Gdiplus::Rect(left, l.top, std::max<int32_t>(l.right - 24, left) - left, l.bottom - l.top),
        ctx, fontID, 0, disabled, false, 0);
  }
}

// ---------------------------------------------------------------- popup menu

QXDMPopupMenu::QXDMPopupMenu(CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
                             ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, nullptr, type, bounds, id, init, data, opts), menu(this) {}

bool QXDMPopupMenu::calculateHorizontalExtents(ItemExtents* extents, void*) {
  if (!extents) return false;
  extents->width = toDevice(paletteFont(fontID) ? 20 : 22);
  extents->guide = 0;
  return true;
}

bool QXDMPopupMenu::calculateVerticalExtents(ItemExtents* extents) {
  if (!extents) return false;
  extents->height = toDevice(paletteFont(fontID) ? 13 : 23);
  return true;
}

bool QXDMPopupMenu::defaultTrack(TrackerEvent& event) {
  switch (event.action) {
    case 2: {
      event.abort = 1;
      const RECT l = getLocalRect();
      HWND active = GetActiveWindow(), focus = GetFocus();
      HWND self = hwnd;
      menuOpen = true;
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      const int32_t command = menu.trackPopup(this, POINT{l.right, l.top});
      if (!IsWindow(self)) return true;
      if (focus) SetFocus(focus);
      menuOpen = false;
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      if (active) SetActiveWindow(active);
      event.abort = 1;
      if (command > 0) sendNotify(kUserChanged);
      return true;
    }
    case 11:
    case -11: invalidate(nullptr); return true;
    default: return CoADMItem::defaultTrack(event);
  }
}

void QXDMPopupMenu::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer || !drawer->graphics) return;
  Gdiplus::Graphics* g = drawer->graphics;
  const UIContext& ctx = drawer->context ? *drawer->context : *getUIContext();
  const RECT l = getLocalRect();
  const bool disabled = !isEnabled();
  if (menuOpen) {
    drawFrameRing(g, gdiRect(l), ctx, false, false, disabled);
    drawButtonFace(g, gdiRect(l), ctx, true, false, disabled);
  } else if (mouseInside) {
    drawFrameRing(g, gdiRect(l), ctx, false, false, disabled);
    drawButtonFace(g, gdiRect(l), ctx, false, true, disabled);
  } else {
    Gdiplus::SolidBrush b(Gdiplus::Color(packRGBA(ctx.colors[0])));
    g->FillRectangle(&b, gdiRect(l));
  }
  const DrawColor c0 = ctx.colors[0], c1 = ctx.colors[1];
  const double k = ctx.isDarkUI ? 0.2 : 1.2;
  const DrawColor fg(disabled ? 0.4 : 0.8, c1.red, c1.green, c1.blue);
  const DrawColor relief(disabled ? 0.5 : 1.0, c0.red * k, c0.green * k, c0.blue * k);
  const int32_t s = static_cast<int32_t>(std::floor(uiScalePercent() / 100.0 + 0.3));
  const int32_t w = l.right - l.left, h = l.bottom - l.top;
  const int32_t gx = static_cast<int32_t>(std::floor((w - 14.0 * s) / 2)),
                gy = static_cast<int32_t>(std::floor((h - 7.0 * s) / 2));
  Gdiplus::SolidBrush rb(Gdiplus::Color(packRGBA(relief))), fb(Gdiplus::Color(packRGBA(fg)));
  drawFlyoutGlyph(g, &rb, float(l.left + gx), float(l.top + gy), s);
  drawFlyoutGlyph(g, &fb, float(l.left + gx), float(l.top + gy + (ctx.isDarkUI ? s : -s)), s);
}

}  // namespace QXDM
