// Dialog items: the object behind an ADM item reference, one control of a dialog as a
// child window of the dialog window. Items are windows of the dialog manager's own class
// or subclassed native controls. The base keeps the item's value with its known flag,
// units, precision and limits, converts between value and text, and routes mouse and
// keyboard input into tracker events, with its own mouse-capture loop.
#pragma once

#include <map>
#include <string>

#include "QXDM/ADMProcs.h"
#include "QXDM/HWNDBased.h"
#include "QXDM/TrackerEvent.h"

namespace QXDM {

class CoADMDialog;
struct PictureRecord;

// What an item reports about its own size to the layout (device pixels).
struct ItemExtents {
  int32_t width = 0;
  int32_t height = 0;
  int32_t baseline = 0;
  int32_t guide = 0;
};

class CoADMItem : public HWNDBased {
 public:
  // An item that the dialog manager draws itself (window of its own class, hidden).
  CoADMItem(CoADMDialog* dialog, HWND parent, const char* itemType, const RECT& bounds,
            int32_t itemID, ADMItemInitProc initProc, intptr_t userData, int32_t options);
  // An item over a native control of `windowClass` (visible at once).
  CoADMItem(CoADMDialog* dialog, HWND parent, const char* itemType, const char16_t* windowClass,
            const RECT& bounds, int32_t itemID, ADMItemInitProc initProc, intptr_t userData,
            int32_t options, DWORD extraStyle);
  ~CoADMItem() override;

  // Window base.
  void destroyWindow() override;
  void sendNotify(const char* type) override;
  UIContext* getUIContext() override;
  void draw(CoADMDrawer* drawer) override;
  void onHoverEnter(POINT point) override;
  void onHoverLeave(POINT point) override;
  LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Item operations.
  virtual void defaultNotify(NotifierRecord* record);
  virtual void printInto(Gdiplus::Graphics* graphics, const RECT& bounds);
  virtual bool track(TrackerEvent& event);
  virtual bool defaultTrack(TrackerEvent& event);
  virtual bool getBooleanValue();
  virtual void setBooleanValue(bool value);
  virtual float getFloatValue();
  virtual void setFloatValue(float value);
  virtual double getRealValue();
  virtual void setRealValue(double value);
  virtual bool isKnown();
  virtual void setKnown(bool known);
  virtual void selectAll();
  virtual int32_t getItemStyle();
  virtual void setItemStyle(int32_t style);
  virtual int32_t getUnits();
  virtual void setUnits(int32_t units);
  virtual int32_t getPrecision();
  virtual void setPrecision(int32_t digits);
  virtual int32_t getMaxTextLength();
  virtual void setMaxTextLength(int32_t length);
  virtual IQXDMList* getList();
  virtual void addChildItem(CoADMItem* item);
  virtual void removeChildItem(CoADMItem* item);
  virtual bool calculateHorizontalExtents(ItemExtents* extents, void* layoutWidget);
  virtual bool calculateVerticalExtents(ItemExtents* extents);
  virtual int32_t getFocusPolicy();
  virtual bool acceptsFocus();
  virtual bool acceptsFocus2();
  virtual LRESULT onCommand(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onCtlColorEdit(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onCtlColorStatic(WPARAM wParam, LPARAM lParam);
  virtual void valueChanged();
  virtual int32_t getFocusCueState();
  virtual LRESULT onSetFocus(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onKillFocus(WPARAM wParam, LPARAM lParam);
  virtual void textFormatChanged();

  bool parseValueText(const char16_t* text, double* out);
  bool formatValue(double value, char16_t* out);  // at most 512 characters
  bool parseTextW(const char16_t* text, double* out);
  bool parseTextA(const char* text, double* out);
  bool formatTextW(double value, char16_t* out, int32_t capacity);
  bool formatTextA(double value, char* out, int32_t capacity);
  double clampToRange(double x) const;
  void setPicture(PictureRecord* picture);
  void setRolloverPicture(PictureRecord* picture);
  void setSelectedPicture(PictureRecord* picture);
  void setDisabledPicture(PictureRecord* picture);
  PictureRecord* getPicture() const { return picture; }
  PictureRecord* getRolloverPicture() const { return rolloverPicture; }
  PictureRecord* getSelectedPicture() const { return selectedPicture; }
  PictureRecord* getDisabledPicture() const { return disabledPicture; }
  void setJustify(int32_t n);
  int32_t getJustify() const { return justify; }
  HostPluginRef getPluginRef() const;
  void setToolTip(const char16_t* text);
  void abortTimersOnEvent(const TrackerEvent& event);
  bool filterButtonMessage(const TrackerEvent& event);
  // Timers with an item timer procedure (the Item suite's CreateTimer).
  Timer* createItemTimer(uint32_t milliseconds, uint32_t abortMask, ADMItemTimerProc proc);

  intptr_t itemUserData;
  int32_t options;
  ADMItemInitProc initProc;
  ADMItemNotifyProc notifyProc = nullptr;
  ADMItemDrawProc drawProc = nullptr;
  ADMItemDestroyProc destroyProc = nullptr;
  ADMItemTrackProc trackProc = nullptr;
  double minValue = -32768.0;
  double maxValue = 32767.0;
  float smallIncrement = 1.0f;
  float largeIncrement = 10.0f;
  bool showUnits = true;
  ADMItemTextToFloatProc textToValueProc = nullptr;
  ADMItemFloatToTextProc valueToTextProc = nullptr;
  std::u16string toolTipText;
  CoADMDialog* dialog;
  int32_t justify = 0;
  double value = 0.0;
  bool known = true;
  std::string itemType;
  int32_t style = 0;
  int32_t units = 0;
  int32_t precision = 0;
  PictureRecord* picture = nullptr;
  PictureRecord* rolloverPicture = nullptr;
  PictureRecord* selectedPicture = nullptr;
  PictureRecord* disabledPicture = nullptr;
  std::map<Timer*, ADMItemTimerProc> itemTimerProcs;

 private:
  void initFields(const char* itemType);
  void runInitProc();
  HWND parentOr(HWND parent) const;
  void replacePicture(PictureRecord*& slot, PictureRecord* picture);
  bool runCaptureLoop(TrackerEvent& first);
};

// Process-wide map from a window to the mouse button last pressed on it.
std::map<HWND, int>& pressedButtons();
// 0 left, 1 right, 2 middle, 127 other messages.
int mouseButtonOfMessageIndex(UINT message);

}  // namespace QXDM
