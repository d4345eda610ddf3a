// The eleven ADM suites: tables of operations in the order that the ADM interface fixes.
// Code of the module reaches them through the module-wide pointers below; the tables are
// never published to the host. A position that the dialog manager does not offer holds an
// entry that throws QXDMNotImpl.
#pragma once

#include <cstdint>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"
#include "host/HostUISuites.h"

// QXDM/ImplWin/ADMBasicSuite: 67 positions.
struct ADMBasicSuite {
  // A string is named by two numbers, stringID and an index, and goes into a buffer that the
  // caller provides and sizes. The ADMErr result tells success from failure, so check it before
  // using the buffer.
  ADMErr (*GetIndexString)(HostPluginRef plugin, int32_t stringID, int32_t index, char* buffer,
                           int32_t capacity);  // 0
  ADMErr (*GetIndexStringW)(HostPluginRef plugin, int32_t stringID, int32_t index, char16_t* buffer,
                            int32_t capacity);  // 1
  // The alerts split by result: positions 3 to 6 return nothing, while 7 to 10 return an int32_t.
  // Code that must act on the user's answer needs one of the latter.
  void (*Beep)();  // 2
  void (*ErrorAlert)(const char* text);  // 3
  void (*ErrorAlertW)(const char16_t* text);  // 4
  void (*MessageAlert)(const char* text);  // 5
  void (*MessageAlertW)(const char16_t* text);  // 6
  int32_t (*QuestionAlert)(const char* text);  // 7
  int32_t (*QuestionAlertW)(const char16_t* text);  // 8
  int32_t (*YesNoAlert)(const char* text);  // 9
  int32_t (*YesNoAlertW)(const char16_t* text);  // 10
  // A placeholder still fills one pointer. Deleting this one would move GetWorkspaceBounds from
  // position 45 to 44 and shift the other later members too. Giving a placeholder a real signature
  // leaves the layout alone, since the member stays one pointer wide.
  ADMNotImplProc GetScreenDimensions;  // 11
  ADMNotImplProc EnableToolTips;  // 12
  ADMNotImplProc AreToolTipsEnabled;  // 13
  // Four members cover float or double input and narrow or wide text, because data members cannot
  // be overloaded. The float forms narrow a double silently: 16777217.0 becomes 16777216 before
  // formatting starts. Use RealValueToString where that digit matters.
  void (*ValueToString)(float value, char* text, int32_t capacity, int32_t units, int32_t precision,
                        ADMBoolean appendUnits);  // 14
  void (*RealValueToString)(double value, char* text, int32_t capacity, int32_t units,
                            int32_t precision, ADMBoolean appendUnits);  // 15
  void (*ValueToStringW)(float value, char16_t* text, int32_t capacity, int32_t units,
                         int32_t precision, ADMBoolean appendUnits);  // 16
  void (*RealValueToStringW)(double value, char16_t* text, int32_t capacity, int32_t units,
                             int32_t precision, ADMBoolean appendUnits);  // 17
  // Success is the return value and the number goes through the pointer, so a parsed 0 and a
  // failure stay distinct. Parsing has no double form here: text written by RealValueToString can
  // come back with fewer significant digits.
  ADMBoolean (*StringToValue)(const char* text, float* value, int32_t units);  // 18
  ADMBoolean (*StringToValueW)(const char16_t* text, float* value, int32_t units);  // 19
  // Positions 20 to 44 are placeholders. They hold an entry that throws rather than a null
  // pointer, so comparing a member with nullptr does not tell whether the operation is offered;
  // the member's type in this header does.
  ADMNotImplProc StandardGetFileDialog;  // 20
  ADMNotImplProc StandardGetFileDialogW;  // 21
  ADMNotImplProc StandardGetDirectoryDialog;  // 22
  ADMNotImplProc StandardGetDirectoryDialogW;  // 23
  ADMNotImplProc StandardPutFileDialog;  // 24
  ADMNotImplProc StandardPutFileDialogW;  // 25
  ADMNotImplProc ChooseColor;  // 26
  ADMNotImplProc SetAppUnits;  // 27
  ADMNotImplProc GetAppUnits;  // 28
  ADMNotImplProc SetNumbersArePoints;  // 29
  ADMNotImplProc GetNumbersArePoints;  // 30
  ADMNotImplProc SetDefaultIncrements;  // 31
  ADMNotImplProc GetDefaultIncrements;  // 32
  ADMNotImplProc AboutBox;  // 33
  ADMNotImplProc AboutBoxW;  // 34
  ADMNotImplProc AreToolTipsSticky;  // 35
  ADMNotImplProc GetToolTipDelays;  // 36
  ADMNotImplProc SetWindowUIMode;  // 37
  ADMNotImplProc GetWindowUIMode;  // 38
  ADMNotImplProc SetUIBrightness;  // 39
  ADMNotImplProc GetUIBrightness;  // 40
  ADMNotImplProc SetUsePersistentPaletteDrawers;  // 41
  ADMNotImplProc GetUsePersistentPaletteDrawers;  // 42
  ADMNotImplProc SetUseUIAnimations;  // 43
  ADMNotImplProc GetUseUIAnimations;  // 44
  ADMBoolean (*GetWorkspaceBounds)(ADMRect* bounds);  // 45
  ADMNotImplProc GetDocumentAreaBounds;  // 46
  ADMNotImplProc GetPaletteLayoutBounds;  // 47
  // A cursor is named by a plug-in reference together with an ID, the same pair that SetCursorID
  // takes for dialogs and items. The ID alone is not enough to identify it.
  void (*SetPlatformCursor)(HostPluginRef plugin, int32_t cursorID);  // 48
  ADMNotImplProc PluginAboutBox;  // 49
  ADMNotImplProc PluginAboutBoxW;  // 50
  ADMNotImplProc SetAlertButtonText;  // 51
  ADMNotImplProc SetAlertButtonTextW;  // 52
  ADMNotImplProc ShowToolTip;  // 53
  ADMNotImplProc ShowToolTipW;  // 54
  ADMNotImplProc HideToolTip;  // 55
  // The new menu comes back through the pointer as an ADMListRef, so it is filled with the
  // operations of ADMListSuite, such as InsertEntry and the entry's SetText. The order is create,
  // fill, DisplayMenu, DestroyMenu.
  ADMErr (*CreateMenu)(ADMListRef* menu);  // 56
  // The window object is the dialog or item whose window shows the menu; the point is a
  // client point of that window in device pixels.
  ADMErr (*DisplayMenu)(ADMListRef menu, QXDM::HWNDBased* window, ADMPoint point);  // 57
  // The reference is passed by value, so the caller's variable keeps the old address after the
  // call. Clear it there if the variable lives on.
  ADMErr (*DestroyMenu)(ADMListRef menu);  // 58
  ADMNotImplProc GetLastADMError;  // 59
  // Turns an int32_t ADM colour into an ADMRGBColor. SetADMColor of the drawer and
  // SetBackgroundColor of the list take the int32_t form, and SetRGBColor takes the structure, so
  // this is the bridge between them.
  ADMBoolean (*ADMColorToRGB)(int32_t color, ADMRGBColor* rgb);  // 60
  ADMNotImplProc SetAppFPS;  // 61
  ADMNotImplProc GetAppFPS;  // 62
  ADMNotImplProc LightweightErrorAlert;  // 63
  ADMNotImplProc LightweightErrorAlertW;  // 64
  ADMNotImplProc LookUpZString;  // 65
  ADMNotImplProc LookUpZStringW;  // 66
};
// Stops the build when a member is added or dropped: with 8-byte pointers the table is 67 * 8 =
// 536 bytes. Two swapped members keep the size and pass, so the order and the position numbers
// have to be checked by hand.
static_assert(sizeof(ADMBasicSuite) == 67 * sizeof(void*));

// QXDM/ImplWin/ADMDialogSuite: 118 positions.
struct ADMDialogSuite {
  // userData is an intptr_t so that it can carry a pointer; a long would cut it to 32 bits on
  // 64-bit Windows. The init procedure receives the dialog reference and returns an ADMErr, which
  // lets it report that setup failed.
  ADMDialogRef (*Create)(HostPluginRef plugin, const char* name, int32_t dialogID, int32_t style,
                         ADMDialogInitProc initProc, intptr_t userData, int32_t options);  // 0
  // Takes the same arguments as Create but returns an int32_t instead of a reference. The caller
  // therefore does not get the dialog from this call; draw, track and notify procedures are best
  // installed from initProc, which is handed the reference.
  int32_t (*Modal)(HostPluginRef plugin, const char* name, int32_t dialogID, int32_t style,
                   ADMDialogInitProc initProc, intptr_t userData, int32_t options);  // 1
  ADMNotImplProc PopupModal;  // 2
  ADMNotImplProc DisplayAsModal;  // 3
  void (*Destroy)(ADMDialogRef dialog);  // 4
  // Drawing, tracking and notifying each have a setter, a getter and a default. DefaultDraw has
  // the signature of ADMDialogDrawProc, so a custom procedure can pass its own arguments on to it
  // and then add to the result. Read the old procedure with GetDrawProc first if it must be
  // chained.
  void (*SetDrawProc)(ADMDialogRef dialog, ADMDialogDrawProc proc);  // 5
  ADMDialogDrawProc (*GetDrawProc)(ADMDialogRef dialog);  // 6
  void (*DefaultDraw)(ADMDialogRef dialog, ADMDrawerRef drawer);  // 7
  void (*SetTrackProc)(ADMDialogRef dialog, ADMDialogTrackProc proc);  // 8
  ADMDialogTrackProc (*GetTrackProc)(ADMDialogRef dialog);  // 9
  // Returns an ADMBoolean like the track procedure itself, so a custom procedure that handles just
  // some events can return this result for the rest. Dropping the result would lose what the
  // default handling reported.
  ADMBoolean (*DefaultTrack)(ADMDialogRef dialog, ADMTrackerRef tracker);  // 10
  // The mask travels as one 32-bit word and the table has no operation for a single bit. To add
  // 0x2 to a mask of 0x5, read it with GetMask, combine the two and pass 0x7.
  void (*SetMask)(ADMDialogRef dialog, uint32_t mask);  // 11
  uint32_t (*GetMask)(ADMDialogRef dialog);  // 12
  void (*SetNotifyProc)(ADMDialogRef dialog, ADMDialogNotifyProc proc);  // 13
  ADMDialogNotifyProc (*GetNotifyProc)(ADMDialogRef dialog);  // 14
  void (*DefaultNotify)(ADMDialogRef dialog, ADMNotifierRef notifier);  // 15
  // Notifier types are narrow strings, not numbers. A misspelt type still compiles, so share one
  // constant between the sender and the procedure that tests it with IsNotifierType.
  void (*SendNotify)(ADMDialogRef dialog, const char* type);  // 16
  // The notifier data and the user data at positions 23 and 24 have separate accessors of the same
  // type, intptr_t. The compiler will not notice when one pair is used in place of the other.
  void (*SetNotifierData)(ADMDialogRef dialog, intptr_t data);  // 17
  intptr_t (*GetNotifierData)(ADMDialogRef dialog);  // 18
  void (*SetDestroyProc)(ADMDialogRef dialog, ADMDialogDestroyProc proc);  // 19
  ADMDialogDestroyProc (*GetDestroyProc)(ADMDialogRef dialog);  // 20
  // Dialogs offer no timers, and neither do entries. Among these tables ADMItemSuite is the one
  // with a working CreateTimer, so timed work in a dialog has to hang on one of its items.
  ADMNotImplProc CreateTimer;  // 21
  ADMNotImplProc AbortTimer;  // 22
  void (*SetUserData)(ADMDialogRef dialog, intptr_t data);  // 23
  intptr_t (*GetUserData)(ADMDialogRef dialog);  // 24
  ADMNotImplProc GetDialogName;  // 25
  ADMNotImplProc GetID;  // 26
  HostPluginRef (*GetPluginRef)(ADMDialogRef dialog);  // 27
  HWND (*GetWindowRef)(ADMDialogRef dialog);  // 28
  ADMNotImplProc SetDialogStyle;  // 29
  // The style can be read but not changed through this table, because SetDialogStyle is a
  // placeholder. It has to be right in the style argument of Create or Modal.
  int32_t (*GetDialogStyle)(ADMDialogRef dialog);  // 30
  void (*Show)(ADMDialogRef dialog, ADMBoolean show);  // 31
  ADMBoolean (*IsVisible)(ADMDialogRef dialog);  // 32
  ADMNotImplProc IsDialogTabHidden;  // 33
  void (*Enable)(ADMDialogRef dialog, ADMBoolean enable);  // 34
  ADMBoolean (*IsEnabled)(ADMDialogRef dialog);  // 35
  void (*Activate)(ADMDialogRef dialog, ADMBoolean activate);  // 36
  ADMBoolean (*IsActive)(ADMDialogRef dialog);  // 37
  // Setters take a const rectangle and getters fill one that the caller owns. The dialog's
  // conversions between local and screen coordinates, positions 49 to 52, are placeholders;
  // LocalToScreenRect is offered for items.
  void (*SetLocalRect)(ADMDialogRef dialog, const ADMRect* rect);  // 38
  void (*GetLocalRect)(ADMDialogRef dialog, ADMRect* rect);  // 39
  void (*SetBoundsRect)(ADMDialogRef dialog, const ADMRect* rect);  // 40
  void (*GetBoundsRect)(ADMDialogRef dialog, ADMRect* rect);  // 41
  ADMNotImplProc GetMainViewRect;  // 42
  // Move takes two coordinates, but its companion Size is a placeholder. To change the extent of a
  // dialog, pass a whole rectangle to SetLocalRect or SetBoundsRect.
  void (*Move)(ADMDialogRef dialog, int32_t h, int32_t v);  // 43
  ADMNotImplProc Size;  // 44
  ADMNotImplProc SetPreferredSizes;  // 45
  ADMNotImplProc GetPreferredSizes;  // 46
  ADMNotImplProc SetToolbarSizeForMode;  // 47
  ADMNotImplProc GetToolbarSizeForMode;  // 48
  ADMNotImplProc LocalToScreenPoint;  // 49
  ADMNotImplProc ScreenToLocalPoint;  // 50
  ADMNotImplProc LocalToScreenRect;  // 51
  ADMNotImplProc ScreenToLocalRect;  // 52
  void (*Invalidate)(ADMDialogRef dialog);  // 53
  void (*InvalidateRect)(ADMDialogRef dialog, const ADMRect* rect);  // 54
  void (*Update)(ADMDialogRef dialog);  // 55
  ADMBoolean (*SetCursorID)(ADMDialogRef dialog, HostPluginRef plugin, int32_t cursorID);  // 56
  // Both halves of the cursor's name come back through pointers. Keep them together when saving a
  // cursor for later, since SetCursorID needs the plug-in as well as the ID.
  void (*GetCursorID)(ADMDialogRef dialog, HostPluginRef* plugin, int32_t* cursorID);  // 57
  void (*SetFont)(ADMDialogRef dialog, int32_t font);  // 58
  int32_t (*GetFont)(ADMDialogRef dialog);  // 59
  void (*SetText)(ADMDialogRef dialog, const char* text);  // 60
  void (*SetTextW)(ADMDialogRef dialog, const char16_t* text);  // 61
  void (*GetText)(ADMDialogRef dialog, char* text, int32_t capacity);  // 62
  void (*GetTextW)(ADMDialogRef dialog, char16_t* text, int32_t capacity);  // 63
  // Use the length that matches the text form. One string can need different counts: the letter é
  // is one char16_t but two bytes in UTF-8, so a narrow buffer sized from GetTextLengthW could be
  // too small.
  int32_t (*GetTextLength)(ADMDialogRef dialog);  // 64
  int32_t (*GetTextLengthW)(ADMDialogRef dialog);  // 65
  // Limits are set one at a time, so their order matters. Going from 100..200 to 300..400, setting
  // the minimum first leaves 300 above the old maximum of 200 until the next call; raise the
  // maximum first. When shrinking the range, lower the minimum first.
  void (*SetMinWidth)(ADMDialogRef dialog, int32_t width);  // 66
  int32_t (*GetMinWidth)(ADMDialogRef dialog);  // 67
  void (*SetMinHeight)(ADMDialogRef dialog, int32_t height);  // 68
  int32_t (*GetMinHeight)(ADMDialogRef dialog);  // 69
  void (*SetMaxWidth)(ADMDialogRef dialog, int32_t width);  // 70
  int32_t (*GetMaxWidth)(ADMDialogRef dialog);  // 71
  void (*SetMaxHeight)(ADMDialogRef dialog, int32_t height);  // 72
  int32_t (*GetMaxHeight)(ADMDialogRef dialog);  // 73
  ADMNotImplProc SetHorizontalIncrement;  // 74
  ADMNotImplProc GetHorizontalIncrement;  // 75
  // The vertical increment is offered while the horizontal pair just above is not, so code that
  // treats both directions alike would run into QXDMNotImpl.
  void (*SetVerticalIncrement)(ADMDialogRef dialog, int32_t increment);  // 76
  int32_t (*GetVerticalIncrement)(ADMDialogRef dialog);  // 77
  // Looks an item up by the ID given when it was created. To visit the items in turn there is just
  // GetNextItem, forwards: GetPreviousItem, FirstItem and LastItem are placeholders.
  ADMItemRef (*GetItem)(ADMDialogRef dialog, int32_t itemID);  // 78
  // Has the same parameters in the same order as Create of ADMItemSuite. The kind of item is a
  // string, so a wrong name is not caught by the compiler; check the returned reference.
  ADMItemRef (*CreateItem)(ADMDialogRef dialog, int32_t itemID, const char* itemType,
                           const ADMRect* bounds, ADMItemInitProc initProc, intptr_t userData,
                           int32_t options);  // 79
  void (*DestroyItem)(ADMDialogRef dialog, ADMItemRef item);  // 80
  ADMItemRef (*GetNextItem)(ADMDialogRef dialog, ADMItemRef item);  // 81
  ADMNotImplProc GetPreviousItem;  // 82
  // The default and cancel items are held by ID, not by reference. Compare them with the result of
  // the item's GetID, and keep these settings in step when items are renumbered.
  void (*SetDefaultItemID)(ADMDialogRef dialog, int32_t itemID);  // 83
  int32_t (*GetDefaultItemID)(ADMDialogRef dialog);  // 84
  void (*SetCancelItemID)(ADMDialogRef dialog, int32_t itemID);  // 85
  int32_t (*GetCancelItemID)(ADMDialogRef dialog);  // 86
  // The result ID and the cancelling flag are separate arguments: an ID alone does not say whether
  // the dialog was cancelled. The ADMBoolean result is easy to overlook and reports back to the
  // caller.
  ADMBoolean (*EndModal)(ADMDialogRef dialog, int32_t modalResultID, ADMBoolean cancelling);  // 87
  ADMNotImplProc RegisterItemType;  // 88
  ADMNotImplProc UnregisterItemType;  // 89
  ADMNotImplProc LoadToolTips;  // 90
  ADMNotImplProc IsCollapsed;  // 91
  ADMNotImplProc CreateGroupInDialog;  // 92
  ADMNotImplProc SetWindowRef;  // 93
  ADMNotImplProc SetDialogName;  // 94
  ADMNotImplProc IsDialogContextHidden;  // 95
  void (*SetUpdateEnabled)(ADMDialogRef dialog, ADMBoolean enabled);  // 96
  ADMBoolean (*IsUpdateEnabled)(ADMDialogRef dialog);  // 97
  ADMNotImplProc SetForcedOnScreen;  // 98
  ADMNotImplProc IsForcedOnScreen;  // 99
  // Works on a dialog that already exists, unlike Modal, which takes a dialog ID and an init
  // procedure. PopupModal and DisplayAsModal at positions 2 and 3 are placeholders, so they are no
  // substitute.
  int32_t (*DisplayAsPopupModal)(ADMDialogRef dialog);  // 100
  // CreateItem with a parent item inserted as the second argument; the remaining arguments keep
  // their order. The parent is an ADMItemRef, so it has to be created before the items nested in
  // it.
  ADMItemRef (*CreateNestedItem)(ADMDialogRef dialog, ADMItemRef parent, int32_t itemID,
                                 const char* itemType, const ADMRect* bounds,
                                 ADMItemInitProc initProc, intptr_t userData,
                                 int32_t options);  // 101
  ADMNotImplProc DoneAdjustingFocusOrder;  // 102
  ADMNotImplProc BeginAdjustingFocusOrder;  // 103
  ADMNotImplProc FirstItem;  // 104
  ADMNotImplProc LastItem;  // 105
  // The selector is an ADMBoolean, so it is a two-way choice and not an index into a set of icons.
  // The icon is a reference, as returned by GetFromResource of ADMIconSuite.
  void (*SetPanelIcon)(ADMDialogRef dialog, ADMBoolean which, ADMIconRef icon,
                       intptr_t extra);  // 106
  ADMNotImplProc SetToolbarIcon;  // 107
  ADMNotImplProc SetToolbarMode;  // 108
  ADMNotImplProc GetToolbarMode;  // 109
  // The B pair comes before the A pair, at 110 and 111 against 112 and 113. Sorting them by name
  // would keep the table's size and types, so nothing would fail to build, yet calls would reach
  // the wrong operation. Values are 16 bits wide: 40000 would arrive as -25536.
  void (*SetPanelValueB)(ADMDialogRef dialog, int16_t value);  // 110
  int16_t (*GetPanelValueB)(ADMDialogRef dialog);  // 111
  void (*SetPanelValueA)(ADMDialogRef dialog, int16_t value);  // 112
  int16_t (*GetPanelValueA)(ADMDialogRef dialog);  // 113
  // Unlike the other procedure setters of this table it returns an ADMErr, so installing it can
  // fail visibly. It has no getter, so a procedure set earlier cannot be read back for chaining.
  ADMErr (*SetPanelVisibilityProc)(ADMDialogRef dialog, ADMDialogVisibilityProc proc);  // 114
  // The flyout menu is a HostFlyoutMenuRef, not an ADMListRef, so the operations of ADMListSuite
  // and DestroyMenu do not apply to it.
  HostFlyoutMenuRef (*GetPanelFlyoutMenu)(ADMDialogRef dialog);  // 115
  // Here the getter comes before the setter, the reverse of the draw, track and notify pairs
  // above. Keep that order when editing: the two have different types, but an initialiser that
  // lists them by position would no longer match.
  ADMDialogFlyoutMenuProc (*GetFlyoutMenuProc)(ADMDialogRef dialog);  // 116
  void (*SetFlyoutMenuProc)(ADMDialogRef dialog, ADMDialogFlyoutMenuProc proc);  // 117
};
static_assert(sizeof(ADMDialogSuite) == 118 * sizeof(void*));

// QXDM/ImplWin/ADMItemSuite: 163 positions.
struct ADMItemSuite {
  ADMItemRef (*Create)(ADMDialogRef dialog, int32_t itemID, const char* itemType,
                       const ADMRect* bounds, ADMItemInitProc initProc, intptr_t userData,
                       int32_t options);  // 0
  void (*Destroy)(ADMItemRef item);  // 1
  void (*SetDrawProc)(ADMItemRef item, ADMItemDrawProc proc);  // 2
  ADMItemDrawProc (*GetDrawProc)(ADMItemRef item);  // 3
  void (*DefaultDraw)(ADMItemRef item, ADMDrawerRef drawer);  // 4
  void (*SetTrackProc)(ADMItemRef item, ADMItemTrackProc proc);  // 5
  ADMItemTrackProc (*GetTrackProc)(ADMItemRef item);  // 6
  ADMBoolean (*DefaultTrack)(ADMItemRef item, ADMTrackerRef tracker);  // 7
  void (*SetMask)(ADMItemRef item, uint32_t mask);  // 8
  uint32_t (*GetMask)(ADMItemRef item);  // 9
  void (*SetNotifyProc)(ADMItemRef item, ADMItemNotifyProc proc);  // 10
  ADMItemNotifyProc (*GetNotifyProc)(ADMItemRef item);  // 11
  void (*DefaultNotify)(ADMItemRef item, ADMNotifierRef notifier);  // 12
  void (*SendNotify)(ADMItemRef item, const char* type);  // 13
  void (*SetNotifierData)(ADMItemRef item, intptr_t data);  // 14
  intptr_t (*GetNotifierData)(ADMItemRef item);  // 15
  void (*SetDestroyProc)(ADMItemRef item, ADMItemDestroyProc proc);  // 16
  ADMItemDestroyProc (*GetDestroyProc)(ADMItemRef item);  // 17
  // The returned reference is what AbortTimer needs, together with the same item. The interval is
  // an unsigned 32-bit count of milliseconds, at most about 49.7 days. The abort procedure gets
  // one argument more than the timer procedure, the int32_t action.
  ADMTimerRef (*CreateTimer)(ADMItemRef item, uint32_t milliseconds, uint32_t abortMask,
                             ADMItemTimerProc timerProc, ADMItemTimerAbortProc abortProc,
                             int32_t options);  // 18
  void (*AbortTimer)(ADMItemRef item, ADMTimerRef timer);  // 19
  void (*SetUserData)(ADMItemRef item, intptr_t data);  // 20
  intptr_t (*GetUserData)(ADMItemRef item);  // 21
  int32_t (*GetID)(ADMItemRef item);  // 22
  ADMDialogRef (*GetDialog)(ADMItemRef item);  // 23
  HWND (*GetWindowRef)(ADMItemRef item);  // 24
  // Leads from an item to the list operations; GetItem of ADMListSuite leads back. An item need
  // not be of a kind that has a list, so check the result before using it.
  ADMListRef (*GetList)(ADMItemRef item);  // 25
  ADMNotImplProc GetChildItem;  // 26
  ADMNotImplProc SetPluginRef;  // 27
  HostPluginRef (*GetPluginRef)(ADMItemRef item);  // 28
  ADMNotImplProc SetItemType;  // 29
  // Returns a pointer instead of filling a buffer, so the text is not the caller's to change or
  // free. Compare it with strcmp, as equal names can lie at different addresses. SetItemType is a
  // placeholder, so the type given at creation stands.
  const char* (*GetItemType)(ADMItemRef item);  // 30
  void (*SetItemStyle)(ADMItemRef item, int32_t value);  // 31
  int32_t (*GetItemStyle)(ADMItemRef item);  // 32
  void (*Show)(ADMItemRef item, ADMBoolean flag);  // 33
  ADMBoolean (*IsVisible)(ADMItemRef item);  // 34
  void (*Enable)(ADMItemRef item, ADMBoolean flag);  // 35
  ADMBoolean (*IsEnabled)(ADMItemRef item);  // 36
  void (*Activate)(ADMItemRef item, ADMBoolean flag);  // 37
  ADMBoolean (*IsActive)(ADMItemRef item);  // 38
  void (*Known)(ADMItemRef item, ADMBoolean flag);  // 39
  ADMBoolean (*IsKnown)(ADMItemRef item);  // 40
  void (*SetLocalRect)(ADMItemRef item, const ADMRect* rect);  // 41
  void (*GetLocalRect)(ADMItemRef item, ADMRect* rect);  // 42
  void (*SetBoundsRect)(ADMItemRef item, const ADMRect* rect);  // 43
  void (*GetBoundsRect)(ADMItemRef item, ADMRect* rect);  // 44
  // The size comes back in an ADMPoint, so its two coordinates are to be read as width and height,
  // not as a position.
  void (*GetBestSize)(ADMItemRef item, ADMPoint* size);  // 45
  ADMNotImplProc Move;  // 46
  ADMNotImplProc Size;  // 47
  ADMNotImplProc LocalToScreenPoint;  // 48
  ADMNotImplProc ScreenToLocalPoint;  // 49
  // The rectangle is not const: the screen coordinates replace the local ones in place. Copy it
  // first if the local values are still needed, because the reverse conversion, ScreenToLocalRect,
  // is a placeholder.
  void (*LocalToScreenRect)(ADMItemRef item, ADMRect* rect);  // 50
  ADMNotImplProc ScreenToLocalRect;  // 51
  void (*Invalidate)(ADMItemRef item);  // 52
  void (*InvalidateRect)(ADMItemRef item, const ADMRect* rect);  // 53
  void (*Update)(ADMItemRef item);  // 54
  ADMBoolean (*SetCursorID)(ADMItemRef item, HostPluginRef plugin, int32_t cursorID);  // 55
  void (*GetCursorID)(ADMItemRef item, HostPluginRef* plugin, int32_t* cursorID);  // 56
  // A picture is named by an ID and a string together. The getters return the string as a pointer
  // that the caller does not own. The rollover picture belongs to the same family but sits far
  // below, at positions 148 and 149.
  void (*SetPictureID)(ADMItemRef item, int32_t pictureID, const char* name);  // 57
  void (*GetPictureID)(ADMItemRef item, int32_t* pictureID, const char** name);  // 58
  void (*SetSelectedPictureID)(ADMItemRef item, int32_t pictureID, const char* name);  // 59
  void (*GetSelectedPictureID)(ADMItemRef item, int32_t* pictureID, const char** name);  // 60
  void (*SetDisabledPictureID)(ADMItemRef item, int32_t pictureID, const char* name);  // 61
  void (*GetDisabledPictureID)(ADMItemRef item, int32_t* pictureID, const char** name);  // 62
  // Tip text can be set but not read: GetTipString, its wide form and the length operations are
  // placeholders. Code that needs the current text must keep its own copy.
  void (*SetTipString)(ADMItemRef item, const char* text);  // 63
  void (*SetTipStringW)(ADMItemRef item, const char16_t* text);  // 64
  ADMNotImplProc GetTipString;  // 65
  ADMNotImplProc GetTipStringW;  // 66
  ADMNotImplProc GetTipStringLength;  // 67
  ADMNotImplProc GetTipStringLengthW;  // 68
  void (*EnableTip)(ADMItemRef item, ADMBoolean flag);  // 69
  ADMBoolean (*IsTipEnabled)(ADMItemRef item);  // 70
  ADMNotImplProc ShowToolTip;  // 71
  ADMNotImplProc HideToolTip;  // 72
  void (*SetFont)(ADMItemRef item, int32_t value);  // 73
  int32_t (*GetFont)(ADMItemRef item);  // 74
  void (*SetText)(ADMItemRef item, const char* text);  // 75
  void (*SetTextW)(ADMItemRef item, const char16_t* text);  // 76
  void (*GetText)(ADMItemRef item, char* text, int32_t capacity);  // 77
  void (*GetTextW)(ADMItemRef item, char16_t* text, int32_t capacity);  // 78
  int32_t (*GetTextLength)(ADMItemRef item);  // 79
  int32_t (*GetTextLengthW)(ADMItemRef item);  // 80
  void (*SetMaxTextLength)(ADMItemRef item, int32_t value);  // 81
  int32_t (*GetMaxTextLength)(ADMItemRef item);  // 82
  // Selecting everything is the one selection operation offered for text; SetSelectionRange and
  // GetSelectionRange are placeholders, so a selection cannot be saved and put back through this
  // table.
  void (*SelectAll)(ADMItemRef item);  // 83
  ADMNotImplProc SetSelectionRange;  // 84
  ADMNotImplProc GetSelectionRange;  // 85
  void (*SetJustify)(ADMItemRef item, int32_t value);  // 86
  int32_t (*GetJustify)(ADMItemRef item);  // 87
  void (*SetUnits)(ADMItemRef item, int32_t value);  // 88
  int32_t (*GetUnits)(ADMItemRef item);  // 89
  void (*SetPrecision)(ADMItemRef item, int32_t value);  // 90
  int32_t (*GetPrecision)(ADMItemRef item);  // 91
  // The value has Boolean, int, float and double accessors, while the fixed-point ones are
  // placeholders. Stay with one form for a given item: an int of 16777217 read as a float cannot
  // be exact, since a float holds whole numbers exactly just up to 16777216.
  void (*SetBooleanValue)(ADMItemRef item, ADMBoolean flag);  // 92
  ADMBoolean (*GetBooleanValue)(ADMItemRef item);  // 93
  void (*SetIntValue)(ADMItemRef item, int32_t value);  // 94
  int32_t (*GetIntValue)(ADMItemRef item);  // 95
  ADMNotImplProc SetFixedValue;  // 96
  ADMNotImplProc GetFixedValue;  // 97
  void (*SetFloatValue)(ADMItemRef item, float value);  // 98
  float (*GetFloatValue)(ADMItemRef item);  // 99
  void (*SetRealValue)(ADMItemRef item, double value);  // 100
  double (*GetRealValue)(ADMItemRef item);  // 101
  void (*SetMinIntValue)(ADMItemRef item, int32_t value);  // 102
  int32_t (*GetMinIntValue)(ADMItemRef item);  // 103
  ADMNotImplProc SetMinFixedValue;  // 104
  ADMNotImplProc GetMinFixedValue;  // 105
  void (*SetMaxIntValue)(ADMItemRef item, int32_t value);  // 106
  int32_t (*GetMaxIntValue)(ADMItemRef item);  // 107
  // Limits come as int or float, with no double form to match SetRealValue. A limit of 0.1 as a
  // float is about 0.1000000015, so a double value of 0.1 lies just below that minimum when the
  // two are compared as doubles.
  void (*SetMinFloatValue)(ADMItemRef item, float value);  // 108
  float (*GetMinFloatValue)(ADMItemRef item);  // 109
  ADMNotImplProc SetMaxFixedValue;  // 110
  ADMNotImplProc GetMaxFixedValue;  // 111
  void (*SetMaxFloatValue)(ADMItemRef item, float value);  // 112
  float (*GetMaxFloatValue)(ADMItemRef item);  // 113
  void (*SetSmallIncrement)(ADMItemRef item, float value);  // 114
  float (*GetSmallIncrement)(ADMItemRef item);  // 115
  void (*SetLargeIncrement)(ADMItemRef item, float value);  // 116
  float (*GetLargeIncrement)(ADMItemRef item);  // 117
  void (*SetAllowUnits)(ADMItemRef item, ADMBoolean flag);  // 118
  ADMBoolean (*GetAllowUnits)(ADMItemRef item);  // 119
  void (*SetAllowMath)(ADMItemRef item, ADMBoolean flag);  // 120
  ADMBoolean (*GetAllowMath)(ADMItemRef item);  // 121
  // The installed procedure writes narrow text; there is no wide procedure type, though the
  // default has a wide form. DefaultFloatToText shares the procedure's signature, so a custom one
  // can fall back on it. It must respect capacity, as the buffer belongs to its caller.
  void (*SetFloatToTextProc)(ADMItemRef item, ADMItemFloatToTextProc proc);  // 122
  ADMItemFloatToTextProc (*GetFloatToTextProc)(ADMItemRef item);  // 123
  ADMBoolean (*DefaultFloatToText)(ADMItemRef item, float value, char* text,
                                   int32_t capacity);  // 124
  ADMBoolean (*DefaultFloatToTextW)(ADMItemRef item, float value, char16_t* text,
                                    int32_t capacity);  // 125
  // The reverse direction of SetFloatToTextProc. Install both together, so that text written by
  // one custom procedure can be read by the other; otherwise a special spelling would meet the
  // default parser.
  void (*SetTextToFloatProc)(ADMItemRef item, ADMItemTextToFloatProc proc);  // 126
  ADMItemTextToFloatProc (*GetTextToFloatProc)(ADMItemRef item);  // 127
  ADMBoolean (*DefaultTextToFloat)(ADMItemRef item, const char* text, float* value);  // 128
  ADMBoolean (*DefaultTextToFloatW)(ADMItemRef item, const char16_t* text, float* value);  // 129
  void (*ShowUnits)(ADMItemRef item, ADMBoolean flag);  // 130
  ADMBoolean (*GetShowUnits)(ADMItemRef item);  // 131
  ADMNotImplProc WasPercentageChange;  // 132
  ADMNotImplProc GetHierarchyList;  // 133
  // The group comes first and the member second. Both are ADMItemRef, so swapped arguments
  // compile.
  void (*AddItem)(ADMItemRef group, ADMItemRef item);  // 134
  void (*RemoveItem)(ADMItemRef group, ADMItemRef item);  // 135
  // Sets the picture by reference, next to the ID form at positions 57 to 62. The reference
  // typically comes from GetFromResource; Destroy of ADMIconSuite is a placeholder, so there is no
  // release call to pair with it.
  void (*SetPicture)(ADMItemRef item, ADMIconRef picture);  // 136
  ADMIconRef (*GetPicture)(ADMItemRef item);  // 137
  void (*SetSelectedPicture)(ADMItemRef item, ADMIconRef picture);  // 138
  ADMIconRef (*GetSelectedPicture)(ADMItemRef item);  // 139
  void (*SetDisabledPicture)(ADMItemRef item, ADMIconRef picture);  // 140
  ADMIconRef (*GetDisabledPicture)(ADMItemRef item);  // 141
  ADMNotImplProc SetPopupDialog;  // 142
  ADMNotImplProc GetPopupDialog;  // 143
  ADMNotImplProc SetForeColor;  // 144
  ADMNotImplProc GetForeColor;  // 145
  ADMNotImplProc SetBackColor;  // 146
  ADMNotImplProc GetBackColor;  // 147
  void (*SetRolloverPictureID)(ADMItemRef item, int32_t pictureID, const char* name);  // 148
  void (*GetRolloverPictureID)(ADMItemRef item, int32_t* pictureID, const char** name);  // 149
  void (*SetRolloverPicture)(ADMItemRef item, ADMIconRef picture);  // 150
  ADMIconRef (*GetRolloverPicture)(ADMItemRef item);  // 151
  void (*SetRolloverFlag)(ADMItemRef item, ADMBoolean flag);  // 152
  ADMBoolean (*GetRolloverFlag)(ADMItemRef item);  // 153
  ADMNotImplProc SetInRollOverState;  // 154
  ADMNotImplProc IsInRollOverState;  // 155
  ADMNotImplProc IgnoreForceRoman;  // 156
  ADMNotImplProc SetWantsFocus;  // 157
  ADMNotImplProc GetWantsFocus;  // 158
  ADMNotImplProc SetNextFocus;  // 159
  ADMNotImplProc SetFirstFocus;  // 160
  ADMNotImplProc MoveFocusItem;  // 161
  // Both arguments have one type, so check the order: the first is the item to place, the second
  // the one it follows. The focus operations just before, 157 to 161, are placeholders.
  void (*PlaceAfter)(ADMItemRef item, ADMItemRef other);  // 162
};
// With 8-byte pointers this is 163 * 8 = 1304 bytes, and PlaceAfter starts at 162 * 8 = 1296.
// Positions count from 0, so the last number is one less than the count.
static_assert(sizeof(ADMItemSuite) == 163 * sizeof(void*));

// QXDM/ImplCommon/ADMNotifierSuite: 5 positions.
struct ADMNotifierSuite {
  // Dialog, item and entry notify procedures are all handed an ADMNotifierRef, and these
  // operations read it. Since one procedure may serve several items, this is how it learns which
  // item is concerned.
  ADMItemRef (*GetItem)(ADMNotifierRef notifier);  // 0
  ADMDialogRef (*GetDialog)(ADMNotifierRef notifier);  // 1
  // Tests the type without a buffer, so there is no length to choose. Prefer it to copying the
  // name with GetNotifierType and comparing, where the capacity has to be large enough for the
  // whole name.
  ADMBoolean (*IsNotifierType)(ADMNotifierRef notifier, const char* type);  // 2
  void (*GetNotifierType)(ADMNotifierRef notifier, char* buffer, int32_t capacity);  // 3
  ADMNotImplProc SkipNextClipboardOperation;  // 4
};
static_assert(sizeof(ADMNotifierSuite) == 5 * sizeof(void*));

// QXDM/ImplWin/ADMDrawerSuite: 73 positions. The system headers map DrawText onto its
// wide form; the members keep their ADM names.
#pragma push_macro("DrawText")
#undef DrawText
// With UNICODE defined, the macro would rename position 49 to DrawTextW and clash with position
// 50. The undef protects this declaration alone. Where the macro is active again, a call written
// as DrawText still expands to DrawTextW and reaches position 50, so code that wants the narrow
// form has to undefine the macro too.
struct ADMDrawerSuite {
  ADMNotImplProc GetPortRef;  // 0
  void (*Clear)(ADMDrawerRef drawer);  // 1
  void (*GetBoundsRect)(ADMDrawerRef drawer, ADMRect* rect);  // 2
  void (*GetClipRect)(ADMDrawerRef drawer, ADMRect* rect);  // 3
  // Clipping is built from rectangles; the polygon forms are placeholders. GetClipRect followed by
  // SetClipRect restores a plain rectangle, but one rectangle cannot describe a region with a gap,
  // such as the union of 0..10 and 20..30.
  void (*SetClipRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 4
  void (*IntersectClipRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 5
  void (*UnionClipRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 6
  void (*SubtractClipRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 7
  ADMNotImplProc SetClipPolygon;  // 8
  ADMNotImplProc IntersectClipPolygon;  // 9
  ADMNotImplProc UnionClipPolygon;  // 10
  ADMNotImplProc SubtractClipPolygon;  // 11
  ADMNotImplProc GetOrigin;  // 12
  ADMNotImplProc SetOrigin;  // 13
  ADMNotImplProc GetRGBColor;  // 14
  // Colours can be set but not read back, as GetRGBColor and GetADMColor are placeholders. A
  // helper cannot restore its caller's colour, so set the colour before each group of drawing
  // calls. Draw mode and font do have getters.
  void (*SetRGBColor)(ADMDrawerRef drawer, const ADMRGBColor* color);  // 15
  ADMNotImplProc GetADMColor;  // 16
  void (*SetADMColor)(ADMDrawerRef drawer, int32_t color);  // 17
  int32_t (*GetDrawMode)(ADMDrawerRef drawer);  // 18
  void (*SetDrawMode)(ADMDrawerRef drawer, int32_t mode);  // 19
  int32_t (*GetFont)(ADMDrawerRef drawer);  // 20
  void (*SetFont)(ADMDrawerRef drawer, int32_t font);  // 21
  ADMNotImplProc GetUsePaletteBGColor;  // 22
  ADMNotImplProc SetUsePaletteBGColor;  // 23
  void (*DrawLine)(ADMDrawerRef drawer, const ADMPoint* start, const ADMPoint* end);  // 24
  // Points are ADMRealPoint here, while DrawLine takes ADMPoint. The array is passed as a bare
  // pointer, so count must not exceed the points it really holds.
  void (*DrawPolygon)(ADMDrawerRef drawer, const ADMRealPoint* points, int32_t count);  // 25
  void (*FillPolygon)(ADMDrawerRef drawer, const ADMRealPoint* points, int32_t count);  // 26
  void (*DrawRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 27
  void (*FillRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 28
  void (*ClearRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 29
  void (*DrawSunkenRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 30
  void (*DrawRaisedRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 31
  void (*InvertRect)(ADMDrawerRef drawer, const ADMRect* rect);  // 32
  void (*DrawOval)(ADMDrawerRef drawer, const ADMRect* rect);  // 33
  void (*FillOval)(ADMDrawerRef drawer, const ADMRect* rect);  // 34
  // Gives direct access to GDI+ for drawing that the table does not cover. GDI+ reports errors
  // through a Status and not by exceptions. A changed transform or clip stays on the Graphics, so
  // wrap such changes in Save and Restore.
  Gdiplus::Graphics* (*GetGraphics)(ADMDrawerRef drawer);  // 35
  ADMNotImplProc DrawAGMImage;  // 36
  // Names the picture by plug-in and ID for each call. DrawIcon takes a reference obtained
  // earlier, which suits a picture that is drawn often or whose width and height are needed.
  void (*DrawResPicture)(ADMDrawerRef drawer, HostPluginRef plugin, int32_t pictureID,
                         const ADMPoint* point);  // 37
  void (*DrawResPictureCentered)(ADMDrawerRef drawer, HostPluginRef plugin, int32_t pictureID,
                                 const ADMRect* rect);  // 38
  ADMNotImplProc DrawRecoloredResPicture;  // 39
  ADMNotImplProc DrawRecoloredResPictureCentered;  // 40
  void (*DrawIcon)(ADMDrawerRef drawer, ADMIconRef icon, const ADMPoint* point);  // 41
  void (*DrawIconCentered)(ADMDrawerRef drawer, ADMIconRef icon, const ADMRect* rect);  // 42
  ADMNotImplProc DrawRecoloredIcon;  // 43
  ADMNotImplProc DrawRecoloredIconCentered;  // 44
  ADMNotImplProc GetResPictureBounds;  // 45
  int32_t (*GetTextWidth)(ADMDrawerRef drawer, const char* text);  // 46
  int32_t (*GetTextWidthW)(ADMDrawerRef drawer, const char16_t* text);  // 47
  // Describes a font through a drawer. GetFontInfoForFont at position 67 takes a font number and
  // no drawer, so layout code can use it outside a draw procedure.
  void (*GetFontInfo)(ADMDrawerRef drawer, ADMFontInfo* info);  // 48
  void (*DrawText)(ADMDrawerRef drawer, const char* text, const ADMPoint* point);  // 49
  void (*DrawTextW)(ADMDrawerRef drawer, const char16_t* text, const ADMPoint* point);  // 50
  void (*DrawTextLeft)(ADMDrawerRef drawer, const char* text, const ADMRect* rect);  // 51
  void (*DrawTextLeftW)(ADMDrawerRef drawer, const char16_t* text, const ADMRect* rect);  // 52
  void (*DrawTextCentered)(ADMDrawerRef drawer, const char* text, const ADMRect* rect);  // 53
  void (*DrawTextCenteredW)(ADMDrawerRef drawer, const char16_t* text, const ADMRect* rect);  // 54
  void (*DrawTextRight)(ADMDrawerRef drawer, const char* text, const ADMRect* rect);  // 55
  void (*DrawTextRightW)(ADMDrawerRef drawer, const char16_t* text, const ADMRect* rect);  // 56
  ADMNotImplProc DrawUpArrow;  // 57
  ADMNotImplProc DrawDownArrow;  // 58
  ADMNotImplProc DrawLeftArrow;  // 59
  ADMNotImplProc DrawRightArrow;  // 60
  // Makes a drawer outside a draw procedure, from a port, bounds and a font. Pair it with Destroy,
  // and let go of the port with ReleaseWindowPort after the drawer is gone, because the drawer was
  // built on that port.
  ADMDrawerRef (*Create)(HWND port, const ADMRect* bounds, int32_t font);  // 61
  void (*Destroy)(ADMDrawerRef drawer);  // 62
  void (*DrawADMImage)(ADMDrawerRef drawer, ADMImageRef image, const ADMPoint* point);  // 63
  ADMNotImplProc DrawADMImageCentered;  // 64
  // Port and window are both of type HWND, so the compiler cannot tell them apart.
  // ReleaseWindowPort takes the window first and the port second; swapped arguments compile.
  HWND (*GetWindowPort)(HWND window);  // 65
  void (*ReleaseWindowPort)(HWND window, HWND port);  // 66
  void (*GetFontInfoForFont)(int32_t font, ADMFontInfo* info);  // 67
  // Takes the rectangle before the text, whereas DrawTextLeft, DrawTextCentered and DrawTextRight
  // take the text first. The types differ, so a mix-up fails to compile.
  void (*DrawTextInABox)(ADMDrawerRef drawer, const ADMRect* rect, const char* text);  // 68
  void (*DrawTextInABoxW)(ADMDrawerRef drawer, const ADMRect* rect, const char16_t* text);  // 69
  ADMNotImplProc GetUpdateRect;  // 70
  // Width and height are int16_t, unlike the int32_t of GetTextWidth. Keep the width at 32767 or
  // below: 33000 would arrive as -32536.
  int16_t (*GetTextRectHeight)(ADMDrawerRef drawer, int16_t width, const char* text);  // 71
  int16_t (*GetTextRectHeightW)(ADMDrawerRef drawer, int16_t width, const char16_t* text);  // 72
};
static_assert(sizeof(ADMDrawerSuite) == 73 * sizeof(void*));
#pragma pop_macro("DrawText")

// QXDM/ImplWin/ADMEntrySuite: 60 positions.
struct ADMEntrySuite {
  // Entries are not created here: InsertEntry of ADMListSuite makes one and returns it. Destroy
  // below takes the entry itself, while RemoveEntry of the list takes an index.
  ADMNotImplProc Create;  // 0
  void (*Destroy)(ADMEntryRef entry);  // 1
  // These defaults serve the procedures that are set on the list with its SetDrawProc,
  // SetTrackProc and SetNotifyProc; this table has no setters of its own for them. A list-wide
  // procedure can treat some entries specially and pass the others on.
  void (*DefaultDraw)(ADMEntryRef entry, ADMDrawerRef drawer);  // 2
  ADMBoolean (*DefaultTrack)(ADMEntryRef entry, ADMTrackerRef tracker);  // 3
  void (*DefaultNotify)(ADMEntryRef entry, ADMNotifierRef notifier);  // 4
  void (*SendNotify)(ADMEntryRef entry, const char* type);  // 5
  // The index is a place in the list and changes as entries come and go before it. To recognise an
  // entry later, give it an ID with SetID and find it with GetEntry of the list.
  int32_t (*GetIndex)(ADMEntryRef entry);  // 6
  ADMListRef (*GetList)(ADMEntryRef entry);  // 7
  void (*SetID)(ADMEntryRef entry, int32_t id);  // 8
  int32_t (*GetID)(ADMEntryRef entry);  // 9
  void (*SetUserData)(ADMEntryRef entry, intptr_t data);  // 10
  intptr_t (*GetUserData)(ADMEntryRef entry);  // 11
  void (*Select)(ADMEntryRef entry, ADMBoolean flag);  // 12
  ADMBoolean (*IsSelected)(ADMEntryRef entry);  // 13
  void (*MakeInBounds)(ADMEntryRef entry);  // 14
  ADMBoolean (*IsInBounds)(ADMEntryRef entry);  // 15
  void (*Enable)(ADMEntryRef entry, ADMBoolean flag);  // 16
  ADMBoolean (*IsEnabled)(ADMEntryRef entry);  // 17
  // Takes no flag, unlike Select, Enable and Check, so it cannot be used to make an entry
  // inactive. Being active and being selected are asked separately, with IsActive and IsSelected.
  void (*Activate)(ADMEntryRef entry);  // 18
  ADMBoolean (*IsActive)(ADMEntryRef entry);  // 19
  void (*Check)(ADMEntryRef entry, ADMBoolean flag);  // 20
  ADMBoolean (*IsChecked)(ADMEntryRef entry);  // 21
  void (*MakeSeparator)(ADMEntryRef entry, ADMBoolean flag);  // 22
  ADMBoolean (*IsSeparator)(ADMEntryRef entry);  // 23
  void (*GetLocalRect)(ADMEntryRef entry, ADMRect* rect);  // 24
  void (*GetBoundsRect)(ADMEntryRef entry, ADMRect* rect);  // 25
  ADMNotImplProc LocalToScreenPoint;  // 26
  ADMNotImplProc ScreenToLocalPoint;  // 27
  ADMNotImplProc LocalToScreenRect;  // 28
  ADMNotImplProc ScreenToLocalRect;  // 29
  // Just the whole entry can be invalidated; InvalidateRect and Update for entries are
  // placeholders.
  void (*Invalidate)(ADMEntryRef entry);  // 30
  ADMNotImplProc InvalidateRect;  // 31
  ADMNotImplProc Update;  // 32
  // The twelve picture positions from 33 to 44 are placeholders. An entry that shows a picture
  // therefore needs a draw procedure on its list, which can call DrawIcon or DrawResPicture.
  ADMNotImplProc SetPictureID;  // 33
  ADMNotImplProc GetPictureID;  // 34
  ADMNotImplProc SetSelectedPictureID;  // 35
  ADMNotImplProc GetSelectedPictureID;  // 36
  ADMNotImplProc SetDisabledPictureID;  // 37
  ADMNotImplProc GetDisabledPictureID;  // 38
  ADMNotImplProc SetPicture;  // 39
  ADMNotImplProc GetPicture;  // 40
  ADMNotImplProc SetSelectedPicture;  // 41
  ADMNotImplProc GetSelectedPicture;  // 42
  ADMNotImplProc SetDisabledPicture;  // 43
  ADMNotImplProc GetDisabledPicture;  // 44
  void (*SetText)(ADMEntryRef entry, const char* text);  // 45
  void (*SetTextW)(ADMEntryRef entry, const char16_t* text);  // 46
  void (*GetText)(ADMEntryRef entry, char* text, int32_t capacity);  // 47
  void (*GetTextW)(ADMEntryRef entry, char16_t* text, int32_t capacity);  // 48
  int32_t (*GetTextLength)(ADMEntryRef entry);  // 49
  int32_t (*GetTextLengthW)(ADMEntryRef entry);  // 50
  ADMNotImplProc CreateTimer;  // 51
  ADMNotImplProc AbortTimer;  // 52
  // These three names still hold positions 53 to 55. Removing them as outdated would move the
  // following members and break the size check below.
  ADMNotImplProc GetHelpID_DEPRECATED;  // 53
  ADMNotImplProc SetHelpID_DEPRECATED;  // 54
  ADMNotImplProc Help_DEPRECATED;  // 55
  ADMNotImplProc SetCheckGlyph;  // 56
  ADMNotImplProc GetCheckGlyph;  // 57
  ADMNotImplProc SetScript;  // 58
  ADMNotImplProc GetScript;  // 59
};
static_assert(sizeof(ADMEntrySuite) == 60 * sizeof(void*));

// QXDM/ImplWin/ADMListSuite: 41 positions.
struct ADMListSuite {
  // The contents are named by plug-in, menu ID and name. GetMenuID is a placeholder, so the list
  // cannot be asked later which menu was set.
  void (*SetMenuID)(ADMListRef list, HostPluginRef plugin, int32_t menuID, const char* name);  // 0
  ADMNotImplProc GetMenuID;  // 1
  ADMItemRef (*GetItem)(ADMListRef list);  // 2
  void (*SetUserData)(ADMListRef list, intptr_t value);  // 3
  intptr_t (*GetUserData)(ADMListRef list);  // 4
  // One set of procedures serves the entries of a list. Set them before the first InsertEntry, so
  // that they are already in place when entries appear.
  void (*SetInitProc)(ADMListRef list, ADMEntryInitProc value);  // 5
  ADMEntryInitProc (*GetInitProc)(ADMListRef list);  // 6
  void (*SetDrawProc)(ADMListRef list, ADMEntryDrawProc value);  // 7
  ADMEntryDrawProc (*GetDrawProc)(ADMListRef list);  // 8
  void (*SetTrackProc)(ADMListRef list, ADMEntryTrackProc value);  // 9
  ADMEntryTrackProc (*GetTrackProc)(ADMListRef list);  // 10
  void (*SetNotifyProc)(ADMListRef list, ADMEntryNotifyProc value);  // 11
  ADMEntryNotifyProc (*GetNotifyProc)(ADMListRef list);  // 12
  void (*SetDestroyProc)(ADMListRef list, ADMEntryDestroyProc value);  // 13
  ADMEntryDestroyProc (*GetDestroyProc)(ADMListRef list);  // 14
  void (*SetEntryWidth)(ADMListRef list, int32_t value);  // 15
  int32_t (*GetEntryWidth)(ADMListRef list);  // 16
  void (*SetEntryHeight)(ADMListRef list, int32_t value);  // 17
  int32_t (*GetEntryHeight)(ADMListRef list);  // 18
  ADMNotImplProc SetEntryTextRect;  // 19
  ADMNotImplProc GetEntryTextRect;  // 20
  ADMEntryRef (*InsertEntry)(ADMListRef list, int32_t index);  // 21
  // Removes by index, and later entries move up by one place. With A, B and C in a row, removing A
  // puts B in A's place, and a forward loop that then steps on passes B by. Remove from the last
  // entry to the first.
  void (*RemoveEntry)(ADMListRef list, int32_t index);  // 22
  // Takes an entry ID, while IndexEntry below takes a position. Both are int32_t, so using one
  // number for the other compiles and may find a different entry.
  ADMEntryRef (*GetEntry)(ADMListRef list, int32_t entryID);  // 23
  ADMEntryRef (*IndexEntry)(ADMListRef list, int32_t index);  // 24
  // Finds an entry by narrow text. The wide form, FindEntryW, is not next to it but at position
  // 38.
  ADMEntryRef (*FindEntry)(ADMListRef list, const char* text);  // 25
  ADMEntryRef (*PickEntry)(ADMListRef list, const ADMPoint* point);  // 26
  ADMEntryRef (*GetActiveEntry)(ADMListRef list);  // 27
  // n counts among the selected entries, not among the whole list. If just the third and fifth
  // entries are selected, the second selected one is the fifth. Deselecting entries while looping
  // shrinks the set, so collect the references first.
  ADMEntryRef (*IndexSelectedEntry)(ADMListRef list, int32_t n);  // 28
  int32_t (*NumberOfEntries)(ADMListRef list);  // 29
  int32_t (*NumberOfSelectedEntries)(ADMListRef list);  // 30
  void (*SetMask)(ADMListRef list, uint32_t value);  // 31
  uint32_t (*GetMask)(ADMListRef list);  // 32
  void (*SetNotifierData)(ADMListRef list, intptr_t value);  // 33
  intptr_t (*GetNotifierData)(ADMListRef list);  // 34
  void (*SetBackgroundColor)(ADMListRef list, int32_t color);  // 35
  void (*SelectByText)(ADMListRef list, const char* text);  // 36
  void (*SelectByTextW)(ADMListRef list, const char16_t* text);  // 37
  ADMEntryRef (*FindEntryW)(ADMListRef list, const char16_t* text);  // 38
  int32_t (*GetScrollPosition)(ADMListRef list);  // 39
  // The caller decides by the last argument whether the position is clamped. That matters when a
  // position saved with GetScrollPosition is put back after the list was refilled with fewer
  // entries.
  void (*SetScrollPosition)(ADMListRef list, int32_t position, ADMBoolean clamp);  // 40
};
static_assert(sizeof(ADMListSuite) == 41 * sizeof(void*));

// QXDM/ImplWin/ADMImagesuite: 16 positions.
struct ADMImageSuite {
  // Record the width and height passed here: GetWidth, GetHeight, GetByteWidth and GetBitsPerPixel
  // are placeholders, so the image cannot be asked for them later. The caller ends the image's
  // life with Destroy.
  ADMImageRef (*Create)(int32_t width, int32_t height, int32_t options);  // 0
  void (*Destroy)(ADMImageRef image);  // 1
  ADMNotImplProc GetWidth;  // 2
  ADMNotImplProc GetHeight;  // 3
  ADMNotImplProc GetByteWidth;  // 4
  ADMNotImplProc GetBitsPerPixel;  // 5
  // Returns an untyped pointer, so the caller must know the pixel layout and cast accordingly.
  // Pair each call with EndPixelAccess, on early returns as well, and do not use the pointer after
  // that.
  void* (*BeginPixelAccess)(ADMImageRef image);  // 6
  void (*EndPixelAccess)(ADMImageRef image);  // 7
  ADMNotImplProc BeginADMDrawer;  // 8
  ADMNotImplProc EndADMDrawer;  // 9
  ADMNotImplProc BeginAGMImageAccess;  // 10
  ADMNotImplProc EndAGMImageAccess;  // 11
  ADMNotImplProc GetPixel;  // 12
  ADMNotImplProc SetPixel;  // 13
  ADMNotImplProc CreateBitmap;  // 14
  ADMNotImplProc CreateOffscreen;  // 15
};
static_assert(sizeof(ADMImageSuite) == 16 * sizeof(void*));

// QXDM/ImplWin/ADMIconSuite: 9 positions.
struct ADMIconSuite {
  // The name comes before the picture ID here, the reverse of SetPictureID in ADMItemSuite. The
  // index is a further number after the ID, so the two int32_t arguments are easy to swap
  // unnoticed.
  ADMIconRef (*GetFromResource)(HostPluginRef plugin, const char* name, int32_t pictureID,
                                int32_t index);  // 0
  ADMNotImplProc Create;  // 1
  ADMNotImplProc Destroy;  // 2
  ADMNotImplProc GetType;  // 3
  // Width and height can be read for icons, which lets a draw procedure place them itself.
  // DrawIconCentered does without this by taking the enclosing rectangle.
  int32_t (*GetWidth)(ADMIconRef icon);  // 4
  int32_t (*GetHeight)(ADMIconRef icon);  // 5
  ADMNotImplProc GetData;  // 6
  ADMNotImplProc IsFromResource;  // 7
  ADMNotImplProc CreateFromImage;  // 8
};
static_assert(sizeof(ADMIconSuite) == 9 * sizeof(void*));

// QXDM/ImplWin/ADMTrackerSuite: 12 positions.
struct ADMTrackerSuite {
  // A tracker is handed to the track procedures of dialogs, items and entries; these operations
  // read the event from it. The point goes into a structure of the caller, the other queries
  // return their value directly.
  void (*GetPoint)(ADMTrackerRef tracker, ADMPoint* point);  // 0
  int32_t (*GetAction)(ADMTrackerRef tracker);  // 1
  uint32_t (*GetModifiers)(ADMTrackerRef tracker);  // 2
  ADMBoolean (*TestAction)(ADMTrackerRef tracker, int32_t action);  // 3
  // Returns a uint32_t, not an ADMBoolean like TestAction. Compare it with 0 and not with 1, and
  // do not store it in a byte, where a value of 0x100 would turn into 0.
  uint32_t (*TestModifier)(ADMTrackerRef tracker, uint32_t modifiers);  // 4
  // Subtract times as unsigned 32-bit numbers, so that a difference stays right across a wrap: 5
  // minus 0xFFFFFFFB gives 10. Comparing two times directly with less-than fails there.
  uint32_t (*GetTime)(ADMTrackerRef tracker);  // 5
  void (*Abort)(ADMTrackerRef tracker);  // 6
  int32_t (*GetMouseState)(ADMTrackerRef tracker);  // 7
  ADMNotImplProc ReleaseMouseCapture;  // 8
  // A virtual key names a key, not a character: in Win32 both a and A come from key 0x41.
  // GetCharacter is a placeholder, so telling them apart needs the modifiers as well.
  uint8_t (*GetVirtualKey)(ADMTrackerRef tracker);  // 9
  ADMNotImplProc GetCharacter;  // 10
  ADMNotImplProc GetKeysState;  // 11
};
static_assert(sizeof(ADMTrackerSuite) == 12 * sizeof(void*));

// QXDM/ImplWin/ADMWinHostSuite: 11 positions.
struct ADMWinHostSuite {
  ADMNotImplProc HandleADMMessage;  // 0
  ADMNotImplProc GetCurrentOwnerWindow;  // 1
  ADMNotImplProc IsADMMessage;  // 2
  // The one operation of this table that is offered; the other ten positions are placeholders, the
  // matching setter among them.
  HWND (*GetPlatformAppWindow)();  // 3
  ADMNotImplProc SetPlatformAppWindow;  // 4
  ADMNotImplProc GetModalMessageProc;  // 5
  ADMNotImplProc SetModalMessageProc;  // 6
  ADMNotImplProc GetTextFocusChangedProc;  // 7
  ADMNotImplProc SetTextFocusChangedProc;  // 8
  ADMNotImplProc SetHWNDOptimizationMode;  // 9
  ADMNotImplProc AllowHWNDOptimizationForDialog;  // 10
};
static_assert(sizeof(ADMWinHostSuite) == 11 * sizeof(void*));

// The first seven pointers and the tables behind them are not const, so assigning a pointer or a
// single member changes the operation for each caller in the module that goes through it. Code
// that swaps one in must put the old value back.
extern ADMBasicSuite* admBasicSuite;
extern ADMDialogSuite* admDialogSuite;
extern ADMItemSuite* admItemSuite;
extern ADMDrawerSuite* admDrawerSuite;
extern ADMEntrySuite* admEntrySuite;
extern ADMListSuite* admListSuite;
extern ADMIconSuite* admIconSuite;
// Here both the pointer and the table are const. A const variable at namespace scope has internal
// linkage unless declared extern, so the source file that defines it must see this declaration
// first; otherwise users of the pointer fail to link.
extern const ADMImageSuite* const admImageSuite;
extern const ADMTrackerSuite* const admTrackerSuite;
extern const ADMNotifierSuite* const admNotifierSuite;

namespace QXDM {
// The WinHost table has no module-wide pointer; tests and the host side reach it here.
const ADMWinHostSuite& winHostSuiteTable();
}  // namespace QXDM
