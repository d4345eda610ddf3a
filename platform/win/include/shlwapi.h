// Shell light-weight helpers: memory streams.
#pragma once

#include "objidl.h"

// A stream holding a copy of the bytes (reference count 1), or null when out of memory.
QXWIN_FN IStream* SHCreateMemStream(const BYTE* data, UINT size);
