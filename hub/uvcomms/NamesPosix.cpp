// Pipe names, events and peer identity over the Windows stand-in: a pipe is a local socket
// in the stand-in's per-user pipe folder, and its peer is known by SO_PEERCRED.
#include "uvcomms/Names.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "qxwin/pipe_namespace.h"

namespace uvcomms {

std::string pipePath(const std::string& ns, const std::string& socketName) {
  return qxwin::pipes::pipeName(ns, socketName);
}

std::string eventName(const std::string& ns, const std::string& socketName) {
  return ns + "-" + socketName;
}

std::error_code preparePipeNamespace(const std::string& ns) {
  return qxwin::pipes::preparePrivateDir(qxwin::pipes::namespaceDir(ns));
}

std::string pipeEndpoint(const std::string& name) {
  std::string path = name;
  if (name.rfind(qxwin::pipes::kPipePrefix, 0) == 0) {
    auto local = qxwin::pipes::localPath(name);
    if (!local.empty()) path = local.string();
  }
  if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return {};
  return path;
}

UserId currentUser() { return std::to_string(::geteuid()); }

UserId pipePeerUser(uv_os_fd_t pipe) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (::getsockopt(pipe, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return {};
  return std::to_string(cred.uid);
}

}  // namespace uvcomms
