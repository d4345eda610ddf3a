#include "uvcomms/Names.h"

#include "platform_compat/PipeDir.h"

namespace uvcomms {

std::string pipePath(const std::string& ns, const std::string& socketName) {
  return compat::socketPath(ns, socketName).string();
}

std::string eventName(const std::string& ns, const std::string& socketName) {
  return ns + "-" + socketName;
}

std::error_code preparePipeNamespace(const std::string& ns) {
  return compat::preparePrivateDir(compat::namespaceDir(ns));
}

std::thread waitForNamedEvent(const std::string& ns, const std::string& name,
                              std::shared_ptr<compat::StopSignal> stop,
                              std::function<void(int)> callback) {
  auto path = compat::eventPath(ns, name);
  return std::thread([path, stop = std::move(stop), callback = std::move(callback)] {
    int result = compat::waitNamedEvent(path, *stop);
    callback(result);
  });
}

}  // namespace uvcomms
