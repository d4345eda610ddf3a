// Control of the host's plumbing suites for the host and for tests: the data root under
// which the Folders suite's folders lie, the memory handles still alive, and the web
// addresses modules open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/DocumentTypes.h"

namespace qxhost::plumbing {

// The data root: QXHOST_DATA_ROOT when set, else "qxhost-data" in the system's temporary
// folder, until setDataRoot changes it. Folders are made only when asked to.
std::filesystem::path dataRoot();
void setDataRoot(const std::filesystem::path& root);
// The folder of a Folders suite folder type (hostfolder::...); empty for an unknown type.
std::filesystem::path folderPath(int32_t type);

// Memory handles of the MdMemory suite not yet disposed of.
int liveMemoryHandles();
// The bytes of a live memory handle (empty for a dead one), and a new handle holding a
// copy of `bytes` (null when out of memory).
std::vector<unsigned char> memoryBytes(HostMdMemoryHandle h);
HostMdMemoryHandle newMemory(const std::vector<unsigned char>& bytes);
void disposeMemory(HostMdMemoryHandle h);  // nothing for null or a dead handle

// The URL suite: whether its first operation allows web access (off when a host is
// made), and the addresses modules opened, in order.
void setWebAccess(bool allowed);
const std::vector<std::string>& openedURLs();

}  // namespace qxhost::plumbing
