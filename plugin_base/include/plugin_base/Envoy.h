// The envoy client: sends JSON messages to the companion application through the
// "QX Envoy Communication Suite" that the core plug-in publishes, and the request types
// that the core plug-in's relay shares.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "host/HostTypes.h"

inline constexpr const char* kEnvoySuiteName = "QX Envoy Communication Suite";
inline constexpr int32_t kEnvoySuiteVersion = 1;

// The suite's procedure table (version 1). Positions are part of the interface.
struct EnvoyCommunicationSuite {
  void (*Log)(const char* text);  // 1
  HostErr (*Send)(const char* message);  // 2: 0, 'PEND', 'NCON'
  HostErr (*AddMessageHandler)(int (*handler)(const char* source, const char* message));  // 3
  HostErr (*AddConnectHandler)(int (*handler)());  // 4
  HostErr (*AddDisconnectHandler)(int (*handler)(const char* reason));  // 5
  int32_t (*IsConnected)();  // 6: 1 or 0
  HostErr (*RemoveHandler)(const void* handler);  // 7: 0 or 'NREG'
};

namespace envoy {

// The module's pointer to the acquired envoy suite; null while the core plug-in is
// missing (or before the product acquired it).
const EnvoyCommunicationSuite* envoySuite();
void setEnvoySuite(const EnvoyCommunicationSuite* suite);

namespace detail {

// A message handed to the relay, with the completion that learns its outcome.
class SendRequest {
 public:
  virtual ~SendRequest() = default;
  virtual void complete(std::error_code outcome) = 0;
  // The message as compact JSON text (members in ascending key order, UTF-8); throws
  // the JSON library's exception for invalid UTF-8.
  virtual std::string serialize() const = 0;
};

using Completion = std::function<void(std::error_code)>;

class SendRequestImpl : public SendRequest {
 public:
  SendRequestImpl(nlohmann::json message, Completion completion)
      : message_(std::move(message)), completion_(std::move(completion)) {}
  void complete(std::error_code outcome) override;
  std::string serialize() const override;
  const nlohmann::json& message() const { return message_; }

 private:
  nlohmann::json message_;
  Completion completion_;
};

// A completion that fulfils the promise with the outcome (once).
Completion promisingCallback(std::promise<std::error_code> promise);

// Compact JSON text as the link writes it.
std::string serializeCompact(const nlohmann::json& value);

// The outcome of a send for the suite's answer: 0 and 'PEND' succeed, 'NCON' is an
// input/output error, anything else an invalid argument.
std::error_code outcomeOf(HostErr answer);

}  // namespace detail

nlohmann::json makeHeader(const std::string& recipient);
nlohmann::json makeMessage(const std::string& recipient, const nlohmann::json& body);

// Sends body to recipient; the future is ready when send returns. Without the envoy
// suite the outcome is an input/output error (as for 'NCON') and nothing is sent.
std::future<std::error_code> send(const std::string& recipient, const nlohmann::json& body);
// The same, calling completion with the outcome before it returns.
void send(const std::string& recipient, const nlohmann::json& body,
          const std::function<void(std::error_code)>& completion);
std::future<std::error_code> sendToUi(const nlohmann::json& body);

}  // namespace envoy
