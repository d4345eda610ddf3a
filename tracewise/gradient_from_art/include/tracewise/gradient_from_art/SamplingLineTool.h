// The Dirodava Rido Vod tool's gestures on the sampling line, without the host: what each
// mouse and cursor event does to the line and what the host side must then do (write the
// record under an undo text, remove it, recalculate, clear the samples, show a cursor, announce
// key hints). The module's link feeds it the host's messages and carries out its effects.
#pragma once

#include <cstdint>
#include <vector>

#include "tracewise/gradient_from_art/SampledGradient.h"
#include "tracewise/gradient_from_art/SamplingLineGeometry.h"

namespace tracewise {

class TracewiseNeoPlugin;

inline constexpr uint8_t kSamplingLineToolCode = 43;
inline constexpr const char* kCreateSamplingLineUndo = "Create Dirodava Rido Vod Sampling Line";
inline constexpr const char* kExtendSamplingLineUndo = "Extend Dirodava Rido Vod Sampling Line";
inline constexpr const char* kModifySamplingLineUndo = "Modify Dirodava Rido Vod Sampling Line";
inline constexpr const char* kRemoveSamplingLineUndo = "Remove Dirodava Rido Vod Sampling Line";
// The cursors: over nothing, over the line, deleting a node, inserting a node.
inline constexpr int32_t kLineFreeCursor = 16020, kLineHoverCursor = 16039,
                         kLineDeleteCursor = 16042, kLineInsertCursor = 16034;
// Hover tolerance and the short-drag threshold, in screen pixels.
inline constexpr double kLineHoverPixels = 9, kShortDragPixels = 5;

// The settings the gestures read.
struct LineToolSettings {
  bool ignoreShortDrags = false;
  bool dragStartsNewLine = true;
  bool dragCreatesTwoNodeLine = true;
  bool nodeOnlySampling = false;
  double zoom = 1;
  double constrainAngle = 0;  // degrees
};

// One event: the message's point, the point after the host's snapping, and the keys.
struct LineToolInput {
  LinePoint point;
  LinePoint snapped;
  bool alt = false, shift = false, escape = false;
  bool keyA = false, keyC = false;  // the 'A' and 'C' keys are down
};

// What the host side does after an event (each at most once, in this order: the record, the
// samples, the recalculation, the cursor, the hints).
struct LineToolEffects {
  const char* writeRecord = nullptr;  // write the record under this undo text
  bool removeRecord = false;  // remove the record ("Remove ..." undo text)
  bool clearSamples = false;
  bool markPending = false;  // a recalculation is pending (the preview redraws); no timer yet
  bool recalculate = false;  // pending, preview redrawn and the timer started
  bool redraw = false;  // the line's annotation invalidated and the document redrawn
  bool hideCursorTip = false;
  bool toggleOutline = false, nextAnnotationColor = false;
  int32_t cursor = 0;  // 0: leave the cursor
  int keyHint = -1;  // a state to announce with code 43, or -1
};

class SamplingLineTool {
 public:
  LineToolSettings settings;

  // The line is replaced (read from the document) or emptied; nothing is drawn any more.
  void setLine(std::vector<LinePoint> line);
  void reset();

  LineToolEffects mouseDown(const LineToolInput& in);
  LineToolEffects mouseDrag(const LineToolInput& in);
  LineToolEffects mouseUp(const LineToolInput& in);
  LineToolEffects trackCursor(const LineToolInput& in);

  // The key-hint state of where the cursor is.
  int keyState() const;
  // The Info values: the rubber band's end, its offset from the last node, its angle and
  // length while drawing; otherwise the cursor point.
  std::vector<double> infoValues() const;

  const std::vector<LinePoint>& line() const { return line_; }
  bool constructing() const { return constructing_; }
  const LineHover& hover() const { return hover_; }
  const LinePoint& rubberPoint() const { return rubber_; }
  const LinePoint& cursor() const { return cursor_; }
  int dragMode() const { return dragMode_; }

 private:
  void hitTest();
  LinePoint rubberTarget(const LineToolInput& in, const LinePoint& at) const;

  std::vector<LinePoint> line_;
  bool constructing_ = false;
  LinePoint rubber_{}, cursor_{}, previousCursor_{}, mouseDownPoint_{};
  LineHover hover_{};
  int dragMode_ = 0;
  LinePoint savedNode_{}, savedStart_{}, savedEnd_{};
  bool alt_ = false, dragged_ = false, firstDrag_ = false;
  bool latchA_ = false, latchC_ = false;
  int phase_ = 2;
};

// The hidden animation: a finished line of four nodes sampled node by node into four stops of
// pure RGB orange (1, 83/255, 0), while the counter of cursor moves is below 900.
inline constexpr uint64_t kEmblemMoves = 900;
bool emblemSequenceActive(const std::vector<LinePoint>& line, bool constructing, bool nodeOnly,
                          const std::vector<GradientStop>& stops, uint64_t counter);
// The emblem's outline, a plain sun: 29 cubic segments (two control points and the anchor
// each) from its origin at the top of the disc, y downwards, the disc's centre 102.187 units
// below the origin.
inline constexpr int kEmblemSegments = 29;
inline constexpr double kEmblemDiscRadius = 102.187;
const std::vector<LinePoint>& emblemOutline();

// Links the tool, its annotator and the recalculation timer to the shell's rows.
void installSamplingLineTool(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
