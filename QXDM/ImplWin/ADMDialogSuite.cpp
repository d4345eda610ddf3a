// The ADM Dialog suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"


namespace {

// ---- positions not offered
[[noreturn]] void PopupModal() { QXDM_NOT_IMPLEMENTED(PopupModal, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void DisplayAsModal() { QXDM_NOT_IMPLEMENTED(DisplayAsModal, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void CreateTimer() { QXDM_NOT_IMPLEMENTED(CreateTimer, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void AbortTimer() { QXDM_NOT_IMPLEMENTED(AbortTimer, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void GetDialogName() { QXDM_NOT_IMPLEMENTED(GetDialogName, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void GetID() { QXDM_NOT_IMPLEMENTED(GetID, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetDialogStyle() { QXDM_NOT_IMPLEMENTED(SetDialogStyle, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void IsDialogTabHidden() { QXDM_NOT_IMPLEMENTED(IsDialogTabHidden, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void GetMainViewRect() { QXDM_NOT_IMPLEMENTED(GetMainViewRect, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void Size() { QXDM_NOT_IMPLEMENTED(Size, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetPreferredSizes() { QXDM_NOT_IMPLEMENTED(SetPreferredSizes, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void GetPreferredSizes() { QXDM_NOT_IMPLEMENTED(GetPreferredSizes, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetToolbarSizeForMode() { QXDM_NOT_IMPLEMENTED(SetToolbarSizeForMode, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void GetToolbarSizeForMode() { QXDM_NOT_IMPLEMENTED(GetToolbarSizeForMode, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void LocalToScreenPoint() { QXDM_NOT_IMPLEMENTED(LocalToScreenPoint, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void ScreenToLocalPoint() { QXDM_NOT_IMPLEMENTED(ScreenToLocalPoint, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void LocalToScreenRect() { QXDM_NOT_IMPLEMENTED(LocalToScreenRect, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void ScreenToLocalRect() { QXDM_NOT_IMPLEMENTED(ScreenToLocalRect, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetHorizontalIncrement() { QXDM_NOT_IMPLEMENTED(SetHorizontalIncrement, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void GetHorizontalIncrement() { QXDM_NOT_IMPLEMENTED(GetHorizontalIncrement, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void GetPreviousItem() { QXDM_NOT_IMPLEMENTED(GetPreviousItem, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void RegisterItemType() { QXDM_NOT_IMPLEMENTED(RegisterItemType, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void UnregisterItemType() { QXDM_NOT_IMPLEMENTED(UnregisterItemType, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void LoadToolTips() { QXDM_NOT_IMPLEMENTED(LoadToolTips, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void IsCollapsed() { QXDM_NOT_IMPLEMENTED(IsCollapsed, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void CreateGroupInDialog() { QXDM_NOT_IMPLEMENTED(CreateGroupInDialog, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetWindowRef() { QXDM_NOT_IMPLEMENTED(SetWindowRef, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetDialogName() { QXDM_NOT_IMPLEMENTED(SetDialogName, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void IsDialogContextHidden() { QXDM_NOT_IMPLEMENTED(IsDialogContextHidden, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetForcedOnScreen() { QXDM_NOT_IMPLEMENTED(SetForcedOnScreen, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void IsForcedOnScreen() { QXDM_NOT_IMPLEMENTED(IsForcedOnScreen, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void DoneAdjustingFocusOrder() { QXDM_NOT_IMPLEMENTED(DoneAdjustingFocusOrder, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void BeginAdjustingFocusOrder() { QXDM_NOT_IMPLEMENTED(BeginAdjustingFocusOrder, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void FirstItem() { QXDM_NOT_IMPLEMENTED(FirstItem, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void LastItem() { QXDM_NOT_IMPLEMENTED(LastItem, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetToolbarIcon() { QXDM_NOT_IMPLEMENTED(SetToolbarIcon, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetToolbarMode() { QXDM_NOT_IMPLEMENTED(SetToolbarMode, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void GetToolbarMode() { QXDM_NOT_IMPLEMENTED(GetToolbarMode, "QXDM/ImplWin/ADMDialogSuite"); }


ADMDialogSuite sTable = {
    nullptr,  // 0
    nullptr,  // 1
    PopupModal,  // 2
    DisplayAsModal,  // 3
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
    CreateTimer,  // 21
    AbortTimer,  // 22
    nullptr,  // 23
    nullptr,  // 24
    GetDialogName,  // 25
    GetID,  // 26
    nullptr,  // 27
    nullptr,  // 28
    SetDialogStyle,  // 29
    nullptr,  // 30
    nullptr,  // 31
    nullptr,  // 32
    IsDialogTabHidden,  // 33
    nullptr,  // 34
    nullptr,  // 35
    nullptr,  // 36
    nullptr,  // 37
    nullptr,  // 38
    nullptr,  // 39
    nullptr,  // 40
    nullptr,  // 41
    GetMainViewRect,  // 42
    nullptr,  // 43
    Size,  // 44
    SetPreferredSizes,  // 45
    GetPreferredSizes,  // 46
    SetToolbarSizeForMode,  // 47
    GetToolbarSizeForMode,  // 48
    LocalToScreenPoint,  // 49
    ScreenToLocalPoint,  // 50
    LocalToScreenRect,  // 51
    ScreenToLocalRect,  // 52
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
    nullptr,  // 65
    nullptr,  // 66
    nullptr,  // 67
    nullptr,  // 68
    nullptr,  // 69
    nullptr,  // 70
    nullptr,  // 71
    nullptr,  // 72
    nullptr,  // 73
    SetHorizontalIncrement,  // 74
    GetHorizontalIncrement,  // 75
    nullptr,  // 76
    nullptr,  // 77
    nullptr,  // 78
    nullptr,  // 79
    nullptr,  // 80
    nullptr,  // 81
    GetPreviousItem,  // 82
    nullptr,  // 83
    nullptr,  // 84
    nullptr,  // 85
    nullptr,  // 86
    nullptr,  // 87
    RegisterItemType,  // 88
    UnregisterItemType,  // 89
    LoadToolTips,  // 90
    IsCollapsed,  // 91
    CreateGroupInDialog,  // 92
    SetWindowRef,  // 93
    SetDialogName,  // 94
    IsDialogContextHidden,  // 95
    nullptr,  // 96
    nullptr,  // 97
    SetForcedOnScreen,  // 98
    IsForcedOnScreen,  // 99
    nullptr,  // 100
    nullptr,  // 101
    DoneAdjustingFocusOrder,  // 102
    BeginAdjustingFocusOrder,  // 103
    FirstItem,  // 104
    LastItem,  // 105
    nullptr,  // 106
    SetToolbarIcon,  // 107
    SetToolbarMode,  // 108
    GetToolbarMode,  // 109
    nullptr,  // 110
    nullptr,  // 111
    nullptr,  // 112
    nullptr,  // 113
    nullptr,  // 114
    nullptr,  // 115
    nullptr,  // 116
    nullptr,  // 117
};

}  // namespace

ADMDialogSuite* admDialogSuite = &sTable;
