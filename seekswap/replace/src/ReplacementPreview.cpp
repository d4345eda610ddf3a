// The replacement's preview: the art rasterised in the document with its longer side at
// 122 pixels, centred in a 128 x 128 image.
#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/CriteriaPreviews.h"
#include "seekswap/replace/ReplacementPreview.h"
#include "seekswap/replace/Replacement.h"

namespace seekswap {

namespace {

constexpr double kPreviewSide = 122;

// While a preview renders into the user's document: undo recording silent, and on every
// way out the document's modified state, the temporary layer gone and the current layer
// as it was.
class PreviewScope {
 public:
  // Reads the modified state and the current layer before temporaryGroup() can add a layer, as the
  // destructor puts back exactly these values.
  PreviewScope() {
    if (sAIDocument != nullptr) sAIDocument->GetDocumentModified(&modified_);
    if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
    if (sAILayer != nullptr) sAILayer->GetCurrentLayer(&current_);
  }
  ~PreviewScope() {
    // The order matters: the temporary layer goes first, then the current layer is set again, and
    // the modified state comes last because the two steps before it may mark the document as
    // changed. Both handles can be non-null only if sAILayer exists, so it is not tested again.
    if (temporary_ != nullptr) sAILayer->DeleteLayer(temporary_);
    if (current_ != nullptr) sAILayer->SetCurrentLayer(current_);
    if (sAIDocument != nullptr) sAIDocument->SetDocumentModified(modified_);
  }
  PreviewScope(const PreviewScope&) = delete;
  PreviewScope& operator=(const PreviewScope&) = delete;
  // A new editable layer directly above the current one; its group (null on failure).
  HostArtHandle temporaryGroup() {
    if (sAILayer == nullptr || current_ == nullptr ||
        sAILayer->AddLayer(current_, hostart::kPlaceAbove, &temporary_) != 0 ||
        temporary_ == nullptr) {
      // A failed call may have written to the handle; null keeps the destructor from deleting a
      // layer that was not made.
      temporary_ = nullptr;
      return nullptr;
    }
    sAILayer->SetLayerEditable(temporary_, 1);
    sAILayer->SetLayerVisible(temporary_, 1);
    HostArtHandle group = nullptr;
    // The layer exists by now: on failure temporary_ stays set, so the destructor still removes
    // it.
    if (sAIArt->GetFirstArtOfLayer(temporary_, &group) != 0) return nullptr;
    return group;
  }

 private:
  HostBool modified_ = 0;
  HostLayerHandle current_ = nullptr;
  HostLayerHandle temporary_ = nullptr;
};

// Art that is itself a guide is returned as the only entry, so a compound guide stays whole here
// and showGuidesAsLines opens it into its paths. Otherwise the guides among the leaves are
// returned, or an empty list.
std::vector<HostArtHandle> guidesOf(HostArtHandle art) {
  std::vector<HostArtHandle> guides;
  if (pluginbase::isGuidePath(art)) {
    guides.push_back(art);
    return guides;
  }
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  for (HostArtHandle l : leaves)
    if (pluginbase::artType(l) != hostart::kGroup && pluginbase::isGuidePath(l))
      guides.push_back(l);
  return guides;
}

// Guides drawn as thin cyan lines: one style of no fill and a 0.05 pt stroke, nothing else
// of the guide's own (no dashes, caps or weight), the guide flag off.
void showGuidesAsLines(const std::vector<HostArtHandle>& guides) {
  HostPathStyle style{};
  style.fillPaint = 0;
  style.strokePaint = 1;
  style.stroke.color.kind = colorkind::kThree;
  style.stroke.color.c.three = {0, 1, 1};
  style.stroke.width = 0.05;
  for (HostArtHandle g : guides) {
    std::vector<HostArtHandle> paths{g};
    // A compound path is a container: style and guide flag are set on its child paths, while a
    // simple path stands for itself in the list.
    if (pluginbase::artType(g) == hostart::kCompoundPath) paths = pluginbase::artChildren(g);
    for (HostArtHandle path : paths) {
      sAIPathStyle->SetPathStyle(path, &style);
      sAIPath->SetPathGuide(path, 0);
    }
  }
}

}  // namespace

// Zero is fully transparent in 0xAARRGGBB. Both render functions start with this, so an early
// return leaves an empty image and not the previous preview.
void clearPreview(PanelImage& image) {
  image.width = image.height = kReplacementPreviewEdge;
  image.pixels.assign(static_cast<size_t>(kReplacementPreviewEdge * kReplacementPreviewEdge), 0);
}

// The answer tells only whether the art is near white. A failure gives false as well, with the
// image left cleared.
bool renderReplacementPreview(HostArtHandle art, PanelImage& image, bool fromDictionary) {
  clearPreview(image);
  if (sAIArt == nullptr || sAIArtSet == nullptr || sAIRasterize == nullptr) return false;
  // Lives until the function returns, so its clean-up follows the disposal of copy and raster
  // below and also covers the early returns.
  PreviewScope scope;
  HostArtHandle copy = nullptr;
  if (fromDictionary) {
    art = nullptr;
    if (HostArtHandle group = scope.temporaryGroup())
      if (copyReplacementArt(hostart::kPlaceInsideOnTop, group, copy) == CopyOut::kCopied)
        art = copy;
  }
  if (art == nullptr) return false;
  std::vector<HostArtHandle> guides = guidesOf(art);
  if (!guides.empty()) {
    if (!fromDictionary) {
      // The given art is never changed: its guides turn into lines on a duplicate.
      if (sAIArt->DuplicateArt(art, hostart::kPlaceAbove, art, &copy) != 0 || copy == nullptr)
        return false;
      art = copy;
      // The duplicate has handles of its own; the list gathered before still names the guides of
      // the given art, which must not be restyled.
      guides = guidesOf(art);
    }
    showGuidesAsLines(guides);
  }
  HostRealRect b{};
  sAIArt->GetArtBounds(art, &b);
  const double w = std::fabs(b.right - b.left), h = std::fabs(b.top - b.bottom);
  HostArtHandle raster = nullptr;
  // A horizontal or vertical line has one side of zero and still gets a preview. Only art with no
  // extent at all is skipped, which also keeps the division below from a zero divisor.
  if (w > 0 || h > 0) {
    HostArtSet set = nullptr;
    if (sAIArtSet->NewArtSet(&set) == 0) {
      sAIArtSet->AddArtToArtSet(set, art);
      HostRasterizeSettings settings{};
      settings.type = hostraster::kRasterizeAlphaRGB;
      // At 72 ppi a point is one pixel, so this brings the longer side to 122 pixels: art of 244 x
      // 100 points is rasterised at 72 x 122 / 244 = 36 ppi and gives 122 x 50 pixels, while 61 x
      // 61 points needs 144 ppi.
      settings.resolution = 72 * kPreviewSide / (std::max)(w, h);
      settings.antialiasing = 2;
      settings.options = 0;
      settings.colorConvert = 1;
      if (sAIRasterize->Rasterize(set, &settings, &b, hostart::kPlaceAbove, art, &raster,
                                  nullptr) != 0)
        raster = nullptr;
      sAIArtSet->DisposeArtSet(&set);
    }
  }
  // Kept until now because the raster is placed relative to it. It is null when the given art was
  // drawn directly, so the caller's art is never disposed of here.
  if (copy != nullptr) sAIArt->DisposeArt(copy);
  if (raster == nullptr) return false;
  const bool nearWhite = copyRasterToPreview(raster, image, kReplacementPreviewEdge);
  sAIArt->DisposeArt(raster);
  return nearWhite;
}

bool renderSymbolPreview(HostPatternHandle symbol, PanelImage& image) {
  clearPreview(image);
  if (qxartkit::sAISymbol == nullptr || sAILayer == nullptr) return false;
  HostLayerHandle first = nullptr;
  // Both start as set, so a missing layer or a failed question counts as nothing to change and
  // nothing to put back.
  HostBool editable = 1, visible = 1;
  if (sAILayer->GetFirstLayer(&first) == 0 && first != nullptr) {
    sAILayer->GetLayerEditable(first, &editable);
    sAILayer->GetLayerVisible(first, &visible);
    // The instance below is placed above all other art, so the first layer is opened for it; the
    // old flags decide what is undone afterwards.
    if (!editable) sAILayer->SetLayerEditable(first, 1);
    if (!visible) sAILayer->SetLayerVisible(first, 1);
  }
  HostBool modified = 0;
  if (sAIDocument != nullptr) sAIDocument->GetDocumentModified(&modified);
  if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
  HostArtHandle instance = nullptr;
  bool nearWhite = false;
  if (qxartkit::sAISymbol->NewInstanceCenteredAtPoint(symbol, {0, 0}, hostart::kPlaceAboveAll,
                                                      nullptr, &instance) == 0 &&
      instance != nullptr) {
    // The renderer treats the instance as the caller's art and leaves it in place, so it is
    // disposed of here.
    nearWhite = renderReplacementPreview(instance, image, false);
    sAIArt->DisposeArt(instance);
  }
  if (first != nullptr) {
    if (!visible) sAILayer->SetLayerVisible(first, 0);
    if (!editable) sAILayer->SetLayerEditable(first, 0);
  }
  if (sAIDocument != nullptr) sAIDocument->SetDocumentModified(modified);
  return nearWhite;
}

}  // namespace seekswap
