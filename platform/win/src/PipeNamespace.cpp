// The pipe folder: local paths of Windows pipe names and named kernel objects.
#include "qxwin/pipe_namespace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace qxwin::pipes {

std::filesystem::path baseDir() {
  if (const char* dir = std::getenv("QX_PIPE_DIR"); dir && *dir) return dir;
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
  return std::filesystem::path("/tmp") / ("qx-" + std::to_string(::geteuid()));
}

std::filesystem::path namespaceDir(std::string_view ns) { return baseDir() / ns; }

std::filesystem::path namedObjectDir() { return baseDir() / "BaseNamedObjects"; }

namespace {

std::error_code makeDir(const std::filesystem::path& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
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

std::string pipeName(std::string_view ns, std::string_view name) {
  std::string out(kPipePrefix);
  out += ns;
  out += '\\';
  out += name;
  return out;
}

std::filesystem::path localPath(std::string_view name) {
  if (name.substr(0, kPipePrefix.size()) != kPipePrefix) return {};
  name.remove_prefix(kPipePrefix.size());
  std::filesystem::path out = baseDir();
  for (;;) {
    auto cut = name.find('\\');
    std::string_view part = name.substr(0, cut);
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string_view::npos)
      return {};
    out /= part;
    if (cut == std::string_view::npos) return out;
    name.remove_prefix(cut + 1);
  }
}

}  // namespace qxwin::pipes
