// The list box item.
#include "QXDM/ListView.h"

#include <windows.h>
#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QXDM/Dialog.h"
#include "QXDM/Drawer.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"
#include "QXDM/ThemePainter.h"

namespace QXDM {

namespace {

// Keeps a column of entries and lets the user select, hover and scroll them. layoutEntries() gives
// entries their bounds in content coordinates; the geometry methods derive the scroll bar and
// positions in the window from these bounds and scrollPosition, and drawing and picking use the
// same results. track() offers events to an entry first, then to the base item, whose default
// handling runs the scroll bar. Selection changes go through selectEntry(), choose() or
// setTarget(), with anchorIndex as the keyboard's current position. After entries are inserted or
// removed, the layout must be redone before positions are read.
constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr int32_t kSeparatorHeight = 8;  // fixed pixels at every scale
constexpr int32_t kEntryWidthLess = 16;  // entries are this much narrower than the list
constexpr int32_t kMinThumb = 16;  // fixed pixels

// Because edges count, a point on the border of two entries lies in both. With entries at 0 to 22
// and 22 to 44, y = 22 belongs to the first, since pickEntry() stops at its first match.
bool inRect(const RECT& r, const POINT& p) {  // edges included
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Recognizes the all-zero rectangle that the scroll bar methods return when there is no bar.
bool emptyRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// Rounds towards the larger number for either sign: at 150 percent 10 gives 7 and -10 gives -6.
// The product is taken in 64 bits so that it can't overflow.
int32_t layoutUp(int32_t v) {
  const int32_t p = uiScalePercent();
  if (p <= 0) return v;
  const int64_t n = int64_t(v) * 100;
  return static_cast<int32_t>(n >= 0 ? (n + p - 1) / p : -((-n) / p));
}

DrawColor clampColor(DrawColor c) {
  c.alpha = clampUnit(c.alpha);
  c.red = clampUnit(c.red);
  c.green = clampUnit(c.green);
  c.blue = clampUnit(c.blue);
  return c;
}

// Scales the colour parts and leaves alpha as it is; the result is clamped because factors above 1
// can leave the range.
DrawColor times(const DrawColor& c, double k) {
  return clampColor({c.alpha, c.red * k, c.green * k, c.blue * k});
}

void fill(Gdiplus::Graphics* g, const DrawColor& c, int x, int y, int w, int h) {
  Gdiplus::SolidBrush b(Gdiplus::Color(packRGBA(c)));
  g->FillRectangle(&b, Gdiplus::Rect(x, y, w, h));
}

void fillRect(Gdiplus::Graphics* g, const DrawColor& c, const RECT& r, int in) {
  fill(g, c, r.left + in, r.top + in, r.right - r.left - 2 * in, r.bottom - r.top - 2 * in);
}

void CALLBACK repeatTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
  // The timer works as a single shot: it is stopped, the action runs, and it is set again at 100
  // ms only while scrollMode is still 2. The action itself may have ended the scrolling.
  KillTimer(window, id);
  if (auto* list = dynamic_cast<QXDMListView*>(objectFromWindow(window))) {
    list->repeatTimerID = 0;
    list->runRepeatAction();
    if (list->scrollMode == 2 && IsWindow(window))
      list->repeatTimerID = SetTimer(window, QXDMListView::kRepeatTimer, 100, repeatTimerProc);
  }
}

}  // namespace

// ---------------------------------------------------------------- entry

void QXDMListViewEntry::setText(const std::u16string& t) {
  text = t;
  if (owner) owner->invalidateEntry(this);
}

void QXDMListViewEntry::makeSeparator(bool on) {
  if (separator == on) return;
  // A separator is 8 pixels high instead of entryHeight, so the entries below it move and a
  // repaint alone would not do.
  separator = on;
  if (owner) owner->layoutEntries();
}

IQXDMList* QXDMListViewEntry::getList() { return owner; }

// Goes through the list so that a single-selection list clears the other entries; an entry without
// a list just keeps the flag.
void QXDMListViewEntry::select(bool on) {
  if (owner) owner->selectEntry(this, on);
  else selected = on;
}

void QXDMListViewEntry::enable(bool on) {
  disabled = !on;
  if (owner) owner->invalidateEntry(this);
}

// ---------------------------------------------------------------- construction

QXDMListView::QXDMListView(CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
                           ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, nullptr, type, bounds, id, init, data, opts), entryHeight(toDevice(22)) {}

// The repeat timer is stopped while the window handle is still known.
QXDMListView::~QXDMListView() {
  if (hwnd && repeatTimerID) KillTimer(hwnd, repeatTimerID);
  hoverEntry.reset();
  trackingEntry = nullptr;
  entries.clear();
  selectionChanged = nullptr;
}

void QXDMListView::setLocalRect(const RECT& r) {
  if (hwnd) {
    // Keeps the item from sending notifications while the window changes its size.
    settingBounds = true;
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOMOVE);
    settingBounds = false;
  }
  // The width of the entries follows the width of the list.
  layoutEntries();
}

void QXDMListView::setBoundsRect(const RECT& r) {
  if (hwnd) {
    settingBounds = true;
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    settingBounds = false;
  }
  layoutEntries();
}

// ---------------------------------------------------------------- model

QXDMListViewEntry* QXDMListView::entryAt(int32_t i) {
  return i >= 0 && i < numberOfEntries() ? entries[std::size_t(i)].get() : nullptr;
}

// Compares addresses without reading the entry, so it also serves as the test whether a pointer
// still belongs to this list. Null gives -1.
int32_t QXDMListView::indexOf(const IQXDMEntry* e) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].get() == e) return static_cast<int32_t>(i);
  return -1;
}

// Stacks the entries from y = 0, without inset or scroll position. For an entry 22 high, a
// separator and another entry the tops are 0, 22 and 30 and the content ends at 52.
void QXDMListView::layoutEntries() {
  const RECT local = getLocalRect();
  const int32_t width = (local.right - local.left) - kEntryWidthLess;
  int32_t y = 0;
  for (auto& e : entries) {
    const int32_t h = e->separator ? kSeparatorHeight : entryHeight;
    e->bounds = RECT{0, y, width, y + h};
    y += h;
  }
  invalidate(nullptr);
}

IQXDMEntry* QXDMListView::insertEntry(int32_t index) {
  // A negative index inserts at the front and one past the end appends.
  index = std::clamp(index, 0, numberOfEntries());
  auto e = std::make_shared<QXDMListViewEntry>(this);
  entries.insert(entries.begin() + index, e);
  // The new entry needs its bounds before the selection can be scrolled into view.
  layoutEntries();
  revealSelection();
  refreshHoverEntry();
  // The anchor stays with its entry: with the anchor at 3, an insertion at 1 moves it to 4.
  if (anchorIndex >= index) anchorIndex = std::min(anchorIndex + 1, numberOfEntries());
  return e.get();
}

IQXDMEntry* QXDMListView::indexEntry(int32_t index) { return entryAt(index); }

int32_t QXDMListView::getEntryIndex(IQXDMEntry* e) { return indexOf(e); }

int32_t QXDMListView::numberOfSelectedEntries() {
  return static_cast<int32_t>(
      std::count_if(entries.begin(), entries.end(), [](auto& e) { return e->selected; }));
}

// Counts in list order. n drops only at selected entries, so with entries 1 and 4 selected n = 1
// returns entry 4.
IQXDMEntry* QXDMListView::indexSelectedEntry(int32_t n) {
  if (n < 0) return nullptr;
  for (auto& e : entries)
    if (e->selected && n-- == 0) return e.get();
  return nullptr;
}

IQXDMEntry* QXDMListView::getActiveEntry() { return indexSelectedEntry(0); }

IQXDMEntry* QXDMListView::findEntry(const std::u16string& text) {
  for (auto& e : entries)
    if (e->text == text) return e.get();
  return nullptr;
}

IQXDMEntry* QXDMListView::getEntryByID(int32_t id) {
  for (auto& e : entries)
    if (e->id == id) return e.get();
  return nullptr;
}

void QXDMListView::removeEntry(IQXDMEntry* e) { removeEntryAt(indexOf(e)); }

void QXDMListView::removeEntryAt(int32_t index) {
  if (index < 0 || index >= numberOfEntries()) return;
  // Keeps the entry alive until the pointers to it have been dealt with.
  std::shared_ptr<QXDMListViewEntry> gone = entries[std::size_t(index)];
  entries.erase(entries.begin() + index);
  // When the anchor's own entry goes, the anchor moves to the one before it, but not below 0.
  if (anchorIndex >= index) anchorIndex = std::max(anchorIndex - 1, 0);
  if (trackingEntry == gone.get()) trackingEntry = nullptr;
  // Released before the hover is refreshed: hoverEntry is a weak reference and can then expire, so
  // no leave event is sent for a removed entry.
  gone.reset();
  layoutEntries();
  revealSelection();
  refreshHoverEntry();
}

// Changes the selection without sending the user-changed notification, which is left to callers
// such as selectByClick(). The selectionChanged callback runs for deselection too. Unless multiple
// selection is on, selecting one entry clears the others.
void QXDMListView::selectEntry(QXDMListViewEntry* entry, bool on) {
  if (!entry) return;
  entry->selected = on;
  invalidateEntry(entry);
  if (on && !(style & kMultipleSelection)) {
    for (auto& e : entries)
      if (e.get() != entry && e->selected) {
        e->selected = false;
        invalidateEntry(e.get());
      }
    revealSelection();
  }
  if (on) {
    if (style & kMultipleSelection) {
      makeEntryInBounds(entry);
      clampScrollPosition();
    }
    anchorIndex = indexOf(entry);
  }
  if (selectionChanged) selectionChanged();
}

// Both branches end in layoutEntries(), so callers can count on fresh bounds and a repaint.
void QXDMListView::revealSelection() {
  IQXDMEntry* active = getActiveEntry();
  if (!(style & kMultipleSelection) && active) makeEntryInBounds(active);
  else layoutEntries();
}

int32_t QXDMListView::visibleHeight() {
  const RECT r = getLocalRect();
  return (r.bottom - r.top) - 2 * inset();
}

// Read from the last entry's bounds, so it is right only after layoutEntries().
int32_t QXDMListView::contentHeight() const {
  return entries.empty() ? 0 : entries.back()->bounds.bottom;
}

bool QXDMListView::isEntryInBounds(IQXDMEntry* e) {
  auto* entry = static_cast<QXDMListViewEntry*>(e);
  if (!entry || indexOf(entry) < 0) return false;
  return entry->bounds.top - scrollPosition >= 0 &&
         entry->bounds.bottom - scrollPosition <= visibleHeight();
}

void QXDMListView::makeEntryInBounds(IQXDMEntry* e) {
  auto* entry = static_cast<QXDMListViewEntry*>(e);
  if (!entry || indexOf(entry) < 0) return;
  const int32_t v = visibleHeight();
  // Scrolls no further than needed. With 100 pixels visible from position 0, an entry at 110 to
  // 132 gives 132 - 100 = 32, which puts it at the bottom edge.
  if (entry->bounds.top - scrollPosition < 0) scrollPosition = entry->bounds.top;
  else if (entry->bounds.bottom - scrollPosition > v) scrollPosition = entry->bounds.bottom - v;
  layoutEntries();
}

void QXDMListView::clampScrollPosition() {
  if (entries.empty()) {
    scrollPosition = 0;
    invalidate(nullptr);
    return;
  }
  const int32_t v = visibleHeight();
  // Closes a gap below the last entry. With content 220, view 100 and position 150 just 70 pixels
  // would be filled, so the position becomes 120. Content shorter than the view gives a negative
  // number here, which the test at the end turns into 0.
  if (entries.back()->bounds.bottom - scrollPosition < v) {
    scrollPosition = contentHeight() - v;
    invalidate(nullptr);
  }
  if (scrollPosition < 0) scrollPosition = 0;
}

void QXDMListView::setEntryHeight(int32_t h) {
  entryHeight = h;
  layoutEntries();
}

void QXDMListView::setEntryWidth(int32_t w) {
  entryWidth = w;
  layoutEntries();
}

void QXDMListView::setBackgroundColor(int32_t c) {
  backgroundColor = c;
  invalidate(nullptr);
}

void QXDMListView::setScrollPosition(int32_t p, bool clamp) {
  scrollPosition = p;
  if (clamp) clampScrollPosition();
  invalidate(nullptr);
}

void QXDMListView::selectByClick(QXDMListViewEntry* entry, bool shift, bool control) {
  if (!entry || !entry->selectable()) return;
  const int32_t index = indexOf(entry);
  const bool multiple = style & kMultipleSelection;
  if (shift && multiple) {
    // Without an anchor the range is the clicked entry alone. The anchor can equal the number of
    // entries after an insertion, so it is limited to the last index.
    int32_t anchor = anchorIndex >= 0 ? anchorIndex : index;
    anchor = std::min(anchor, numberOfEntries() - 1);
    for (int32_t i = std::min(anchor, index); i <= std::max(anchor, index); ++i) {
      QXDMListViewEntry* e = entryAt(i);
      if (e && !e->selected) {
        e->selected = true;
        invalidateEntry(e);
      }
    }
    anchorIndex = index;
  } else if (control && multiple) {
    selectEntry(entry, !entry->selected);
    // selectEntry() moves the anchor only when it selects; this also covers a click that
    // deselects.
    anchorIndex = index;
  } else {
    choose(entry);  // selects this entry alone and notifies
    return;
  }
  sendEntryNotify(entry, kUserChanged);
}

// Leaves this entry as the only selected one, even in a multiple-selection list, and in menu style
// the only marked one. The notification goes out even when nothing changed, and last, so its
// receiver finds selection and anchor already updated.
void QXDMListView::choose(QXDMListViewEntry* entry) {
  if (!entry) return;
  for (auto& e : entries) {
    const bool sel = e.get() == entry;
    const bool mark = sel && (style & kMenuStyle);
    if (e->selected != sel || e->marked != mark) {
      e->selected = sel;
      e->marked = mark;
      invalidateEntry(e.get());
    }
  }
  anchorIndex = indexOf(entry);
  sendEntryNotify(entry, kUserChanged);
}

// Moves from the anchor, not from the first selected entry. The target is limited to the list and
// then shifted in the direction of the step until a selectable entry is found; if there is none,
// the selection stays.
void QXDMListView::moveSelectionBy(int32_t step, bool shift, bool control) {
  const int32_t n = numberOfEntries();
  if (n == 0) return;
  const int32_t current = std::clamp(anchorIndex, 0, n - 1);
  anchorIndex = current;
  int32_t target = std::clamp(current + step, 0, n - 1);
  if (!entryAt(target)->selectable()) {
    int32_t found = -1;
    if (step > 0) {
      for (int32_t i = target + 1; i < n; ++i)
        if (entryAt(i)->selectable()) {
          found = i;
          break;
        }
      if (found <= current) return;
    } else {
      for (int32_t i = target - 1; i >= 0; --i)
        if (entryAt(i)->selectable()) {
          found = i;
          break;
        }
      // Reached when nothing at or above the target can be selected, as when Home lands on a
      // separator. With the anchor at 3 and a separator at 0, the search from the top finds entry
      // 1, which is taken because it still lies above the anchor.
      if (found < 0)
        for (int32_t i = 0; i < n; ++i)
          if (entryAt(i)->selectable()) {
            found = i;
            break;
          }
      if (found < 0 || found >= current) return;
    }
    target = found;
  }
  anchorIndex = target;
  QXDMListViewEntry* t = entryAt(target);
  // In menu style the keys move just the mark; activateMarkedEntry() selects it later.
  if (style & kMenuStyle) {
    for (auto& e : entries)
      if (e->marked) {
        e->marked = false;
        invalidateEntry(e.get());
      }
    t->marked = true;
    invalidateEntry(t);
  } else {
    // Control, or Shift in a multiple-selection list, keeps what is already selected.
    if (!(control || (shift && (style & kMultipleSelection))))
      for (auto& e : entries) e->select(false);
    t->select(true);
    sendEntryNotify(t, kUserChanged);
  }
  makeEntryInBounds(t);
}

// Selects an entry, scrolls to it and reports it. choose() comes last and sends the notification,
// and is skipped for an entry that can't be selected. Null is accepted because entryAt(0) gives
// null for an empty list.
void QXDMListView::setTarget(QXDMListViewEntry* target) {
  if (!target) return;
  target->selected = true;
  invalidateEntry(target);
  if (!(style & kMultipleSelection)) {
    for (auto& e : entries)
      if (e.get() != target && e->selected) {
        e->selected = false;
        invalidateEntry(e.get());
      }
    revealSelection();
  } else {
    makeEntryInBounds(target);
    clampScrollPosition();
  }
  anchorIndex = indexOf(target);
  if (selectionChanged) selectionChanged();
  if (target->selectable()) choose(target);
}

void QXDMListView::selectFirstEntry() {
  for (auto& e : entries)
    if (e->selectable()) return setTarget(e.get());
}

void QXDMListView::selectLastEntry() {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if ((*it)->selectable()) return setTarget(it->get());
}

void QXDMListView::selectPreviousEntry() {
  const int32_t active = indexOf(getActiveEntry());
  // With nothing selected, both directions start at the first entry.
  if (active < 0) return setTarget(entryAt(0));
  for (int32_t i = active - 1; i >= 0; --i)
    if (entryAt(i)->selectable()) return setTarget(entryAt(i));
}

void QXDMListView::selectNextEntry() {
  const int32_t active = indexOf(getActiveEntry());
  if (active < 0) return setTarget(entryAt(0));
  for (int32_t i = active + 1; i < numberOfEntries(); ++i)
    if (entryAt(i)->selectable()) return setTarget(entryAt(i));
}

void QXDMListView::activateMarkedEntry() {
  for (auto& e : entries)
    if (e->marked) return setTarget(e.get());
}

// ---------------------------------------------------------------- notification

void QXDMListView::sendEntryNotify(IQXDMEntry* entry, const char* type) {
  NotifierRecord record{dialog, this, type};
  if (entryNotifyProc) entryNotifyProc(entry, &record);
  else defaultNotifyEntry(entry, &record);
}

void QXDMListView::defaultNotifyEntry(IQXDMEntry*, NotifierRecord* record) {
  if (settingBounds || !record) return;
  // The default handling reports in the name of the list: first to its notifyProc, otherwise on to
  // the dialog.
  NotifierRecord r{dialog, this, record->type};
  if (notifyProc) notifyProc(this, &r);
  else defaultNotify(&r);
}

// ---------------------------------------------------------------- tracking

bool QXDMListView::defaultTrackEntry(IQXDMEntry* e, TrackerEvent* event) {
  // Returns true when the event is used up; on false, track() hands it to the base item as well.
  // The entry may be null when nothing is selected or the pointer is over none.
  auto* entry = static_cast<QXDMListViewEntry*>(e);
  if (!event) return false;
  const bool shift = event->modifiers & kModShift;
  const bool control = event->modifiers & kModControl;
  switch (event->action) {
    case 1:
    case -1:
      // In menu style the mark follows the pointer, and the keyboard continues from there because
      // the anchor moves too.
      if ((style & kMenuStyle) && entry && !entry->marked) {
        for (auto& x : entries)
          if (x->marked) {
            x->marked = false;
            invalidateEntry(x.get());
          }
        entry->marked = true;
        anchorIndex = indexOf(entry);
        invalidateEntry(entry);
      }
      return true;
    case 2:
      if (entry) selectByClick(entry, shift, control);
      // A click is complete with the press: the abort flag keeps CoADMItem::windowProc() from
      // starting its capture loop.
      event->abort = 1;
      return true;
    case -15:
      if (event->virtualKey == 30) {
        moveSelectionBy(-1, shift, control);
        return true;
      }
      if (event->virtualKey == 31) {
        moveSelectionBy(1, shift, control);
        return true;
      }
      // Home and End go to the first and the last entry, as in a system list box.
      if (event->virtualKey == 4 || event->virtualKey == 5) {
        const int32_t n = numberOfEntries();
        // A step of n entries in either direction is cut to the first or last index, whatever the
        // anchor was.
        moveSelectionBy(event->virtualKey == 4 ? -n : n, shift, control);
        return true;
      }
      // The result stays false, so the key still reaches the item's own tracker after the marked
      // entry was chosen.
      if (event->virtualKey == 13) activateMarkedEntry();
      return false;
    case 9: activateMarkedEntry(); return false;
    case -2:
      if ((style & kMenuStyle) && entry) selectByClick(entry, shift, control);
      return false;
    default: return false;
  }
}

TrackerEvent QXDMListView::entryEvent(const TrackerEvent& event, QXDMListViewEntry* entry) {
  TrackerEvent c = event;
  if (entry) {
    const int32_t i = inset();
    const RECT local = getLocalRect();
    // Moves the point from the list's window to the entry's corner and converts it to layout
    // units. At 100 percent, with inset 1, scroll position 44 and an entry top of 66, y = 30
    // becomes 30 - 1 + 44 - 66 = 7.
    c.point.x = layoutUp(event.point.x - (local.left + i) - entry->bounds.left);
    c.point.y = layoutUp(event.point.y - (local.top + i) + scrollPosition - entry->bounds.top);
  }
  return c;
}

bool QXDMListView::callEntryTrack(QXDMListViewEntry* entry, TrackerEvent& c, TrackerEvent& event) {
  bool r;
  if (entryTrackProc) r = entryTrackProc(entry, &c) != 0;
  else r = defaultTrackEntry(entry, &c);
  // The entry worked on a copy of the event, so its abort flag has to be carried back by hand.
  event.abort = c.abort;
  return r;
}

// Key and other non-mouse events go to the first selected entry. Mouse events go to the entry
// under the pointer, or to the one that holds the press in trackingEntry. What an entry does not
// use up goes to CoADMItem::track().
bool QXDMListView::track(TrackerEvent& event) {
  abortTimersOnEvent(event);
  if (!event.isMouseMessage()) {
    IQXDMEntry* selected = getActiveEntry();
    bool r;
    if (selected && entryTrackProc) r = entryTrackProc(selected, &event) != 0;
    else r = defaultTrackEntry(selected, &event);
    return r ? true : CoADMItem::track(event);
  }
  HWND self = hwnd;
  auto passOn = [&] { return CoADMItem::track(event); };
  const POINT p = event.point;
  switch (event.action) {
    case 2: {
      // A press on the scroll bar is outside the content; it leaves the switch, finds no entry
      // below and is passed on.
      if (!inRect(contentRect(), p)) break;
      auto* entry = static_cast<QXDMListViewEntry*>(pickEntry(p));
      if (acceptsFocus2() && GetFocus() != hwnd) SetFocus(hwnd);
      // SetFocus() sends its messages at once, and their handlers may destroy the list.
      if (!IsWindow(self)) return true;
      if (!entry) return passOn();
      TrackerEvent c = entryEvent(event, entry);
      if (entryTrackProc) {
        const bool took = entryTrackProc(entry, &c) != 0;
        event.abort = c.abort;
        if (took && c.abort == 0) {
          // An entry that took the press without aborting gets the moves and the release that
          // follow, even when the pointer has left it.
          trackingEntry = entry;
          return true;
        }
      }
      // The entry's proc may have changed its copy, so the default handling starts from a new one.
      c = entryEvent(event, entry);
      const bool r = defaultTrackEntry(entry, &c);
      event.abort = c.abort;
      return r ? true : passOn();
    }
    case 1: {
      if (trackingEntry) {
        TrackerEvent c = entryEvent(event, trackingEntry);
        const bool r = callEntryTrack(trackingEntry, c, event);
        if (c.abort) trackingEntry = nullptr;
        return r ? true : passOn();
      }
      if (style & kMenuStyle) {
        TrackerEvent c = event;
        defaultTrackEntry(pickEntry(p), &c);
        event.abort = c.abort;
      }
      return passOn();
    }
    case -1: {
      auto* entry = static_cast<QXDMListViewEntry*>(pickEntry(p));
      if (!entry) return passOn();
      TrackerEvent c = entryEvent(event, entry);
      setHoverEntry(entry, c);
      // The hover callbacks may have removed the entry; it must not be used before this test.
      if (indexOf(entry) < 0) return passOn();
      return callEntryTrack(entry, c, event) ? true : passOn();
    }
    case -2: {
      // Tracking ends before the entry's proc is called. Without a tracked entry, the one under
      // the pointer gets the release.
      QXDMListViewEntry* entry = std::exchange(trackingEntry, nullptr);
      if (!entry) entry = static_cast<QXDMListViewEntry*>(pickEntry(p));
      if (!entry) return passOn();
      TrackerEvent c = entryEvent(event, entry);
      if (entryTrackProc) {
        const bool r = entryTrackProc(entry, &c) != 0;
        event.abort = c.abort;
        sendEntryNotify(entry, kUserChanged);
        return r ? true : passOn();
      }
      const bool r = defaultTrackEntry(entry, &c);
      event.abort = c.abort;
      return r ? true : passOn();
    }
    default: break;
  }
  auto* entry = static_cast<QXDMListViewEntry*>(pickEntry(p));
  if (!entry) return passOn();
  TrackerEvent c = entryEvent(event, entry);
  return callEntryTrack(entry, c, event) ? true : passOn();
}

bool QXDMListView::defaultTrack(TrackerEvent& event) {
  switch (event.action) {
    case 1:
    case -1: return scrollBarMouseMove(event.point);
    case 2: return scrollBarButtonDown(event.point);
    case -2:
      if (hwnd && GetCapture() == hwnd) ReleaseCapture();
      // Ends an arrow or page repeat; clearing the scroll mode below also ends a thumb drag.
      stopRepeat();
      scrollMode = 0;
      invalidate(nullptr);
      return CoADMItem::defaultTrack(event);
    default: return CoADMItem::defaultTrack(event);
  }
}

void QXDMListView::setHoverEntry(QXDMListViewEntry* entry, const TrackerEvent& event) {
  auto current = hoverEntry.lock();
  if (current.get() == entry) return;
  if (current) {
    // Cleared before the leave event is sent, so a callback that changes the hover again can't
    // cause a second leave. The local pointer keeps the entry alive during the call.
    hoverEntry.reset();
    if (entryTrackProc) {
      TrackerEvent leave;
      leave.action = -11;
      leave.mouseState = 2;
      entryTrackProc(current.get(), &leave);
    }
  }
  // Looked up after the leave callback, which may have removed the new entry. Null or an entry no
  // longer in the list gives -1 and gets no enter event.
  const int32_t index = indexOf(entry);
  if (index >= 0) {
    hoverEntry = entries[std::size_t(index)];
    if (entryTrackProc) {
      TrackerEvent enter = event;
      enter.action = 11;
      entryTrackProc(entry, &enter);
    }
  }
}

// Inserting or removing moves the entries under a resting pointer, and no mouse message reports
// that, so the pointer position is asked for here.
void QXDMListView::refreshHoverEntry() {
  if (!hwnd) return;
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(hwnd, &p);
  auto* entry = static_cast<QXDMListViewEntry*>(pickEntry(p));
  TrackerEvent e;
  e.window = hwnd;
  e.point = p;
  setHoverEntry(entry, entryEvent(e, entry));
}

void QXDMListView::onHoverLeave(POINT) {
  TrackerEvent e;
  setHoverEntry(nullptr, e);
}

// ---------------------------------------------------------------- geometry

RECT QXDMListView::contentRect() {
  const RECT l = getLocalRect();
  const int32_t i = inset();
  RECT r{l.left + i, l.top + i, l.right - i, l.bottom - i};
  if (hasScrollBar()) r.right = scrollBarRect().left;
  return r;
}

bool QXDMListView::hasScrollBar() { return visibleHeight() < contentHeight(); }

// Negative when the content is shorter than the view; code that limits a scroll position with it
// first raises it to 0.
int32_t QXDMListView::maxScrollPosition() { return contentHeight() - visibleHeight(); }

// The bar is 16 layout units wide. The arrows are squares of that size at its two ends, and the
// track is what lies between them; a zero rectangle means there is no bar.
RECT QXDMListView::scrollBarRect() {
  if (!hasScrollBar()) return RECT{0, 0, 0, 0};
  const RECT l = getLocalRect();
  const int32_t i = inset(), w = toDevice(16);
  return RECT{l.right - i - w, l.top + i, l.right - i, l.bottom - i};
}

RECT QXDMListView::upArrowRect() {
  if (!hasScrollBar()) return RECT{0, 0, 0, 0};
  const RECT l = getLocalRect();
  const int32_t i = inset(), w = toDevice(16);
  return RECT{l.right - i - w, l.top + i, l.right - i, l.top + i + w};
}

RECT QXDMListView::downArrowRect() {
  if (!hasScrollBar()) return RECT{0, 0, 0, 0};
  const RECT l = getLocalRect();
  const int32_t i = inset(), w = toDevice(16);
  return RECT{l.right - i - w, l.bottom - i - w, l.right - i, l.bottom - i};
}

RECT QXDMListView::trackRect() {
  if (!hasScrollBar()) return RECT{0, 0, 0, 0};
  const RECT l = getLocalRect();
  const int32_t i = inset(), w = toDevice(16);
  return RECT{l.right - i - w, l.top + i + w, l.right - i, l.bottom - i - w};
}

RECT QXDMListView::thumbRect() {
  if (!hasScrollBar()) return RECT{0, 0, 0, 0};
  const RECT t = trackRect();
  const double h = t.bottom - t.top;
  // The thumb's share of the track is the visible share of the content, but at least 16 pixels.
  // With view 100, content 400 and a track of 68 it is 0.25, or 17 pixels. At the last position,
  // 300, the top is 0.75 * 68 = 51 below the track's start, so the thumb ends exactly at 68.
  const double f = std::max(kMinThumb / h, double(visibleHeight()) / contentHeight());
  const double m = maxScrollPosition();
  const int32_t top =
      t.top + static_cast<int32_t>(std::floor((scrollPosition / m) * (1 - f) * h + 0.5));
  return RECT{t.left, top, t.right, top + static_cast<int32_t>(std::floor(f * h + 0.5))};
}

// Despite the name, the result is in the client coordinates of the list's window, as
// InvalidateRect() and the painting need it.
RECT QXDMListView::entryScreenRect(const QXDMListViewEntry* e) {
  const RECT l = getLocalRect();
  const int32_t i = inset();
  const int32_t x = l.left + i + e->bounds.left, y = l.top + i + e->bounds.top - scrollPosition;
  return RECT{x, y, x + (e->bounds.right - e->bounds.left), y + (e->bounds.bottom - e->bounds.top)};
}

IQXDMEntry* QXDMListView::pickEntry(POINT p) {
  if (!inRect(contentRect(), p)) return nullptr;
  if (hasScrollBar() && inRect(scrollBarRect(), p)) return nullptr;
  for (auto& e : entries)
    if (inRect(entryScreenRect(e.get()), p)) return e.get();
  return nullptr;
}

void QXDMListView::invalidateEntry(IQXDMEntry* e) {
  auto* entry = static_cast<QXDMListViewEntry*>(e);
  if (!hwnd || !entry || indexOf(entry) < 0) return;
  const RECT r = entryScreenRect(entry);
  InvalidateRect(hwnd, &r, FALSE);
}

// ---------------------------------------------------------------- scroll bar

LRESULT QXDMListView::onMouseWheel(WPARAM wParam, LPARAM) {
  const int16_t delta = static_cast<int16_t>(HIWORD(wParam));
  // One wheel notch is 120 and moves one entry: 120 scrolls up by entryHeight and -240 down by
  // two. The high word must be read as signed for this.
  scrollPosition += (delta / -120) * entryHeight;
  scrollPosition = std::clamp(scrollPosition, 0, std::max(maxScrollPosition(), 0));
  invalidate(nullptr);
  return 0;
}

bool QXDMListView::scrollBarButtonDown(const POINT& p) {
  lastMousePoint = p;
  if (!hasScrollBar()) return false;
  const RECT thumb = thumbRect();
  if (inRect(thumb, p)) {
    scrollMode = 1;
    SetCapture(hwnd);
    // Remembers where the thumb was grabbed, so that it does not jump to the pointer at the first
    // move.
    thumbGrabOffset = p.y - thumb.top;
    return true;
  }
  const RECT t = trackRect();
  ScrollAction action = ScrollAction::None;
  if (inRect(upArrowRect(), p)) action = ScrollAction::LineUp;
  else if (inRect(downArrowRect(), p)) action = ScrollAction::LineDown;
  else if (inRect(RECT{t.left, thumb.bottom, t.right, t.bottom}, p))
    action = ScrollAction::PageDown;
  else if (inRect(RECT{t.left, t.top, t.right, thumb.top}, p)) action = ScrollAction::PageUp;
  if (action == ScrollAction::None) return false;
  repeatAction = action;
  scrollMode = 2;
  SetCapture(hwnd);
  // The first repeat waits 300 ms, so a short click scrolls once; later ones follow at 100 ms.
  // Mode and timer are set before the action runs because the action may have to end them.
  repeatTimerID = SetTimer(hwnd, kRepeatTimer, 300, repeatTimerProc);
  runScrollAction(action);
  return true;
}

void QXDMListView::runRepeatAction() { runScrollAction(repeatAction); }

bool QXDMListView::runScrollAction(ScrollAction action) {
  const RECT t = trackRect(), thumb = thumbRect();
  RECT area{0, 0, 0, 0};
  switch (action) {
    case ScrollAction::LineUp: area = upArrowRect(); break;
    case ScrollAction::LineDown: area = downArrowRect(); break;
    case ScrollAction::PageDown: area = RECT{t.left, thumb.bottom, t.right, t.bottom}; break;
    case ScrollAction::PageUp: area = RECT{t.left, t.top, t.right, thumb.top}; break;
    case ScrollAction::None: return false;
  }
  // The area is worked out again at each repeat, since the thumb moves. Paging therefore ends when
  // the thumb arrives under the pointer, and an arrow stops when the pointer has left it.
  if (emptyRect(area) || !inRect(area, lastMousePoint)) {
    if (hwnd && GetCapture() == hwnd) ReleaseCapture();
    stopRepeat();
    scrollMode = 0;
    return false;
  }
  const int32_t top = std::max(maxScrollPosition(), 0);
  switch (action) {
    case ScrollAction::LineUp: scrollPosition = std::max(scrollPosition - entryHeight, 0); break;
    case ScrollAction::LineDown:
      scrollPosition = std::min(scrollPosition + entryHeight, top);
      break;
    case ScrollAction::PageUp:
      scrollPosition = std::max(scrollPosition - visibleHeight(), 0);
      break;
    case ScrollAction::PageDown:
      scrollPosition = std::min(scrollPosition + visibleHeight(), top);
      break;
    case ScrollAction::None: break;
  }
  invalidate(nullptr);
  return true;
}

bool QXDMListView::scrollBarMouseMove(const POINT& p) {
  lastMousePoint = p;
  if (scrollMode == 1) {
    const RECT t = trackRect(), thumb = thumbRect();
    // The reverse of thumbRect(): with a track of 68 and a thumb of 17 there are 51 pixels of
    // room, so a thumb top 17 below the track's start gives 17 / 51 of 300, or position 100. The
    // ratio is clamped because the pointer may go beyond the track while captured.
    const double room = double(t.bottom - t.top) - double(thumb.bottom - thumb.top);
    double x = room > 0 ? (p.y - thumbGrabOffset - t.top) / room : 0.0;
    x = std::clamp(x, 0.0, 1.0);
    scrollPosition = static_cast<int32_t>(std::floor(maxScrollPosition() * x + 0.5));
    invalidate(nullptr);
    return true;
  }
  if (scrollMode == 0) {
    const bool up = hasScrollBar() && inRect(upArrowRect(), p);
    const bool down = hasScrollBar() && inRect(downArrowRect(), p);
    // Repaints only when an arrow changes its state, not at each mouse move.
    if (up != hoverUpArrow || down != hoverDownArrow) {
      hoverUpArrow = up;
      hoverDownArrow = down;
      invalidate(nullptr);
    }
  }
  return false;
}

void QXDMListView::stopRepeat() {
  if (hwnd && repeatTimerID) KillTimer(hwnd, repeatTimerID);
  repeatTimerID = 0;
}

LRESULT QXDMListView::onCaptureChanged(WPARAM wParam, LPARAM lParam) {
  // Once another window has the capture, the release may never arrive here, so repeat, drag and
  // tracked entry all end now.
  stopRepeat();
  scrollMode = 0;
  trackingEntry = nullptr;
  return callDefaultWindowProc(WM_CAPTURECHANGED, wParam, lParam);
}

LRESULT QXDMListView::onMouseLeave(WPARAM wParam, LPARAM lParam) {
  hoverUpArrow = hoverDownArrow = false;
  stopRepeat();
  if (hwnd && GetCapture() == hwnd) ReleaseCapture();
  return callDefaultWindowProc(WM_MOUSELEAVE, wParam, lParam);
}

// ---------------------------------------------------------------- drawing

void QXDMListView::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer || !drawer->graphics) return;
  Gdiplus::Graphics* g = drawer->graphics;
  const UIContext& ctx = drawer->context ? *drawer->context : *getUIContext();
  const RECT l = getLocalRect();
  const int32_t i = inset();
  if (!(style & kBorderless))
    drawFrameRing(g, Gdiplus::Rect(l.left, l.top, l.right - l.left, l.bottom - l.top), ctx,
                  GetFocus() == hwnd, false, !isEnabled());
  DrawColor background{};
  themeColor(background, backgroundColor, &uiContext(0));
  const Gdiplus::Rect area(l.left + i, l.top + i, (l.right - l.left) - 2 * i,
                           (l.bottom - l.top) - 2 * i);
  fill(g, background, area.X, area.Y, area.Width, area.Height);
  const Gdiplus::GraphicsState state = g->Save();
  // Partly scrolled entries must not paint over the frame. The clip is lifted again before the
  // scroll bar is drawn on top.
  g->SetClip(area, Gdiplus::CombineModeIntersect);
  for (auto& e : entries) {
    const RECT r = entryScreenRect(e.get());
    if (r.top <= area.GetBottom() && r.bottom >= area.Y) drawEntry(e.get(), drawer);
  }
  g->Restore(state);
  if (hasScrollBar()) drawScrollBar(g);
}

void QXDMListView::drawEntry(QXDMListViewEntry* e, CoADMDrawer* drawer) {
  Gdiplus::Graphics* g = drawer->graphics;
  const RECT r = entryScreenRect(e);
  const Gdiplus::GraphicsState state = g->Save();
  // The clip is set before the origin moves, because the rectangle is in the list's coordinates.
  // After the move an entry draws from 0, 0 wherever it is scrolled to.
  g->SetClip(Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top),
             Gdiplus::CombineModeIntersect);
  g->TranslateTransform(static_cast<Gdiplus::REAL>(r.left), static_cast<Gdiplus::REAL>(r.top));
  const RECT saved = drawer->bounds;
  drawer->bounds = RECT{0, 0, r.right - r.left, r.bottom - r.top};
  if (entryDrawProc) entryDrawProc(e, drawer);
  else defaultDrawEntry(e, drawer);
  // The drawer serves the next entries too, so it gets its own bounds back.
  drawer->bounds = saved;
  g->Restore(state);
}

void QXDMListView::defaultDrawEntry(IQXDMEntry* entry, CoADMDrawer* drawer) {
  auto* e = static_cast<QXDMListViewEntry*>(entry);
  if (!e || !drawer || !drawer->graphics) return;
  Gdiplus::Graphics* g = drawer->graphics;
  const UIContext& ctx = *getUIContext();
  const int32_t w = e->bounds.right - e->bounds.left, h = e->bounds.bottom - e->bounds.top;
  const DrawColor c0 = ctx.colors[0];
  if (e->separator) {
    fill(g, clampColor({c0.alpha, c0.red * 0.5, c0.green * 0.5, c0.blue * 0.5}), 4, 3, w - 8, 1);
    fill(g, clampColor({c0.alpha, c0.red + 0.05, c0.green + 0.05, c0.blue + 0.05}), 4, 4, w - 8, 1);
    return;
  }
  if (e->marked) fill(g, times(c0, 1.2), 0, 0, w, h);
  const bool menu = style & kMenuStyle;
  const int32_t S = toDevice(20);
  if (e->selected) {
    if (menu) {
      const double s = uiScalePercent() / 100.0;
      const double C = toDevice(7), A2 = toDevice(2), A3 = toDevice(3), A4 = toDevice(4);
      // The check mark is centred in the column of 20 layout units that menu style keeps free at
      // the left; the text begins after it.
      const double x0 = (S - C) / 2, y0 = (h - C) / 2;
      const Gdiplus::PointF pts[6] = {{Gdiplus::REAL(x0), Gdiplus::REAL(y0 + A2)},
                                      {Gdiplus::REAL(x0 + 2.5 * s), Gdiplus::REAL(y0 + A4)},
                                      {Gdiplus::REAL(x0 + C), Gdiplus::REAL(y0)},
                                      {Gdiplus::REAL(x0 + C), Gdiplus::REAL(y0 + A3)},
                                      {Gdiplus::REAL(x0 + A2), Gdiplus::REAL(y0 + C)},
                                      {Gdiplus::REAL(x0), Gdiplus::REAL(y0 + A4)}};
      Gdiplus::SolidBrush b(Gdiplus::Color(packRGBA(clampColor(ctx.colors[1]))));
      g->FillPolygon(&b, pts, 6);
    } else {
      g->SetCompositingMode(Gdiplus::CompositingModeSourceOver);
      // Both colours are partly transparent (alpha 0x80 and 0xA5), so they need source-over mixing
      // and let the background show through.
      Gdiplus::SolidBrush b(Gdiplus::Color(ctx.isDarkUI ? 0x806C809F : 0xA5B3D0FF));
      g->FillRectangle(&b, Gdiplus::Rect(0, 0, w, h));
    }
  }
  const int32_t x = menu ? S : 0;
  drawTextCentered(g, e->text.c_str(), Gdiplus::Rect(x, 0, w - x, h), ctx, fontID, 0, !isEnabled(),
                   false, 0);
}

void QXDMListView::drawScrollBar(Gdiplus::Graphics* g) {
  const UIContext& ctx = *getUIContext();
  const DrawColor c0 = clampColor(ctx.colors[0]);
  const DrawColor light = times(c0, ctx.isDarkUI ? 2.15 : 1.12);
  // Mixes 65 percent of the base colour with 35 percent of the light one: 0.5 and 0.56 give 0.521.
  const DrawColor hover =
      clampColor({0.65 * c0.alpha + 0.35 * light.alpha, 0.65 * c0.red + 0.35 * light.red,
                  0.65 * c0.green + 0.35 * light.green, 0.65 * c0.blue + 0.35 * light.blue});
  const DrawColor s53 = times(c0, 0.53), s68 = times(c0, 0.68), s83 = times(c0, 0.83);
  const RECT bar = scrollBarRect(), up = upArrowRect(), down = downArrowRect(), thumb = thumbRect();
  // Each fill covers the one before except for one pixel at the edge, which leaves two darker
  // rings around the bar.
  fillRect(g, s53, bar, 0);
  fillRect(g, s68, bar, 1);
  fillRect(g, s83, bar, 2);
  // The arrow is not highlighted while a repeat is running.
  if (hoverUpArrow && scrollMode != 2) {
    fillRect(g, hover, up, 1);
    fillRect(g, light, up, 2);
    fill(g, s53, up.left + 1, up.bottom - 1, up.right - up.left - 2, 1);
    fill(g, s68, up.left + 1, up.bottom, up.right - up.left - 2, 1);
  }
  drawArrow(g, Gdiplus::Rect(up.left, up.top, up.right - up.left, up.bottom - up.top), -90.0f, ctx,
            !isEnabled());
  if (hoverDownArrow && scrollMode != 2) {
    fillRect(g, hover, down, 1);
    fillRect(g, light, down, 2);
    fill(g, s53, down.left + 1, down.top, down.right - down.left - 2, 1);
    fill(g, s68, down.left + 1, down.top - 1, down.right - down.left - 2, 1);
  }
  drawArrow(g, Gdiplus::Rect(down.left, down.top, down.right - down.left, down.bottom - down.top),
            90.0f, ctx, !isEnabled());
  // The light fill at the end leaves a one-pixel dark edge around the thumb, and the line below it
  // looks like a shadow.
  fillRect(g, s68, thumb, 0);
  fill(g, s68, thumb.left + 1, thumb.bottom, thumb.right - thumb.left - 2, 1);
  fillRect(g, light, thumb, 1);
}

}  // namespace QXDM
