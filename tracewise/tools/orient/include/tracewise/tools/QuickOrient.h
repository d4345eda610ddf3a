// The Quick Orient tool: one click turns an object back to the host's constrain angle (its
// accumulated rotation, or an image's edge direction, made equal to it); hovering shows the
// turned outline first. Alt orients to the path segment under the cursor, Shift takes the
// object's top-level group, Space adds an eighth of a turn, and a marquee over empty canvas
// turns every misoriented object it touches about its own centre.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "products/shared/artkit/BezierGeometry.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/tools/OrientPreview.h"

namespace tracewise {

inline constexpr uint8_t kQuickOrientCode = 30;
inline constexpr const char* kQuickOrientUndo = "Quick Orient";
// Accumulated rotations this close to the constrain angle count as oriented.
inline constexpr double kOrientedTolerance = 0.000001;
inline constexpr int32_t kMarqueeCursor = 16035;

void installQuickOrient(TracewiseNeoPlugin& plugin);

// The outlines of the point texts one marquee gesture met, each made once (a text is
// outlined the first time the marquee reaches its bounds) and read back as pieces, so that
// later drag steps test the same outline without making it again.
struct MarqueeOutlines {
  std::unordered_map<HostArtHandle, std::vector<qxartkit::PathPieces>> texts;
};
// Whether Quick Orient's marquee takes the art at all (visible, unlocked, not a layer, a
// group or a compound path).
bool isQuickOrientCandidate(HostArtHandle art);
// The candidates in the document the marquee rectangle touches, in the host's order: a
// path by its pieces, images and symbols by their quads' sides, a mesh by its boundary,
// text by its path or its letters' outlines, other art by its bounds.
std::vector<HostArtHandle> quickOrientMarqueed(const HostRealRect& marquee, double zoom,
                                               MarqueeOutlines& outlines);

}  // namespace tracewise
