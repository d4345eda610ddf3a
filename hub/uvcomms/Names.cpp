#include "uvcomms/Names.h"

#include <windows.h>

namespace uvcomms {

static_assert(kWaitCancelled == ERROR_CANCELLED);

StopEvent::StopEvent() : handle_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (!handle_)
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateEventW");
}

StopEvent::~StopEvent() { CloseHandle(handle_); }

void StopEvent::raise() { SetEvent(handle_); }

std::thread waitForNamedEvent(const std::string& name, std::shared_ptr<StopEvent> stop,
                              std::function<void(int)> callback) {
  return std::thread([name, stop = std::move(stop), callback = std::move(callback)] {
    int result = 0;
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
    if (!event) {
      result = static_cast<int>(GetLastError());
    } else {
      const HANDLE handles[2] = {event, stop->handle()};
      DWORD r = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
      if (r == WAIT_OBJECT_0) result = 0;
      else if (r == WAIT_OBJECT_0 + 1) result = kWaitCancelled;
      else result = static_cast<int>(GetLastError());
      CloseHandle(event);
    }
    callback(result);
  });
}

}  // namespace uvcomms
