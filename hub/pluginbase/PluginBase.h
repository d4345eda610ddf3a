// The core plug-in's small framework: message handlers, the plug-in base with its menu
// manager, and modules.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/HostAppSuites.h"
#include "host/HostMessages.h"

namespace pluginbase {

struct HandlerResult {
  HostErr code = 0;
  bool handled = false;
};

class IAIMessageHandler {
 public:
  virtual ~IAIMessageHandler() = default;
  virtual HandlerResult processAIMessage(const char* caller, const char* selector,
                                         void* message) = 0;
};

// What a menu item of the plug-in does.
class MenuEntry {
 public:
  virtual ~MenuEntry() = default;
  virtual void go(void* menuItem) = 0;
  virtual void update(void* menuItem) = 0;
};

// Menu-item handle to entry; "AI Menu" messages for a known item go to its entry.
class MenuManager : public IAIMessageHandler {
 public:
  explicit MenuManager(HostPluginRef plugin) : plugin_(plugin) {}
  HandlerResult processAIMessage(const char* caller, const char* selector, void* message) override;
  void add(void* menuItem, std::unique_ptr<MenuEntry> entry);
  void clear() { entries_.clear(); }

 private:
  HostPluginRef plugin_;
  std::map<void*, std::unique_ptr<MenuEntry>> entries_;
};

class BasePlugin : public IAIMessageHandler {
 public:
  // Throws ai::Error when the host cannot name the plug-in or refuses the notifier.
  explicit BasePlugin(HostMessageData* message);
  ~BasePlugin() override;
  virtual void onAllPluginsStarted() {}
  virtual HostErr startup(HostMessageData*) { return 0; }
  virtual HostErr shutdown(HostMessageData*) { return 0; }

  HostPluginRef pluginRef() const { return plugin_; }
  HostNotifierHandle allPluginsStartedNotifier() const { return allStarted_; }
  const std::string& name() const { return name_; }
  MenuManager& menus() { return menus_; }

  static BasePlugin* current();

 private:
  HostPluginRef plugin_;
  HostNotifierHandle allStarted_ = nullptr;
  std::string name_;
  MenuManager menus_;
};

template <class T>
class Plugin : public BasePlugin {
 public:
  using BasePlugin::BasePlugin;
  ~Plugin() override { sInstance = nullptr; }
  static T* instance() { return sInstance; }

 protected:
  static void setInstance(T* p) { sInstance = p; }

 private:
  static inline T* sInstance = nullptr;
};

class IAIPluginModule : public IAIMessageHandler {};

class BaseModule : public IAIPluginModule {
 public:
  // Throws ai::Error when the host cannot name the plug-in.
  explicit BaseModule(HostMessageData* message);
  HostPluginRef pluginRef() const { return plugin_; }
  const std::string& pluginName() const { return name_; }

 private:
  HostPluginRef plugin_;
  std::string name_;
};

// A module with a module-wide pointer to its one object.
template <class T>
class PluginModule : public BaseModule {
 public:
  explicit PluginModule(HostMessageData* message) : BaseModule(message) {
    sInstance = static_cast<T*>(this);
  }
  ~PluginModule() override { sInstance = nullptr; }

  static T* get() { return sInstance; }
  static T& instance() {
    if (!sInstance) throw std::runtime_error("Accessor: null pointer exception");
    return *sInstance;
  }

 protected:
  // For a constructor that fails after the base was built.
  static void clearInstance() { sInstance = nullptr; }

 private:
  static inline T* sInstance = nullptr;
};

// Text of a host code as four characters (stopping at a zero byte).
std::string codeText(HostErr code);

}  // namespace pluginbase
