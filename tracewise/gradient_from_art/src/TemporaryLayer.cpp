/*
 * Opens a temporary flattening layer and, on close, disposes of it and makes the layer remembered
 * at opening current again.
 */
#include "tracewise/gradient_from_art/TemporaryLayer.h"

#include "plugin_base/ProductSuites.h"

namespace tracewise {

HostErr TemporaryLayer::open() {
  if (!suites_.layer || !suites_.flattener) return hosterr::kBadParameter;
  if (HostErr e = suites_.layer->GetCurrentLayer(&remembered_)) return e;
  if (HostErr e = suites_.flattener->CreateTemporaryFlatteningLayer(&layer_)) {
    layer_ = nullptr;
    return e;
  }
  if (HostErr e = sAIArt->GetFirstArtOfLayer(layer_, &group_)) {
    // The layer exists by now, so it is disposed of here and a failed open leaves none behind.
    close();
    return e;
  }
  return hosterr::kNoError;
}

void TemporaryLayer::close() {
  if (!layer_) return;
  (void)suites_.flattener->DisposeTemporaryFlatteningLayer(layer_);
  layer_ = nullptr;
  group_ = nullptr;
  if (remembered_) (void)suites_.layer->SetCurrentLayer(remembered_);
}

}  // namespace tracewise
