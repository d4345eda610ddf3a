#include "NamedEvent.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace compat {

StopSignal::StopSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

StopSignal::~StopSignal() {
  if (fd_ >= 0) ::close(fd_);
}

void StopSignal::raise() {
  uint64_t one = 1;
  [[maybe_unused]] auto n = ::write(fd_, &one, sizeof one);
}

void StopSignal::reset() {
  uint64_t value = 0;
  [[maybe_unused]] auto n = ::read(fd_, &value, sizeof value);
}

bool StopSignal::raised() const {
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

namespace {

// Opens the FIFO at path (creating it), refusing anything that is not a FIFO of ours.
int openEvent(const std::filesystem::path& path, int& error) {
  if (::mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) {
    error = errno;
    return -1;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    error = EACCES;
    return -1;
  }
  return fd;
}

}  // namespace

int waitNamedEvent(const std::filesystem::path& path, const StopSignal& stop) {
  int error = 0;
  int fd = openEvent(path, error);
  if (fd < 0) return error;
  int result = 0;
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop.fd(), POLLIN, 0}};
    int n = ::poll(fds, 2, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      result = errno;
      break;
    }
    if (fds[1].revents & POLLIN) {
      result = ECANCELED;
      break;
    }
    if (fds[0].revents & POLLIN) {
      char buf[64];
      while (::read(fd, buf, sizeof buf) > 0) {
      }
      result = 0;
      break;
    }
    if (fds[0].revents & (POLLERR | POLLNVAL)) {
      result = EIO;
      break;
    }
  }
  ::close(fd);
  return result;
}

NamedEventSignaller::NamedEventSignaller(std::filesystem::path path) : path_(std::move(path)) {
  int error = 0;
  fd_ = openEvent(path_, error);
}

NamedEventSignaller::~NamedEventSignaller() {
  if (fd_ >= 0) ::close(fd_);
}

std::error_code NamedEventSignaller::signal() {
  if (fd_ < 0) {
    int error = 0;
    fd_ = openEvent(path_, error);
    if (fd_ < 0) return {error, std::generic_category()};
  }
  char one = 1;
  if (::write(fd_, &one, 1) != 1 && errno != EAGAIN) return {errno, std::generic_category()};
  return {};
}

}  // namespace compat
