#pragma once
#include "objidl.h"

// COM task memory: blocks that the shell hands out (SHGetKnownFolderPath) and the caller
// frees. CoTaskMemFree accepts null.
QXWIN_FN LPVOID CoTaskMemAlloc(SIZE_T size);
QXWIN_FN void CoTaskMemFree(LPVOID block);
