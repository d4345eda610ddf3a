// A small stand-in for the host in unit tests: serves the basic suites and a file-path
// suite through a basic suite, can refuse suites, and records what the module did.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/HostMessages.h"
#include "host/HostSuites.h"

struct HostFilePathRec {
  std::filesystem::path path;
};

class FakeHost {
 public:
  FakeHost();
  ~FakeHost();

  static FakeHost* current;

  const HostBasicSuite* basic() const;
  HostPluginRef self() const {
    return reinterpret_cast<HostPluginRef>(const_cast<int*>(&selfTag_));
  }

  void offer(const std::string& name, const void* procs) { extra_[name] = procs; }
  void refuse(const std::string& name) { refused_.insert(name); }
  void allow(const std::string& name) { refused_.erase(name); }
  // Releasing this suite fails (the variable is still cleared by the module).
  void failRelease(const std::string& name) { failRelease_.insert(name); }

  int held(const std::string& name) const;
  int heldTotal() const;

  // File paths for QXFile and the file-system helpers.
  HostFilePath newPath(const std::filesystem::path& p);
  // Frees a path made by newPath or the file path suite, as the host's dispose does.
  void disposePath(HostFilePath p);

  std::vector<std::string> log;  // "acquire X", "release X", "name ...", "notifier ...", ...
  int accessLocks = 0;
  int accessReleases = 0;
  int contextDepth = 0;
  int contextPushes = 0;

  // Implementation of the suites.
  HostErr acquire(const char* name, int32_t version, const void** suite);
  HostErr release(const char* name, int32_t version);

 private:
  int selfTag_ = 0;
  std::map<std::string, const void*> extra_;
  std::set<std::string> refused_;
  std::set<std::string> failRelease_;
  std::map<std::string, int> held_;
  std::vector<std::unique_ptr<HostFilePathRec>> paths_;
};

// A message header for a module's entry point (globals slot kept between messages).
struct FakeMessage {
  HostNotifierMessage m{};
  explicit FakeMessage(FakeHost& host, void* globals = nullptr) {
    m.d.check = kHostMessageCheck;
    m.d.self = host.self();
    m.d.globals = globals;
    m.d.basic = host.basic();
  }
  HostMessageData* data() { return &m.d; }
};
