// The scratch point text of Unoutline Text.
#include "pathmend/unoutline/ScratchText.h"

#include "pathmend/cleanup/LockedLayers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

namespace {

// The pointer is null when the host did not supply that text engine suite, so callers test it
// before use.
template <class Suite>
const Suite* engine() {
  return static_cast<const Suite*>(gTextEngineSuite<Suite>);
}

// Locks the layer again only if set-up found it locked. Clearing the pointer makes a second call
// do nothing.
void restoreLayer(ScratchText& s) {
  if (s.layer != nullptr && s.layerWasEditable == 0) sAILayer->SetLayerEditable(s.layer, 0);
  s.layer = nullptr;
}

}  // namespace

// On success the caller owns the frame, the range and the stories, and the layer stays editable
// until tearDownScratchText is called.
bool setUpScratchText(ScratchText& s) {
  s = ScratchText{};
  const auto* ranges = engine<HostATETextRangeSuite>();
  const auto* frames = engine<HostATETextFrameSuite>();
  if (sAILayer == nullptr || qxartkit::sAITextFrame == nullptr || ranges == nullptr ||
      sAILayer->GetCurrentLayer(&s.layer) != 0 || s.layer == nullptr)
    return false;
  HostBool editable = 1;
  sAILayer->GetLayerEditable(s.layer, &editable);
  s.layerWasEditable = editable != 0 ? 1 : 0;
  // From here on a locked layer has been opened, so each later failure must pass through
  // restoreLayer.
  if (editable == 0) sAILayer->SetLayerEditable(s.layer, 1);
  if (qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {0, 0}, &s.frame) !=
          0 ||
      s.frame == nullptr) {
    // A failed call's frame value is dropped, so nothing later tries to dispose of it.
    s.frame = nullptr;
    restoreLayer(s);
    return false;
  }
  if (qxartkit::sAITextFrame->GetATETextRange(s.frame, &s.range) != 0 || s.range == nullptr ||
      ranges->GetStory(s.range, &s.story) != 0 || s.story == nullptr) {
    // A frame exists by now, so undoing takes the full tear-down and not just the layer.
    tearDownScratchText(s);
    return false;
  }
  // The story list is optional: if it can't be had, storyList stays null and set-up still
  // succeeds. The engine frame is needed only to reach the list and is released at once.
  HostATETextFrameRef engineFrame = nullptr;
  if (frames != nullptr && qxartkit::sAITextFrame->GetATETextFrame(s.frame, &engineFrame) == 0 &&
      engineFrame != nullptr) {
    static_cast<void>(frames->GetStory(engineFrame, &s.storyList));
    frames->Release(engineFrame);
  }
  return true;
}

// Tests each handle before letting go of it, so it also serves a set-up that stopped halfway. The
// text references go before the frame they came from, and the layer is locked last, after the art
// in it is gone.
void tearDownScratchText(ScratchText& s) {
  const auto* ranges = engine<HostATETextRangeSuite>();
  const auto* stories = engine<HostATEStorySuite>();
  if (stories != nullptr) {
    if (s.storyList != nullptr) stories->Release(s.storyList);
    if (s.story != nullptr) stories->Release(s.story);
  }
  if (ranges != nullptr && s.range != nullptr) ranges->Release(s.range);
  s.storyList = s.story = nullptr;
  s.range = nullptr;
  if (s.frame != nullptr) sAIArt->DisposeArt(s.frame);
  s.frame = nullptr;
  restoreLayer(s);
}

}  // namespace pathmend
