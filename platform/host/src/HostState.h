// Internal state of the headless host: the records behind the opaque references that
// modules hold, the suite registry and the host's bookkeeping. Only the host's own
// sources include this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qxhost/Host.h"

// The access record of one loaded module (one per module, counted).
struct HostAccessRec {
  HostPluginRec* plugin = nullptr;
};

// The host's record of one loaded module; modules see its address as HostPluginRef.
struct HostPluginRec {
  qxhost::Module module;
  HostAccessRec access;
  std::string filePathText;  // stable text for GetPluginFilePath
  bool starting = false;  // inside its "Startup" message
  bool stopping = false;  // from its "Shutdown" message on: it hears no more notifiers
  std::vector<HostAppContext> contexts;  // pushed application contexts, innermost last
};

// One entry of the host's suite list: a table of functions offered under a name,
// an API version and an internal version, by the host (owner null) or by a module.
struct HostSuiteRec {
  std::string name;
  int32_t apiVersion = 0;
  int32_t internalVersion = 0;
  const void* procs = nullptr;
  size_t positions = 0;  // function pointers in the table, 0 when unknown
  HostPluginRec* owner = nullptr;
  int acquired = 0;  // acquisitions not yet released
  bool withdrawn = false;  // publisher gone: no new acquisitions, releases still count
  qxhost::SuiteSource source;  // the host's own tables: the building file, position names
};

// A file-path object of the File Path suite.
struct HostFilePathRec {
  std::filesystem::path path;
};

namespace qxhost::detail {

std::string codeText(HostErr code);  // "0", "'S!Fd'" or a decimal number

// A long session (a companion refreshing for hours) must not keep every line it logged:
// 16 MiB holds the last hundred thousand or so lines, more than any test or scenario reads
// back, and far from the gigabytes an unbounded log reached.
inline constexpr size_t kDefaultLogLimit = size_t{16} << 20;

struct State {
  Host* host = nullptr;
  std::vector<std::unique_ptr<HostPluginRec>> plugins;  // load order
  std::vector<std::unique_ptr<HostSuiteRec>> suites;
  std::set<std::string> refused;
  std::set<std::string> refusedNotifiers;  // notifier types whose registration fails
  std::map<std::pair<HostPluginRec*, HostSuiteRec*>, int> held;  // who holds what
  std::vector<std::unique_ptr<Host::Notifier>> notifiers;
  std::map<void*, size_t> blocks;
  std::set<HostFilePathRec*> filePaths;
  std::map<HostAppContext, HostPluginRec*> contextOwner;
  uintptr_t nextContext = 1;
  void* appWindow = nullptr;
  std::vector<HostPluginRec*> callStack;  // modules whose PluginMain is running
  // The most recent lines only (see Host::setLogLimit); the sink sees every line.
  std::vector<std::string> log;
  size_t logBytes = 0;  // the text held in `log`
  size_t logLimit = kDefaultLogLimit;
  size_t droppedLines = 0;
  bool callLines = false;  // see Host::setCallLogging; test it before making a line's text
  std::function<void(const std::string&)> sink;
  std::function<void(const std::string&, void*)> broadcastWatcher;
  std::vector<std::function<int()>> idleHandlers;

  ~State();

  // Logging.
  void logLine(std::string line);
  std::string callerName() const;  // active module's name or "host"
  void logCall(const std::string& what, HostErr result);
  // The same line whether the call log is on or not (calls of unbuilt positions).
  void callLine(const std::string& what, HostErr result);
  // "<caller>: <suite>: <op> -> <result>", the line made at once (suite calls are the
  // host's most frequent lines).
  void logCall(const char* suite, const char* op, HostErr result);

  // Look-ups that validate what a module hands back.
  HostPluginRec* plugin(HostPluginRef ref) const;
  HostPluginRec* pluginOf(HostAccessRef access) const;
  Host::Notifier* notifier(HostNotifierHandle handle) const;
  HostSuiteRec* suite(HostSuiteRef ref) const;
  HostFilePathRec* filePath(HostFilePath path) const;
  HostPluginRec* active() const { return callStack.empty() ? nullptr : callStack.back(); }

  // Suites.
  HostSuiteRec* findSuite(const char* name, int32_t apiVersion, const int32_t* internalVersion);
  HostErr acquire(const char* name, int32_t apiVersion, const int32_t* internalVersion,
                  const void** procs);
  HostErr release(const char* name, int32_t apiVersion, const int32_t* internalVersion);
  void withdrawSuites(HostPluginRec* owner);
  void eraseSuite(HostSuiteRec* s);
  void reportHeld(HostPluginRec* p);

  // Blocks.
  HostErr allocate(size_t size, void** block);
  HostErr free(void* block);
  HostErr reallocate(void* block, size_t newSize, void** newBlock);

  // Messages.
  HostErr send(HostPluginRec* p, const char* caller, const char* selector, HostMessageData* message,
               const std::string& detail = {});
  void removeNotifiers(HostPluginRec* owner);
};

State* state();  // the current host's state, or null

}  // namespace qxhost::detail
