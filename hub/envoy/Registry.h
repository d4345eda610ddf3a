// The envoy handler registry: message, connect and disconnect handlers registered
// through the envoy suite, called on the host's main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/HostTypes.h"

namespace envoy {

using MessageHandlerFn = int(const char* source, const char* message);
using ConnectHandlerFn = int();
using DisconnectHandlerFn = int(const char* reason);

namespace detail {

constexpr uint32_t fnv1a(const char* text) {
  uint32_t hash = 2166136261u;
  for (; *text; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
  return hash;
}

template <class Sig>
struct SignatureName;
template <>
struct SignatureName<MessageHandlerFn> {
  static constexpr const char* text = "int(const char*, const char*)";
};
template <>
struct SignatureName<ConnectHandlerFn> {
  static constexpr const char* text = "int()";
};
template <>
struct SignatureName<DisconnectHandlerFn> {
  static constexpr const char* text = "int(const char*)";
};

// The registry key of a handler kind.
template <class Sig>
constexpr uint32_t type() {
  return fnv1a(SignatureName<Sig>::text);
}

}  // namespace detail

namespace message_relay {

class BaseHandler {
 public:
  virtual ~BaseHandler() = default;
  virtual bool valid() const { return true; }
  virtual void reset() {}
};

template <class Sig>
class Handler : public BaseHandler {
 public:
  std::vector<Sig*> functions;  // in the order they were added
};

class Registry {
 public:
  template <class Sig>
  Handler<Sig>& kind() {
    auto& slot = map_[detail::type<Sig>()];
    if (!slot) slot = std::make_unique<Handler<Sig>>();
    return static_cast<Handler<Sig>&>(*slot);
  }
  // The message handlers, found once: every received message asks for them.
  Handler<MessageHandlerFn>& messageHandlers() {
    if (!messages_) messages_ = &kind<MessageHandlerFn>();
    return *messages_;
  }
  std::size_t entries();
  // Removes every registration of the function, of any kind; answers how many.
  std::size_t remove(const void* function);

 private:
  std::unordered_map<uint32_t, std::unique_ptr<BaseHandler>> map_;
  Handler<MessageHandlerFn>* messages_ = nullptr;
};

// The process-wide registry; null until the envoy module created it.
Registry* registry();
void createRegistry();

HostErr addMessageHandler(MessageHandlerFn* handler);
HostErr addConnectHandler(ConnectHandlerFn* handler);
HostErr addDisconnectHandler(DisconnectHandlerFn* handler);
HostErr removeHandler(const void* handler);

// Main thread: call the handlers of a kind, most recently added first.
void dispatchMessage(const std::string& text);
void dispatchMessage(const char* text);
// The same for a received text already known, from a look on the connection's thread, to
// pass the envelope check and to be no asset change; the core plug-in's handler asks
// isPlainMessage instead of looking again.
void dispatchPlainMessage(const char* text);
// True while `text` is being handed to the handlers by dispatchPlainMessage.
bool isPlainMessage(const char* text);
void dispatchConnect();
void dispatchDisconnect();

}  // namespace message_relay
}  // namespace envoy
