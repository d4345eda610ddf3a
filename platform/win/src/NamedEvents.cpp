// Named events across processes: FIFOs in the folder of named kernel objects.
#include "NamedEvents.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "WinInternal.h"
#include "qxwin/pipe_namespace.h"

namespace qxwin::named {

namespace {

DWORD windowsError(int e) {
  switch (e) {
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INVALID_HANDLE;  // the name belongs to something that is no event
  }
}

// The FIFO's file name: "Local\" and "Global\" name the same (only) session here; any
// other backslash makes the name invalid, as on Windows. '/' and '%' are escaped.
bool fileName(std::u16string_view name, std::string& out) {
  for (std::u16string_view prefix :
       {std::u16string_view(u"Local\\"), std::u16string_view(u"Global\\")})
    if (name.substr(0, prefix.size()) == prefix) {
      name.remove_prefix(prefix.size());
      break;
    }
  if (name.empty() || name.find(u'\\') != std::u16string_view::npos) return false;
  for (char c : toUtf8(name)) {
    if (c == '/') out += "%2F";
    else if (c == '%') out += "%25";
    else out += c;
  }
  out += ".event";
  return true;
}

// Whether some handle (ours or another process's) holds the FIFO open: every handle
// reads, so a writer that opens without waiting finds a reader.
bool inUse(const std::string& path) {
  int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) return false;
  ::close(probe);
  return true;
}

}  // namespace

Opened open(std::u16string_view name, bool create, bool manual, bool initial) {
  Opened r;
  std::string file;
  if (!fileName(name, file)) {
    r.error = ERROR_INVALID_NAME;
    return r;
  }
  const auto dir = pipes::namedObjectDir();
  if (create) {
    if (auto ec = pipes::preparePrivateDir(dir)) {
      r.error = windowsError(ec.value());
      return r;
    }
  }
  const std::string path = (dir / file).string();
  const mode_t kind = manual ? 0700 : 0600;
  bool made = false;
  if (create) {
    if (::mkfifo(path.c_str(), kind) == 0) made = true;
    else if (errno != EEXIST) {
      r.error = windowsError(errno);
      return r;
    }
  }
  r.existed = !made && inUse(path);
  int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    r.error = windowsError(errno);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    r.error = ERROR_INVALID_HANDLE;
    return r;
  }
  if (!create && !r.existed) {
    // Left behind by handles that are all closed: the event no longer exists.
    ::close(fd);
    r.error = ERROR_FILE_NOT_FOUND;
    return r;
  }
  if (create && !r.existed) {
    // New, or a FIFO left behind (empty once its last handle closed): ours to shape.
    if (!made) ::fchmod(fd, kind);
    st.st_mode = kind;
    if (initial) signal(fd);
  }
  r.fd = fd;
  r.manual = (st.st_mode & S_IXUSR) != 0;
  return r;
}

void signal(int fd) {
  char one = 1;
  [[maybe_unused]] auto n = ::write(fd, &one, 1);  // EAGAIN: full, set already
}

void reset(int fd) {
  char buf[64];
  while (::read(fd, buf, sizeof buf) > 0) {
  }
}

bool isSet(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

bool claim(int fd) {
  char buf[64];
  if (::read(fd, buf, sizeof buf) <= 0) return false;  // another waiter was first
  reset(fd);
  return true;
}

}  // namespace qxwin::named
