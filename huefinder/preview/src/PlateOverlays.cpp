/*
 * Shows or hides single printing plates by laying overprinting rectangles over the artwork on a
 * layer of their own. buildInkList makes the ink records, clickInkEye changes their flags,
 * createPlateOverlays adds the rectangles and applyPlateVisibility turns the flags into fills and
 * hidden states. The order of the list ties these together: indices 0 to 3 are the process inks,
 * spots start at 4, and overlays run parallel to inks. createPlateOverlays must succeed before
 * applyPlateVisibility has any effect.
 */
#include "huefinder/preview/PlateOverlays.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "huefinder/shell/Huefinder.h"
#include "plugin_base/ProductSuites.h"

namespace huefinder {

namespace {

constexpr double kNoInk = 0.002;  // as good as no ink on a plate, but not paper
constexpr const char16_t* kProcessNames[4] = {u"Process Cyan", u"Process Magenta",
                                              u"Process Yellow", u"Process Black"};
constexpr int32_t kProcessNameStrings = 13104;

// A longer name is cut to leave room for the terminator, so the fixed array always ends in a zero.
void setName(qxadjust::AdjustmentColorRecord& r, const std::u16string& name) {
  const size_t n = std::min(name.size(), static_cast<size_t>(qxadjust::kColorNameUnits - 1));
  std::memcpy(r.name, name.data(), n * sizeof(char16_t));
  r.name[n] = 0;
}

// Registration colours are turned away even when flagged as spots, and so are null handles and
// colours whose definition cannot be read.
bool isSpot(HostCustomColorHandle c) {
  HostCustomColor def{};
  return c != nullptr && sAICustomColor != nullptr &&
         sAICustomColor->GetCustomColor(c, &def) == 0 && (def.flags & hostpaint::kSpotColor) &&
         !(def.flags & hostpaint::kRegistrationColor);
}

// The existing style is read first so that the fields not set here keep their values. Overprint
// has to be on, or the rectangle would knock out all the artwork beneath it.
HostErr fillRectangle(HostArtHandle art, const HostColor& fill) {
  HostPathStyle style{};
  if (const HostErr e = sAIPathStyle->GetPathStyle(art, &style, nullptr)) return e;
  style.fillPaint = 1;
  style.strokePaint = 0;
  style.fill.color = fill;
  style.fill.overprint = 1;
  return sAIPathStyle->SetPathStyle(art, &style);
}

// In an overprinting CMYK fill a zero component leaves the ink below alone, while a tiny one
// replaces it. With only cyan shown the fill is 0, 0.002, 0.002, 0.002, so cyan remains and the
// others all but vanish.
HostColor processFill(const InkList& list) {
  HostColor c{colorkind::kFour, {}};
  double v[4];
  for (size_t i = 0; i < 4; ++i)
    v[i] = list.processShown != 0 && (list.inks[i].flags & kInkShown) ? 0 : kNoInk;
  c.c.four = {v[0], v[1], v[2], v[3]};
  return c;
}

}  // namespace

InkList buildInkList(const CoverageMeasurement& measurement) {
  InkList list;
  for (int i = 0; i < 4; ++i) {
    qxadjust::AdjustmentColorRecord r;
    r.color.kind = colorkind::kFour;
    double v[4] = {0, 0, 0, 0};
    v[i] = 1;
    r.color.c.four = {v[0], v[1], v[2], v[3]};
    r.flags = kInkShown;
    // An empty resource string falls back to the built-in English name.
    const std::string text = resourceString(kProcessNameStrings + i, 0, 256);
    setName(r, text.empty() ? std::u16string(kProcessNames[i])
                            : std::u16string(text.begin(), text.end()));
    list.inks.push_back(r);
  }
  for (const ChannelCoverage& ch : measurement.channels) {
    if (!isSpot(ch.custom)) continue;
    qxadjust::AdjustmentColorRecord r;
    qxadjust::customColorToAdjustmentColorRecord(r, ch.custom);
    qxadjust::getCustomColorName(ch.custom, r.name);
    r.flags = kInkShown;
    list.inks.push_back(r);
  }
  // One null slot per ink keeps both vectors the same length until the rectangles exist.
  list.overlays.assign(list.inks.size(), nullptr);
  return list;
}

// -1 stands for the process group, -2 for the spot group, and 0 upwards for one ink. `alt` matters
// only for a single ink, where it isolates that ink or ends its isolation.
void clickInkEye(InkList& list, int32_t userValue, bool alt) {
  const int32_t count = static_cast<int32_t>(list.inks.size());
  auto set = [](qxadjust::AdjustmentColorRecord& r, uint16_t bit, bool on) {
    r.flags = static_cast<uint16_t>(on ? (r.flags | bit) : (r.flags & ~bit));
  };
  bool solo = false;
  if (userValue == -1 || userValue == -2) {
    int32_t& flag = userValue == -1 ? list.processShown : list.spotsShown;
    flag = flag != 0 ? 0 : 1;
    for (int32_t i = userValue == -1 ? 0 : 4; i < (userValue == -1 ? 4 : count); ++i)
      set(list.inks[static_cast<size_t>(i)], kInkShown, flag != 0);
  } else if (userValue >= 0 && userValue < count) {
    qxadjust::AdjustmentColorRecord& ink = list.inks[static_cast<size_t>(userValue)];
    if (!alt) {
      set(ink, kInkShown, !(ink.flags & kInkShown));
    } else if (ink.flags & kInkSoloed) {
      // Ending a solo brings back the inks marked when it began and clears their marks.
      solo = true;
      for (auto& r : list.inks)
        if (r.flags & kInkShownBeforeSolo) {
          set(r, kInkShown, true);
          set(r, kInkShownBeforeSolo, false);
        }
      set(ink, kInkSoloed, false);
    } else {
      // Marks every shown ink, hides it, then shows the clicked one. With inks 0 and 2 shown, an
      // alt click on 2 leaves only 2, and a second one brings back both.
      solo = true;
      for (auto& r : list.inks)
        if (r.flags & kInkShown) {
          set(r, kInkShownBeforeSolo, true);
          set(r, kInkShown, false);
        }
      set(ink, kInkSoloed, true);
      set(ink, kInkShown, true);
    }
    // Showing one ink also switches its group on, as a group that is off would keep the plate
    // hidden regardless of the ink's own flag.
    if (ink.flags & kInkShown) (userValue < 4 ? list.processShown : list.spotsShown) = 1;
  }
  // Any other click gives up the solo state, so an old set of marks cannot be restored later.
  if (!solo)
    for (auto& r : list.inks) set(r, kInkShownBeforeSolo | kInkSoloed, false);
}

bool createPlateOverlays(InkList& list) {
  // Cleared up front, so each failing return leaves null overlays and applyPlateVisibility then
  // does nothing.
  list.overlays.assign(list.inks.size(), nullptr);
  HostRealRect b{};
  const HostLayerSuite* layers = sHuefinderLayer;
  HostLayerHandle first = nullptr, layer = nullptr;
  HostArtHandle group = nullptr, rect = nullptr;
  if (sAIDocument == nullptr || sAIArt == nullptr || sAIPath == nullptr ||
      sAIPathStyle == nullptr || layers == nullptr ||
      sAIDocument->GetDocumentMaxArtboardBounds(&b) != 0 || layers->GetFirstLayer(&first) != 0 ||
      layers->InsertLayer(first, hostart::kPlaceAbove, &layer) != 0)
    return false;
  layers->SetLayerIsTemplate(layer, 0);
  layers->SetLayerPreview(layer, 1);
  layers->SetLayerVisible(layer, 1);
  layers->SetLayerPrinted(layer, 1);
  layers->SetLayerEditable(layer, 1);
  if (sAIArt->GetFirstArtOfLayer(layer, &group) != 0 ||
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &rect) != 0)
    return false;
  const HostRealPoint corners[4] = {
      {b.left, b.bottom}, {b.right, b.bottom}, {b.right, b.top}, {b.left, b.top}};
  HostPathSegment segments[4];
  // Both handles sit on the anchor, which makes the sides straight.
  for (int i = 0; i < 4; ++i) segments[i] = {corners[i], corners[i], corners[i], 1};
  if (sAIPath->SetPathSegmentCount(rect, 4) != 0 ||
      sAIPath->SetPathSegments(rect, 0, 4, segments) != 0 || sAIPath->SetPathClosed(rect, 1) != 0)
    return false;
  HostColor nothing{colorkind::kFour, {}};
  nothing.c.four = {kNoInk, kNoInk, kNoInk, kNoInk};
  if (fillRectangle(rect, nothing) != 0) return false;
  // All four process inks share one rectangle, since a single CMYK fill can treat each component
  // separately.
  for (size_t i = 0; i < 4 && i < list.overlays.size(); ++i) list.overlays[i] = rect;
  for (size_t i = 4; i < list.inks.size(); ++i) {
    HostArtHandle copy = nullptr;
    // A spot whose copy or fill fails keeps a null overlay and is skipped later; the remaining
    // spots still get theirs.
    if (sAIArt->DuplicateArt(rect, hostart::kPlaceAbove, rect, &copy) != 0) continue;
    HostColor spot{colorkind::kCustom, {}};
    spot.c.custom = {list.inks[i].customColor, 1};  // the host's tint 1: no ink
    if (fillRectangle(copy, spot) == 0) list.overlays[i] = copy;
  }
  return true;
}

void applyPlateVisibility(const InkList& list) {
  if (list.overlays.empty() || list.overlays[0] == nullptr || sAIArt == nullptr) return;
  // One fill covers the four process plates, so this rectangle is recoloured and never hidden.
  fillRectangle(list.overlays[0], processFill(list));
  for (size_t i = 4; i < list.inks.size() && i < list.overlays.size(); ++i) {
    if (list.overlays[i] == nullptr) continue;
    const bool shown = list.spotsShown != 0 && (list.inks[i].flags & kInkShown);
    // The sense is inverted: the overlay wipes out its spot plate while visible, so a shown ink
    // needs its overlay hidden. A spot counts as shown only if its group is on too.
    sAIArt->SetArtUserAttr(list.overlays[i], hostart::kHidden, shown ? hostart::kHidden : 0);
  }
}

}  // namespace huefinder
