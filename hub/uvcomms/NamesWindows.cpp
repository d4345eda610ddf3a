// Pipe names, events and peer identity on Windows: named pipes and events carry the user's
// SID, so that another user's process can neither take the names nor answer on them, and a
// pipe's peer is the user of the access token of the process at its other end.
#include "uvcomms/Names.h"

#include <windows.h>
#include <sddl.h>

#include <memory>
#include <vector>

namespace uvcomms {

namespace {

constexpr std::string_view kPipePrefix = "\\\\.\\pipe\\";
// Longest pipe name Windows takes, prefix included.
constexpr std::size_t kMaxPipeName = 256;

struct HandleCloser {
  void operator()(HANDLE h) const noexcept {
    if (h) CloseHandle(h);
  }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The SID text of the user of a process's access token; empty when it cannot be read.
UserId tokenUser(HANDLE process) {
  HANDLE rawToken = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &rawToken)) return {};
  UniqueHandle token(rawToken);
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<unsigned char> buffer(size);
  if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return {};
  const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
  LPSTR text = nullptr;
  if (!ConvertSidToStringSidA(user->User.Sid, &text)) return {};
  UserId id(text);
  LocalFree(text);
  return id;
}

}  // namespace

std::string pipePath(const std::string& ns, const std::string& socketName) {
  return std::string(kPipePrefix) + ns + "-" + currentUser() + "\\" + socketName;
}

std::string eventName(const std::string& ns, const std::string& socketName) {
  return "Local\\" + ns + "-" + currentUser() + "-" + socketName;
}

std::error_code preparePipeNamespace(const std::string&) {
  // Named pipes need no folder; the SID in the name keeps the namespace the user's.
  return {};
}

std::string pipeEndpoint(const std::string& name) {
  if (name.size() >= kMaxPipeName) return {};
  return name;
}

UserId currentUser() { return tokenUser(GetCurrentProcess()); }

UserId pipePeerUser(uv_os_fd_t pipe) {
  // The pipe's other end: the server for a client end, the client for a server end.
  ULONG pid = 0;
  if (!GetNamedPipeServerProcessId(pipe, &pid)) return {};
  if (pid == GetCurrentProcessId() && !GetNamedPipeClientProcessId(pipe, &pid)) return {};
  UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return {};
  return tokenUser(process.get());
}

}  // namespace uvcomms
