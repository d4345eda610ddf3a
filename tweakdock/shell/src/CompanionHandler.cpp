// The companion application's messages: "activate_ui_element" for this product shows
// the panel when it names it, and is answered with success either way.
#include <nlohmann/json.hpp>

#include "QXDM/ADMSuites.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/CompanionMessages.h"
#include "tweakdock/shell/TweakdockPlugin.h"

namespace tweakdock {

namespace {

using nlohmann::json;

// Reads the message; a member that is missing or of another type throws.
void handle(const json& message) {
  qxshared::answerPanelActivation(
      message, kProductIdentifier, kPanelTopic, qxshared::CommandForm::Object, [] {
        if (TweakdockPlugin* p = plugin();
            p != nullptr && !p->panels.empty() && p->panels.front().dialog != nullptr)
          pluginbase::showPanel(p->panels.front());
      });
}

}  // namespace

int handleCompanionMessage(const char*, const char* message) {
  return qxshared::readCompanionMessage(message, handle);
}

}  // namespace tweakdock
