// The ADM List suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"


namespace {

// ---- positions not offered
[[noreturn]] void GetMenuID() { QXDM_NOT_IMPLEMENTED(GetMenuID, "QXDM/ImplWin/ADMListSuite"); }
[[noreturn]] void SetEntryTextRect() { QXDM_NOT_IMPLEMENTED(SetEntryTextRect, "QXDM/ImplWin/ADMListSuite"); }
[[noreturn]] void GetEntryTextRect() { QXDM_NOT_IMPLEMENTED(GetEntryTextRect, "QXDM/ImplWin/ADMListSuite"); }


ADMListSuite sTable = {
    nullptr,  // 0
    GetMenuID,  // 1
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
    SetEntryTextRect,  // 19
    GetEntryTextRect,  // 20
    nullptr,  // 21
    nullptr,  // 22
    nullptr,  // 23
    nullptr,  // 24
    nullptr,  // 25
    nullptr,  // 26
    nullptr,  // 27
    nullptr,  // 28
    nullptr,  // 29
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
};

}  // namespace

ADMListSuite* admListSuite = &sTable;
