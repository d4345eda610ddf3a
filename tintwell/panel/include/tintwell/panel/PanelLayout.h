// The Tintwell panel's items and their places: the banner row, the four effect buttons,
// the apply-to row and the eight adjuster sections, each section placed below the shown
// ones before it. Worked out apart from the dialog manager, so that a fresh build and a
// re-layout after a section was switched put every item in the same place.
#pragma once

#include <cstdint>
#include <span>

#include "QXDM/ADMTypes.h"

namespace tintwell {

// The panel's sections from the top; the banner row exists only with banners.
enum class PanelSection : int32_t {
  Banner,
  EffectButtons,
  ApplyTo,
  BrightnessContrast,
  HueSaturation,
  Exposure,
  TemperatureTint,
  ShiftToColor,
  Invert,
  Desaturate,
  PrepressCorrect,
};
inline constexpr int32_t kPanelSectionCount = 11;
// The eight adjuster sections, in panel order.
inline constexpr PanelSection kAdjusterSections[] = {
    PanelSection::BrightnessContrast, PanelSection::HueSaturation,  PanelSection::Exposure,
    PanelSection::TemperatureTint,    PanelSection::ShiftToColor,   PanelSection::Invert,
    PanelSection::Desaturate,         PanelSection::PrepressCorrect};

// What shapes the panel: the banner row (and its help button) and the sections shown.
struct PanelFlags {
  bool banners = true;
  bool helpButtons = true;
  // Indexed by PanelSection; the banner and effect-button entries are not read.
  bool shown[kPanelSectionCount] = {true, true, true, true, true, true,
                                    true, true, true, true, true};
  bool& operator[](PanelSection s) { return shown[static_cast<int32_t>(s)]; }
  bool operator[](PanelSection s) const {
    if (s == PanelSection::Banner) return banners;
    if (s == PanelSection::EffectButtons) return true;
    return shown[static_cast<int32_t>(s)];
  }
};

inline constexpr int32_t kTintwellPanelWidth = 240;
inline constexpr int32_t kTintwellPanelId = 16001;

// A section's own height (the items' layout; the last section adds one in the panel's).
int32_t sectionHeight(PanelSection section);
// Where the section starts for these flags (a hidden section starts where the next one
// would, and takes no height).
int32_t sectionTop(const PanelFlags& flags, PanelSection section);
int32_t tintwellPanelHeight(const PanelFlags& flags);
// The top of the tip bubble, over the topmost shown section.
int32_t tipBubbleTop(const PanelFlags& flags);

enum class PanelItemKind : int32_t {
  PictureButton,
  PictureStatic,
  TextStatic,
  CheckBox,
  Frame,
  Slider,
  RealSlider,
  Popup,
  UserItem,
};

// One item of the item table: its rectangle is relative to its section's top.
struct PanelItemSpec {
  int32_t id;
  PanelItemKind kind;
  PanelSection section;
  ADMRect rect;
  int32_t picture = 0, disabledPicture = 0;
  const char* text = nullptr;
  const char* tip = nullptr;
  float minimum = 0, maximum = 0;
  bool initiallyShown = true;
};

// The dialog manager's type name of a kind.
const char* itemTypeName(PanelItemKind kind);

// Items 1 to 75 in creation order (the banner row and the tip bubble are apart).
std::span<const PanelItemSpec> panelItemTable();
// The item's spec; null for an id the table lacks.
const PanelItemSpec* panelItemSpec(int32_t id);
// The item's rectangle in the panel for these flags.
ADMRect placedItemRect(const PanelItemSpec& spec, const PanelFlags& flags);
// The tip bubble's rectangle.
ADMRect tipBubbleRect(const PanelFlags& flags);
// The suspended notice's rectangle: the top row's, the panel's width.
ADMRect suspendedNoticeRect(const PanelFlags& flags);
// The notice's text.
inline constexpr const char* kSuspendedNoticeText = "Needs QX Hub: every control is off";

// Items by role.
namespace tpitem {
inline constexpr int32_t kLevels = 1, kCurves = 2, kDuotone = 3, kHalftone = 4;
inline constexpr int32_t kTopRowIndicator = 9;
inline constexpr int32_t kApplyFill = 12, kApplyStroke = 13, kApplyText = 14;
inline constexpr int32_t kBrightness = 18, kContrast = 20, kHue = 26, kSaturation = 28,
                         kLightness = 30, kExposure = 36, kTemperature = 43, kTint = 46,
                         kShiftSwatch = 51, kShiftAmount = 52, kInvert = 57, kInvertAppearance = 58,
                         kDesaturate = 63, kGrayTone = 64, kRemoveOverprintWhite = 69,
                         kOverprintPureBlack = 70, kOverprintMinimum = 71, kOverprintTextOnly = 72,
                         kAllLayers = 73;
inline constexpr int32_t kTipBubble = 76;
// The notice over the top row while the product is suspended (the core plug-in missing).
inline constexpr int32_t kSuspendedNotice = 77;
inline constexpr int32_t kBanner = 99, kHelpButton = 100;
inline constexpr int32_t kFlyout = -5;
}  // namespace tpitem

// One adjuster section's items and its effect type.
struct SectionItems {
  PanelSection section;
  int32_t effectIndex;
  int32_t separator, icon, firstControl, lastControl, removeButton, indicator;
};
std::span<const SectionItems> sectionItems();
// The section an item belongs to; null for items of no adjuster section.
const SectionItems* sectionOfItem(int32_t id);

}  // namespace tintwell
