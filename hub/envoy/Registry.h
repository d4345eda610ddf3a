// The envoy handler registry: message, connect and disconnect handlers registered
// through the envoy suite, called on the host's main thread.
#pragma once

#include <array>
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
  static constexpr std::size_t index = 0;
};
template <>
struct SignatureName<ConnectHandlerFn> {
  static constexpr const char* text = "int()";
  static constexpr std::size_t index = 1;
};
template <>
struct SignatureName<DisconnectHandlerFn> {
  static constexpr const char* text = "int(const char*)";
  static constexpr std::size_t index = 2;
};
inline constexpr std::size_t kHandlerKinds = 3;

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
  // The handlers of one kind, looked up in the map once (every received message asks
  // for them; entries are never removed from the map). Changes to the lists go through
  // add and remove, which change the generation.
  template <class Sig>
  Handler<Sig>& kind() {
    BaseHandler*& found = found_[detail::SignatureName<Sig>::index];
    if (!found) {
      auto& slot = map_[detail::type<Sig>()];
      if (!slot) slot = std::make_unique<Handler<Sig>>();
      found = slot.get();
    }
    return static_cast<Handler<Sig>&>(*found);
  }
  template <class Sig>
  void add(Sig* function) {
    kind<Sig>().functions.push_back(function);
    ++generation_;
  }
  std::size_t entries();
  // Removes every registration of the function, of any kind; answers how many.
  std::size_t remove(const void* function);
  // Changes with every add and remove: a copy of a handler list made at one generation
  // is the live list for as long as the generation stays.
  std::uint64_t generation() const { return generation_; }

 private:
  std::unordered_map<uint32_t, std::unique_ptr<BaseHandler>> map_;
  std::array<BaseHandler*, detail::kHandlerKinds> found_{};
  std::uint64_t generation_ = 0;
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
// True while `text` is being handed to the handlers by a MessageRun as a plain message.
bool isPlainMessage(const char* text);

// Main thread: hands a run of received messages to the message handlers, one at a time,
// as dispatchMessage would, but with one copy of the handler list for the whole run
// instead of one per message. The copy is made again when the registry changed since (a
// handler added or removed, also by a handler while it ran) and after a handler threw.
// A run is meant for one slice of messages; it keeps no handler past that.
class MessageRun {
 public:
  // `plain`: the text is known, from a look at it on its way in, to pass the envelope
  // check and to be no asset change; while the handlers have it, isPlainMessage
  // says so (the core plug-in's handler then need not look again), and a message that a
  // handler dispatches meanwhile is not plain. What a handler throws passes through; the
  // run stays usable.
  void deliver(const char* text, bool plain);

 private:
  void take(Registry& registry);
  static constexpr std::size_t kOnStack = 8;
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};
  std::uint64_t generation_ = kNone;  // of the copy; kNone: no copy
  std::size_t count_ = 0;
  MessageHandlerFn* const* functions_ = nullptr;  // small_ or large_
  std::array<MessageHandlerFn*, kOnStack> small_;
  std::vector<MessageHandlerFn*> large_;
};

void dispatchConnect();
void dispatchDisconnect();

}  // namespace message_relay
}  // namespace envoy
