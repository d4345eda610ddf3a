// Where the companion link's local sockets and event files live on this platform.
//
// The named pipes of the link are Unix-domain sockets here. Each pipe namespace is a
// folder that only the current user can enter (0700), below a per-user base folder:
// the environment variable QX_PIPE_DIR when set, else $XDG_RUNTIME_DIR, else
// /tmp/qx-<uid>. The named events that the companion application signals are FIFOs in
// the same folder.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace compat {

// The base folder (not created).
std::filesystem::path pipeBaseDir();

// The folder of one pipe namespace, below the base folder.
std::filesystem::path namespaceDir(const std::string& ns);

// Creates the namespace folder (and a missing base folder) private to the user, and
// checks that an existing one is a real folder of this user that nobody else can enter.
std::error_code preparePrivateDir(const std::filesystem::path& dir);

// Local path of the socket `socketName` in namespace `ns`.
std::filesystem::path socketPath(const std::string& ns, const std::string& socketName);

// Local path of the FIFO that stands for the named event `eventName` in namespace `ns`.
std::filesystem::path eventPath(const std::string& ns, const std::string& eventName);

}  // namespace compat
