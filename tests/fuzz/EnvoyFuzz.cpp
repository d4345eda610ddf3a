// Envoy JSON envelopes: the relay's one-pass scan of a message against a full parse. A
// text the scan calls compact must parse and serialise back byte for byte, one it calls
// readable must parse, and the recipient facts it reports must be what the parsed
// envelope holds. An input with a NUL
// byte is two texts: a shape learnt from the first must match the second only when the
// second scans with the same facts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "envoy/CompactScan.h"
#include "plugin_base/Envoy.h"

namespace {

// Some string of the value, a key or a string value, is exactly `word`.
bool holdsString(const nlohmann::json& value, const std::string& word) {
  if (value.is_string()) return value.get_ref<const std::string&>() == word;
  if (value.is_array()) {
    for (const nlohmann::json& item : value)
      if (holdsString(item, word)) return true;
  } else if (value.is_object()) {
    for (const auto& [key, item] : value.items())
      if (key == word || holdsString(item, word)) return true;
  }
  return false;
}

// The shape of `learnt` answers for `text` only as the scan does.
void checkShape(std::string_view learnt, std::string_view text) {
  const envoy::CompactScan a = envoy::scanCompact(learnt);
  envoy::CompactShape shape;
  if (!a.readable || !shape.learn(learnt)) return;
  if (!shape.matches(text)) return;
  const envoy::CompactScan b = envoy::scanCompact(text);
  if (!b.readable || a.stringRecipient != b.stringRecipient || a.ui != b.ui ||
      a.header != b.header || a.headerObject != b.headerObject || a.recipient != b.recipient ||
      a.topRecipient != b.topRecipient || a.assetChangeString != b.assetChangeString)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const std::size_t cut = text.find('\0'); cut != std::string::npos) {
    checkShape(std::string_view(text).substr(0, cut), std::string_view(text).substr(cut + 1));
    return 0;
  }
  const envoy::CompactScan scan = envoy::scanCompact(text);
  if (scan.compact && !scan.readable) std::abort();
  if (!scan.readable) return 0;
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) std::abort();
  std::string again;
  try {
    again = envoy::detail::serializeCompact(parsed);
  } catch (const nlohmann::json::exception&) {
    std::abort();  // readable text the writer cannot write (invalid UTF-8)
  }
  if (scan.compact && again != text) std::abort();

  const auto header = parsed.find("header");
  const bool headerObject = header != parsed.end() && header->is_object();
  const auto recipient = headerObject ? header->find("recipient") : parsed.end();
  const bool stringRecipient = headerObject && recipient != header->end() && recipient->is_string();
  if (scan.header != (header != parsed.end()) || scan.headerObject != headerObject ||
      scan.stringRecipient != stringRecipient ||
      scan.ui != (stringRecipient && *recipient == "ui") ||
      scan.topRecipient != parsed.contains("recipient") ||
      (!scan.assetChangeString && holdsString(parsed, "asset_change")))
    std::abort();
  // A text out of key order may hold a member twice, and the parse keeps the last: the
  // scan's look at every string may then find one the parse has dropped.
  if (scan.compact && scan.assetChangeString != holdsString(parsed, "asset_change")) std::abort();
  if (headerObject && recipient != header->end() &&
      scan.recipient != envoy::detail::serializeCompact(*recipient))
    std::abort();
  return 0;
}
