// What the core module receives from the companion: a byte stream cut into frames by the
// module's reader, each frame's JSON looked at by the envelope look (with the shapes it
// keeps from one frame to the next) and handed to the panel's handler and the recipient
// test. The look may pass a text on unparsed only when the full parse accepts it as an
// envelope that is no asset change; nothing may crash, however deep the nesting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "envoy/EnvelopeLook.h"
#include "envoy/Routing.h"
#include "qxhub/BMPanel.h"
#include "uvcomms/Collector.h"

namespace {

using Collector = uvcomms::CollectorT<uvcomms::dt::ReadBuffer>;

void checkFrame(envoy::EnvelopeLook& look, const std::string& text) {
  const bool passed = look.acceptedAndNoAssetChange(text);
  bool accepted = false;
  try {
    accepted = !envoy::isAssetChangeMessage(envoy::parseEnvelope(text));
  } catch (const std::exception&) {
  }
  if (passed && !accepted) std::abort();
  try {
    (void)envoy::extractRecipient(text);
  } catch (const nlohmann::json::exception&) {  // no header or recipient: the library's
  }
  qxhub::handleAssetMessage(nullptr, text, 28, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The handler's lines go nowhere: they are not what is checked.
  static std::ostringstream sink;
  static std::streambuf* const quiet = (std::cout.rdbuf(sink.rdbuf()), sink.rdbuf());
  (void)quiet;
  sink.str("");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  envoy::EnvelopeLook look;
  // A stream with no frame header in front is taken as one frame's text.
  if (size < 8 || bytes.substr(0, 1) == "{") {
    checkFrame(look, std::string(bytes));
    return 0;
  }
  Collector collector;
  char* block = static_cast<char*>(std::malloc(size));
  std::memcpy(block, data, size);
  collector.append(block, size);
  for (;;) {
    auto [payload, state] = collector.extract();
    if (state != 1) break;
    checkFrame(look, payload);
  }
  return 0;
}
