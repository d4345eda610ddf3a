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
#include "vestora/offset/panels/PanelServices.h"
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

class BlockShadowPanel {
 public:
  BlockShadowParams params;
  int32_t selectedIndex = 0;
  int32_t maxInstanceCount = 0;
  bool mixed[8] = {};
  bool advanced = false;  // "LLSShowAdvancedParams"
  SharedFlag showTimeWarning{true};  // "LLSShowTimeWarning"
  SharedFlag patternWarningDisabled{false};  // "LLSPatternEditingWarningDisabled"

  double documentScale = 1;
  int16_t colorModel = 2;
  bool banners = false;
  bool helpButtons = false;

  std::vector<SettingsFileEntry> settingsList;
  // Art whose instance the panel has just changed: the shell's edited-art list once wired.
  std::vector<HostArtHandle> editedArt;
  std::vector<HostArtHandle>* editedArtList = &editedArt;
  EffectInstanceAccess<BlockShadowParams> instances;
  SettingsFolderAccess settingsFolder{settingskind::kBlockShadow, {}, {}};
  std::function<bool(HostColor& colour)> pickColor;
  std::function<void()> selectTool;
  // Conversions of instance `index` of the art between the two types.
  std::function<ShadowConversion(HostArtHandle art, int32_t index)> toVanishingPoint;
  std::function<void(HostArtHandle art, int32_t index)> toStandard;
  // Stored (hard) vanishing-point coordinates and those the rulers show; empty: the same.
  std::function<HostRealPoint(HostRealPoint)> documentToRuler;
  std::function<HostRealPoint(HostRealPoint)> rulerToDocument;
  // The tool's previews of art that has no instance yet are out of date.
  std::function<void()> clearPreviewsOfNewTargets;
  // Apply's question: whether an art, or a group through the art its effect acts on, holds
  // feathered or splattered Nibwave strokes; and the modal dialogs of the module's layouts
  // (the Nibwave warning), answering the item that ended them.
  std::function<bool(HostArtHandle art)> holdsNibwave;
  std::function<int32_t(const char* name, int32_t layout, ADMDialogInitProc init)> runModal;
  // The Block Shadow tool's preferences dialog (flyout entry 8).
  std::function<void()> showToolPreferences;

  ADMDialogRef dialog = nullptr;

  BlockShadowPanel() = default;
  ~BlockShadowPanel();
  BlockShadowPanel(const BlockShadowPanel&) = delete;
  BlockShadowPanel& operator=(const BlockShadowPanel&) = delete;

  // "QX Block Shadow", id 16016, style 3.
  ADMDialogRef createBlockShadowPanel(HostPluginRef plugin);
  void closeBlockShadowPanel();
  ADMItemRef item(int32_t id) const;
  // Width 240; height 186, plus 16 with banners, plus 51 with the advanced rows.
  int32_t panelHeight() const;
  void setBlockShadowAdvancedVisible(bool show);

  void loadBlockShadowPanelItems();
  void refreshBlockShadowPanelMainItems();
  void resetBlockShadowPanelToDefaults();
  void refreshBlockShadowPanelUnits();
  void refreshBlockShadowColorSwatch();
  // The panel's icon: 8656 with the banner row, else 8156.
  void refreshBlockShadowPanelIcon();

  bool collectBlockShadowTargets(std::vector<HostArtHandle>& targets);
  void updateBlockShadowPanelFromSelection();

  void fillBlockShadowSettingsList();
  void refreshBlockShadowSettingsMenu();
  bool saveBlockShadowSettings();
  bool manageBlockShadowSettings();
  bool loadBlockShadowSettings(size_t position);

  void blockShadowItemChanged(int32_t id);
  void blockShadowMenuChosen(int32_t index);
  // Apply QX Block Shadow: warns about Nibwave strokes first; false when the user ended it
  // there (nothing was changed).
  bool applyBlockShadow(bool detach, bool keepSources);
  void changeShadowType(bool vanishingPoint);

  static BlockShadowPanel* of(ADMDialogRef dialog);

 private:
  void writeToTargets(const char* key, const EffectValue& value, bool refresh, bool edited);
  HostRealPoint shownVanishingPoint(bool clamp) const;
  void showTypeRows();
};

ADMErr buildBlockShadowPanelLayout(ADMDialogRef dialog);
ADMBoolean trackBlockShadowColorSwatch(ADMItemRef item, ADMTrackerRef tracker);
void drawBlockShadowColorSwatch(ADMItemRef item, ADMDrawerRef drawer);
void drawMixedShadowTypes(ADMItemRef item, ADMDrawerRef drawer);
void onApplyBlockShadowButton(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean trackBlockShadowPanelMenu(ADMItemRef item, ADMTrackerRef tracker);
void onBlockShadowPanelVisibility(ADMDialogRef dialog, ADMBoolean shown);

}  // namespace vestora
