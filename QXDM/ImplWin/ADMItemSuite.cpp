// The ADM Item suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"


namespace {

// ---- positions not offered
[[noreturn]] void GetChildItem() { QXDM_NOT_IMPLEMENTED(GetChildItem, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetPluginRef() { QXDM_NOT_IMPLEMENTED(SetPluginRef, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetItemType() { QXDM_NOT_IMPLEMENTED(SetItemType, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void Move() { QXDM_NOT_IMPLEMENTED(Move, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void Size() { QXDM_NOT_IMPLEMENTED(Size, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void LocalToScreenPoint() { QXDM_NOT_IMPLEMENTED(LocalToScreenPoint, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void ScreenToLocalPoint() { QXDM_NOT_IMPLEMENTED(ScreenToLocalPoint, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void ScreenToLocalRect() { QXDM_NOT_IMPLEMENTED(ScreenToLocalRect, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetTipString() { QXDM_NOT_IMPLEMENTED(GetTipString, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetTipStringW() { QXDM_NOT_IMPLEMENTED(GetTipStringW, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetTipStringLength() { QXDM_NOT_IMPLEMENTED(GetTipStringLength, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetTipStringLengthW() { QXDM_NOT_IMPLEMENTED(GetTipStringLengthW, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void ShowToolTip() { QXDM_NOT_IMPLEMENTED(ShowToolTip, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void HideToolTip() { QXDM_NOT_IMPLEMENTED(HideToolTip, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetSelectionRange() { QXDM_NOT_IMPLEMENTED(SetSelectionRange, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetSelectionRange() { QXDM_NOT_IMPLEMENTED(GetSelectionRange, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetFixedValue() { QXDM_NOT_IMPLEMENTED(SetFixedValue, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetFixedValue() { QXDM_NOT_IMPLEMENTED(GetFixedValue, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetMinFixedValue() { QXDM_NOT_IMPLEMENTED(SetMinFixedValue, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetMinFixedValue() { QXDM_NOT_IMPLEMENTED(GetMinFixedValue, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetMaxFixedValue() { QXDM_NOT_IMPLEMENTED(SetMaxFixedValue, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetMaxFixedValue() { QXDM_NOT_IMPLEMENTED(GetMaxFixedValue, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void WasPercentageChange() { QXDM_NOT_IMPLEMENTED(WasPercentageChange, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetHierarchyList() { QXDM_NOT_IMPLEMENTED(GetHierarchyList, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetPopupDialog() { QXDM_NOT_IMPLEMENTED(SetPopupDialog, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetPopupDialog() { QXDM_NOT_IMPLEMENTED(GetPopupDialog, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetForeColor() { QXDM_NOT_IMPLEMENTED(SetForeColor, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetForeColor() { QXDM_NOT_IMPLEMENTED(GetForeColor, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetBackColor() { QXDM_NOT_IMPLEMENTED(SetBackColor, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetBackColor() { QXDM_NOT_IMPLEMENTED(GetBackColor, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetInRollOverState() { QXDM_NOT_IMPLEMENTED(SetInRollOverState, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void IsInRollOverState() { QXDM_NOT_IMPLEMENTED(IsInRollOverState, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void IgnoreForceRoman() { QXDM_NOT_IMPLEMENTED(IgnoreForceRoman, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetWantsFocus() { QXDM_NOT_IMPLEMENTED(SetWantsFocus, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void GetWantsFocus() { QXDM_NOT_IMPLEMENTED(GetWantsFocus, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetNextFocus() { QXDM_NOT_IMPLEMENTED(SetNextFocus, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetFirstFocus() { QXDM_NOT_IMPLEMENTED(SetFirstFocus, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void MoveFocusItem() { QXDM_NOT_IMPLEMENTED(MoveFocusItem, "QXDM/ImplWin/ADMItemSuite"); }


ADMItemSuite sTable = {
    nullptr,  // 0
    nullptr,  // 1
    nullptr,  // 2
    nullptr,  // 3
    nullptr,  // 4
    nullptr,  // 5
    nullptr,  // 6
    nullptr,  // 7
    nullptr,  // 8
    nullptr,  // 9
    nullptr,  // 10
    nullptr,  // 11
    nullptr,  // 12
    nullptr,  // 13
    nullptr,  // 14
    nullptr,  // 15
    nullptr,  // 16
    nullptr,  // 17
    nullptr,  // 18
    nullptr,  // 19
    nullptr,  // 20
    nullptr,  // 21
    nullptr,  // 22
    nullptr,  // 23
    nullptr,  // 24
    nullptr,  // 25
    GetChildItem,  // 26
    SetPluginRef,  // 27
    nullptr,  // 28
    SetItemType,  // 29
    nullptr,  // 30
    nullptr,  // 31
    nullptr,  // 32
    nullptr,  // 33
    nullptr,  // 34
    nullptr,  // 35
    nullptr,  // 36
    nullptr,  // 37
    nullptr,  // 38
    nullptr,  // 39
    nullptr,  // 40
    nullptr,  // 41
    nullptr,  // 42
    nullptr,  // 43
    nullptr,  // 44
    nullptr,  // 45
    Move,  // 46
    Size,  // 47
    LocalToScreenPoint,  // 48
    ScreenToLocalPoint,  // 49
    nullptr,  // 50
    ScreenToLocalRect,  // 51
    nullptr,  // 52
    nullptr,  // 53
    nullptr,  // 54
    nullptr,  // 55
    nullptr,  // 56
    nullptr,  // 57
    nullptr,  // 58
    nullptr,  // 59
    nullptr,  // 60
    nullptr,  // 61
    nullptr,  // 62
    nullptr,  // 63
    nullptr,  // 64
    GetTipString,  // 65
    GetTipStringW,  // 66
    GetTipStringLength,  // 67
    GetTipStringLengthW,  // 68
    nullptr,  // 69
    nullptr,  // 70
    ShowToolTip,  // 71
    HideToolTip,  // 72
    nullptr,  // 73
    nullptr,  // 74
    nullptr,  // 75
    nullptr,  // 76
    nullptr,  // 77
    nullptr,  // 78
    nullptr,  // 79
    nullptr,  // 80
    nullptr,  // 81
    nullptr,  // 82
    nullptr,  // 83
    SetSelectionRange,  // 84
    GetSelectionRange,  // 85
    nullptr,  // 86
    nullptr,  // 87
    nullptr,  // 88
    nullptr,  // 89
    nullptr,  // 90
    nullptr,  // 91
    nullptr,  // 92
    nullptr,  // 93
    nullptr,  // 94
    nullptr,  // 95
    SetFixedValue,  // 96
    GetFixedValue,  // 97
    nullptr,  // 98
    nullptr,  // 99
    nullptr,  // 100
    nullptr,  // 101
    nullptr,  // 102
    nullptr,  // 103
    SetMinFixedValue,  // 104
    GetMinFixedValue,  // 105
    nullptr,  // 106
    nullptr,  // 107
    nullptr,  // 108
    nullptr,  // 109
    SetMaxFixedValue,  // 110
    GetMaxFixedValue,  // 111
    nullptr,  // 112
    nullptr,  // 113
    nullptr,  // 114
    nullptr,  // 115
    nullptr,  // 116
    nullptr,  // 117
    nullptr,  // 118
    nullptr,  // 119
    nullptr,  // 120
    nullptr,  // 121
    nullptr,  // 122
    nullptr,  // 123
    nullptr,  // 124
    nullptr,  // 125
    nullptr,  // 126
    nullptr,  // 127
    nullptr,  // 128
    nullptr,  // 129
    nullptr,  // 130
    nullptr,  // 131
    WasPercentageChange,  // 132
    GetHierarchyList,  // 133
    nullptr,  // 134
    nullptr,  // 135
    nullptr,  // 136
    nullptr,  // 137
    nullptr,  // 138
    nullptr,  // 139
    nullptr,  // 140
    nullptr,  // 141
    SetPopupDialog,  // 142
    GetPopupDialog,  // 143
    SetForeColor,  // 144
    GetForeColor,  // 145
    SetBackColor,  // 146
    GetBackColor,  // 147
    nullptr,  // 148
    nullptr,  // 149
    nullptr,  // 150
    nullptr,  // 151
    nullptr,  // 152
    nullptr,  // 153
    SetInRollOverState,  // 154
    IsInRollOverState,  // 155
    IgnoreForceRoman,  // 156
    SetWantsFocus,  // 157
    GetWantsFocus,  // 158
    SetNextFocus,  // 159
    SetFirstFocus,  // 160
    MoveFocusItem,  // 161
    nullptr,  // 162
};

}  // namespace

ADMItemSuite* admItemSuite = &sTable;
