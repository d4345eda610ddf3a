// The ADM Entry suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"


namespace {

// ---- positions not offered
[[noreturn]] void Create() { QXDM_NOT_IMPLEMENTED(Create, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void LocalToScreenPoint() { QXDM_NOT_IMPLEMENTED(LocalToScreenPoint, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void ScreenToLocalPoint() { QXDM_NOT_IMPLEMENTED(ScreenToLocalPoint, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void LocalToScreenRect() { QXDM_NOT_IMPLEMENTED(LocalToScreenRect, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void ScreenToLocalRect() { QXDM_NOT_IMPLEMENTED(ScreenToLocalRect, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void InvalidateRect() { QXDM_NOT_IMPLEMENTED(InvalidateRect, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void Update() { QXDM_NOT_IMPLEMENTED(Update, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetPictureID() { QXDM_NOT_IMPLEMENTED(SetPictureID, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetPictureID() { QXDM_NOT_IMPLEMENTED(GetPictureID, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetSelectedPictureID() { QXDM_NOT_IMPLEMENTED(SetSelectedPictureID, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetSelectedPictureID() { QXDM_NOT_IMPLEMENTED(GetSelectedPictureID, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetDisabledPictureID() { QXDM_NOT_IMPLEMENTED(SetDisabledPictureID, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetDisabledPictureID() { QXDM_NOT_IMPLEMENTED(GetDisabledPictureID, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetPicture() { QXDM_NOT_IMPLEMENTED(SetPicture, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetPicture() { QXDM_NOT_IMPLEMENTED(GetPicture, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetSelectedPicture() { QXDM_NOT_IMPLEMENTED(SetSelectedPicture, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetSelectedPicture() { QXDM_NOT_IMPLEMENTED(GetSelectedPicture, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetDisabledPicture() { QXDM_NOT_IMPLEMENTED(SetDisabledPicture, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetDisabledPicture() { QXDM_NOT_IMPLEMENTED(GetDisabledPicture, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void CreateTimer() { QXDM_NOT_IMPLEMENTED(CreateTimer, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void AbortTimer() { QXDM_NOT_IMPLEMENTED(AbortTimer, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetHelpID_DEPRECATED() { QXDM_NOT_IMPLEMENTED(GetHelpID_DEPRECATED, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetHelpID_DEPRECATED() { QXDM_NOT_IMPLEMENTED(SetHelpID_DEPRECATED, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void Help_DEPRECATED() { QXDM_NOT_IMPLEMENTED(Help_DEPRECATED, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetCheckGlyph() { QXDM_NOT_IMPLEMENTED(SetCheckGlyph, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetCheckGlyph() { QXDM_NOT_IMPLEMENTED(GetCheckGlyph, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetScript() { QXDM_NOT_IMPLEMENTED(SetScript, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetScript() { QXDM_NOT_IMPLEMENTED(GetScript, "QXDM/ImplWin/ADMEntrySuite"); }


ADMEntrySuite sTable = {
    Create,  // 0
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
    LocalToScreenPoint,  // 26
    ScreenToLocalPoint,  // 27
    LocalToScreenRect,  // 28
    ScreenToLocalRect,  // 29
    nullptr,  // 30
    InvalidateRect,  // 31
    Update,  // 32
    SetPictureID,  // 33
    GetPictureID,  // 34
    SetSelectedPictureID,  // 35
    GetSelectedPictureID,  // 36
    SetDisabledPictureID,  // 37
    GetDisabledPictureID,  // 38
    SetPicture,  // 39
    GetPicture,  // 40
    SetSelectedPicture,  // 41
    GetSelectedPicture,  // 42
    SetDisabledPicture,  // 43
    GetDisabledPicture,  // 44
    nullptr,  // 45
    nullptr,  // 46
    nullptr,  // 47
    nullptr,  // 48
    nullptr,  // 49
    nullptr,  // 50
    CreateTimer,  // 51
    AbortTimer,  // 52
    GetHelpID_DEPRECATED,  // 53
    SetHelpID_DEPRECATED,  // 54
    Help_DEPRECATED,  // 55
    SetCheckGlyph,  // 56
    GetCheckGlyph,  // 57
    SetScript,  // 58
    GetScript,  // 59
};

}  // namespace

ADMEntrySuite* admEntrySuite = &sTable;
