/*
 * Lets each hook register itself with its owning set, which can then visit its hooks and name the
 * required ones still unbound.
 */
#include "plugin_base/Hooks.h"

namespace pluginbase {

HookBase::HookBase(HookSet* owner, const char* name, const char* optionalBecause)
    : name_(name), optionalBecause_(optionalBecause) {
  // Stores a distance, not a pointer: a hook 24 bytes into its set is found at that set's address
  // plus 24. The hook must therefore lie inside the owner object.
  owner->offsets_.push_back(reinterpret_cast<const char*>(this) -
                            reinterpret_cast<const char*>(owner));
}

const HookBase& HookSet::hookAt(std::ptrdiff_t offset) const {
  return *reinterpret_cast<const HookBase*>(reinterpret_cast<const char*>(this) + offset);
}

std::vector<std::string> HookSet::unboundHooks(const std::string& prefix) const {
  std::vector<std::string> names;
  forEachHook([&](const HookBase& hook) {
    if (hook.optionalBecause() == nullptr && !hook.bound()) names.push_back(prefix + hook.name());
  });
  return names;
}

}  // namespace pluginbase
