// Seekswap's messages with the companion application: the documentation request it sends,
// and its reading of the companion's messages ("activate_ui_element", answered with
// success, and the list notice that names the product when its saved searches changed).
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace seekswap {

inline constexpr const char* kProductIdentifier = "com.brivelgraphics.seekswap";
inline constexpr const char* kCompanionIdentifier = "com.brivelgraphics.brivelmanager";
inline constexpr const char* kPanelElement = "pgh6:5t1z9145-pa3u-3q6k-gyl1-vls06257391h";
inline constexpr const char* kPreferencesHelpReference =
    "skw1:2070235e-5c7d-4f52-b88c-b4111a2431d1";

// What a companion message makes the plug-in do.
struct CompanionReactions {
  std::function<void()> showPanel;
  std::function<void()> refreshSavedSearches;
  std::function<void(const nlohmann::json& body)> sendToUi;
  std::string hostVersion;  // "AICC<major>_<minor>"
};

nlohmann::json docsRequestBody(const std::string& reference, const std::string& hostVersion);
nlohmann::json activateResultBody(const nlohmann::json& messageId, const std::string& hostVersion);
// Sends the documentation request through the envoy suite; nobody waits for the outcome.
void sendDocsRequest(const std::string& reference);

// Reads one message and reacts; answers 0 whatever it met. A message of the wrong form ends
// its reading where it went wrong: what was done before (a shown panel, a sent answer)
// stays, and nothing is thrown back to the host.
int handleCompanionMessage(const char* messageText, const CompanionReactions& reactions);

}  // namespace seekswap
