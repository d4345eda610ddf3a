// Swap Channels' art-level routine: inks that follow the amount of other inks across vector
// art are painted as overlays, a rectangle of the receiving ink seen through an inverted
// opacity mask made of a grey copy of the art.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/SAdjustment.h"
#include "products/shared/artkit/Outlines.h"

namespace huefinder {

namespace {

// A copy of the image alpha has no amount on vector art: it adds no overlay there.
bool isCopyCode(int16_t t) {
  return (t >= swaptarget::kCopyProcess && t != swaptarget::kCopyAlpha) || t <= -1025;
}

std::vector<HostArtHandle> childrenOf(HostArtHandle group) {
  std::vector<HostArtHandle> out;
  HostArtHandle child = nullptr;
  if (sAIArt->GetArtFirstChild(group, &child) != 0) return out;
  while (child != nullptr) {
    out.push_back(child);
    HostArtHandle next = nullptr;
    if (sAIArt->GetArtSibling(child, &next) != 0) break;
    child = next;
  }
  return out;
}

// A paint's copy made before for the same source: the handle replaced by it (true), or
// false when none could be made; nothing when the source was not met yet.
template <class Handle>
std::optional<bool> reuse(const std::vector<std::pair<Handle, Handle>>& made, Handle& handle) {
  for (const auto& [from, to] : made)
    if (from == handle) {
      if (to == nullptr) return false;
      handle = to;
      return true;
    }
  return std::nullopt;
}

}  // namespace

// Turns each colour of the mask's copy into the grey amount of the giving inks. Gradients
// get a grey copy of their own (the art's is shared with the original), plug-in groups and
// symbols are turned into plain art first.
class SChannelToMaskAdjuster {
 public:
  SChannelToMaskAdjuster(const std::array<double, 4>& weights, HostCustomColorHandle spot)
      : weights_(weights), spot_(spot) {}

  bool adjustColor(HostColor& color) {
    const auto& w = weights_;
    switch (color.kind) {
      case colorkind::kFour: {
        const auto& f = color.c.four;
        const double sum = w[0] * f.cyan + w[1] * f.magenta + w[2] * f.yellow + w[3] * f.black;
        color.kind = colorkind::kGray;
        color.c.gray = (std::min)(1.0, sum);
        return true;
      }
      case colorkind::kThree: {
        const auto& t = color.c.three;
        const double sum = w[0] * t.red + w[1] * t.green + w[2] * t.blue;
        color.kind = colorkind::kGray;
        color.c.gray = sum;
        return true;
      }
      case colorkind::kGray:
        if (w[3] != 0) return false;
        color.c.gray = 0;
        return true;
      case colorkind::kCustom: return adjustSpotColor(color);
      case colorkind::kGradient: return adjustGradient(color);
      case colorkind::kPattern: return adjustPattern(color);
      default: return false;
    }
  }
  // A spot colour shows as its ink amount when it is the giving colour, else as none.
  bool adjustSpotColor(HostColor& color) const {
    const double tint = color.c.custom.tint;
    const bool giving = spot_ != nullptr && color.c.custom.color == spot_;
    color.kind = colorkind::kGray;
    color.c.gray = giving ? 1 - tint : 0;
    return true;
  }
  // Paths' fills and strokes, the members of groups and compound paths, plug-in groups and
  // symbol instances as plain art; the handle may become that art.
  bool adjustArtPaint(HostArtHandle& art) {
    int16_t type = 0;
    if (sAIArt->GetArtType(art, &type) != 0) return false;
    if (type == hostart::kPluginGroup) return adjustPluginGroup(art);
    if (type == hostart::kSymbol) return adjustSymbol(art);
    if (type == hostart::kGroup || type == hostart::kCompoundPath) {
      bool changed = false;
      for (HostArtHandle child : childrenOf(art)) changed = adjustArtPaint(child) || changed;
      return changed;
    }
    if (type != hostart::kPath || sAIPathStyle == nullptr) return false;
    HostPathStyle style{};
    if (sAIPathStyle->GetPathStyle(art, &style, nullptr) != 0) return false;
    bool any = false;
    if (style.fillPaint) any = adjustColor(style.fill.color) || any;
    if (style.strokePaint) any = adjustColor(style.stroke.color) || any;
    return any && sAIPathStyle->SetPathStyle(art, &style) == 0;
  }

 private:
  // A new gradient of the stops in grey; one per source gradient for the whole mask.
  bool adjustGradient(HostColor& color) {
    if (sAIGradient == nullptr) return false;
    const HostGradientHandle source = color.c.gradient.gradient;
    if (const std::optional<bool> hit = reuse(gradients_, color.c.gradient.gradient)) return *hit;
    int16_t n = 0, type = 0;
    HostGradientHandle made = nullptr;
    if (sAIGradient->GetGradientStopCount(source, &n) != 0 || n < 2 ||
        sAIGradient->NewGradient(&made) != 0 || made == nullptr) {
      gradients_.emplace_back(source, nullptr);
      return false;
    }
    if (sAIGradient->GetGradientType(source, &type) == 0) sAIGradient->SetGradientType(made, type);
    std::vector<HostGradientStop> stops;
    for (int16_t i = 0; i < n; ++i) {
      HostGradientStop stop{};
      if (sAIGradient->GetNthGradientStop(source, i, &stop) != 0) continue;
      adjustColor(stop.color);
      stops.push_back(stop);
    }
    // A new gradient has two stops of its own: the first and last go there, the rest
    // between them in order.
    if (stops.size() >= 2) {
      sAIGradient->SetNthGradientStop(made, 0, &stops.front());
      sAIGradient->SetNthGradientStop(made, 1, &stops.back());
      for (size_t i = 1; i + 1 < stops.size(); ++i)
        sAIGradient->InsertGradientStop(made, static_cast<int16_t>(i), &stops[i]);
    }
    gradients_.emplace_back(source, made);
    color.c.gradient.gradient = made;
    return true;
  }
  // A new pattern of a copy of the pattern's art in grey; one per source pattern.
  bool adjustPattern(HostColor& color) {
    if (sAIPattern == nullptr) return false;
    const HostPatternHandle source = color.c.pattern.pattern;
    if (const std::optional<bool> hit = reuse(patterns_, color.c.pattern.pattern)) return *hit;
    HostArtHandle art = nullptr;
    HostPatternHandle made = nullptr;
    if (sAIPattern->GetPatternArt(source, &art) != 0 || art == nullptr ||
        (made = qxadjust::numberedPatternCopy(source, art)) == nullptr) {
      patterns_.emplace_back(source, nullptr);
      return false;
    }
    HostArtHandle copy = nullptr;
    if (sAIPattern->GetPatternArt(made, &copy) == 0 && copy != nullptr) adjustArtPaint(copy);
    patterns_.emplace_back(source, made);
    color.c.pattern.pattern = made;
    return true;
  }
  bool adjustPluginGroup(HostArtHandle& art) {
    if (sHuefinderExpand == nullptr) return false;
    HostArtHandle group = nullptr;
    if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, art, &group) != 0 || group == nullptr)
      return false;
    sAIArt->ReorderArt(art, hostart::kPlaceInsideOnBottom, group);
    if (sHuefinderExpand->Expand(art, 1, 0) == 0) adjustArtPaint(group);
    art = group;
    return true;
  }
  bool adjustSymbol(HostArtHandle& art) {
    HostArtHandle expanded = nullptr;
    if (qxartkit::sAISymbol == nullptr || qxartkit::sAISymbol->BreakLinkToSymbol == nullptr ||
        qxartkit::sAISymbol->BreakLinkToSymbol(art, &expanded) != 0 || expanded == nullptr)
      return false;
    if (expanded != art && sAIArt->ValidArt(art, 0)) sAIArt->DisposeArt(art);
    art = expanded;
    adjustArtPaint(art);
    return true;
  }

  std::array<double, 4> weights_;
  HostCustomColorHandle spot_;
  std::vector<std::pair<HostGradientHandle, HostGradientHandle>> gradients_;
  std::vector<std::pair<HostPatternHandle, HostPatternHandle>> patterns_;
};

bool SSwapChannelsAdjuster::overlayColour(int32_t k, HostColor& colour) const {
  const std::span<qxadjust::AdjustmentColorRecord> colours = owner_->colours();
  if (k < 0 || static_cast<size_t>(k) >= colours.size()) return false;
  const qxadjust::AdjustmentColorRecord& record = colours[static_cast<size_t>(k)];
  if (record.customColor != nullptr) {
    colour.kind = colorkind::kCustom;
    colour.c.custom = {record.customColor, 0.0};
  } else {
    colour = qxadjust::colorInDocumentModel(record, owner_->context().documentColorModel);
  }
  return true;
}

void SSwapChannelsAdjuster::addChannelMask(HostArtHandle art, HostArtHandle& group, int32_t index,
                                           const std::array<double, 4>& weights,
                                           HostCustomColorHandle spot, int32_t blend) {
  if (sAIPath == nullptr || sAIPathStyle == nullptr || sHuefinderMask == nullptr) return;
  if (group == nullptr &&
      (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, art, &group) != 0 ||
       group == nullptr)) {
    group = nullptr;
    return;
  }
  HostRealRect b{};
  HostArtHandle rect = nullptr;
  if (sAIArt->GetArtBounds(art, &b) != 0 ||
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &rect) != 0 ||
      rect == nullptr)
    return;
  const HostRealPoint corners[4] = {
      {b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
  HostPathSegment segments[4]{};
  for (int i = 0; i < 4; ++i) segments[i] = {corners[i], corners[i], corners[i], 1};
  sAIPath->SetPathSegmentCount(rect, 4);
  sAIPath->SetPathSegments(rect, 0, 4, segments);
  sAIPath->SetPathClosed(rect, 1);
  // Dark (much giving ink) in the grey copy shows the overlay.
  HostMaskRef mask = nullptr;
  if (sHuefinderMask->CreateMask(rect) == 0 && sHuefinderMask->GetMask(rect, &mask) == 0 &&
      mask != nullptr) {
    sHuefinderMask->SetInverted(mask, 1);
    HostArtHandle maskArt = sHuefinderMask->GetArt(mask);
    HostArtHandle copy = nullptr;
    if (maskArt != nullptr &&
        sAIArt->DuplicateArt(art, hostart::kPlaceInsideOnBottom, maskArt, &copy) == 0 &&
        copy != nullptr) {
      SChannelToMaskAdjuster convert(weights, spot);
      convert.adjustArtPaint(copy);
    }
    sHuefinderMask->Release(mask);
  }
  HostPathStyle style{};
  sAIPathStyle->GetPathStyle(rect, &style, nullptr);
  style.fillPaint = 1;
  style.strokePaint = 0;
  style.fill.overprint = blend == -1 ? 1 : 0;
  HostColor& fill = style.fill.color;
  if (index >= 0) {
    fill.kind = colorkind::kFour;
    fill.c.four = {index == 0 ? 1.0 : 0.0, index == 1 ? 1.0 : 0.0, index == 2 ? 1.0 : 0.0,
                   index == 3 ? 1.0 : 0.0};
  } else if (!overlayColour(-1 - index, fill)) {
    return;
  }
  sAIPathStyle->SetPathStyle(rect, &style);
  if (blend != -1 && sHuefinderBlendStyle != nullptr)
    sHuefinderBlendStyle->SetBlendingMode(rect, blend);
}

int8_t SSwapChannelsAdjuster::rasterizeUnreachable(HostArtHandle& art, int16_t type) {
  constexpr int16_t kForeignObject = 14;
  HostBool shaded = 0;
  if (type != kForeignObject &&
      (sHuefinderSmoothShading == nullptr ||
       sHuefinderSmoothShading->HasSmoothShading(art, &shaded) != 0 || shaded == 0))
    return -1;
  if (sHuefinderRasterize == nullptr || sAIArtSet == nullptr) return -1;
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0 || set == nullptr) return -1;
  HostRealRect bounds{};
  HostArtHandle raster = nullptr;
  const HostRasterizeSettings settings{
      rgb_ ? hostraster::kRasterizeAlphaRGB : hostraster::kRasterizeAlphaCMYK, 72, 2,
      hostraster::kRasterizeTransparent | hostraster::kRasterizeStrokeBounds, 1};
  HostRasterRecord info{};
  const bool made =
      sAIArtSet->AddArtToArtSet(set, art) == 0 && sAIArt->GetArtBounds(art, &bounds) == 0 &&
      sHuefinderRasterize->Rasterize(set, &settings, &bounds, hostart::kPlaceAbove, art, &raster,
                                     nullptr) == 0 &&
      raster != nullptr && sAIRaster != nullptr && sAIRaster->GetRasterInfo(raster, &info) == 0;
  sAIArtSet->DisposeArtSet(&set);
  if (!made) {
    if (raster != nullptr) sAIArt->DisposeArt(raster);
    return -1;
  }
  sAIArt->TransferAttributes(art, raster, ~uint64_t{0});
  if (sHuefinderBlendStyle != nullptr) sHuefinderBlendStyle->SetOpacity(raster, 1.0);
  HostArtHandle adjusted = raster;
  if (!applyChannelMask(adjusted)) {
    // Nothing to change in the pixels: the art stays alone, as it was.
    sAIArt->DisposeArt(adjusted);
    return 0;
  }
  sAIArt->DisposeArt(art);
  art = adjusted;
  return 1;
}

bool SSwapChannelsAdjuster::applyChannelMask(HostArtHandle& art) {
  // 1.
  int16_t type = 0;
  if (art == nullptr || sAIArt->GetArtType(art, &type) != 0 || !sAIArt->ValidArt(art, 0))
    return false;
  // 2. Linked images join in only when asked to and only as a live effect: a filter would
  // cut the link of the user's own art.
  if (type == hostart::kPlaced) {
    HostArtHandle made = nullptr;
    if (embedLinked == 0 || owner_->context().run.runningAsFilter || sAIPlaced == nullptr ||
        sAIPlaced->MakePlacedArtNative == nullptr ||
        sAIPlaced->MakePlacedArtNative(art, &made) != 0 || made == nullptr ||
        sAIArt->GetArtType(made, &type) != 0)
      return false;
    art = made;
  }
  if (type == hostart::kRaster) {
    HostRasterRecord info{};
    if (sAIRaster == nullptr || sAIRaster->GetRasterInfo(art, &info) != 0) return false;
    return adjustRaster(art, info);
  }
  // 3.
  if (type != hostart::kRaster && type != hostart::kGroup) {
    int8_t made = rasterizeUnreachable(art, type);
    if (made >= 0) return made != 0;
  }
  if (type == hostart::kGroup) {
    // The members are reached one by one; each may be replaced by its own overlay group.
    bool changed = owner_->adjustArtStyle(art);
    for (HostArtHandle child : childrenOf(art)) {
      HostArtHandle member = child;
      changed = applyChannelMask(member) || changed;
    }
    return changed;
  }
  // 4.-6. Overlays for inks that follow other inks.
  const int32_t blend = overprintOverlays != 0 ? -1 : (rgb_ ? 1 : 8);
  const int16_t* targets = owner_->processTarget;
  const std::span<qxadjust::AdjustmentColorRecord> colours = owner_->colours();
  const auto colourHandle = [&](int16_t copy) -> HostCustomColorHandle {
    const size_t k = static_cast<size_t>(-copy - 1025);
    return k < colours.size() ? colours[k].customColor : nullptr;
  };
  HostArtHandle group = nullptr;
  const int n = channelCount();
  for (int i = 0; i < n; ++i) {
    const int16_t t = targets[i];
    if (!isCopyCode(t)) continue;
    std::array<double, 4> weights{0, 0, 0, 0};
    HostCustomColorHandle spot = nullptr;
    if (t >= swaptarget::kCopyProcess && t <= swaptarget::kCopyProcess + 3)
      weights[static_cast<size_t>(t - swaptarget::kCopyProcess)] += 1.0;
    else if (t <= -1025) spot = colourHandle(t);
    addChannelMask(art, group, i, weights, spot, blend);
  }
  const std::span<SpotRow> rows = owner_->spotRows();
  for (size_t j = 0; j < rows.size(); ++j) {
    std::array<double, 4> weights{0, 0, 0, 0};
    HostCustomColorHandle spot = nullptr;
    bool pointed = false;
    for (int c = 0; c < n; ++c) {
      if (targets[c] == swaptarget::colour(static_cast<int>(j))) {
        weights[static_cast<size_t>(c)] = 1.0;
        pointed = true;
      }
    }
    const int16_t t = rows[j].target;
    if (t >= swaptarget::kCopyProcess && t <= swaptarget::kCopyProcess + 3)
      weights[static_cast<size_t>(t - swaptarget::kCopyProcess)] += 1.0;
    else if (t <= -1025) spot = colourHandle(t);
    if (!pointed && !isCopyCode(t)) continue;
    addChannelMask(art, group, swaptarget::colour(rows[j].colour), weights, spot, blend);
  }
  // 7. The colour rules; a mesh's colours cannot be none.
  const uint32_t was = flags;
  constexpr int16_t kMeshArt = 11;
  if (type == kMeshArt) flags |= kPaintCannotBeNone;
  const bool changed = owner_->qxadjust::SAdjustment::adjustArt(art);
  flags = was;
  // 8.
  if (group == nullptr) return changed;
  sAIArt->ReorderArt(art, hostart::kPlaceInsideOnBottom, group);
  art = group;
  return true;
}

}  // namespace huefinder
