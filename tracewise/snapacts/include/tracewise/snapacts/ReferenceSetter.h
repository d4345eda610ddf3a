// The reference setter: the hidden click tool that "Shift Art..." and "Align Pattern..."
// select. Shift Art moves the selection so that a reference (an anchor or a corner of the
// selection, found near the cursor) lands on typed coordinates; Align Pattern puts the
// pattern origins of the targeted objects on the clicked point. The tool is left again at
// the mouse-up (or Escape) for the one selected before it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/DocumentTypes.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise::snapacts {

// A reference: the art it belongs to (null for none), its point and, for a path anchor, the
// anchor's index.
struct ShiftArtReference {
  HostArtHandle art = nullptr;
  HostRealPoint point{};
  int16_t segment = -1;
};

// The nearest of the candidates offered to it: strictly nearer than the tolerance (or at
// it, when asked) and than the best so far; of two equally near the first wins.
class ReferenceSearch {
 public:
  ReferenceSearch(const HostRealPoint& cursor, double tolerance)
      : cursor_(cursor), tolerance_(tolerance) {}
  bool offer(HostArtHandle art, const HostRealPoint& p, int16_t segment = -1,
             bool inclusive = false);
  const ShiftArtReference& best() const { return best_; }
  bool found() const { return best_.art != nullptr; }

 private:
  HostRealPoint cursor_;
  double tolerance_;
  double distance_ = 999999;
  ShiftArtReference best_;
};

// The kinds of reference, tried in this order until one yields a point.
bool findSelectedPathAnchor(ReferenceSearch& search);
bool findPointTextAnchor(ReferenceSearch& search);
bool findPlacedOrRasterPoint(ReferenceSearch& search);
bool findSymbolPoint(ReferenceSearch& search, const HostRealPoint& cursor, double tolerance);

// Moves the selected art (layers never) by `to - from`; patterns move with it when the
// application preference "transformPatterns" is on.
void shiftSelectedArt(const HostRealPoint& from, const HostRealPoint& to);

class ReferenceSetter;
// Links the tool's messages and its annotator; the panel starts it in mode 1 or 2.
std::shared_ptr<ReferenceSetter> installReferenceSetter(TracewiseNeoPlugin& plugin);
// Selects the tool in mode 1 (Shift Art) or 2 (Align Pattern, on fills unless `strokes`).
void startReferenceSetter(ReferenceSetter& setter, int32_t mode, bool strokes);

}  // namespace tracewise::snapacts
