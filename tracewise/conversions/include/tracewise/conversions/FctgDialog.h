// The Flat Color to Gradient dialog (layout 16110): its items made in code over the layout's
// empty area, the working copy they edit, the preview of one selected colour, the tips, the
// presets and the Settings Manager menu with its Save, Manage and Rename dialogs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "products/shared/SettingsFolders.h"
#include "tracewise/conversions/RampwrightMenu.h"
#include "tracewise/conversions/SettingsDialogs.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

namespace fctgitem {
inline constexpr int32_t kOk = 1, kCancel = 2, kTipIcon = 3, kTip = 4;
// The first item of a stop's row (stop 0 or 1); its label is one before it.
constexpr int32_t rowBase(int stop) { return 6 + 16 * stop; }
inline constexpr int32_t kHsluvMenu = 37, kMidpointLabel = 38, kMidpoint = 39, kAngleLabel = 40,
                         kAngleMode = 41, kAngle = 42, kAngleWidget = 43, kFromLabel = 44,
                         kFrom = 45, kToLabel = 46, kTo = 47, kAffectFills = 48,
                         kAffectStrokes = 49, kConvertSpots = 50, kSource = 51, kArrow = 52,
                         kPreview = 53, kEditPresets = 54, kSettingsMenu = 56, kHelp = 57;
}  // namespace fctgitem

// The Settings Manager menu's fixed entries; named settings follow from index 4.
namespace fctgmenu {
inline constexpr int32_t kSave = 0, kManage = 1, kDefaults = 3, kFirstSetting = 4;
}

inline constexpr const char* kFctgDefaultTip =
    "Hold the cursor over an item for additional information.";

// What one run of the dialog works on (the dialog's user data).
struct FctgDialogRun {
  FctgDialogRun() = default;
  FctgDialogRun(const FctgDialogRun&) = delete;
  FctgDialogRun& operator=(const FctgDialogRun&) = delete;
  ~FctgDialogRun();  // lets the two images go

  RampwrightConversions* conversions = nullptr;
  HostPluginRef plugin = nullptr;
  std::vector<qxshared::SettingsFileEntry> entries;
  // The preview: an index into the flat-colour list (its length for none) and its colour.
  size_t previewIndex = 0;
  bool hasPreviewColor = false;
  HostColor previewColor{};
  GradientModel previewGradient;
  // The 208 x 64 preview as blue, green, red, alpha; the checkerboard behind a
  // translucent one.
  std::vector<uint8_t> previewPixels;
  bool previewTranslucent = false;
  ADMImageRef previewImage = nullptr, checkerImage = nullptr;
  std::string tip = kFctgDefaultTip;
  // The small dialogs, replaceable in tests (null: the layouts run).
  std::function<int32_t(std::u16string& name)> runSave;
  std::function<int32_t(std::vector<qxshared::SettingsFileEntry>& entries)> runManage;
};

// The dialog's initialisation procedure: its user data is an FctgDialogRun.
ADMErr initFctgDialog(ADMDialogRef dialog);
// Sets every item from the record and applies the visibility rules.
void refreshFctgDialogItems(ADMDialogRef dialog, const FctgSettings& settings,
                            int32_t documentColorModel);
// Paints the preview from the preview colour and the working copy.
void renderFctgDialogPreview(FctgDialogRun& run);
// The Settings Manager menu's entry `index` chosen (Save, Manage, defaults, a setting).
void chooseSettingsManagerEntry(ADMDialogRef dialog, int32_t index);
// Entries 4 on of menu 715: one per settings entry, its position as id.
void fillSettingsManagerMenu(ADMListRef menu, std::vector<qxshared::SettingsFileEntry>& entries);

// Runs the dialog over the conversions' lists and settings; 1 for OK.
int32_t runFctgDialog(RampwrightConversions& conversions, HostPluginRef plugin);

// What the Manage Settings dialog works on (its user data): the entries, and the Rename
// dialog it runs for one of them (null: the layout runs).
struct FctgManageRun {
  std::vector<qxshared::SettingsFileEntry>* entries = nullptr;
  HostPluginRef plugin = nullptr;
  std::function<int32_t(RenameSettingsRequest& request)> runRename;
};

// The Manage Settings dialog (layout 16115): the list of the entries not marked deleted,
// Delete and Rename... marking entries. Its initialisation, and its run: on OK the deletions,
// then the renames, are applied on disk. Answers 1 for OK, else 2.
ADMErr initManageFctgSettingsDialog(ADMDialogRef dialog);
int32_t runManageFctgSettingsDialog(HostPluginRef plugin,
                                    std::vector<qxshared::SettingsFileEntry>& entries);

}  // namespace tracewise
