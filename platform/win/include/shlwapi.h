// Shell light-weight helpers: memory streams and path text.
#pragma once

#include "objidl.h"

// A stream holding a copy of the bytes (reference count 1), or null when out of memory.
QXWIN_FN IStream* SHCreateMemStream(const BYTE* data, UINT size);

// Appends `more` to the path in `path` (a buffer of MAX_PATH units) with one backslash
// between them, then canonicalises the result ("." parts dropped, ".." removes the part
// before it, never the root). FALSE, with the buffer unchanged, when either is null
// (ERROR_INVALID_PARAMETER) or the result needs more than MAX_PATH units with its
// terminator (ERROR_FILENAME_EXCED_RANGE).
QXWIN_FN BOOL PathAppendW(LPWSTR path, LPCWSTR more);
#define PathAppend PathAppendW
