#include "envoy/Registry.h"

#include <algorithm>
#include <array>
#include <utility>

namespace envoy::message_relay {

namespace {
Registry* gRegistry = nullptr;

// The registry is kept for the life of the module's code: the host may unload the
// module, and then it goes with it.
struct RegistryRelease {
  ~RegistryRelease() {
    delete gRegistry;
    gRegistry = nullptr;
  }
} gRegistryRelease;

template <class Sig>
HostErr add(Sig* handler) {
  if (!gRegistry) return hostCode("UNKN");
  gRegistry->add(handler);
  return 0;
}

template <class Sig, class... Args>
void dispatch(Args... args) {
  if (!gRegistry) return;
  // A copy: a handler may register further handlers while it runs. The usual few fit on
  // the stack, so a message costs no allocation.
  const auto& live = gRegistry->kind<Sig>().functions;
  constexpr std::size_t kOnStack = 8;
  if (live.size() <= kOnStack) {
    std::array<Sig*, kOnStack> functions;
    const std::size_t n = live.size();
    std::copy(live.begin(), live.end(), functions.begin());
    for (std::size_t i = n; i-- > 0;)
      if (functions[i]) functions[i](args...);
    return;
  }
  auto functions = live;
  for (auto it = functions.rbegin(); it != functions.rend(); ++it)
    if (*it) (*it)(args...);
}

template <class Sig>
std::size_t removeFrom(Registry& r, const void* function) {
  auto& f = r.kind<Sig>().functions;
  auto before = f.size();
  f.erase(std::remove_if(f.begin(), f.end(),
                         [&](Sig* p) { return reinterpret_cast<const void*>(p) == function; }),
          f.end());
  return before - f.size();
}
}  // namespace

std::size_t Registry::entries() {
  return kind<MessageHandlerFn>().functions.size() + kind<ConnectHandlerFn>().functions.size() +
         kind<DisconnectHandlerFn>().functions.size();
}

std::size_t Registry::remove(const void* function) {
  ++generation_;
  return removeFrom<MessageHandlerFn>(*this, function) +
         removeFrom<ConnectHandlerFn>(*this, function) +
         removeFrom<DisconnectHandlerFn>(*this, function);
}

Registry* registry() { return gRegistry; }

void createRegistry() {
  if (!gRegistry) gRegistry = new Registry;  // kept for the life of the process (module)
}

HostErr addMessageHandler(MessageHandlerFn* handler) { return add(handler); }
HostErr addConnectHandler(ConnectHandlerFn* handler) { return add(handler); }
HostErr addDisconnectHandler(DisconnectHandlerFn* handler) { return add(handler); }

HostErr removeHandler(const void* handler) {
  if (!gRegistry) return hostCode("NREG");
  return gRegistry->remove(handler) > 0 ? 0 : hostCode("NREG");
}

void dispatchMessage(const std::string& text) { dispatchMessage(text.c_str()); }
void dispatchMessage(const char* text) {
  MessageRun run;  // one message: the same copy and order as a run of received ones
  run.deliver(text, /*plain=*/false);
}

namespace {
const char* gPlainText = nullptr;  // main thread only
}  // namespace

bool isPlainMessage(const char* text) { return text && text == gPlainText; }

void MessageRun::take(Registry& registry) {
  const auto& live = registry.kind<MessageHandlerFn>().functions;
  count_ = live.size();
  if (count_ <= kOnStack) {
    std::copy(live.begin(), live.end(), small_.begin());
    functions_ = small_.data();
  } else {
    large_.assign(live.begin(), live.end());
    functions_ = large_.data();
  }
  generation_ = registry.generation();
}

void MessageRun::deliver(const char* text, bool plain) {
  Registry* registry = gRegistry;
  if (!registry) return;
  if (registry->generation() != generation_) take(*registry);
  // The copy stays as it is while the handlers run: one added meanwhile gets the next
  // message, one removed still gets this one (as with dispatchMessage's copy). A handler
  // may dispatch other messages meanwhile; the outer one is plain again after.
  struct Restore {
    const char* outer;
    const char*& marker;
    ~Restore() { marker = outer; }
  } restore{plain ? std::exchange(gPlainText, text) : gPlainText, gPlainText};
  MessageHandlerFn* const* functions = functions_;
  try {
    for (std::size_t i = count_; i-- > 0;)
      if (functions[i]) functions[i]("envoy_module", text);
  } catch (...) {
    generation_ = kNone;
    throw;
  }
}

void dispatchConnect() { dispatch<ConnectHandlerFn>(); }
void dispatchDisconnect() { dispatch<DisconnectHandlerFn>(""); }

}  // namespace envoy::message_relay
