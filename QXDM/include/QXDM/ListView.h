// The list box item: a scrolling list of entries that the dialog manager draws itself,
// with single, multiple and menu-style selection, keyboard moves, a scroll bar of its own
// (drag, auto-repeat, wheel) and entry procedures for drawing, tracking and notifying.
// All coordinates are device pixels.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "QXDM/Item.h"
#include "QXDM/List.h"

namespace QXDM {

class QXDMListView;

class QXDMListViewEntry : public StoredEntry {
 public:
  explicit QXDMListViewEntry(QXDMListView* owner) : owner(owner) {}

  // The changes that the list draws or lays out again.
  void setText(const std::u16string& text) override;
  void makeSeparator(bool separator) override;
  IQXDMList* getList() override;
  void select(bool select) override;
  void enable(bool enable) override;

  bool selectable() const { return !disabled && !separator; }

  QXDMListView* owner;
  bool marked = false;
};

class QXDMListView : public CoADMItem, public IQXDMList {
 public:
  // Item style bits read by the list.
  static constexpr int32_t kMultipleSelection = 0x1;
  static constexpr int32_t kBorderless = 0x100;
  static constexpr int32_t kMenuStyle = 0x200;
  // The scroll bar's repeat timer.
  static constexpr UINT_PTR kRepeatTimer = 1;

  enum class ScrollAction { None, LineUp, LineDown, PageUp, PageDown };

  QXDMListView(CoADMDialog* dialog, const char* itemType, const RECT& bounds, int32_t itemID,
               ADMItemInitProc initProc, intptr_t userData, int32_t options);
  ~QXDMListView() override;

  static QXDMListView* fromList(IQXDMList* list) { return static_cast<QXDMListView*>(list); }

  // Item operations.
  void setLocalRect(const RECT& rect) override;
  void setBoundsRect(const RECT& rect) override;
  bool wantsCustomPaint() override { return true; }
  void defaultDraw(CoADMDrawer* drawer) override;
  LRESULT onCaptureChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT onMouseLeave(WPARAM wParam, LPARAM lParam) override;
  LRESULT onMouseWheel(WPARAM wParam, LPARAM lParam) override;
  LRESULT onGetDlgCode(WPARAM, LPARAM) override { return DLGC_WANTARROWS; }
  void onHoverEnter(POINT) override {}
  void onHoverLeave(POINT point) override;
  bool track(TrackerEvent& event) override;
  bool defaultTrack(TrackerEvent& event) override;
  IQXDMList* getList() override { return this; }
  int32_t getFocusPolicy() override { return 1; }

  // List interface.
  IQXDMEntry* insertEntry(int32_t index) override;
  IQXDMEntry* indexEntry(int32_t index) override;
  int32_t numberOfEntries() override { return static_cast<int32_t>(entries.size()); }
  IQXDMEntry* pickEntry(POINT point) override;
  int32_t getEntryIndex(IQXDMEntry* entry) override;
  int32_t numberOfSelectedEntries() override;
  IQXDMEntry* indexSelectedEntry(int32_t n) override;
  IQXDMEntry* getActiveEntry() override;
  IQXDMEntry* findEntry(const std::u16string& text) override;
  void removeEntry(IQXDMEntry* entry) override;
  void removeEntryAt(int32_t index) override;
  void defaultDrawEntry(IQXDMEntry* entry, CoADMDrawer* drawer) override;
  bool defaultTrackEntry(IQXDMEntry* entry, TrackerEvent* event) override;
  void defaultNotifyEntry(IQXDMEntry* entry, NotifierRecord* record) override;
  void sendEntryNotify(IQXDMEntry* entry, const char* type) override;
  void invalidateEntry(IQXDMEntry* entry) override;
  bool isEntryInBounds(IQXDMEntry* entry) override;
  void makeEntryInBounds(IQXDMEntry* entry) override;
  int32_t getEntryHeight() override { return entryHeight; }
  void setEntryHeight(int32_t height) override;
  int32_t getEntryWidth() override { return entryWidth; }
  void setEntryWidth(int32_t width) override;
  CoADMItem* getItem() override { return this; }
  IQXDMEntry* getEntryByID(int32_t id) override;
  ADMEntryTrackProc getTrackProc() override { return entryTrackProc; }
  void setTrackProc(ADMEntryTrackProc proc) override { entryTrackProc = proc; }
  ADMEntryNotifyProc getNotifyProc() override { return entryNotifyProc; }
  void setNotifyProc(ADMEntryNotifyProc proc) override { entryNotifyProc = proc; }
  intptr_t getUserData() override { return listUserData; }
  void setUserData(intptr_t data) override { listUserData = data; }
  ADMEntryDrawProc getDrawProc() override { return entryDrawProc; }
  void setDrawProc(ADMEntryDrawProc proc) override { entryDrawProc = proc; }
  ADMEntryInitProc getInitProc() override { return entryInitProc; }
  void setInitProc(ADMEntryInitProc proc) override { entryInitProc = proc; }
  ADMEntryDestroyProc getDestroyProc() override { return entryDestroyProc; }
  void setDestroyProc(ADMEntryDestroyProc proc) override { entryDestroyProc = proc; }
  uint32_t getMask() override { return mask; }
  void setMask(uint32_t m) override { mask = m; }
  intptr_t getNotifierData() override { return listNotifierData; }
  void setNotifierData(intptr_t data) override { listNotifierData = data; }
  void setBackgroundColor(int32_t color) override;
  int32_t getScrollPosition() override { return scrollPosition; }
  void setScrollPosition(int32_t position, bool clamp) override;

  // Model.
  void layoutEntries();
  void selectEntry(QXDMListViewEntry* entry, bool on);
  void revealSelection();
  void clampScrollPosition();
  void selectByClick(QXDMListViewEntry* entry, bool shift, bool control);
  void choose(QXDMListViewEntry* entry);
  void moveSelectionBy(int32_t step, bool shift, bool control);
  void selectFirstEntry();
  void selectLastEntry();
  void selectPreviousEntry();
  void selectNextEntry();
  void activateMarkedEntry();

  // Geometry (list-local).
  int32_t inset() const { return (style & kBorderless) ? 0 : 2; }
  int32_t visibleHeight();
  int32_t contentHeight() const;
  bool hasScrollBar();
  int32_t maxScrollPosition();
  RECT contentRect();
  RECT scrollBarRect();
  RECT upArrowRect();
  RECT downArrowRect();
  RECT trackRect();
  RECT thumbRect();
  RECT entryScreenRect(const QXDMListViewEntry* entry);

  std::function<void()> selectionChanged;
  std::vector<std::shared_ptr<QXDMListViewEntry>> entries;
  std::weak_ptr<QXDMListViewEntry> hoverEntry;
  int32_t entryHeight;
  int32_t entryWidth = 0;
  int32_t scrollPosition = 0;
  int32_t scrollMode = 0;  // 0 idle, 1 dragging the thumb, 2 repeating an action
  int32_t thumbGrabOffset = 0;
  bool hoverUpArrow = false;
  bool hoverDownArrow = false;
  POINT lastMousePoint{0, 0};
  UINT_PTR repeatTimerID = 0;
  ScrollAction repeatAction = ScrollAction::None;
  ADMEntryTrackProc entryTrackProc = nullptr;
  ADMEntryNotifyProc entryNotifyProc = nullptr;
  ADMEntryDrawProc entryDrawProc = nullptr;
  ADMEntryInitProc entryInitProc = nullptr;
  ADMEntryDestroyProc entryDestroyProc = nullptr;
  intptr_t listUserData = 0;
  uint32_t mask = 0x80040006;
  intptr_t listNotifierData = 0;
  QXDMListViewEntry* trackingEntry = nullptr;
  int32_t anchorIndex = -1;
  int32_t backgroundColor = 8;

  // Runs the repeating action (the repeat timer's work).
  void runRepeatAction();

 private:
  QXDMListViewEntry* entryAt(int32_t index);
  int32_t indexOf(const IQXDMEntry* entry) const;
  void setTarget(QXDMListViewEntry* target);
  void setHoverEntry(QXDMListViewEntry* entry, const TrackerEvent& event);
  void refreshHoverEntry();
  TrackerEvent entryEvent(const TrackerEvent& event, QXDMListViewEntry* entry);
  bool callEntryTrack(QXDMListViewEntry* entry, TrackerEvent& copy, TrackerEvent& event);
  bool scrollBarButtonDown(const POINT& p);
  bool scrollBarMouseMove(const POINT& p);
  void stopRepeat();
  bool runScrollAction(ScrollAction action);
  void drawEntry(QXDMListViewEntry* entry, CoADMDrawer* drawer);
  void drawScrollBar(Gdiplus::Graphics* g);
};

}  // namespace QXDM
