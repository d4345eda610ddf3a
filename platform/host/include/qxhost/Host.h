// The headless host: loads plug-in modules (<Name>.aip exporting PluginMain) from a
// folder, serves the host suites by name and version, and sends the modules the host's
// message sequence. One Host is current per process (the suites are plain C tables and
// find it through Host::current()).
//
// What the host guarantees to modules:
// - Every reference a module hands back (plug-in, access, notifier, suite, context, file
//   path, block) is looked up before use; an unknown one is answered with
//   hosterr::kBadParameter, never followed.
// - The globals slot a module writes into a message header is kept in its record and
//   handed back with every later message.
// - An exception that escapes PluginMain is caught and answered as hosterr::kCantHappen;
//   messages nest (CallPlugin, Notify) up to 64 deep, deeper ones are refused with
//   hosterr::kCantHappen.
// - Suites are acquired by exact name and API version. A suite a module published is
//   withdrawn when that module shuts down or fails to start: no new acquisitions, but
//   the releases of those who still hold it succeed. Its notifiers are removed too.
// - Every message is one line of the log, and so is every suite call while suite calls
//   are logged (setCallLogging), prefixed by the module that made the call ("host" when
//   none runs). After a module's "Shutdown" the host logs
//   what it still holds (suites, application contexts, access locks).
// - The host is single-threaded: suites and messages belong to the thread that runs it.
// - Libraries stay mapped until the Host is destroyed; "Unload"/"Reload" are the
//   messages only (the module frees and re-acquires its host resources).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostMessages.h"
#include "host/HostSuites.h"

namespace qxhost {

// A position of a suite table, named by its member; `index` counts the positions of an
// array member (`count` of them, 1 for a single function pointer).
struct PositionName {
  std::string_view member;
  size_t index = 0;
  size_t count = 1;
};
// Where a host table was built: the source file (as the compiler names it) and the name of
// each position (null: not known).
struct SuiteSource {
  std::string_view file;
  const PositionName* names = nullptr;
};

// The host's record of one loaded module.
struct Module {
  std::filesystem::path file;
  std::string name;  // from its property list (else the file stem) until the module sets its own
  HostPluginRef ref = nullptr;  // what the module sees as its plug-in reference
  void* globals = nullptr;  // the module's globals slot
  void* handle = nullptr;  // the loaded library
  void* moduleBase = nullptr;  // where the library is mapped: the module's instance handle
  PluginMainProc main = nullptr;
  bool started = false;  // after a successful "Startup" until "Shutdown"
  bool unloaded = false;  // after "SP Access"/"Unload" until "Reload"
  int accessCount = 0;  // locks held through the access suite
};

class Host {
 public:
  Host();
  ~Host();  // shuts down what is started and closes every library
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host* current();

  // Loading. loadFolder loads every *.aip of the folder in name order and answers how
  // many were loaded; a file that is not a module is skipped with a log line.
  size_t loadFolder(const std::filesystem::path& dir);
  Module* load(const std::filesystem::path& file);  // null on failure (logged)
  std::vector<Module*> modules();
  Module* find(std::string_view name);  // by name set through the Plug-ins suite, or file stem
  Module* find(HostPluginRef ref);

  // The start-up sequence: "SP Access"/"Reload" and then "SP Interface"/"Startup" to each
  // module in load order (a module whose "Reload" fails gets no "Startup" and does not
  // start), then the application-started and all-plug-ins-started broadcasts. Answers the first
  // nonzero start-up result (the others still start).
  HostErr startAll();
  HostErr startup(Module& m);
  // "Shutdown" to each started module in reverse order (after the shut-down broadcast).
  HostErr shutdownAll();
  HostErr shutdown(Module& m);
  // "SP Access"/"Unload". A module holding access locks (AcquirePlugin of the access
  // suite) stays loaded: nothing is sent and the answer is hosterr::kCantAcquire.
  // `unloaded` is set when the module answers 0.
  HostErr unload(Module& m);
  // "SP Access"/"Reload"; also sent to a module that was not unloaded (logged).
  // `unloaded` is cleared when the module answers 0.
  HostErr reload(Module& m);

  // Sends one message to a module. The header of `message` (which must begin with a
  // HostMessageData) is filled in by the host; answers what PluginMain returned. The host
  // sends whatever it is asked to, whatever the module's state (the module's own entry
  // code answers messages it cannot take).
  HostErr send(Module& m, const char* caller, const char* selector, HostMessageData* message);
  // The same with a bare header.
  HostErr send(Module& m, const char* caller, const char* selector);

  // Broadcasts a notifier type to every active notifier registered for it, in order of
  // registration ("AI Notifier"/"AI Notify" to the owner, which must be started or
  // starting). Notifiers added during the broadcast do not receive it; one removed or
  // deactivated before its turn is skipped. Answers how many were sent.
  int broadcast(const char* type, void* notifyData = nullptr);
  // Also shows every broadcast (its type and data, before any notifier receives it) to this
  // watcher: tests read what a module announces through a notifier. Null stops watching.
  void watchBroadcasts(std::function<void(const std::string& type, void* notifyData)> watcher);

  // Suites. The host's own suites are always there; a module may add more through the
  // Suites suite. addSuite lets a test or a later host part offer a table of its own.
  // `positions`: the table's number of function pointers, when known (0: unknown).
  void addSuite(const char* name, int32_t version, const void* procs, size_t positions = 0);
  // addSuite replaces the table of a host suite with the same name and version.
  // The same for a table the host's own sources build, with where it was built and the
  // name of each position (SuiteSource's file and names outlive the host).
  void addSuite(const char* name, int32_t version, const void* procs, size_t positions,
                const SuiteSource& source);
  void refuseSuite(std::string name);  // acquiring it fails with kSuiteNotFound
  void allowSuite(const std::string& name);
  // Adding a notifier of this type fails with kCantHappen (a host that cannot take more).
  void refuseNotifier(std::string type);
  int acquireCount(std::string_view name) const;  // currently held acquisitions
  // Every suite the host itself serves, in the order offered: name, version, its table,
  // the number of positions (0 when unknown) and the positions not built: those that
  // answer 'UNIM', and those whose result is not an error code, which answer an empty
  // value (false, 0, null). Both log the call. The host's own tables also tell the file
  // that built them (from the repository's root: "platform/host/src/...") and the member
  // name of each position ("NewArt"; "reserved61[1]" inside an array member); a table
  // offered through the plain addSuite has neither.
  struct ServedSuite {
    std::string name;
    int32_t version = 0;
    const void* procs = nullptr;
    size_t positions = 0;
    std::vector<size_t> unbuilt;
    std::vector<size_t> unbuiltValues;
    std::string file;
    std::vector<std::string> positionNames;
  };
  std::vector<ServedSuite> servedSuites() const;

  // Notifiers registered so far (name, type, owner).
  struct Notifier {
    std::string name;
    std::string type;
    HostPluginRef owner = nullptr;
    bool active = true;
  };
  const std::vector<std::unique_ptr<Notifier>>& notifiers() const;

  // Every host event as one line ("startup Vestora -> 0", "suite acquire ...", ...). Only
  // the most recent lines are kept: past `setLogLimit` bytes of text the oldest go (down
  // to half the limit); the sink below sees every line.
  const std::vector<std::string>& log() const;
  void clearLog();
  void setLogLimit(size_t bytes);
  size_t droppedLogLines() const;  // lines dropped so far to keep within the limit
  void logLine(std::string line);
  // Also echo log lines to this sink (qxhost prints them).
  void setLogSink(std::function<void(const std::string&)> sink);
  // Whether suite calls make their lines: off from the start, when a suite call costs no
  // line and no text. Tests that read the calls and qxhost's --verbose turn them on; every
  // other line (messages, scenario commands, what a module writes) is logged either way.
  void setCallLogging(bool on);

  // --- Additions for tests and later host parts ---

  // The basic suite as a module receives it in every message header; tests and host
  // parts reach the other suites through it like a module would.
  const HostBasicSuite* basicSuite() const;
  // The module whose PluginMain is running (innermost when messages nest), else null.
  // Suite calls made while no module runs are the host's own.
  Module* activeModule();
  // Depth of the application-context stack of one module (pushes not yet popped).
  size_t contextDepth(const Module& m) const;
  // What the Context suite's GetPlatformAppWindow answers (null until a window exists).
  void setAppWindow(void* window);
  // Blocks handed out through the Basic or Blocks suite and not yet freed.
  size_t blockCount() const;

  // Idle time: the main-thread work a host does between events. One pass dispatches
  // every message waiting in the main thread's queue of the Windows stand-in
  // (PeekMessage, DispatchMessage; a module's window procedure runs as that module) and
  // then calls every idle handler (answering how much work it did). idle() runs one
  // pass; idle(d) keeps making passes for d, waiting for the queue (at most 10 ms)
  // between them. Answers the work done: messages dispatched and the handlers' work.
  int idle(std::chrono::milliseconds duration = std::chrono::milliseconds(0));
  // Makes idle passes until `done` answers true (checked before every pass) or the time
  // is up; answers whether `done` held.
  bool idleUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  void addIdleHandler(std::function<int()> handler);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qxhost
