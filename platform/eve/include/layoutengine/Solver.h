// The layout solver: sizes and positions a tree of placeables.
//
// Index
//   Alignment, Placement   codes the layout attributes use
//   AxisExtents            what a placeable measures on one axis
//   LayoutAttributes       how a placeable is laid out in its parent / lays out its children
//   Placeable              the measuring and placing callbacks of one view
//   Solver                 build the tree (add), then evaluate once
//   SolverError            a layout the solver refuses
//
// The horizontal axis is solved first, then the vertical one; a placeable's vertical
// measure is asked only after its width is known, so items whose height depends on their
// width (wrapping text) are measured at the width they get. The behaviour is described in
// platform/eve/README.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace eve {

enum Alignment : int {
  kAlignForward = 0,  // left / top
  kAlignReverse = 1,  // right / bottom
  kAlignCenter = 2,
  kAlignProportional = 3,
  kAlignFill = 4,
  kAlignReverseFill = 5,  // fill, placed from the right / bottom
  kAlignDefault = 6,  // take the parent's child alignment
};

enum Placement : int { kPlaceLeaf = 0, kPlaceColumn = 1, kPlaceRow = 2, kPlaceOverlay = 3 };

enum Axis : int { kHorizontal = 0, kVertical = 1 };

struct AxisExtents {
  int32_t length = 0;  // a leaf's size; a container's minimum
  int32_t frame[2] = {0, 0};  // near, far; act as extra margin
  int32_t outset[2] = {0, 0};  // reported, no effect on placements
  int32_t inset[2] = {0, 0};  // reported, no effect on placements
  std::vector<int32_t> guides;  // leaves only: offsets from the near edge
};

struct Extents {
  AxisExtents axis[2];
};

struct LayoutAttributes {
  int placement = kPlaceLeaf;
  int align[2] = {kAlignDefault, kAlignDefault};
  int childAlign[2] = {kAlignForward, kAlignForward};
  std::vector<int32_t> spacing = {0, 10};  // space before child i: spacing[i], else the last
  int32_t marginNear[2] = {0, 0};  // left, top
  int32_t marginFar[2] = {0, 0};  // right, bottom
  int32_t indent = 0;  // cross axis only
  bool create = true;
  bool suppress[2] = {false, false};  // keep this view's guides from its parent
};

struct Place {
  int32_t position[2] = {0, 0};  // in the root's coordinates
  int32_t length[2] = {0, 0};
};

// Callbacks of one view. `measure` fills the horizontal extents (and may fill the vertical
// ones); `measureVertical` is then given the placed width and may change the vertical
// extents; `place` receives the final placement. Any may be empty.
struct Placeable {
  std::function<void(Extents&)> measure;
  std::function<void(int32_t width, AxisExtents& vertical)> measureVertical;
  std::function<void(const Place&)> place;
};

class SolverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Right align item before other item.": a right/bottom-aligned child followed, along the
// stacking axis, by one that is not.
inline constexpr const char* kReverseBeforeForward = "Right align item before other item.";

class Solver {
 public:
  using Position = int32_t;  // index of a view; kNoPosition for "none"
  static constexpr Position kNoPosition = -1;

  Solver();
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Adds a view under `parent` (kNoPosition: a root). Views are added parent first. Only
  // the first root is laid out.
  Position add(Position parent, bool container, const LayoutAttributes& attributes,
               Placeable placeable);
  std::size_t size() const;

  // Measures and places every view; answers the root's width and height. Throws
  // SolverError when the layout is refused, before anything is placed.
  struct Size {
    int32_t width = 0;
    int32_t height = 0;
  };
  Size evaluate();

  // The placements of the last evaluate, by position (pre-order = order of adding when
  // every parent was added before its children, which add requires).
  const std::vector<Place>& placements() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eve
