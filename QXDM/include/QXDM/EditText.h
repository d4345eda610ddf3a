// The edit field: a native one-line "EDIT" control with its own frame and up to three
// small buttons in its non-client area (spin arrows on the left, a popup button on the
// right). A numeric field converts between its value in points and its text with the
// item's units, precision and range, and steps the value with the arrow keys and arrows.
#pragma once

#include <memory>
#include <string>

#include "QXDM/Item.h"
#include "QXDM/PopupDialogs.h"
#include "QXDM/ThemePainter.h"

namespace QXDM {

class QXDMEditText : public CoADMItem {
 public:
  using Action = void (QXDMEditText::*)(NCBt* button);

  QXDMEditText(CoADMDialog* dialog, HWND parent, int32_t itemID, const char* itemType,
               const RECT& bounds, ADMItemInitProc initProc, intptr_t userData, int32_t options);
  ~QXDMEditText() override;

  // Window and item operations.
  RECT getLocalRect() override;
  void setFont(int32_t font) override;
  void refresh() override;
  RECT localToScreenRect(const RECT& rect) override;
  bool wantsCustomPaint() override { return true; }
  LRESULT onPaint(WPARAM wParam, LPARAM lParam) override;
  LRESULT onSize(WPARAM wParam, LPARAM lParam) override;
  LRESULT onKeyDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT onChar(WPARAM wParam, LPARAM lParam) override;
  LRESULT onLButtonUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT onMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT onCaptureChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT onNcCalcSize(WPARAM wParam, LPARAM lParam) override;
  LRESULT onNcPaint(WPARAM wParam, LPARAM lParam) override;
  LRESULT onNcMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT onNcHitTest(WPARAM wParam, LPARAM lParam) override;
  LRESULT onNcMouseLeave(WPARAM wParam, LPARAM lParam) override;
  LRESULT onNcLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void printInto(Gdiplus::Graphics* graphics, const RECT& bounds) override;
  bool defaultTrack(TrackerEvent& event) override;
  void selectAll() override;
  IQXDMList* getList() override;
  int32_t getMaxTextLength() override;
  void setMaxTextLength(int32_t length) override;
  bool calculateHorizontalExtents(ItemExtents* extents, void* layoutWidget) override;
  bool calculateVerticalExtents(ItemExtents* extents) override;
  int32_t getFocusPolicy() override { return 2; }
  LRESULT onCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT onCtlColorEdit(WPARAM wParam, LPARAM lParam) override;
  LRESULT onCtlColorStatic(WPARAM wParam, LPARAM lParam) override;
  void valueChanged() override;
  LRESULT onSetFocus(WPARAM wParam, LPARAM lParam) override;
  LRESULT onKillFocus(WPARAM wParam, LPARAM lParam) override;
  void textFormatChanged() override;

  // Own operations.
  void stepUp();
  void stepDown();
  void commitText();
  void onSpinButton(NCBt* button);
  void openListPopup(NCBt* button);
  void openSliderPopup(NCBt* button);
  // The popups' callbacks.
  void onListSelection();
  void onSliderUserChanged();
  void onSliderIntermediateChanged();
  void onRepeatTimer();
  NCBt* buttonAt(POINT windowPoint);

  bool hasSpinButtons() const;
  bool hasSliderPopup() const;
  bool hasListPopup() const;
  bool isNumeric() const { return (style & 0x2) != 0; }
  // The client rectangle for a window rectangle (frame, centring and buttons taken off).
  RECT clientRectFor(const RECT& window) const;

  HBRUSH backgroundBrush = nullptr;
  HBRUSH disabledBrush = nullptr;
  bool textDirty = false;
  NCBt ncButtons[4];
  bool buttonAutoRepeat[4] = {};
  Action buttonAction[4] = {};
  NCBt* hotButton = nullptr;
  NCBt* pressedButton = nullptr;
  bool pressedInside = false;
  bool trackingNcLeave = false;
  UINT_PTR repeatTimerID = 0;
  // A clamped entry waits for the next commit, which takes it when its text is unchanged.
  bool clampedPending = false;
  std::u16string clampedText;
  std::unique_ptr<QXDMListPopup> listPopup;
  std::unique_ptr<QXDMSliderPopup> sliderPopup;

 private:
  void construct(const RECT& bounds);
  void makeBrushes();
  void layoutButtons();
  void redrawButton(NCBt* button);
  void showText(const char16_t* text);
  void restoreAfterRefusal();
  void step(bool up);
  void runAction(NCBt* button);
  void panelFocusStep();
  bool isPanelHosted() const;
  bool focused() const;
};

// Width of one non-client button (14 layout units at the current UI scale).
int32_t editButtonWidth();

}  // namespace QXDM
