// The host's suites as C tables of functions. Every function finds the current host,
// validates what the module handed in (a bad reference is answered with an error, never
// followed), does the work and logs one line.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "HostState.h"
#include "BufferCopy.h"
#include "SuiteTable.h"
#include "host/HostAppSuites.h"
#include "qxhost/App.h"
#include "Suites.h"

namespace qxhost::detail {
namespace {

std::string q(const char* s) { return s ? "'" + std::string(s) + "'" : std::string("null"); }

std::string ptr(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", p);
  return buf;
}

std::string name(HostPluginRec* p) { return p ? p->module.name : std::string("?"); }

// Runs a suite operation and logs it with its result; `what` makes the line's text (from
// the arguments as they were before the operation) only while suite calls are logged.
template <class W, class F>
HostErr logged(State* st, W&& what, F&& body) {
  if (!st->callLines) return body();
  const std::string line = what();
  HostErr r = body();
  st->logCall(line, r);
  return r;
}

std::string nq(State* st, HostNotifierHandle h) {
  Host::Notifier* n = st->notifier(h);
  return n ? "'" + n->name + "'" : std::string("?");
}

std::string pq(State* st, HostFilePath path) {
  HostFilePathRec* rec = st->filePath(path);
  return rec ? "'" + rec->path.string() + "'" : std::string("?");
}

#define QX_STATE_OR_FAIL() \
  State* st = state();     \
  if (!st) return hosterr::kCantHappen

// ---------------------------------------------------------------- SP Basic Suite

HostErr basicAcquireSuite(const char* name, int32_t version, const void** suite) {
  QX_STATE_OR_FAIL();
  HostErr r = st->acquire(name, version, nullptr, suite);
  if (st->callLines) st->logCall("acquire " + q(name) + " v" + std::to_string(version), r);
  return r;
}

HostErr basicReleaseSuite(const char* name, int32_t version) {
  QX_STATE_OR_FAIL();
  HostErr r = st->release(name, version, nullptr);
  if (st->callLines) st->logCall("release " + q(name) + " v" + std::to_string(version), r);
  return r;
}

HostBool basicIsEqual(const char* a, const char* b) {
  HostBool equal = (!a || !b) ? (a == b ? 1 : 0) : (std::strcmp(a, b) == 0 ? 1 : 0);
  if (State* st = state())
    st->logLine(st->callerName() + ": is equal " + q(a) + " " + q(b) +
                (equal ? " -> yes" : " -> no"));
  return equal;
}

HostErr basicAllocateBlock(size_t size, void** block) {
  QX_STATE_OR_FAIL();
  HostErr r = st->allocate(size, block);
  if (st->callLines) st->logCall("allocate block " + std::to_string(size), r);
  return r;
}

HostErr basicFreeBlock(void* block) {
  QX_STATE_OR_FAIL();
  HostErr r = st->free(block);
  if (st->callLines) st->logCall("free block " + ptr(block), r);
  return r;
}

HostErr basicReallocateBlock(void* block, size_t newSize, void** newBlock) {
  QX_STATE_OR_FAIL();
  HostErr r = st->reallocate(block, newSize, newBlock);
  if (st->callLines)
    st->logCall("reallocate block " + ptr(block) + " to " + std::to_string(newSize), r);
  return r;
}

HostErr basicUndefined() {
  QX_STATE_OR_FAIL();
  st->logCall("basic suite: undefined operation", hosterr::kUnimplemented);
  return hosterr::kUnimplemented;
}

// ---------------------------------------------------------------- SP Access Suite

HostErr accessAcquirePlugin(HostPluginRef plugin, HostAccessRef* access) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->plugin(plugin);
  HostErr r = hosterr::kNoError;
  if (!p || !access) {
    r = hosterr::kBadParameter;
  } else {
    ++p->module.accessCount;
    *access = &p->access;
  }
  if (st->callLines)
    st->logCall("access acquire " + name(p) +
                    (p ? " (count " + std::to_string(p->module.accessCount) + ")" : std::string()),
                r);
  return r;
}

HostErr accessReleasePlugin(HostAccessRef access) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->pluginOf(access);
  HostErr r = hosterr::kNoError;
  if (!p || p->module.accessCount <= 0)
    r = hosterr::kBadParameter;  // unknown record, or released more often than acquired
  else --p->module.accessCount;
  if (st->callLines)
    st->logCall("access release " + name(p) +
                    (p ? " (count " + std::to_string(p->module.accessCount) + ")" : std::string()),
                r);
  return r;
}

HostErr accessGetPluginAccess(HostPluginRef plugin, HostAccessRef* access) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->plugin(plugin);
  HostErr r = p && access ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *access = &p->access;
  if (st->callLines) st->logCall("get access " + name(p), r);
  return r;
}

HostErr accessGetAccessCount(HostAccessRef access, int32_t* count) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->pluginOf(access);
  HostErr r = p && count ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *count = p->module.accessCount;
  if (st->callLines) st->logCall("get access count " + name(p), r);
  return r;
}

HostErr accessCallPlugin(HostAccessRef access, const char* caller, const char* selector,
                         void* message, HostErr* result) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->pluginOf(access);
  if (!p || !caller || !selector) {
    if (st->callLines)
      st->logCall("call plugin " + name(p) + " " + q(caller) + "/" + q(selector),
                  hosterr::kBadParameter);
    return hosterr::kBadParameter;
  }
  HostMessageData bare{};
  HostMessageData* m = message ? static_cast<HostMessageData*>(message) : &bare;
  HostErr r = st->send(p, caller, selector, m, "call from " + st->callerName());
  if (result) *result = r;
  return hosterr::kNoError;
}

HostErr accessGetAccessPlugin(HostAccessRef access, HostPluginRef* plugin) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->pluginOf(access);
  HostErr r = p && plugin ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *plugin = p;
  if (st->callLines) st->logCall("get access plug-in " + name(p), r);
  return r;
}

HostErr accessGetPlatformAccess(HostAccessRef access, void** moduleHandle) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->pluginOf(access);
  HostErr r = p && moduleHandle ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *moduleHandle = p->module.moduleBase;
  if (st->callLines) st->logCall("get platform access " + name(p), r);
  return r;
}

// ---------------------------------------------------------------- SP Plug-ins Suite

HostErr pluginsGetPluginName(HostPluginRef plugin, const char** nameOut) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->plugin(plugin);
  HostErr r = p && nameOut ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *nameOut = p->module.name.c_str();
  if (st->callLines) st->logCall("get plug-in name " + name(p), r);
  return r;
}

HostErr pluginsSetPluginName(HostPluginRef plugin, const char* newName) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->plugin(plugin);
  HostErr r = hosterr::kNoError;
  std::string old = name(p);
  if (!p || !newName || !*newName) r = hosterr::kBadParameter;
  else p->module.name = newName;
  if (st->callLines) st->logCall("set plug-in name " + old + " -> " + q(newName), r);
  return r;
}

HostErr pluginsGetPluginFilePath(HostPluginRef plugin, const char** path) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->plugin(plugin);
  HostErr r = p && path ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *path = p->filePathText.c_str();
  if (st->callLines) st->logCall("get plug-in file path " + name(p), r);
  return r;
}

HostErr pluginsFindPlugin(const char* wanted, HostPluginRef* plugin) {
  QX_STATE_OR_FAIL();
  HostErr r = hosterr::kNoError;
  if (!wanted || !plugin) {
    r = hosterr::kBadParameter;
  } else {
    Module* m = st->host->find(std::string_view(wanted));
    *plugin = m ? m->ref : nullptr;
    if (!m) r = hosterr::kNotFound;
  }
  if (st->callLines) st->logCall("find plug-in " + q(wanted), r);
  return r;
}

HostErr pluginsCountPlugins(int32_t* count) {
  QX_STATE_OR_FAIL();
  HostErr r = count ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) *count = static_cast<int32_t>(st->plugins.size());
  st->logCall("count plug-ins", r);
  return r;
}

HostErr pluginsGetNthPlugin(int32_t n, HostPluginRef* plugin) {
  QX_STATE_OR_FAIL();
  HostErr r = !plugin || n < 0 || static_cast<size_t>(n) >= st->plugins.size()
                  ? hosterr::kBadParameter
                  : hosterr::kNoError;
  if (!r) *plugin = st->plugins[static_cast<size_t>(n)].get();
  if (st->callLines) st->logCall("get plug-in " + std::to_string(n), r);
  return r;
}

// ---------------------------------------------------------------- SP Blocks Suite

HostErr blocksGetBlockSize(void* block, size_t* size) {
  QX_STATE_OR_FAIL();
  auto it = st->blocks.find(block);
  HostErr r = it == st->blocks.end() || !size ? hosterr::kBadParameter : hosterr::kNoError;
  if (!r) *size = it->second;
  if (st->callLines) st->logCall("get block size " + ptr(block), r);
  return r;
}

// ---------------------------------------------------------------- SP Suites Suite

HostErr suitesAddSuite(HostSuiteListRef list, HostPluginRef host, const char* sname,
                       int32_t apiVersion, int32_t internalVersion, const void* procs,
                       HostSuiteRef* suiteOut) {
  QX_STATE_OR_FAIL();
  std::string what = "add suite " + q(sname) + " v" + std::to_string(apiVersion) + "." +
                     std::to_string(internalVersion);
  HostPluginRec* owner = host ? st->plugin(host) : st->active();
  HostErr r = hosterr::kNoError;
  if (list || !sname || !*sname || !procs || (host && !owner)) {
    // Only the host's own list exists.
    r = hosterr::kBadParameter;
  } else {
    for (auto& s : st->suites)
      if (!s->withdrawn && s->name == sname && s->apiVersion == apiVersion &&
          s->internalVersion == internalVersion)
        r = hosterr::kBadParameter;  // already offered
  }
  if (r == hosterr::kNoError) {
    auto rec = std::make_unique<HostSuiteRec>();
    rec->name = sname;
    rec->apiVersion = apiVersion;
    rec->internalVersion = internalVersion;
    rec->procs = procs;
    rec->owner = owner;
    if (suiteOut) *suiteOut = rec.get();
    st->suites.push_back(std::move(rec));
  } else if (suiteOut) {
    *suiteOut = nullptr;
  }
  st->logCall(what, r);
  return r;
}

HostErr suitesAcquireSuite(HostSuiteListRef list, const char* sname, int32_t apiVersion,
                           int32_t internalVersion, const void** procs) {
  QX_STATE_OR_FAIL();
  HostErr r =
      list ? hosterr::kBadParameter : st->acquire(sname, apiVersion, &internalVersion, procs);
  if (st->callLines)
    st->logCall("acquire " + q(sname) + " v" + std::to_string(apiVersion) + "." +
                    std::to_string(internalVersion),
                r);
  return r;
}

HostErr suitesReleaseSuite(HostSuiteListRef list, const char* sname, int32_t apiVersion,
                           int32_t internalVersion) {
  QX_STATE_OR_FAIL();
  HostErr r = list ? hosterr::kBadParameter : st->release(sname, apiVersion, &internalVersion);
  if (st->callLines)
    st->logCall("release " + q(sname) + " v" + std::to_string(apiVersion) + "." +
                    std::to_string(internalVersion),
                r);
  return r;
}

HostErr suitesFindSuite(HostSuiteListRef list, const char* sname, int32_t apiVersion,
                        int32_t internalVersion, HostSuiteRef* suiteOut) {
  QX_STATE_OR_FAIL();
  HostErr r = hosterr::kBadParameter;
  if (!list && suiteOut) {
    HostSuiteRec* s = st->findSuite(sname, apiVersion, &internalVersion);
    *suiteOut = s;
    r = s ? hosterr::kNoError : hosterr::kSuiteNotFound;
  }
  if (st->callLines)
    st->logCall("find suite " + q(sname) + " v" + std::to_string(apiVersion) + "." +
                    std::to_string(internalVersion),
                r);
  return r;
}

HostErr suitesRemoveSuite(HostSuiteListRef list, HostSuiteRef ref) {
  QX_STATE_OR_FAIL();
  HostSuiteRec* s = st->suite(ref);
  HostErr r = hosterr::kNoError;
  std::string what =
      "remove suite " +
      (s ? q(s->name.c_str()) + " v" + std::to_string(s->apiVersion) : std::string("?"));
  if (list || !s || s->withdrawn) r = hosterr::kBadParameter;
  else if (s->acquired > 0) r = hosterr::kSuiteInUse;
  else st->eraseSuite(s);
  st->logCall(what, r);
  return r;
}

// ---------------------------------------------------------------- AI Notifier Suite

HostNotifierHandle handleOf(Host::Notifier* n) { return reinterpret_cast<HostNotifierHandle>(n); }

HostErr notifierAddNotifier(HostPluginRef self, const char* nname, const char* type,
                            HostNotifierHandle* notifierOut) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->plugin(self);
  HostErr r = hosterr::kNoError;
  if (!p || !nname || !type || !*type) {
    r = hosterr::kBadParameter;
    if (notifierOut) *notifierOut = nullptr;
  } else if (st->refusedNotifiers.contains(type)) {
    r = hosterr::kCantHappen;
    if (notifierOut) *notifierOut = nullptr;
  } else {
    auto n = std::make_unique<Host::Notifier>();
    n->name = nname;
    n->type = type;
    n->owner = p;
    if (notifierOut) *notifierOut = handleOf(n.get());
    st->notifiers.push_back(std::move(n));
  }
  if (st->callLines)
    st->logCall("add notifier " + q(nname) + " for " + q(type) + " owner " + name(p), r);
  return r;
}

HostErr notifierGetNotifierName(HostNotifierHandle h, const char** out) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get notifier name " + nq(st, h)); },
      [&]() -> HostErr {
        Host::Notifier* n = st->notifier(h);
        if (!n || !out) return hosterr::kBadParameter;
        *out = n->name.c_str();
        return hosterr::kNoError;
      });
}

HostErr notifierGetNotifierType(HostNotifierHandle h, const char** out) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get notifier type " + nq(st, h)); },
      [&]() -> HostErr {
        Host::Notifier* n = st->notifier(h);
        if (!n || !out) return hosterr::kBadParameter;
        *out = n->type.c_str();
        return hosterr::kNoError;
      });
}

HostErr notifierGetNotifierActive(HostNotifierHandle h, HostBool* active) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get notifier active " + nq(st, h)); },
      [&]() -> HostErr {
        Host::Notifier* n = st->notifier(h);
        if (!n || !active) return hosterr::kBadParameter;
        *active = n->active ? 1 : 0;
        return hosterr::kNoError;
      });
}

HostErr notifierSetNotifierActive(HostNotifierHandle h, HostBool active) {
  QX_STATE_OR_FAIL();
  Host::Notifier* n = st->notifier(h);
  HostErr r = n ? hosterr::kNoError : hosterr::kBadParameter;
  if (n) n->active = active != 0;
  if (st->callLines)
    st->logCall("notifier " + (n ? q(n->name.c_str()) : std::string("?")) +
                    (active ? " active" : " inactive"),
                r);
  return r;
}

HostErr notifierGetNotifierPlugin(HostNotifierHandle h, HostPluginRef* plugin) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get notifier plug-in " + nq(st, h)); },
      [&]() -> HostErr {
        Host::Notifier* n = st->notifier(h);
        if (!n || !plugin) return hosterr::kBadParameter;
        *plugin = n->owner;
        return hosterr::kNoError;
      });
}

HostErr notifierCountNotifiers(int32_t* count) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("count notifiers"); },
      [&]() -> HostErr {
        if (!count) return hosterr::kBadParameter;
        *count = static_cast<int32_t>(st->notifiers.size());
        return hosterr::kNoError;
      });
}

HostErr notifierGetNthNotifier(int32_t n, HostNotifierHandle* out) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get notifier " + std::to_string(n)); },
      [&]() -> HostErr {
        if (!out || n < 0 || static_cast<size_t>(n) >= st->notifiers.size())
          return hosterr::kBadParameter;
        *out = handleOf(st->notifiers[static_cast<size_t>(n)].get());
        return hosterr::kNoError;
      });
}

HostErr notifierNotify(const char* type, void* notifyData) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("notify " + q(type)); },
      [&]() -> HostErr {
        if (!type) return hosterr::kBadParameter;
        st->host->broadcast(type, notifyData);
        return hosterr::kNoError;
      });
}

// ---------------------------------------------------------------- AI Context Suite

HostErr contextGetPlatformAppWindow(void** window) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get app window"); },
      [&]() -> HostErr {
        if (!window) return hosterr::kBadParameter;
        *window = st->appWindow;
        return hosterr::kNoError;
      });
}

HostErr contextPushAppContext(HostPluginRef plugin, HostAppContext* context) {
  QX_STATE_OR_FAIL();
  HostPluginRec* p = st->plugin(plugin);
  HostErr r = hosterr::kNoError;
  if (!p || !context) {
    r = hosterr::kBadParameter;
    if (context) *context = nullptr;
  } else {
    auto c = reinterpret_cast<HostAppContext>(st->nextContext++);
    p->contexts.push_back(c);
    st->contextOwner[c] = p;
    *context = c;
  }
  if (st->callLines)
    st->logCall("push context " + name(p) +
                    (p ? " (depth " + std::to_string(p->contexts.size()) + ")" : std::string()),
                r);
  return r;
}

HostErr contextPopAppContext(HostAppContext context) {
  QX_STATE_OR_FAIL();
  auto it = st->contextOwner.find(context);
  HostErr r = hosterr::kNoError;
  HostPluginRec* p = nullptr;
  std::string note;
  if (it == st->contextOwner.end()) {
    r = hosterr::kBadParameter;  // never pushed, or popped already
    note = context ? " (unknown context)" : " (null context)";
  } else {
    p = it->second;
    if (p->contexts.empty() || p->contexts.back() != context) {
      r = hosterr::kBadParameter;  // not the innermost context of its plug-in
      note = " (not innermost)";
    } else {
      p->contexts.pop_back();
      st->contextOwner.erase(it);
      note = " (depth " + std::to_string(p->contexts.size()) + ")";
    }
  }
  if (st->callLines)
    st->logCall("pop context " + (p ? p->module.name : std::string("?")) + note, r);
  return r;
}

// ---------------------------------------------------------------- AI File Path Suite

HostErr filePathNew(const char* utf8Path, HostFilePath* out) {
  QX_STATE_OR_FAIL();
  if (!out) return hosterr::kBadParameter;
  auto* rec = new HostFilePathRec;
  if (utf8Path) rec->path = std::filesystem::path(utf8Path);
  st->filePaths.insert(rec);
  *out = rec;
  if (st->callLines) st->logCall("new file path " + q(utf8Path), hosterr::kNoError);
  return hosterr::kNoError;
}

HostErr filePathDispose(HostFilePath path) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("dispose file path " + pq(st, path)); },
      [&]() -> HostErr {
        if (!path) return hosterr::kNoError;
        HostFilePathRec* rec = st->filePath(path);
        if (!rec) return hosterr::kBadParameter;
        st->filePaths.erase(rec);
        delete rec;
        return hosterr::kNoError;
      });
}

HostErr filePathCopy(HostFilePath destination, HostFilePath source) {
  QX_STATE_OR_FAIL();
  return logged(
      st,
      [&] {
        return std::string("copy file path " + pq(st, source) + " over " + pq(st, destination));
      },
      [&]() -> HostErr {
        HostFilePathRec* d = st->filePath(destination);
        HostFilePathRec* s = st->filePath(source);
        if (!d || !s) return hosterr::kBadParameter;
        d->path = s->path;
        return hosterr::kNoError;
      });
}

HostErr filePathGetFullPath(HostFilePath path, char* buffer, size_t capacity, size_t* len) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get full path " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec) return hosterr::kBadParameter;
        return copyOut(rec->path.string(), buffer, capacity, len);
      });
}

HostErr filePathGetFullPathW(HostFilePath path, char16_t* buffer, size_t capacity, size_t* len) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get full path (UTF-16) " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec) return hosterr::kBadParameter;
        std::u16string wide;
        try {
          wide = rec->path.u16string();
        } catch (...) {
          return hosterr::kFileError;  // the path's text is not valid UTF-8
        }
        return copyOut(wide, buffer, capacity, len);
      });
}

HostErr filePathAddExtension(HostFilePath path, const char* extension) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("add extension " + q(extension) + " to " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec || !extension) return hosterr::kBadParameter;
        std::string ext = extension;
        if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
        if (ext.empty() || ext.find('/') != std::string::npos || rec->path.empty() ||
            !rec->path.has_filename())
          return hosterr::kBadParameter;
        rec->path += "." + ext;
        return hosterr::kNoError;
      });
}

HostErr filePathAddComponent(HostFilePath path, const char* component) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("add component " + q(component) + " to " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec || !component || !*component) return hosterr::kBadParameter;
        // One name only: "." and ".." or a separator would let a name leave its folder, and
        // an absolute component would replace the whole path instead of extending it.
        const std::string_view c(component);
        if (c == "." || c == ".." || c.find_first_of("/\\") != std::string_view::npos)
          return hosterr::kBadParameter;
        rec->path /= std::filesystem::path(component);
        return hosterr::kNoError;
      });
}

HostErr filePathIsEmpty(HostFilePath path, HostBool* empty) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("is empty " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec || !empty) return hosterr::kBadParameter;
        *empty = rec->path.empty() ? 1 : 0;
        return hosterr::kNoError;
      });
}

HostErr filePathExists(HostFilePath path, HostBool* exists, HostBool* isFolder) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("exists " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec) return hosterr::kBadParameter;
        std::error_code ec;
        auto status = std::filesystem::status(rec->path, ec);
        bool there = !ec && std::filesystem::exists(status);
        if (exists) *exists = there ? 1 : 0;
        if (isFolder) *isFolder = there && std::filesystem::is_directory(status) ? 1 : 0;
        return hosterr::kNoError;
      });
}

HostErr filePathSetFromString(HostFilePath path, const char* utf8Path) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("set file path " + pq(st, path) + " to " + q(utf8Path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec) return hosterr::kBadParameter;
        rec->path = utf8Path ? std::filesystem::path(utf8Path) : std::filesystem::path();
        return hosterr::kNoError;
      });
}

HostErr filePathGetFileName(HostFilePath path, char* buffer, size_t capacity, size_t* len) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get file name " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec) return hosterr::kBadParameter;
        std::filesystem::path p = rec->path;
        if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
        return copyOut(p.filename().string(), buffer, capacity, len);
      });
}

HostErr filePathGetFileExtension(HostFilePath path, char* buffer, size_t capacity, size_t* len) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get file extension " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec) return hosterr::kBadParameter;
        std::string ext = rec->path.extension().string();
        if (!ext.empty()) ext.erase(0, 1);
        return copyOut(ext, buffer, capacity, len);
      });
}

HostErr filePathGetParent(HostFilePath path, HostFilePath parent) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("get parent " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        HostFilePathRec* out = st->filePath(parent);
        if (!rec || !out) return hosterr::kBadParameter;
        std::filesystem::path p = rec->path;
        if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
        out->path = p.parent_path();
        return hosterr::kNoError;
      });
}

HostErr filePathRemoveComponent(HostFilePath path) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("remove component of " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec || rec->path.empty() || rec->path == rec->path.root_path())
          return hosterr::kBadParameter;
        std::filesystem::path p = rec->path;
        if (!p.has_filename()) p = p.parent_path();
        rec->path = p.parent_path();
        return hosterr::kNoError;
      });
}

HostErr filePathRemoveExtension(HostFilePath path) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("remove extension of " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec) return hosterr::kBadParameter;
        rec->path.replace_extension();
        return hosterr::kNoError;
      });
}

HostErr filePathEqual(HostFilePath a, HostFilePath b, HostBool* equal) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("compare " + pq(st, a) + " " + pq(st, b)); },
      [&]() -> HostErr {
        HostFilePathRec* ra = st->filePath(a);
        HostFilePathRec* rb = st->filePath(b);
        if (!ra || !rb || !equal) return hosterr::kBadParameter;
        *equal = ra->path.lexically_normal() == rb->path.lexically_normal() ? 1 : 0;
        return hosterr::kNoError;
      });
}

HostErr filePathCreateFolder(HostFilePath path, HostBool withParents) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("create folder " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec || rec->path.empty()) return hosterr::kBadParameter;
        std::error_code ec;
        if (std::filesystem::is_directory(rec->path, ec)) return hosterr::kNoError;
        if (withParents) std::filesystem::create_directories(rec->path, ec);
        else std::filesystem::create_directory(rec->path, ec);
        return ec || !std::filesystem::is_directory(rec->path) ? hosterr::kFileError
                                                               : hosterr::kNoError;
      });
}

HostErr filePathAddComponentUnicode(HostFilePath path, HostUnicodeStringRec* component) {
  QX_STATE_OR_FAIL();
  return logged(
      st, [&] { return std::string("add component (Unicode) to " + pq(st, path)); },
      [&]() -> HostErr {
        HostFilePathRec* rec = st->filePath(path);
        if (!rec || !component) return hosterr::kBadParameter;
        std::u16string text = app::unicodeText(component);
        if (text.empty()) return hosterr::kBadParameter;  // unknown string, or empty
        std::filesystem::path c;
        try {
          c = std::filesystem::path(text);
        } catch (...) {
          return hosterr::kBadParameter;  // lone surrogates
        }
        if (c.is_absolute() || c.has_root_path()) return hosterr::kBadParameter;
        rec->path /= c;
        return hosterr::kNoError;
      });
}

HostErr filePathNewFromUTF16(const char16_t* text, HostFilePath* out) {
  QX_STATE_OR_FAIL();
  if (!out) return hosterr::kBadParameter;
  std::filesystem::path p;
  try {
    if (text) p = std::filesystem::path(std::u16string(text));
  } catch (...) {
    st->logCall("new file path (UTF-16)", hosterr::kBadParameter);
    return hosterr::kBadParameter;  // lone surrogates
  }
  auto* rec = new HostFilePathRec;
  rec->path = std::move(p);
  st->filePaths.insert(rec);
  *out = rec;
  if (st->callLines) st->logCall("new file path (UTF-16) " + pq(st, rec), hosterr::kNoError);
  return hosterr::kNoError;
}

HostErr blocksAllocate(size_t size, void** block) { return basicAllocateBlock(size, block); }
HostErr blocksFree(void* block) { return basicFreeBlock(block); }
HostErr blocksReallocate(void* block, size_t newSize, void** newBlock) {
  return basicReallocateBlock(block, newSize, newBlock);
}

}  // namespace

const HostBasicSuite kBasicSuite = SuiteBuilder<HostBasicSuite>()
                                       .set<&HostBasicSuite::AcquireSuite>(basicAcquireSuite)
                                       .set<&HostBasicSuite::ReleaseSuite>(basicReleaseSuite)
                                       .set<&HostBasicSuite::IsEqual>(basicIsEqual)
                                       .set<&HostBasicSuite::AllocateBlock>(basicAllocateBlock)
                                       .set<&HostBasicSuite::FreeBlock>(basicFreeBlock)
                                       .set<&HostBasicSuite::ReallocateBlock>(basicReallocateBlock)
                                       .set<&HostBasicSuite::Undefined>(basicUndefined)
                                       .build(kHostBasicSuite, kHostBasicSuiteVersion);

const HostAccessSuite kAccessSuite =
    SuiteBuilder<HostAccessSuite>()
        .set<&HostAccessSuite::AcquirePlugin>(accessAcquirePlugin)
        .set<&HostAccessSuite::ReleasePlugin>(accessReleasePlugin)
        .set<&HostAccessSuite::GetPluginAccess>(accessGetPluginAccess)
        .set<&HostAccessSuite::GetAccessCount>(accessGetAccessCount)
        .set<&HostAccessSuite::CallPlugin>(accessCallPlugin)
        .set<&HostAccessSuite::GetAccessPlugin>(accessGetAccessPlugin)
        .set<&HostAccessSuite::GetPlatformAccess>(accessGetPlatformAccess)
        .build(kHostAccessSuite, kHostAccessSuiteVersion);

const HostPluginsSuite kPluginsSuite =
    SuiteBuilder<HostPluginsSuite>()
        .set<&HostPluginsSuite::GetPluginName>(pluginsGetPluginName)
        .set<&HostPluginsSuite::SetPluginName>(pluginsSetPluginName)
        .set<&HostPluginsSuite::GetPluginFilePath>(pluginsGetPluginFilePath)
        .set<&HostPluginsSuite::FindPlugin>(pluginsFindPlugin)
        .set<&HostPluginsSuite::CountPlugins>(pluginsCountPlugins)
        .set<&HostPluginsSuite::GetNthPlugin>(pluginsGetNthPlugin)
        .build(kHostPluginsSuite, kHostPluginsSuiteVersion);

const HostBlocksSuite kBlocksSuite = SuiteBuilder<HostBlocksSuite>()
                                         .set<&HostBlocksSuite::AllocateBlock>(blocksAllocate)
                                         .set<&HostBlocksSuite::FreeBlock>(blocksFree)
                                         .set<&HostBlocksSuite::ReallocateBlock>(blocksReallocate)
                                         .set<&HostBlocksSuite::GetBlockSize>(blocksGetBlockSize)
                                         .build(kHostBlocksSuite, kHostBlocksSuiteVersion);

const HostSuitesSuite kSuitesSuite = SuiteBuilder<HostSuitesSuite>()
                                         .set<&HostSuitesSuite::AddSuite>(suitesAddSuite)
                                         .set<&HostSuitesSuite::AcquireSuite>(suitesAcquireSuite)
                                         .set<&HostSuitesSuite::ReleaseSuite>(suitesReleaseSuite)
                                         .set<&HostSuitesSuite::FindSuite>(suitesFindSuite)
                                         .set<&HostSuitesSuite::RemoveSuite>(suitesRemoveSuite)
                                         .build(kHostSuitesSuite, kHostSuitesSuiteVersion);

const HostNotifierSuite kNotifierSuite =
    SuiteBuilder<HostNotifierSuite>()
        .set<&HostNotifierSuite::AddNotifier>(notifierAddNotifier)
        .set<&HostNotifierSuite::GetNotifierName>(notifierGetNotifierName)
        .set<&HostNotifierSuite::GetNotifierType>(notifierGetNotifierType)
        .set<&HostNotifierSuite::GetNotifierActive>(notifierGetNotifierActive)
        .set<&HostNotifierSuite::SetNotifierActive>(notifierSetNotifierActive)
        .set<&HostNotifierSuite::GetNotifierPlugin>(notifierGetNotifierPlugin)
        .set<&HostNotifierSuite::CountNotifiers>(notifierCountNotifiers)
        .set<&HostNotifierSuite::GetNthNotifier>(notifierGetNthNotifier)
        .set<&HostNotifierSuite::Notify>(notifierNotify)
        .build(kHostNotifierSuite, kHostNotifierSuiteVersion);

const HostContextSuite kContextSuite =
    SuiteBuilder<HostContextSuite>()
        .set<&HostContextSuite::GetPlatformAppWindow>(contextGetPlatformAppWindow)
        .set<&HostContextSuite::PushAppContext>(contextPushAppContext)
        .set<&HostContextSuite::PopAppContext>(contextPopAppContext)
        .build(kHostContextSuite, kHostContextSuiteVersion);

const HostFilePathSuite kFilePathSuite =
    SuiteBuilder<HostFilePathSuite>()
        .set<&HostFilePathSuite::NewFilePath>(filePathNew)
        .set<&HostFilePathSuite::DisposeFilePath>(filePathDispose)
        .set<&HostFilePathSuite::CopyFilePath>(filePathCopy)
        .set<&HostFilePathSuite::GetFullPath>(filePathGetFullPath)
        .set<&HostFilePathSuite::GetFullPathW>(filePathGetFullPathW)
        .set<&HostFilePathSuite::AddExtension>(filePathAddExtension)
        .set<&HostFilePathSuite::AddComponent>(filePathAddComponent)
        .set<&HostFilePathSuite::IsEmpty>(filePathIsEmpty)
        .set<&HostFilePathSuite::Exists>(filePathExists)
        .set<&HostFilePathSuite::SetFromString>(filePathSetFromString)
        .set<&HostFilePathSuite::GetFileName>(filePathGetFileName)
        .set<&HostFilePathSuite::GetFileExtension>(filePathGetFileExtension)
        .set<&HostFilePathSuite::GetParent>(filePathGetParent)
        .set<&HostFilePathSuite::RemoveComponent>(filePathRemoveComponent)
        .set<&HostFilePathSuite::RemoveExtension>(filePathRemoveExtension)
        .set<&HostFilePathSuite::Equal>(filePathEqual)
        .set<&HostFilePathSuite::CreateFolder>(filePathCreateFolder)
        .set<&HostFilePathSuite::NewFromUTF16>(filePathNewFromUTF16)
        .set<&HostFilePathSuite::AddComponentUnicode>(filePathAddComponentUnicode)
        .build(kHostFilePathSuite, kHostFilePathSuiteVersion);

void installHostSuites(Host& host) {
  addTable(host, kHostBasicSuite, kHostBasicSuiteVersion, &kBasicSuite);
  addTable(host, kHostAccessSuite, kHostAccessSuiteVersion, &kAccessSuite);
  addTable(host, kHostPluginsSuite, kHostPluginsSuiteVersion, &kPluginsSuite);
  addTable(host, kHostBlocksSuite, kHostBlocksSuiteVersion, &kBlocksSuite);
  addTable(host, kHostSuitesSuite, kHostSuitesSuiteVersion, &kSuitesSuite);
  addTable(host, kHostNotifierSuite, kHostNotifierSuiteVersion, &kNotifierSuite);
  addTable(host, kHostContextSuite, kHostContextSuiteVersion, &kContextSuite);
  addTable(host, kHostFilePathSuite, kHostFilePathSuiteVersion, &kFilePathSuite);
}

}  // namespace qxhost::detail
