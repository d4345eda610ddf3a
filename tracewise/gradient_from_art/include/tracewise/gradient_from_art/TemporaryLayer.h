// The host's temporary flattening layer for art made only to be rasterized: opened with the
// current layer remembered, and removed with the remembered layer made current again when it
// is closed or goes out of scope, whichever way the caller leaves.
#pragma once

#include "host/ArtSuites.h"
#include "host/MeshSuites.h"
#include "tracewise/gradient_from_art/ColorStamp.h"

namespace tracewise {

class TemporaryLayer {
 public:
  explicit TemporaryLayer(const RasterCaptureSuites& suites) : suites_(suites) {}
  ~TemporaryLayer() { close(); }
  TemporaryLayer(const TemporaryLayer&) = delete;
  TemporaryLayer& operator=(const TemporaryLayer&) = delete;

  HostErr open();
  void close();
  HostArtHandle group() const { return group_; }

 private:
  const RasterCaptureSuites& suites_;
  HostLayerHandle remembered_ = nullptr, layer_ = nullptr;
  HostArtHandle group_ = nullptr;
};

}  // namespace tracewise
