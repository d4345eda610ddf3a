// The Scatterlet tool's own selection, without the host's selection tool: a click on an
// object and a marquee over several.
#include "scatterly/tools/Scatterlet.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_set>
#include <vector>

#include <windows.h>

#include "QXDM/Units.h"
#include "host/PluginGroupSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/AnnotationColors.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/BezierGeometry.h"
#include "products/shared/artkit/Outlines.h"
#include "scatterly/engine/Randomize.h"

#include "Scatterlet_p.h"

namespace scatterly::tools {

using namespace detail;

// ---- selection without a selection

void ScatterletTool::clickSelect(const HostToolMessage& m) {
  // Turns a click into either a selection or the start of a marquee. The raw cursor position
  // stands in when snapping is unavailable or fails, and a failed hit test leaves the selection
  // and marquee state alone.
  snappedPoint = m.cursor;
  if (sAICursorSnap) {
    HostRealPoint snapped = m.cursor;
    if (sAICursorSnap->Track(nullptr, &m.cursor, &m.event, "AP v i o", &snapped) == 0)
      snappedPoint = snapped;
  }
  if (!sAIHitTest) return;
  HostHitRef hit = nullptr;
  if (sAIHitTest->HitTest(nullptr, &snappedPoint, 0, &hit) != 0) return;
  HostBool isHit = false;
  sAIHitTest->IsHit(hit, &isHit);
  if (isHit) {
    HostArtHandle art = nullptr;
    sAIHitTest->GetPoint(hit, &snappedPoint);
    sAIHitTest->GetArt(hit, &art);
    marqueeMode = 0;
    if (art) {
      // A hit on a nested object is carried up to its top-level ancestor, so clicking one member
      // of a group selects the group.
      selectWithLeaves(editArtOf(qxartkit::findTopLevelAncestor(art)));
      if (sAIDocument) sAIDocument->RedrawDocument();
    }
  } else {
    marqueeMode = 1;
    // The marquee starts with no extent, which relies on marqueeStart having been set before this
    // call.
    marqueeEnd = marqueeStart;
    in.cursorId = kMarqueeCursor;
    marqueePrevEnd = {0, 0};
  }
  // Reached from both branches, so the hit is released whether or not it found art.
  sAIHitTest->Release(hit);
}

// Moves the marquee's free corner and asks for the areas that changed to be redrawn. The undo
// context is made silent so that dragging adds no step of its own to the undo list.
void ScatterletTool::marqueeDrag(HostRealPoint p) {
  if (sAIUndo) sAIUndo->SetSilent(true);
  in.cursorId = kMarqueeCursor;
  marqueePrevEnd = marqueeEnd;
  marqueeEnd = p;
  const HostViewPoint prev = metrics.view(marqueePrevEnd), start = metrics.view(marqueeStart),
                      end = metrics.view(marqueeEnd);
  if (sAIAnnotator) {
    // The frame's old place is invalidated as well as its new one; otherwise parts of it would
    // stay behind when the marquee shrinks. The margin of 4 pixels leaves room for the line
    // itself.
    HostViewRect old{(std::min)(prev.h, start.h) - 4, (std::min)(prev.v, start.v) - 4,
                     (std::max)(prev.h, start.h) + 4, (std::max)(prev.v, start.v) + 4};
    sAIAnnotator->InvalAnnotationRect(nullptr, &old);
  }
  // The extra pixel keeps the rectangle from being empty: with start and end both at 10 it runs
  // from 10 to 11, and the invalidated area from 6 to 15.
  marqueeViewRect = {(std::min)(start.h, end.h), (std::min)(start.v, end.v),
                     (std::max)(start.h, end.h) + 1, (std::max)(start.v, end.v) + 1};
  if (sAIAnnotator) {
    HostViewRect grown{marqueeViewRect.left - 4, marqueeViewRect.top - 4, marqueeViewRect.right + 4,
                       marqueeViewRect.bottom + 4};
    sAIAnnotator->InvalAnnotationRect(nullptr, &grown);
  }
}

void ScatterletTool::marqueeSelectArt() {
  HostRealRect r{};
  // Sorting the corners lets the drag go in any direction; the top gets the larger value because
  // artwork coordinates grow upward here.
  r.left = (std::min)(marqueeStart.h, marqueeEnd.h);
  r.right = (std::max)(marqueeStart.h, marqueeEnd.h);
  r.top = (std::max)(marqueeStart.v, marqueeEnd.v);
  r.bottom = (std::min)(marqueeStart.v, marqueeEnd.v);
  const double zoom = metrics.z;
  if (!sAIArt || !sAIArtSet) return;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(set, count, {{hostart::kAny, hostart::kLocked, 0}});
  // The top-level objects in the order the marquee first reaches them, each once.
  std::vector<HostArtHandle> chosen;
  std::unordered_set<HostArtHandle> seen;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    const int16_t type = pluginbase::artType(art);
    // Containers are skipped because their members are tested one by one; a group's bounds could
    // meet the marquee in a gap between its objects.
    if (type == hostart::kGroup || type == hostart::kCompoundPath) continue;
    // The set was filtered by each object's own lock only, so hidden or locked ancestors have to
    // be checked here.
    if (pluginbase::isArtOrAncestorHidden(art) || pluginbase::isArtOrAncestorLocked(art)) continue;
    bool touches = false;
    HostRealRect test = r;
    if (type == hostart::kPath) {
      touches = qxartkit::pathTouchesRect(art, test, zoom);
    } else {
      HostRealRect b{};
      if (sAIArt->GetArtBounds(art, &b) == 0)
        touches = b.left <= r.right && r.left <= b.right && b.bottom <= r.top && r.bottom <= b.top;
      // For text, the bounds are only a quick first test. Types 1 and 2 are then judged by their
      // path, type 2 also by its outline if the path misses, and other frames by their outline
      // alone.
      if (touches && type == qxartkit::arttype::kTextFrame && qxartkit::sAITextFrame) {
        int32_t frameType = -1;
        qxartkit::sAITextFrame->GetType(art, &frameType);
        if (frameType == 1 || frameType == 2) {
          HostArtHandle path = nullptr;
          bool pathTouch = qxartkit::sAITextFrame->GetPathObject(art, &path) == 0 && path &&
                           qxartkit::pathTouchesRect(path, test, zoom);
          if (!pathTouch && frameType == 2) {
            HostRealRect t2 = r;
            pathTouch = qxartkit::outlineTouchesRect(art, t2, zoom);
          }
          touches = pathTouch;
        } else {
          touches = qxartkit::outlineTouchesRect(art, test, zoom);
        }
      }
    }
    if (!touches) continue;
    HostArtHandle top = editArtOf(qxartkit::findTopLevelAncestor(art));
    // Several touched members of one group lead to the same object, and the set lets only the
    // first of them add it.
    if (seen.insert(top).second) chosen.push_back(top);
  }
  // Selecting waits until the scan is over, so the selection doesn't change while the set is still
  // being read.
  for (HostArtHandle top : chosen) selectWithLeaves(top);
  if (set) sAIArtSet->DisposeArtSet(&set);
}

}  // namespace scatterly::tools
