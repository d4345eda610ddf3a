// The popup list item (a drop-down field whose list opens in a popup) and the popup menu
// item (a small button that shows a native menu).
#pragma once

#include <memory>

#include "QXDM/Item.h"
#include "QXDM/NativeMenu.h"

namespace QXDM {

class QXDMListPopup;
class QXDMListView;

class QXDMPopupList : public CoADMItem {
 public:
  QXDMPopupList(CoADMDialog* dialog, const char* itemType, const RECT& bounds, int32_t itemID,
                ADMItemInitProc initProc, intptr_t userData, int32_t options);
  ~QXDMPopupList() override;
  // Makes the list popup; throws when it cannot be made.
  void createPopup();

  LRESULT setTextA(const char* text) override;
  LRESULT setTextW(const char16_t* text) override;
  LRESULT getTextLength() override;
  LRESULT getTextA(char* buffer, int32_t capacity) override;
  LRESULT getTextW(char16_t* buffer, int32_t capacity) override;
  bool wantsCustomPaint() override { return true; }
  void defaultDraw(CoADMDrawer* drawer) override;
  LRESULT onGetDlgCode(WPARAM, LPARAM) override { return DLGC_WANTARROWS; }
  bool defaultTrack(TrackerEvent& event) override;
  IQXDMList* getList() override;
  bool calculateHorizontalExtents(ItemExtents* extents, void* widget) override;
  bool calculateVerticalExtents(ItemExtents* extents) override;
  int32_t getFocusPolicy() override { return 1; }

  // The popup's list view, or null.
  QXDMListView* listView();

  std::unique_ptr<QXDMListPopup> popup;
  bool popupOpen = false;
  bool forwarding = false;

 private:
  // Sets the font, captures the mouse and runs the popup (steps shared by mouse and keys).
  void runPopup();
  bool hasEntries();
};

class QXDMPopupMenu : public CoADMItem {
 public:
  QXDMPopupMenu(CoADMDialog* dialog, const char* itemType, const RECT& bounds, int32_t itemID,
                ADMItemInitProc initProc, intptr_t userData, int32_t options);

  bool wantsCustomPaint() override { return true; }
  void defaultDraw(CoADMDrawer* drawer) override;
  bool defaultTrack(TrackerEvent& event) override;
  IQXDMList* getList() override { return &menu; }
  bool calculateHorizontalExtents(ItemExtents* extents, void* widget) override;
  bool calculateVerticalExtents(ItemExtents* extents) override;

  QXDMNativeMenu menu;
  bool menuOpen = false;
};

}  // namespace QXDM
