#include "pluginbase/PluginBase.h"

#include "host/AIError.h"
#include "host/Notifiers.h"
#include "pluginbase/HubHostSuites.h"

namespace pluginbase {

namespace {
BasePlugin* gBasePlugin = nullptr;

std::string hostPluginName(HostPluginRef plugin) {
  const char* name = nullptr;
  ai::check(suites::plugins ? suites::plugins->GetPluginName(plugin, &name)
                            : hosterr::kSuiteNotFound);
  return name ? name : "";
}
}  // namespace

std::string codeText(HostErr code) {
  std::string text;
  auto u = static_cast<uint32_t>(code);
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = static_cast<char>((u >> shift) & 0xFF);
    if (c == 0) break;
    text += c;
  }
  return text;
}

HandlerResult MenuManager::processAIMessage(const char* caller, const char* selector,
                                            void* message) {
  if (entries_.empty() || !message || std::string_view(caller) != "AI Menu") return {};
  auto it = entries_.find(static_cast<HostMenuItemMessage*>(message)->menuItem);
  if (it == entries_.end()) return {};
  std::string_view sel(selector);
  if (sel == "AI Go") {
    it->second->go(it->first);
    return {0, true};
  }
  if (sel == "AI Update") {
    it->second->update(it->first);
    return {0, true};
  }
  return {};
}

void MenuManager::add(void* menuItem, std::unique_ptr<MenuEntry> entry) {
  entries_[menuItem] = std::move(entry);
}

BasePlugin::BasePlugin(HostMessageData* message) : plugin_(message->self), menus_(message->self) {
  gBasePlugin = this;
  try {
    name_ = hostPluginName(plugin_);
    ai::check(suites::notifier->AddNotifier(plugin_, (name_ + "_Base").c_str(),
                                            host::notifier::kAllPlugInsStarted, &allStarted_));
  } catch (...) {
    gBasePlugin = nullptr;
    throw;
  }
}

BasePlugin::~BasePlugin() {
  if (allStarted_ && suites::notifier) suites::notifier->SetNotifierActive(allStarted_, 0);
  gBasePlugin = nullptr;
  menus_.clear();
}

BasePlugin* BasePlugin::current() { return gBasePlugin; }

BaseModule::BaseModule(HostMessageData* message)
    : plugin_(message->self), name_(hostPluginName(message->self)) {}

}  // namespace pluginbase
