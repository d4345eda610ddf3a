// Small queries on host art (type, attributes, ancestry, paint) and the collectors that
// build art sets of the targeted, selected, editable or visible objects. Host errors make
// a test answer false and a collector return what it gathered so far.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/PaintRecords.h"

namespace pluginbase {

// Art attribute of paths that the path collectors accept as a second form.
inline constexpr int32_t kPathSecondForm = 0x20000;

// The art tree as the queries read it: a failed host call reads as no type (0), no
// parent, no children, attribute clear.
int16_t artType(HostArtHandle art);
HostArtHandle artParent(HostArtHandle art);
HostArtHandle artFirstChild(HostArtHandle art);
std::vector<HostArtHandle> artChildren(HostArtHandle art);
bool hasUserAttribute(HostArtHandle art, int32_t which);

bool isGroup(HostArtHandle art);
bool isCompoundPath(HostArtHandle art);
bool isPathInCompound(HostArtHandle art);
// A closed path, or a compound path whose first member path is closed.
bool isClosedPath(HostArtHandle art);
bool isClipMaskPath(HostArtHandle art);
bool isClipGroup(HostArtHandle art);
// A group whose children are all clipping paths (true for an empty group).
bool isGroupOfClipPaths(HostArtHandle art);
bool isArtOrAncestorHidden(HostArtHandle art);
bool isArtOrAncestorLocked(HostArtHandle art);
// Either of the two, in one walk up the tree.
bool isArtOrAncestorHiddenOrLocked(HostArtHandle art);

// The art or an ancestor carries one of the attributes `which` (as the three tests above
// answer), over many objects of a document that does not change meanwhile: what was found
// for each ancestor and each layer is kept, so that each is asked of the host once.
class AncestorAttributeLookup {
 public:
  explicit AncestorAttributeLookup(int32_t which) : which_(which) {}
  bool operator()(HostArtHandle art);

 private:
  bool chainHas(HostArtHandle art);  // the art or an ancestor, the layer left aside
  bool layerHas(HostArtHandle art);  // the group of the art's layer
  int32_t which_;
  std::unordered_map<HostArtHandle, bool> chains_;
  std::unordered_map<HostLayerHandle, bool> layers_;
  std::vector<HostArtHandle> unknown_;  // the walk's ancestors not yet answered
  HostArtHandle lastParent_ = nullptr;  // the parent asked last, and its chain's answer
  bool lastAnswer_ = false;
};
bool isStyledArt(HostArtHandle art);
bool isInsideGroup(HostArtHandle art);
bool hasParent(HostArtHandle art);
bool hasFirstChild(HostArtHandle art);
// Replaces `art` by its next sibling; false (and `art` unchanged) when there is none.
bool nextSibling(HostArtHandle& art);
// For a path, or a compound path judged by its first member, the path's guide flag.
bool isGuidePath(HostArtHandle art);

// Paint of one art from its path style: the fill flag, the stroke flag, and whether the
// host reports an advanced (non-simple) fill.
struct ArtPaint {
  bool fill = false, stroke = false, advanced = false;
  bool any() const { return fill || stroke || advanced; }
};
ArtPaint artPaint(HostArtHandle art);
bool hasPaint(HostArtHandle art);
// Whether the art's path style fills by the even-odd rule.
bool fillsEvenOdd(HostArtHandle art);
// A path style that paints nothing: no fill, no stroke, colours of kind none, resolution 800.
void initNoPaintPathStyle(HostPathStyle& style);

// The art's style, or the current style without art (hosterr::kNotFound when the current
// style is mixed: there is no one style to answer); and setting it on the art, or as the current
// style without art.
[[nodiscard]] HostErr artStyleQuery(HostArtHandle art, HostArtStyleHandle& style);
[[nodiscard]] HostErr setArtStyleOrCurrent(HostArtHandle art, HostArtStyleHandle style);
// Removes, walking from the last object, every object whose style fails the host's style
// test (objects whose style cannot be read stay).
void pruneArtSetByStyle(HostArtSet set);

// The four corners of placed or raster art, (right, top), (right, bottom), (left, bottom),
// (left, top) of its own rectangle under its matrix; false for other art or when the host
// cannot give them.
bool getPlacedOrRasterCorners(HostArtHandle art, HostRealPoint corners[4]);

// Collectors: each makes a new art set (the caller disposes of it) and counts it.
// The art matching the specs, in the order of the matches, kept where `keep` (when given)
// answers true.
void collectMatchingArt(HostArtSet& set, size_t& count,
                        std::initializer_list<HostMatchingArtSpec> specs,
                        const std::function<bool(HostArtHandle)>& keep = {});
void getTargetedArtSet(HostArtSet& set, size_t& count);
void getSelectedArtSet(HostArtSet& set, size_t& count);
void getSelectedPathArtSet(HostArtSet& set, size_t& count);
void collectSelectedEditablePaths(HostArtSet& set, size_t& count);
// Every path, hidden and locked ones too, in the order of the other path collectors.
void collectAllPaths(HostArtSet& set, size_t& count);
void collectVisiblePaths(HostArtSet& set, size_t& count);
void collectUnselectedVisiblePaths(HostArtSet& set, size_t& count);
void collectVisibleArt(HostArtSet& set, size_t& count);
// The targeted art, else the selected editable paths, pruned by style.
void getTargetedArt(HostArtSet& set, size_t& count);
// The same art before the pruning, for callers that read each art's style anyway.
void getTargetedArtUnpruned(HostArtSet& set, size_t& count);

// Forwards to the host's matching-art search unchanged.
[[nodiscard]] HostErr getMatchingArt(const HostMatchingArtSpec* specs, int16_t count,
                                     HostArtHandle** matches, int32_t* matchCount);

}  // namespace pluginbase
