// The eleven ADM suites: tables of operations in the order that the ADM interface fixes.
// Code of the module reaches them through the module-wide pointers below; the tables are
// never published to the host. A position that the dialog manager does not offer holds an
// entry that throws QXDMNotImpl. Entries typed ADMPendingProc are operations whose owning
// parts of the dialog manager are not in the module yet: they are null.
#pragma once

#include <cstdint>

#include "QXDM/ADMTypes.h"

// QXDM/ImplWin/ADMBasicSuite: 67 positions.
struct ADMBasicSuite {
  ADMErr (*GetIndexString)(HostPluginRef plugin, int32_t stringID, int32_t index, char* buffer, int32_t capacity);  // 0
  ADMErr (*GetIndexStringW)(HostPluginRef plugin, int32_t stringID, int32_t index, char16_t* buffer, int32_t capacity);  // 1
  void (*Beep)();  // 2
  void (*ErrorAlert)(const char* text);  // 3
  void (*ErrorAlertW)(const char16_t* text);  // 4
  void (*MessageAlert)(const char* text);  // 5
  void (*MessageAlertW)(const char16_t* text);  // 6
  int32_t (*QuestionAlert)(const char* text);  // 7
  int32_t (*QuestionAlertW)(const char16_t* text);  // 8
  int32_t (*YesNoAlert)(const char* text);  // 9
  int32_t (*YesNoAlertW)(const char16_t* text);  // 10
  ADMNotImplProc GetScreenDimensions;  // 11
  ADMNotImplProc EnableToolTips;  // 12
  ADMNotImplProc AreToolTipsEnabled;  // 13
  void (*ValueToString)(float value, char* text, int32_t capacity, int32_t units, int32_t precision, ADMBoolean appendUnits);  // 14
  void (*RealValueToString)(double value, char* text, int32_t capacity, int32_t units, int32_t precision, ADMBoolean appendUnits);  // 15
  void (*ValueToStringW)(float value, char16_t* text, int32_t capacity, int32_t units, int32_t precision, ADMBoolean appendUnits);  // 16
  void (*RealValueToStringW)(double value, char16_t* text, int32_t capacity, int32_t units, int32_t precision, ADMBoolean appendUnits);  // 17
  ADMBoolean (*StringToValue)(const char* text, float* value, int32_t units);  // 18
  ADMBoolean (*StringToValueW)(const char16_t* text, float* value, int32_t units);  // 19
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
  ADMPendingProc SetPlatformCursor;  // 48
  ADMNotImplProc PluginAboutBox;  // 49
  ADMNotImplProc PluginAboutBoxW;  // 50
  ADMNotImplProc SetAlertButtonText;  // 51
  ADMNotImplProc SetAlertButtonTextW;  // 52
  ADMNotImplProc ShowToolTip;  // 53
  ADMNotImplProc ShowToolTipW;  // 54
  ADMNotImplProc HideToolTip;  // 55
  ADMPendingProc CreateMenu;  // 56
  ADMPendingProc DisplayMenu;  // 57
  ADMPendingProc DestroyMenu;  // 58
  ADMNotImplProc GetLastADMError;  // 59
  ADMBoolean (*ADMColorToRGB)(int32_t color, ADMRGBColor* rgb);  // 60
  ADMNotImplProc SetAppFPS;  // 61
  ADMNotImplProc GetAppFPS;  // 62
  ADMNotImplProc LightweightErrorAlert;  // 63
  ADMNotImplProc LightweightErrorAlertW;  // 64
  ADMNotImplProc LookUpZString;  // 65
  ADMNotImplProc LookUpZStringW;  // 66
};
static_assert(sizeof(ADMBasicSuite) == 67 * sizeof(void*));

// QXDM/ImplWin/ADMDialogSuite: 118 positions.
struct ADMDialogSuite {
  ADMPendingProc Create;  // 0
  ADMPendingProc Modal;  // 1
  ADMNotImplProc PopupModal;  // 2
  ADMNotImplProc DisplayAsModal;  // 3
  ADMPendingProc Destroy;  // 4
  ADMPendingProc SetDrawProc;  // 5
  ADMPendingProc GetDrawProc;  // 6
  ADMPendingProc DefaultDraw;  // 7
  ADMPendingProc SetTrackProc;  // 8
  ADMPendingProc GetTrackProc;  // 9
  ADMPendingProc DefaultTrack;  // 10
  ADMPendingProc SetMask;  // 11
  ADMPendingProc GetMask;  // 12
  ADMPendingProc SetNotifyProc;  // 13
  ADMPendingProc GetNotifyProc;  // 14
  ADMPendingProc DefaultNotify;  // 15
  ADMPendingProc SendNotify;  // 16
  ADMPendingProc SetNotifierData;  // 17
  ADMPendingProc GetNotifierData;  // 18
  ADMPendingProc SetDestroyProc;  // 19
  ADMPendingProc GetDestroyProc;  // 20
  ADMNotImplProc CreateTimer;  // 21
  ADMNotImplProc AbortTimer;  // 22
  ADMPendingProc SetUserData;  // 23
  ADMPendingProc GetUserData;  // 24
  ADMNotImplProc GetDialogName;  // 25
  ADMNotImplProc GetID;  // 26
  ADMPendingProc GetPluginRef;  // 27
  ADMPendingProc GetWindowRef;  // 28
  ADMNotImplProc SetDialogStyle;  // 29
  ADMPendingProc GetDialogStyle;  // 30
  ADMPendingProc Show;  // 31
  ADMPendingProc IsVisible;  // 32
  ADMNotImplProc IsDialogTabHidden;  // 33
  ADMPendingProc Enable;  // 34
  ADMPendingProc IsEnabled;  // 35
  ADMPendingProc Activate;  // 36
  ADMPendingProc IsActive;  // 37
  ADMPendingProc SetLocalRect;  // 38
  ADMPendingProc GetLocalRect;  // 39
  ADMPendingProc SetBoundsRect;  // 40
  ADMPendingProc GetBoundsRect;  // 41
  ADMNotImplProc GetMainViewRect;  // 42
  ADMPendingProc Move;  // 43
  ADMNotImplProc Size;  // 44
  ADMNotImplProc SetPreferredSizes;  // 45
  ADMNotImplProc GetPreferredSizes;  // 46
  ADMNotImplProc SetToolbarSizeForMode;  // 47
  ADMNotImplProc GetToolbarSizeForMode;  // 48
  ADMNotImplProc LocalToScreenPoint;  // 49
  ADMNotImplProc ScreenToLocalPoint;  // 50
  ADMNotImplProc LocalToScreenRect;  // 51
  ADMNotImplProc ScreenToLocalRect;  // 52
  ADMPendingProc Invalidate;  // 53
  ADMPendingProc InvalidateRect;  // 54
  ADMPendingProc Update;  // 55
  ADMPendingProc SetCursorID;  // 56
  ADMPendingProc GetCursorID;  // 57
  ADMPendingProc SetFont;  // 58
  ADMPendingProc GetFont;  // 59
  ADMPendingProc SetText;  // 60
  ADMPendingProc SetTextW;  // 61
  ADMPendingProc GetText;  // 62
  ADMPendingProc GetTextW;  // 63
  ADMPendingProc GetTextLength;  // 64
  ADMPendingProc GetTextLengthW;  // 65
  ADMPendingProc SetMinWidth;  // 66
  ADMPendingProc GetMinWidth;  // 67
  ADMPendingProc SetMinHeight;  // 68
  ADMPendingProc GetMinHeight;  // 69
  ADMPendingProc SetMaxWidth;  // 70
  ADMPendingProc GetMaxWidth;  // 71
  ADMPendingProc SetMaxHeight;  // 72
  ADMPendingProc GetMaxHeight;  // 73
  ADMNotImplProc SetHorizontalIncrement;  // 74
  ADMNotImplProc GetHorizontalIncrement;  // 75
  ADMPendingProc SetVerticalIncrement;  // 76
  ADMPendingProc GetVerticalIncrement;  // 77
  ADMPendingProc GetItem;  // 78
  ADMPendingProc CreateItem;  // 79
  ADMPendingProc DestroyItem;  // 80
  ADMPendingProc GetNextItem;  // 81
  ADMNotImplProc GetPreviousItem;  // 82
  ADMPendingProc SetDefaultItemID;  // 83
  ADMPendingProc GetDefaultItemID;  // 84
  ADMPendingProc SetCancelItemID;  // 85
  ADMPendingProc GetCancelItemID;  // 86
  ADMPendingProc EndModal;  // 87
  ADMNotImplProc RegisterItemType;  // 88
  ADMNotImplProc UnregisterItemType;  // 89
  ADMNotImplProc LoadToolTips;  // 90
  ADMNotImplProc IsCollapsed;  // 91
  ADMNotImplProc CreateGroupInDialog;  // 92
  ADMNotImplProc SetWindowRef;  // 93
  ADMNotImplProc SetDialogName;  // 94
  ADMNotImplProc IsDialogContextHidden;  // 95
  ADMPendingProc SetUpdateEnabled;  // 96
  ADMPendingProc IsUpdateEnabled;  // 97
  ADMNotImplProc SetForcedOnScreen;  // 98
  ADMNotImplProc IsForcedOnScreen;  // 99
  ADMPendingProc DisplayAsPopupModal;  // 100
  ADMPendingProc CreateNestedItem;  // 101
  ADMNotImplProc DoneAdjustingFocusOrder;  // 102
  ADMNotImplProc BeginAdjustingFocusOrder;  // 103
  ADMNotImplProc FirstItem;  // 104
  ADMNotImplProc LastItem;  // 105
  ADMPendingProc SetPanelIcon;  // 106
  ADMNotImplProc SetToolbarIcon;  // 107
  ADMNotImplProc SetToolbarMode;  // 108
  ADMNotImplProc GetToolbarMode;  // 109
  ADMPendingProc SetPanelValueB;  // 110
  ADMPendingProc GetPanelValueB;  // 111
  ADMPendingProc SetPanelValueA;  // 112
  ADMPendingProc GetPanelValueA;  // 113
  ADMPendingProc SetPanelVisibilityProc;  // 114
  ADMPendingProc GetPanelFlyoutMenu;  // 115
  ADMPendingProc GetFlyoutMenuProc;  // 116
  ADMPendingProc SetFlyoutMenuProc;  // 117
};
static_assert(sizeof(ADMDialogSuite) == 118 * sizeof(void*));

// QXDM/ImplWin/ADMItemSuite: 163 positions.
struct ADMItemSuite {
  ADMPendingProc Create;  // 0
  ADMPendingProc Destroy;  // 1
  ADMPendingProc SetDrawProc;  // 2
  ADMPendingProc GetDrawProc;  // 3
  ADMPendingProc DefaultDraw;  // 4
  ADMPendingProc SetTrackProc;  // 5
  ADMPendingProc GetTrackProc;  // 6
  ADMPendingProc DefaultTrack;  // 7
  ADMPendingProc SetMask;  // 8
  ADMPendingProc GetMask;  // 9
  ADMPendingProc SetNotifyProc;  // 10
  ADMPendingProc GetNotifyProc;  // 11
  ADMPendingProc DefaultNotify;  // 12
  ADMPendingProc SendNotify;  // 13
  ADMPendingProc SetNotifierData;  // 14
  ADMPendingProc GetNotifierData;  // 15
  ADMPendingProc SetDestroyProc;  // 16
  ADMPendingProc GetDestroyProc;  // 17
  ADMPendingProc CreateTimer;  // 18
  ADMPendingProc AbortTimer;  // 19
  ADMPendingProc SetUserData;  // 20
  ADMPendingProc GetUserData;  // 21
  ADMPendingProc GetID;  // 22
  ADMPendingProc GetDialog;  // 23
  ADMPendingProc GetWindowRef;  // 24
  ADMPendingProc GetList;  // 25
  ADMNotImplProc GetChildItem;  // 26
  ADMNotImplProc SetPluginRef;  // 27
  ADMPendingProc GetPluginRef;  // 28
  ADMNotImplProc SetItemType;  // 29
  ADMPendingProc GetItemType;  // 30
  ADMPendingProc SetItemStyle;  // 31
  ADMPendingProc GetItemStyle;  // 32
  ADMPendingProc Show;  // 33
  ADMPendingProc IsVisible;  // 34
  ADMPendingProc Enable;  // 35
  ADMPendingProc IsEnabled;  // 36
  ADMPendingProc Activate;  // 37
  ADMPendingProc IsActive;  // 38
  ADMPendingProc Known;  // 39
  ADMPendingProc IsKnown;  // 40
  ADMPendingProc SetLocalRect;  // 41
  ADMPendingProc GetLocalRect;  // 42
  ADMPendingProc SetBoundsRect;  // 43
  ADMPendingProc GetBoundsRect;  // 44
  ADMPendingProc GetBestSize;  // 45
  ADMNotImplProc Move;  // 46
  ADMNotImplProc Size;  // 47
  ADMNotImplProc LocalToScreenPoint;  // 48
  ADMNotImplProc ScreenToLocalPoint;  // 49
  ADMPendingProc LocalToScreenRect;  // 50
  ADMNotImplProc ScreenToLocalRect;  // 51
  ADMPendingProc Invalidate;  // 52
  ADMPendingProc InvalidateRect;  // 53
  ADMPendingProc Update;  // 54
  ADMPendingProc SetCursorID;  // 55
  ADMPendingProc GetCursorID;  // 56
  ADMPendingProc SetPictureID;  // 57
  ADMPendingProc GetPictureID;  // 58
  ADMPendingProc SetSelectedPictureID;  // 59
  ADMPendingProc GetSelectedPictureID;  // 60
  ADMPendingProc SetDisabledPictureID;  // 61
  ADMPendingProc GetDisabledPictureID;  // 62
  ADMPendingProc SetTipString;  // 63
  ADMPendingProc SetTipStringW;  // 64
  ADMNotImplProc GetTipString;  // 65
  ADMNotImplProc GetTipStringW;  // 66
  ADMNotImplProc GetTipStringLength;  // 67
  ADMNotImplProc GetTipStringLengthW;  // 68
  ADMPendingProc EnableTip;  // 69
  ADMPendingProc IsTipEnabled;  // 70
  ADMNotImplProc ShowToolTip;  // 71
  ADMNotImplProc HideToolTip;  // 72
  ADMPendingProc SetFont;  // 73
  ADMPendingProc GetFont;  // 74
  ADMPendingProc SetText;  // 75
  ADMPendingProc SetTextW;  // 76
  ADMPendingProc GetText;  // 77
  ADMPendingProc GetTextW;  // 78
  ADMPendingProc GetTextLength;  // 79
  ADMPendingProc GetTextLengthW;  // 80
  ADMPendingProc SetMaxTextLength;  // 81
  ADMPendingProc GetMaxTextLength;  // 82
  ADMPendingProc SelectAll;  // 83
  ADMNotImplProc SetSelectionRange;  // 84
  ADMNotImplProc GetSelectionRange;  // 85
  ADMPendingProc SetJustify;  // 86
  ADMPendingProc GetJustify;  // 87
  ADMPendingProc SetUnits;  // 88
  ADMPendingProc GetUnits;  // 89
  ADMPendingProc SetPrecision;  // 90
  ADMPendingProc GetPrecision;  // 91
  ADMPendingProc SetBooleanValue;  // 92
  ADMPendingProc GetBooleanValue;  // 93
  ADMPendingProc SetIntValue;  // 94
  ADMPendingProc GetIntValue;  // 95
  ADMNotImplProc SetFixedValue;  // 96
  ADMNotImplProc GetFixedValue;  // 97
  ADMPendingProc SetFloatValue;  // 98
  ADMPendingProc GetFloatValue;  // 99
  ADMPendingProc SetRealValue;  // 100
  ADMPendingProc GetRealValue;  // 101
  ADMPendingProc SetMinIntValue;  // 102
  ADMPendingProc GetMinIntValue;  // 103
  ADMNotImplProc SetMinFixedValue;  // 104
  ADMNotImplProc GetMinFixedValue;  // 105
  ADMPendingProc SetMaxIntValue;  // 106
  ADMPendingProc GetMaxIntValue;  // 107
  ADMPendingProc SetMinFloatValue;  // 108
  ADMPendingProc GetMinFloatValue;  // 109
  ADMNotImplProc SetMaxFixedValue;  // 110
  ADMNotImplProc GetMaxFixedValue;  // 111
  ADMPendingProc SetMaxFloatValue;  // 112
  ADMPendingProc GetMaxFloatValue;  // 113
  ADMPendingProc SetSmallIncrement;  // 114
  ADMPendingProc GetSmallIncrement;  // 115
  ADMPendingProc SetLargeIncrement;  // 116
  ADMPendingProc GetLargeIncrement;  // 117
  ADMPendingProc SetAllowUnits;  // 118
  ADMPendingProc GetAllowUnits;  // 119
  ADMPendingProc SetAllowMath;  // 120
  ADMPendingProc GetAllowMath;  // 121
  ADMPendingProc SetFloatToTextProc;  // 122
  ADMPendingProc GetFloatToTextProc;  // 123
  ADMPendingProc DefaultFloatToText;  // 124
  ADMPendingProc DefaultFloatToTextW;  // 125
  ADMPendingProc SetTextToFloatProc;  // 126
  ADMPendingProc GetTextToFloatProc;  // 127
  ADMPendingProc DefaultTextToFloat;  // 128
  ADMPendingProc DefaultTextToFloatW;  // 129
  ADMPendingProc ShowUnits;  // 130
  ADMPendingProc GetShowUnits;  // 131
  ADMNotImplProc WasPercentageChange;  // 132
  ADMNotImplProc GetHierarchyList;  // 133
  ADMPendingProc AddItem;  // 134
  ADMPendingProc RemoveItem;  // 135
  ADMPendingProc SetPicture;  // 136
  ADMPendingProc GetPicture;  // 137
  ADMPendingProc SetSelectedPicture;  // 138
  ADMPendingProc GetSelectedPicture;  // 139
  ADMPendingProc SetDisabledPicture;  // 140
  ADMPendingProc GetDisabledPicture;  // 141
  ADMNotImplProc SetPopupDialog;  // 142
  ADMNotImplProc GetPopupDialog;  // 143
  ADMNotImplProc SetForeColor;  // 144
  ADMNotImplProc GetForeColor;  // 145
  ADMNotImplProc SetBackColor;  // 146
  ADMNotImplProc GetBackColor;  // 147
  ADMPendingProc SetRolloverPictureID;  // 148
  ADMPendingProc GetRolloverPictureID;  // 149
  ADMPendingProc SetRolloverPicture;  // 150
  ADMPendingProc GetRolloverPicture;  // 151
  ADMPendingProc SetRolloverFlag;  // 152
  ADMPendingProc GetRolloverFlag;  // 153
  ADMNotImplProc SetInRollOverState;  // 154
  ADMNotImplProc IsInRollOverState;  // 155
  ADMNotImplProc IgnoreForceRoman;  // 156
  ADMNotImplProc SetWantsFocus;  // 157
  ADMNotImplProc GetWantsFocus;  // 158
  ADMNotImplProc SetNextFocus;  // 159
  ADMNotImplProc SetFirstFocus;  // 160
  ADMNotImplProc MoveFocusItem;  // 161
  ADMPendingProc PlaceAfter;  // 162
};
static_assert(sizeof(ADMItemSuite) == 163 * sizeof(void*));

// QXDM/ImplCommon/ADMNotifierSuite: 5 positions.
struct ADMNotifierSuite {
  ADMItemRef (*GetItem)(ADMNotifierRef notifier);  // 0
  ADMDialogRef (*GetDialog)(ADMNotifierRef notifier);  // 1
  ADMBoolean (*IsNotifierType)(ADMNotifierRef notifier, const char* type);  // 2
  void (*GetNotifierType)(ADMNotifierRef notifier, char* buffer, int32_t capacity);  // 3
  ADMNotImplProc SkipNextClipboardOperation;  // 4
};
static_assert(sizeof(ADMNotifierSuite) == 5 * sizeof(void*));

// QXDM/ImplWin/ADMDrawerSuite: 73 positions. The system headers map DrawText onto its
// wide form; the members keep their ADM names.
#pragma push_macro("DrawText")
#undef DrawText
struct ADMDrawerSuite {
  ADMNotImplProc GetPortRef;  // 0
  void (*Clear)(ADMDrawerRef drawer);  // 1
  void (*GetBoundsRect)(ADMDrawerRef drawer, ADMRect* rect);  // 2
  void (*GetClipRect)(ADMDrawerRef drawer, ADMRect* rect);  // 3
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
  Gdiplus::Graphics* (*GetGraphics)(ADMDrawerRef drawer);  // 35
  ADMNotImplProc DrawAGMImage;  // 36
  void (*DrawResPicture)(ADMDrawerRef drawer, HostPluginRef plugin, int32_t pictureID, const ADMPoint* point);  // 37
  void (*DrawResPictureCentered)(ADMDrawerRef drawer, HostPluginRef plugin, int32_t pictureID, const ADMRect* rect);  // 38
  ADMNotImplProc DrawRecoloredResPicture;  // 39
  ADMNotImplProc DrawRecoloredResPictureCentered;  // 40
  ADMPendingProc DrawIcon;  // 41
  ADMPendingProc DrawIconCentered;  // 42
  ADMNotImplProc DrawRecoloredIcon;  // 43
  ADMNotImplProc DrawRecoloredIconCentered;  // 44
  ADMNotImplProc GetResPictureBounds;  // 45
  int32_t (*GetTextWidth)(ADMDrawerRef drawer, const char* text);  // 46
  int32_t (*GetTextWidthW)(ADMDrawerRef drawer, const char16_t* text);  // 47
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
  ADMDrawerRef (*Create)(HWND port, const ADMRect* bounds, int32_t font);  // 61
  void (*Destroy)(ADMDrawerRef drawer);  // 62
  ADMPendingProc DrawADMImage;  // 63
  ADMNotImplProc DrawADMImageCentered;  // 64
  HWND (*GetWindowPort)(HWND window);  // 65
  void (*ReleaseWindowPort)(HWND window, HWND port);  // 66
  void (*GetFontInfoForFont)(int32_t font, ADMFontInfo* info);  // 67
  void (*DrawTextInABox)(ADMDrawerRef drawer, const ADMRect* rect, const char* text);  // 68
  void (*DrawTextInABoxW)(ADMDrawerRef drawer, const ADMRect* rect, const char16_t* text);  // 69
  ADMNotImplProc GetUpdateRect;  // 70
  int16_t (*GetTextRectHeight)(ADMDrawerRef drawer, int16_t width, const char* text);  // 71
  int16_t (*GetTextRectHeightW)(ADMDrawerRef drawer, int16_t width, const char16_t* text);  // 72
};
static_assert(sizeof(ADMDrawerSuite) == 73 * sizeof(void*));
#pragma pop_macro("DrawText")

// QXDM/ImplWin/ADMEntrySuite: 60 positions.
struct ADMEntrySuite {
  ADMNotImplProc Create;  // 0
  ADMPendingProc Destroy;  // 1
  ADMPendingProc DefaultDraw;  // 2
  ADMPendingProc DefaultTrack;  // 3
  ADMPendingProc DefaultNotify;  // 4
  ADMPendingProc SendNotify;  // 5
  ADMPendingProc GetIndex;  // 6
  ADMPendingProc GetList;  // 7
  ADMPendingProc SetID;  // 8
  ADMPendingProc GetID;  // 9
  ADMPendingProc SetUserData;  // 10
  ADMPendingProc GetUserData;  // 11
  ADMPendingProc Select;  // 12
  ADMPendingProc IsSelected;  // 13
  ADMPendingProc MakeInBounds;  // 14
  ADMPendingProc IsInBounds;  // 15
  ADMPendingProc Enable;  // 16
  ADMPendingProc IsEnabled;  // 17
  ADMPendingProc Activate;  // 18
  ADMPendingProc IsActive;  // 19
  ADMPendingProc Check;  // 20
  ADMPendingProc IsChecked;  // 21
  ADMPendingProc MakeSeparator;  // 22
  ADMPendingProc IsSeparator;  // 23
  ADMPendingProc GetLocalRect;  // 24
  ADMPendingProc GetBoundsRect;  // 25
  ADMNotImplProc LocalToScreenPoint;  // 26
  ADMNotImplProc ScreenToLocalPoint;  // 27
  ADMNotImplProc LocalToScreenRect;  // 28
  ADMNotImplProc ScreenToLocalRect;  // 29
  ADMPendingProc Invalidate;  // 30
  ADMNotImplProc InvalidateRect;  // 31
  ADMNotImplProc Update;  // 32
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
  ADMPendingProc SetText;  // 45
  ADMPendingProc SetTextW;  // 46
  ADMPendingProc GetText;  // 47
  ADMPendingProc GetTextW;  // 48
  ADMPendingProc GetTextLength;  // 49
  ADMPendingProc GetTextLengthW;  // 50
  ADMNotImplProc CreateTimer;  // 51
  ADMNotImplProc AbortTimer;  // 52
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
  ADMPendingProc SetMenuID;  // 0
  ADMNotImplProc GetMenuID;  // 1
  ADMPendingProc GetItem;  // 2
  ADMPendingProc SetUserData;  // 3
  ADMPendingProc GetUserData;  // 4
  ADMPendingProc SetInitProc;  // 5
  ADMPendingProc GetInitProc;  // 6
  ADMPendingProc SetDrawProc;  // 7
  ADMPendingProc GetDrawProc;  // 8
  ADMPendingProc SetTrackProc;  // 9
  ADMPendingProc GetTrackProc;  // 10
  ADMPendingProc SetNotifyProc;  // 11
  ADMPendingProc GetNotifyProc;  // 12
  ADMPendingProc SetDestroyProc;  // 13
  ADMPendingProc GetDestroyProc;  // 14
  ADMPendingProc SetEntryWidth;  // 15
  ADMPendingProc GetEntryWidth;  // 16
  ADMPendingProc SetEntryHeight;  // 17
  ADMPendingProc GetEntryHeight;  // 18
  ADMNotImplProc SetEntryTextRect;  // 19
  ADMNotImplProc GetEntryTextRect;  // 20
  ADMPendingProc InsertEntry;  // 21
  ADMPendingProc RemoveEntry;  // 22
  ADMPendingProc GetEntry;  // 23
  ADMPendingProc IndexEntry;  // 24
  ADMPendingProc FindEntry;  // 25
  ADMPendingProc PickEntry;  // 26
  ADMPendingProc GetActiveEntry;  // 27
  ADMPendingProc IndexSelectedEntry;  // 28
  ADMPendingProc NumberOfEntries;  // 29
  ADMPendingProc NumberOfSelectedEntries;  // 30
  ADMPendingProc SetMask;  // 31
  ADMPendingProc GetMask;  // 32
  ADMPendingProc SetNotifierData;  // 33
  ADMPendingProc GetNotifierData;  // 34
  ADMPendingProc SetBackgroundColor;  // 35
  ADMPendingProc SelectByText;  // 36
  ADMPendingProc SelectByTextW;  // 37
  ADMPendingProc FindEntryW;  // 38
  ADMPendingProc GetScrollPosition;  // 39
  ADMPendingProc SetScrollPosition;  // 40
};
static_assert(sizeof(ADMListSuite) == 41 * sizeof(void*));

// QXDM/ImplWin/ADMImagesuite: 16 positions.
struct ADMImageSuite {
  ADMPendingProc Create;  // 0
  ADMPendingProc Destroy;  // 1
  ADMNotImplProc GetWidth;  // 2
  ADMNotImplProc GetHeight;  // 3
  ADMNotImplProc GetByteWidth;  // 4
  ADMNotImplProc GetBitsPerPixel;  // 5
  ADMPendingProc BeginPixelAccess;  // 6
  ADMPendingProc EndPixelAccess;  // 7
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
  ADMPendingProc GetFromResource;  // 0
  ADMNotImplProc Create;  // 1
  ADMNotImplProc Destroy;  // 2
  ADMNotImplProc GetType;  // 3
  ADMPendingProc GetWidth;  // 4
  ADMPendingProc GetHeight;  // 5
  ADMNotImplProc GetData;  // 6
  ADMNotImplProc IsFromResource;  // 7
  ADMNotImplProc CreateFromImage;  // 8
};
static_assert(sizeof(ADMIconSuite) == 9 * sizeof(void*));

// QXDM/ImplWin/ADMTrackerSuite: 12 positions.
struct ADMTrackerSuite {
  void (*GetPoint)(ADMTrackerRef tracker, ADMPoint* point);  // 0
  int32_t (*GetAction)(ADMTrackerRef tracker);  // 1
  uint32_t (*GetModifiers)(ADMTrackerRef tracker);  // 2
  ADMBoolean (*TestAction)(ADMTrackerRef tracker, int32_t action);  // 3
  uint32_t (*TestModifier)(ADMTrackerRef tracker, uint32_t modifiers);  // 4
  uint32_t (*GetTime)(ADMTrackerRef tracker);  // 5
  void (*Abort)(ADMTrackerRef tracker);  // 6
  int32_t (*GetMouseState)(ADMTrackerRef tracker);  // 7
  ADMNotImplProc ReleaseMouseCapture;  // 8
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

extern ADMBasicSuite* admBasicSuite;
extern ADMDialogSuite* admDialogSuite;
extern ADMItemSuite* admItemSuite;
extern ADMDrawerSuite* admDrawerSuite;
extern ADMEntrySuite* admEntrySuite;
extern ADMListSuite* admListSuite;
extern ADMIconSuite* admIconSuite;
extern const ADMImageSuite* const admImageSuite;
extern const ADMTrackerSuite* const admTrackerSuite;
extern const ADMNotifierSuite* const admNotifierSuite;

namespace QXDM {
// The WinHost table has no module-wide pointer; tests and the host side reach it here.
const ADMWinHostSuite& winHostSuiteTable();
}  // namespace QXDM
