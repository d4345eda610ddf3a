// The selection edges of the front view, switched off while an adjuster dialog shows its
// preview on the selected art and back on when it closes.
#pragma once

#include "host/ArtSuites.h"

namespace tintwell {

// Hides the front view's selection edges for its lifetime, when they are shown; a
// `redraw` one redraws the document once they are off. Edges that were off stay off.
class HiddenViewEdges {
 public:
  explicit HiddenViewEdges(bool redraw = false);
  ~HiddenViewEdges();
  HiddenViewEdges(const HiddenViewEdges&) = delete;
  HiddenViewEdges& operator=(const HiddenViewEdges&) = delete;

 private:
  HostDocumentView view_ = nullptr;
  bool hidden_ = false;
};

}  // namespace tintwell
