// Control of the host's plumbing suites for the host and for tests: the data root under
// which the Folders suite's folders lie, and the memory handles still alive.
#pragma once

#include <filesystem>

namespace qxhost::plumbing {

// The data root: QXHOST_DATA_ROOT when set, else "qxhost-data" in the system's temporary
// folder, until setDataRoot changes it. Folders are made only when asked to.
std::filesystem::path dataRoot();
void setDataRoot(const std::filesystem::path& root);
// The folder of a Folders suite folder type (hostfolder::...); empty for an unknown type.
std::filesystem::path folderPath(int32_t type);

// Memory handles of the MdMemory suite not yet disposed of.
int liveMemoryHandles();

}  // namespace qxhost::plumbing
