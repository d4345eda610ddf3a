// The SnapActs panel's own parts: the constants, helpers and the panel object that its
// files share (the panel and its playback in SnapActsPanel.cpp, Center-Center and
// Expand-Expand in CenterExpand.cpp, each command's dialog in its own file).
#pragma once

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tracewise/snapacts/SnapActsPanel.h"
#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "eve/Layout.h"
#include "host/AIError.h"
#include "host/ActionSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/ServiceSuites.h"
#include "host/ToolSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/ViewState.h"
#include "products/shared/artkit/ArtWalks.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/snapacts/BoundingBoxAngle.h"
#include "tracewise/snapacts/ButtonConfig.h"
#include "tracewise/snapacts/DistributeToGrid.h"
#include "tracewise/snapacts/GuideThroughPoints.h"
#include "tracewise/snapacts/PixelsToVector.h"
#include "tracewise/snapacts/RectangleAtBounds.h"
#include "tracewise/snapacts/ReferenceSetter.h"
#include "tracewise/snapacts/ScaleJustify.h"
#include "tracewise/snapacts/ScaleStrokes.h"
#include "tracewise/snapacts/StoredColor.h"
#include "tracewise/snapacts/TextAwareReflect.h"
#include "tracewise/snapacts/TrimOpenPaths.h"
#include "tracewise/toolbase/ArtStyles.h"
#include "tracewise/toolbase/ArtUtilities.h"
#include "tracewise/toolbase/PanelBanner.h"
#include "tracewise/toolbase/Units.h"
#include "tracewise/snapacts/SnapActsPanel.h"

namespace tracewise::snapactspanel {


namespace pi = qxshared::panelitems;
using namespace snapacts;

inline constexpr const char* kPanelName = "SnapActs";
inline constexpr int32_t kPanelWidth = 240;
inline constexpr int32_t kIconWithBanner = 8694, kIconWithoutBanner = 8194;
inline constexpr int32_t kPrefsPicture = 2210, kPrefsPictureDim = 2212;
inline constexpr uint32_t kConfigureItem = 2, kRestoreItem = 3, kSubmenuItem = 1;
inline constexpr int32_t kTransformArtSlot = 26, kCommandSlot = 0;
// Transform flags of Center-Center: objects, fills, patterns, gradients, strokes and the
// rest the host moves along with an object.
inline constexpr int32_t kCenterCenterFlags = 1151;

// Playback codes of the recorded events.
inline constexpr int32_t kGuideCode = 12, kCenterCode = 15, kSetAngleCode = 22,
                         kRevertAngleCode = 23, kScaleStrokesCode = 24, kTrimCode = 20,
                         kRectangleCode = 13, kGridCode = 17, kTextRectangleCode = 14,
                         kReflectCode = 18, kExpandCode = 16, kJustifyCode = 19;
inline constexpr const char* kGuideEvent = "brivel_tracewise_utguidethroughpoints";
inline constexpr const char* kCenterEvent = "brivel_tracewise_utcentercenter";
inline constexpr const char* kSetAngleEvent = "brivel_tracewise_utsetboundingboxangle";
inline constexpr const char* kRevertAngleEvent = "brivel_tracewise_utrevertboundingboxangle";
inline constexpr const char* kScaleStrokesEvent = "brivel_tracewise_utscalestrokes";
inline constexpr const char* kTrimEvent = "brivel_tracewise_uttrimopenpaths";
inline constexpr int32_t kTrimPreferencesButton = 15;
inline constexpr const char* kRectangleEvent = "brivel_tracewise_utrectangleatbounds";
inline constexpr int32_t kRectanglePreferencesButton = 4;
inline constexpr const char* kTextRectangleEvent = "brivel_tracewise_utrectangleatboundstext";
inline constexpr int32_t kTextRectanglePreferencesButton = 6;
inline constexpr const char* kGridEvent = "brivel_tracewise_utdistributetogrid";
inline constexpr const char* kReflectEvent = "brivel_tracewise_uttextawarereflect";
inline constexpr const char* kExpandEvent = "brivel_tracewise_utexpandexpand";
inline constexpr const char* kJustifyEvent = "brivel_tracewise_utscalejustify";
inline constexpr const char* kJustifyPositionKey = "UTScaleJustifyDlgPos";
inline constexpr const char* kGridPositionKey = "UTDistributeToGridDlgPos";
inline constexpr const char* kStrokesPositionKey = "UTScaleStrokesDlgPos";
inline constexpr const char* kSection = "Tracewise";
// A stored dialog position of none.
inline constexpr double kNoPosition = 99999;
inline constexpr int32_t kOrientationPicture = 2020;

// A dialog goes back to where it was last confirmed; none stored (or one off the screen's
// top-left) leaves it where the host puts it.
void restoreDialogPosition(ADMDialogRef d, const char* key);

// The dialog's top-left screen point, kept for the next time it opens.
void storeDialogPosition(ADMDialogRef d, const char* key);
inline constexpr uint32_t kUnitPixels = hostActionCode("#Pxl"),
                          kUnitPercent = hostActionCode("#Prc"),
                          kUnitAngle = hostActionCode("#Ang");

// The letters whose operations this part runs; the others keep their buttons, flyout
// entries and preferences buttons disabled.
inline constexpr bool kBuilt[kLetterCount] = {true, true, true, true, true, true, true,
                                              true, true, true, true, true, true};
inline constexpr int kGuideLetter = 0, kRectangleLetter = 1, kTextRectangleLetter = 2,
                     kShiftArtLetter = 3, kCenterLetter = 4, kExpandLetter = 5, kGridLetter = 6,
                     kAlignPatternLetter = 7, kReflectLetter = 8, kJustifyLetter = 9,
                     kTrimLetter = 10, kAngleLetter = 11, kStrokesLetter = 12;

// The submenu's entries in their order (by flyout id 100 to 112).
inline constexpr int kFlyoutOrder[kLetterCount] = {7, 4, 6, 5, 0, 1, 2, 9, 3, 8, 10, 11, 12};

const HostFlyoutMenuSuite* flyoutMenus();
ADMItemRef itemOf(ADMDialogRef d, int32_t id);

bool recording();

// Records one event whose block `fill` writes.
template <typename Fill>
void record(const char* event, int32_t code, Fill fill) {
  if (!recording()) return;
  HostActionParamValue v = nullptr;
  if (sAIActionManager->NewActionParamValue(&v) != 0 || v == nullptr) return;
  sAIActionManager->SetInteger(v, hostActionCode("code"), code);
  fill(v);
  sAIActionManager->RecordActionEvent(event, 0, v);
  sAIActionManager->DeleteActionParamValue(v);
}

// An open path, or a group or compound path holding one.
bool containsOpenPath(HostArtHandle art);

// A text frame, or a group holding one.
bool containsTextFrame(HostArtHandle art);

// The art's fill or stroke paints a pattern.
bool hasPatternPaint(HostArtHandle art);

void redraw();


// The targeted art, layers left out.
std::vector<HostArtHandle> targetedArt();
// Center-Center: the targeted objects moved to the artboard's centre, each on its own or
// as one group.
void runCenterCenter(bool asGroup);
// Expand-Expand: the targeted objects' appearance expanded, then what it gives, strokes
// too when asked.
void runExpandExpand(bool expandStrokes);

class SnapActs {
 public:
  explicit SnapActs(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  ADMErr build(ADMDialogRef d);

  // Enables what can apply to the selection.
  void updateState();

  void layout();

  void setRows(const ButtonRows& rows);
  const ButtonRows& rows() const { return rows_; }

  // ---- the operations

  void run(int letter, bool shift, bool alt, bool ctrl);

  // -- Text-Aware Reflect: an empty selection changes nothing and names no step.
  static void reflect(bool horizontal);

  // -- Distribute to Grid
  void runAndRecordDistributeToGrid();

  static void recordGrid(HostActionParamValue v, const DistributeToGridSettings& s);

  // Played with the recorded values; the stored settings are put back afterwards.
  void playGrid(HostActionParamValue v);

  void runDistributeToGrid(bool interactive);

  void undoGridPreview();

  void showGridPreview();

  static void showGridItems(ADMDialogRef d, const DistributeToGridSettings& s, size_t objects);

  void showGridDistance(ADMDialogRef d);

  static ADMErr initGrid(ADMDialogRef d);

  static ADMBoolean trackOrientation(ADMItemRef item, ADMTrackerRef tracker);

  static void notifyGrid(ADMItemRef item, ADMNotifierRef n);

  // -- Rectangle At Bounds
  void runRectangles(bool shift, bool alt, bool ctrl, const BoundsRectangleSettings& s);

  void runTextRectangles(bool glyphs, const BoundsRectangleSettings& s);

  void runAndRecordRectangleAtBoundsText(bool shift);

  void playTextRectangles(HostActionParamValue v);

  void runAndRecordRectangleAtBounds(bool shift, bool alt, bool ctrl);

  static void recordRectangleSettings(HostActionParamValue v, const BoundsRectangleSettings& s);

  // The recorded settings for this run only; the user's stay as they are.
  static void playRectangleSettings(HostActionParamValue v, BoundsRectangleSettings& s);

  void playRectangles(HostActionParamValue v);

  void rectanglePreferences(bool text);

  static void rectangleItemChanged(ADMItemRef item, ADMNotifierRef n);

  static void okRectangle(ADMItemRef item, ADMNotifierRef n);

  // -- The colour swatch of the preferences dialogs: a user item whose user data is the
  // colour record the dialog edits (kept when the dialog ends with OK).
  static void installColorSwatchItem(ADMItemRef item, ParamColor* record);

  // A dark frame, a light one inside it, then the colour (dark when it has no RGB form).
  static void drawColorSwatchItem(ADMItemRef item, ADMDrawerRef drawer);

  // On the button's release: Alt resets to black (RGB black in an RGB document); otherwise
  // the host's picker is offered the colour in the document's model.
  static ADMBoolean trackColorSwatchItem(ADMItemRef item, ADMTrackerRef tracker);

  // -- Shift Art and Align Pattern: the reference setter in its two modes
  void selectShiftArtTool();
  // Shift aligns the stroke patterns instead of the fill patterns.
  void selectAlignPatternTool(bool shift);

  // -- Trim Open Paths
  TrimSettings trimSettings() const;

  // Answers the host's error of a failed profile write, which ends the run.
  HostErr runTrim(bool shift, const TrimSettings& settings);

  void runAndRecordTrimOpenPaths(bool shift);

  // Playback runs with the recorded settings; the user's stay as they are.
  HostErr playTrim(HostActionParamValue v);

  void trimPreferences();

  static void okTrimOpenPathsDialog(ADMItemRef item, ADMNotifierRef n);

  void runGuides();

  // -- Set and Revert Bounding Box Angle
  void runAndRecordBoundingBoxAngle(bool shift, bool ctrl);

  double viewRotation() const;

  void runSetBoundingBoxAngle(bool revert, bool useView, bool interactive);

  static void runHostCommand(const char* name);

  bool runAngleDialog();

  // -- Scale Strokes
  void runAndRecordScaleStrokes();

  static void recordScaleStrokes(HostActionParamValue v, const ScaleStrokesSettings& s);

  void playScaleStrokes(HostActionParamValue v);

  void applyFinal(const ScaleStrokesSettings& s);

  void runScaleStrokes(bool interactive);

  void undoPreview();

  void showPreview();

  void configureAmount(ADMDialogRef d);

  void showWarning(ADMDialogRef d) const;

  static ADMErr initScaleStrokes(ADMDialogRef d);

  static void notifyScaleStrokes(ADMItemRef item, ADMNotifierRef n);

  // -- Scale Justify
  void runAndRecordScaleJustify();

  // Played with the recorded values, clamped; the stored ones are put back afterwards.
  HostErr playScaleJustify(HostActionParamValue v);

  static double clampFinite(double x, double lo, double hi, double otherwise);

  static const HostDocumentViewSuiteBase* views();

  // A failing host call ends the run with every change of it undone (no source is left
  // hidden, no line half made) and answers the host's code.
  HostErr runScaleJustify(bool interactive);

  void scaleJustify(bool interactive);

  void undoJustifyPreview();

  void showJustifyPreview();

  static ADMErr initScaleJustify(ADMDialogRef d);

  static void notifyScaleJustify(ADMItemRef item, ADMNotifierRef n);

  // -- Pixels To Vector
  HostErr pixelsToVectorCommand();

  // ---- playback
  HostErr play(int32_t code, HostActionParamValue v);

  void configure();

 private:
  const char* tipOf(int letter) const;

  void wire(ADMItemRef i, bool shown);

  void buildFlyout(ADMDialogRef d);

  static void notify(ADMItemRef item, ADMNotifierRef notifier);

  static void flyoutChosen(ADMDialogRef d, int32_t chosen);

  static void shown(ADMDialogRef d, ADMBoolean visible);

  TracewiseNeoPlugin& p_;
  ADMDialogRef dialog_ = nullptr;
  HostFlyoutMenuRef submenu_ = nullptr;
  int32_t b_ = 0;
  ButtonRows rows_ = defaultButtonRows();
  double angle_ = 0;
  bool liveShape_ = false;
  ScaleStrokesSettings working_;
  BoundsRectangleSettings rectWorking_;
  bool rectText_ = false;
  DistributeToGridSettings grid_, gridWorking_;
  std::vector<HostArtHandle> gridObjects_;
  std::vector<HostRealRect> gridBounds_;
  bool gridPreviewShown_ = false;
  std::vector<HostArtHandle> targets_;
  double thinnest_ = 0;
  bool previewShown_ = false;
  // The view whose edges the Scale Strokes preview shows or hides while its dialog is open.
  HostDocumentView strokesView_ = nullptr;
  uint64_t pixelTotal_ = 0;
  std::unique_ptr<PanelConfiguration> config_;
  ScaleJustifyValues justifyWorking_, justifyStored_;
  std::vector<HostArtHandle> justifyTexts_;
  ScaleJustifyLines justifyMade_;
  bool justifyPreviewShown_ = false;
  HostErr previewError_ = hosterr::kNoError;

 public:
  std::shared_ptr<ReferenceSetter> setter_;

  friend struct ConfigureDialog;
};

}  // namespace tracewise::snapactspanel
