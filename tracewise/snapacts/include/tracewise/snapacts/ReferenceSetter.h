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
  const HostRealPoint& cursor() const { return cursor_; }
  double tolerance() const { return tolerance_; }

 private:
  HostRealPoint cursor_;
  double tolerance_;
  double distance_ = 999999;
  ShiftArtReference best_;
};

// The anchors of the selected paths, kept from one track to the next in a grid of cells so
// that a track looks only at the anchors around the cursor. The grid is built again when a
// layer's time stamp (its art and everything in it: edits and selection alike) or
// visibility has changed since, or when the layers themselves have.
class SelectedAnchorIndex {
 public:
  SelectedAnchorIndex();
  ~SelectedAnchorIndex();
  SelectedAnchorIndex(const SelectedAnchorIndex&) = delete;
  SelectedAnchorIndex& operator=(const SelectedAnchorIndex&) = delete;

  // Offers the search the anchors that could be nearer than its tolerance, in the order of
  // the plain walk (paths as the selection gives them, anchors in path order), so that the
  // search ends with the same reference; true when one was taken.
  bool find(ReferenceSearch& search);
  // Forgets the anchors; the next search builds the grid again.
  void clear();
  // How many times the grid was built (for the tests).
  size_t builds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The kinds of reference, tried in this order until one yields a point. The first walks
// every selected path; with an index, only the anchors near the cursor.
bool findSelectedPathAnchor(ReferenceSearch& search);
bool findSelectedPathAnchor(ReferenceSearch& search, SelectedAnchorIndex& index);
bool findPointTextAnchor(ReferenceSearch& search);
bool findPlacedOrRasterPoint(ReferenceSearch& search);
bool findSymbolPoint(ReferenceSearch& search, const HostRealPoint& cursor, double tolerance);
// The points of the selected meshes' boundary edges, as the host's edge walk gives them.
bool findMeshPoint(ReferenceSearch& search);

// Moves the selected art (layers never) by `to - from`; patterns move with it when the
// application preference "transformPatterns" is on.
void shiftSelectedArt(const HostRealPoint& from, const HostRealPoint& to);

class ReferenceSetter;
// Links the tool's messages and its annotator; the panel starts it in mode 1 or 2.
std::shared_ptr<ReferenceSetter> installReferenceSetter(TracewiseNeoPlugin& plugin);
// Selects the tool in mode 1 (Shift Art) or 2 (Align Pattern, on fills unless `strokes`).
void startReferenceSetter(ReferenceSetter& setter, int32_t mode, bool strokes);

}  // namespace tracewise::snapacts
