// Pushes the host application context for the plug-in for the lifetime of the object;
// for product code that calls the host from its own callbacks (dialog events, timers).
#pragma once

#include "host/HostTypes.h"

class AppContextScope {
 public:
  explicit AppContextScope(HostPluginRef plugin);
  ~AppContextScope();
  AppContextScope(const AppContextScope&) = delete;
  AppContextScope& operator=(const AppContextScope&) = delete;

  HostAppContext context() const { return context_; }

 private:
  HostAppContext context_ = nullptr;
};
