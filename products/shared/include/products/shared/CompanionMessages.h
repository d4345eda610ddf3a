// The messages a product sends the companion application's window: documentation
// requests and the answer to "activate_ui_element". Products differ in how a message
// carries its "command": as the command object itself, or as an array that holds it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qxshared {

enum class CommandForm { Object, Array };

// The companion application's name for itself, the target of every message here.
inline constexpr const char* kCompanionName = "com.brivelgraphics.brivelmanager";

// `command` in the product's form.
nlohmann::json companionCommand(nlohmann::json command, CommandForm form);
// {"source": {"name": product, "ai_version": the host's}, "target": the companion,
//  "command": {"name": "docs_request", "reference": topic}} with the command in `form`.
nlohmann::json docsRequest(const char* product, const std::string& topic, CommandForm form);
// The answer to "activate_ui_element": the received message id, the product and the
// companion, and {"name": "activate_ui_element_result", "success": true} in `form`.
nlohmann::json activationResult(const nlohmann::json& messageId, const char* product,
                                CommandForm form);
// The reference of an "activate_ui_element" for `product` (its target's name contains the
// product's name; the last command counts), or none when the message asks something else
// or is meant for another product. A member that is missing or of another type throws
// the JSON library's exception.
std::optional<std::string> activationReference(const nlohmann::json& message, const char* product);
// Answers an "activate_ui_element" for `product` (a product with one panel): `show` brings
// the panel up when the message names `panelTopic`, and the companion hears success either
// way. Any other message does nothing. A member that is missing or of another type throws
// the JSON library's exception.
void answerPanelActivation(const nlohmann::json& message, const char* product,
                           const char* panelTopic, CommandForm form,
                           const std::function<void()>& show);
// The products a message says changed: "targets"/"names", or "targets"/"plugin_names" when
// "names" is absent or null; none without "targets". An entry that is not a text throws
// the JSON library's exception.
std::vector<std::string> changedTargetNames(const nlohmann::json& message);
// Runs `handle` on a message text of the companion application parsed as JSON. Nothing the
// companion sends may escape into the envoy's dispatch: a text that does not read, or that
// `handle` cannot read (it throws), is dropped. Answers 0, as the envoy's handlers do.
int readCompanionMessage(const char* text,
                         const std::function<void(const nlohmann::json&)>& handle);
// Sends the documentation request to the window ("ui") while the envoy suite is held.
void sendDocsRequest(const char* product, const std::string& topic, CommandForm form);

}  // namespace qxshared
