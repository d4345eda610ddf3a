#include "FakeHost.h"

#include <cstring>

FakeHost* FakeHost::current = nullptr;

namespace {

FakeHost& H() { return *FakeHost::current; }

HostErr basicAcquire(const char* name, int32_t version, const void** suite) {
  return H().acquire(name, version, suite);
}
HostErr basicRelease(const char* name, int32_t version) { return H().release(name, version); }
HostBool basicIsEqual(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
HostErr noBlock(size_t, void**) { return hosterr::kUnimplemented; }
HostErr noFree(void*) { return hosterr::kUnimplemented; }
HostErr noRealloc(void*, size_t, void**) { return hosterr::kUnimplemented; }
HostErr undefinedOp() { return hosterr::kUnimplemented; }

const HostBasicSuite kBasic = {basicAcquire, basicRelease, basicIsEqual, noBlock,
                               noFree,       noRealloc,    undefinedOp};

int gAccessTag = 0;
HostErr accessAcquire(HostPluginRef, HostAccessRef* access) {
  ++H().accessLocks;
  *access = reinterpret_cast<HostAccessRef>(&gAccessTag);
  H().log.push_back("access acquire");
  return 0;
}
HostErr accessRelease(HostAccessRef access) {
  if (access != reinterpret_cast<HostAccessRef>(&gAccessTag)) return hosterr::kBadParameter;
  ++H().accessReleases;
  H().log.push_back("access release");
  return 0;
}
const HostAccessSuite kAccess = {accessAcquire, accessRelease, nullptr, nullptr,
                                 nullptr,       nullptr,       nullptr};

HostErr pluginsSetName(HostPluginRef, const char* name) {
  H().log.push_back(std::string("name ") + name);
  return 0;
}
const HostPluginsSuite kPlugins = {nullptr, pluginsSetName, nullptr, nullptr, nullptr, nullptr};

int gNotifierTag = 0;
HostErr notifierAdd(HostPluginRef, const char* name, const char* type, HostNotifierHandle* n) {
  H().log.push_back(std::string("notifier ") + name + " / " + type);
  *n = reinterpret_cast<HostNotifierHandle>(&gNotifierTag);
  return 0;
}
const HostNotifierSuite kNotifier = {notifierAdd, nullptr, nullptr, nullptr, nullptr,
                                     nullptr,     nullptr, nullptr, nullptr};

int gContextTag = 0;
HostErr contextPush(HostPluginRef, HostAppContext* context) {
  ++H().contextDepth;
  ++H().contextPushes;
  *context = reinterpret_cast<HostAppContext>(&gContextTag);
  return 0;
}
HostErr contextPop(HostAppContext) {
  --H().contextDepth;
  return 0;
}
const HostContextSuite kContext = {nullptr, contextPush, contextPop};

const HostBlocksSuite kBlocks = {nullptr, nullptr, nullptr, nullptr};

HostErr pathNew(const char* utf8, HostFilePath* out) {
  *out = H().newPath(utf8 ? std::filesystem::path(utf8) : std::filesystem::path());
  return 0;
}
HostErr pathDispose(HostFilePath p) {
  H().disposePath(p);
  return 0;
}
HostErr pathCopy(HostFilePath d, HostFilePath s) {
  if (!d || !s) return hosterr::kBadParameter;
  d->path = s->path;
  return 0;
}
HostErr pathFullW(HostFilePath p, char16_t* buffer, size_t capacity, size_t* len) {
  if (!p) return hosterr::kBadParameter;
  std::u16string w = p->path.u16string();
  *len = w.size();
  if (!buffer || capacity == 0) return 0;
  if (w.size() + 1 > capacity) return hosterr::kBadParameter;
  std::memcpy(buffer, w.c_str(), (w.size() + 1) * sizeof(char16_t));
  return 0;
}
HostErr pathAddExtension(HostFilePath p, const char* ext) {
  if (!p || !ext) return hosterr::kBadParameter;
  p->path += std::string(".") + ext;
  return 0;
}
HostErr pathSetFromString(HostFilePath p, const char* utf8) {
  if (!p) return hosterr::kBadParameter;
  p->path = utf8 ? std::filesystem::path(utf8) : std::filesystem::path();
  return 0;
}
const HostFilePathSuite kFilePath = {pathNew,   pathDispose,      pathCopy, nullptr,
                                     pathFullW, pathAddExtension, nullptr,  nullptr,
                                     nullptr,   pathSetFromString};

}  // namespace

FakeHost::FakeHost() {
  current = this;
  extra_[kHostAccessSuite] = &kAccess;
  extra_[kHostPluginsSuite] = &kPlugins;
  extra_[kHostNotifierSuite] = &kNotifier;
  extra_[kHostContextSuite] = &kContext;
  extra_[kHostBlocksSuite] = &kBlocks;
  extra_[kHostFilePathSuite] = &kFilePath;
}

FakeHost::~FakeHost() {
  if (current == this) current = nullptr;
}

const HostBasicSuite* FakeHost::basic() const { return &kBasic; }

HostErr FakeHost::acquire(const char* name, int32_t, const void** suite) {
  log.push_back(std::string("acquire ") + name);
  auto it = extra_.find(name);
  if (refused_.count(name) || it == extra_.end()) return hosterr::kSuiteNotFound;
  *suite = it->second;
  ++held_[name];
  return 0;
}

HostErr FakeHost::release(const char* name, int32_t) {
  log.push_back(std::string("release ") + name);
  if (held_[name] <= 0) return hosterr::kBadParameter;
  --held_[name];
  return failRelease_.count(name) ? hosterr::kCantHappen : 0;
}

int FakeHost::held(const std::string& name) const {
  auto it = held_.find(name);
  return it == held_.end() ? 0 : it->second;
}

int FakeHost::heldTotal() const {
  int n = 0;
  for (const auto& [name, count] : held_) n += count;
  return n;
}

HostFilePath FakeHost::newPath(const std::filesystem::path& p) {
  paths_.push_back(std::make_unique<HostFilePathRec>(HostFilePathRec{p}));
  return paths_.back().get();
}

void FakeHost::disposePath(HostFilePath p) {
  std::erase_if(paths_, [p](const auto& kept) { return kept.get() == p; });
}
