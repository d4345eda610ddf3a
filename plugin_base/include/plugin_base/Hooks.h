// Hooks by name: the entries a product's shell calls and its parts fill at install.
//
// A shell declares its hooks as members of a hook set, each with its name and, for one a
// product may leave unbound, the reason:
//
//   struct PanelHooks : pluginbase::HookSet {
//     pluginbase::Hook<void()> refresh{this, "refresh"};
//     pluginbase::Hook<void()> rescale{this, "rescale", pluginbase::Optional{"why"}};
//   };
//
// A hook is a std::function (bound by assignment, tested and called as one) that the set
// it belongs to can list: the shell asks a set which of its required hooks are unbound
// (the start-up check of ProductShell). A set is copied and moved as a whole, with its
// hooks; a hook copied or assigned on its own takes only the other's function.
//
// Every entry runs on the host's main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace pluginbase {

// Marks a hook the product may leave unbound; `because` says why nothing is lost then.
struct Optional {
  const char* because;
};

class HookSet;

// What a hook set knows of each of its hooks.
class HookBase {
 public:
  const char* name() const { return name_; }
  // Why the hook may be unbound; null for a required hook.
  const char* optionalBecause() const { return optionalBecause_; }
  virtual bool bound() const = 0;

 protected:
  HookBase(HookSet* owner, const char* name, const char* optionalBecause);
  HookBase(const HookBase&) = default;
  HookBase& operator=(const HookBase&) { return *this; }  // the name stays
  ~HookBase() = default;

 private:
  const char* name_;
  const char* optionalBecause_;
};

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> final : public HookBase, public std::function<R(Args...)> {
  using Function = std::function<R(Args...)>;

 public:
  Hook(HookSet* owner, const char* name) : HookBase(owner, name, nullptr) {}
  Hook(HookSet* owner, const char* name, Optional optional)
      : HookBase(owner, name, optional.because) {}
  Hook(const Hook&) = default;
  Hook& operator=(const Hook& other) {
    Function::operator=(static_cast<const Function&>(other));
    return *this;
  }
  // Binds the hook (a callable, a std::function, or nullptr to unbind it).
  template <class F>
  requires(!std::is_base_of_v<HookBase, std::remove_cvref_t<F>>) Hook& operator=(F&& f) {
    Function::operator=(std::forward<F>(f));
    return *this;
  }
  ~Hook() = default;

  bool bound() const override { return static_cast<bool>(static_cast<const Function&>(*this)); }
};

// The hooks of one declaration, listed in member order. A set is the base of the struct
// that declares them (the hooks find it through `this`).
class HookSet {
 public:
  HookSet() = default;
  HookSet(const HookSet&) = default;
  HookSet& operator=(const HookSet&) = default;
  ~HookSet() = default;

  // Calls `visit(const HookBase&)` for each hook, in member order.
  template <class Visit>
  void forEachHook(Visit&& visit) const {
    for (std::ptrdiff_t offset : offsets_) visit(hookAt(offset));
  }
  // The names of the required hooks that are unbound, each after `prefix`.
  std::vector<std::string> unboundHooks(const std::string& prefix) const;

 private:
  friend class HookBase;
  const HookBase& hookAt(std::ptrdiff_t offset) const;
  // A hook's place from the start of its set: the same in every copy of the declaring
  // struct, so a copied set finds the copied hooks.
  std::vector<std::ptrdiff_t> offsets_;
};

}  // namespace pluginbase
