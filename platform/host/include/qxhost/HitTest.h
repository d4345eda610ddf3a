// Hit testing of the headless host: the frontmost visible, unlocked leaf art under a
// point, and which part of it was hit. What the hit-test suite will answer its callers.
#pragma once

#include <cstdint>

#include "qxhost/Document.h"

namespace qxhost::hit {

// The parts a caller asks for.
struct Request {
  bool anchors = true, segments = true, fills = true;
};

enum class Type : int32_t { None = -1, Anchor = 0, Segment = 3, Fill = 4 };

struct Hit {
  Type type = Type::None;
  doc::ArtRef art;
  // Anchor hits: the anchor's index. Segment hits: the segment as callers read it: the
  // segment from anchor i to anchor i + 1 is reported as i + 1, the closing segment (last
  // anchor back to the first) as 0.
  int32_t segment = 0;
  double t = 0;  // the parameter on the segment (0 for anchors and fills)
  doc::Point point;  // the anchor, the nearest point of the segment, or the point itself
};

// `tolerance` is in artwork units (callers divide view pixels by the zoom). Anchors win
// over segments, segments over fills; art in front wins over art behind it.
Hit hitTest(doc::Model& m, doc::DocRef d, doc::Point at, double tolerance, Request request = {});
// The same over one art and what it holds (hidden or locked art is not hit).
Hit hitTestArt(doc::Model& m, doc::ArtRef a, doc::Point at, double tolerance, Request request = {});

}  // namespace qxhost::hit
