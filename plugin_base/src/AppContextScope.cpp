/*
 * Pushes a host app context for the scope's lifetime and pops that same context at its end;
 * without the suite nothing happens.
 */
#include "plugin_base/AppContextScope.h"

#include "plugin_base/HostSuitePointers.h"

AppContextScope::AppContextScope(HostPluginRef plugin) {
  if (sAIContext != nullptr) sAIContext->PushAppContext(plugin, &context_);
}

AppContextScope::~AppContextScope() {
  if (sAIContext != nullptr) sAIContext->PopAppContext(context_);
}
