// The Dotsmith plug-in object: the suite's product shell with Dotsmith's rows (its
// notifiers so far) and the state its effects and dialogs share (ShellState.h).
#pragma once

#include <vector>

#include "dotsmith/shell/ShellState.h"
#include "plugin_base/ProductShell.h"

namespace dotsmith {

inline constexpr const char* kNotifierOwner = "DotsmithPlugin";
inline constexpr const char* kDocumentScaleConvertedNotifier =
    "AI Document Scale Converted Notifier";

class DotsmithPlugin;

// One part of the module: it adds its rows to the plug-in object.
using InstallPart = void (*)(DotsmithPlugin&);

class DotsmithPlugin : public pluginbase::ProductShell, public ShellState {
 public:
  DotsmithPlugin(HostPluginRef plugin, const std::vector<InstallPart>& parts);
  ~DotsmithPlugin() override;

  void setGlobal(Plugin* plugin) override;

 protected:
  void beforeRegistration() override;
  HostErr stopping() override;
};

// The plug-in object while the module is started; null otherwise.
DotsmithPlugin* plugin();

}  // namespace dotsmith
