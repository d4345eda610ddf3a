// Swap Fill and Stroke: the focus fill and focus stroke of each selected path's art style
// exchange their colours; with Effects, also their live effects and blending attributes.
#include <algorithm>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "tintwell/shell/TintwellNeoPlugin.h"

const HostBlendStyleSuite* sTintwellBlendStyle = nullptr;

namespace tintwell {

namespace {

// A new stroke made from a fill that had no stroke before gets this width.
constexpr double kNewStrokeWidth = 1.0;

std::vector<HostParserLiveEffect> fieldEffects(HostParserPaintField field) {
  std::vector<HostParserLiveEffect> effects;
  for (int32_t i = 0, n = sAIArtStyleParser->CountEffectsOfPaintField(field); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (sAIArtStyleParser->GetNthEffectOfPaintField(field, i, &e) == 0 && e != nullptr)
      effects.push_back(e);
  }
  return effects;
}

// Moves the fill's effects to the end of the stroke's and the stroke's to the end of the
// fill's, each in its order; a step the host refuses leaves that effect where it was.
void exchangeEffects(HostParserPaintField fill, HostParserPaintField stroke) {
  const std::vector<HostParserLiveEffect> s = fieldEffects(stroke), f = fieldEffects(fill);
  for (HostParserLiveEffect e : s) sAIArtStyleParser->RemoveEffectOfPaintField(stroke, e, 0);
  for (HostParserLiveEffect e : f) sAIArtStyleParser->RemoveEffectOfPaintField(fill, e, 0);
  for (HostParserLiveEffect e : f)
    sAIArtStyleParser->InsertNthEffectOfPaintField(
        stroke, sAIArtStyleParser->CountEffectsOfPaintField(stroke), e);
  for (HostParserLiveEffect e : s)
    sAIArtStyleParser->InsertNthEffectOfPaintField(
        fill, sAIArtStyleParser->CountEffectsOfPaintField(fill), e);
}

// Gives the style's focal fill the focal stroke's blending attributes and the other way
// round; the final style is applied to the art.
void exchangeBlending(HostArtHandle art) {
  if (sTintwellBlendStyle == nullptr) return;
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != 0 || style == nullptr) return;
  HostDictionaryRef strokeAttrs = nullptr, fillAttrs = nullptr;
  if (sAIDictionary->CreateDictionary(&strokeAttrs) == 0 &&
      sAIDictionary->CreateDictionary(&fillAttrs) == 0 &&
      sTintwellBlendStyle->GetFocalStrokeAttrs(style, strokeAttrs) == 0 &&
      sTintwellBlendStyle->GetFocalFillAttrs(style, fillAttrs) == 0) {
    HostArtStyleHandle withFill = nullptr, withBoth = nullptr;
    if (sTintwellBlendStyle->SetFocalFillAttrs(style, strokeAttrs, &withFill) == 0 &&
        withFill != nullptr &&
        sTintwellBlendStyle->SetFocalStrokeAttrs(withFill, fillAttrs, &withBoth) == 0 &&
        withBoth != nullptr)
      sAIArtStyle->SetArtStyle(art, withBoth);
  }
  if (strokeAttrs != nullptr) sAICountedObject->Release(strokeAttrs);
  if (fillAttrs != nullptr) sAICountedObject->Release(fillAttrs);
}

// Swaps one object's focus fill and stroke; true when its style was replaced.
bool swapOne(HostArtHandle art, bool plain) {
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != 0 || style == nullptr) return false;
  HostStyleParser parser = nullptr;
  if (sAIArtStyleParser->NewParser(&parser) != 0) return false;
  bool changed = false;
  HostParserPaintField fillField = nullptr, strokeField = nullptr;
  HostFillStyle fill{};
  HostStrokeStyle stroke{};
  if (sAIArtStyleParser->ParseStyle(parser, style) == 0 &&
      sAIArtStyleParser->IsStyleParseable(parser) &&
      sAIArtStyleParser->GetFocusFill(parser, &fillField) == 0 && fillField != nullptr &&
      sAIArtStyleParser->GetFocusStroke(parser, &strokeField) == 0 && strokeField != nullptr &&
      sAIArtStyleParser->GetStroke(strokeField, &stroke, nullptr) == 0 &&
      sAIArtStyleParser->GetFill(fillField, &fill, nullptr) == 0 &&
      !(fill.color.kind == colorkind::kNone && stroke.color.kind == colorkind::kNone)) {
    if (!plain) exchangeEffects(fillField, strokeField);
    HostStrokeStyle newStroke = stroke;
    newStroke.color = fill.color;
    if (stroke.color.kind == colorkind::kNone) newStroke.width = kNewStrokeWidth;
    HostFillStyle newFill = fill;
    newFill.color = stroke.color;
    sAIArtStyleParser->SetStroke(strokeField, &newStroke);
    sAIArtStyleParser->SetFill(fillField, &newFill);
    HostArtStyleHandle made = nullptr;
    if (sAIArtStyleParser->CreateNewStyle(parser, &made) == 0 && made != nullptr &&
        sAIArtStyle->SetArtStyle(art, made) == 0)
      changed = true;
  }
  sAIArtStyleParser->DisposeParser(parser);
  if (changed && !plain) exchangeBlending(art);
  return changed;
}

// The message for r refused paths out of n.
const char* refusalMessage(int32_t refused, int32_t total) {
  if (refused == 1)
    return total == 1 ? "The path could not have its stroke and fill swapped because it is "
                        "filled with a freeform gradient, which cannot be applied to a stroke."
                      : "One of the paths could not have its stroke and fill swapped because it "
                        "is filled with a freeform gradient, which cannot be applied to a stroke.";
  return refused == total
             ? "The paths could not have their strokes and fills swapped because they are "
               "filled with freeform gradients, which cannot be applied to a stroke."
             : "Some of the paths could not have their strokes and fills swapped because they "
               "are filled with freeform gradients, which cannot be applied to a stroke.";
}

}  // namespace

void TintwellNeoPlugin::swapFillAndStroke(bool plain) {
  // The selected paths and the paths of the targeted art.
  const HostMatchingArtSpec specs[] = {{hostart::kPath, hostart::kSelected, hostart::kSelected},
                                       {hostart::kPath, 0x20000, 0x20000}};
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return;
  size_t count = 0;
  if (sAIArtSet->MatchingArtSet(specs, 2, set) != 0 || sAIArtSet->CountArtSet(set, &count) != 0)
    count = 0;
  std::vector<HostArtHandle> compoundsMet;
  int32_t refused = 0;
  bool changed = false;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    HostArtHandle parent = nullptr;
    int16_t parentType = 0;
    if (sAIArt->GetArtParent(art, &parent) == 0 && parent != nullptr &&
        sAIArt->GetArtType(parent, &parentType) == 0 && parentType == hostart::kCompoundPath) {
      // A compound path is swapped once, however many of its paths are selected.
      if (std::find(compoundsMet.begin(), compoundsMet.end(), parent) != compoundsMet.end())
        continue;
      compoundsMet.push_back(parent);
      art = parent;
    }
    HostPathStyle pathStyle{};
    HostBool advancedFill = 0;
    if (sAIPathStyle->GetPathStyle(art, &pathStyle, &advancedFill) == 0 && advancedFill) {
      ++refused;
      continue;
    }
    if (swapOne(art, plain)) changed = true;
  }
  sAIArtSet->DisposeArtSet(&set);
  panelTargetCount = static_cast<int32_t>(count);
  if (refused > 0 && admBasicSuite != nullptr)
    admBasicSuite->MessageAlert(refusalMessage(refused, panelTargetCount));
  if (changed && sAIUndo != nullptr)
    pluginbase::setUndoRedoNames(plain ? "Swap Fill and Stroke"
                                       : "Swap Fill and Stroke with Effects");
}

}  // namespace tintwell
