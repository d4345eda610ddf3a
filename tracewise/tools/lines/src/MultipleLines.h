// Multiple perpendicular lines: while a Perpendicular Line drag runs from a start path, the
// A key cycles Segment, Path and Anchors modes, which lay many lines of the current line's
// length along the start segment, along the whole start path or at every anchor; other
// keys change their count, centring, grouping, overlap, randomization, seed and
// variation. The lines are created together at the release.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "tracewise/geometry/Segment.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/toolbase/PathHits.h"

namespace tracewise {

namespace multiline {
inline constexpr int32_t kOff = 0, kSegment = 1, kPath = 2, kAnchors = 3;
}

struct MultiLine {
  int16_t segment = 0;
  double t = 0;
  HostRealPoint start{}, end{};
  double angle = 0;
};

// What the builders read of the current single line.
struct MultiLineFrame {
  PathHit startHit;  // its angle: the path's direction at the start
  double startAngle = 0;
  HostRealPoint lineStart{}, lineEnd{}, snapped{};
};

class MultipleLines {
 public:
  explicit MultipleLines(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  int32_t mode() const { return mode_; }
  const std::vector<MultiLine>& lines() const { return lines_; }
  // Off, nothing built, the latches and the length caches cleared (every mouse down).
  void reset();
  // Off with the list emptied (the start path ignored, the tool selected).
  void switchOff() {
    mode_ = multiline::kOff;
    lines_.clear();
  }
  void clearLines() { lines_.clear(); }
  // The key-hint state of a drag with the current mode: mode + 7 with randomization on,
  // + 4 without; 4 when off.
  uint8_t dragHintState() const;

  // The A key (once per press); the other keys; the lines of the current mode.
  void cycleMode(const MultiLineFrame& frame);
  void handleKeys();
  void build(const MultiLineFrame& frame);
  void invalidateArea() const;
  // Anchors into the start path at the lines' starts (Segment and Path modes).
  void addLineStartsToPath(HostArtHandle path) const;

 private:
  struct PathEntry {
    qxgeom::CubicBezier cubic;
    double length = 0;
    qxgeom::LengthTable samples;
  };
  bool flipped(const MultiLineFrame& f) const;
  double lineLength(double length, double u) const;
  double draw();
  void newSeed();
  void showTip(const std::string& text);
  void append(int16_t segment, double t, const HostRealPoint& q, double tangent, double length,
              bool flip);
  void buildSegmentLines(const MultiLineFrame& f);
  void buildPathLines(const MultiLineFrame& f);
  void buildAnchorLines(const MultiLineFrame& f);
  void buildRadialLines(const MultiLineFrame& f, double startAngle, double length);
  // Empties the list; for a start path that is a single point, radial lines instead (true).
  bool startRadially(const MultiLineFrame& f);
  void measureSegment(const MultiLineFrame& f);
  void measurePath(const MultiLineFrame& f);
  // A repeating key's step: 1 on the press, doubling every `every` repeats while held.
  int32_t repeatStep(bool& latch, int32_t& count, int32_t& step, int32_t every);

  TracewiseNeoPlugin& p_;
  int32_t mode_ = multiline::kOff;
  std::vector<MultiLine> lines_;
  uint32_t seed_ = 0;
  // The start segment and the start path measured once per gesture (-1: not yet).
  qxgeom::CubicBezier segment_;
  double segmentLength_ = -1;
  qxgeom::LengthTable segmentSamples_;
  std::vector<PathEntry> path_;
  double pathLength_ = -1;
  bool pathClosed_ = false;
  int32_t pathAnchors_ = 0;
  // Latches: A, C, G, O, R, S once per press; Up/Down and Left/Right repeat.
  bool latchA_ = false, latchC_ = false, latchG_ = false, latchO_ = false, latchR_ = false,
       latchS_ = false, latchUp_ = false, latchDown_ = false, latchLeft_ = false,
       latchRight_ = false;
  int32_t countRepeats_ = 0, countStep_ = 1, variationRepeats_ = 0, variationStep_ = 1;
};

}  // namespace tracewise
