#include "PipeDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace compat {

std::filesystem::path pipeBaseDir() {
  if (const char* dir = std::getenv("QX_PIPE_DIR"); dir && *dir) return dir;
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
  return std::filesystem::path("/tmp") / ("qx-" + std::to_string(::geteuid()));
}

std::filesystem::path namespaceDir(const std::string& ns) { return pipeBaseDir() / ns; }

namespace {

std::error_code makeDir(const std::filesystem::path& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return {errno, std::generic_category()};
  return {};
}

// A folder of this user without access for group and others, not a symbolic link.
std::error_code checkPrivate(const std::filesystem::path& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return {errno, std::generic_category()};
  if (!S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
    return std::make_error_code(std::errc::permission_denied);
  return {};
}

}  // namespace

std::error_code preparePrivateDir(const std::filesystem::path& dir) {
  // The base folder is the user's own (the runtime folder or a test folder); only a
  // folder that we create there ourselves is made private.
  if (dir.has_parent_path()) {
    struct stat st {};
    if (::stat(dir.parent_path().c_str(), &st) != 0) {
      if (auto ec = makeDir(dir.parent_path())) return ec;
    }
  }
  if (auto ec = makeDir(dir)) return ec;
  return checkPrivate(dir);
}

std::filesystem::path socketPath(const std::string& ns, const std::string& socketName) {
  return namespaceDir(ns) / socketName;
}

std::filesystem::path eventPath(const std::string& ns, const std::string& eventName) {
  return namespaceDir(ns) / (eventName + ".event");
}

}  // namespace compat
