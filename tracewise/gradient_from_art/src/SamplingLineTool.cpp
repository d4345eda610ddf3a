/*
 * Edits a polyline of sampling nodes from mouse events and answers each event with effects for the
 * caller to carry out, such as redrawing, writing a record or recalculating. trackCursor leaves
 * the node (kind 1) or segment (kind 2) under the cursor in hover_, and mouseDown relies on it
 * without testing again. The press picks a dragMode_ that mouseDrag and mouseUp switch on, so they
 * must follow in that order. While a segment is being drawn, rubber_ holds its moving end. The two
 * emblem functions at the end use none of this state.
 */
#include "tracewise/gradient_from_art/SamplingLineTool.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tracewise/gradient_from_art/SamplingLineRecord.h"

namespace tracewise {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool samePoint(const LinePoint& a, const LinePoint& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void SamplingLineTool::setLine(std::vector<LinePoint> line) {
  line_ = std::move(line);
  if (line_.size() > kSamplingLineMaxNodes) line_.resize(kSamplingLineMaxNodes);
  constructing_ = false;
  // The old hover index could point past the end of the new line, so it must go with the old
  // nodes.
  hover_ = {};
  dragMode_ = 0;
}

void SamplingLineTool::reset() {
  setLine({});
  dragged_ = firstDrag_ = false;
  phase_ = 2;
}

void SamplingLineTool::hitTest() {
  // Dividing by the zoom keeps the reach the same on screen: at zoom 2 it covers half the document
  // distance.
  hover_ = hitTestSamplingLine(line_, cursor_, kLineHoverPixels / settings.zoom);
  if (hover_.kind == 1) rubber_ = line_[hover_.index];
}

LinePoint SamplingLineTool::rubberTarget(const LineToolInput& in, const LinePoint& at) const {
  if (in.shift && !line_.empty())
    return constrainTo45Degrees(line_.back(), at, settings.constrainAngle);
  return at;
}

int SamplingLineTool::keyState() const {
  if (hover_.kind == 1) {
    const bool inner = hover_.index != 0 && hover_.index + 1 != line_.size();
    return constructing_ || inner ? 6 : 7;
  }
  if (hover_.kind == 2) return 8;
  if (constructing_) return settings.dragStartsNewLine ? 5 : 4;
  return 0;
}

// Gives two values, the cursor, unless a line is under construction, when it gives six, so a
// caller must go by the size. atan2 answers in -180..180 and negative angles are moved up a turn:
// dx 0 and dy -1 give -90, shown as 270.
std::vector<double> SamplingLineTool::infoValues() const {
  if (!constructing_ || line_.empty()) return {cursor_.x, cursor_.y};
  const LinePoint& last = line_.back();
  const double dx = rubber_.x - last.x, dy = rubber_.y - last.y;
  double angle = std::atan2(dy, dx) * 180 / kPi;
  if (angle < 0) angle += 360;
  return {rubber_.x, rubber_.y, dx, dy, angle, std::hypot(dx, dy)};
}

LineToolEffects SamplingLineTool::mouseDown(const LineToolInput& in) {
  LineToolEffects fx;
  phase_ = 0;
  alt_ = in.alt;
  firstDrag_ = false;
  latchA_ = false;
  dragged_ = false;
  dragMode_ = 0;
  cursor_ = mouseDownPoint_ = in.point;
  if (hover_.kind == 1 && hover_.index < line_.size()) {
    if (!alt_) {
      dragMode_ = 7;
      savedNode_ = line_[hover_.index];
    } else {
      dragMode_ = 6;
      if (line_.size() == 1) {
        line_.clear();
        constructing_ = false;
        fx.clearSamples = true;
      } else {
        line_.erase(line_.begin() + static_cast<std::ptrdiff_t>(hover_.index));
        fx.markPending = true;
      }
    }
  } else if (hover_.kind == 2 && hover_.index + 1 < line_.size()) {
    if (!alt_) {
      dragMode_ = 8;
      savedStart_ = line_[hover_.index];
      savedEnd_ = line_[hover_.index + 1];
    } else if (line_.size() < kSamplingLineMaxNodes) {
      // On a full line an Alt press leaves dragMode_ at 0, so the release neither records nor
      // recalculates anything.
      dragMode_ = 5;
      line_.insert(line_.begin() + static_cast<std::ptrdiff_t>(hover_.index) + 1, hover_.point);
      if (line_.size() == kSamplingLineMaxNodes) constructing_ = false;
    }
  } else if (!constructing_) {
    line_.clear();
    fx.clearSamples = true;
    if (alt_) {
      constructing_ = false;
      fx.removeRecord = true;
    } else {
      line_.push_back(in.snapped);
      dragMode_ = 2;
      constructing_ = true;
      rubber_ = in.snapped;
    }
  } else {
    // The node goes in at the press already. If a drag follows, its first movement takes the node
    // out again and mouseUp appends it where the drag ended.
    line_.push_back(rubber_);
    dragMode_ = 4;
    if (line_.size() >= kSamplingLineMaxNodes || (alt_ && line_.size() >= 2)) constructing_ = false;
  }
  fx.redraw = true;
  return fx;
}

LineToolEffects SamplingLineTool::mouseDrag(const LineToolInput& in) {
  LineToolEffects fx;
  if (dragMode_ == 1) return fx;
  if (in.escape) {
    if (dragMode_ == 3 || dragMode_ == 4) {
      if (!line_.empty()) line_.pop_back();
      if (line_.size() < 2) {
        line_.clear();
        constructing_ = false;
        fx.clearSamples = true;
      }
    } else if (dragMode_ == 7 && hover_.index < line_.size()) {
      line_[hover_.index] = savedNode_;
    }
    fx.redraw = true;
    fx.hideCursorTip = true;
    // Mode 1 makes the rest of the drag inert; the release then only recalculates a line that
    // still has two nodes.
    dragMode_ = 1;
    fx.keyHint = 0;
    return fx;
  }
  // The latches hold each key's state at the previous drag event, so a key held down acts once and
  // not on every movement.
  if (in.keyA && !latchA_) fx.toggleOutline = fx.redraw = true;
  if (in.keyC && !latchC_) fx.nextAnnotationColor = fx.redraw = true;
  latchA_ = in.keyA;
  latchC_ = in.keyC;
  if (!dragged_) {
    const double dx = in.point.x - mouseDownPoint_.x, dy = in.point.y - mouseDownPoint_.y;
    // The short-drag limit is also a screen distance. Until it is passed dragged_ stays false, and
    // mouseUp treats the gesture as a click.
    const bool away = settings.ignoreShortDrags
                          ? std::hypot(dx, dy) > kShortDragPixels / settings.zoom
                          : !samePoint(in.point, mouseDownPoint_);
    if (away) {
      dragged_ = firstDrag_ = true;
      phase_ = 1;
      if (dragMode_ != 0) fx.markPending = true;
    }
  }
  if (!dragged_) return fx;
  previousCursor_ = cursor_;
  cursor_ = in.snapped;
  switch (dragMode_) {
    case 2:
    case 3:
      // With Shift the raw point is used, so that snapping does not shift the direction before it
      // is constrained.
      rubber_ = rubberTarget(in, in.shift ? in.point : in.snapped);
      dragMode_ = 3;
      fx.keyHint = 3;
      break;
    case 4:
      // Only the first movement may do this, as a second pop would take an older node. With nodes
      // A and B and a press at C the line is A, B, C; it becomes C alone when a drag starts a new
      // line, else A, B with rubber_ standing in for C.
      if (firstDrag_ && !line_.empty()) {
        if (settings.dragStartsNewLine) {
          line_ = {line_.back()};
          dragMode_ = 3;
        } else {
          line_.pop_back();
        }
      }
      rubber_ = rubberTarget(in, in.shift ? in.point : in.snapped);
      fx.keyHint = 3;
      break;
    case 7:
      if (hover_.index < line_.size())
        line_[hover_.index] =
            in.shift ? constrainTo45Degrees(savedNode_, in.snapped, settings.constrainAngle)
                     : in.snapped;
      fx.keyHint = 1;
      break;
    case 8: {
      const LinePoint to =
          in.shift ? constrainTo45Degrees(savedStart_, in.snapped, settings.constrainAngle)
                   : in.snapped;
      // The offset is measured from where the segment was grabbed and applied to the saved ends,
      // so repeated events do not add up. Grabbed at (10, 0) and taken to (13, 4), both ends lie
      // (3, 4) from their saved places.
      const double dx = to.x - hover_.point.x, dy = to.y - hover_.point.y;
      if (hover_.index + 1 < line_.size()) {
        line_[hover_.index] = {savedStart_.x + dx, savedStart_.y + dy};
        line_[hover_.index + 1] = {savedEnd_.x + dx, savedEnd_.y + dy};
      }
      fx.keyHint = 2;
      break;
    }
    default: break;
  }
  firstDrag_ = false;
  fx.redraw = true;
  return fx;
}

LineToolEffects SamplingLineTool::mouseUp(const LineToolInput& in) {
  LineToolEffects fx;
  phase_ = 2;
  cursor_ = in.point;
  // Sets the hover by hand to the node just placed, so that a press before the next trackCursor
  // takes hold of it. The index must be within the line.
  const auto hoverNode = [this](size_t i) { hover_ = {1, i, line_[i]}; };
  switch (dragMode_) {
    case 1:
      if (line_.size() >= 2) fx.recalculate = true;
      break;
    case 2:
      if (!line_.empty()) hoverNode(0);
      fx.cursor = kLineHoverCursor;
      fx.keyHint = 6;
      break;
    case 3:
      line_.push_back(rubber_);
      if (settings.dragCreatesTwoNodeLine) constructing_ = false;
      fx.writeRecord = kCreateSamplingLineUndo;
      fx.recalculate = true;
      hoverNode(std::min<size_t>(1, line_.size() - 1));
      fx.cursor = kLineHoverCursor;
      fx.keyHint = constructing_ ? 6 : 7;
      break;
    case 4:
      // Without a drag the node from the press is still in the line, and appending again would
      // double it.
      if (dragged_) line_.push_back(rubber_);
      if (!line_.empty()) hoverNode(line_.size() - 1);
      fx.cursor = kLineHoverCursor;
      if (line_.size() >= 2) {
        fx.writeRecord = line_.size() == 2 ? kCreateSamplingLineUndo : kExtendSamplingLineUndo;
        fx.recalculate = true;
      }
      fx.keyHint = 6;
      break;
    case 5:
      fx.writeRecord = kModifySamplingLineUndo;
      fx.recalculate = settings.nodeOnlySampling;
      break;
    case 6:
      if (line_.size() < 2) {
        // Deleting one of two nodes resumes construction from the one left; deleting the last one
        // leaves nothing to construct from.
        constructing_ = line_.size() == 1;
      } else {
        fx.writeRecord = kModifySamplingLineUndo;
        fx.recalculate = true;
      }
      // The deletion removed the hovered node and shifted those after it, so the hover is found
      // afresh before keyState reads it.
      hitTest();
      fx.keyHint = keyState();
      break;
    case 7:
      if (dragged_) {
        if (line_.size() >= 2) {
          fx.writeRecord = kModifySamplingLineUndo;
          fx.recalculate = true;
        }
      } else if (!constructing_ && hover_.index < line_.size()) {
        if (hover_.index + 1 == line_.size()) {
          constructing_ = true;
        } else if (hover_.index == 0) {
          // Construction appends at the back, so clicking the first node turns the line round to
          // let it grow from that end. A, B, C clicked at A becomes C, B, A.
          std::reverse(line_.begin(), line_.end());
          hover_.index = line_.size() - 1;
          fx.writeRecord = kModifySamplingLineUndo;
          fx.recalculate = true;
          constructing_ = true;
        }
      }
      {
        const bool inner = hover_.index != 0 && hover_.index + 1 < line_.size();
        fx.keyHint = constructing_ || inner ? 6 : 7;
      }
      break;
    case 8:
      if (dragged_) {
        fx.writeRecord = kModifySamplingLineUndo;
        fx.recalculate = true;
      }
      break;
    default: break;
  }
  dragged_ = false;
  fx.redraw = true;
  return fx;
}

LineToolEffects SamplingLineTool::trackCursor(const LineToolInput& in) {
  LineToolEffects fx;
  previousCursor_ = cursor_;
  cursor_ = in.snapped;
  if (in.escape && constructing_) {
    // A lone node is no line and is dropped; with two or more nodes Escape keeps them and only
    // ends construction.
    if (line_.size() == 1) {
      line_.clear();
      fx.clearSamples = true;
    }
    constructing_ = false;
    fx.redraw = true;
    fx.keyHint = 0;
  }
  const int hadKind = hover_.kind;
  hitTest();
  if (hover_.kind == 0) fx.cursor = kLineFreeCursor;
  else if (in.alt && hover_.kind == 1) fx.cursor = kLineDeleteCursor;
  else if (in.alt && hover_.kind == 2 && line_.size() < kSamplingLineMaxNodes)
    fx.cursor = kLineInsertCursor;
  else fx.cursor = kLineHoverCursor;
  if (constructing_ && hover_.kind == 0) {
    rubber_ = rubberTarget(in, cursor_);
    fx.redraw = true;
  } else if (constructing_ && hadKind == 0) {
    // One redraw as the cursor reaches a node or segment, since rubber_ stops following the free
    // cursor there.
    fx.redraw = true;
  }
  if (hover_.kind != hadKind) fx.keyHint = keyState();
  return fx;
}

bool emblemSequenceActive(const std::vector<LinePoint>& line, bool constructing, bool nodeOnly,
                          const std::vector<GradientStop>& stops, uint64_t counter) {
  if (line.size() != 4 || constructing || !nodeOnly || stops.size() != 4 || counter >= kEmblemMoves)
    return false;
  return std::all_of(stops.begin(), stops.end(), [](const GradientStop& s) {
    // Red and blue must match exactly; green has a tolerance because 83 / 255 has no exact double.
    const double* rgb = s.color.cachedRGB;
    return s.color.kind == colorkind::kThree && rgb[0] == 1.0 &&
           std::abs(rgb[1] - 83.0 / 255) <= 0.0001 && rgb[2] == 0.0;
  });
}

const std::vector<LinePoint>& emblemOutline() {
  // Anchors on the disc, each segment bulging out to a ray between them.
  static const std::vector<LinePoint> outline = [] {
    std::vector<LinePoint> points;
    const double r = kEmblemDiscRadius, step = 2 * kPi / kEmblemSegments, ray = 1.45 * r;
    auto at = [r](double radius, double angle) {
      // Angle 0 gives (0, 0) and half a turn gives (0, 2r), so the disc's centre is at (0, r).
      return LinePoint{radius * std::sin(angle), r - radius * std::cos(angle)};
    };
    for (int k = 0; k < kEmblemSegments; ++k) {
      const double a = k * step;
      points.push_back(at(ray, a + step / 3));
      points.push_back(at(ray, a + 2 * step / 3));
      // The last anchor is written as a literal because the sine of a full turn in doubles is not
      // exactly 0, and the outline must end exactly where it starts.
      points.push_back(k + 1 == kEmblemSegments ? LinePoint{0, 0} : at(r, a + step));
    }
    return points;
  }();
  return outline;
}

}  // namespace tracewise
