/*
 * Draws stroked, unfilled rectangles around the bounds of targeted objects or selected text
 * frames. Both run functions build one path style from the settings, measure the art, create the
 * rectangles above or below it, and then remove the originals or change the selection if the
 * settings ask for it. Turned art is measured upright and its rectangle turned afterwards: objects
 * through a matrix given to the bounds call, text through a temporary copy that is outlined.
 * Settings come from preferences, with separate values for objects and for text, and are clamped
 * on loading.
 */
#include "tracewise/snapacts/RectangleAtBounds.h"

#include <algorithm>
#include <cmath>

#include "host/ArtSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/snapacts/StoredColor.h"

namespace tracewise::snapacts {

namespace {

// Visible bounds; the stroke counts while the host's preference says so.
constexpr int32_t kVisibleBounds = 8;
constexpr int32_t kTransformObjects = 1;
constexpr int32_t kTransformArtSlot = 26;

// A failed query counts as no layer.
bool isLayer(HostArtHandle art) {
  HostBool layer = 0;
  return sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0;
}

// Measures the art as it would lie after m, without moving it. The rectangle starts as all zeros,
// which boundsArePoint would report as a point.
HostRealRect boundsOf(HostArtHandle art, const HostRealMatrix* m) {
  HostRealRect r{};
  sAIArt->GetArtTransformBounds(art, m, kVisibleBounds, &r);
  return r;
}

// Takes radians and turns about the origin, with no shift. Turning by -a and later by a therefore
// cancels out, and the rectangle lands on its object. A quarter turn gives 0, 1, -1, 0 and sends
// (1, 0) to (0, 1).
HostRealMatrix rotation(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c, s, -s, c, 0, 0};
}

// Replace (1) also places above: the rectangle needs a position beside the object before the
// object is removed.
int16_t orderBy(int32_t positioning) {
  return positioning == 2 ? hostart::kPlaceBelow : hostart::kPlaceAbove;
}

// The order is relative to prep, which is either the object to sit beside or the group to go into.
// Null means that no path could be created.
HostArtHandle newRectangle(const HostRealRect& r, int16_t order, HostArtHandle prep,
                           const HostPathStyle& style) {
  HostArtHandle path = nullptr;
  if (sAIArt->NewArt(hostart::kPath, order, prep, &path) != 0 || path == nullptr) return nullptr;
  const std::vector<HostPathSegment> s = rectangleAnchors(r);
  sAIPath->SetPathSegmentCount(path, 4);
  sAIPath->SetPathSegments(path, 0, 4, s.data());
  sAIPath->SetPathClosed(path, 1);
  sAIPathStyle->SetPathStyle(path, &style);
  return path;
}

HostPathStyle rectangleStyle(const BoundsRectangleSettings& settings) {
  // A copy, because finding the swatch and resolving the colour work on the object itself while
  // the settings are const.
  ParamColor colour = settings.strokeColor;
  // The swatch of a spot colour is made sure of; process colours follow the document.
  if (colour.hasCustomColor()) {
    colour.findMatchingSwatch();
    colour.resolveCustomColor();
  }
  HostPathStyle style{};
  pluginbase::initNoPaintPathStyle(style);
  style.strokePaint = 1;
  colour.toAIColor(style.stroke.color, false);
  style.stroke.width = settings.strokeWeight;
  return style;
}

// Layers are left out, since Replace would otherwise dispose of a whole layer with its contents.
std::vector<HostArtHandle> targets() {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr && !isLayer(art))
      out.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

// Everything is deselected first, so an empty list leaves nothing selected.
void selectOnly(const std::vector<HostArtHandle>& made) {
  sAIMatchingArt->DeselectAll();
  constexpr int32_t kSelected = hostart::kSelected | hostart::kFullySelected;
  for (HostArtHandle a : made) sAIArt->SetArtUserAttr(a, kSelected, kSelected);
}

}  // namespace

// Clamping comes after all the fields are read, so a stored value out of range never reaches the
// drawing code.
BoundsRectangleSettings rectangleSettingsFromPreferences(const TracewisePreferences& p, bool text) {
  BoundsRectangleSettings s;
  s.strokeColor = text ? p.UTRABTCStrokeColor : p.UTRABCStrokeColor;
  s.strokeWeight = text ? p.UTRABTStrokeWeight : p.UTRABStrokeWeight;
  s.positioning = text ? p.UTRABTPositioning : p.UTRABPositioning;
  s.keepSelection = text ? p.UTRABTKeepSelection : p.UTRABKeepSelection;
  s.groupRectangles = text ? p.UTRABTGroupBounds : p.UTRABGroupBounds;
  clampRectangleSettings(s);
  return s;
}

void storeRectangleSettings(const BoundsRectangleSettings& s, TracewisePreferences& p, bool text) {
  (text ? p.UTRABTCStrokeColor : p.UTRABCStrokeColor) = s.strokeColor;
  (text ? p.UTRABTStrokeWeight : p.UTRABStrokeWeight) = s.strokeWeight;
  (text ? p.UTRABTPositioning : p.UTRABPositioning) = s.positioning;
  (text ? p.UTRABTKeepSelection : p.UTRABKeepSelection) = s.keepSelection;
  (text ? p.UTRABTGroupBounds : p.UTRABGroupBounds) = s.groupRectangles;
}

// std::clamp would let NaN through, as every comparison with it is false, hence the test for a
// finite value. A weight of 1500 becomes 1000, but an infinite one takes the default. A
// positioning of 7 becomes 2.
void clampRectangleSettings(BoundsRectangleSettings& s) {
  keepStoredColor(s.strokeColor);
  // A weight that is no finite number takes the default.
  s.strokeWeight = std::isfinite(s.strokeWeight) ? std::clamp(s.strokeWeight, 0.0, 1000.0)
                                                 : BoundsRectangleSettings{}.strokeWeight;
  s.positioning = std::clamp(s.positioning, 0, 2);
}

// Goes round from the top left by way of the top right. newRectangle relies on there being exactly
// four segments.
std::vector<HostPathSegment> rectangleAnchors(const HostRealRect& r) {
  const auto corner = [](double x, double y) { return HostPathSegment{{x, y}, {x, y}, {x, y}, 1}; };
  return {corner(r.left, r.top), corner(r.right, r.top), corner(r.right, r.bottom),
          corner(r.left, r.bottom)};
}

// Both sides must be zero. A straight horizontal line has width, so it still gets a flat
// rectangle.
bool boundsArePoint(const HostRealRect& r) { return r.left == r.right && r.top == r.bottom; }

const char* positioningName(int32_t positioning) {
  return positioning == 1 ? "Replace" : positioning == 2 ? "Below" : "Above";
}

// Returns the outermost art made: single rectangles, or the groups that hold them. With
// virtualGroup all targets share one rectangle; otherwise each object, or each leaf of a group
// when ignoreGroups is set, gets its own.
std::vector<HostArtHandle> runRectangleAtBounds(bool ignoreGroups, bool honorRotation,
                                                bool virtualGroup,
                                                const BoundsRectangleSettings& settings) {
  std::vector<HostArtHandle> made;
  const std::vector<HostArtHandle> objects = targets();
  const HostPathStyle style = rectangleStyle(settings);
  const int16_t order = orderBy(settings.positioning);
  const bool replace = settings.positioning == 1;
  // Replaced objects cannot stay selected, so Replace overrides keepSelection.
  const bool reselect = replace || !settings.keepSelection;
  if (virtualGroup) {
    if (objects.empty()) return made;
    // The union starts from a real object, as an empty rectangle would pull the origin into it.
    // Top takes the larger value because y grows upwards: tops of 50 and 80 with bottoms of 10 and
    // 30 give 80 and 10.
    HostRealRect b = boundsOf(objects.front(), nullptr);
    for (HostArtHandle o : objects) {
      const HostRealRect r = boundsOf(o, nullptr);
      b = {std::min(b.left, r.left), std::max(b.top, r.top), std::max(b.right, r.right),
           std::min(b.bottom, r.bottom)};
    }
    // Below goes next to the last target and above next to the first, which clears the whole set
    // when the targets are listed from front to back.
    HostArtHandle rect = newRectangle(
        b, order, order == hostart::kPlaceBelow ? objects.back() : objects.front(), style);
    // Without its rectangle nothing is selected or removed.
    if (rect == nullptr) return made;
    made.push_back(rect);
    if (reselect) selectOnly(made);
    if (replace)
      for (HostArtHandle o : objects) sAIArt->DisposeArt(o);
    return made;
  }
  const auto* transform = static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
  for (HostArtHandle o : objects) {
    std::vector<HostArtHandle> members;
    int16_t type = 0;
    if (ignoreGroups && sAIArt->GetArtType(o, &type) == 0 && type == hostart::kGroup)
      qxartkit::collectLeafArt(o, members);
    else members.push_back(o);
    HostArtHandle group = nullptr;
    // The group must exist before the rectangles that go inside it. A single member needs none,
    // and if the group cannot be made the rectangles are placed one by one.
    if (members.size() >= 2 && settings.groupRectangles &&
        sAIArt->NewArt(hostart::kGroup, order, o, &group) == 0 && group != nullptr)
      made.push_back(group);
    bool any = false;
    for (HostArtHandle m : members) {
      double turn = 0;
      if (!qxartkit::readAccumRotation(m, turn)) turn = 0;
      HostRealRect b = boundsOf(m, nullptr);
      if (boundsArePoint(b)) continue;
      const bool turned = honorRotation && turn != 0;
      if (turned) {
        // Measured upright: the object turned back by its stored angle, the rectangle then
        // turned with it.
        const HostRealMatrix back = rotation(-turn);
        b = boundsOf(m, &back);
        // Tested again because the upright measurement has replaced the bounds checked before.
        if (boundsArePoint(b)) continue;
      }
      // Ungrouped rectangles are placed against o, not against the leaf m, so they stay outside a
      // group that Replace disposes of.
      HostArtHandle rect = group != nullptr
                               ? newRectangle(b, hostart::kPlaceInsideOnTop, group, style)
                               : newRectangle(b, order, o, style);
      if (rect == nullptr) continue;
      any = true;
      if (turned && transform != nullptr) {
        const HostRealMatrix forth = rotation(turn);
        transform->TransformArt(rect, &forth, 1, kTransformObjects);
      }
      // Grouped rectangles are reached through their group, which is in the list already.
      if (group == nullptr) made.push_back(rect);
    }
    // An object is only replaced by rectangles that were made.
    if (replace && any) sAIArt->DisposeArt(o);
    // A group that stayed empty is taken back. It is still the last entry, because no rectangle is
    // added to the list while a group is in use.
    if (group != nullptr && !any) {
      sAIArt->DisposeArt(group);
      made.pop_back();
    }
  }
  if (reselect) selectOnly(made);
  return made;
}

namespace {

constexpr int16_t kTextFrameArt = 12;
constexpr int32_t kTransformWithChildren = 65;

// The outermost ancestor that is not a layer (the frame itself directly in a layer).
HostArtHandle referenceObject(HostArtHandle frame) {
  // Gives the rectangles a place outside any groups around the text. For a frame in group A, in
  // group B, in a layer, the result is B.
  HostArtHandle r = frame;
  for (HostArtHandle parent = nullptr; sAIArt->GetArtParent(r, &parent) == 0 && parent != nullptr;
       r = parent)
    if (isLayer(parent)) break;
  return r;
}

// The frame's matrix as the host's (a, -b, -c, d, tx, ty); false when it cannot be read.
bool frameMatrix(HostArtHandle frame, HostRealMatrix& m) {
  const auto* texts = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
  const auto* frames = static_cast<const HostATETextFrameSuite*>(gHeldSuites[kATETextFrameSlot]);
  HostATETextFrameRef engine = nullptr;
  if (texts == nullptr || frames == nullptr || texts->GetATETextFrame(frame, &engine) != 0 ||
      engine == nullptr)
    return false;
  HostATEMatrix f{};
  const HostErr e = frames->GetMatrix(engine, &f);
  // Released before the error is looked at, so a failed read does not keep the reference.
  frames->Release(engine);
  if (e != 0) return false;
  m = {f.a, -f.b, -f.c, f.d, f.tx, f.ty};
  return true;
}

// Disposes of art made for a measurement on every way out.
struct Disposed {
  HostArtHandle art = nullptr;
  // Also runs when a loop pass ends early with continue. Do not copy this struct: two copies would
  // dispose of the same art.
  ~Disposed() {
    if (art != nullptr) sAIArt->DisposeArt(art);
  }
};

}  // namespace

// Each selected frame is outlined temporarily and the outline is measured, not the frame. With
// useGlyphs each direct child of the outline gets a rectangle, otherwise the outline as a whole
// gets one.
std::vector<HostArtHandle> runRectangleAtBoundsText(bool useGlyphs,
                                                    const BoundsRectangleSettings& settings) {
  std::vector<HostArtHandle> made, frames;
  {
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::collectMatchingArt(set, count,
                                   {{kTextFrameArt, hostart::kSelected, hostart::kSelected}});
    // The handles are copied out first, because the main loop creates and disposes of art.
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) frames.push_back(art);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  }
  const auto* texts = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
  const auto* transform = static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
  const HostPathStyle style = rectangleStyle(settings);
  const int16_t order = orderBy(settings.positioning);
  for (HostArtHandle f : frames) {
    const HostArtHandle r = referenceObject(f);
    HostRealMatrix m{1, 0, 0, 1, 0, 0};
    const bool read = frameMatrix(f, m);
    // Scaling and skewing count as turned as well, while a plain shift does not, since the bounds
    // are upright then. An unreadable matrix leaves m as the identity, so the frame is measured as
    // it lies.
    const bool turned = read && (m.a != 1 || m.d != 1 || m.b != 0 || m.c != 0);
    Disposed outline;
    if (texts == nullptr) continue;
    if (turned) {
      Disposed upright;
      HostRealMatrix inverse{};
      // The copy takes the inverse, so the frame itself does not move. A frame whose matrix cannot
      // be inverted is skipped, and upright still disposes of the copy.
      if (sAIArt->DuplicateArt(f, hostart::kPlaceAbove, f, &upright.art) != 0 ||
          upright.art == nullptr || sAIRealMath->MatrixInvert(&m, &inverse) != 0 ||
          transform == nullptr)
        continue;
      transform->TransformArt(upright.art, &inverse, 1, kTransformObjects);
      texts->CreateOutline(upright.art, &outline.art);
    } else {
      texts->CreateOutline(f, &outline.art);
    }
    if (outline.art == nullptr) continue;
    std::vector<HostArtHandle> elements;
    if (useGlyphs) {
      HostArtHandle child = nullptr;
      for (sAIArt->GetArtFirstChild(outline.art, &child); child != nullptr;
           sAIArt->GetArtSibling(child, &child))
        elements.push_back(child);
    } else {
      elements.push_back(outline.art);
    }
    HostArtHandle group = nullptr;
    if (elements.size() >= 2 && settings.groupRectangles &&
        (sAIArt->NewArt(hostart::kGroup, order, r, &group) != 0 || group == nullptr))
      group = nullptr;
    std::vector<HostArtHandle> mine;
    for (HostArtHandle e : elements) {
      const HostRealRect b = boundsOf(e, nullptr);
      HostArtHandle rect = group != nullptr
                               ? newRectangle(b, hostart::kPlaceInsideOnTop, group, style)
                               : newRectangle(b, order, r, style);
      if (rect != nullptr) mine.push_back(rect);
    }
    // The rectangles were measured in the upright position, and m, with its shift, brings them
    // back over the text. It goes on either the group with its children or the single rectangles,
    // since doing both would turn them twice.
    if (turned && transform != nullptr) {
      if (group != nullptr) transform->TransformArt(group, &m, 1, kTransformWithChildren);
      else
        for (HostArtHandle rect : mine) transform->TransformArt(rect, &m, 1, kTransformObjects);
    }
    if (group != nullptr) made.push_back(group);
    else made.insert(made.end(), mine.begin(), mine.end());
    // Only a frame that got its rectangles is replaced.
    if (settings.positioning == 1 && !mine.empty()) sAIArt->DisposeArt(f);
  }
  // Done once at the end, when all frames are handled and the replaced ones are gone.
  if (settings.positioning == 1 || !settings.keepSelection) selectOnly(made);
  return made;
}

}  // namespace tracewise::snapacts
