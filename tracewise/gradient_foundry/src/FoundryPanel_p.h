// The Gradient Foundry panel's own parts: its items, tips and topics, the helpers and the
// panel object that its files share (the panel and its items in FoundryPanel.cpp, the
// source sync, the swatch strip, the colour editor, the controls, the menu, the pockets
// and the ramp each in a FoundryPanel<Part>.cpp of its own).
#pragma once

#include "tracewise/gradient_foundry/DistributeEasing.h"
#include "tracewise/gradient_foundry/FoundryPanel.h"
#include "tracewise/gradients/PocketImages.h"

// clang-format off
#include <windows.h>
#include <gdiplus.h>
// clang-format on

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "QXDM/Picture.h"
#include "QXDM/Startup.h"
#include "eve/Layout.h"
#include "host/ArtSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/KeyLatches.h"
#include "tracewise/gradient_foundry/ColorModelPopup.h"
#include "tracewise/gradient_foundry/ColorSection.h"
#include "tracewise/gradient_foundry/GridSwatches.h"
#include "tracewise/gradient_foundry/MenuCommands.h"
#include "tracewise/gradient_foundry/PocketArea.h"
#include "tracewise/gradient_foundry/RampTracker.h"
#include "tracewise/gradient_foundry/SelectionScan.h"
#include "tracewise/gradient_foundry/StopColorEditor.h"
#include "tracewise/gradient_foundry/SwatchGrid.h"
#include "products/shared/Hsluv.h"
#include "tracewise/gradients/ColorModels.h"
#include "tracewise/gradients/ColorOps.h"
#include "tracewise/gradients/FoundryPreferences.h"
#include "tracewise/gradients/RampWidget.h"
#include "tracewise/gradient_foundry/StopCommands.h"
#include "tracewise/gradients/GradientHost.h"
#include "tracewise/gradients/GradientLines.h"
#include "tracewise/gradients/GradientSwatchSave.h"
#include "tracewise/gradients/Pockets.h"
#include "tracewise/gradients/SwatchDialogs.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/ViewState.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/PanelBanner.h"
#include "tracewise/toolbase/ToolSteps.h"

namespace tracewise::foundrypanel {

namespace pi = qxshared::panelitems;
namespace kind = qxshared::panelitems::itemkind;

inline constexpr const char* kPanelName = "Gradient Foundry";
inline constexpr int32_t kPanelWidth = 540;
inline constexpr int32_t kIconWithBanner = 8672, kIconWithoutBanner = 8172;
inline constexpr const char* kPictureButton = "ADM Picture Push Button Type";
inline constexpr const char* kPictureStatic = "ADM Picture Static Type";
inline constexpr const char* kSpinPopup = "ADM Spin Edit Popup Type";
inline constexpr const char* kFrame = "ADM Frame Type";
inline constexpr const char* kSlider = "ADM Slider Type";
inline constexpr const char* kPopupMenu = "ADM Popup Menu Type";
inline constexpr int32_t kOverwritePocketLayout = 16105;
inline constexpr int32_t kGlobalTipLayout = 16106, kSwatchTipLayout = 16118;
inline constexpr int32_t kBuildFromLinesHelpLayout = 16117;
inline constexpr int32_t kSwatchDragCursor = 16019;
// The panel's images used by the ramp (in the order the shell makes them).
inline constexpr size_t kMarqueeImage = 1, kSnapTicksImage = 2, kSnapGuideImage = 3;
// The tracker's press and its Alt modifier.
inline constexpr int32_t kButtonDown = 2, kPointerEnter = 11, kPointerLeave = -11;
inline constexpr uint32_t kAltHeld = 0x80;
inline constexpr uint32_t kEnterAndLeave = 0x8000800;
// The pocket area hears moves, presses, the modifier keys and enter/leave, each with its
// release.
inline constexpr uint32_t kPocketActions = 0x8E608E6;
inline constexpr int32_t kMenuButtonItem = -5;
// The ramp's tracker hears moves with and without the button, the button, Shift, Ctrl, Alt
// and Space going down and up, and the pointer entering and leaving.
inline constexpr uint32_t kRampActions =
    (1u << 1) | (1u << 2) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 9) | (1u << 11) |
    (1u << 17) | (1u << 18) | (1u << 21) | (1u << 22) | (1u << 23) | (1u << 25) | (1u << 27);
// The controls whose information text follows the pointer.
inline constexpr int32_t kInfoTracked[] = {2,  3,  5,  7,  8,  12, 14, 15, 16, 17, 18, 20, 21,
                                           22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 36,
                                           37, 38, 41, 44, 47, 50, 51, 58, 62, 66, 70, 72, 73};

namespace item {
inline constexpr int32_t kSourceLabel = 1, kSourceText = 2, kSourcePopup = 3, kTypeLabel = 4,
                         kTypePopup = 5, kEditingLabel = 6, kEditingPopup = 7, kLivePreview = 8,
                         kPockets = 9, kRamp = 10, kLocationLabel = 11, kLocation = 12,
                         kOpacityLabel = 13, kOpacity = 14, kDelete = 15, kSnap = 16,
                         kSnapValue = 17, kSnapCentres = 18, kSelectAll = 20, kInverse = 21,
                         kPrevious = 22, kNext = 23, kSameColor = 24, kSameOpacity = 25,
                         kDistribute = 27, kReverse = 28, kSnapGrid = 29, kCrop = 30, kMirror = 31,
                         kMoveLeft = 32, kMoveAmount = 33, kMoveRight = 34, kColorHeading = 35,
                         kRotateLeft = 36, kRotateRight = 37, kRandomize = 38, kHue = 41,
                         kSaturation = 44, kLightness = 47, kAdjust = 48, kSpotWarning = 49,
                         kHsluvIndicator = 51, kInfoIcon = 78, kInfoText = 79;
}  // namespace item

// A vertical position: offset from the top (0), from the banner (b), the pocket rows (e) or
// the button rows (P = e + 274).
struct Y {
  char from;
  int32_t at;
};
struct Row {
  int32_t id;
  const char* type;
  int32_t left;
  Y top;
  int32_t right;
  Y bottom;
  const char* text = nullptr;
  int32_t picture = 0, disabledPicture = 0;
};

inline constexpr Y b(int32_t v) { return {'b', v}; }
inline constexpr Y e(int32_t v) { return {'e', v}; }
inline constexpr Y P(int32_t v) { return {'P', v}; }

const Row kRows[] = {
    {1, kind::kStatic, 9, b(18), 92, b(30), "Gradient Source:"},
    {2, kind::kStatic, 92, b(18), 152, b(30), "None"},
    {3, kind::kPopup, 92, b(13), 159, b(34)},
    {4, kind::kStatic, 168, b(18), 201, b(30), "Type:"},
    {5, kind::kPopup, 201, b(13), 267, b(34)},
    {6, kind::kStatic, 294, b(18), 335, b(30), "Editing:"},
    {7, kind::kPopup, 335, b(13), 433, b(34)},
    {8, kind::kCheck, 453, b(16), 533, b(30), "Live Preview"},
    {9, kind::kUser, 0, b(43), 540, e(107)},
    {10, kind::kUser, 0, e(107), 540, e(210)},
    {11, kind::kStatic, 9, e(214), 56, e(226), "Location:"},
    {12, kSpinPopup, 56, e(210), 140, e(229)},
    {13, kind::kStatic, 152, e(214), 195, e(226), "Opacity:"},
    {14, kSpinPopup, 195, e(210), 263, e(229)},
    {15, kPictureButton, 273, e(208), 296, e(230), nullptr, 2000, 2002},
    {16, kind::kCheck, 318, e(212), 370, e(226), "Snap:"},
    {17, kind::kPopup, 370, e(209), 426, e(230)},
    {18, kind::kCheck, 438, e(212), 535, e(226), "Snap to Centers"},
    {75, kFrame, 8, e(238), 532, e(240)},
    {19, kPictureStatic, 1, e(247), 121, e(265), nullptr, 2780},
    {20, kPictureButton, 18, P(0), 53, P(32), nullptr, 2828, 2830},
    {21, kPictureButton, 70, P(0), 105, P(32), nullptr, 2832, 2834},
    {22, kPictureButton, 18, e(317), 52, e(349), nullptr, 2836, 2838},
    {23, kPictureButton, 70, e(317), 104, e(349), nullptr, 2840, 2842},
    {24, kPictureButton, 18, e(359), 52, e(391), nullptr, 2844, 2846},
    {25, kPictureButton, 70, e(359), 104, e(391), nullptr, 2848, 2850},
    {26, kPictureStatic, 145, e(247), 265, e(265), nullptr, 2782},
    {27, kPictureButton, 164, P(0), 198, P(32), nullptr, 2126, 2128},
    {28, kind::kPushButton, 215, P(0), 250, P(32), nullptr, 2824, 2826},
    {29, kPictureButton, 138, e(318), 171, e(350), nullptr, 2820, 2822},
    {30, kPictureButton, 190, e(318), 224, e(350), nullptr, 2802, 2804},
    {31, kPictureButton, 242, e(318), 276, e(350), nullptr, 2806, 2808},
    {32, kPictureButton, 139, e(363), 173, e(385), nullptr, 2794, 2796},
    {33, kind::kSpin, 179, e(365), 233, e(384)},
    {34, kPictureButton, 239, e(363), 273, e(385), nullptr, 2798, 2800},
    {35, kPictureStatic, 356, e(247), 476, e(265), nullptr, 2786},
    {36, kPictureButton, 351, P(0), 385, P(32), nullptr, 2114, 2116},
    {37, kPictureButton, 403, P(0), 437, P(32), nullptr, 2118, 2120},
    {38, kPictureButton, 455, P(0), 489, P(32), nullptr, 2122, 2124},
    {39, kind::kStatic, 313, e(327), 325, e(339), "H"},
    {40, kSlider, 326, e(326), 450, e(338)},
    {41, kind::kSpin, 454, e(323), 508, e(342)},
    {42, kind::kStatic, 313, e(351), 325, e(363), "S"},
    {43, kSlider, 326, e(350), 450, e(362)},
    {44, kind::kSpin, 454, e(347), 508, e(366)},
    {45, kind::kStatic, 313, e(375), 325, e(387), "L"},
    {46, kSlider, 326, e(374), 450, e(386)},
    {47, kind::kSpin, 454, e(371), 508, e(390)},
    {50, kPopupMenu, 516, e(326), 528, e(337)},
    {51, kPictureStatic, 516, e(376), 530, e(389), nullptr, 2790},
    {48, kind::kPushButton, 382, e(404), 441, e(423), "Adjust"},
    {49, kPictureStatic, 447, e(409), 456, e(418), nullptr, 2014},
    {52, kind::kUser, 313, P(0), 511, P(44)},
    {53, kind::kStatic, 313, e(318), 511, e(330)},
    {54, kPictureStatic, 512, e(270), 528, e(284), nullptr, 2810, 2812},
    {55, kPictureStatic, 512, e(305), 528, e(319), nullptr, 2814, 2816},
    {56, kind::kStatic, 313, e(343), 326, e(355), "R"},
    {57, kind::kUser, 327, e(345), 434, e(358)},
    {58, kind::kSpin, 442, e(339), 496, e(358)},
    {59, kind::kStatic, 496, e(343), 509, e(355)},
    {60, kind::kStatic, 313, e(374), 326, e(386), "G"},
    {61, kind::kUser, 327, e(376), 434, e(389)},
    {62, kind::kSpin, 442, e(370), 496, e(389)},
    {63, kind::kStatic, 496, e(374), 509, e(386)},
    {64, kind::kStatic, 313, e(405), 326, e(417), "B"},
    {65, kind::kUser, 327, e(407), 434, e(420)},
    {66, kind::kSpin, 442, e(401), 496, e(420)},
    {67, kind::kStatic, 496, e(405), 509, e(417)},
    {68, kind::kStatic, 313, e(436), 326, e(448)},
    {69, kind::kUser, 327, e(438), 434, e(451)},
    {70, kind::kSpin, 442, e(432), 496, e(451)},
    {71, kind::kStatic, 496, e(436), 509, e(448)},
    {72, kPopupMenu, 516, e(342), 528, e(353)},
    {73, kPictureStatic, 516, e(404), 530, e(417), nullptr, 2790},
    {74, kind::kStatic, 329, e(362), 509, e(374)},
    {76, kPictureStatic, 120, e(271), 122, e(397), nullptr, 2792},
    {77, kPictureStatic, 292, e(271), 294, e(431), nullptr, 2792},
    {78, kPictureStatic, 7, e(405), 27, e(425), nullptr, 2552},
    {79, kind::kUser, 32, e(402), 282, e(444)},
};


inline constexpr const char* kColorSectionTopic = "twcd3:3b7852ae-cd1b-46ed-9d94-07def8d61767";
inline constexpr const char* kColorModelTopic = "twcd3:c41f68d1-f24d-43ab-bba0-92486ac2a897";
inline constexpr double kSnapValues[] = {5, 10, 20, 50, 100};
const char* const kStopLocations[] = {"0%",  "10%", "20%", "30%", "40%", "50%",
                                      "60%", "70%", "80%", "90%", "100%"};
const char* const kMidpointLocations[] = {"13%", "20%", "30%", "40%", "50%",
                                          "60%", "70%", "80%", "87%"};

inline ADMItemRef itemOf(ADMDialogRef d, int32_t id) {
  return d != nullptr ? admDialogSuite->GetItem(d, id) : nullptr;
}

inline bool adjustModeItem(int32_t id) { return (id >= 36 && id <= 48) || id == 50; }
inline bool setModeItem(int32_t id) {
  return id == 52 || id == 53 || (id >= 56 && id <= 67) || id == 72;
}

inline const HostSwatchLibrariesSuite* swatchLibraries() {
  return static_cast<const HostSwatchLibrariesSuite*>(gHeldSuites[13]);
}

// The paint style suite for one call: acquired and released around it.
class PaintStyle {
 public:
  PaintStyle() {
    const void* p = nullptr;
    if (gBasicSuite != nullptr && gBasicSuite->AcquireSuite(HostPaintStyleSuite::kName,
                                                            HostPaintStyleSuite::kVersion, &p) == 0)
      suite_ = static_cast<const HostPaintStyleSuite*>(p);
  }
  ~PaintStyle() {
    if (suite_ != nullptr)
      gBasicSuite->ReleaseSuite(HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion);
  }
  PaintStyle(const PaintStyle&) = delete;
  PaintStyle& operator=(const PaintStyle&) = delete;
  const HostPaintStyleSuite* operator->() const { return suite_; }
  explicit operator bool() const { return suite_ != nullptr; }

 private:
  const HostPaintStyleSuite* suite_ = nullptr;
};

class Panel {
 public:
  explicit Panel(TracewiseNeoPlugin& plugin) : p_(plugin), random_(5489u) {}

  ADMErr build(ADMDialogRef d);

  void setItemTooltips(bool on);

  bool shown() const { return dialog_ != nullptr && admDialogSuite->IsVisible(dialog_) != 0; }

  // The selection scan and the sync, while the panel is shown and no drag previews.
  void follow();

  // The stops are read, edited and written in the document's colour model (RGB, else
  // CMYK).
  static void readDocumentColorModel();

  // After an undo: the edited gradient read again from its own host gradient.
  void reloadEditedGradient();

 private:
  static bool handledItem(int32_t id);

  template <size_t N>
  void fill(int32_t id, const char* const (&texts)[N]) {
    if (ADMItemRef i = itemOf(dialog_, id))
      if (ADMListRef list = admItemSuite->GetList(i)) pi::fillEntries(list, texts, 1);
  }
  void show(int32_t id, bool on);
  void enable(int32_t id, bool on);
  void invalidate(int32_t id);
  void checkbox(int32_t id, bool on);
  void numeric(int32_t id, double low, double high, int32_t precision);
  void setText(int32_t id, const std::string& text);
  static int32_t snapEntry(double value);

  // ---- Source sync ----

  void reapplySelection();

  void placeSourceText(bool swatch);

  void layoutSourceItems(bool swatch);

  // The one gradient swatch selected in the Swatches panel with no art selected, or null.
  HostGradientHandle selectedSwatchGradient(std::string& name);

  bool someArtSelected() const;

  void syncPanelToSource();

  // A tip dialog with its "Don't show again" box (item 3); true when it was ticked.
  bool runTip(int32_t layout, const char* name);

  void applyControlStates();

  // ---- Writing to the document ----

  void applyGradientToDocument();

  // Live Preview is on and the edited gradient is the artwork's (a swatch's gradient is
  // written only when the change ends).
  bool livePreview() const { return p_.preferences.GFLivePreview && source_ != 3; }

  // One drag step shown in the artwork: the edited gradient written into the document in an
  // application context of its own, the document drawn, and the change dropped again before
  // the context ends, so that no undo step and no change notice come of it. The release
  // writes the gradient for good.
  void previewInDocument();

  // One named step: written inside the application context, named, then the panel follows
  // the document again.
  void commit(const std::string& text);

  void afterSelectionChange();

  // Which of items 36 to 74 the colour section shows.
  void showColorSection();

  // ---- The swatch grid ----

  static std::string swatchName(HostSwatchRef swatch);

  // The document's colour swatches read again into the grid.
  void rebuildSwatchGrid();

  static void drawSwatchGrid(ADMItemRef i, ADMDrawerRef drawer);

  void showSwatchLabel(int32_t entry);

  // Press on a chip, drag it onto a stop or below the ramp, release: a click colours the
  // selected stops; a drop recolours one stop or adds one; a drag ending elsewhere changes
  // nothing (every step starts again from the gradient as the press found it).
  // The chip of the swatch a press picked up, into the dragged-chip image.
  void renderDragChipOf(const ColorRecord& swatch);
  void hideDragChip();
  // The dragged chip at its place in the ramp item, its pixels blue, green, red, alpha.
  void drawDragChip(ADMDrawerRef drawer) const;

  static ADMBoolean trackSwatchGrid(ADMItemRef i, ADMTrackerRef tracker);

  bool swatchGridTrack(ADMTrackerRef tracker);

  void updateSwatchScrollButtons();

  static ADMBoolean trackSwatchScroll(ADMItemRef i, ADMTrackerRef tracker);

  // ---- The component sliders ----

  // The colour of the shown model with component j at v, the others as the editor holds them.
  void sliderColour(int32_t j, double v, uint16_t rgb[3]) const;

  static void drawComponentSlider(ADMItemRef i, ADMDrawerRef drawer);

  // Press and drag along a component slider: the component follows the pointer (the others
  // in proportion with Shift or Ctrl in RGB and CMYK) and the ramp shows it; the release
  // writes it into the document as one step.
  static ADMBoolean trackComponentSlider(ADMItemRef i, ADMTrackerRef tracker);

  // ---- The stop colour editor ----

  static int32_t documentColorModel() { return pluginbase::colorEnvironment().documentColorModel; }

  static bool spotStillHeld(uint64_t colour);

  // The editor read again from the selected stops, its rows laid out for its model.
  void syncStopColorEditor();

  // Item 74: the name of the custom colour whose tint the editor shows, while the tint model
  // is shown in Set Colors; empty without a document, a single spot colour or with mixed
  // kinds.
  void refreshSpotColorName();

  void setColorModel(int32_t model);

  void updateComponentField(int32_t j);

  // A value typed into a component field: that component written into the selected stops.
  void componentFieldChanged(ADMItemRef f, int32_t j);

  // The model shown is the popup's selected and ticked entry.
  void checkColorModelEntry(int32_t model);

  // The model popup's choice: the editor's colour shown in the model and written into the
  // selected stops as one step.
  void colorModelChosen(ADMItemRef popup);

  // ---- Item procedures ----

  static void notify(ADMItemRef i, ADMNotifierRef n);

  void topic(int32_t id);

  // A control of the panel used: its setting, or the command it gives the edited gradient.
  void act(ADMItemRef i, int32_t id, bool shift, bool alt);

  // The controls that set how the panel works (source, type, editing, snapping, amounts,
  // colour fields); false for the others.
  bool actOnControl(ADMItemRef i, int32_t id);

  // The commands on the stops: selection, arrangement and colour changes, each one step.
  void actOnStops(int32_t id, bool shift, bool alt);

  // Adjust (HSL or HSLuv amounts, Alt: preview them on the ramp only): false when nothing is
  // to be committed.
  bool adjustColors(bool shift, bool alt, std::string& text);

  // The easing of an Alt-Distribute: 100 minus the dialog's value after OK, 50 (even) after
  // Cancel.
  double runDistributeEasing();

  // Alt-click on a popup's label steps the popup to its other entry as the user would.
  static ADMBoolean trackLabel(ADMItemRef i, ADMTrackerRef tracker);

  // Entering a control shows its information text; leaving empties and hides it.
  static ADMBoolean trackInfoTextItem(ADMItemRef i, ADMTrackerRef tracker);

  AdjustAmounts adjustAmounts() const;

  // The adjustment shown on the ramp only, from the gradient as it was before.
  void previewOnRamp(const AdjustAmounts& a);
  void restoreRamp();

  // Resting on Adjust previews its amounts on the ramp; leaving shows the gradient again.
  static ADMBoolean trackAdjustButton(ADMItemRef i, ADMTrackerRef tracker);

  // The amount sliders and their labels: texts, a label press resetting its amount, a
  // slider press keeping the gradient the preview starts from.
  static ADMBoolean trackAdjustSlider(ADMItemRef i, ADMTrackerRef tracker);

  // Dragging an amount slider previews it with the other two amounts; the release stores
  // it and shows the gradient as it was (Adjust applies it).
  static void notifyAdjustSlider(ADMItemRef i, ADMNotifierRef n);

  // A press on the colour section's heading switches between Adjust and Set Colors.
  static ADMBoolean trackColorHeading(ADMItemRef i, ADMTrackerRef tracker);

  // ---- Drawing ----

  // ---- The panel menu ----

  static const HostFlyoutMenuSuite* flyoutMenus() { return QXDM::hostSuites().flyoutMenu; }
  static std::u16string widened(const std::string& text);
  static bool documentOpen();

  // The menu button's press: the entries as the selection and the settings give them, then
  // the default tracking opens the menu.
  static ADMBoolean trackMenuButton(ADMItemRef i, ADMTrackerRef tracker);

  void updatePanelMenu();

  static void menuChosen(ADMDialogRef d, int32_t chosen);

  void handlePanelMenu(uint32_t id);

  static SwatchSuites swatchSuites();
  static void deselectAllArt();

  // The swatches selected in the Swatches panel as a gradient swatch.
  void swatchesToGradient();

  // The fills of the art gathered when the menu opened, the last first.
  void artworkFillsToGradient();

  // Two or more selected vertical lines, each a stop at its place; fewer show how.
  void buildGradientFromLines();

  // The To Gradient Swatch dialog over the source; once a swatch is made the panel edits its
  // gradient, and the swatch is selected when the host tells of the new swatch.
  void runToGradient(const ToGradientSource& source, const char* undoText,
                     bool deselectOnSave = false);

  // The preferences dialog: the information text and Alt to add a stop, stored on OK.
  void runPreferences();

  // The pocket area two rows higher or lower, everything below it moved with it.
  void showAdditionalPocketRows(bool on);

  // ---- The pocket area ----

  int32_t pocketRows() const { return p_.preferences.GFExpandedPocketArea ? 4 : 2; }

  static bool hasTransparency(const GradientModel& g);

  // The backdrop of a pocket whose gradient has transparency: 106 x 22 in squares of 4.
  static void drawPocketBackdrop(ADMDrawerRef drawer, const ADMPoint& at);

  static void drawPocketArea(ADMItemRef i, ADMDrawerRef drawer);

  void pocketDraw(ADMDrawerRef drawer, int32_t width);

  static ADMBoolean trackPocketArea(ADMItemRef i, ADMTrackerRef tracker);

  // One event of the pocket area; false when a press ends without the default tracking.
  bool pocketTrack(ADMTrackerRef tracker);

  // The hover box of the cell under `pt` (h 16..161, o 1..27 in cell points).
  static bool pocketHoverBox(const ADMPoint& pt, int32_t rows);

  void choosePocketTip(const PocketHit& hit, bool inGrid, bool filled);

  // A press on a pocket: store, insert (Shift: as a swatch) or delete (Shift on the
  // thumbnail). False when the press ends without the default tracking.
  bool pocketPress(GradientPockets& held, const PocketHit& hit, bool shift, bool alt);

  // After a store or a delete: the thumbnails rebuilt, the area redrawn, the file written
  // (a failure is announced; the pockets are written again at shut-down).
  void pocketsChanged(GradientPockets& held);

  // Shift on the insert button: a copy of the pocket's gradient, its process colours in the
  // document's model, saved as a gradient swatch after its name is asked.
  void savePocketAsSwatch(const GradientModel& pocketModel);

  int32_t runOverwritePocket();

  // The pocket's gradient into the edited one; false when nothing was done.
  bool insertFromPocket(const GradientModel& pocketModel);

 public:
  // The pockets' stop colours brought up to date with the document: custom colours looked
  // up again by name; with `reconvert` the process colours converted to the document's
  // model too. Every pocket is covered.
  // The document's swatches, colour model or custom colours changed: the swatch strip is
  // rebuilt and the stop colour editor (values, rows and the strip's highlight) reloaded.
  void reloadColors();

  void showPanel(bool on);

  // A new interface brightness: the icon, the snap ticks, every pocket's thumbnail (all
  // sixty, whichever rows are shown), the ramp and the swatch strip in the new theme.
  void refreshGradientFoundryImages();

  void refreshPocketColors(bool reconvert);

  // A new current document or view: the pockets converted when its colour model differs
  // from the one they were last brought to.
  void documentMaybeChanged();

  // Pocket k scrolled into view, the area redrawn.
  void revealPocket(int32_t k);

  static GradientPockets* (*heldPockets_)();

 private:
  // ---- The ramp editor ----

  static ADMBoolean trackRamp(ADMItemRef i, ADMTrackerRef tracker);

  static uint32_t rampKeys(uint32_t mods);

  void rampTrack(ADMItemRef ramp, ADMTrackerRef tracker);

  void applyRampFeedback(ADMItemRef ramp, const RampFeedback& f);

  // ---- The ramp's overlays: the snap guide of the centre a drag snapped to and the
  // marquee, drawn into their images after each event of the ramp; the snap ticks when the
  // step or the theme changes.

  // The panel's image at `index` (in the order the images were made) as pixels.
  template <class Draw>
  void drawIntoImage(size_t index, Draw draw) {
    ADMImageRef image = index < p_.images.foundry.size() ? p_.images.foundry[index] : nullptr;
    if (image == nullptr) return;
    auto* rows = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
    if (rows == nullptr) return;
    const QXDM::PixelAccessBlock& access = image->access;
    if (access.pixelFormat == PixelFormat32bppARGB || access.pixelFormat == PixelFormat32bppPARGB)
      draw(ImagePixels{rows, static_cast<size_t>(access.stride), static_cast<int32_t>(access.width),
                       static_cast<int32_t>(access.height)});
    admImageSuite->EndPixelAccess(image);
  }
  ADMImageRef panelImage(size_t index) const;
  static bool darkInterface();

  void refreshRampOverlays();

  void refreshSnapTicks();

  // The release: one named step when the gesture changed the gradient, else the panel's
  // controls brought up to date with the selection it left.
  void finishRampGesture(const RampFeedback& f);

  // The host's colour picker on a stop's colour; an RGB answer in whole 1/255 steps.
  static bool pickColor(ColorRecord& colour);

  // The gradient across the ramp's 500 pixels, worked once per change.
  void renderRamp();

  // The ramp's checkerboard (squares of 4, white and light grey) as 16-bit grey at a pixel
  // of the ramp.
  static uint16_t rampCheckerGrey(int32_t x, int32_t y);

  // The ramp over its checkerboard: each column's colour laid over the checker square it
  // crosses at its opacity, one rectangle a column and square.
  void drawRampOverCheckerboard(ADMDrawerRef drawer) const;

  static void drawRamp(ADMItemRef i, ADMDrawerRef drawer);

  static void drawInfoText(ADMItemRef i, ADMDrawerRef drawer);

 public:
  // The theme's panel text colour a fifth of the way towards the panel: times 0.8, plus 0.2
  // on a light interface.
  static void infoTextColour(ADMRGBColor& out);

  static void visibility(ADMDialogRef d, ADMBoolean shownNow);

  // The information text box: shown with the current text while the text is on.
  void showInfoText(bool on);

 private:
  TracewiseNeoPlugin& p_;
  ADMDialogRef dialog_ = nullptr;
  RampwrightState scan_;
  GradientModel edited_, undo_;
  int32_t source_ = 0;
  FoundrySelection sel_;
  void* lastSynced_ = nullptr;
  void* previousGradient_ = nullptr;
  HostGradientHandle lastTipSwatch_ = nullptr;
  FoundryControlStates states_;
  std::mt19937 random_;
  std::vector<std::array<uint16_t, 3>> rampColumns_;
  std::vector<double> rampOpacity_;  // of each column, 0..1
  std::string infoText_;
  bool writing_ = false;
  // A drag step is being shown in the artwork (Live Preview): the panel does not follow the
  // document's notices until the release.
  bool previewInProgress_ = false;
  StopColorEditor editor_;
  int32_t infoTextId_ = -1;
  // The pocket area: the first grid row shown, the pocket under the pointer and its value
  // before the last event (-1: none), the document colour model the pockets were brought to.
  uint32_t pocketScrollRow_ = 0;
  int32_t hoverPocket_ = -1, previousHoverPocket_ = -1;
  int16_t pocketColorModel_ = -1;
  RampSettings rampSettings_;
  bool stackAlignLeft_ = false, expandedRows_ = false;
  // The art whose fills Artwork Fills to Gradient takes, gathered when the menu opens.
  std::vector<HostArtHandle> fillArt_;
  // The overlays last drawn: the snapped centre (-1 none; the unselected list's from 1000),
  // the ticks' step and theme.
  int drawnSnap_ = -1;
  int32_t drawnTickStep_ = -1;
  bool drawnTicksDark_ = false;
  RampTracker ramp_{edited_, rampSettings_};
  std::vector<ColorRecord> swatchColors_;
  std::vector<int32_t> swatchIndices_;
  int32_t highlightedSwatch_ = -1, hoveredSwatch_ = -1, draggedSwatch_ = -1, dropTarget_ = -9999;
  // The chip of the dragged swatch, shown over the ramp at its place in the ramp item.
  std::array<uint8_t, kDragChipSize * kDragChipSize * 4> dragChip_{};
  bool dragChipShown_ = false;
  ADMPoint dragChipAt_{0, 0};
  uint64_t scrollRow_ = 0;
};

}  // namespace tracewise::foundrypanel
