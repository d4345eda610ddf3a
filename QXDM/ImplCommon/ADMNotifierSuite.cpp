// The ADM Notifier suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

#include <algorithm>
#include <cstring>

#include "QXDM/HWNDBased.h"

namespace {

// ---- positions not offered
[[noreturn]] void SkipNextClipboardOperation() {
  QXDM_NOT_IMPLEMENTED(SkipNextClipboardOperation, "QXDM/ImplCommon/ADMNotifierSuite");
}

// ---- operations
// None of them tests the notifier reference: callers pass the one they were given.

ADMItemRef GetItem(ADMNotifierRef notifier) { return notifier->item; }
ADMDialogRef GetDialog(ADMNotifierRef notifier) { return notifier->dialog; }
ADMBoolean IsNotifierType(ADMNotifierRef notifier, const char* type) {
  return notifier->type && type && std::strcmp(notifier->type, type) == 0 ? 1 : 0;
}
void GetNotifierType(ADMNotifierRef notifier, char* buffer, int32_t capacity) {
  if (!buffer || capacity < 1) return;  // no room even for the terminator
  const char* type = notifier->type ? notifier->type : "";
  size_t n = std::min(std::strlen(type), static_cast<size_t>(capacity - 1));
  std::memcpy(buffer, type, n);
  buffer[n] = 0;
}


ADMNotifierSuite sTable = {
    GetItem,  // 0
    GetDialog,  // 1
    IsNotifierType,  // 2
    GetNotifierType,  // 3
    SkipNextClipboardOperation,  // 4
};

}  // namespace

const ADMNotifierSuite* const admNotifierSuite = &sTable;
