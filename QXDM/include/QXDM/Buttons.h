// Push buttons, toggle buttons (check boxes and radio buttons), sliders and user-type
// items. Buttons and toggle buttons keep a native button control for its click and check
// state; all four paint themselves through the theme painter.
#pragma once

#include "QXDM/Item.h"

namespace QXDM {

class QXDMButton : public CoADMItem {
 public:
  QXDMButton(CoADMDialog* dialog, const char* itemType, const RECT& bounds, int32_t itemID,
             ADMItemInitProc initProc, intptr_t userData, int32_t options);

  bool isPushButton() override { return true; }
  bool wantsCustomPaint() override { return true; }
  void defaultDraw(CoADMDrawer* drawer) override;
  bool calculateHorizontalExtents(ItemExtents* extents, void* layoutWidget) override;
  bool calculateVerticalExtents(ItemExtents* extents) override;
  int32_t getFocusPolicy() override { return 1; }
  LRESULT onCommand(WPARAM wParam, LPARAM lParam) override;

  // Whether the dialog's default push button is this one.
  bool isDefaultButton();
};

class QXDMToggleButton : public CoADMItem {
 public:
  QXDMToggleButton(CoADMDialog* dialog, const char* itemType, const RECT& bounds, int32_t itemID,
                   ADMItemInitProc initProc, intptr_t userData, int32_t options);

  bool wantsCustomPaint() override { return true; }
  void defaultDraw(CoADMDrawer* drawer) override;
  LRESULT onEnable(WPARAM wParam, LPARAM lParam) override;
  LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool getBooleanValue() override;
  float getFloatValue() override;
  double getRealValue() override;
  bool calculateHorizontalExtents(ItemExtents* extents, void* layoutWidget) override;
  bool calculateVerticalExtents(ItemExtents* extents) override;
  int32_t getFocusPolicy() override { return 1; }
  LRESULT onCommand(WPARAM wParam, LPARAM lParam) override;
  void valueChanged() override;

  bool isRadio();
  bool isPushLike();
  // The native check state: 0 clear, 1 checked, 2 indeterminate.
  int checkState();
  // Raised while a toggle button gives itself the focus (one for the module).
  static inline bool settingFocus = false;
};

// The native window style of a toggle button type (0 for a name that is none of them).
uint32_t toggleButtonStyle(const char* itemType);

class QXDMSlider : public CoADMItem {
 public:
  QXDMSlider(CoADMDialog* dialog, const char* itemType, const RECT& bounds, int32_t itemID,
             ADMItemInitProc initProc, intptr_t userData, int32_t options);

  bool wantsCustomPaint() override { return true; }
  void defaultDraw(CoADMDrawer* drawer) override;
  LRESULT onLButtonDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT onLButtonUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT onMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT onGetDlgCode(WPARAM, LPARAM) override { return DLGC_WANTARROWS; }
  int32_t getFocusPolicy() override { return 1; }

  bool isHorizontal();
  int32_t thumbLength();
  int32_t travel();
  // Left edge (or distance from the bottom) of the thumb for a value.
  int32_t thumbPosition(double value);
  // The value under a point of the client area, clamped to the limits.
  double valueAtPoint(int32_t x, int32_t y);
  RECT thumbRect();

  bool tracking = false;

 private:
  void setValueFromPoint(LPARAM lParam);
};

class QXDMUserType : public CoADMItem {
 public:
  using CoADMItem::CoADMItem;
  bool wantsCustomPaint() override { return true; }
  bool track(TrackerEvent& event) override;
};

}  // namespace QXDM
