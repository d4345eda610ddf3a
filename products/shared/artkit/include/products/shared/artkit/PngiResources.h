// The module's "PNGI" resources: complete PNG files (the annotation icons), handed to the
// host's annotation drawer as bytes. A process-wide cache answers every id that loaded
// once; a miss is looked up again each time.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/HostTypes.h"

namespace qxartkit {

// The resource type of the icons.
inline constexpr const char* kPngiResourceType = "PNGI";

// True with the bytes and their size (owned by the loaded module) of the resource with the
// low 16 bits of `id`; false when the plug-in's module, the resource or its bytes cannot be
// had.
bool loadPNGIResource(HostPluginRef plugin, int32_t id, const uint8_t*& bytes, uint32_t& size);
// The same from a module already known; `owner` keys the cache (the plug-in reference).
bool loadPNGIResourceFromModule(HMODULE module, const void* owner, int32_t id,
                                const uint8_t*& bytes, uint32_t& size);
uint32_t pngiResourceSize(HostPluginRef plugin, int32_t id);  // 0 when missing
const uint8_t* pngiResourceData(HostPluginRef plugin, int32_t id);  // null when missing

}  // namespace qxartkit
