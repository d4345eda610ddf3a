// What the Lock Unlock tool's parts share: its art and layer queries through the module's
// suites, and a host hit reference released however the caller leaves.
#pragma once

#include "host/ArtSuites.h"
#include "host/HostAppSuites.h"
#include "host/ToolSuites.h"
#include "tracewise/shell/ImportTable.h"

namespace tracewise::lockedart {

// The host's hit request for any part of art.
inline constexpr int32_t kHitAnyRequest = 0;

const HostHitTestSuite* hitTests();
const HostLayerSuite* layers();
bool isLocked(HostArtHandle art);
void setLocked(HostArtHandle art, bool on);
bool isLayerGroup(HostArtHandle art);
HostLayerHandle layerOf(HostArtHandle art);
void setLayerEditable(HostArtHandle layerGroup, bool on);

// One host hit reference, released however the caller leaves.
class Hit {
 public:
  Hit(HostArtHandle in, const HostRealPoint& at, double tolerance);
  ~Hit();
  Hit(const Hit&) = delete;
  Hit& operator=(const Hit&) = delete;
  HostArtHandle art() const { return art_; }

 private:
  HostHitRef ref_ = nullptr;
  HostArtHandle art_ = nullptr;
};

}  // namespace tracewise::lockedart
