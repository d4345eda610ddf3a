// A small module with embedded resources; the test loads two builds of it.
#include <windows.h>

#include "qxwin_test.h"

extern "C" QXWIN_API HMODULE testModuleHandle() { return qxwinThisModule(); }

// Loads a string of this module's own string table, as module code does.
extern "C" QXWIN_API int testModuleString(UINT id, WCHAR* buffer, int capacity) {
  return LoadStringW(qxwinThisModule(), id, buffer, capacity);
}
