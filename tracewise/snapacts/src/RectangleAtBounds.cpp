#include "tracewise/snapacts/RectangleAtBounds.h"

#include <algorithm>
#include <cmath>

#include "host/ArtSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "tracewise/shell/ImportTable.h"

namespace tracewise::snapacts {

namespace {

// Visible bounds; the stroke counts while the host's preference says so.
constexpr int32_t kVisibleBounds = 8;
constexpr int32_t kTransformObjects = 1;
constexpr int32_t kTransformArtSlot = 26;

bool isLayer(HostArtHandle art) {
  HostBool layer = 0;
  return sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0;
}

HostRealRect boundsOf(HostArtHandle art, const HostRealMatrix* m) {
  HostRealRect r{};
  sAIArt->GetArtTransformBounds(art, m, kVisibleBounds, &r);
  return r;
}

HostRealMatrix rotation(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c, s, -s, c, 0, 0};
}

int16_t orderBy(int32_t positioning) {
  return positioning == 2 ? hostart::kPlaceBelow : hostart::kPlaceAbove;
}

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

void selectOnly(const std::vector<HostArtHandle>& made) {
  sAIMatchingArt->DeselectAll();
  constexpr int32_t kSelected = hostart::kSelected | hostart::kFullySelected;
  for (HostArtHandle a : made) sAIArt->SetArtUserAttr(a, kSelected, kSelected);
}

}  // namespace

BoundsRectangleSettings rectangleSettingsFromPreferences(const TracewisePreferences& p) {
  BoundsRectangleSettings s;
  s.strokeColor = p.UTRABCStrokeColor;
  s.strokeWeight = p.UTRABStrokeWeight;
  s.positioning = p.UTRABPositioning;
  s.keepSelection = p.UTRABKeepSelection;
  s.groupRectangles = p.UTRABGroupBounds;
  clampRectangleSettings(s);
  return s;
}

void storeRectangleSettings(const BoundsRectangleSettings& s, TracewisePreferences& p) {
  p.UTRABCStrokeColor = s.strokeColor;
  p.UTRABStrokeWeight = s.strokeWeight;
  p.UTRABPositioning = s.positioning;
  p.UTRABKeepSelection = s.keepSelection;
  p.UTRABGroupBounds = s.groupRectangles;
}

void clampRectangleSettings(BoundsRectangleSettings& s) {
  const int32_t kind = s.strokeColor.kind;
  if (kind != colorkind::kFour && kind != colorkind::kThree && kind != colorkind::kCustom &&
      !s.strokeColor.hasCustomColor())
    s.strokeColor = fourColorBlack();
  s.strokeWeight = std::isnan(s.strokeWeight) ? 0 : std::clamp(s.strokeWeight, 0.0, 1000.0);
  s.positioning = std::clamp(s.positioning, 0, 2);
}

std::vector<HostPathSegment> rectangleAnchors(const HostRealRect& r) {
  const auto corner = [](double x, double y) { return HostPathSegment{{x, y}, {x, y}, {x, y}, 1}; };
  return {corner(r.left, r.top), corner(r.right, r.top), corner(r.right, r.bottom),
          corner(r.left, r.bottom)};
}

bool boundsArePoint(const HostRealRect& r) { return r.left == r.right && r.top == r.bottom; }

const char* positioningName(int32_t positioning) {
  return positioning == 1 ? "Replace" : positioning == 2 ? "Below" : "Above";
}

std::vector<HostArtHandle> runRectangleAtBounds(bool ignoreGroups, bool honorRotation,
                                                bool virtualGroup,
                                                const BoundsRectangleSettings& settings) {
  std::vector<HostArtHandle> made;
  const std::vector<HostArtHandle> objects = targets();
  const HostPathStyle style = rectangleStyle(settings);
  const int16_t order = orderBy(settings.positioning);
  const bool replace = settings.positioning == 1;
  const bool reselect = replace || !settings.keepSelection;
  if (virtualGroup) {
    if (objects.empty()) return made;
    HostRealRect b = boundsOf(objects.front(), nullptr);
    for (HostArtHandle o : objects) {
      const HostRealRect r = boundsOf(o, nullptr);
      b = {std::min(b.left, r.left), std::max(b.top, r.top), std::max(b.right, r.right),
           std::min(b.bottom, r.bottom)};
    }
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
        if (boundsArePoint(b)) continue;
      }
      HostArtHandle rect = group != nullptr
                               ? newRectangle(b, hostart::kPlaceInsideOnTop, group, style)
                               : newRectangle(b, order, o, style);
      if (rect == nullptr) continue;
      any = true;
      if (turned && transform != nullptr) {
        const HostRealMatrix forth = rotation(turn);
        transform->TransformArt(rect, &forth, 1, kTransformObjects);
      }
      if (group == nullptr) made.push_back(rect);
    }
    // An object is only replaced by rectangles that were made.
    if (replace && any) sAIArt->DisposeArt(o);
    if (group != nullptr && !any) {
      sAIArt->DisposeArt(group);
      made.pop_back();
    }
  }
  if (reselect) selectOnly(made);
  return made;
}

}  // namespace tracewise::snapacts
