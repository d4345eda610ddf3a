// The Block Shadow panel ("QX Block Shadow"): its items built in code with the optional
// advanced rows, the loading of the selection's Block Shadow instances with mixed values
// and the instance chooser, the editing of every item into the targeted instances with
// the conversions between the two shadow types, the colour swatch and the named
// settings of its flyout.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/DocumentTypes.h"
#include "host/HostTypes.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/effect_panels/PanelServices.h"
#include "vestora/settings/SettingsFolders.h"

namespace vestora {

// Mixed flags of the panel, in this order.
enum BlockShadowMixedFlag : int {
  kShadowShowsMixed = 0,
  kShownTypeIsVanishingPoint,
  kShownConsumeFill,
  kVanishingXMixed,
  kVanishingYMixed,
  kShadowTypeMixed,
  kShadowColorMixed,
  kConsumeFillMixed,
};

// Fields compared for the items (the flags above cover the others).
enum class ShadowField : int {
  kLength,
  kAngle,
  kScale,
  kUseGap,
  kGapValue,
  kShadowStrokes,
  kBlendMode,
  kOpacity,
  kUseArtworkColor,
  kCount
};

struct BlockShadowComparison {
  bool flags[8] = {};
  bool differs[static_cast<int>(ShadowField::kCount)] = {};
  bool fieldDiffers(ShadowField f) const { return differs[static_cast<int>(f)]; }
};
// Vanishing points closer than this are one point for the panel.
inline constexpr double kVanishingPointTolerance = 0.008;
BlockShadowComparison compareBlockShadowRecords(const std::vector<BlockShadowParams>& records);

// What converting one instance between the shadow types came to.
enum class ShadowConversion { kConverted, kNotPossible, kAlreadyThatType };

ADMErr buildBlockShadowPanelLayout(ADMDialogRef dialog);

// The panel's own record besides the base's (EffectPanelBase.h); its pattern-warning flag
// is "LLSPatternEditingWarningDisabled".
class BlockShadowPanel : public EffectPanelBase<BlockShadowPanel, BlockShadowParams> {
 public:
  // Its name, layout, icons, first named setting, build procedure, instances in undo
  // names, Apply button and tool-preferences entry (EffectPanelTraits).
  static constexpr EffectPanelTraits kTraits{
      "QX Block Shadow",  16016, 8656, 8156, 14, buildBlockShadowPanelLayout,
      "QX Block Shadows", 26,    8};

  bool advanced = false;  // "LLSShowAdvancedParams"
  SharedFlag showTimeWarning{true};  // "LLSShowTimeWarning"

  // Art whose instance the panel has just changed: the shell's edited-art list once wired.
  std::vector<HostArtHandle> editedArt;
  std::vector<HostArtHandle>* editedArtList = &editedArt;
  // Conversions of instance `index` of the art between the two types.
  std::function<ShadowConversion(HostArtHandle art, int32_t index)> toVanishingPoint;
  std::function<void(HostArtHandle art, int32_t index)> toStandard;
  // Stored (hard) vanishing-point coordinates and those the rulers show; empty: the same.
  std::function<HostRealPoint(HostRealPoint)> documentToRuler;
  std::function<HostRealPoint(HostRealPoint)> rulerToDocument;
  // The tool's previews of art that has no instance yet are out of date.
  std::function<void()> clearPreviewsOfNewTargets;
  // The tool's preferences are flyout entry 8.

  BlockShadowPanel() : EffectPanelBase(settingskind::kBlockShadow) {}
  // Width 240; height 186, plus 16 with banners, plus 51 with the advanced rows.
  int32_t panelHeight() const;
  void setBlockShadowAdvancedVisible(bool show);

  void loadBlockShadowPanelItems();
  void refreshBlockShadowPanelMainItems();
  void resetBlockShadowPanelToDefaults();
  void refreshBlockShadowPanelUnits();
  void refreshBlockShadowColorSwatch();

  void updateBlockShadowPanelFromSelection();

  bool saveSettings();
  bool loadSettings(size_t position);

  void blockShadowItemChanged(int32_t id);
  void blockShadowMenuChosen(int32_t index);
  // Apply QX Block Shadow: warns about Nibwave strokes first; false when the user ended it
  // there (nothing was changed).
  bool applyBlockShadow(bool detach, bool keepSources);
  void changeShadowType(bool vanishingPoint);

 private:
  void writeToTargets(const char* key, const EffectValue& value, bool refresh, bool edited) {
    EffectPanelBase::writeToTargets(key, value, refresh, edited ? editedArtList : nullptr);
  }
  HostRealPoint shownVanishingPoint(bool clamp) const;
  void showTypeRows();
};

ADMBoolean trackBlockShadowColorSwatch(ADMItemRef item, ADMTrackerRef tracker);
void drawBlockShadowColorSwatch(ADMItemRef item, ADMDrawerRef drawer);
void drawMixedShadowTypes(ADMItemRef item, ADMDrawerRef drawer);
void onApplyBlockShadowButton(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean trackBlockShadowPanelMenu(ADMItemRef item, ADMTrackerRef tracker);
void onBlockShadowPanelVisibility(ADMDialogRef dialog, ADMBoolean shown);

}  // namespace vestora
