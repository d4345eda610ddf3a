// The host's one fontconfig configuration: the machine's font folders without the
// system's configuration files (reading those leaves memory behind), so matching stays
// with the installed files as they are. Made on first use, kept for the process.
#pragma once

#include <fontconfig/fontconfig.h>

namespace qxhost::text {
FcConfig* fontConfig();
}
