/*
 * Wraps a JSON body in an addressed message, passes its text to the messaging suite and reports
 * the outcome as a std::error_code. The request is completed before send returns, so the future it
 * gives is already ready. The suite pointer is shared by the whole program and may be null, which
 * yields an io_error outcome.
 */
#include "plugin_base/Envoy.h"

#include <memory>

namespace envoy {

namespace {
const EnvoyCommunicationSuite* gEnvoySuite = nullptr;
}

const EnvoyCommunicationSuite* envoySuite() { return gEnvoySuite; }
void setEnvoySuite(const EnvoyCommunicationSuite* suite) { gEnvoySuite = suite; }

namespace detail {

void SendRequestImpl::complete(std::error_code outcome) {
  if (completion_) {
    // Moved out and cleared before the call, so the completion runs at most once, even if it calls
    // back into this request. A second set_value on the promise would throw.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    completion(outcome);
  }
}

std::string SendRequestImpl::serialize() const { return serializeCompact(message_); }

Completion promisingCallback(std::promise<std::error_code> promise) {
  // std::function needs a copyable callable and a promise can only be moved, so the lambda shares
  // it through a pointer.
  auto shared = std::make_shared<std::promise<std::error_code>>(std::move(promise));
  return [shared](std::error_code outcome) { shared->set_value(outcome); };
}

std::string serializeCompact(const nlohmann::json& value) {
  // Indent -1 gives a single line. The strict handler throws on text that is not valid UTF-8, and
  // send lets that exception out.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

std::error_code outcomeOf(HostErr answer) {
  // A pending answer counts as success: the outcome tells that the message was accepted, not that
  // it was handled.
  if (answer == 0 || answer == hosterr::kPending) return {};
  if (answer == hosterr::kNoConnection) return std::make_error_code(std::errc::io_error);
  return std::make_error_code(std::errc::invalid_argument);
}

}  // namespace detail

nlohmann::json makeHeader(const std::string& recipient) {
  return nlohmann::json{{"recipient", recipient}};
}

// For the recipient "ui" this gives {"header":{"recipient":"ui"},"body":...}.
nlohmann::json makeMessage(const std::string& recipient, const nlohmann::json& body) {
  nlohmann::json message = nlohmann::json::object();
  message["header"] = makeHeader(recipient);
  message["body"] = body;
  return message;
}

std::future<std::error_code> send(const std::string& recipient, const nlohmann::json& body) {
  std::promise<std::error_code> promise;
  auto result = promise.get_future();
  detail::SendRequestImpl request(makeMessage(recipient, body),
                                  detail::promisingCallback(std::move(promise)));
  std::string text = request.serialize();
  // Without the suite (the core plug-in is missing) there is no connection.
  HostErr answer =
      gEnvoySuite && gEnvoySuite->Send ? gEnvoySuite->Send(text.c_str()) : hosterr::kNoConnection;
  request.complete(detail::outcomeOf(answer));
  return result;
}

void send(const std::string& recipient, const nlohmann::json& body,
          const std::function<void(std::error_code)>& completion) {
  std::error_code outcome = send(recipient, body).get();
  if (completion) completion(outcome);
}

std::future<std::error_code> sendToUi(const nlohmann::json& body) { return send("ui", body); }

}  // namespace envoy
