// Module-wide pointers to the host suites that Vestora's helpers call. The module's
// import table fills them at start-up and empties them at shut-down; a test fills them
// from the headless host.
#pragma once

#include "host/ArtSuites.h"
#include "host/PlumbingSuites.h"

namespace vestora {

extern const HostArtSuite* sAIArt;
extern const HostPathSuite* sAIPath;
extern const HostPathStyleSuite* sAIPathStyle;
extern const HostRealMathSuite* sAIRealMath;

}  // namespace vestora
