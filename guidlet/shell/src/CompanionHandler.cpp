// The companion application's messages: "activate_ui_element" for this product shows
// the panel when it names it, and is answered with success either way.
#include <nlohmann/json.hpp>

#include "guidlet/shell/GuidletPlugin.h"
#include "products/shared/CompanionMessages.h"

namespace guidlet {

namespace {

using nlohmann::json;

// Reads the message; a member that is missing or of another type throws.
void handle(const json& message) {
  qxshared::answerPanelActivation(message, kProductIdentifier, kPanelTopic,
                                  qxshared::CommandForm::Array, [] {
                                    if (GuidletPlugin* p = plugin()) p->showPanel(true);
                                  });
}

}  // namespace

int handleCompanionMessage(const char*, const char* message) {
  return qxshared::readCompanionMessage(message, handle);
}

}  // namespace guidlet
