// Copying a file between host paths (the texture library's files).
#pragma once

#include "host/HostSuites.h"

namespace mottlex {

// Copies the file, replacing the destination when it exists; false when the copy fails.
// A host error while reading a path's text is thrown as ai::Error.
bool copyFileOver(HostFilePath source, HostFilePath destination);

}  // namespace mottlex
