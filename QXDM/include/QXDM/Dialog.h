// Dialog windows: the object behind an ADM dialog reference. Modal and popup-modal
// dialogs, floating windows and dialogs hosted in a host panel; the modal, popup-modal
// and tracking loops; default and cancel items; tooltips; hover forwarding to disabled
// items; keyboard focus between items.
#pragma once

#include <string>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "QXDM/HWNDBased.h"
#include "host/HostUISuites.h"

namespace QXDM {

class CoADMItem;

// Styles hosted in a host panel (3, 5, 14, 15) and modal-kind styles (0, 1, 6, 8, 9, 10,
// 20).
bool isPanelStyle(int32_t style);
bool isModalKindStyle(int32_t style);

class CoADMDialog : public HWNDBased {
 public:
  CoADMDialog(HostPluginRef plugin, const char* name, int32_t dialogID, int32_t style,
              ADMDialogInitProc initProc, intptr_t userData, int32_t options);
  ~CoADMDialog() override;

  // Window base.
  void destroyWindow() override;
  void sendNotify(const char* type) override;
  LRESULT setTextA(const char* text) override;
  LRESULT setTextW(const char16_t* text) override;
  LRESULT getTextLength() override;
  LRESULT getTextA(char* buffer, int32_t capacity) override;
  LRESULT getTextW(char16_t* buffer, int32_t capacity) override;
  bool isVisible() override;
  void show(bool show) override;
  RECT getLocalRect() override;
  void setLocalRect(const RECT& rect) override;
  RECT getBoundsRect() override;
  void setBoundsRect(const RECT& rect) override;
  void refresh() override;
  UIContext* getUIContext() override;
  bool wantsCustomPaint() override;
  void draw(CoADMDrawer* drawer) override;
  void defaultDraw(CoADMDrawer* drawer) override;
  LRESULT onLButtonDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT onMouseMove(WPARAM wParam, LPARAM lParam) override;
  void onHoverEnter(POINT point) override;
  void onHoverLeave(POINT point) override;
  LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Dialog operations.
  virtual void defaultNotify(NotifierRecord* record);
  virtual void activateWindow(bool activate);
  virtual bool isActiveWindow();
  virtual void trackLoop(TrackerEvent& event);
  virtual bool track(TrackerEvent& event);
  virtual bool defaultTrack(TrackerEvent& event);
  virtual void setToolTip(CoADMItem* item, const char16_t* text);
  virtual void enableToolTip(CoADMItem* item, bool enable);
  virtual bool isToolTipEnabled(CoADMItem* item);
  virtual void setPanelIcon(bool which, PictureRecord* picture, intptr_t extra);
  virtual LRESULT onNotify(WPARAM wParam, LPARAM lParam);

  int32_t runModalLoop();
  int32_t runPopupModalLoop();
  void setDefaultItemID(int32_t id);
  int32_t getDefaultItemID();
  void setCancelItemID(int32_t id) { cancelItemID = id; }
  int32_t getCancelItemID() const { return cancelItemID; }
  CoADMItem* getItemByID(int32_t id);
  CoADMItem* getNextItem(CoADMItem* item);
  void focusFirstItem();
  void focusNextItem();
  void focusPreviousItem();
  void focusHostWindow();
  HostFlyoutMenuRef getFlyoutMenu();
  ADMErr setVisibilityProc(ADMDialogVisibilityProc proc);
  bool isPanelHosted() const { return panel != nullptr; }

  ADMDialogNotifyProc notifyProc = nullptr;
  ADMDialogDestroyProc destroyProc = nullptr;
  ADMDialogDrawProc drawProc = nullptr;
  ADMDialogTrackProc trackProc = nullptr;
  ADMDialogFlyoutMenuProc flyoutMenuProc = nullptr;
  ADMDialogVisibilityProc visibilityProc = nullptr;
  HostPluginRef pluginRef;
  std::string name;
  int32_t dialogID;
  int32_t style;
  int32_t options;
  ADMDialogInitProc initProc;
  int32_t cancelItemID = 2;
  bool boundsSet = false;
  HostPanelRef panel = nullptr;
  HostFlyoutMenuRef flyoutMenu = nullptr;
  CoADMItem* panelMenuItem = nullptr;  // the panel flyout menu's item (ID -5), made with the window
  HWND toolTipWindow = nullptr;
  RECT storedBounds{0, 0, 0, 0};

 private:
  // Where a running loop wants to hear that the dialog went away, and with which result.
  struct LoopWatch {
    bool destroyed = false;
    int32_t result = 0;
    LoopWatch* outer = nullptr;  // a loop of this dialog that runs further out
  };
  LoopWatch* loopWatch = nullptr;
  LRESULT onCreate();
  void groupRadioButtons();
  void createHostPanel();
  bool panelSize(double* width, double* height);
  void focusWalk(bool forward);
};

// Every constructed dialog, the panel-hosted ones, and the windows of the running modal
// loops (innermost last).
const std::vector<CoADMDialog*>& allDialogs();
const std::vector<CoADMDialog*>& panelDialogs();
const std::vector<HWND>& modalStack();
// The host application's main window, or null.
HWND getAppWindow();
// Whether the item type name is one of the two radio-button types.
bool isRadioButtonType(const char* typeName);

}  // namespace QXDM
