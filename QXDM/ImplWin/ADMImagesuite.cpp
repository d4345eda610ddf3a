// The ADM Image suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"


namespace {

// ---- positions not offered
[[noreturn]] void GetWidth() { QXDM_NOT_IMPLEMENTED(GetWidth, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void GetHeight() { QXDM_NOT_IMPLEMENTED(GetHeight, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void GetByteWidth() { QXDM_NOT_IMPLEMENTED(GetByteWidth, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void GetBitsPerPixel() { QXDM_NOT_IMPLEMENTED(GetBitsPerPixel, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void BeginADMDrawer() { QXDM_NOT_IMPLEMENTED(BeginADMDrawer, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void EndADMDrawer() { QXDM_NOT_IMPLEMENTED(EndADMDrawer, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void BeginAGMImageAccess() { QXDM_NOT_IMPLEMENTED(BeginAGMImageAccess, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void EndAGMImageAccess() { QXDM_NOT_IMPLEMENTED(EndAGMImageAccess, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void GetPixel() { QXDM_NOT_IMPLEMENTED(GetPixel, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void SetPixel() { QXDM_NOT_IMPLEMENTED(SetPixel, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void CreateBitmap() { QXDM_NOT_IMPLEMENTED(CreateBitmap, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void CreateOffscreen() { QXDM_NOT_IMPLEMENTED(CreateOffscreen, "QXDM/ImplWin/ADMImagesuite"); }


ADMImageSuite sTable = {
    nullptr,  // 0
    nullptr,  // 1
    GetWidth,  // 2
    GetHeight,  // 3
    GetByteWidth,  // 4
    GetBitsPerPixel,  // 5
    nullptr,  // 6
    nullptr,  // 7
    BeginADMDrawer,  // 8
    EndADMDrawer,  // 9
    BeginAGMImageAccess,  // 10
    EndAGMImageAccess,  // 11
    GetPixel,  // 12
    SetPixel,  // 13
    CreateBitmap,  // 14
    CreateOffscreen,  // 15
};

}  // namespace

const ADMImageSuite* const admImageSuite = &sTable;
