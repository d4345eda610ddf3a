#include <cstring>
#include <exception>

#include "host/AIError.h"
#include "plugin_base/ErrorReport.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/Plugin.h"

namespace {

using pluginbase::sameName;

void destroyObject(Plugin*& object, HostMessageData* data) noexcept {
  try {
    delete object;
  } catch (...) {
  }
  object = nullptr;
  data->globals = nullptr;
}

// Destroys an object whose start-up failed after its suite set was built (the
// product's registrations, the plug-in name, the notifier) or whose shut-down did not
// finish (it threw): no suites stay held and no global points at the destroyed object.
void discardObject(Plugin*& object, HostMessageData* data) noexcept {
  try {
    SuiteSet::discard(object->suiteSet);
    object->setGlobal(nullptr);
  } catch (...) {
  }
  destroyObject(object, data);
}

// Reports a nonzero result once: through the object when there is one, else through
// the plug-in reference of the message.
void report(Plugin* object, HostErr code, const char* caller, const char* selector,
            HostMessageData* data) noexcept {
  try {
    if (object != nullptr) object->reportError(code, caller, selector, data);
    else reportHostError(data->self, code);
  } catch (...) {
    // Reporting never changes the answer.
  }
}

}  // namespace

bool isReloadMessage(const char* caller, const char* selector) {
  return sameName(caller, hostmsg::kAccess) && sameName(selector, hostmsg::kReload);
}

HostErr runPluginMain(const char* caller, const char* selector, void* message) noexcept {
  if (message == nullptr) return hosterr::kBadParameter;
  auto* data = static_cast<HostMessageData*>(message);
  auto* object = static_cast<Plugin*>(data->globals);
  gBasicSuite = data->basic;

  HostErr result = 0;
  bool dispatch = true;

  if (sameName(caller, hostmsg::kInterface)) {
    if (sameName(selector, hostmsg::kStartup)) {
      // A second start-up while the object runs is refused; the running object stays.
      if (object != nullptr) return hosterr::kCantHappen;
      try {
        object = createPlugin(data->self);
      } catch (...) {
        object = nullptr;
      }
      if (object == nullptr) {
        result = hosterr::kOutOfMemory;
        dispatch = false;
      } else {
        data->globals = object;
        HostErr err;
        try {
          err = object->startup(data);
        } catch (...) {
          err = codeOfCurrentException();
        }
        if (err != 0) {
          discardObject(object, data);
          report(nullptr, err, caller, selector, data);
          return err;
        }
      }
    } else if (sameName(selector, hostmsg::kShutdown)) {
      if (object == nullptr) return 0;
      bool finished = true;
      try {
        result = object->shutdown(data);
      } catch (...) {
        result = codeOfCurrentException();
        finished = false;
      }
      if (finished && object->suiteSet == nullptr) destroyObject(object, data);
      else discardObject(object, data);
      dispatch = false;
    }
  }

  if (dispatch) {
    if (object == nullptr) return 0;
    try {
      if (isReloadMessage(caller, selector)) {
        reloadFixup(object);
        result = object->reload(data);
      } else if (object->suiteSet == nullptr) {
        return 0;
      } else {
        result = object->message(caller, selector, data);
      }
    } catch (...) {
      result = codeOfCurrentException();
    }
  }

  // '!MSG' (not handled) is answered as 0 and never reported.
  if (result == hosterr::kNotHandled) result = 0;
  if (result != 0) report(object, result, caller, selector, data);
  return result;
}
