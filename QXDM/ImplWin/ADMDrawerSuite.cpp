// The ADM Drawer suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

//@INCLUDES

namespace {

// ---- positions not offered
[[noreturn]] void GetPortRef() { QXDM_NOT_IMPLEMENTED(GetPortRef, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void SetClipPolygon() { QXDM_NOT_IMPLEMENTED(SetClipPolygon, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void IntersectClipPolygon() { QXDM_NOT_IMPLEMENTED(IntersectClipPolygon, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void UnionClipPolygon() { QXDM_NOT_IMPLEMENTED(UnionClipPolygon, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void SubtractClipPolygon() { QXDM_NOT_IMPLEMENTED(SubtractClipPolygon, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void GetOrigin() { QXDM_NOT_IMPLEMENTED(GetOrigin, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void SetOrigin() { QXDM_NOT_IMPLEMENTED(SetOrigin, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void GetRGBColor() { QXDM_NOT_IMPLEMENTED(GetRGBColor, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void GetADMColor() { QXDM_NOT_IMPLEMENTED(GetADMColor, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void GetUsePaletteBGColor() { QXDM_NOT_IMPLEMENTED(GetUsePaletteBGColor, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void SetUsePaletteBGColor() { QXDM_NOT_IMPLEMENTED(SetUsePaletteBGColor, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawAGMImage() { QXDM_NOT_IMPLEMENTED(DrawAGMImage, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawRecoloredResPicture() { QXDM_NOT_IMPLEMENTED(DrawRecoloredResPicture, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawRecoloredResPictureCentered() { QXDM_NOT_IMPLEMENTED(DrawRecoloredResPictureCentered, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawRecoloredIcon() { QXDM_NOT_IMPLEMENTED(DrawRecoloredIcon, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawRecoloredIconCentered() { QXDM_NOT_IMPLEMENTED(DrawRecoloredIconCentered, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void GetResPictureBounds() { QXDM_NOT_IMPLEMENTED(GetResPictureBounds, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawUpArrow() { QXDM_NOT_IMPLEMENTED(DrawUpArrow, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawDownArrow() { QXDM_NOT_IMPLEMENTED(DrawDownArrow, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawLeftArrow() { QXDM_NOT_IMPLEMENTED(DrawLeftArrow, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawRightArrow() { QXDM_NOT_IMPLEMENTED(DrawRightArrow, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void DrawADMImageCentered() { QXDM_NOT_IMPLEMENTED(DrawADMImageCentered, "QXDM/ImplWin/ADMDrawerSuite"); }
[[noreturn]] void GetUpdateRect() { QXDM_NOT_IMPLEMENTED(GetUpdateRect, "QXDM/ImplWin/ADMDrawerSuite"); }

//@OPERATIONS

ADMDrawerSuite sTable = {
    GetPortRef,  // 0
    Clear,  // 1
    GetBoundsRect,  // 2
    GetClipRect,  // 3
    SetClipRect,  // 4
    IntersectClipRect,  // 5
    UnionClipRect,  // 6
    SubtractClipRect,  // 7
    SetClipPolygon,  // 8
    IntersectClipPolygon,  // 9
    UnionClipPolygon,  // 10
    SubtractClipPolygon,  // 11
    GetOrigin,  // 12
    SetOrigin,  // 13
    GetRGBColor,  // 14
    SetRGBColor,  // 15
    GetADMColor,  // 16
    SetADMColor,  // 17
    GetDrawMode,  // 18
    SetDrawMode,  // 19
    GetFont,  // 20
    SetFont,  // 21
    GetUsePaletteBGColor,  // 22
    SetUsePaletteBGColor,  // 23
    DrawLine,  // 24
    DrawPolygon,  // 25
    FillPolygon,  // 26
    DrawRect,  // 27
    FillRect,  // 28
    ClearRect,  // 29
    DrawSunkenRect,  // 30
    DrawRaisedRect,  // 31
    InvertRect,  // 32
    DrawOval,  // 33
    FillOval,  // 34
    GetGraphics,  // 35
    DrawAGMImage,  // 36
    DrawResPicture,  // 37
    DrawResPictureCentered,  // 38
    DrawRecoloredResPicture,  // 39
    DrawRecoloredResPictureCentered,  // 40
    nullptr,  // 41
    nullptr,  // 42
    DrawRecoloredIcon,  // 43
    DrawRecoloredIconCentered,  // 44
    GetResPictureBounds,  // 45
    GetTextWidth,  // 46
    GetTextWidthW,  // 47
    GetFontInfo,  // 48
    DrawText,  // 49
    DrawTextW,  // 50
    DrawTextLeft,  // 51
    DrawTextLeftW,  // 52
    DrawTextCentered,  // 53
    DrawTextCenteredW,  // 54
    DrawTextRight,  // 55
    DrawTextRightW,  // 56
    DrawUpArrow,  // 57
    DrawDownArrow,  // 58
    DrawLeftArrow,  // 59
    DrawRightArrow,  // 60
    Create,  // 61
    Destroy,  // 62
    nullptr,  // 63
    DrawADMImageCentered,  // 64
    GetWindowPort,  // 65
    ReleaseWindowPort,  // 66
    GetFontInfoForFont,  // 67
    DrawTextInABox,  // 68
    DrawTextInABoxW,  // 69
    GetUpdateRect,  // 70
    GetTextRectHeight,  // 71
    GetTextRectHeightW,  // 72
};

}  // namespace

ADMDrawerSuite* admDrawerSuite = &sTable;
