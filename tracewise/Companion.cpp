// The companion application's messages: "activate_ui_element" addressed to this module
// brings the panel its reference names to the front and is answered with success either
// way; a message whose "targets" name this module has the pockets read again (once per
// naming entry).
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "plugin_base/Envoy.h"
#include "plugin_base/HostNames.h"
#include "products/shared/CompanionMessages.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

namespace {

using nlohmann::json;

constexpr const char* kProductIdentifier = "com.brivelgraphics.tracewise";
// Entries no longer than this never name the product.
constexpr size_t kShortestTargetName = 28;

struct PanelReference {
  const char* reference;
  const char* panel;
};
constexpr PanelReference kPanelReferences[] = {
    {"twcd3:dcf2817c-f9e7-4e57-92b6-979534c8af9e", "Rampwright"},
    {"twcd3:118dbc4a-3942-4656-8bd8-3b178f113268", "Gradient Foundry"},
    {"twcd3:ce7dd656-7419-42c3-84d4-d6533e2f9671", "Vav Arudivad"},
    {"twcd3:d598c5d5-747d-4ff9-84ed-067df560f9e1", "QX Layer Comps"},
    {"twcd3:2f447114-4151-430c-8396-c88aa964bbf1", "Dirodava Rido Vod"},
    {"twcd3:e7def536-1e9d-43c7-81a9-430c7d3ec5e7", "SnapActs"},
};

// Everything is read before anything is done: a member of another type throws, and the
// message is dropped whole.
void handle(const json& message) {
  const std::optional<std::string> reference =
      qxshared::activationReference(message, kProductIdentifier);
  size_t reloads = 0;
  for (const std::string& name : qxshared::changedTargetNames(message))
    if (name.size() >= kShortestTargetName && name.find(kProductIdentifier) != std::string::npos)
      ++reloads;
  const json messageId = message.contains("message_id") ? message.at("message_id") : json();

  TracewiseNeoPlugin* p = tracewisePlugin();
  if (reference && p != nullptr) {
    for (const PanelReference& row : kPanelReferences) {
      if (*reference != row.reference) continue;
      // A panel whose owner is not in the module was never made: nothing to show.
      for (pluginbase::PanelRow& panel : p->panels)
        if (pluginbase::sameName(panel.name, row.panel) && panel.dialog != nullptr)
          pluginbase::showPanel(panel);
    }
    // The companion waits for an answer whether or not a panel matched.
    if (envoy::envoySuite() != nullptr)
      static_cast<void>(
          envoy::send("ui", qxshared::activationResult(messageId, kProductIdentifier,
                                                       qxshared::CommandForm::Array)));
  }
  if (p != nullptr && p->owners.reloadPockets)
    for (size_t i = 0; i < reloads; ++i) p->owners.reloadPockets();
}

}  // namespace

void installCompanion(TracewiseNeoPlugin& plugin) {
  plugin.companionMessage = [](const char*, const char* message) {
    return qxshared::readCompanionMessage(message, handle);
  };
}

}  // namespace tracewise
