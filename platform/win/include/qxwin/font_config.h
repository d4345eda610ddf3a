// The process's one fontconfig configuration, shared by the Windows stand-in's fonts and the
// host's text: the machine's font folders without the system's configuration files (reading
// those leaves memory behind, and their substitutions would differ from machine to machine),
// so matching stays with the installed files as they are. Made on first use, kept for the
// process.
#pragma once

#include "qxwin_export.h"

typedef struct _FcConfig FcConfig;

namespace qxwin::fonts {
QXWIN_API FcConfig* config();
}  // namespace qxwin::fonts
