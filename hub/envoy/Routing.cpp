#include "envoy/Routing.h"

#include <fmt/core.h>

#include <optional>
#include <stdexcept>

#include "envoy/CompactScan.h"
#include "envoy/Registry.h"

namespace envoy {

bool depthWithinLimit(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

expected<std::string, error_t> extractRecipient(const std::string& text) {
  if (!depthWithinLimit(text))
    return unexpected(error_t{fmt::format("Message nested deeper than {} levels ({} bytes)",
                                          kMaxJsonDepth, text.size())});
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded())
    return unexpected(error_t{fmt::format("Invalid json message = {}", text)});
  return parsed.at("header").at("recipient").get<std::string>();
}

bool isUiRecipient(const std::string& text) {
  auto recipient = extractRecipient(text);
  if (!recipient) {
    nlohmann::json report = {{"error", recipient.error().message}};
    message_relay::dispatchMessage(detail::serializeCompact(report));
  }
  return recipient.value() == "ui";
}

nlohmann::json makeTrayMessage(const nlohmann::json& body) {
  return nlohmann::json{{"header", {{"recipient", "tray"}}}, {"body", body}};
}

bool hasStringRecipient(const nlohmann::json& message) {
  if (!message.is_object()) return false;
  auto header = message.find("header");
  if (header == message.end() || !header->is_object()) return false;
  auto recipient = header->find("recipient");
  return recipient != header->end() && recipient->is_string();
}

namespace {
// `trayCopy`: whether the tray already took its copy (empty: not offered yet).
RouteResult route(std::string text, bool ui, std::unique_ptr<detail::SendRequest> request,
                  comms::context& connections, std::optional<bool> trayCopy);
}  // namespace

RouteResult routeRequest(std::unique_ptr<detail::SendRequest> request, connector::context& ctx) {
  auto connections = ctx.connections();
  if (!connections) {
    RouteResult result;
    result.accepted = false;
    return result;
  }
  std::string text = request->serialize();
  // The serialized text is valid JSON: when the scan reads it (reals included), it tells
  // the recipient without a parse.
  CompactScan scan = scanCompact(text);
  if (scan.readable && scan.stringRecipient)
    return routeText(std::move(text), scan.ui, std::move(request), *connections);
  // No string recipient: the tray still gets its copy, then the recipient test reports
  // the text to the message handlers and throws.
  const bool trayTook = connections->tray->send(text);
  const bool ui = isUiRecipient(text);
  return route(std::move(text), ui, std::move(request), *connections, trayTook);
}

RouteResult routeText(std::string text, bool ui, std::unique_ptr<detail::SendRequest> request,
                      comms::context& connections) {
  return route(std::move(text), ui, std::move(request), connections, std::nullopt);
}

namespace {

RouteResult route(std::string text, bool ui, std::unique_ptr<detail::SendRequest> request,
                  comms::context& connections, std::optional<bool> trayCopy) {
  RouteResult result;
  if (!ui) {
    // A message the tray cannot take is lost: the caller hears so instead of success.
    const bool sent = trayCopy ? *trayCopy : connections.tray->send(std::move(text));
    if (!sent) {
      result.accepted = false;
      connections.tray->noteRefused();
    }
    if (request)
      request->complete(sent ? std::error_code() : std::make_error_code(std::errc::io_error));
    return result;
  }
  if (!trayCopy) connections.tray->send(text);
  if (connections.tray->isConnected()) {
    // The ui connection takes the request over when it writes or queues the text.
    if (connections.ui->sendOrQueue(std::move(text), request)) return result;
  }
  static const std::string launch =
      detail::serializeCompact(makeTrayMessage({{"command", "uilaunch"}}));
  if (connections.tray->send(launch)) {
    result.notPending = false;
  } else {
    result.accepted = false;
    connections.tray->noteRefused();
    if (request) request->complete(std::make_error_code(std::errc::io_error));
  }
  return result;
}

}  // namespace

namespace {

// `word` (lower case) somewhere in `text`, letters in either case (ASCII only, whatever
// the locale).
bool containsIgnoringCase(std::string_view text, std::string_view word) {
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < word.size() && (static_cast<unsigned char>(text[at + i]) | 0x20) == word[i]) ++i;
    if (i == word.size()) return true;
  }
  return false;
}

// The written form of a recipient names the tray or the ui, in any case.
bool namesKnownRecipient(std::string_view written) {
  // The usual two, written as the writer writes them, without the search.
  if (written == R"("tray")" || written == R"("ui")") return true;
  return containsIgnoringCase(written, "tray") || containsIgnoringCase(written, "ui");
}

}  // namespace

nlohmann::json parseEnvelope(const std::string& text) {
  if (!depthWithinLimit(text)) throw std::runtime_error("Invalid JSON, nested too deep");
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw std::runtime_error("Invalid JSON");
  if (parsed.is_object() && parsed.contains("header")) {
    const auto& header = parsed["header"];
    if (header.is_object() && header.contains("recipient")) {
      if (namesKnownRecipient(detail::serializeCompact(header["recipient"]))) return parsed;
      throw OtherRecipient("Recipient not recognised");
    }
    throw std::runtime_error("Invalid JSON, no recipient in header");
  }
  if (parsed.is_object() && parsed.contains("recipient")) return parsed;
  throw std::runtime_error("Invalid JSON, recipient missing.");
}

bool acceptedAndNoAssetChange(std::string_view text) {
  const CompactScan scan = scanCompact(text);
  // In the written form the type string can only be a string of exactly these bytes.
  if (!scan.readable || scan.assetChangeString) return false;
  if (!scan.header) return scan.topRecipient;
  if (!scan.headerObject || scan.recipient.empty()) return false;
  // The written form of the recipient is what parseEnvelope looks into.
  return namesKnownRecipient(scan.recipient);
}

void EnvelopeLook::follows(std::size_t shape, std::size_t next) {
  auto& guesses = followed_[shape];
  if (guesses[0] == next) return;
  guesses[1] = guesses[0];
  guesses[0] = static_cast<unsigned char>(next);
}

bool EnvelopeLook::acceptedAndNoAssetChange(std::string_view text) {
  // The whole compare of every kept shape first: it is the cheap one, and a stream whose
  // texts differ in length (numbers and strings of changing widths) has a shape of each
  // length it keeps coming back to. The shape that followed the last one's last time is
  // tried first: streams come in runs of kinds that follow one another.
  // Two are kept per shape, the latest first, as a kind that comes twice in a cycle has two.
  const std::size_t guess = followed_[lastMatched_][0];
  if (shapes_[guess].matchesWhole(text)) {
    lastMatched_ = guess;
    used_[guess] = true;
    return true;
  }
  for (std::size_t i = 0; i <= kShapes; ++i) {
    const std::size_t at = i == 0 ? followed_[lastMatched_][1] : (lastMatched_ + i - 1) % kShapes;
    if ((i == 0 || at != guess) && shapes_[at].matchesWhole(text)) {
      follows(lastMatched_, at);
      lastMatched_ = at;
      used_[at] = true;
      return true;
    }
  }
  // Then run by run, the guess first again (a miss there costs the runs up to the first
  // that differs: kinds told apart only by a string in an array, or late in the text,
  // would otherwise take several such misses per text).
  const std::size_t before = lastMatched_;
  bool known = false;
  for (std::size_t i = 0; i <= kShapes; ++i) {
    const std::size_t at = i == 0 ? guess : (before + i - 1) % kShapes;
    if ((i == 0 || at != guess) && shapes_[at].matchesRuns(text)) {
      follows(before, at);
      lastMatched_ = at;
      known = true;
      break;
    }
  }
  // A text that matched run by run is learnt as well (its length gets a whole compare of
  // its own), within the same bounds as a new kind of text: a shape counts as used when
  // its whole compare answered, or its runs did for a text too long or short for one, so
  // that texts whose whole compare keeps failing (bytes the writer keeps that are no
  // ASCII) soon pause the learning.
  if (known && !CompactShape::wholeFor(text.size())) {
    used_[lastMatched_] = true;
    return true;
  }
  if (!known && !envoy::acceptedAndNoAssetChange(text)) return false;
  if (unlearnt_ != 0) {
    --unlearnt_;
    return true;
  }
  if (!shapes_[nextLearnt_].empty()) {
    unusedInARow_ = used_[nextLearnt_] ? 0 : unusedInARow_ + 1;
    if (unusedInARow_ == kShapes) {
      unusedInARow_ = 0;
      unlearnt_ = kUnlearntMisses;
      return true;
    }
  }
  used_[nextLearnt_] = false;
  // A text whose shape is too large to keep leaves its slot empty; the next takes it.
  if (shapes_[nextLearnt_].learn(text)) {
    follows(before, nextLearnt_);
    lastMatched_ = nextLearnt_;
    nextLearnt_ = (nextLearnt_ + 1) % kShapes;
  }
  return true;
}

bool isAssetChangeMessage(const nlohmann::json& message) {
  if (!message.is_object()) return false;
  auto body = message.find("body");
  if (body == message.end() || !body->is_object()) return false;
  auto type = body->find("type");
  return type != body->end() && type->is_string() && *type == "asset_change";
}

}  // namespace envoy
