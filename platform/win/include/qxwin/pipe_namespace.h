// Where Windows' named pipes and named kernel objects live on this platform.
//
// A named pipe "\\.\pipe\<namespace>\<name>" is a Unix-domain socket <name> in the
// folder <base>/<namespace>; named events (CreateEventW with a name, OpenEventW) are
// FIFOs in <base>/BaseNamedObjects. The base folder is the environment variable
// QX_PIPE_DIR when set, else $XDG_RUNTIME_DIR, else /tmp/qx-<uid>. Every folder made
// below it is private to the user (0700); an existing one is refused when it is not a
// real folder of this user or is open to others.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "qxwin_export.h"

namespace qxwin::pipes {

// The prefix of every pipe name: "\\.\pipe\".
inline constexpr std::string_view kPipePrefix = "\\\\.\\pipe\\";

// The base folder (not created).
QXWIN_API std::filesystem::path baseDir();

// The folder of one pipe namespace, below the base folder.
QXWIN_API std::filesystem::path namespaceDir(std::string_view ns);

// The folder of the named kernel objects, below the base folder.
QXWIN_API std::filesystem::path namedObjectDir();

// Creates the folder (and a missing base folder) private to the user, or checks that an
// existing one is a real folder of this user that nobody else can enter.
QXWIN_API std::error_code preparePrivateDir(const std::filesystem::path& dir);

// The pipe name "\\.\pipe\<ns>\<name>".
QXWIN_API std::string pipeName(std::string_view ns, std::string_view name);

// The local socket path of a pipe name: "\\.\pipe\<ns>\<name>" gives <base>/<ns>/<name>
// (further backslashes become folder separators). Anything that is not a pipe name, or
// a name with an empty, "." or ".." part or a '/', gives an empty path.
QXWIN_API std::filesystem::path localPath(std::string_view pipeName);

}  // namespace qxwin::pipes
