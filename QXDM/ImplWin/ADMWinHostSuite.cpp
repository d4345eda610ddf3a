// The ADM WinHost suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

#include "QXDM/Startup.h"

namespace {

// ---- positions not offered
[[noreturn]] void HandleADMMessage() {
  // Ends in the macro and does not return, as do all the positions in this group.
  QXDM_NOT_IMPLEMENTED(HandleADMMessage, "QXDM/ImplWin/ADMWinHostSuite");
}
[[noreturn]] void GetCurrentOwnerWindow() {
  QXDM_NOT_IMPLEMENTED(GetCurrentOwnerWindow, "QXDM/ImplWin/ADMWinHostSuite");
}
[[noreturn]] void IsADMMessage() {
  QXDM_NOT_IMPLEMENTED(IsADMMessage, "QXDM/ImplWin/ADMWinHostSuite");
}
[[noreturn]] void SetPlatformAppWindow() {
  QXDM_NOT_IMPLEMENTED(SetPlatformAppWindow, "QXDM/ImplWin/ADMWinHostSuite");
}
[[noreturn]] void GetModalMessageProc() {
  QXDM_NOT_IMPLEMENTED(GetModalMessageProc, "QXDM/ImplWin/ADMWinHostSuite");
}
[[noreturn]] void SetModalMessageProc() {
  QXDM_NOT_IMPLEMENTED(SetModalMessageProc, "QXDM/ImplWin/ADMWinHostSuite");
}
[[noreturn]] void GetTextFocusChangedProc() {
  QXDM_NOT_IMPLEMENTED(GetTextFocusChangedProc, "QXDM/ImplWin/ADMWinHostSuite");
}
[[noreturn]] void SetTextFocusChangedProc() {
  QXDM_NOT_IMPLEMENTED(SetTextFocusChangedProc, "QXDM/ImplWin/ADMWinHostSuite");
}
[[noreturn]] void SetHWNDOptimizationMode() {
  QXDM_NOT_IMPLEMENTED(SetHWNDOptimizationMode, "QXDM/ImplWin/ADMWinHostSuite");
}
[[noreturn]] void AllowHWNDOptimizationForDialog() {
  QXDM_NOT_IMPLEMENTED(AllowHWNDOptimizationForDialog, "QXDM/ImplWin/ADMWinHostSuite");
}

// ---- operations

HWND GetPlatformAppWindow() {
  // The window is not stored here. Each call asks the host's context suite again, so the answer
  // follows the host.
  const HostContextSuite* context = QXDM::hostSuites().context;
  // The host writes through an untyped pointer, hence the void* and the cast to HWND at the end.
  void* window = nullptr;
  // The null check must stand first, since the call goes through the context. Any result other
  // than 0 counts as failure and gives a null window, so callers must be ready for null.
  if (!context || context->GetPlatformAppWindow(&window) != 0) return nullptr;
  return static_cast<HWND>(window);
}


// Filled by position in the order of ADMWinHostSuite; slot 3 is the only one that returns to its
// caller.
ADMWinHostSuite sTable = {
    HandleADMMessage,  // 0
    GetCurrentOwnerWindow,  // 1
    IsADMMessage,  // 2
    GetPlatformAppWindow,  // 3
    SetPlatformAppWindow,  // 4
    GetModalMessageProc,  // 5
    SetModalMessageProc,  // 6
    GetTextFocusChangedProc,  // 7
    SetTextFocusChangedProc,  // 8
    SetHWNDOptimizationMode,  // 9
    AllowHWNDOptimizationForDialog,  // 10
};

}  // namespace

// Hands out the table by const reference. It has static storage, so the reference stays valid
// while the module is loaded.
const ADMWinHostSuite& QXDM::winHostSuiteTable() { return sTable; }
