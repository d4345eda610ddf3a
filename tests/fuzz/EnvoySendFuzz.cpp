// What the product plug-ins send through the envoy suite: Send validates the text before
// anything is written (here without a link, so a valid message is answered "no
// connection"). A message is valid when it parses within the depth limit, has an object
// header with a string recipient, and the text it sends fits a frame (the given one when it
// is sent as it is, else its compact form); Send must answer so, and never crash, however
// deep the nesting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "envoy/EnvoyModule.h"
#include "envoy/Routing.h"
#include "host/HostTypes.h"
#include "plugin_base/Envoy.h"
#include "uvcomms/Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return 0;  // a C string ends there
  const HostErr answer = envoy::Send(text.c_str());
  bool valid = false;
  if (envoy::depthWithinLimit(text)) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded() && envoy::hasStringRecipient(parsed)) {
      try {
        const bool compactFits =
            envoy::detail::serializeCompact(parsed).size() <= uvcomms::kMaxWriteLength;
        // Which of the two is sent is Send's choice: only texts where both agree tell.
        if (compactFits != (text.size() <= uvcomms::kMaxWriteLength)) return 0;
        valid = compactFits;
      } catch (const nlohmann::json::exception&) {  // invalid UTF-8 the writer refuses
      }
    }
  }
  if (answer != (valid ? hosterr::kNoConnection : hosterr::kBadParameter)) std::abort();
  return 0;
}
