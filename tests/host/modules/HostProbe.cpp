// A small module for the host's tests. Built several times under different names
// (PROBE_NAME), each copy with its own module-wide state. It records the messages it
// gets, registers notifiers, publishes a suite and acquires its peer's (PROBE_PEER).
#include <unistd.h>
#ifdef PROBE_PUMP
#include <windows.h>

#include "qxwin_test.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "ProbeModule.h"
#include "host/HostAppSuites.h"
#include "host/HostSuites.h"
#include "host/PlumbingSuites.h"

namespace {

// Module-wide state: every copy of the module has its own.
int32_t gMessages = 0;
const HostPluginsSuite* gPlugins = nullptr;
const HostNotifierSuite* gNotifier = nullptr;
const HostSuitesSuite* gSuites = nullptr;
const HostAccessSuite* gAccess = nullptr;
const HostContextSuite* gContext = nullptr;
#ifdef PROBE_PEER
const ProbeSuite* gPeer = nullptr;
#endif
int32_t gPeerValue = -1;
HostErr gPeerResult = -1;
int32_t gHeaderFaults = 0;
std::string gSeen;
std::string gNameAtReload;
void* gBlock = nullptr;
constexpr size_t kBlockSize = 64;

struct Globals {
  int32_t messages = 0;
};
Globals* gGlobals = nullptr;

int32_t counter() { return gMessages; }
const ProbeSuite kPublished = {counter};

#ifdef PROBE_PUMP
// Main-thread work queued by messages or by a thread of the module: one WM_USER each,
// posted to a message-only window of the module and run by the host's message loop.
HWND gWindow = nullptr;
ATOM gClass = 0;
std::thread gWorker;

LRESULT CALLBACK workProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_USER) return DefWindowProcW(hwnd, message, w, l);
  log("ran work");
  return 0;
}

HostErr startPump() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &workProc;
  wc.hInstance = qxwinThisModule();
  wc.lpszClassName = u"HostProbeWork";
  gClass = RegisterClassExW(&wc);
  if (gClass)
    gWindow = CreateWindowExW(0, MAKEINTATOM(gClass), u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              qxwinThisModule(), nullptr);
  return gWindow ? 0 : hosterr::kCantHappen;
}

void queue(int32_t n) {
  for (int32_t i = 0; i < n; ++i) PostMessageW(gWindow, WM_USER, 0, 0);
}

void stopPump() {
  if (gWorker.joinable()) gWorker.join();
  if (gWindow) DestroyWindow(gWindow);
  gWindow = nullptr;
  if (gClass) UnregisterClassW(MAKEINTATOM(gClass), qxwinThisModule());
  gClass = 0;
}
#endif

HostErr startup(HostMessageData* d) {
  acquireLog();
  HostErr r = acquire(kHostPluginsSuite, kHostPluginsSuiteVersion, gPlugins);
  if (!r) r = acquire(kHostNotifierSuite, kHostNotifierSuiteVersion, gNotifier);
  if (!r) r = acquire(kHostSuitesSuite, kHostSuitesSuiteVersion, gSuites);
  if (!r) r = acquire(kHostAccessSuite, kHostAccessSuiteVersion, gAccess);
  if (!r) r = acquire(kHostContextSuite, kHostContextSuiteVersion, gContext);
  if (!r) r = gPlugins->SetPluginName(d->self, PROBE_DISPLAY);
  if (!r) r = gSuites->AddSuite(nullptr, d->self, PROBE_NAME " Suite", 1, 1, &kPublished, nullptr);
  for (const char* type :
       {hostmsg::kApplicationStartedNotifier, hostmsg::kAllPluginsStartedNotifier,
        hostmsg::kApplicationShutdownNotifier, kProbeNotifierType}) {
    if (r) break;
    r = gNotifier->AddNotifier(d->self, (std::string(PROBE_NAME " ") + type).c_str(), type,
                               nullptr);
  }
#ifdef PROBE_PUMP
  if (!r) r = startPump();
#endif
#ifdef PROBE_FAIL_STARTUP
  if (!r) r = hosterr::kCantHappen;
#endif
  if (r) return r;
  gGlobals = new (std::nothrow) Globals;
  if (!gGlobals) return hosterr::kOutOfMemory;
  d->globals = gGlobals;
  return 0;
}

void releaseAll() {
  release(kHostContextSuite, kHostContextSuiteVersion, gContext);
  release(kHostAccessSuite, kHostAccessSuiteVersion, gAccess);
  release(kHostSuitesSuite, kHostSuitesSuiteVersion, gSuites);
  release(kHostNotifierSuite, kHostNotifierSuiteVersion, gNotifier);
  release(kHostPluginsSuite, kHostPluginsSuiteVersion, gPlugins);
  releaseLog();
}

HostErr notify(HostNotifierMessage* m) {
  if (std::strcmp(m->type, hostmsg::kAllPluginsStartedNotifier) == 0) {
#ifdef PROBE_PEER
    gPeerResult = acquire(PROBE_PEER " Suite", 1, gPeer);
    if (gPeer) gPeerValue = gPeer->Counter();
#endif
  } else if (std::strcmp(m->type, hostmsg::kApplicationShutdownNotifier) == 0) {
#ifdef PROBE_PEER
    release(PROBE_PEER " Suite", 1, gPeer);
#endif
  }
  return 0;
}

HostErr probeMessage(const char* selector, HostMessageData* d) {
  if (std::strcmp(selector, kProbeQuery) == 0) {
    auto* q = reinterpret_cast<ProbeQuery*>(d);
    q->moduleMessages = gMessages;
    q->globalsMessages = gGlobals ? gGlobals->messages : -1;
    q->headerFaults = gHeaderFaults;
    q->peerValue = gPeerValue;
    q->peerResult = gPeerResult;
    std::snprintf(q->seen, sizeof q->seen, "%s", gSeen.c_str());
    std::snprintf(q->nameAtReload, sizeof q->nameAtReload, "%s", gNameAtReload.c_str());
    return 0;
  }
  if (std::strcmp(selector, kProbeKeepBlock) == 0 || std::strcmp(selector, kProbeCheckBlock) == 0 ||
      std::strcmp(selector, kProbeDropBlock) == 0) {
    const HostBlockSuite* blocks = nullptr;
    HostErr r = acquire(blocks);
    if (r) return r;
    if (std::strcmp(selector, kProbeKeepBlock) == 0) {
      r = blocks->AllocateBlock(kBlockSize, &gBlock);
      if (!r)
        for (size_t i = 0; i < kBlockSize; ++i)
          static_cast<unsigned char*>(gBlock)[i] = static_cast<unsigned char>(i * 7);
    } else if (std::strcmp(selector, kProbeCheckBlock) == 0) {
      size_t size = 0;
      r = gBlock ? blocks->SizeOfMemoryBlock(gBlock, &size) : hosterr::kNotFound;
      for (size_t i = 0; !r && i < kBlockSize; ++i)
        if (size != kBlockSize ||
            static_cast<unsigned char*>(gBlock)[i] != static_cast<unsigned char>(i * 7))
          r = hosterr::kCantHappen;
    } else {
      r = blocks->DisposeBlock(gBlock);
      gBlock = nullptr;
    }
    release(blocks);
    return r;
  }
  if (std::strcmp(selector, kProbePing) == 0) return 0;
  if (std::strcmp(selector, kProbeThrow) == 0) throw std::runtime_error("probe");
  if (std::strcmp(selector, kProbeLeaveContext) == 0) {
    HostAppContext c = nullptr;
    return gContext ? gContext->PushAppContext(d->self, &c) : hosterr::kCantHappen;
  }
  if (std::strcmp(selector, kProbeRecurse) == 0) {
    HostAccessRef access = nullptr;
    HostErr inner = 0;
    if (!gAccess || gAccess->GetPluginAccess(d->self, &access)) return hosterr::kCantHappen;
    HostErr r = gAccess->CallPlugin(access, kProbeCaller, kProbeRecurse, nullptr, &inner);
    return r ? r : inner;
  }
#ifdef PROBE_PUMP
  if (std::strcmp(selector, kProbeQueue) == 0) {
    queue(2);
    return 0;
  }
  if (std::strcmp(selector, kProbeQueueLater) == 0) {
    if (gWorker.joinable()) gWorker.join();
    gWorker = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      queue(1);
    });
    return 0;
  }
#endif
  if (std::strcmp(selector, kProbeNotify) == 0)
    return gNotifier ? gNotifier->Notify(kProbeNotifierType, nullptr) : hosterr::kCantHappen;
  return hosterr::kNotHandled;
}

}  // namespace

#ifdef PROBE_PIPL_NAME
QX_EXPORT const HostPropertyList PluginPropertyList = {kHostPropertyListCheck, kHostPluginKind,
                                                       PROBE_PIPL_NAME};
#endif

QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  auto* d = static_cast<HostMessageData*>(message);
  ++gMessages;
  if (!d || d->check != kHostMessageCheck || !d->basic) {
    ++gHeaderFaults;
    return hosterr::kBadParameter;
  }
  gBasic = d->basic;
  if (gGlobals && d->globals != gGlobals) ++gHeaderFaults;
  if (auto* g = static_cast<Globals*>(d->globals)) ++g->messages;

  std::string entry = selector;
  if (std::strcmp(caller, hostmsg::kNotifier) == 0)
    entry += std::string(":") + reinterpret_cast<HostNotifierMessage*>(d)->type;
  if (std::strcmp(caller, kProbeCaller) != 0) {
    gSeen += entry + ";";
    log("got " + std::string(caller) + "/" + entry);
  }

  if (std::strcmp(caller, hostmsg::kInterface) == 0) {
    if (std::strcmp(selector, hostmsg::kStartup) == 0) {
      HostErr r = startup(d);
      if (r) releaseAll();
      return r;
    }
    if (std::strcmp(selector, hostmsg::kShutdown) == 0) {
#ifdef PROBE_PUMP
      stopPump();
#endif
      HostErr saved = 0;
#ifdef PROBE_SAVE_AT_SHUTDOWN
      // Saves its settings where QX_PROBE_SAVE names, as a product saves its favourites,
      // and answers the failure of that save.
      if (const char* to = std::getenv("QX_PROBE_SAVE")) {
        FILE* f = std::fopen(to, "w");
        if (!f || std::fputs("saved\n", f) < 0) saved = hosterr::kCantHappen;
        if (f && std::fclose(f) != 0) saved = hosterr::kCantHappen;
        if (saved) log("cannot save its settings to " + std::string(to));
      }
#endif
      releaseAll();
      delete gGlobals;
      gGlobals = nullptr;
      d->globals = nullptr;
      return saved;
    }
    return 0;
  }
  if (std::strcmp(caller, hostmsg::kAccess) == 0) {
    if (std::strcmp(selector, hostmsg::kUnload) == 0)
      release(kHostNotifierSuite, kHostNotifierSuiteVersion, gNotifier);
    else if (std::strcmp(selector, hostmsg::kReload) == 0 && !gGlobals) {
#ifdef PROBE_FAIL_RELOAD
      return hosterr::kCantHappen;
#endif
      // Before "Startup": the name the host gave the module.
      const HostPluginsSuite* plugins = nullptr;
      const char* name = nullptr;
      if (!acquire(kHostPluginsSuite, kHostPluginsSuiteVersion, plugins) &&
          !plugins->GetPluginName(d->self, &name) && gNameAtReload.empty())
        gNameAtReload = name ? name : "";
      release(kHostPluginsSuite, kHostPluginsSuiteVersion, plugins);
    } else if (std::strcmp(selector, hostmsg::kReload) == 0 && !gNotifier) {
      return acquire(kHostNotifierSuite, kHostNotifierSuiteVersion, gNotifier);
    }
    return 0;
  }
  if (std::strcmp(caller, hostmsg::kNotifier) == 0)
    return notify(reinterpret_cast<HostNotifierMessage*>(d));
  if (std::strcmp(caller, kProbeCaller) == 0) return probeMessage(selector, d);
  if (std::strcmp(caller, kHostScriptMessageCaller) == 0) {
    // A script's command: the answer is the command and its input, "<command>:<input>".
    auto* m = reinterpret_cast<HostScriptMessage*>(d);
    const HostUnicodeStringSuite* strings = nullptr;
    HostErr r = acquire(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, strings);
    if (r) return r;
    char input[256] = {};
    size_t length = 0;
    r = strings->GetUTF8(m->input, input, sizeof input, &length);
    const std::string answer = std::string(selector) + ":" + input;
    HostUnicodeString text = nullptr;
    if (!r) r = strings->NewFromUTF8(answer.c_str(), static_cast<int32_t>(answer.size()), &text);
    if (!r) r = strings->Append(m->output, text);
    strings->Dispose(text);
    release(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, strings);
    return r;
  }
  return hosterr::kNotHandled;
}
