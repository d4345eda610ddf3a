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

namespace tracewise {

namespace {

namespace pi = qxshared::panelitems;
namespace kind = qxshared::panelitems::itemkind;

constexpr const char* kPanelName = "Gradient Foundry";
constexpr int32_t kPanelWidth = 540;
constexpr int32_t kIconWithBanner = 8672, kIconWithoutBanner = 8172;
constexpr const char* kPictureButton = "ADM Picture Push Button Type";
constexpr const char* kPictureStatic = "ADM Picture Static Type";
constexpr const char* kSpinPopup = "ADM Spin Edit Popup Type";
constexpr const char* kFrame = "ADM Frame Type";
constexpr const char* kSlider = "ADM Slider Type";
constexpr const char* kPopupMenu = "ADM Popup Menu Type";
constexpr int32_t kOverwritePocketLayout = 16105;
constexpr int32_t kGlobalTipLayout = 16106, kSwatchTipLayout = 16118;
constexpr int32_t kBuildFromLinesHelpLayout = 16117;
constexpr int32_t kSwatchDragCursor = 16019;
// The panel's images used by the ramp (in the order the shell makes them).
constexpr size_t kMarqueeImage = 1, kSnapTicksImage = 2, kSnapGuideImage = 3;
// The tracker's press and its Alt modifier.
constexpr int32_t kButtonDown = 2, kPointerEnter = 11, kPointerLeave = -11;
constexpr uint32_t kAltHeld = 0x80;
constexpr uint32_t kEnterAndLeave = 0x8000800;
// The pocket area hears moves, presses, the modifier keys and enter/leave, each with its
// release.
constexpr uint32_t kPocketActions = 0x8E608E6;
constexpr int32_t kMenuButtonItem = -5;
// The ramp's tracker hears moves with and without the button, the button, Shift, Ctrl, Alt
// and Space going down and up, and the pointer entering and leaving.
constexpr uint32_t kRampActions = (1u << 1) | (1u << 2) | (1u << 5) | (1u << 6) | (1u << 7) |
                                  (1u << 9) | (1u << 11) | (1u << 17) | (1u << 18) | (1u << 21) |
                                  (1u << 22) | (1u << 23) | (1u << 25) | (1u << 27);
// The controls whose information text follows the pointer.
constexpr int32_t kInfoTracked[] = {2,  3,  5,  7,  8,  12, 14, 15, 16, 17, 18, 20, 21,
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

constexpr Y b(int32_t v) { return {'b', v}; }
constexpr Y e(int32_t v) { return {'e', v}; }
constexpr Y P(int32_t v) { return {'P', v}; }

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

// Host tooltips of the controls, used while the information text is off.
struct Tip {
  int32_t id;
  const char* text;
};
const Tip kTips[] = {
    {7,
     "In Global mode, all instances of the gradient are immediately changed, regardless of the "
     "artwork's selection or lock status"},
    {8,
     "Changes are displayed to artwork on-the-fly when gradient stops are being dragged (may "
     "cause panel UI lag)"},
    {16, "Dragged stops will have their locations snapped to multiples of the specified value"},
    {20, "Select all"},
    {21, "Select inverse"},
    {22, "Select previous"},
    {23, "Select next"},
    {24, "Select same color"},
    {25, "Select same opacity"},
    {27, "Distribute selected stops"},
    {28, "Reverse positions of selected stops"},
    {29, "Snap selected stops to grid"},
    {30, "Crop gradient to selected stops"},
    {31, "Mirror entire gradient"},
    {32, "Move selected stops left"},
    {34, "Move selected stops right"},
    {36, "Rotate colors of selected stops left"},
    {37, "Rotate colors of selected stops right"},
    {38, "Randomize color order of selected stops"},
    {40, "Hue adjustment"},
    {41, "Hue adjustment"},
    {43, "Saturation adjustment"},
    {44, "Saturation adjustment"},
    {46, "Lightness adjustment"},
    {47, "Lightness adjustment"},
    {48, "Adjust the colors of the selected stops"},
};

// Each command's help topic.
struct Topic {
  int32_t id;
  const char* topic;
};
const Topic kTopics[] = {
    {5, "twcd3:e54f83a1-ac61-4bdb-8df0-20059ff823c0"},
    {12, "twcd3:1cf96ce3-aa63-4918-b6df-84b9687de297"},
    {14, "twcd3:b78f8f51-573c-4f17-bb37-db58f1c875b3"},
    {15, "twcd3:537803fe-0dff-4ea5-9492-9daeaf86f455"},
    {20, "twcd3:30990fdb-bd0b-40c5-b186-9717174fbde5"},
    {21, "twcd3:80edd09a-fdbe-4be2-bd5b-7bed00f28aae"},
    {22, "twcd3:8fd13281-8661-46cd-8b9d-bf0ce4b820fa"},
    {23, "twcd3:7aa6e09c-b3a4-4e8c-90cc-33a9caacf7e8"},
    {24, "twcd3:af1c443e-ece3-40fe-b7f4-752b963c9e3d"},
    {25, "twcd3:4eebe619-c484-4a33-b1a4-bf6e889e8f34"},
    {27, "twcd3:1209380b-08c9-468d-8848-6102179556c0"},
    {28, "twcd3:ffe00feb-d54f-449c-b8c4-6801c40f5452"},
    {29, "twcd3:2979c228-816d-46c0-8249-309dba642e7c"},
    {30, "twcd3:9f49e192-8f1a-446a-9cdc-1f55fdc54944"},
    {31, "twcd3:b533fdde-849c-4031-a8b0-f55acc661aa8"},
    {32, "twcd3:eb62f17a-b732-4d96-aa5d-b0e37c902529"},
    {34, "twcd3:eb62f17a-b732-4d96-aa5d-b0e37c902529"},
    {36, "twcd3:04657d1c-21d1-4af3-9f5a-a01d7e211680"},
    {37, "twcd3:d683ec18-41e8-42ff-b65f-a2be2bf0e745"},
    {38, "twcd3:66a97bf9-c439-44a2-9795-aacd48bac271"},
    {48, "twcd3:9d00362b-4517-4514-bb02-0c072c847fe6"},
};

const char* const kSourceEntries[] = {"Fill", "Stroke"};
const char* const kTypeEntries[] = {"Linear", "Radial"};
const char* const kEditingEntries[] = {"Instance Only", "Global"};
const char* const kAdjustModeEntries[] = {"Adjust Using HSLuv Color Space"};
const char* const kColorModelEntries[] = {"Grayscale", "RGB", "HSB", "HSLuv", "CMYK"};
constexpr const char* kColorSectionTopic = "twcd3:3b7852ae-cd1b-46ed-9d94-07def8d61767";
constexpr const char* kColorModelTopic = "twcd3:c41f68d1-f24d-43ab-bba0-92486ac2a897";
const char* const kSnapEntries[] = {"0.5%", "1%", "2%", "5%", "10%"};
constexpr double kSnapValues[] = {5, 10, 20, 50, 100};
const char* const kStopLocations[] = {"0%",  "10%", "20%", "30%", "40%", "50%",
                                      "60%", "70%", "80%", "90%", "100%"};
const char* const kMidpointLocations[] = {"13%", "20%", "30%", "40%", "50%",
                                          "60%", "70%", "80%", "87%"};

ADMItemRef itemOf(ADMDialogRef d, int32_t id) {
  return d != nullptr ? admDialogSuite->GetItem(d, id) : nullptr;
}

bool adjustModeItem(int32_t id) { return (id >= 36 && id <= 48) || id == 50; }
bool setModeItem(int32_t id) { return id == 52 || id == 53 || (id >= 56 && id <= 67) || id == 72; }

const HostSwatchLibrariesSuite* swatchLibraries() {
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

  ADMErr build(ADMDialogRef d) {
    dialog_ = d;
    const TracewisePreferences& s = p_.preferences;
    const int32_t bOff = createPanelBannerRow(p_, d, kPanelName, kPanelWidth);
    const int32_t eOff = bOff + (s.GFExpandedPocketArea ? 52 : 0);
    for (const Row& row : kRows) {
      auto y = [&](Y v) {
        return v.at + (v.from == 'b'   ? bOff
                       : v.from == 'e' ? eOff
                       : v.from == 'P' ? eOff + 274
                                       : 0);
      };
      const ADMRect r{row.left, y(row.top), row.right, y(row.bottom)};
      ADMItemRef i = admItemSuite->Create(d, row.id, row.type, &r, nullptr, 0, 0);
      if (i == nullptr) return -1;
      if (row.picture) admItemSuite->SetPictureID(i, row.picture, nullptr);
      if (row.disabledPicture) admItemSuite->SetDisabledPictureID(i, row.disabledPicture, nullptr);
      if (row.text) admItemSuite->SetText(i, row.text);
      admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(this));
      if (handledItem(row.id)) admItemSuite->SetNotifyProc(i, &Panel::notify);
      if (adjustModeItem(row.id)) admItemSuite->Show(i, s.GFAdjustingColorMode);
      if (setModeItem(row.id)) admItemSuite->Show(i, !s.GFAdjustingColorMode);
    }
    fill(item::kSourcePopup, kSourceEntries);
    fill(item::kTypePopup, kTypeEntries);
    fill(item::kEditingPopup, kEditingEntries);
    fill(item::kSnapValue, kSnapEntries);
    fill(item::kLocation, kStopLocations);
    fill(item::kOpacity, kStopLocations);
    fill(72, kColorModelEntries);
    for (int32_t id : {item::kSourcePopup, item::kSpotWarning, 54, 55, 73, 74, item::kInfoIcon,
                       item::kInfoText, 68, 69, 70, 71})
      show(id, false);
    show(item::kHsluvIndicator, s.GFAdjustingColorMode && s.GFUseHSLuv);
    for (int32_t id : {item::kTypeLabel,
                       item::kTypePopup,
                       item::kLocationLabel,
                       item::kLocation,
                       item::kOpacityLabel,
                       item::kOpacity,
                       item::kDelete,
                       27,
                       28,
                       29,
                       30,
                       31,
                       32,
                       36,
                       37,
                       38,
                       39,
                       40,
                       41,
                       42,
                       43,
                       44,
                       45,
                       46,
                       47})
      enable(id, false);
    for (int32_t id = 56; id <= 71; ++id) enable(id, false);
    pi::selectEntryById(itemOf(d, item::kEditingPopup), s.GFGlobalEditing ? 2 : 1);
    pi::selectEntryById(itemOf(d, item::kTypePopup), 1);
    checkbox(item::kLivePreview, s.GFLivePreview);
    checkbox(item::kSnap, s.GFSnapLocations);
    checkbox(item::kSnapCentres, s.GFSnapToCenters);
    enable(item::kSnapValue, s.GFSnapLocations);
    pi::selectEntryById(itemOf(d, item::kSnapValue), snapEntry(s.GFSnapLocationValue) + 1);
    numeric(item::kLocation, 0, 100, 4);
    numeric(item::kOpacity, 0, 100, 0);
    numeric(item::kMoveAmount, 0, 100, 4);
    if (ADMItemRef i = itemOf(d, item::kMoveAmount))
      admItemSuite->SetFloatValue(i, static_cast<float>(s.GFShiftValue / 10));
    if (ADMItemRef i = itemOf(d, item::kColorHeading)) {
      admItemSuite->SetPictureID(i, s.GFAdjustingColorMode ? 2784 : 2786, nullptr);
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | 0x8000804);
      admItemSuite->SetTrackProc(i, &Panel::trackColorHeading);
    }
    if (ADMItemRef i = itemOf(d, item::kPockets)) {
      admItemSuite->SetDrawProc(i, &Panel::drawPocketArea);
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kPocketActions);
      admItemSuite->SetTrackProc(i, &Panel::trackPocketArea);
    }
    if (ADMItemRef i = itemOf(d, item::kRamp)) {
      admItemSuite->SetDrawProc(i, &Panel::drawRamp);
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kRampActions);
      admItemSuite->SetTrackProc(i, &Panel::trackRamp);
    }
    if (ADMItemRef i = itemOf(d, item::kInfoText))
      admItemSuite->SetDrawProc(i, &Panel::drawInfoText);
    for (int32_t id : kInfoTracked)
      if (ADMItemRef i = itemOf(d, id)) {
        admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave);
        admItemSuite->SetTrackProc(i, &Panel::trackInfoTextItem);
      }
    for (int32_t id : {57, 61, 65, 69})
      if (ADMItemRef i = itemOf(d, id)) {
        admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave | 0x40006);
        admItemSuite->SetTrackProc(i, &Panel::trackComponentSlider);
        admItemSuite->SetDrawProc(i, &Panel::drawComponentSlider);
      }
    for (int32_t id : {54, 55})
      if (ADMItemRef i = itemOf(d, id)) {
        admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave | 0x4);
        admItemSuite->SetTrackProc(i, &Panel::trackSwatchScroll);
      }
    fill(50, kAdjustModeEntries);
    if (ADMItemRef i = itemOf(d, 50))
      if (ADMListRef list = admItemSuite->GetList(i))
        if (ADMEntryRef entry = admListSuite->IndexEntry(list, 0))
          admEntrySuite->Check(entry, s.GFUseHSLuv);
    if (ADMItemRef i = itemOf(d, 52)) {
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave | 0x60006);
      admItemSuite->SetTrackProc(i, &Panel::trackSwatchGrid);
      admItemSuite->SetDrawProc(i, &Panel::drawSwatchGrid);
    }
    if (ADMItemRef i = itemOf(d, item::kAdjust)) {
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave);
      admItemSuite->SetTrackProc(i, &Panel::trackAdjustButton);
    }
    for (int32_t id : {39, 40, 42, 43, 45, 46})
      if (ADMItemRef i = itemOf(d, id)) {
        admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave | 0x4);
        admItemSuite->SetTrackProc(i, &Panel::trackAdjustSlider);
        if (id == 40 || id == 43 || id == 46) {
          admItemSuite->SetNotifyProc(i, &Panel::notifyAdjustSlider);
          pi::setIntegerBounds(i, id == 40 ? -180 : -100, id == 40 ? 180 : 100);
        }
      }
    for (int32_t id : {item::kSourceLabel, item::kTypeLabel, item::kEditingLabel})
      if (ADMItemRef i = itemOf(d, id)) {
        admItemSuite->SetMask(i, admItemSuite->GetMask(i) | 0x8000804);
        admItemSuite->SetTrackProc(i, &Panel::trackLabel);
      }
    setItemTooltips(!s.GFDisplayInfoText);
    pi::setPanelIconPicture(d, bOff != 0 ? kIconWithBanner : kIconWithoutBanner);
    if (HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d); menu && flyoutMenus()) {
      const PanelMenuEntries entries = panelMenuEntries(edited_, PanelMenuFacts());
      for (uint32_t id = 1; id <= 8; ++id) {
        const std::u16string text = widened(entries.texts[id]);
        if (const HostErr err = flyoutMenus()->AppendItem(menu, id, text.c_str()); err != 0)
          return err;
      }
      admDialogSuite->SetFlyoutMenuProc(d, &Panel::menuChosen);
    }
    if (ADMItemRef button = admDialogSuite->GetItem(d, kMenuButtonItem))
      admItemSuite->SetTrackProc(button, &Panel::trackMenuButton);
    expandedRows_ = s.GFExpandedPocketArea;
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(this));
    admDialogSuite->SetPanelVisibilityProc(d, &Panel::visibility);
    const ADMRect size{0, 0, kPanelWidth, eOff + 450};
    admDialogSuite->SetLocalRect(d, &size);
    return 0;
  }

  void setItemTooltips(bool on) {
    for (const Tip& t : kTips)
      if (ADMItemRef i = itemOf(dialog_, t.id)) admItemSuite->SetTipString(i, on ? t.text : "");
  }

  bool shown() const { return dialog_ != nullptr && admDialogSuite->IsVisible(dialog_) != 0; }

  // The selection scan and the sync, while the panel is shown and no drag previews.
  void follow() {
    if (!shown() || writing_ || previewInProgress_) return;
    AppContextScope context(p_.pluginRef);
    readDocumentColorModel();
    collectSelectedGradientArt(scan_);
    rebuildSwatchGrid();
    syncPanelToSource();
  }

  // The stops are read, edited and written in the document's colour model (RGB, else
  // CMYK).
  static void readDocumentColorModel() {
    int16_t model = 0;
    if (sAIDocument != nullptr && sAIDocument->GetDocumentColorModel(&model) == 0)
      pluginbase::colorEnvironment().documentColorModel = model == 1 ? 1 : 2;
  }

  // After an undo: the edited gradient read again from its own host gradient.
  void reloadEditedGradient() {
    if (edited_.gradient == nullptr) return;
    readFromGradient(edited_, static_cast<HostGradientHandle>(edited_.gradient));
    reapplySelection();
    edited_.layoutStopRows();
    renderRamp();
    if (shown()) invalidate(item::kRamp);
  }

 private:
  static bool handledItem(int32_t id) {
    static constexpr int32_t kIds[] = {3,  5,  7,  8,  12, 14, 15, 16, 17, 18, 20, 21, 22,
                                       23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 36, 37,
                                       38, 41, 44, 47, 48, 50, 58, 62, 66, 70, 72};
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
  }

  template <size_t N>
  void fill(int32_t id, const char* const (&texts)[N]) {
    if (ADMItemRef i = itemOf(dialog_, id))
      if (ADMListRef list = admItemSuite->GetList(i)) pi::fillEntries(list, texts, 1);
  }
  void show(int32_t id, bool on) {
    if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->Show(i, on);
  }
  void enable(int32_t id, bool on) {
    if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->Enable(i, on);
  }
  void invalidate(int32_t id) {
    if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->Invalidate(i);
  }
  void checkbox(int32_t id, bool on) {
    if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->SetBooleanValue(i, on);
  }
  void numeric(int32_t id, double low, double high, int32_t precision) {
    if (ADMItemRef i = itemOf(dialog_, id))
      pi::setNumeric(i, low, high, pi::kUnitPercent, true, precision);
  }
  void setText(int32_t id, const std::string& text) {
    if (ADMItemRef i = itemOf(dialog_, id)) admItemSuite->SetText(i, text.c_str());
  }
  static int32_t snapEntry(double value) {
    for (int32_t k = 0; k < 5; ++k)
      if (kSnapValues[k] == value) return k;
    return 1;
  }

  // ---- Source sync ----

  void reapplySelection() {
    for (GradientStop& s : edited_.stops) {
      s.selected = s.wasSelected = false;
      s.midPointSelected = s.midPointWasSelected = false;
    }
    if (sel_.selectedMidpoints.empty()) {
      for (size_t i : sel_.selectedStops)
        if (i < edited_.stops.size())
          edited_.stops[i].wasSelected = edited_.stops[i].selected = true;
    } else {
      for (size_t i : sel_.selectedMidpoints)
        if (i < edited_.stops.size())
          edited_.stops[i].midPointWasSelected = edited_.stops[i].midPointSelected = true;
    }
  }

  void placeSourceText(bool swatch) {
    const int32_t top = p_.suiteSettings.panelBanners ? 34 : 18;
    const ADMRect r{92, top, swatch ? 296 : 152, top + 12};
    if (ADMItemRef i = itemOf(dialog_, item::kSourceText)) admItemSuite->SetLocalRect(i, &r);
  }

  void layoutSourceItems(bool swatch) {
    const int32_t b = p_.suiteSettings.panelBanners ? 16 : 0;
    const ADMRect label{swatch ? 300 : 168, b + 18, swatch ? 333 : 201, b + 30};
    const ADMRect popup{swatch ? 333 : 201, b + 13, swatch ? 399 : 267, b + 34};
    if (ADMItemRef i = itemOf(dialog_, item::kTypeLabel)) admItemSuite->SetLocalRect(i, &label);
    if (ADMItemRef i = itemOf(dialog_, item::kTypePopup)) admItemSuite->SetLocalRect(i, &popup);
    invalidate(item::kTypeLabel);
    invalidate(item::kTypePopup);
  }

  // The one gradient swatch selected in the Swatches panel with no art selected, or null.
  HostGradientHandle selectedSwatchGradient(std::string& name) {
    const HostSwatchLibrariesSuite* lib = swatchLibraries();
    HostSwatchRef swatch = nullptr;
    if (lib == nullptr || sAISwatchList == nullptr || lib->GetSelectedSwatch(&swatch) != 0)
      return nullptr;
    HostColor colour{};
    if (sAISwatchList->GetAIColor(swatch, &colour) != 0 || colour.kind != colorkind::kGradient)
      return nullptr;
    HostUnicodeString text = nullptr;
    if (sAIUnicodeString != nullptr && sAIUnicodeString->NewFromPlatform("", 0, &text) == 0) {
      char buffer[256] = {};
      size_t length = 0;
      if (sAISwatchList->GetSwatchName(swatch, text) == 0 &&
          sAIUnicodeString->GetPlatform(text, buffer, sizeof buffer, &length) == 0)
        name = buffer;
      sAIUnicodeString->Dispose(text);
    }
    return colour.c.gradient.gradient;
  }

  bool someArtSelected() const {
    return sAIMatchingArt != nullptr && sAIMatchingArt->IsSomeArtSelected() != 0;
  }

  void syncPanelToSource() {
    TracewisePreferences& s = p_.preferences;
    const bool fills = scan_.fillGradient.gradient != nullptr;
    const bool strokes = scan_.strokeGradient.gradient != nullptr;
    HostGradientHandle swatchGradient = nullptr;
    if (scan_.gradientArt.empty()) {
      show(item::kSourcePopup, false);
      show(item::kSourceText, true);
      std::string name;
      if (!someArtSelected()) swatchGradient = selectedSwatchGradient(name);
      if (swatchGradient == nullptr) {
        source_ = 0;
        setText(item::kSourceText, "None");
        edited_ = GradientModel();
        layoutSourceItems(false);
        enable(item::kTypeLabel, false);
        enable(item::kTypePopup, false);
        show(item::kEditingLabel, true);
        show(item::kEditingPopup, true);
        applyControlStates();
        syncStopColorEditor();
        renderRamp();
        invalidate(item::kPockets);
        invalidate(item::kRamp);
        return;
      }
      source_ = 3;
      readFromGradient(edited_, swatchGradient);
      setText(item::kSourceText, "Swatch (" + name + ")");
      placeSourceText(true);
    } else {
      placeSourceText(false);
      const bool both = fills && strokes;
      show(item::kSourcePopup, both);
      show(item::kSourceText, !both);
      bool fill;
      if (s.GFPreferFillSource && fills) {
        fill = true;
      } else if (!strokes) {
        fill = true;
        s.GFPreferFillSource = true;
      } else {
        fill = false;
        if (!fills) s.GFPreferFillSource = false;
      }
      source_ = fill ? 1 : 2;
      const GradientModel& chosen = fill ? scan_.fillGradient : scan_.strokeGradient;
      const bool mixed = fill ? scan_.fillGradientsMixed : scan_.strokeGradientsMixed;
      edited_ = mixed ? GradientModel() : chosen;
      setText(item::kSourceText, fill ? "Fill" : "Stroke");
      if (both) pi::selectEntryById(itemOf(dialog_, item::kSourcePopup), fill ? 1 : 2);
    }
    layoutSourceItems(source_ == 3);
    const bool hasStops = !edited_.stops.empty();
    enable(item::kTypeLabel, hasStops);
    enable(item::kTypePopup, hasStops);
    if (hasStops) pi::selectEntryById(itemOf(dialog_, item::kTypePopup), edited_.type + 1);
    show(item::kEditingLabel, source_ != 3);
    show(item::kEditingPopup, source_ != 3);
    if (edited_.gradient != nullptr && edited_.gradient == lastSynced_) {
      reapplySelection();
    } else {
      sel_.remembered = sel_.selectedStops;
      sel_.selectedStops.clear();
      sel_.selectedMidpoints.clear();
    }
    lastSynced_ = edited_.gradient;
    undo_ = edited_;
    edited_.layoutStopRows();
    applyControlStates();
    syncStopColorEditor();
    renderRamp();
    invalidate(item::kPockets);
    invalidate(item::kRamp);
    if (source_ == 3 && swatchGradient != lastTipSwatch_) {
      lastTipSwatch_ = swatchGradient;
      if (!s.GFSwatchEditingTipDisabled) {
        const bool off = runTip(kSwatchTipLayout, "GFSwatchEditingTipDLOG");
        if (off) s.GFSwatchEditingTipDisabled = true;
      }
    }
  }

  // A tip dialog with its "Don't show again" box (item 3); true when it was ticked.
  bool runTip(int32_t layout, const char* name) {
    static bool ticked = false;
    ticked = false;
    Eve::runModalLayout(p_.pluginRef, name, layout, [](ADMDialogRef d) -> ADMErr {
      if (ADMItemRef ok = admDialogSuite->GetItem(d, 1))
        admItemSuite->SetNotifyProc(ok, [](ADMItemRef i, ADMNotifierRef n) {
          ADMItemRef box = admDialogSuite->GetItem(admItemSuite->GetDialog(i), 3);
          ticked = box != nullptr && admItemSuite->GetBooleanValue(box) != 0;
          admItemSuite->DefaultNotify(i, n);
        });
      return 0;
    });
    return ticked;
  }

  void applyControlStates() {
    states_ = updatePanelControlStates(edited_, states_);
    for (int32_t id = 11; id <= 48; ++id)
      if (id != 19 && id != 26 && id != 33 && id != 35 &&
          (id <= 15 || (id >= 20 && id <= 38) || id >= 39))
        enable(id, states_.enabled[static_cast<size_t>(id)]);
    if (edited_.stops.empty()) return;
    if (ADMItemRef i = itemOf(dialog_, item::kLocation)) {
      pi::setNumeric(i, states_.locationMin, states_.locationMax, pi::kUnitPercent, true, 4);
      if (ADMListRef list = admItemSuite->GetList(i)) {
        while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
        if (states_.locationMenu == 705) pi::fillEntries(list, kMidpointLocations, 1);
        else pi::fillEntries(list, kStopLocations, 1);
      }
      admItemSuite->SetText(i, states_.locationText.c_str());
    }
    setText(item::kOpacity, states_.opacityText);
  }

  // ---- Writing to the document ----

  void applyGradientToDocument() {
    if (edited_.stops.empty() || sAIGradient == nullptr) return;
    if (p_.preferences.GFGlobalEditing || source_ == 3) {
      writing_ = true;
      writeToGradient(edited_, static_cast<HostGradientHandle>(edited_.gradient));
      writing_ = false;
      return;
    }
    HostGradientHandle fresh = nullptr;
    if (sAIGradient->NewGradient(&fresh) != 0 || !writeToGradient(edited_, fresh)) return;
    const bool fill = p_.preferences.GFPreferFillSource;
    // The host may tell of each change at once: the panel follows after the last one.
    writing_ = true;
    const std::vector<HostArtHandle> sources = scan_.gradientArt;
    for (HostArtHandle art : sources) {
      HostPathStyle style{};
      HostBool advanced = 0;
      if (sAIPathStyle->GetPathStyle(art, &style, &advanced) != 0) continue;
      if (fill && style.fill.color.kind == colorkind::kGradient)
        style.fill.color.c.gradient.gradient = fresh;
      else if (style.stroke.color.kind == colorkind::kGradient)
        style.stroke.color.c.gradient.gradient = fresh;
      else continue;
      sAIPathStyle->SetPathStyle(art, &style);
    }
    writing_ = false;
    previousGradient_ = lastSynced_;
    lastSynced_ = fresh;
  }

  // Live Preview is on and the edited gradient is the artwork's (a swatch's gradient is
  // written only when the change ends).
  bool livePreview() const { return p_.preferences.GFLivePreview && source_ != 3; }

  // One drag step shown in the artwork: the edited gradient written into the document in an
  // application context of its own, the document drawn, and the change dropped again before
  // the context ends, so that no undo step and no change notice come of it. The release
  // writes the gradient for good.
  void previewInDocument() {
    if (sAIUndo == nullptr) return;
    previewInProgress_ = true;
    void* const synced = lastSynced_;
    void* const previous = previousGradient_;
    {
      AppContextScope context(p_.pluginRef);
      struct DropPreview {
        ~DropPreview() { sAIUndo->UndoChanges(); }
      } drop;
      applyGradientToDocument();
      if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
    }
    // The gradient made for the preview went with it.
    lastSynced_ = synced;
    previousGradient_ = previous;
  }

  // One named step: written inside the application context, named, then the panel follows
  // the document again.
  void commit(const std::string& text) {
    if (text.empty()) return;
    applyGradientToDocument();
    pluginbase::setUndoRedoNames(undoTextFor(text, p_.preferences.GFGlobalEditing).c_str());
    collectSelectedGradientArt(scan_);
    syncPanelToSource();
  }

  void afterSelectionChange() {
    sel_.refreshStops(edited_);
    sel_.selectedMidpoints.clear();
    invalidate(item::kRamp);
    applyControlStates();
    syncStopColorEditor();
  }

  // Which of items 36 to 74 the colour section shows.
  void showColorSection() {
    const TracewisePreferences& s = p_.preferences;
    ColorSectionState state;
    state.adjustMode = s.GFAdjustingColorMode;
    state.model = editor_.shownModel >= 0 ? editor_.shownModel : editor_.editorModel;
    state.stopSelected = edited_.countSelectedStops(false) > 0;
    state.colorToSet = state.stopSelected;
    state.spotAffected = adjustmentTouchesSpot(edited_);
    state.useHsluv = s.GFUseHSLuv;
    const ColorSectionItems items = colorSectionItems(state);
    for (int32_t id = 36; id <= 74; ++id) {
      if (id == 54 || id == 55 || id == 73) continue;  // the scroll arrows and the indicator
      show(id, items.visible[static_cast<size_t>(id)]);
      if (!state.adjustMode && id >= 56) enable(id, items.enabled[static_cast<size_t>(id)]);
    }
    show(73, !state.adjustMode && state.model == colormodel::kHSLuv);
  }

  // ---- The swatch grid ----

  static std::string swatchName(HostSwatchRef swatch) {
    std::string name;
    HostUnicodeString text = nullptr;
    if (sAIUnicodeString == nullptr || sAIUnicodeString->NewFromPlatform("", 0, &text) != 0)
      return name;
    char buffer[256] = {};
    size_t length = 0;
    if (sAISwatchList->GetSwatchName(swatch, text) == 0 &&
        sAIUnicodeString->GetPlatform(text, buffer, sizeof buffer, &length) == 0)
      name = buffer;
    sAIUnicodeString->Dispose(text);
    return name;
  }

  // The document's colour swatches read again into the grid.
  void rebuildSwatchGrid() {
    highlightedSwatch_ = -1;
    GridSwatches grid = readGridSwatches();
    swatchColors_ = std::move(grid.colors);
    swatchIndices_ = std::move(grid.indices);
    if (scrollRow_ > maxScrollRow(swatchColors_.size()))
      scrollRow_ = maxScrollRow(swatchColors_.size());
    highlightedSwatch_ = findSwatchForSelection(swatchColors_, edited_);
    scrollToHighlightedSwatch(highlightedSwatch_, scrollRow_);
    updateSwatchScrollButtons();
    invalidate(52);
  }

  static void drawSwatchGrid(ADMItemRef i, ADMDrawerRef drawer) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    const ADMRect all{0, 0, r.right - r.left, r.bottom - r.top};
    admDrawerSuite->ClearRect(drawer, &all);
    if (self == nullptr || self->swatchColors_.empty()) return;
    const size_t first = static_cast<size_t>(self->scrollRow_) * kSwatchColumns;
    for (size_t k = first;
         k < self->swatchColors_.size() && k < first + kSwatchColumns * kSwatchRows; ++k) {
      const auto col = static_cast<int32_t>((k - first) % kSwatchColumns);
      const auto row = static_cast<int32_t>((k - first) / kSwatchColumns);
      uint16_t rgb[3] = {0x8080, 0x8080, 0x8080};
      toDisplayRGB16(self->swatchColors_[k], rgb);
      if (self->edited_.stops.empty()) rgb[0] = rgb[1] = rgb[2] = 0xC0C0;  // disabled
      const ADMRGBColor c{rgb[0], rgb[1], rgb[2]};
      admDrawerSuite->SetRGBColor(drawer, &c);
      const ADMRect chip{col * kSwatchChip + 1, row * kSwatchChip + 1,
                         col * kSwatchChip + kSwatchChip, row * kSwatchChip + kSwatchChip};
      admDrawerSuite->FillRect(drawer, &chip);
    }
    if (self->edited_.stops.empty()) return;
    const int32_t h = self->highlightedSwatch_;
    if (h < 0 || static_cast<size_t>(h) >= self->swatchColors_.size()) return;
    const int64_t row = h / kSwatchColumns - static_cast<int64_t>(self->scrollRow_);
    if (row < 0 || row >= kSwatchRows) return;
    const ADMPoint at{(h % kSwatchColumns) * kSwatchChip + 1,
                      static_cast<int32_t>(row) * kSwatchChip};
    admDrawerSuite->DrawResPicture(
        drawer, self->p_.pluginRef,
        self->swatchColors_[static_cast<size_t>(h)].hasCustomColor() ? 2854 : 2852, &at);
  }

  void showSwatchLabel(int32_t entry) {
    std::string text;
    if (entry >= 0 && static_cast<size_t>(entry) < swatchColors_.size()) {
      HostSwatchListRef list = nullptr;
      HostSwatchRef swatch = nullptr;
      if (sAISwatchList->GetSwatchList(nullptr, &list) == 0 &&
          sAISwatchList->GetNthSwatch(list, swatchIndices_[static_cast<size_t>(entry)], &swatch) ==
              0 &&
          swatch != nullptr)
        text = swatchName(swatch);
      if (text.empty()) text = describeSwatchColor(swatchColors_[static_cast<size_t>(entry)]);
    }
    setText(53, text.substr(0, 63));
    invalidate(53);
  }

  // Press on a chip, drag it onto a stop or below the ramp, release: a click colours the
  // selected stops; a drop recolours one stop or adds one; a drag ending elsewhere changes
  // nothing (every step starts again from the gradient as the press found it).
  // The chip of the swatch a press picked up, into the dragged-chip image.
  void renderDragChipOf(const ColorRecord& swatch) {
    SwatchChip chip;
    toDisplayRGB16(swatch, chip.rgb16);
    chip.custom = swatch.hasCustomColor();
    chip.spot = swatch.isSpot();
    renderDragChip(ImagePixels{dragChip_.data(), kDragChipSize * 4, kDragChipSize, kDragChipSize},
                   chip);
  }
  void hideDragChip() {
    if (!dragChipShown_) return;
    dragChipShown_ = false;
    invalidate(item::kRamp);
  }
  // The dragged chip at its place in the ramp item, its pixels blue, green, red, alpha.
  void drawDragChip(ADMDrawerRef drawer) const {
    for (int32_t y = 0; y < kDragChipSize; ++y)
      for (int32_t x = 0; x < kDragChipSize; ++x) {
        const uint8_t* px = &dragChip_[static_cast<size_t>(y * kDragChipSize + x) * 4];
        if (px[3] == 0) continue;
        const ADMRGBColor c{static_cast<uint16_t>(px[2] * 257), static_cast<uint16_t>(px[1] * 257),
                            static_cast<uint16_t>(px[0] * 257)};
        admDrawerSuite->SetRGBColor(drawer, &c);
        const ADMRect r{dragChipAt_.h + x, dragChipAt_.v + y, dragChipAt_.h + x + 1,
                        dragChipAt_.v + y + 1};
        admDrawerSuite->FillRect(drawer, &r);
      }
  }

  static ADMBoolean trackSwatchGrid(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr || self->swatchColors_.empty() || self->edited_.stops.empty())
      return admItemSuite->DefaultTrack(i, tracker);
    AppContextScope context(self->p_.pluginRef);
    const bool handled = self->swatchGridTrack(tracker);
    // Over a chip, and while one is dragged, the pointer carries a swatch.
    if (self->hoveredSwatch_ >= 0 || self->draggedSwatch_ >= 0)
      setToolCursor(self->p_, kSwatchDragCursor);
    return handled ? 1 : admItemSuite->DefaultTrack(i, tracker);
  }

  bool swatchGridTrack(ADMTrackerRef tracker) {
    const int32_t action = admTrackerSuite->GetAction(tracker);
    const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
    ADMPoint pt{};
    admTrackerSuite->GetPoint(tracker, &pt);
    const int32_t previousHover = hoveredSwatch_;
    hoveredSwatch_ = -1;
    const bool inside = pt.h >= 0 && pt.v >= 0 && pt.h < kSwatchColumns * kSwatchChip &&
                        pt.v < kSwatchRows * kSwatchChip;
    const size_t n = swatchColors_.size();
    const bool keepTint = !editor_.mixedKinds && !editor_.mixedSpots;
    if (inside && (action == 2 || action == 1 || action == -2 || action == -1)) {
      // Back over the grid, a drag leaves the gradient as the press found it.
      if (draggedSwatch_ >= 0 && dropTarget_ >= -1) {
        edited_ = undo_;
        renderRamp();
        invalidate(item::kRamp);
      }
      dropTarget_ = -9999;
      hideDragChip();
      hoveredSwatch_ = swatchAtPoint(pt.h, pt.v, scrollRow_, n);
      if (action == 2) {
        draggedSwatch_ = hoveredSwatch_;
        if (hoveredSwatch_ >= 0) {
          undo_ = edited_;
          renderDragChipOf(swatchColors_[static_cast<size_t>(hoveredSwatch_)]);
        }
      }
    }
    if (action == 1 && !inside && draggedSwatch_ >= 0) {
      const int32_t before = dropTarget_;
      dropTarget_ = -3;
      edited_ = undo_;
      const int32_t rx = pt.h + 313, ry = pt.v + 167;
      if (rx >= -7 && rx <= kPanelWidth + 7 && ry >= -7 && ry <= 103 + 7) {
        dropTarget_ = -2;
        const ColorRecord& swatch = swatchColors_[static_cast<size_t>(draggedSwatch_)];
        const int hit = hitStopMarker(edited_, rx, ry);
        const int32_t bx = pt.h + 293, by = pt.v + 144;
        if (hit >= 0) {
          dropTarget_ = hit;
          giveStopSwatchColor(edited_.stops[static_cast<size_t>(hit)], swatch, keepTint);
          edited_.clearMidPointSelection();
          edited_.clearStopSelection();
          edited_.stops[static_cast<size_t>(hit)].selected = true;
        } else if (bx >= 0 && bx <= 500 && by >= 0 && by <= 39) {
          dropTarget_ = -1;
          const TracewisePreferences& s = p_.preferences;
          int gap = -1;
          const double at = swatchDropLocation(bx, edited_, s.GFSnapToCenters, s.GFSnapLocations,
                                               s.GFSnapLocationValue, (mods & 0x40) != 0, gap);
          addDroppedStop(edited_, swatch, at);
        }
      }
      // Over the ramp and not over a stop, the chip follows the pointer.
      const bool chipWasShown = dragChipShown_;
      dragChipShown_ = dropTarget_ == -1 || dropTarget_ == -2;
      dragChipAt_ = {rx - 7, ry - 8};
      if (dropTarget_ >= -1 || before >= -1) {
        renderRamp();
        if (livePreview()) previewInDocument();
        invalidate(item::kRamp);
      } else if (dragChipShown_ || chipWasShown) {
        invalidate(item::kRamp);
      }
      return true;
    }
    if (action == 11) {
      infoText_ =
          "Click to change the selected stop(s) to the swatch color; drag swatch up to the main "
          "gradient to recolor or add stops.";
      showInfoText(true);
      return false;
    }
    if (action == -11) {
      showSwatchLabel(-1);
      showInfoText(false);
      return false;
    }
    if (action == -2) {
      previewInProgress_ = false;
      hideDragChip();
      const int32_t dragged = draggedSwatch_;
      const int32_t target = dropTarget_;
      draggedSwatch_ = -1;
      dropTarget_ = -9999;
      if (inside && hoveredSwatch_ >= 0 && hoveredSwatch_ == dragged &&
          edited_.countSelectedStops(false) > 0) {
        pluginbase::showHelpTopic("twcd3:cc5e3358-f32a-4c32-852f-26a81ab0f86e");
        const ColorRecord& swatch = swatchColors_[static_cast<size_t>(dragged)];
        for (GradientStop& st : edited_.stops)
          if (st.selected) giveStopSwatchColor(st, swatch, keepTint);
        const std::string text = stopColorUndoText(edited_.countSelectedStops(false), false);
        if ((mods & kAltHeld) != 0) stepStopSelection(edited_, (mods & 0x20) != 0);
        sel_.refreshStops(edited_);
        sel_.selectedMidpoints.clear();
        commit(text);
      } else if (target >= -1) {
        pluginbase::showHelpTopic("twcd3:d652131c-f1de-47c9-b0d5-b7af29660403");
        sel_.refreshStops(edited_);
        edited_.selectedMidPointIndices(sel_.selectedMidpoints);
        commit(swatchDropUndoText(false));
      } else if (dragged >= 0) {
        edited_ = undo_;
        renderRamp();
      }
      invalidate(item::kRamp);
      return true;
    }
    if (action == -1 && inside && hoveredSwatch_ != previousHover) showSwatchLabel(hoveredSwatch_);
    return false;
  }

  void updateSwatchScrollButtons() {
    const SwatchScrollButtons b =
        swatchScrollButtons(swatchColors_.size(), scrollRow_, p_.preferences.GFAdjustingColorMode,
                            !edited_.stops.empty());
    show(54, b.shown);
    show(55, b.shown);
    enable(54, b.upEnabled);
    enable(55, b.downEnabled);
  }

  static ADMBoolean trackSwatchScroll(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr) return admItemSuite->DefaultTrack(i, tracker);
    const bool down = admItemSuite->GetID(i) == 55;
    const int32_t action = admTrackerSuite->GetAction(tracker);
    if (action == kPointerEnter) {
      self->infoText_ =
          down ? "Scrolls the swatches list downwards." : "Scrolls the swatches list upwards.";
      self->showInfoText(true);
    } else if (action == kPointerLeave) {
      self->showInfoText(false);
    } else if (action == kButtonDown && admItemSuite->IsEnabled(i)) {
      if (scrollSwatchGrid(down, self->swatchColors_.size(), self->scrollRow_)) {
        self->updateSwatchScrollButtons();
        self->invalidate(52);
      }
    }
    return admItemSuite->DefaultTrack(i, tracker);
  }

  // ---- The component sliders ----

  // The colour of the shown model with component j at v, the others as the editor holds them.
  void sliderColour(int32_t j, double v, uint16_t rgb[3]) const {
    std::array<double, 4> c = editor_.componentValues;
    c[static_cast<size_t>(j)] = v;
    double r = 0, g = 0, b = 0;
    switch (editor_.shownModel) {
      case colormodel::kGray:
      case colormodel::kTint: r = g = b = 1 - c[0]; break;
      case colormodel::kRGB:
        r = c[0];
        g = c[1];
        b = c[2];
        break;
      case colormodel::kHSB: {
        double out[3];
        hsbToRgb(c[0] * 360, c[1], c[2], out);
        r = out[0];
        g = out[1];
        b = out[2];
        break;
      }
      case colormodel::kHSLuv: {
        double out[3];
        qxshared::hsluvToRgb({c[0] * 360, c[1] * 100, c[2] * 100}, out);
        r = out[0];
        g = out[1];
        b = out[2];
        break;
      }
      default:  // CMYK shown as ink on paper
        r = (1 - c[0]) * (1 - c[3]);
        g = (1 - c[1]) * (1 - c[3]);
        b = (1 - c[2]) * (1 - c[3]);
        break;
    }
    auto w = [](double x) { return static_cast<uint16_t>(std::clamp(x, 0.0, 1.0) * 65535); };
    rgb[0] = w(r);
    rgb[1] = w(g);
    rgb[2] = w(b);
  }

  static void drawComponentSlider(ADMItemRef i, ADMDrawerRef drawer) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    const int32_t width = r.right - r.left, height = r.bottom - r.top;
    const ADMRect all{0, 0, width, height};
    admDrawerSuite->ClearRect(drawer, &all);
    if (self == nullptr) return;
    const int32_t j = (admItemSuite->GetID(i) - 57) / 4;
    const StopColorEditor& e = self->editor_;
    bool differs = false;
    for (bool d : e.componentDiffers) differs = differs || d;
    const bool neutral = !admItemSuite->IsEnabled(i) ||
                         (e.shownModel == colormodel::kTint ? differs != e.mixedSpots : differs);
    const int32_t span = std::max(1, width - 8);
    for (int32_t x = 0; x < span; ++x) {
      uint16_t rgb[3] = {0xC0C0, 0xC0C0, 0xC0C0};
      if (!neutral) self->sliderColour(j, (x + 0.5) / span, rgb);
      const ADMRGBColor c{rgb[0], rgb[1], rgb[2]};
      admDrawerSuite->SetRGBColor(drawer, &c);
      const ADMRect column{4 + x, 0, 5 + x, 5};
      admDrawerSuite->FillRect(drawer, &column);
    }
    if (e.componentDiffers[static_cast<size_t>(j)] || !admItemSuite->IsEnabled(i)) return;
    const double v = e.componentValues[static_cast<size_t>(j)];
    const ADMPoint at{static_cast<int32_t>(std::lround(v * 100)) * span / 100, 5};
    admDrawerSuite->DrawResPicture(drawer, self->p_.pluginRef, 2818, &at);
  }

  // Press and drag along a component slider: the component follows the pointer (the others
  // in proportion with Shift or Ctrl in RGB and CMYK) and the ramp shows it; the release
  // writes it into the document as one step.
  static ADMBoolean trackComponentSlider(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr || self->p_.preferences.GFAdjustingColorMode || !admItemSuite->IsEnabled(i))
      return admItemSuite->DefaultTrack(i, tracker);
    const int32_t id = admItemSuite->GetID(i);
    const int32_t j = (id - 57) / 4;
    const int32_t action = admTrackerSuite->GetAction(tracker);
    if (action == kPointerEnter) {
      if (const char* text = componentInfoText(id, self->editor_.shownModel))
        self->infoText_ = text;
      self->showInfoText(true);
      return false;
    }
    if (action == kPointerLeave) {
      self->showInfoText(false);
      return false;
    }
    if (action != kButtonDown && action != 1 && action != -2)
      return admItemSuite->DefaultTrack(i, tracker);
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    ADMPoint pt{};
    admTrackerSuite->GetPoint(tracker, &pt);
    const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
    const bool linked = (mods & 0x60) != 0;
    const int32_t span = std::max(1, (r.right - r.left) - 8);
    const double percent = std::clamp((pt.h - 4) * 100.0 / span, 0.0, 100.0);
    AppContextScope context(self->p_.pluginRef);
    StopColorEditor& e = self->editor_;
    if (action == kButtonDown) pressComponentSlider(e, j);
    const bool all = dragComponentSlider(e, j, percent, linked);
    const bool live = self->livePreview();
    if (action != -2) {
      applyEditorToStops(e, self->edited_, all ? 99 : j, documentColorModel());
      if (live) self->previewInDocument();
      for (int32_t k = 0; k < componentCount(e.shownModel); ++k) {
        self->updateComponentField(k);
        self->invalidate(57 + 4 * k);
      }
      self->renderRamp();
      self->invalidate(item::kRamp);
      return true;
    }
    self->previewInProgress_ = false;
    pluginbase::showHelpTopic(kColorModelTopic);
    const size_t n =
        applyEditorToStops(e, self->edited_, e.linkedDrag && linked ? 99 : j, documentColorModel());
    e.linkedDrag = false;
    self->commit(stopColorUndoText(n, false));
    return true;
  }

  // ---- The stop colour editor ----

  static int32_t documentColorModel() { return pluginbase::colorEnvironment().documentColorModel; }

  static bool spotStillHeld(uint64_t colour) {
    char16_t name[64] = {};
    return pluginbase::getCustomColorName(reinterpret_cast<HostCustomColorHandle>(colour), name);
  }

  // The editor read again from the selected stops, its rows laid out for its model.
  void syncStopColorEditor() {
    loadStopColorEditor(editor_, edited_, &spotStillHeld, documentColorModel());
    const int32_t highlight = findSwatchForSelection(swatchColors_, edited_);
    if (highlight != highlightedSwatch_ || scrollToHighlightedSwatch(highlight, scrollRow_)) {
      highlightedSwatch_ = highlight;
      scrollToHighlightedSwatch(highlightedSwatch_, scrollRow_);
      invalidate(52);
    }
    enableColorModelEntries(itemOf(dialog_, 72), editor_.popupEnabled);
    checkColorModelEntry(editor_.editorModel);
    editor_.shownModel = -1;  // labels and ranges set again
    setColorModel(editor_.editorModel);
  }

  // Item 74: the name of the custom colour whose tint the editor shows, while the tint model
  // is shown in Set Colors; empty without a document, a single spot colour or with mixed
  // kinds.
  void refreshSpotColorName() {
    char16_t name[64] = {};
    if (documentOpen() && !editor_.mixedKinds && !editor_.mixedSpots && editor_.spotColor != 0)
      pluginbase::getCustomColorName(
          reinterpret_cast<HostCustomColorHandle>(static_cast<uintptr_t>(editor_.spotColor)), name);
    if (ADMItemRef i = itemOf(dialog_, 74)) {
      admItemSuite->SetTextW(i, name);
      const bool shown =
          !p_.preferences.GFAdjustingColorMode && editor_.shownModel == colormodel::kTint;
      admItemSuite->Show(i, shown);
      admItemSuite->Invalidate(i);
    }
  }

  void setColorModel(int32_t model) {
    const bool adjust = p_.preferences.GFAdjustingColorMode;
    if (edited_.stops.empty() || edited_.countSelectedStops(false) == 0) {
      for (int32_t id = 56; id <= 71; ++id) enable(id, false);
      show(74, false);
      editor_.shownModel = model;
      return;
    }
    for (int32_t id = 56; id <= 71; ++id) enable(id, true);
    if (model != editor_.shownModel) {
      editor_.shownModel = model;
      for (int32_t j = 0; j < componentCount(model); ++j) {
        setText(56 + 4 * j, componentLabel(model, j));
        setText(59 + 4 * j, componentUnit(model, j));
        if (ADMItemRef f = itemOf(dialog_, 58 + 4 * j)) {
          const double scale = componentFieldScale(model, j);
          pi::setNumeric(f, 0, scale, pi::kUnitNone, false, scale == 255 ? 0 : 2);
        }
      }
    }
    const auto rows = componentRows(model, adjust, p_.suiteSettings.panelBanners,
                                    p_.preferences.GFExpandedPocketArea);
    for (int32_t j = 0; j < 4; ++j) {
      const EditorRow& r = rows[static_cast<size_t>(j)];
      const ADMRect rects[4] = {{313, r.labelTop, 326, r.labelBottom},
                                {327, r.sliderTop, 434, r.sliderBottom},
                                {442, r.fieldTop, 496, r.fieldBottom},
                                {496, r.labelTop, 509, r.labelBottom}};
      for (int32_t k = 0; k < 4; ++k) {
        if (ADMItemRef i = itemOf(dialog_, 56 + 4 * j + k)) {
          admItemSuite->SetLocalRect(i, &rects[k]);
          admItemSuite->Show(i, r.visible);
        }
      }
    }
    show(73, !adjust && model == colormodel::kHSLuv);
    refreshSpotColorName();
    for (int32_t j = 0; j < componentCount(model); ++j) updateComponentField(j);
  }

  void updateComponentField(int32_t j) {
    ADMItemRef f = itemOf(dialog_, 58 + 4 * j);
    if (f == nullptr) return;
    if (editor_.componentDiffers[static_cast<size_t>(j)]) {
      admItemSuite->SetText(f, "");
      return;
    }
    const double scale = componentFieldScale(editor_.shownModel, j);
    const double v = editor_.componentValues[static_cast<size_t>(j)] * scale;
    if (scale == 255) admItemSuite->SetIntValue(f, static_cast<int32_t>(std::lround(v)));
    else admItemSuite->SetFloatValue(f, static_cast<float>(v));
    admItemSuite->Invalidate(f);
  }

  // A value typed into a component field: that component written into the selected stops.
  void componentFieldChanged(ADMItemRef f, int32_t j) {
    if (edited_.countSelectedStops(false) == 0) return;
    const int32_t model = editor_.shownModel;
    const double scale = componentFieldScale(model, j);
    double v = static_cast<double>(admItemSuite->GetFloatValue(f));
    if (!std::isfinite(v)) return;
    v = std::clamp(v, 0.0, scale);
    if (scale == 360) v = std::round(v);
    editor_.componentDiffers[static_cast<size_t>(j)] = false;
    editor_.componentValues[static_cast<size_t>(j)] = v / scale;
    const size_t n = applyEditorToStops(editor_, edited_, j, documentColorModel());
    commit(stopColorUndoText(n, false));
  }

  // The model shown is the popup's selected and ticked entry.
  void checkColorModelEntry(int32_t model) {
    ADMItemRef popup = itemOf(dialog_, 72);
    ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
    if (list == nullptr) return;
    pi::selectEntryById(popup, model + 1);
    tracewise::checkColorModelEntry(popup, model);
  }

  // The model popup's choice: the editor's colour shown in the model and written into the
  // selected stops as one step.
  void colorModelChosen(ADMItemRef popup) {
    ADMListRef list = admItemSuite->GetList(popup);
    ADMEntryRef entry = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
    const int32_t model = entry != nullptr ? admEntrySuite->GetIndex(entry) : -1;
    if (model < 0 || !chooseColorModel(editor_, model)) return;
    pluginbase::showHelpTopic(kColorModelTopic);
    checkColorModelEntry(model);
    setColorModel(model);
    if (edited_.countSelectedStops(false) == 0) return;
    const size_t n = applyEditorToStops(editor_, edited_, 99, documentColorModel());
    commit(stopColorUndoText(n, false));
  }

  // ---- Item procedures ----

  static void notify(ADMItemRef i, ADMNotifierRef n) {
    admItemSuite->DefaultNotify(i, n);
    if (!admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) return;
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    if (self == nullptr) return;
    const int32_t id = admItemSuite->GetID(i);
    if (id < 3 || id > 72) return;
    AppContextScope context(self->p_.pluginRef);
    self->act(i, id, shift, alt);
  }

  void topic(int32_t id) {
    for (const Topic& t : kTopics)
      if (t.id == id) pluginbase::showHelpTopic(t.topic);
  }

  // A control of the panel used: its setting, or the command it gives the edited gradient.
  void act(ADMItemRef i, int32_t id, bool shift, bool alt) {
    if (actOnControl(i, id)) return;
    if (edited_.stops.empty()) return;
    actOnStops(id, shift, alt);
  }

  // The controls that set how the panel works (source, type, editing, snapping, amounts,
  // colour fields); false for the others.
  bool actOnControl(ADMItemRef i, int32_t id) {
    TracewisePreferences& s = p_.preferences;
    switch (id) {
      case item::kSourcePopup: {
        const bool fill = pi::selectedEntryIndex(i) == 0;
        if (fill == s.GFPreferFillSource) return true;
        s.GFPreferFillSource = fill;
        PaintStyle paint;
        if (paint) paint->SetFillActive(fill ? 1 : 0);
        syncPanelToSource();
        return true;
      }
      case item::kTypePopup: {
        const int32_t type = pi::selectedEntryIndex(i);
        if (type < 0 || type == edited_.type || edited_.stops.empty()) return true;
        topic(id);
        edited_.type = static_cast<int16_t>(type);
        commit("Change Gradient Type");
        return true;
      }
      case item::kEditingPopup: {
        const bool global = pi::selectedEntryIndex(i) == 1;
        const bool switchedOn = global && !s.GFGlobalEditing;
        s.GFGlobalEditing = global;
        if (switchedOn && !s.GFGlobalEditingTipDisabled &&
            runTip(kGlobalTipLayout, "GFGlobalEditingTipDLOG"))
          s.GFGlobalEditingTipDisabled = true;
        return true;
      }
      case item::kLivePreview: s.GFLivePreview = admItemSuite->GetBooleanValue(i) != 0; return true;
      case item::kLocation: {
        const std::string text = setSelectionLocation(
            edited_, sel_, static_cast<double>(admItemSuite->GetFloatValue(i)));
        if (text.empty()) return true;
        topic(id);
        commit(text);
        return true;
      }
      case item::kOpacity: {
        const std::string text =
            setSelectionOpacity(edited_, static_cast<double>(admItemSuite->GetFloatValue(i)));
        if (text.empty()) return true;
        topic(id);
        commit(text);
        return true;
      }
      case item::kDelete:
        topic(id);
        commit(deleteSelectedStops(edited_, sel_));
        return true;
      case item::kSnap:
        s.GFSnapLocations = admItemSuite->GetBooleanValue(i) != 0;
        enable(item::kSnapValue, s.GFSnapLocations);
        invalidate(item::kRamp);
        return true;
      case item::kSnapValue: {
        const int32_t k = pi::selectedEntryIndex(i);
        s.GFSnapLocationValue = k >= 0 && k < 5 ? kSnapValues[k] : 10;
        invalidate(item::kRamp);
        return true;
      }
      case item::kSnapCentres:
        s.GFSnapToCenters = admItemSuite->GetBooleanValue(i) != 0;
        return true;
      case item::kMoveAmount:
        s.GFShiftValue = static_cast<double>(admItemSuite->GetFloatValue(i)) * 10;
        return true;
      case item::kHue:
      case item::kSaturation:
      case item::kLightness: {
        // The field and its slider show one amount.
        const int32_t v = admItemSuite->GetIntValue(i);
        (id == item::kHue          ? s.GFAdjustHueValue
         : id == item::kSaturation ? s.GFAdjustSaturationValue
                                   : s.GFAdjustLightnessValue) = v;
        if (ADMItemRef slider = itemOf(dialog_, id - 1)) admItemSuite->SetIntValue(slider, v);
        return true;
      }
      case 58:
      case 62:
      case 66:
      case 70: componentFieldChanged(i, (id - 58) / 4); return true;
      case 72: colorModelChosen(i); return true;
      case 50: {
        // The one entry switches Adjust between HSL and HSLuv.
        ADMListRef list = admItemSuite->GetList(i);
        ADMEntryRef entry = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
        if (entry == nullptr || admEntrySuite->GetIndex(entry) != 0) return true;
        s.GFUseHSLuv = !s.GFUseHSLuv;
        admEntrySuite->Check(entry, s.GFUseHSLuv);
        show(item::kHsluvIndicator, s.GFAdjustingColorMode && s.GFUseHSLuv);
        return true;
      }
      default: return false;
    }
  }

  // The commands on the stops: selection, arrangement and colour changes, each one step.
  void actOnStops(int32_t id, bool shift, bool alt) {
    TracewisePreferences& s = p_.preferences;
    std::string text;
    switch (id) {
      case item::kSelectAll:
      case item::kInverse:
      case item::kPrevious:
      case item::kNext:
      case item::kSameColor:
      case item::kSameOpacity:
        topic(id);
        if (id == item::kSelectAll) selectAllStops(edited_, alt);
        if (id == item::kInverse) selectInverseStops(edited_);
        if (id == item::kPrevious) selectPreviousStops(edited_, shift);
        if (id == item::kNext) selectNextStops(edited_, shift);
        if (id == item::kSameColor) selectSameColorStops(edited_);
        if (id == item::kSameOpacity) selectSameOpacityStops(edited_);
        afterSelectionChange();
        return;
      case item::kDistribute: {
        topic(id);
        double easing = 50;
        if (alt) easing = runDistributeEasing();
        text = distributeStops(edited_, easing, shift);
        break;
      }
      case item::kReverse:
        topic(id);
        text = reverseStops(edited_, sel_);
        break;
      case item::kSnapGrid:
        topic(id);
        text = snapStopsToGrid(edited_, s.GFSnapLocationValue);
        break;
      case item::kCrop:
        topic(id);
        text = cropToSelectedStops(edited_, sel_);
        break;
      case item::kMirror: {
        topic(id);
        MirrorRefusal refusal = MirrorRefusal::None;
        text = mirrorStops(edited_, sel_, refusal);
        if (refusal == MirrorRefusal::TooManyStops && admBasicSuite != nullptr)
          admBasicSuite->MessageAlert(kMirrorLimitAlert);
        break;
      }
      case item::kMoveLeft:
      case item::kMoveRight:
        topic(id);
        text = moveSelectedStops(edited_, sel_, id == item::kMoveRight, s.GFShiftValue, shift);
        break;
      case item::kRotateLeft:
      case item::kRotateRight:
        topic(id);
        text = rotateStopColors(edited_, id == item::kRotateLeft);
        break;
      case item::kRandomize:
        topic(id);
        text = randomizeStopColors(edited_, random_);
        break;
      case item::kAdjust:
        if (!adjustColors(shift, alt, text)) return;
        break;
      default: return;
    }
    commit(text);
  }

  // Adjust (HSL or HSLuv amounts, Alt: preview them on the ramp only): false when nothing is
  // to be committed.
  bool adjustColors(bool shift, bool alt, std::string& text) {
    TracewisePreferences& s = p_.preferences;
    AdjustAmounts amounts{s.GFAdjustHueValue, s.GFAdjustSaturationValue, s.GFAdjustLightnessValue};
    if (!alt && amounts.hue == 0 && amounts.saturation == 0 && amounts.lightness == 0) return false;
    if (!alt) topic(item::kAdjust);
    text = adjustStopColors(edited_, undo_, amounts, alt, shift,
                            pluginbase::colorEnvironment().documentColorModel, s.GFUseHSLuv);
    s.GFAdjustHueValue = amounts.hue;
    s.GFAdjustSaturationValue = amounts.saturation;
    s.GFAdjustLightnessValue = amounts.lightness;
    for (int32_t field : {40, 41, 43, 44, 46, 47}) {
      const int32_t v = field <= 41   ? amounts.hue
                        : field <= 44 ? amounts.saturation
                                      : amounts.lightness;
      if (ADMItemRef f = itemOf(dialog_, field)) admItemSuite->SetIntValue(f, v);
    }
    if (alt) {
      renderRamp();
      invalidate(item::kRamp);
      return false;
    }
    return true;
  }

  // The easing of an Alt-Distribute: 100 minus the dialog's value after OK, 50 (even) after
  // Cancel.
  double runDistributeEasing() {
    const std::optional<double> value =
        runDistributeEasingDialog(p_.pluginRef, p_.preferences.GFDistributeEasingValue);
    if (!value) return 50;
    p_.preferences.GFDistributeEasingValue = *value;
    return 100 - *value;
  }

  // Alt-click on a popup's label steps the popup to its other entry as the user would.
  static ADMBoolean trackLabel(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr || !admItemSuite->IsEnabled(i))
      return admItemSuite->DefaultTrack(i, tracker);
    const int32_t id = admItemSuite->GetID(i);
    const int32_t action = admTrackerSuite->GetAction(tracker);
    if (action == kPointerEnter &&
        (id != item::kSourceLabel || admItemSuite->IsVisible(itemOf(self->dialog_, 3)))) {
      self->infoText_ = "Alt-click to switch the selected menu item.";
      self->showInfoText(true);
    }
    if (action == kPointerLeave) self->showInfoText(false);
    if (admTrackerSuite->GetAction(tracker) == kButtonDown &&
        (admTrackerSuite->GetModifiers(tracker) & kAltHeld) != 0) {
      const int32_t popupId = id == item::kSourceLabel ? item::kSourcePopup
                              : id == item::kTypeLabel ? item::kTypePopup
                                                       : item::kEditingPopup;
      ADMItemRef popup = itemOf(self->dialog_, popupId);
      if (popup != nullptr && admItemSuite->IsVisible(popup) && admItemSuite->GetList(popup)) {
        const int32_t index = pi::selectedEntryIndex(popup);
        pi::selectEntryById(popup, index == 0 ? 2 : 1);
        admItemSuite->SendNotify(popup, pi::kUserChanged);
      }
    }
    return false;
  }

  // Entering a control shows its information text; leaving empties and hides it.
  static ADMBoolean trackInfoTextItem(ADMItemRef i, ADMTrackerRef tracker) {
    admItemSuite->DefaultTrack(i, tracker);
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr) return true;
    const int32_t action = admTrackerSuite->GetAction(tracker);
    if (action == kPointerEnter) {
      const InfoTextEntry e =
          infoTextOnEnter(admItemSuite->GetID(i), self->p_.preferences.GFAdjustingColorMode,
                          self->editor_.shownModel);
      if (e.text != nullptr) self->infoText_ = e.text;
      if (e.show) self->showInfoText(true);
      return e.result;
    }
    if (action == kPointerLeave) {
      self->infoText_.clear();
      self->infoTextId_ = -1;
      self->showInfoText(false);
    }
    return true;
  }

  AdjustAmounts adjustAmounts() const {
    const TracewisePreferences& s = p_.preferences;
    return {s.GFAdjustHueValue, s.GFAdjustSaturationValue, s.GFAdjustLightnessValue};
  }

  // The adjustment shown on the ramp only, from the gradient as it was before.
  void previewOnRamp(const AdjustAmounts& a) {
    edited_ = undo_;
    previewAdjustment(edited_, a, documentColorModel(), p_.preferences.GFUseHSLuv);
    edited_.layoutStopRows();
    renderRamp();
    invalidate(item::kRamp);
  }
  void restoreRamp() {
    edited_ = undo_;
    edited_.layoutStopRows();
    renderRamp();
    invalidate(item::kRamp);
  }

  // Resting on Adjust previews its amounts on the ramp; leaving shows the gradient again.
  static ADMBoolean trackAdjustButton(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    const int32_t action = admTrackerSuite->GetAction(tracker);
    if (self != nullptr && (action == kPointerEnter || action == kPointerLeave)) {
      if (action == kPointerEnter) {
        self->infoText_ = colorSectionInfoText(item::kAdjust);
        self->showInfoText(true);
      } else {
        self->showInfoText(false);
      }
      const AdjustAmounts a = self->adjustAmounts();
      if (a.hue != 0 || a.saturation != 0 || a.lightness != 0) {
        if (action == kPointerEnter) {
          self->undo_ = self->edited_;
          self->previewOnRamp(a);
        } else {
          self->restoreRamp();
        }
      }
    }
    return admItemSuite->DefaultTrack(i, tracker);
  }

  // The amount sliders and their labels: texts, a label press resetting its amount, a
  // slider press keeping the gradient the preview starts from.
  static ADMBoolean trackAdjustSlider(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr) return admItemSuite->DefaultTrack(i, tracker);
    TracewisePreferences& s = self->p_.preferences;
    if (!s.GFAdjustingColorMode) return true;
    const int32_t id = admItemSuite->GetID(i);
    const int32_t action = admTrackerSuite->GetAction(tracker);
    if (action == kPointerEnter) {
      if (const char* text = colorSectionInfoText(id)) self->infoText_ = text;
      self->showInfoText(true);
    } else if (action == kPointerLeave) {
      self->showInfoText(false);
    } else if (action == kButtonDown) {
      if (id == 39 || id == 42 || id == 45) {
        (id == 39   ? s.GFAdjustHueValue
         : id == 42 ? s.GFAdjustSaturationValue
                    : s.GFAdjustLightnessValue) = 0;
        for (int32_t k : {id + 1, id + 2})
          if (ADMItemRef f = itemOf(self->dialog_, k)) admItemSuite->SetIntValue(f, 0);
      } else {
        self->undo_ = self->edited_;
      }
    }
    return admItemSuite->DefaultTrack(i, tracker);
  }

  // Dragging an amount slider previews it with the other two amounts; the release stores
  // it and shows the gradient as it was (Adjust applies it).
  static void notifyAdjustSlider(ADMItemRef i, ADMNotifierRef n) {
    admItemSuite->DefaultNotify(i, n);
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr || self->edited_.stops.empty()) return;
    const int32_t id = admItemSuite->GetID(i);
    const int32_t v = admItemSuite->GetIntValue(i);
    AdjustAmounts a = self->adjustAmounts();
    (id == 40 ? a.hue : id == 43 ? a.saturation : a.lightness) = v;
    if (admNotifierSuite->IsNotifierType(n, "ADM Intermediate Changed Notifier")) {
      if (ADMItemRef f = itemOf(self->dialog_, id + 1)) admItemSuite->SetIntValue(f, v);
      self->previewOnRamp(a);
    } else if (admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) {
      TracewisePreferences& s = self->p_.preferences;
      (id == 40   ? s.GFAdjustHueValue
       : id == 43 ? s.GFAdjustSaturationValue
                  : s.GFAdjustLightnessValue) = v;
      if (ADMItemRef f = itemOf(self->dialog_, id + 1)) admItemSuite->SetIntValue(f, v);
      self->restoreRamp();
    }
  }

  // A press on the colour section's heading switches between Adjust and Set Colors.
  static ADMBoolean trackColorHeading(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self != nullptr) {
      const int32_t action = admTrackerSuite->GetAction(tracker);
      if (action == kPointerEnter) {
        self->infoText_ = colorSectionInfoText(item::kColorHeading);
        self->showInfoText(true);
      } else if (action == kPointerLeave) {
        self->showInfoText(false);
      }
    }
    if (self != nullptr && admTrackerSuite->GetAction(tracker) == kButtonDown) {
      TracewisePreferences& s = self->p_.preferences;
      pluginbase::showHelpTopic(kColorSectionTopic);
      s.GFAdjustingColorMode = !s.GFAdjustingColorMode;
      admItemSuite->SetPictureID(i, s.GFAdjustingColorMode ? 2784 : 2786, nullptr);
      admItemSuite->Invalidate(i);
      self->showColorSection();
      self->updateSwatchScrollButtons();
      self->applyControlStates();
      if (!s.GFAdjustingColorMode) self->setColorModel(self->editor_.shownModel);
      return false;
    }
    return admItemSuite->DefaultTrack(i, tracker);
  }

  // ---- Drawing ----

  // ---- The panel menu ----

  static const HostFlyoutMenuSuite* flyoutMenus() { return QXDM::hostSuites().flyoutMenu; }
  static std::u16string widened(const std::string& text) {
    return std::u16string(text.begin(), text.end());
  }
  static bool documentOpen() {
    int32_t count = 0;
    return sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0;
  }

  // The menu button's press: the entries as the selection and the settings give them, then
  // the default tracking opens the menu.
  static ADMBoolean trackMenuButton(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(admItemSuite->GetDialog(i)));
    if (self != nullptr && admTrackerSuite->GetAction(tracker) == kButtonDown)
      self->updatePanelMenu();
    return admItemSuite->DefaultTrack(i, tracker);
  }

  void updatePanelMenu() {
    HostFlyoutMenuRef menu = dialog_ ? admDialogSuite->GetPanelFlyoutMenu(dialog_) : nullptr;
    if (menu == nullptr || flyoutMenus() == nullptr) return;
    const TracewisePreferences& s = p_.preferences;
    PanelMenuFacts facts;
    facts.documentOpen = documentOpen();
    facts.shift = qxshared::keyDown(VK_SHIFT);
    facts.expandedPockets = s.GFExpandedPocketArea;
    facts.tipDialogSwitchedOff = s.GFGlobalEditingTipDisabled || s.GFSwatchEditingTipDisabled;
    if (facts.documentOpen) {
      std::vector<HostColor> colours;
      const SwatchSuites suites = swatchSuites();
      collectSelectedSwatchColors(suites.libraries, suites.groups, suites.list, colours);
      facts.swatchColors = colours.size();
      collectFillArt(fillArt_);
      facts.fillArt = !fillArt_.empty();
    } else {
      fillArt_.clear();
    }
    stackAlignLeft_ = facts.shift;
    const PanelMenuEntries entries = panelMenuEntries(edited_, facts);
    for (uint32_t id = 1; id <= 8; ++id) {
      const std::u16string text = widened(entries.texts[id]);
      flyoutMenus()->SetItemText(menu, id, text.c_str());
      flyoutMenus()->SetItemEnabled(menu, id, entries.enabled[id] ? 1 : 0);
    }
  }

  static void menuChosen(ADMDialogRef d, int32_t chosen) {
    auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(d));
    HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
    uint32_t id = 0;
    if (self == nullptr || chosen < 1 || !menu || !flyoutMenus() ||
        flyoutMenus()->GetItemIDAt(menu, static_cast<uint32_t>(chosen - 1), &id) != 0)
      return;
    HostBool enabled = 0;
    if (flyoutMenus()->GetItemEnabled(menu, id, &enabled) != 0 || !enabled) return;
    AppContextScope context(self->p_.pluginRef);
    self->handlePanelMenu(id);
  }

  void handlePanelMenu(uint32_t id) {
    TracewisePreferences& s = p_.preferences;
    std::string text;
    if (id == 1)
      text = combineSelectedStops(edited_, sel_, pluginbase::colorEnvironment().documentColorModel);
    else if (id == 2) text = stackSelectedStops(edited_, sel_, stackAlignLeft_);
    else if (id == 3) swatchesToGradient();
    else if (id == 4) artworkFillsToGradient();
    else if (id == 5) buildGradientFromLines();
    else if (id == 6) showAdditionalPocketRows(!s.GFExpandedPocketArea);
    else if (id == 7) s.GFGlobalEditingTipDisabled = s.GFSwatchEditingTipDisabled = false;
    else if (id == 8) runPreferences();
    if (text.empty()) return;
    sel_.selectedMidpoints.clear();
    commit(text);
    applyControlStates();
    syncStopColorEditor();
    renderRamp();
    invalidate(item::kRamp);
  }

  static SwatchSuites swatchSuites() {
    SwatchSuites suites;
    suites.list = sAISwatchList;
    suites.groups = static_cast<const HostSwatchGroupSuite*>(gHeldSuites[kSwatchGroupSlot]);
    suites.libraries = swatchLibraries();
    return suites;
  }
  static void deselectAllArt() {
    if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
  }

  // The swatches selected in the Swatches panel as a gradient swatch.
  void swatchesToGradient() {
    pluginbase::showHelpTopic("twcd3:ea553f7f-f0ae-48d9-95a7-af0d120f77ac");
    deselectAllArt();
    const SwatchSuites suites = swatchSuites();
    std::vector<HostColor> colours;
    collectSelectedSwatchColors(suites.libraries, suites.groups, suites.list, colours);
    if (colours.empty()) return;
    ToGradientSource source;
    source.source = 1;
    source.groups = swatchColorGroups(colours);
    runToGradient(source, "Swatches to Gradient");
  }

  // The fills of the art gathered when the menu opened, the last first.
  void artworkFillsToGradient() {
    pluginbase::showHelpTopic("twcd3:abbdf059-e03d-4864-b371-daa34fb4b3be");
    ToGradientSource source;
    source.source = 2;
    source.groups = artworkFillGroups(
        fillArt_, static_cast<const HostBlendStyleSuite*>(gHeldSuites[kBlendStyleSlot]));
    if (source.groups.empty()) return;
    runToGradient(source, "Artwork Fills to Gradient", true);
  }

  // Two or more selected vertical lines, each a stop at its place; fewer show how.
  void buildGradientFromLines() {
    ToGradientSource source;
    source.source = 3;
    collectGradientLines(static_cast<const HostBlendStyleSuite*>(gHeldSuites[kBlendStyleSlot]),
                         source.lines);
    // A lone line is listed twice by the collection: it is still one line.
    const bool fewer = source.lines.size() < 2 ||
                       (source.lines.size() == 2 && source.lines[0].path == source.lines[1].path);
    if (fewer) {
      Eve::runModalLayout(p_.pluginRef, "GFBuildGradientHelpDLOG", kBuildFromLinesHelpLayout,
                          [](ADMDialogRef) -> ADMErr { return 0; });
      return;
    }
    pluginbase::showHelpTopic("twcd3:96047159-4279-43c3-b6d1-a577dd8116b1");
    GradientSourceGroup group;
    for (const GradientLine& l : source.lines) group.push_back({l.stroke, l.opacity});
    source.groups.push_back(std::move(group));
    runToGradient(source, "Build Gradient From Lines", true);
  }

  // The To Gradient Swatch dialog over the source; once a swatch is made the panel edits its
  // gradient, and the swatch is selected when the host tells of the new swatch.
  void runToGradient(const ToGradientSource& source, const char* undoText,
                     bool deselectOnSave = false) {
    if (sAIGradient == nullptr || sAISwatchList == nullptr) return;
    GradientModel result;
    TracewisePreferences& s = p_.preferences;
    bool reverse = s.GFToGradientReverseOrder, linear = s.GFToGradientLinear;
    auto random = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); };
    HostSwatchRef swatch = nullptr;
    const uint64_t notices = p_.swatchListNotices;
    const bool saved =
        runToGradientSwatchDialog(swatchSuites(), source, result, swatch, reverse, linear,
                                  toGradientLayoutDialogs(p_.pluginRef, source.source), random);
    s.GFToGradientReverseOrder = reverse;
    s.GFToGradientLinear = linear;
    if (!saved) return;
    if (deselectOnSave) deselectAllArt();
    edited_.gradient = result.gradient;
    edited_.type = result.type;
    edited_.stops = result.stops;
    for (GradientStop& st : edited_.stops) toDisplayRGB16(st.color, st.displayColor);
    sel_.refreshStops(edited_);
    sel_.selectedMidpoints.clear();
    edited_.layoutStopRows();
    renderRamp();
    invalidate(item::kRamp);
    pluginbase::setUndoRedoNames(undoText);
    p_.pendingNewSwatch = swatch;
    if (swatch != nullptr && p_.swatchListNotices != notices) {
      if (const HostSwatchLibrariesSuite* libraries = swatchLibraries())
        libraries->SelectSwatch(swatch, 0);
      p_.pendingNewSwatch = nullptr;
    }
  }

  // The preferences dialog: the information text and Alt to add a stop, stored on OK.
  void runPreferences() {
    TracewisePreferences& s = p_.preferences;
    FoundryPreferenceValues values{s.GFDisplayInfoText, s.GFOptionToAddStop};
    if (runFoundryPreferencesDialog(p_.pluginRef, values) != 1) return;
    s.GFDisplayInfoText = values.displayInfoText;
    s.GFOptionToAddStop = values.altToAddStop;
    rampSettings_.altToAddStop = s.GFOptionToAddStop;
    setItemTooltips(!s.GFDisplayInfoText);
    if (!s.GFDisplayInfoText) showInfoText(false);
  }

  // The pocket area two rows higher or lower, everything below it moved with it.
  void showAdditionalPocketRows(bool on) {
    p_.preferences.GFExpandedPocketArea = on;
    if (on && pocketScrollRow_ > maxPocketScrollRow(4)) pocketScrollRow_ = maxPocketScrollRow(4);
    if (dialog_ == nullptr || on == expandedRows_) return;
    expandedRows_ = on;
    const int32_t delta = on ? 52 : -52;
    for (const Row& row : kRows) {
      ADMItemRef i = itemOf(dialog_, row.id);
      if (i == nullptr || (row.id != item::kPockets && (row.id < 10 || row.id > 79))) continue;
      ADMRect r{};
      admItemSuite->GetBoundsRect(i, &r);
      if (row.id != item::kPockets) r.top += delta;
      r.bottom += delta;
      admItemSuite->SetBoundsRect(i, &r);
    }
    ADMRect size{};
    admDialogSuite->GetLocalRect(dialog_, &size);
    size.bottom += delta;
    admDialogSuite->SetLocalRect(dialog_, &size);
    admDialogSuite->Invalidate(dialog_);
  }

  // ---- The pocket area ----

  int32_t pocketRows() const { return p_.preferences.GFExpandedPocketArea ? 4 : 2; }

  static bool hasTransparency(const GradientModel& g) {
    return std::any_of(g.stops.begin(), g.stops.end(),
                       [](const GradientStop& s) { return s.opacity != 1.0; });
  }

  // The backdrop of a pocket whose gradient has transparency: 106 x 22 in squares of 4.
  static void drawPocketBackdrop(ADMDrawerRef drawer, const ADMPoint& at) {
    for (int32_t y = 0; y < 22; y += 4)
      for (int32_t x = 0; x < 106; x += 4) {
        const uint16_t grey = ((x / 4 + y / 4) % 2 == 0) ? 0xFFFF : 0xCCCC;
        const ADMRGBColor c{grey, grey, grey};
        admDrawerSuite->SetRGBColor(drawer, &c);
        const ADMRect square{at.h + x, at.v + y, at.h + std::min(x + 4, 106),
                             at.v + std::min(y + 4, 22)};
        admDrawerSuite->FillRect(drawer, &square);
      }
  }

  static void drawPocketArea(ADMItemRef i, ADMDrawerRef drawer) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    const ADMRect all{0, 0, r.right - r.left, r.bottom - r.top};
    admDrawerSuite->ClearRect(drawer, &all);
    if (self != nullptr) self->pocketDraw(drawer, r.right - r.left);
  }

  void pocketDraw(ADMDrawerRef drawer, int32_t width) {
    const int32_t rows = pocketRows();
    const ADMPoint border{9, 2};
    admDrawerSuite->DrawResPicture(drawer, p_.pluginRef, rows == 4 ? 2050 : 2048, &border);
    GradientPockets* held = heldPockets_ != nullptr ? heldPockets_() : nullptr;
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < 3; ++c) {
        const int32_t k = 3 * (static_cast<int32_t>(pocketScrollRow_) + r) + c;
        if (k < 0 || k >= kPocketAreaPockets) continue;
        const auto at_k = static_cast<size_t>(k);
        const ADMPoint at{36 + 173 * c, 14 + 26 * r};
        const GradientPocket* pocket = held != nullptr ? &held->pockets[at_k] : nullptr;
        const bool filled = pocket != nullptr && pocket->filled;
        if (pocket != nullptr && hasTransparency(pocket->model)) drawPocketBackdrop(drawer, at);
        if (at_k < p_.images.pockets.size()) {
          if (ADMImageRef thumb = p_.images.pockets[at_k][0])
            admDrawerSuite->DrawADMImage(drawer, thumb, &at);
          if (filled && k == hoverPocket_)
            if (ADMImageRef hover = p_.images.pockets[at_k][1])
              admDrawerSuite->DrawADMImage(drawer, hover, &at);
        }
        const ADMPoint store{at.h - 19, at.v - 1}, insert{at.h + 109, at.v - 1};
        admDrawerSuite->DrawResPicture(drawer, p_.pluginRef, edited_.stops.empty() ? 2042 : 2040,
                                       &store);
        admDrawerSuite->DrawResPicture(drawer, p_.pluginRef,
                                       pocketInsertEnabled(edited_, filled) ? 2044 : 2046, &insert);
      }
    const ADMPoint up{width - 27, 4}, down{width - 27, rows == 4 ? 100 : 48};
    admDrawerSuite->DrawResPicture(drawer, p_.pluginRef, pocketScrollRow_ > 0 ? 2810 : 2812, &up);
    admDrawerSuite->DrawResPicture(
        drawer, p_.pluginRef, pocketScrollRow_ == maxPocketScrollRow(rows) ? 2816 : 2814, &down);
  }

  static ADMBoolean trackPocketArea(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr) return admItemSuite->DefaultTrack(i, tracker);
    if (!self->pocketTrack(tracker)) return 0;
    return admItemSuite->DefaultTrack(i, tracker);
  }

  // One event of the pocket area; false when a press ends without the default tracking.
  bool pocketTrack(ADMTrackerRef tracker) {
    const int32_t action = admTrackerSuite->GetAction(tracker);
    const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
    ADMPoint pt{};
    admTrackerSuite->GetPoint(tracker, &pt);
    const int32_t rows = pocketRows();
    const PocketHit hit = hitPocketArea(pt.h, pt.v, pocketScrollRow_, rows);
    previousHoverPocket_ = hoverPocket_;
    hoverPocket_ = -1;
    const bool move = action == 1 || action == -1;
    const bool inGrid = hit.pocket >= 0 && hit.pocket < kPocketAreaPockets;
    if ((move || action == kButtonDown) && !inGrid) {
      infoTextId_ = -1;
      showInfoText(false);
    }
    if (action == kPointerEnter) infoTextId_ = -1;
    if (action == kPointerLeave && previousHoverPocket_ != hoverPocket_) {
      invalidate(item::kPockets);
      infoTextId_ = -1;
      showInfoText(false);
    }
    GradientPockets* held = heldPockets_ != nullptr ? heldPockets_() : nullptr;
    const auto filledAt = [held](int32_t k) {
      return held != nullptr && k >= 0 && k < kPocketAreaPockets &&
             held->pockets[static_cast<size_t>(k)].filled;
    };
    if (move) {
      if (inGrid && hit.part != PocketPart::None && pocketHoverBox(pt, rows))
        hoverPocket_ = hit.pocket;
      if (hoverPocket_ != previousHoverPocket_) invalidate(item::kPockets);
      if (p_.preferences.GFDisplayInfoText) choosePocketTip(hit, inGrid, filledAt(hit.pocket));
      return true;
    }
    if (action != kButtonDown) return true;
    const bool shift = (mods & 0x20) != 0, alt = (mods & kAltHeld) != 0;
    std::array<bool, kPocketAreaPockets> filled{};
    for (int32_t k = 0; k < kPocketAreaPockets; ++k) filled[static_cast<size_t>(k)] = filledAt(k);
    if (hit.up || hit.down) {
      pocketScrollRow_ = hit.up ? scrollPocketsUp(pocketScrollRow_, rows, shift, alt, filled)
                                : scrollPocketsDown(pocketScrollRow_, rows, shift, alt, filled);
      invalidate(item::kPockets);
      return true;
    }
    if (!inGrid || held == nullptr) return true;
    return pocketPress(*held, hit, shift, alt);
  }

  // The hover box of the cell under `pt` (h 16..161, o 1..27 in cell points).
  static bool pocketHoverBox(const ADMPoint& pt, int32_t rows) {
    const int32_t c = std::min(std::max(pt.h / 173, 0), 2);
    const int32_t r = std::min((pt.v - 12) / 26, rows - 1);
    const int32_t h = pt.h - 173 * c, o = pt.v - 12 - 26 * r;
    return h >= 16 && h <= 161 && o >= 1 && o <= 27;
  }

  void choosePocketTip(const PocketHit& hit, bool inGrid, bool filled) {
    static const char* const kPocketTips[] = {
        "Copies the active gradient to the pocket area (Alt-click to bypass the warning "
        "message when overwriting an existing gradient).",
        "Inserts the pocket gradient into the selected stops of the active gradient "
        "(Shift-click to save the pocket gradient to a gradient swatch).",
        "Shift-click to delete this pocket gradient.",
        "Scrolls the pocket list upwards (Alt-click to scroll to the first occupied pocket).",
        "Scrolls the pocket list downwards (Alt-click to scroll to the last occupied pocket).",
    };
    int32_t id = -1;
    if (hit.up) id = 3;
    else if (hit.down) id = 4;
    else if (!inGrid) return;
    else if (hit.part == PocketPart::Store) id = 0;
    else if (hit.part == PocketPart::Insert) id = 1;
    else if (hit.part == PocketPart::Thumbnail && filled) id = 2;
    if (id < 0) {
      infoTextId_ = -1;
      showInfoText(false);
      return;
    }
    if (id == infoTextId_) return;
    infoTextId_ = id;
    infoText_ = kPocketTips[id];
    showInfoText(true);
  }

  // A press on a pocket: store, insert (Shift: as a swatch) or delete (Shift on the
  // thumbnail). False when the press ends without the default tracking.
  bool pocketPress(GradientPockets& held, const PocketHit& hit, bool shift, bool alt) {
    GradientPocket& pocket = held.pockets[static_cast<size_t>(hit.pocket)];
    if (hit.part == PocketPart::Store && !edited_.stops.empty()) {
      pluginbase::showHelpTopic("twcd3:eafbc211-a27a-469c-a06a-5df78795c958");
      if (pocket.filled && !alt && runOverwritePocket() != 1) return true;
      pocket.model = edited_;
      // A pocket outlives the document: it keeps no reference to the document's gradient.
      pocket.model.gradient = nullptr;
      for (GradientStop& s : pocket.model.stops) {
        s.selected = s.wasSelected = false;
        s.midPointSelected = s.midPointWasSelected = false;
      }
      pocket.filled = true;
      pocketsChanged(held);
      return true;
    }
    if (hit.part == PocketPart::Insert && pocket.filled &&
        (!edited_.stops.empty() || (shift && documentOpen()))) {
      if (shift) {
        savePocketAsSwatch(pocket.model);
        return true;
      }
      return insertFromPocket(pocket.model);
    }
    if (hit.part == PocketPart::Thumbnail && pocket.filled && shift) {
      pocket.model = GradientModel();
      pocket.filled = false;
      pocketsChanged(held);
    }
    return true;
  }

  // After a store or a delete: the thumbnails rebuilt, the area redrawn, the file written
  // (a failure is announced; the pockets are written again at shut-down).
  void pocketsChanged(GradientPockets& held) {
    if (held.redraw) held.redraw();
    invalidate(item::kPockets);
    held.markChanged();
    held.save();
  }

  // Shift on the insert button: a copy of the pocket's gradient, its process colours in the
  // document's model, saved as a gradient swatch after its name is asked.
  void savePocketAsSwatch(const GradientModel& pocketModel) {
    if (sAIGradient == nullptr || sAISwatchList == nullptr) return;
    AppContextScope context(p_.pluginRef);
    readDocumentColorModel();
    GradientModel copy = pocketModel;
    copy.gradient = nullptr;
    bringPocketColorsToModel(copy, documentColorModel());
    HostSwatchRef swatch = nullptr;
    if (saveGradientAsSwatch(swatchSuites(), copy, swatch, swatchSaveLayoutDialogs(p_.pluginRef)) ==
        1)
      pluginbase::setUndoRedoNames("Create Gradient Swatch");
  }

  int32_t runOverwritePocket() {
    return Eve::runModalLayout(p_.pluginRef, "GF Overwrite Pocket", kOverwritePocketLayout,
                               [](ADMDialogRef d) -> ADMErr {
                                 if (ADMItemRef t = admDialogSuite->GetItem(d, 4))
                                   admItemSuite->SetText(t, "Alt-click to bypass this dialog.");
                                 return 0;
                               });
  }

  // The pocket's gradient into the edited one; false when nothing was done.
  bool insertFromPocket(const GradientModel& pocketModel) {
    const PocketInsert result = insertPocketGradient(edited_, pocketModel, sel_);
    if (result == PocketInsert::Ignored) return false;
    if (result == PocketInsert::TooManyStops) {
      admBasicSuite->MessageAlert(kPocketInsertLimitAlert);
      return false;
    }
    AppContextScope context(p_.pluginRef);
    shareNamedCustomColors(edited_, [](ColorRecord& c) { c.resolveCustomColor(); });
    for (GradientStop& s : edited_.stops) toDisplayRGB16(s.color, s.displayColor);
    sel_.selectedMidpoints.clear();
    edited_.layoutStopRows();
    renderRamp();
    invalidate(item::kRamp);
    syncStopColorEditor();
    applyControlStates();
    commit("Modify Gradient");
    return true;
  }

 public:
  // The pockets' stop colours brought up to date with the document: custom colours looked
  // up again by name; with `reconvert` the process colours converted to the document's
  // model too. Every pocket is covered.
  // The document's swatches, colour model or custom colours changed: the swatch strip is
  // rebuilt and the stop colour editor (values, rows and the strip's highlight) reloaded.
  void reloadColors() {
    if (!shown() || previewInProgress_) return;
    AppContextScope context(p_.pluginRef);
    readDocumentColorModel();
    rebuildSwatchGrid();
    updateSwatchScrollButtons();
    syncStopColorEditor();
    invalidate(52);
  }

  void showPanel(bool on) {
    if (dialog_ != nullptr) admDialogSuite->Show(dialog_, on);
  }

  // A new interface brightness: the icon, the snap ticks, every pocket's thumbnail (all
  // sixty, whichever rows are shown), the ramp and the swatch strip in the new theme.
  void refreshGradientFoundryImages() {
    if (dialog_ == nullptr) return;
    pi::setPanelIconPicture(dialog_,
                            p_.suiteSettings.panelBanners ? kIconWithBanner : kIconWithoutBanner);
    drawnTickStep_ = -1;
    refreshSnapTicks();
    if (GradientPockets* held = heldPockets_ != nullptr ? heldPockets_() : nullptr)
      if (held->redraw) held->redraw();
    invalidate(item::kPockets);
    renderRamp();
    invalidate(item::kRamp);
    invalidate(52);
  }

  void refreshPocketColors(bool reconvert) {
    GradientPockets* held = heldPockets_ != nullptr ? heldPockets_() : nullptr;
    if (held == nullptr) return;
    readDocumentColorModel();
    const bool rgb = pluginbase::colorEnvironment().documentColorModel == 1;
    bool changed = false;
    for (GradientPocket& pocket : held->pockets) {
      if (pocket.model.stops.empty()) continue;
      for (GradientStop& s : pocket.model.stops) {
        if (s.color.hasCustomColor() && s.color.findMatchingSwatch()) changed = true;
        if (reconvert && !s.color.hasCustomColor()) {
          if (rgb) s.color.toRGB();
          else s.color.toCMYK();
          s.color.updateLabel();
        }
        toDisplayRGB16(s.color, s.displayColor);
      }
    }
    if (changed || reconvert) {
      if (held->redraw) held->redraw();
      if (dialog_ != nullptr) invalidate(item::kPockets);
    }
  }

  // A new current document or view: the pockets converted when its colour model differs
  // from the one they were last brought to.
  void documentMaybeChanged() {
    int16_t model = 0;
    if (sAIDocument == nullptr || sAIDocument->GetDocumentColorModel(&model) != 0) return;
    if (model == pocketColorModel_) return;
    pocketColorModel_ = model;
    refreshPocketColors(true);
  }

  // Pocket k scrolled into view, the area redrawn.
  void revealPocket(int32_t k) {
    pocketScrollRow_ = ensurePocketVisible(k, pocketScrollRow_, pocketRows());
    if (dialog_ != nullptr) invalidate(item::kPockets);
  }

  static GradientPockets* (*heldPockets_)();

 private:
  // ---- The ramp editor ----

  static ADMBoolean trackRamp(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr || (self->edited_.stops.empty() && self->ramp_.mode() == 0))
      return admItemSuite->DefaultTrack(i, tracker);
    AppContextScope context(self->p_.pluginRef);
    self->rampTrack(i, tracker);
    return 1;
  }

  static uint32_t rampKeys(uint32_t mods) {
    uint32_t keys = 0;
    if ((mods & 0x20) != 0) keys |= rampkey::kShift;
    if ((mods & 0x40) != 0) keys |= rampkey::kCtrl;
    if ((mods & kAltHeld) != 0) keys |= rampkey::kAlt;
    if ((mods & 0x200) != 0) keys |= rampkey::kSpace;
    return keys;
  }

  void rampTrack(ADMItemRef ramp, ADMTrackerRef tracker) {
    const TracewisePreferences& s = p_.preferences;
    rampSettings_.altToAddStop = s.GFOptionToAddStop;
    rampSettings_.snapLocations = s.GFSnapLocations;
    rampSettings_.snapLocationValue = s.GFSnapLocationValue;
    rampSettings_.snapToCenters = s.GFSnapToCenters;
    rampSettings_.livePreview = livePreview();
    const int32_t action = admTrackerSuite->GetAction(tracker);
    uint32_t keys = rampKeys(admTrackerSuite->GetModifiers(tracker));
    ADMPoint pt{};
    admTrackerSuite->GetPoint(tracker, &pt);
    const RampPoint at{pt.h, pt.v};
    RampFeedback f;
    switch (action) {
      case kPointerEnter: f = ramp_.enter(); break;
      case kPointerLeave: f = ramp_.leave(); break;
      case -1: f = ramp_.hover(at, keys); break;
      case 1: f = ramp_.drag(at, keys); break;
      case kButtonDown:
        // A press while a gesture is still open: the open one never saw its release.
        if (ramp_.mode() != 0) applyRampFeedback(ramp, ramp_.abort());
        f = ramp_.press(at, keys, [](const GradientModel& g, double percent, ColorRecord& out) {
          HostColor colour{};
          if (!hostColorAt(g, percent, colour)) return false;
          out.assignFromAIColor(colour);
          return true;
        });
        break;
      case -2: f = ramp_.release(at, keys, [this](ColorRecord& c) { return pickColor(c); }); break;
      default: {
        const int32_t k = action < 0 ? -action : action;
        const uint32_t bit = k == 5   ? rampkey::kShift
                             : k == 6 ? rampkey::kCtrl
                             : k == 7 ? rampkey::kAlt
                             : k == 9 ? rampkey::kSpace
                                      : 0;
        if (bit == 0) break;
        keys = action > 0 ? keys | bit : keys & ~bit;
        f = ramp_.keysChanged(keys ^ bit, keys);
        break;
      }
    }
    applyRampFeedback(ramp, f);
    if (action == -2) finishRampGesture(f);
  }

  void applyRampFeedback(ADMItemRef ramp, const RampFeedback& f) {
    if (f.cursor != 0 && ramp != nullptr) admItemSuite->SetCursorID(ramp, p_.pluginRef, f.cursor);
    if (const char* tip = f.tip != infoTextId_ ? tracewise::ramp::rampTipText(f.tip) : nullptr) {
      infoTextId_ = f.tip;
      infoText_ = tip;
    }
    if (f.tip >= 0) showInfoText(true);
    if (f.hideTip) {
      infoTextId_ = -1;
      showInfoText(false);
    }
    if (!f.helpTopic.empty()) pluginbase::showHelpTopic(f.helpTopic.c_str());
    if (f.fieldsEnabled == 0) {
      for (int32_t id :
           {item::kLocationLabel, item::kLocation, item::kOpacityLabel, item::kOpacity})
        enable(id, false);
      setText(item::kLocation, "");
      setText(item::kOpacity, "");
    } else if (f.fieldsEnabled == 1) {
      enable(item::kLocationLabel, true);
      enable(item::kLocation, true);
      if (ADMItemRef i = itemOf(dialog_, item::kLocation))
        admItemSuite->SetFloatValue(i, static_cast<float>(f.location));
      if (f.opacity >= 0) {
        enable(item::kOpacityLabel, true);
        enable(item::kOpacity, true);
        if (ADMItemRef i = itemOf(dialog_, item::kOpacity))
          admItemSuite->SetFloatValue(i, static_cast<float>(f.opacity));
      } else {
        enable(item::kOpacityLabel, false);
        enable(item::kOpacity, false);
      }
    }
    if (f.changed) {
      renderRamp();
      invalidate(item::kRamp);
    }
    if (f.preview) previewInDocument();
    // The panel follows the document again as soon as the gesture is over.
    previewInProgress_ = ramp_.previewInProgress();
    refreshRampOverlays();
  }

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
  ADMImageRef panelImage(size_t index) const {
    return index < p_.images.foundry.size() ? p_.images.foundry[index] : nullptr;
  }
  static bool darkInterface() {
    const auto* theme = static_cast<const HostThemeSuite*>(gHeldSuites[kThemeSlot]);
    return theme != nullptr && theme->IsDarkUI() != 0;
  }

  void refreshRampOverlays() {
    ramp::SnapState snap;
    for (const RampGap& gap : ramp_.allStopCentres())
      snap.allGaps.push_back({gap.left, gap.centre, gap.right});
    for (const RampGap& gap : ramp_.snapCentres())
      snap.unselectedGaps.push_back({gap.left, gap.centre, gap.right});
    snap.allSnapped = ramp_.mode() != 0 ? ramp_.snappedAllStopCentre() : -1;
    snap.unselectedSnapped = ramp_.mode() != 0 ? ramp_.snappedCentre() : -1;
    const int snapped = snap.allSnapped >= 0 ? snap.allSnapped : 1000 + snap.unselectedSnapped;
    if (snapped != drawnSnap_) {
      drawnSnap_ = snapped;
      drawIntoImage(kSnapGuideImage,
                    [&snap](const ImagePixels& px) { ramp::drawSnapIndicator(px, snap); });
      invalidate(item::kRamp);
    }
    if (ramp_.mode() == 6) {
      const RampRect& m = ramp_.marquee();
      const ramp::Rect rect{m.left + 20, m.top + 23, m.right + 20, m.bottom + 23};
      const bool dark = darkInterface();
      drawIntoImage(kMarqueeImage, [rect, dark](const ImagePixels& px) {
        ramp::drawMarqueeImage(px, rect, dark);
      });
      invalidate(item::kRamp);
    }
  }

  void refreshSnapTicks() {
    const auto step = static_cast<int32_t>(p_.preferences.GFSnapLocationValue / 10);
    const bool dark = darkInterface();
    if (step == drawnTickStep_ && dark == drawnTicksDark_) return;
    drawnTickStep_ = step;
    drawnTicksDark_ = dark;
    drawIntoImage(kSnapTicksImage,
                  [step, dark](const ImagePixels& px) { ramp::drawSnapTicks(px, step, dark); });
  }

  // The release: one named step when the gesture changed the gradient, else the panel's
  // controls brought up to date with the selection it left.
  void finishRampGesture(const RampFeedback& f) {
    previewInProgress_ = false;
    sel_.refreshStops(edited_);
    edited_.selectedMidPointIndices(sel_.selectedMidpoints);
    if (f.commit) {
      commit("Modify Gradient");
    } else {
      renderRamp();
      invalidate(item::kPockets);
      invalidate(item::kRamp);
    }
    applyControlStates();
    syncStopColorEditor();
    if (f.releaseStates) {
      enable(item::kReverse, f.reverseEnabled);
      enable(item::kRotateLeft, f.rotateEnabled);
      enable(item::kRotateRight, f.rotateEnabled);
    }
  }

  // The host's colour picker on a stop's colour; an RGB answer in whole 1/255 steps.
  static bool pickColor(ColorRecord& colour) {
    PaintStyle paint;
    if (!paint) return false;
    HostColor shown{};
    colour.toAIColor(shown, false);
    if (paint->DisplayColorPicker(&shown) == 0) return false;
    ColorRecord picked;
    picked.assignFromAIColor(shown);
    if (picked.isRGB()) {
      for (int k = 0; k < 3; ++k)
        picked.setComponent(k, std::round(picked.component(k) * 255) / 255);
      picked.markNotComputed();
    }
    colour = picked;
    return true;
  }

  // The gradient across the ramp's 500 pixels, worked once per change.
  void renderRamp() {
    rampColumns_.assign(edited_.stops.empty() ? 0 : 500, {});
    rampOpacity_.assign(rampColumns_.size(), 1.0);
    for (size_t x = 0; x < rampColumns_.size(); ++x) {
      uint16_t rgb[3];
      const double t = (static_cast<double>(x) + 0.5) / 500;
      edited_.displayColorAt(t, rgb);
      rampColumns_[x] = {rgb[0], rgb[1], rgb[2]};
      rampOpacity_[x] = std::clamp(edited_.opacityAt(t), 0.0, 1.0);
    }
  }

  // The ramp's checkerboard (squares of 4, white and light grey) as 16-bit grey at a pixel
  // of the ramp.
  static uint16_t rampCheckerGrey(int32_t x, int32_t y) {
    return ((x / 4 + y / 4) % 2 == 0) ? 0xFFFF : 0xCCCC;
  }

  // The ramp over its checkerboard: each column's colour laid over the checker square it
  // crosses at its opacity, one rectangle a column and square.
  void drawRampOverCheckerboard(ADMDrawerRef drawer) const {
    for (size_t col = 0; col < rampColumns_.size(); ++col) {
      const auto x = static_cast<int32_t>(col);
      const double a = rampOpacity_[col];
      for (int32_t y = 0; y < 20; y += 4) {
        const double under = rampCheckerGrey(x, y);
        const auto over = [&](uint16_t c) {
          return static_cast<uint16_t>(std::lround(a * c + (1 - a) * under));
        };
        const auto& c = rampColumns_[col];
        const ADMRGBColor colour{over(c[0]), over(c[1]), over(c[2])};
        admDrawerSuite->SetRGBColor(drawer, &colour);
        const ADMRect piece{20 + x, 23 + y, 21 + x, 23 + std::min(y + 4, 20)};
        admDrawerSuite->FillRect(drawer, &piece);
      }
    }
  }

  static void drawRamp(ADMItemRef i, ADMDrawerRef drawer) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    const ADMRect all{0, 0, r.right - r.left, r.bottom - r.top};
    admDrawerSuite->ClearRect(drawer, &all);
    if (self == nullptr) return;
    const GradientModel& g = self->edited_;
    if (g.stops.empty()) {
      if (!self->scan_.fillGradient.stops.empty() || !self->scan_.strokeGradient.stops.empty()) {
        const ADMPoint at{174, 45};
        admDrawerSuite->DrawResPicture(drawer, self->p_.pluginRef, 2052, &at);
      }
      return;
    }
    const ADMRGBColor frame{0x1A1A, 0x1A1A, 0x1A1A};
    admDrawerSuite->SetRGBColor(drawer, &frame);
    const ADMRect frameRect{19, 22, 521, 44};
    admDrawerSuite->FillRect(drawer, &frameRect);
    // Stops that are not opaque show the checkerboard through the ramp.
    if (hasTransparency(g)) {
      self->drawRampOverCheckerboard(drawer);
    } else {
      for (size_t x = 0; x < self->rampColumns_.size(); ++x) {
        const auto& c = self->rampColumns_[x];
        const ADMRGBColor colour{c[0], c[1], c[2]};
        admDrawerSuite->SetRGBColor(drawer, &colour);
        const ADMRect column{20 + static_cast<int32_t>(x), 23, 21 + static_cast<int32_t>(x), 43};
        admDrawerSuite->FillRect(drawer, &column);
      }
    }
    for (size_t j = 0; j + 1 < g.stops.size(); ++j) {
      const double a = g.stops[j].rampPoint, bb = g.stops[j + 1].rampPoint;
      const auto x = static_cast<int32_t>(
          16 + ((bb / 1000 - a / 1000) * (g.stops[j].midPoint / 1000) + a / 1000) * 500);
      const ADMPoint at{x, 15};
      admDrawerSuite->DrawResPicture(drawer, self->p_.pluginRef,
                                     g.stops[j].midPointSelected ? 2778 : 2776, &at);
    }
    if (self->p_.preferences.GFSnapLocations) {
      self->refreshSnapTicks();
      if (ADMImageRef ticks = self->panelImage(kSnapTicksImage)) {
        const ADMPoint at{19, 44};
        admDrawerSuite->DrawADMImage(drawer, ticks, &at);
      }
    }
    if (ADMImageRef guide = self->panelImage(kSnapGuideImage)) {
      const ADMPoint at{19, 55};
      admDrawerSuite->DrawADMImage(drawer, guide, &at);
    }
    for (const GradientStop& s : g.stops) {
      const auto x = static_cast<int32_t>(20 + std::floor(s.rampPoint / 1000 * 500 + 0.5) - 7);
      const int32_t y = 44 + s.rowOffset;
      const ADMRGBColor edge =
          s.selected ? ADMRGBColor{0, 0, 0} : ADMRGBColor{0x8080, 0x8080, 0x8080};
      admDrawerSuite->SetRGBColor(drawer, &edge);
      const ADMRect outer{x, y, x + 13, y + 21};
      admDrawerSuite->FillRect(drawer, &outer);
      const ADMRGBColor fillColour{s.displayColor[0], s.displayColor[1], s.displayColor[2]};
      admDrawerSuite->SetRGBColor(drawer, &fillColour);
      const ADMRect inner{x + 2, y + 8, x + 11, y + 19};
      admDrawerSuite->FillRect(drawer, &inner);
    }
    if (self->ramp_.mode() == 6) {
      if (ADMImageRef marquee = self->panelImage(kMarqueeImage)) {
        const ADMPoint at{0, 0};
        admDrawerSuite->DrawADMImage(drawer, marquee, &at);
      }
    } else if (self->dragChipShown_) {
      self->drawDragChip(drawer);
    }
  }

  static void drawInfoText(ADMItemRef i, ADMDrawerRef drawer) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    const ADMRect all{0, 0, r.right - r.left, r.bottom - r.top};
    admDrawerSuite->ClearRect(drawer, &all);
    if (self == nullptr) return;
    ADMRGBColor c{};
    infoTextColour(c);
    admDrawerSuite->SetRGBColor(drawer, &c);
    admDrawerSuite->DrawTextInABox(drawer, &all, self->infoText_.c_str());  // wrapped
  }

 public:
  // The theme's panel text colour a fifth of the way towards the panel: times 0.8, plus 0.2
  // on a light interface.
  static void infoTextColour(ADMRGBColor& out) {
    const auto* theme = static_cast<const HostThemeSuite*>(gHeldSuites[kThemeSlot]);
    HostThemeColor text{1, 0, 0, 0};
    bool light = true;
    if (theme != nullptr) {
      theme->GetUIComponentColor(1, 1, &text);
      light = theme->IsDarkUI() == 0;
    }
    auto component = [light](double v) {
      double w = v * static_cast<double>(0.8f) + (light ? static_cast<double>(0.2f) : 0.0);
      w = std::clamp(w, 0.0, 1.0);
      return static_cast<uint16_t>(w * 65535);
    };
    out = {component(text.red), component(text.green), component(text.blue)};
  }

  static void visibility(ADMDialogRef d, ADMBoolean shownNow) {
    auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return;
    if (shownNow) self->follow();
    else if (self->ramp_.mode() != 0) self->applyRampFeedback(nullptr, self->ramp_.abort());
  }

  // The information text box: shown with the current text while the text is on.
  void showInfoText(bool on) {
    const bool display = p_.preferences.GFDisplayInfoText;
    setText(item::kInfoText, infoText_);
    show(item::kInfoIcon, display && on);
    show(item::kInfoText, display && on);
    invalidate(item::kInfoText);
  }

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

GradientPockets* (*Panel::heldPockets_)() = nullptr;
std::weak_ptr<Panel> madePanel;

}  // namespace

void linkFoundryPockets(GradientPockets* (*held)()) { Panel::heldPockets_ = held; }

void revealFoundryPocket(int32_t k) {
  if (const std::shared_ptr<Panel> panel = madePanel.lock()) panel->revealPocket(k);
}

int32_t gradientFoundryPanelHeight(bool banners, bool expandedPockets) {
  return 518 - (banners ? 0 : 16) - (expandedPockets ? 0 : 52);
}

void installGradientFoundry(TracewiseNeoPlugin& plugin) {
  auto panel = std::make_shared<Panel>(plugin);
  madePanel = panel;
  for (pluginbase::PanelRow& row : plugin.panels)
    if (pluginbase::sameName(row.name, kPanelName))
      row.build = [panel](ADMDialogRef d) { return panel->build(d); };
  struct Reaction {
    const char* type;
    void (*react)(Panel&);
  };
  static const Reaction kReactions[] = {
      {"AI Art Selection Changed Notifier", [](Panel& p) { p.follow(); }},
      {"AI Art Properties Changed Notifier", [](Panel& p) { p.follow(); }},
      {"AI Paint Style Fill Stroke Changed Notifier", [](Panel& p) { p.follow(); }},
      {"AI Doc Swatches Selection Changed Notifier", [](Panel& p) { p.follow(); }},
      {"AI Document Changed Notifier",
       [](Panel& p) {
         p.documentMaybeChanged();
         p.follow();
       }},
      {"AI Document View Changed Notifier", [](Panel& p) { p.documentMaybeChanged(); }},
      {"AI Document Color Model Changed Notifier",
       [](Panel& p) {
         p.refreshPocketColors(true);
         p.reloadColors();
       }},
      {"AI UI Brightness Changed Notifier", [](Panel& p) { p.refreshGradientFoundryImages(); }},
      {"AI Swatch List Changed Notifier", [](Panel& p) { p.reloadColors(); }},
      {"AI Swatch List Changed Internally Notifier", [](Panel& p) { p.reloadColors(); }},
      {"AI Art Custom Color Changed Notifier",
       [](Panel& p) {
         p.refreshPocketColors(false);
         p.reloadColors();
       }},
      {"AI Command Notifier: After Undo",
       [](Panel& p) {
         p.reloadEditedGradient();
         p.follow();
       }},
  };
  // "Show All" (a non-zero number) and "Hide All" (no data) of the suite's Window menu.
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    if (pluginbase::sameName(n.type, "Brivel Show All Panels Notifier"))
      n.react = [before = std::move(n.react), panel](const HostNotifierMessage& m) {
        if (before) before(m);
        panel->showPanel(m.notifyData != nullptr &&
                         *static_cast<const int32_t*>(m.notifyData) != 0);
      };
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    for (const Reaction& r : kReactions)
      if (pluginbase::sameName(n.type, r.type))
        n.react = [before = std::move(n.react), panel,
                   react = r.react](const HostNotifierMessage& m) {
          if (before) before(m);
          react(*panel);
        };
}

}  // namespace tracewise
