/*
 * Writes text to its stream and then to the observer under one mutex, so output from several
 * threads does not interleave.
 */
#include "envoy/Log.h"

#include <fmt/core.h>

#include <cstdio>
#include <mutex>

namespace hublog {

namespace {
std::mutex gMutex;
std::function<void(bool, std::string_view)> gObserver;

void write(bool error, std::string_view text) {
  std::lock_guard lock(gMutex);
  std::FILE* stream = error ? stderr : stdout;
  fmt::print(stream, "{}", text);
  std::fflush(stream);
  // Called with gMutex held, so an observer must not log or call setObserver itself.
  if (gObserver) gObserver(error, text);
}
}  // namespace

void out(std::string_view text) { write(false, text); }
void err(std::string_view text) { write(true, text); }

void setObserver(std::function<void(bool, std::string_view)> observer) {
  std::lock_guard lock(gMutex);
  gObserver = std::move(observer);
}

}  // namespace hublog
