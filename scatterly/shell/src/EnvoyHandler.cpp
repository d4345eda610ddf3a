// The companion application's messages to the product: "activate_ui_element" shows the
// panel it names and is always answered with success; a message naming the product among
// its targets means the saved settings changed.
#include <string>

#include <nlohmann/json.hpp>

#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "scatterly/Scatterly.h"

namespace scatterly {

namespace {

using nlohmann::json;

// A target name that can hold the product's name: shorter ones are other products'
// abbreviations and never ask for a refresh.
constexpr size_t kShortestTargetName = 28;

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

const json* member(const json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string stringOf(const json* value) {
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

void show(ScatterlyPlugin& p, const char* panelName) {
  if (pluginbase::PanelRow* panel = p.panelNamed(panelName); panel && panel->dialog)
    pluginbase::showPanel(*panel);
}

// The command's entries: array elements or an object's members, each an object with the
// strings "name" and "reference"; the last such entry counts.
bool lastCommand(const json& command, std::string& name, std::string& reference) {
  bool found = false;
  if (!command.is_array() && !command.is_object()) return false;
  for (const json& entry : command) {
    const json* n = member(entry, "name");
    const json* r = member(entry, "reference");
    if (n == nullptr || r == nullptr || !n->is_string() || !r->is_string()) continue;
    name = n->get<std::string>();
    reference = r->get<std::string>();
    found = true;
  }
  return found;
}

void handle(ScatterlyPlugin& p, const json& message) {
  if (const json* target = member(message, "target");
      target != nullptr && contains(stringOf(member(*target, "name")), kProductIdentifier)) {
    const json* id = member(message, "message_id");
    const json* command = member(message, "command");
    std::string name, reference;
    if (command != nullptr && lastCommand(*command, name, reference) &&
        name == "activate_ui_element") {
      if (reference == kScatterlyPanelElement) show(p, "Scatterly");
      if (reference == kPerturbPanelElement) show(p, "Perturb");
      // The companion waits for a successful answer whatever the reference named.
      const json answer = {
          {"message_id", id != nullptr ? *id : json()},
          {"source", {{"name", kProductIdentifier}, {"ai_version", pluginbase::hostVersionText()}}},
          {"target", {{"name", kCompanionIdentifier}}},
          {"command", {{"name", "activate_ui_element_result"}, {"success", true}}},
      };
      envoy::send("ui", answer);
    }
  }
  const json* targets = member(message, "targets");
  if (targets == nullptr) return;
  const json* names = member(*targets, "names");
  if (names == nullptr) names = member(*targets, "plugin_names");
  if (names == nullptr || !names->is_array()) return;
  for (const json& entry : *names) {
    const std::string product = entry.is_string() ? entry.get<std::string>() : std::string();
    // The saved settings changed: the panel's list follows them once the panel exists.
    if (product.size() >= kShortestTargetName && contains(product, kProductIdentifier) &&
        p.hooks.refreshSavedSettings)
      p.hooks.refreshSavedSettings();
  }
}

}  // namespace

int handleEnvoyMessage(const char*, const char* message) {
  ScatterlyPlugin* p = scatterlyPlugin();
  if (p == nullptr || message == nullptr) return 0;
  const json parsed = json::parse(message, nullptr, false);
  if (!parsed.is_discarded()) handle(*p, parsed);
  return 0;
}

}  // namespace scatterly
