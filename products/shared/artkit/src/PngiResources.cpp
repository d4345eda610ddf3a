#include "products/shared/artkit/PngiResources.h"

#include <map>
#include <utility>

#include "QXDM/ImageTable.h"

namespace qxartkit {
namespace {

struct Loaded {
  uint32_t size;
  const uint8_t* bytes;
};

// Windows keeps a locked resource for as long as its module is loaded, so plain pointers
// serve; the cache lives in the module and goes with it.
std::map<std::pair<const void*, int32_t>, Loaded>& cache() {
  static std::map<std::pair<const void*, int32_t>, Loaded> entries;
  return entries;
}

bool cached(const void* owner, int32_t id, const uint8_t*& bytes, uint32_t& size) {
  const auto hit = cache().find(std::make_pair(owner, id));
  if (hit == cache().end()) return false;
  bytes = hit->second.bytes;
  size = hit->second.size;
  return true;
}

}  // namespace

bool loadPNGIResourceFromModule(HMODULE module, const void* owner, int32_t id,
                                const uint8_t*& bytes, uint32_t& size) {
  if (cached(owner, id, bytes, size)) return true;
  if (!module) return false;
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id & 0xFFFF), kPngiResourceType);
  if (!found) return false;
  const DWORD length = SizeofResource(module, found);
  if (length == 0) return false;
  HGLOBAL loaded = LoadResource(module, found);
  const void* locked = loaded ? LockResource(loaded) : nullptr;
  if (!locked) return false;
  cache().emplace(std::make_pair(owner, id), Loaded{length, static_cast<const uint8_t*>(locked)});
  bytes = static_cast<const uint8_t*>(locked);
  size = length;
  return true;
}

bool loadPNGIResource(HostPluginRef plugin, int32_t id, const uint8_t*& bytes, uint32_t& size) {
  if (cached(plugin, id, bytes, size)) return true;
  return plugin && loadPNGIResourceFromModule(QXDM::pluginModule(plugin), plugin, id, bytes, size);
}

uint32_t pngiResourceSize(HostPluginRef plugin, int32_t id) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  return loadPNGIResource(plugin, id, bytes, size) ? size : 0;
}

const uint8_t* pngiResourceData(HostPluginRef plugin, int32_t id) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  return loadPNGIResource(plugin, id, bytes, size) ? bytes : nullptr;
}

}  // namespace qxartkit
