// What becomes of a message handed to Send: the tray always gets it (a message the tray
// cannot take is answered 'NCON'); a message for the "ui" also goes to the ui
// connection, or waits there while the tray is asked to launch the companion's window.
// Also the envelope checks of incoming messages.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "envoy/Connector.h"
#include "envoy/EnvelopeLook.h"
#include "envoy/Expected.h"
#include "host/HostTypes.h"
#include "plugin_base/Envoy.h"

namespace envoy {

struct error_t {
  std::string message;
};

// Arrays and objects nested deeper than this are refused, going out and coming in: the
// parser, the serializer, the handlers and the companion's reader all recurse per level,
// and no message of the link comes near it.
inline constexpr int kMaxJsonDepth = 256;

// True when no bracket outside a string lies deeper than kMaxJsonDepth. A linear scan
// that needs the text to be nothing more than bracket-balanced.
bool depthWithinLimit(std::string_view text);

// What parseEnvelope throws for a readable envelope whose recipient is neither the tray
// nor the ui: a message for another recipient (a product), no fault.
struct OtherRecipient : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RouteResult {
  bool accepted = true;
  bool notPending = true;
  HostErr code() const {
    if (!notPending) return hosterr::kPending;
    return accepted ? 0 : hosterr::kNoConnection;
  }
};

RouteResult routeRequest(std::unique_ptr<detail::SendRequest> request, connector::context& ctx);

// The routing of one message already in the text the link writes, whose recipient is
// known to be a string (`ui`: it is "ui"). `request`, when given, learns the outcome.
RouteResult routeText(std::string text, bool ui, std::unique_ptr<detail::SendRequest> request,
                      comms::context& connections);

// True when the header's recipient is exactly "ui". An unreadable text is reported to
// the message handlers as {"error": ...} and then throws bad_expected_access<error_t>.
bool isUiRecipient(const std::string& text);
expected<std::string, error_t> extractRecipient(const std::string& text);
nlohmann::json makeTrayMessage(const nlohmann::json& body);
// Throws std::runtime_error for a text that is no envelope (or nested too deep), and
// OtherRecipient for one that names no recipient of the link.
nlohmann::json parseEnvelope(const std::string& text);
bool isAssetChangeMessage(const nlohmann::json& message);
// True for an object with an object "header" whose "recipient" is a string.
bool hasStringRecipient(const nlohmann::json& message);

}  // namespace envoy
