// Seekswap's reading of the companion application's messages, from any bytes: nothing is
// thrown back, the answer is 0, and every answer sent is the success body of the product.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "seekswap/files/CompanionMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  seekswap::CompanionReactions r;
  r.showPanel = [] {};
  r.refreshSavedSearches = [] {};
  r.sendToUi = [](const nlohmann::json& body) {
    if (body.at("command").at("success") != true ||
        body.at("source").at("name") != seekswap::kProductIdentifier)
      std::abort();
  };
  r.hostVersion = "AICC28_1";
  if (seekswap::handleCompanionMessage(text.c_str(), r) != 0) std::abort();
  return 0;
}
