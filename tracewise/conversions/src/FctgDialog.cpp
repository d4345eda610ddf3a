/*
 * Runs two modal dialogs: the Flat Color to Gradient settings dialog and the list that manages its
 * named settings. Initialisation copies the current settings into a working copy, creates the
 * items from a table of rows and attaches the callbacks. The callbacks write edits into the
 * working copy and render the preview again, and OK copies the result back to the current
 * settings. State for one run sits on the stack of the run function and reaches the callbacks
 * through the dialog's user data, so it must outlive the modal loop. The managing dialog only
 * marks entries as deleted or renamed; the files change after it closes with OK.
 */
#include "tracewise/conversions/FctgDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "QXDM/ADMSuites.h"
#include "QXDM/Picture.h"
#include "eve/Layout.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "tracewise/conversions/FctgDialogRules.h"
#include "tracewise/conversions/FlatColorConversion.h"
#include "tracewise/conversions/NamedSettings.h"
#include "tracewise/conversions/SettingsDialogs.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/ArtStyles.h"
#include "tracewise/toolbase/PanelOperations.h"

namespace tracewise {

namespace {

namespace pi = qxshared::panelitems;
using namespace fctgitem;

constexpr const char* kSection = "Tracewise";
constexpr const char* kPositionKey = "GRFCTGDlgPos";
// Stands for "no stored position": the opening code puts it in both coordinates before reading the
// preference and again when the read fails, and then leaves the dialog where it was placed.
constexpr double kNoPosition = 99999;
constexpr int32_t kLayout = 16110, kManageLayout = 16115;
constexpr const char* kHelpTopic = "twcd3:d03c9766-1812-4a76-b5c1-3e6d2104e6c9";
constexpr const char* kProductIdentifier = "com.brivelgraphics.tracewise";
// The two notifier types split the work: notifyItem acts on this one, and notifySlider acts on the
// intermediate one, so a slider updates the preview while it is being dragged.
constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kIntermediateChanged = "ADM Intermediate Changed Notifier";
// Tracker actions: a drag, a press, entering and leaving; Shift among the modifiers.
constexpr int32_t kDrag = 1, kPress = 2, kEnter = 11, kLeave = -11;
constexpr uint32_t kTrackMask = 0x8000806, kShiftHeld = 0x20;
// The layout's empty area that the items are made over.
constexpr int32_t kLayoutArea = 99;
// The item that names the Settings Manager menu (it has no use of its own).
constexpr int32_t kSettingsLabel = 55;
constexpr int32_t kPictureHsluv = 2790, kPictureMenu = 2788, kPictureArrow = 2144,
                  kPictureTip = 2552, kPictureHelp = 5500;

constexpr const char* kText = "ADM Text Static Type";
constexpr const char* kPopup = "ADM Popup List Type";
constexpr const char* kMenuButton = "ADM Popup Menu Type";
constexpr const char* kSlider = "ADM Slider Type";
constexpr const char* kField = "ADM Text Edit Type";
constexpr const char* kPicture = "ADM Picture Static Type";
constexpr const char* kUser = "ADM User Type";
constexpr const char* kCheck = "ADM Text Check Box Type";
constexpr const char* kButton = "ADM Text Push Button Type";
constexpr const char* kPictureButton = "ADM Picture Push Button Type";

// The order matters, because popup indexes are translated to recipes and back by position. Index 3
// is Alter Black here but Saturate in the RGB list, which lacks Alter Black, so each translation
// also needs the document's color model.
const char* const kRecipesCmyk[] = {"Retain",   "Lighten",    "Darken", "Alter Black",
                                    "Saturate", "Desaturate", "Custom"};
const char* const kRecipesRgb[] = {"Retain",   "Lighten",    "Darken",
                                   "Saturate", "Desaturate", "Custom"};
// Index 1, Subtract, is tested by number in notifyItem and selected by number in
// refreshFctgDialogItems, so the order of these two must stay.
const char* const kDirections[] = {"Add", "Subtract"};
const char* const kAngleModes[] = {"Absolute", "Relative", "Random"};
const char* const kHsluvEntries[] = {"Adjust Using HSLuv Color Space"};
// These fixed entries come before the named settings in the menu. Their positions are what
// chooseSettingsManagerEntry switches on, so a change here must go together with the fctgmenu
// indexes.
const char* const kManagerEntries[] = {"Save Settings...", "Manage Settings...", nullptr,
                                       "[Default Settings]"};

// Gives null for a null dialog or when no user data is set; the callbacks test for that before
// they touch the settings.
FctgDialogRun* runOf(ADMDialogRef d) {
  return d ? reinterpret_cast<FctgDialogRun*>(admDialogSuite->GetUserData(d)) : nullptr;
}
ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
// A reference into the conversions object, not a copy: edits made through it are seen at once by
// the preview and by okPressed.
FctgSettings& working(FctgDialogRun& r) { return r.conversions->working; }
int32_t model(FctgDialogRun& r) { return r.conversions->documentColorModel(); }
bool rgbDocument(int32_t documentColorModel) { return documentColorModel == 1; }

// The stop and role of an item of a stop's rows, or -1.
int stopOf(int32_t id) {
  // A stop's items start one below its row base, since the "Stop 1 Color:" label has offset -1.
  // The second range ends at offset 14, the opacity field, which is the last item of a stop.
  if (id >= rowBase(0) - 1 && id < rowBase(1) - 1) return 0;
  if (id >= rowBase(1) - 1 && id <= rowBase(1) + 14) return 1;
  return -1;
}
// The id must belong to a stop's rows; callers check stopOf first or are attached to such items
// only. Offsets are -1 label, 0 recipe, then letter, slider and field for H (1 to 3), S (4 to 6)
// and L (7 to 9), 10 HSLuv picture, 11 black direction, 12 black magnitude, 13 opacity label and
// 14 opacity field.
int32_t offsetOf(int32_t id) { return id - rowBase(stopOf(id)); }

// Here j is 0 for hue, 1 for saturation and 2 for lightness. Callers get it from an item's offset:
// the saturation field has offset 6, and (6 - 3) / 3 gives 1.
int32_t& changeOf(FctgSettings& s, int stop, int j) {
  if (j == 0) return stop == 0 ? s.hueChange0 : s.hueChange1;
  if (j == 1) return stop == 0 ? s.saturationChange0 : s.saturationChange1;
  return stop == 0 ? s.lightnessChange0 : s.lightnessChange1;
}
int32_t& modeOf(FctgSettings& s, int stop) { return stop == 0 ? s.mode0 : s.mode1; }
double& opacityOf(FctgSettings& s, int stop) { return stop == 0 ? s.opacity0 : s.opacity1; }

const char* tipOf(int32_t id) {
  static const char* const kFirst[] = {
      "Method used to calculate the color of the first gradient stop.",
      "The change in hue to the original color used to calculate the color of the first "
      "gradient stop.",
      "The change in saturation to the original color used to calculate the color of the "
      "first gradient stop.",
      "The change in lightness to the original color used to calculate the color of the first "
      "gradient stop.",
      "Direction of the change in the black component of the original color used to calculate "
      "the color of the first gradient stop.",
      "Magnitude of the change in the black component of the original color used to calculate "
      "the color of the first gradient stop.",
      "Opacity of the first gradient stop."};
  static const char* const kSecond[] = {
      "Method used to calculate the color of the second gradient stop.",
      "The change in hue to the original color used to calculate the color of the second "
      "gradient stop.",
      "The change in saturation to the original color used to calculate the color of the "
      "second gradient stop.",
      "The change in lightness to the original color used to calculate the color of the second "
      "gradient stop.",
      "Direction of the change in the black component of the original color used to calculate "
      "the color of the second gradient stop.",
      "Magnitude of the change in the black component of the original color used to calculate "
      "the color of the second gradient stop.",
      "Opacity of the second gradient stop."};
  // Null means that the item has no tip. setUpItem relies on this to choose the track procedure,
  // so a new text here also changes how the item is tracked.
  const int stop = stopOf(id);
  if (stop >= 0) {
    const char* const* t = stop == 0 ? kFirst : kSecond;
    switch (offsetOf(id)) {
      case 0: return t[0];
      // The slider and the field of one component share a tip. The letter before them is left out,
      // because trackLetter shows its own text.
      case 2:
      case 3: return t[1];
      case 5:
      case 6: return t[2];
      case 8:
      case 9: return t[3];
      case 10: return "Indicates that the HSLuv color space is in use.";
      case 11: return t[4];
      case 12: return t[5];
      case 14: return t[6];
      default: return nullptr;
    }
  }
  switch (id) {
    case kHsluvMenu:
      return "Allows switching between standard HSL color space and HSLuv color space.";
    case kMidpoint: return "Midpoint value of the gradient.";
    case kAngleMode: return "Method used to specify the angle of the gradient.";
    case kFrom:
      return "Index of the first anchor point through which a stright line is drawn to determine "
             "the angle of the gradient (when art is a path).";
    case kTo:
      return "Index of the second anchor point through which a stright line is drawn to "
             "determine the angle of the gradient (when art is a path).";
    case kAffectFills: return "Flat colors in fills will be replaced by gradients.";
    case kAffectStrokes: return "Flat colors in strokes will be replaced by gradients.";
    case kConvertSpots:
      return "Spot colors will be converted to their RGB or CMYK equivalents in order to create "
             "the gradient stop colors.";
    case kEditPresets:
      return "Allows you to specify the numerical definitions for the presets such as Darken, "
             "Lighten, etc.";
    case kSettingsMenu:
      return "Allows you to save all of the settings on the dialog so they may be instantly "
             "recalled later.";
    case kHelp: return "Click for help (opens in Brivel Manager)";
    default: return nullptr;
  }
}

// The text goes to two places: drawTip paints from the run's copy, while the item keeps its own
// text. The box is then invalidated so that the new tip is painted.
void showTip(ADMDialogRef d, const char* text) {
  if (FctgDialogRun* r = runOf(d)) r->tip = text;
  if (ADMItemRef box = itemOf(d, kTip)) {
    admItemSuite->SetText(box, text);
    admItemSuite->Invalidate(box);
  }
}

void redraw(ADMDialogRef d, int32_t id) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->Invalidate(i);
}

void show(ADMDialogRef d, int32_t id, bool visible) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->Show(i, visible);
}

void setInt(ADMDialogRef d, int32_t id, int32_t v) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetIntValue(i, v);
}
void setReal(ADMDialogRef d, int32_t id, double v) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetRealValue(i, v);
}
void setBool(ADMDialogRef d, int32_t id, bool v) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetBooleanValue(i, v);
}
void selectIndex(ADMDialogRef d, int32_t id, int32_t index) {
  // Popup entries are filled with ids that start at 1, so index 0 is entry id 1 and index 2 is
  // entry id 3.
  pi::selectEntryById(itemOf(d, id), index + 1);
}

// Visibility of one stop's rows and of item 37 (which follows the first Custom stop).
void applyStopVisibility(ADMDialogRef d, const FctgSettings& s, bool blackShown[2]) {
  for (int stop = 0; stop < 2; ++stop) {
    const int32_t b = rowBase(stop);
    const bool custom = s.mode(stop) == fctgmode::kCustom;
    // Offsets 1 to 9 are the three letters with their sliders and fields. They take up the same
    // area as the black items at offsets 11 and 12, so a stop must show one group or the other;
    // Custom and Alter Black are different modes, which keeps them apart.
    for (int32_t k = 1; k <= 9; ++k) show(d, b + k, custom);
    show(d, b + 10, custom && s.useHSLuv);
    show(d, b + 11, blackShown[stop]);
    show(d, b + 12, blackShown[stop]);
  }
  // One HSLuv menu button serves both stops. It sits beside the first stop when that one is
  // Custom, otherwise beside the second, 124 units lower (28 + 124 = 152), the same distance that
  // rows() puts between the stops.
  const bool first = s.mode0 == fctgmode::kCustom;
  const bool any = first || s.mode1 == fctgmode::kCustom;
  if (ADMItemRef i = itemOf(d, kHsluvMenu)) {
    const ADMRect r = first ? ADMRect{480, 28, 503, 51} : ADMRect{480, 152, 503, 175};
    admItemSuite->SetBoundsRect(i, &r);
    admItemSuite->Show(i, any);
  }
}

// The absolute field and the anchor items overlap in the layout, so at most one group shows. With
// the third mode, Random, both tests are false and neither appears.
void applyAngleVisibility(ADMDialogRef d, const FctgSettings& s) {
  const bool absolute = s.angleMode == fctgangle::kAbsolute;
  const bool relative = s.angleMode == fctgangle::kRelative;
  show(d, kAngle, absolute);
  show(d, kAngleWidget, absolute);
  // The loop depends on the ids from kFromLabel to kTo being consecutive and holding nothing but
  // the two labels and two fields.
  for (int32_t id = kFromLabel; id <= kTo; ++id) show(d, id, relative);
}

void markHsluv(ADMDialogRef d, bool on) {
  ADMItemRef i = itemOf(d, kHsluvMenu);
  ADMListRef list = i ? admItemSuite->GetList(i) : nullptr;
  // The menu has a single entry, whose check mark shows the state. The count is tested first
  // because the list may still be empty.
  if (list && admListSuite->NumberOfEntries(list) > 0)
    admEntrySuite->Check(admListSuite->IndexEntry(list, 0), on);
}

// ------------------------------------------------------------------ preview object

void choosePreviewObject(FctgDialogRun& r) {
  // Takes the first listed object that yields a color under the working settings. If none does,
  // the index stays at the list's size, which the other preview functions treat as no object, and
  // hasPreviewColor stays false.
  const auto& list = r.conversions->lists.flatColors;
  r.previewIndex = list.size();
  r.hasPreviewColor = false;
  for (size_t k = 0; k < list.size(); ++k) {
    HostColor c{};
    if (fctgPreviewColorOf(list[k], working(r), c)) {
      r.previewIndex = k;
      r.previewColor = c;
      r.hasPreviewColor = true;
      return;
    }
  }
}

// Called when settings that decide which colors count have changed. The object being shown is kept
// if it still yields a color, so the preview does not jump; otherwise the search starts again from
// the front of the list. Only the source swatch is invalidated, so the caller has to render the
// preview afterwards.
void reevaluatePreviewObject(ADMDialogRef d, FctgDialogRun& r) {
  const auto& list = r.conversions->lists.flatColors;
  HostColor c{};
  if (r.previewIndex < list.size() && fctgPreviewColorOf(list[r.previewIndex], working(r), c)) {
    r.previewColor = c;
    r.hasPreviewColor = true;
  } else {
    choosePreviewObject(r);
  }
  redraw(d, kSource);
}

void nextPreviewObject(FctgDialogRun& r) {
  const auto& list = r.conversions->lists.flatColors;
  const size_t n = list.size();
  // The search begins after the current object and wraps round. With 4 objects and index 2, it
  // tries 3, then 0, then 1.
  for (size_t step = 1; step < n; ++step) {
    const size_t k = (r.previewIndex + step) % n;
    if (k == r.previewIndex) break;
    HostColor c{};
    if (fctgPreviewColorOf(list[k], working(r), c)) {
      r.previewIndex = k;
      r.previewColor = c;
      r.hasPreviewColor = true;
      return;
    }
  }
  r.previewIndex = n;
  r.hasPreviewColor = false;
}

void renderAndShow(ADMDialogRef d, FctgDialogRun& r) {
  renderFctgDialogPreview(r);
  redraw(d, kPreview);
}

// ------------------------------------------------------------------ handlers

void edited(ADMDialogRef d, FctgDialogRun& r) {
  // The shared end of an edit: the preview follows the working copy and the conversions are
  // flagged as changed. The sliders and the letters call renderAndShow themselves and so leave the
  // flag alone.
  renderAndShow(d, r);
  r.conversions->changed = true;
}

void notifyItem(ADMItemRef i, ADMNotifierRef n);

void runSettingsManager(ADMDialogRef d, FctgDialogRun& r) {
  ADMItemRef menu = itemOf(d, kSettingsMenu);
  ADMListRef list = menu ? admItemSuite->GetList(menu) : nullptr;
  ADMEntryRef e = list ? admListSuite->GetActiveEntry(list) : nullptr;
  if (e == nullptr) return;
  // The entry is passed on by its position in the menu, not by its id, because the ids of named
  // settings start again at 0 and can equal those of fixed entries.
  chooseSettingsManagerEntry(d, admEntrySuite->GetIndex(e));
  (void)r;
}

// Handles the committed changes of every item listed in notified(). Each case stores a clamped
// value in the working copy and updates the items that depend on it. A break leads to edited() at
// the end, while a return skips the render and the changed flag, as for Help.
void notifyItem(ADMItemRef i, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(i, n);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  FctgDialogRun* run = runOf(d);
  if (run == nullptr || !admNotifierSuite->IsNotifierType(n, kUserChanged)) return;
  FctgDialogRun& r = *run;
  FctgSettings& s = working(r);
  const int32_t id = admItemSuite->GetID(i);
  const int stop = stopOf(id);
  if (stop >= 0) {
    const int32_t off = offsetOf(id);
    if (off == 0) {
      // The model is needed because the same index names different recipes in the two lists. The
      // rows shown depend on the new mode, so visibility is applied straight after it is stored.
      modeOf(s, stop) = recipeOfPopupIndex(pi::selectedEntryIndex(i), model(r));
      bool black[2] = {s.mode0 == fctgmode::kAlterBlack, s.mode1 == fctgmode::kAlterBlack};
      applyStopVisibility(d, s, black);
    } else if (off == 3 || off == 6 || off == 9) {
      // The field has no effect on its slider by itself, so the value is copied to the slider one
      // id below. Typing -40 in the hue field stores -40 and moves the hue slider there.
      const int32_t v = std::clamp(admItemSuite->GetIntValue(i), -100, 100);
      changeOf(s, stop, (off - 3) / 3) = v;
      setInt(d, id - 1, v);
    } else if (off == 11) {
      enterBlackDirection(s, stop, pi::selectedEntryIndex(i) == 1);
    } else if (off == 12) {
      // The magnitude field holds no sign; the sign comes from the direction popup one id below.
      // The stored change is signed, and refreshFctgDialogItems splits it again: -25 appears as
      // Subtract and 25.
      const bool subtract = pi::selectedEntryIndex(itemOf(d, id - 1)) == 1;
      enterBlackMagnitude(s, stop, admItemSuite->GetRealValue(i), subtract);
    } else if (off == 14) {
      // Shown as a percentage but stored as a fraction: 75 becomes 0.75.
      opacityOf(s, stop) = std::clamp(admItemSuite->GetRealValue(i), 0.0, 100.0) / 100;
    } else {
      return;
    }
    edited(d, r);
    return;
  }
  switch (id) {
    // The field shows percent and the settings hold ten times that, so 50 is stored as 500 and the
    // stored range is 130 to 870. The limits match those given to the field in setUpItem.
    case kMidpoint: s.midPoint = std::clamp(admItemSuite->GetRealValue(i), 13.0, 87.0) * 10; break;
    case kAngle:
      s.angleAbsoluteVal = std::clamp(admItemSuite->GetRealValue(i), -360.0, 360.0);
      redraw(d, kAngleWidget);
      break;
    case kHsluvMenu: {
      ADMListRef list = admItemSuite->GetList(i);
      ADMEntryRef e = list ? admListSuite->GetActiveEntry(list) : nullptr;
      if (e == nullptr || admEntrySuite->GetIndex(e) != 0) return;
      // Choosing the entry switches the option over, since the menu has no separate on and off
      // entries. The check mark and the HSLuv picture of each Custom stop are then brought into
      // line.
      s.useHSLuv = !s.useHSLuv;
      markHsluv(d, s.useHSLuv);
      for (int k = 0; k < 2; ++k)
        show(d, rowBase(k) + 10, s.mode(k) == fctgmode::kCustom && s.useHSLuv);
      break;
    }
    case kAngleMode:
      s.angleMode = std::clamp(pi::selectedEntryIndex(i), 0, 2);
      applyAngleVisibility(d, s);
      break;
    case kFrom:
      enterFromAnchorIndex(s, std::clamp(admItemSuite->GetIntValue(i), 0, kFctgLastAnchorIndex));
      // The To field is written from the settings here as well, because entering the first index
      // may also have changed the second one.
      setInt(d, kTo, s.angleRelativeToAnchorIndex);
      break;
    case kTo:
      enterToAnchorIndex(s, std::clamp(admItemSuite->GetIntValue(i), 0, kFctgLastAnchorIndex));
      setInt(d, kTo, s.angleRelativeToAnchorIndex);
      break;
    case kAffectFills:
    case kAffectStrokes:
    case kConvertSpots:
      if (id == kAffectFills) enterAffectFills(s, admItemSuite->GetBooleanValue(i) != 0);
      else if (id == kAffectStrokes) enterAffectStrokes(s, admItemSuite->GetBooleanValue(i) != 0);
      else s.convertSpotColors = admItemSuite->GetBooleanValue(i) != 0;
      // Both boxes are written back whichever one was clicked, so they show what the enter
      // functions actually stored rather than what was clicked.
      setBool(d, kAffectFills, s.affectFills);
      setBool(d, kAffectStrokes, s.affectStrokes);
      // These flags can change which objects yield a color, so the preview color is settled first;
      // edited() then renders from it.
      reevaluatePreviewObject(d, r);
      break;
    case kEditPresets:
      // The break matters: the presets feed the stop colors, so the preview has to be rendered
      // again once that dialog closes.
      if (r.plugin != nullptr) runEditPresetsDialog(r.plugin, r.conversions->preferences());
      break;
    // Loading a named setting or the defaults refreshes the items but does not render the preview.
    // The edited() call after the switch does that.
    case kSettingsMenu: runSettingsManager(d, r); break;
    case kHelp:
      pluginbase::showHelpTopic(kHelpTopic);
      pluginbase::sendDocsRequest({kProductIdentifier}, kHelpTopic);
      return;
    default: return;
  }
  edited(d, r);
}

// The sliders store their value on every intermediate change, without the changed flag.
void notifySlider(ADMItemRef i, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(i, n);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  FctgDialogRun* r = runOf(d);
  if (r == nullptr || !admNotifierSuite->IsNotifierType(n, kIntermediateChanged)) return;
  const int32_t id = admItemSuite->GetID(i);
  const int stop = stopOf(id);
  const int32_t v = std::clamp(admItemSuite->GetIntValue(i), -100, 100);
  // Slider offsets are 2, 5 and 8, so subtracting 2 and dividing by 3 gives the component. The
  // matching field is one id above and is updated with the same value.
  changeOf(working(*r), stop, (offsetOf(id) - 2) / 3) = v;
  setInt(d, id + 1, v);
  renderAndShow(d, *r);
}

void okPressed(ADMItemRef i, ADMNotifierRef n) {
  ADMDialogRef d = admItemSuite->GetDialog(i);
  if (FctgDialogRun* r = runOf(d)) {
    // The only place in these dialogs where the working copy becomes the current settings; leaving
    // by another way keeps the old ones. The position is also stored here, so it is remembered
    // after OK alone.
    r->conversions->current = working(*r);
    ADMRect b{};
    admDialogSuite->GetBoundsRect(d, &b);
    if (sAIPreference != nullptr)
      sAIPreference->PutPointPreference(
          kSection, kPositionKey,
          HostPrefPoint{static_cast<double>(b.left), static_cast<double>(b.top)});
  }
  admItemSuite->DefaultNotify(i, n);
}

ADMBoolean trackTip(ADMItemRef i, ADMTrackerRef t) {
  const int32_t action = admTrackerSuite->GetAction(t);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  if (action == kEnter) {
    if (const char* text = tipOf(admItemSuite->GetID(i))) showTip(d, text);
    else redraw(d, kTip);
  } else if (action == kLeave) {
    showTip(d, kFctgDefaultTip);
  }
  return admItemSuite->DefaultTrack(i, t);
}

// The letters H, S and L reset their value on a press.
ADMBoolean trackLetter(ADMItemRef i, ADMTrackerRef t) {
  const int32_t action = admTrackerSuite->GetAction(t);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  FctgDialogRun* r = runOf(d);
  if (action == kEnter) showTip(d, "Click to reset this slider's value.");
  else if (action == kLeave) showTip(d, kFctgDefaultTip);
  else if (action == kPress && r != nullptr) {
    const int32_t id = admItemSuite->GetID(i);
    // Letter offsets are 1, 4 and 7, which give components 0, 1 and 2. The slider is one id above
    // the letter and the field two above; both are set, since neither updates the other.
    changeOf(working(*r), stopOf(id), (offsetOf(id) - 1) / 3) = 0;
    setInt(d, id + 1, 0);
    setInt(d, id + 2, 0);
    renderAndShow(d, *r);
  }
  return admItemSuite->DefaultTrack(i, t);
}

ADMBoolean trackWidget(ADMItemRef i, ADMTrackerRef t) {
  const int32_t action = admTrackerSuite->GetAction(t);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  FctgDialogRun* r = runOf(d);
  if (action == kEnter) showTip(d, "Click or drag on the widget to change the angle.");
  else if (action == kLeave) showTip(d, kFctgDefaultTip);
  else if ((action == kPress || action == kDrag) && r != nullptr) {
    ADMPoint p{};
    admTrackerSuite->GetPoint(t, &p);
    ADMRect l{};
    admItemSuite->GetLocalRect(i, &l);
    // The centre is kept as a fraction, so a widget of odd size does not shift the angle. The
    // angle follows from where the pointer lies relative to this centre, with Shift passed on to
    // angleWidgetAngle.
    const double cx = (l.left + l.right) / 2.0, cy = (l.top + l.bottom) / 2.0;
    const bool shift = (admTrackerSuite->GetModifiers(t) & kShiftHeld) != 0;
    working(*r).angleAbsoluteVal = angleWidgetAngle(p.h, p.v, cx, cy, shift);
    redraw(d, kAngleWidget);
    // The number field shows the same angle as the widget, so it is written on every press and
    // drag.
    setReal(d, kAngle, working(*r).angleAbsoluteVal);
    edited(d, *r);
  }
  return admItemSuite->DefaultTrack(i, t);
}

ADMBoolean trackSource(ADMItemRef i, ADMTrackerRef t) {
  const int32_t action = admTrackerSuite->GetAction(t);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  FctgDialogRun* r = runOf(d);
  if (r == nullptr) return admItemSuite->DefaultTrack(i, t);
  if (action == kEnter)
    showTip(d, r->hasPreviewColor ? "Click to preview a different color (when possible)."
                                  : "There are no valid colors to preview.");
  else if (action == kLeave) showTip(d, kFctgDefaultTip);
  else if (action == kPress) {
    // Moving to another object changes what is previewed but not the settings, so this renders and
    // redraws directly and does not go through edited().
    nextPreviewObject(*r);
    renderFctgDialogPreview(*r);
    redraw(d, kSource);
    redraw(d, kPreview);
  }
  return admItemSuite->DefaultTrack(i, t);
}

// ------------------------------------------------------------------ drawing

ADMRGBColor widgetColor() {
  // A mid grey that stays in use when the host offers no theme suite or its call fails.
  ADMRGBColor c{0x6666, 0x6666, 0x6666};
  const auto* theme = static_cast<const HostThemeSuite*>(gHeldSuites[kThemeSlot]);
  HostThemeColor themed{};
  if (theme != nullptr && theme->GetUIComponentColor(1, 1, &themed) == 0) {
    // Theme channels are fractions and the drawer wants 16 bits: 0.4 gives 26214, which is 0x6666.
    const auto channel = [](double v) { return static_cast<uint16_t>(std::lround(v * 65535)); };
    c = {channel(themed.red), channel(themed.green), channel(themed.blue)};
  }
  return c;
}

void drawWidget(ADMItemRef i, ADMDrawerRef drawer) {
  FctgDialogRun* r = runOf(admItemSuite->GetDialog(i));
  ADMRect l{};
  admItemSuite->GetLocalRect(i, &l);
  admDrawerSuite->ClearRect(drawer, &l);
  const ADMRGBColor c = widgetColor();
  admDrawerSuite->SetRGBColor(drawer, &c);
  // The widget is 56 units square, so an inset of 10 leaves a circle of radius 18. The hand drawn
  // below is 17 long and ends just inside it.
  const ADMRect circle{l.left + 10, l.top + 10, l.right - 10, l.bottom - 10};
  admDrawerSuite->DrawOval(drawer, &circle);
  if (r == nullptr) return;
  const double a = working(*r).angleAbsoluteVal * 3.14159265358979323846 / 180;
  const ADMPoint centre{(l.left + l.right) / 2, (l.top + l.bottom) / 2};
  // Vertical coordinates grow downwards, so the sine is subtracted: at 90 degrees the tip lies 17
  // units above the centre, and at 0 degrees 17 units to its right.
  const ADMPoint tip{centre.h + static_cast<int32_t>(std::lround(17 * std::cos(a))),
                     centre.v - static_cast<int32_t>(std::lround(17 * std::sin(a)))};
  admDrawerSuite->DrawLine(drawer, &centre, &tip);
}

void drawSource(ADMItemRef i, ADMDrawerRef drawer) {
  FctgDialogRun* r = runOf(admItemSuite->GetDialog(i));
  ADMRect l{};
  admItemSuite->GetLocalRect(i, &l);
  admDrawerSuite->ClearRect(drawer, &l);
  if (r == nullptr || !r->hasPreviewColor) return;
  // Painted when the color cannot be converted to RGB, so the swatch is still filled.
  ADMRGBColor c{0xCECE, 0xABAB, 0x7474};
  ColorRecord drawn;
  drawn.kind = r->previewColor.kind;
  std::memcpy(drawn.components, &r->previewColor.c, sizeof drawn.components);
  uint16_t rgb[3] = {0, 0, 0};
  if (pluginbase::colorToRGB16(drawn, rgb)) c = {rgb[0], rgb[1], rgb[2]};
  admDrawerSuite->SetRGBColor(drawer, &c);
  admDrawerSuite->FillRect(drawer, &l);
}

void drawPreview(ADMItemRef i, ADMDrawerRef drawer) {
  FctgDialogRun* r = runOf(admItemSuite->GetDialog(i));
  ADMRect l{};
  admItemSuite->GetLocalRect(i, &l);
  admDrawerSuite->ClearRect(drawer, &l);
  if (r == nullptr || !r->hasPreviewColor) return;
  const ADMPoint at{l.left, l.top};
  // The checkerboard goes down first, because the preview image is drawn over it and lets it show
  // where the gradient is transparent. An opaque gradient needs no background.
  if (r->previewTranslucent && r->checkerImage)
    admDrawerSuite->DrawADMImage(drawer, r->checkerImage, &at);
  if (r->previewImage) admDrawerSuite->DrawADMImage(drawer, r->previewImage, &at);
}

void drawMenuButton(ADMItemRef i, ADMDrawerRef drawer) {
  FctgDialogRun* r = runOf(admItemSuite->GetDialog(i));
  ADMRect l{};
  admItemSuite->GetLocalRect(i, &l);
  admDrawerSuite->ClearRect(drawer, &l);
  const ADMPoint at{l.left, l.top};
  if (r != nullptr && r->plugin != nullptr)
    admDrawerSuite->DrawResPicture(drawer, r->plugin, kPictureMenu, &at);
}

void drawTip(ADMItemRef i, ADMDrawerRef drawer) {
  FctgDialogRun* r = runOf(admItemSuite->GetDialog(i));
  ADMRect l{};
  admItemSuite->GetLocalRect(i, &l);
  // Paints from the run's tip, which showTip keeps current, and uses the default tip when the
  // dialog has no run.
  admDrawerSuite->DrawTextInABox(drawer, &l, r ? r->tip.c_str() : kFctgDefaultTip);
}

// ------------------------------------------------------------------ items

struct Row {
  // One item to create: its id, its type and its place in the dialog. The two fields with defaults
  // are set only on items that carry a text or a picture.
  int32_t id;
  const char* type;
  ADMRect rect;
  const char* text = nullptr;
  int32_t picture = 0;
};

// Builds the table that initFctgDialog turns into items. Some rectangles overlap on purpose: the
// black items cover the hue row, and the absolute angle field covers the From label. Visibility
// rules decide which of them show.
std::vector<Row> rows() {
  std::vector<Row> out;
  for (int stop = 0; stop < 2; ++stop) {
    // The first stop starts at 23 and the second at 147. Within a stop the three components are 33
    // apart, so the lightness row of the second stop starts at 213.
    const int32_t b = rowBase(stop), y = 23 + 124 * stop;
    out.push_back(
        {b - 1, kText, {23, y + 4, 107, y + 20}, stop == 0 ? "Stop 1 Color:" : "Stop 2 Color:", 0});
    out.push_back({b, kPopup, {107, y, 221, y + 23}, nullptr, 0});
    static const char* const kLetters[] = {"H", "S", "L"};
    for (int32_t j = 0; j < 3; ++j) {
      const int32_t t = y + 33 * j;
      out.push_back({b + 1 + 3 * j, kText, {235, t + 4, 251, t + 20}, kLetters[j], 0});
      out.push_back({b + 2 + 3 * j, kSlider, {251, t + 4, 395, t + 16}, nullptr, 0});
      out.push_back({b + 3 + 3 * j, kField, {401, t, 471, t + 23}, nullptr, 0});
    }
    out.push_back({b + 10, kPicture, {479, y + 71, 493, y + 84}, nullptr, kPictureHsluv});
    out.push_back({b + 11, kPopup, {235, y, 327, y + 23}, nullptr, 0});
    out.push_back({b + 12, kField, {336, y, 420, y + 23}, nullptr, 0});
    out.push_back({b + 13, kText, {49, y + 36, 99, y + 52}, "Opacity:", 0});
    out.push_back({b + 14, kField, {107, y + 32, 187, y + 55}, nullptr, 0});
  }
  const Row rest[] = {
      {kHsluvMenu, kMenuButton, {480, 28, 503, 51}, nullptr, 0},
      {kMidpointLabel, kText, {23, 270, 81, 286}, "Midpoint:", 0},
      {kMidpoint, kField, {85, 266, 165, 289}, nullptr, 0},
      {kAngleLabel, kText, {196, 270, 241, 286}, "Angle:", 0},
      {kAngleMode, kPopup, {240, 266, 324, 289}, nullptr, 0},
      {kAngle, kField, {334, 266, 418, 289}, nullptr, 0},
      {kAngleWidget, kUser, {422, 250, 478, 306}, nullptr, 0},
      {kFromLabel, kText, {334, 270, 447, 286}, "From Anchor Point", 0},
      {kFrom, kField, {447, 266, 493, 289}, nullptr, 0},
      {kToLabel, kText, {348, 296, 451, 312}, "To Anchor Point", 0},
      {kTo, kField, {447, 292, 493, 315}, nullptr, 0},
      {kAffectFills, kCheck, {23, 332, 107, 348}, "Affect Fills", 0},
      {kAffectStrokes, kCheck, {143, 332, 247, 348}, "Affect Strokes", 0},
      {kConvertSpots, kCheck, {285, 332, 423, 348}, "Convert Spot Colors", 0},
      {kSource, kUser, {24, 366, 232, 430}, nullptr, 0},
      {kArrow, kPicture, {247, 377, 271, 419}, nullptr, kPictureArrow},
      {kPreview, kUser, {286, 366, 494, 430}, nullptr, 0},
      {kTipIcon, kPicture, {21, 446, 41, 466}, nullptr, kPictureTip},
      {kTip, kUser, {46, 446, 470, 474}, nullptr, 0},
      {kEditPresets, kButton, {23, 488, 119, 511}, "Edit Presets...", 0},
      {kSettingsLabel, kText, {370, 492, 480, 508}, "Settings Manager:", 0},
      {kSettingsMenu, kMenuButton, {480, 494, 503, 517}, nullptr, 0},
      {kHelp, kPictureButton, {473, 443, 496, 466}, nullptr, kPictureHelp},
  };
  out.insert(out.end(), std::begin(rest), std::end(rest));
  return out;
}

// Lists the items that report to notifyItem. Sliders (offsets 2, 5 and 8) must stay out: setUpItem
// sets this procedure after the slider one and would replace it.
bool notified(int32_t id) {
  const int stop = stopOf(id);
  if (stop >= 0) {
    const int32_t off = offsetOf(id);
    return off == 0 || off == 3 || off == 6 || off == 9 || off == 11 || off == 12 || off == 14;
  }
  switch (id) {
    case kHsluvMenu:
    case kMidpoint:
    case kAngleMode:
    case kAngle:
    case kFrom:
    case kTo:
    case kAffectFills:
    case kAffectStrokes:
    case kConvertSpots:
    case kEditPresets:
    case kSettingsMenu:
    case kHelp: return true;
    default: return false;
  }
}

// Sets limits, list entries and callbacks for one new item. The numeric limits repeat the clamps
// in notifyItem, so a change to a range has to be made in both places.
void setUpItem(ADMItemRef i, const Row& row) {
  const int stop = stopOf(row.id);
  const int32_t off = stop >= 0 ? offsetOf(row.id) : -1;
  if (stop >= 0) {
    if (off == 2 || off == 5 || off == 8) {
      pi::setIntegerBounds(i, -100, 100);
      admItemSuite->SetNotifyProc(i, &notifySlider);
    } else if (off == 3 || off == 6 || off == 9) {
      pi::setNumeric(i, -100, 100, pi::kUnitNone, false, 0);
    } else if (off == 11) {
      if (ADMListRef l = admItemSuite->GetList(i)) pi::fillEntries(l, kDirections, 1);
    } else if (off == 12) {
      pi::setNumeric(i, 0, 100, pi::kUnitPercent, true, 2);
    } else if (off == 14) {
      pi::setNumeric(i, 0, 100, pi::kUnitPercent, true, 3);
    }
  }
  switch (row.id) {
    case kMidpoint: pi::setNumeric(i, 13, 87, pi::kUnitPercent, true, 4); break;
    case kAngle: pi::setNumeric(i, -360, 360, pi::kUnitDegrees, true, 4); break;
    case kFrom:
    case kTo: pi::setNumeric(i, 0, kFctgLastAnchorIndex, pi::kUnitNone, false, 0); break;
    case kAngleMode:
      if (ADMListRef l = admItemSuite->GetList(i)) pi::fillEntries(l, kAngleModes, 1);
      break;
    case kHsluvMenu:
      if (ADMListRef l = admItemSuite->GetList(i)) pi::fillEntries(l, kHsluvEntries, 1);
      admItemSuite->SetDrawProc(i, &drawMenuButton);
      break;
    // Its entries are not filled here; rebuildSettingsMenu does that once the saved settings have
    // been read.
    case kSettingsMenu: admItemSuite->SetDrawProc(i, &drawMenuButton); break;
    case kAngleWidget:
      admItemSuite->SetDrawProc(i, &drawWidget);
      admItemSuite->SetTrackProc(i, &trackWidget);
      break;
    case kSource:
      admItemSuite->SetDrawProc(i, &drawSource);
      admItemSuite->SetTrackProc(i, &trackSource);
      break;
    case kPreview: admItemSuite->SetDrawProc(i, &drawPreview); break;
    case kTip: admItemSuite->SetDrawProc(i, &drawTip); break;
    default: break;
  }
  if (notified(row.id)) admItemSuite->SetNotifyProc(i, &notifyItem);
  // A letter has its own tracking, and any other item with a tip gets trackTip. The angle widget
  // and the source swatch must have no text in tipOf, because trackTip would then replace the
  // procedures set for them above.
  const bool letter = stop >= 0 && (off == 1 || off == 4 || off == 7);
  if (letter) admItemSuite->SetTrackProc(i, &trackLetter);
  else if (tipOf(row.id) != nullptr) admItemSuite->SetTrackProc(i, &trackTip);
  if (letter || tipOf(row.id) != nullptr || row.id == kAngleWidget || row.id == kSource)
    admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kTrackMask);
}

void fillRecipePopups(ADMDialogRef d, int32_t documentColorModel) {
  for (int stop = 0; stop < 2; ++stop)
    if (ADMItemRef i = itemOf(d, rowBase(stop)))
      if (ADMListRef l = admItemSuite->GetList(i)) {
        // Color model 1 gets the list without Alter Black; any other model gets the CMYK list.
        if (rgbDocument(documentColorModel)) pi::fillEntries(l, kRecipesRgb, 1);
        else pi::fillEntries(l, kRecipesCmyk, 1);
      }
}

void rebuildSettingsMenu(ADMDialogRef d, FctgDialogRun& r) {
  // The entries and the menu have to change together, since each named entry in the menu carries
  // its position in r.entries as its id.
  r.entries = reloadFctgSettingsEntries();
  ADMItemRef menu = itemOf(d, kSettingsMenu);
  if (ADMListRef l = menu ? admItemSuite->GetList(menu) : nullptr)
    fillSettingsManagerMenu(l, r.entries);
}

void refreshAndReevaluate(ADMDialogRef d, FctgDialogRun& r) {
  // The items are set first, then the preview color is judged under the new settings. The preview
  // itself is left for the caller to render.
  refreshFctgDialogItems(d, working(r), model(r));
  reevaluatePreviewObject(d, r);
}

ADMImageRef newImage() { return admImageSuite->Create(kFctgPreviewWidth, kFctgPreviewHeight, 1); }

}  // namespace

// Writes the settings to the items, undoing the conversions made on entry: opacity 0.75 shows as
// 75 and a midpoint of 500 as 50. The popups must already be filled, because selecting works on
// existing entries.
void refreshFctgDialogItems(ADMDialogRef d, const FctgSettings& s, int32_t documentColorModel) {
  const bool cmyk = documentColorModel == 2;
  for (int stop = 0; stop < 2; ++stop) {
    const int32_t b = rowBase(stop);
    selectIndex(d, b, popupIndexOfRecipe(s.mode(stop), documentColorModel));
    const int32_t changes[3] = {s.hueChange(stop), s.saturationChange(stop),
                                s.lightnessChange(stop)};
    for (int32_t j = 0; j < 3; ++j) {
      setInt(d, b + 2 + 3 * j, changes[j]);
      setInt(d, b + 3 + 3 * j, changes[j]);
    }
    selectIndex(d, b + 11, s.alterBlackChange(stop) < 0 ? 1 : 0);
    setReal(d, b + 12, std::fabs(s.alterBlackChange(stop)));
    setReal(d, b + 14, s.opacity(stop) * 100);
  }
  markHsluv(d, s.useHSLuv);
  setReal(d, kMidpoint, s.midPoint / 10);
  selectIndex(d, kAngleMode, s.angleMode);
  setReal(d, kAngle, s.angleAbsoluteVal);
  setInt(d, kFrom, s.angleRelativeFromAnchorIndex);
  setInt(d, kTo, s.angleRelativeToAnchorIndex);
  setBool(d, kAffectFills, s.affectFills);
  setBool(d, kAffectStrokes, s.affectStrokes);
  setBool(d, kConvertSpots, s.convertSpotColors);
  // The black rows need both a color model of 2 and the Alter Black mode, so settings that carry
  // this mode do not bring the rows up in another kind of document.
  bool black[2] = {cmyk && s.mode0 == fctgmode::kAlterBlack,
                   cmyk && s.mode1 == fctgmode::kAlterBlack};
  applyStopVisibility(d, s, black);
  applyAngleVisibility(d, s);
  redraw(d, kAngleWidget);
}

void renderFctgDialogPreview(FctgDialogRun& r) {
  // The buffer is cleared before the test for a color, so without one it holds zeros rather than
  // the previous gradient.
  r.previewPixels.assign(static_cast<size_t>(kFctgPreviewWidth) * kFctgPreviewHeight * 4, 0);
  r.previewTranslucent = false;
  if (!r.hasPreviewColor) return;
  // The two stops the conversion would give the colour, built straight into the model: the
  // preview makes no gradient in the document.
  ConversionContext c = r.conversions->context();
  // Working out the stop colors may change this shared switch, so its value is kept here and put
  // back after both stops are made. Without that, a mere preview could affect a later color
  // calculation.
  const bool switchBefore = c.hsluvSwitch != nullptr && *c.hsluvSwitch;
  r.previewGradient = GradientModel{};
  for (int k = 0; k < 2; ++k) {
    const HostColor made = recipeStopColor(r.previewColor, working(r), k, c);
    GradientStop stop;
    stop.reset();
    // Ramp points run from 0 to 1000, so the two stops sit at the ends. The user's midpoint
    // belongs to the first stop; the second gets the neutral 500.
    stop.startRampPoint = stop.rampPoint = 1000.0 * k;
    stop.startMidPoint = stop.midPoint = k == 0 ? working(r).midPoint : 500;
    stop.color.assignFromAIColor(made);
    ColorRecord drawn;
    drawn.kind = made.kind;
    std::memcpy(drawn.components, &made.c, sizeof drawn.components);
    // A color that has no RGB equivalent is shown as black, so the display channels are set in
    // either case.
    if (!pluginbase::colorToRGB16(drawn, stop.displayColor))
      stop.displayColor[0] = stop.displayColor[1] = stop.displayColor[2] = 0;
    stop.opacity = working(r).opacity(k);
    r.previewGradient.stops.push_back(stop);
  }
  if (c.hsluvSwitch != nullptr) *c.hsluvSwitch = switchBefore;
  // Taken from the same settings as the stops, with the context's generator at hand for the mode
  // that needs one.
  const double angle = fctgPreviewAngle(working(r), c.uniform);
  if (c.uniformBlock)
    renderFctgPreview(r.previewGradient, angle, c.uniformBlock, r.previewPixels.data());
  else renderFctgPreview(r.previewGradient, angle, c.uniform, r.previewPixels.data());
  r.previewTranslucent = r.previewGradient.hasTransparentStop();
  // The pixel buffer is complete at this point, so a run without an image still has its rendered
  // result. What follows only copies it to the screen image.
  if (r.previewImage == nullptr) return;
  auto* rows = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(r.previewImage));
  if (rows == nullptr) return;
  // Rows are copied one at a time because the image's stride can differ from the width times 4.
  // The row limit and the smaller of the two lengths keep the copy inside both buffers. A negative
  // stride becomes a very large number as size_t, so the line length is used then.
  const QXDM::PixelAccessBlock& access = r.previewImage->access;
  const size_t line = static_cast<size_t>(kFctgPreviewWidth) * 4;
  for (int32_t y = 0; y < kFctgPreviewHeight && static_cast<UINT>(y) < access.height; ++y)
    std::memcpy(rows + static_cast<ptrdiff_t>(y) * access.stride,
                r.previewPixels.data() + line * static_cast<size_t>(y),
                std::min(line, static_cast<size_t>(access.stride)));
  // Paired with the BeginPixelAccess above; it is skipped only when that call gave no pixels.
  admImageSuite->EndPixelAccess(r.previewImage);
}

void fillSettingsManagerMenu(ADMListRef menu, std::vector<qxshared::SettingsFileEntry>& entries) {
  // The fixed entries are added once, when the menu is empty, and stay through later rebuilds.
  if (admListSuite->NumberOfEntries(menu) == 0) pi::fillEntries(menu, kManagerEntries, 1);
  // Removing at the same index works because the entries behind it move down each time; the loop
  // stops when only the fixed entries are left.
  while (admListSuite->NumberOfEntries(menu) > fctgmenu::kFirstSetting)
    admListSuite->RemoveEntry(menu, fctgmenu::kFirstSetting);
  const std::vector<std::u16string> texts = settingsManagerMenuTexts(entries);
  for (size_t k = 0; k < entries.size(); ++k) {
    ADMEntryRef e = admListSuite->InsertEntry(menu, admListSuite->NumberOfEntries(menu));
    if (e == nullptr) {
      // An entry that could not be shown has its file name emptied but keeps its place in the
      // vector, so the ids of the others still match their positions.
      entries[k].fileName[0] = 0;
      continue;
    }
    admEntrySuite->SetTextW(e, fctgEntryName(entries[k]).c_str());
    // The id is the position in the vector, which chooseSettingsManagerEntry uses to find the
    // entry again.
    admEntrySuite->SetID(e, static_cast<int32_t>(k));
  }
}

// Carries out one choice from the menu, given by its position. Fixed entries are handled in the
// switch and named settings after it. Nothing here renders the preview, so the caller does that
// once this returns.
void chooseSettingsManagerEntry(ADMDialogRef d, int32_t index) {
  FctgDialogRun* run = runOf(d);
  if (run == nullptr) return;
  FctgDialogRun& r = *run;
  switch (index) {
    case fctgmenu::kSave: {
      std::u16string name;
      // Starts as the cancel result, so with neither a callback nor a plugin nothing is saved.
      int32_t result = 2;
      if (r.runSave) {
        result = r.runSave(name);
      } else if (r.plugin != nullptr) {
        SaveSettingsRequest request;
        request.entries = &r.entries;
        request.proposedName = proposeFctgSettingsName(r.entries);
        result = runSaveSettingsDialog(r.plugin, request);
        name = request.enteredName;
      }
      if (result != 1) return;
      // A failed save is reported, but the menu is still rebuilt, so it shows what the settings
      // folder really holds.
      if (!saveFctgSettings(name, working(r))) r.conversions->show("Could not save settings.");
      rebuildSettingsMenu(d, r);
      return;
    }
    case fctgmenu::kManage:
      if (r.runManage) r.runManage(r.entries);
      else if (r.plugin != nullptr) runManageFctgSettingsDialog(r.plugin, r.entries);
      // Needed after a cancel too: the managing dialog works directly on r.entries and may leave
      // marks and changed names in it. Reading the entries again discards them.
      rebuildSettingsMenu(d, r);
      return;
    case fctgmenu::kDefaults:
      working(r).reset();
      refreshAndReevaluate(d, r);
      return;
    default: break;
  }
  // Catches fixed positions without a case of their own, before the id is taken as a position in
  // the entries.
  if (index < fctgmenu::kFirstSetting) return;
  ADMItemRef menu = itemOf(d, kSettingsMenu);
  ADMListRef list = menu ? admItemSuite->GetList(menu) : nullptr;
  ADMEntryRef e = list ? admListSuite->IndexEntry(list, index) : nullptr;
  const int32_t at = e ? admEntrySuite->GetID(e) : -1;
  // A missing entry, an id out of range and a file that cannot be read all end in the same
  // message, and the items are not refreshed.
  if (at < 0 || static_cast<size_t>(at) >= r.entries.size() ||
      !loadFctgSettings(r.entries[static_cast<size_t>(at)], working(r))) {
    r.conversions->show(fctgmessage::kCouldNotLoad);
    return;
  }
  refreshAndReevaluate(d, r);
}

// Prepares the dialog in a fixed order: the items are created, the popups filled, the values set,
// and the images made before the first render so that it has somewhere to copy its pixels.
ADMErr initFctgDialog(ADMDialogRef d) {
  FctgDialogRun* run = runOf(d);
  if (run == nullptr || run->conversions == nullptr) return 0;
  FctgDialogRun& r = *run;
  const int32_t documentModel = model(r);
  // Edits go to this copy, fitted to the document's color model, so the current settings stay
  // untouched until OK.
  working(r) = openingWorkingCopy(r.conversions->current, documentModel);
  // The layout's area only sizes the dialog; shown, it would cover the items made below.
  if (ADMItemRef area = itemOf(d, kLayoutArea)) admItemSuite->Show(area, false);
  if (ADMItemRef ok = itemOf(d, kOk)) {
    admItemSuite->SetNotifyProc(ok, &okPressed);
    const ADMRect at{264, 488, 344, 511};
    admItemSuite->SetBoundsRect(ok, &at);
  }
  if (ADMItemRef cancel = itemOf(d, kCancel)) {
    const ADMRect at{160, 488, 240, 511};
    admItemSuite->SetBoundsRect(cancel, &at);
  }
  for (const Row& row : rows()) {
    ADMItemRef i = admDialogSuite->CreateItem(d, row.id, row.type, &row.rect, nullptr, 0, 0);
    // An item that cannot be created is left out. The helpers that look items up by id test for
    // null, so the rest of the dialog still works.
    if (i == nullptr) continue;
    if (row.text) admItemSuite->SetText(i, row.text);
    if (row.picture) admItemSuite->SetPictureID(i, row.picture, nullptr);
    setUpItem(i, row);
  }
  fillRecipePopups(d, documentModel);
  // In a CMYK document the black rows of Alter Black stops show; in others no stop has it.
  refreshFctgDialogItems(d, working(r), documentModel);
  if (r.previewImage == nullptr) r.previewImage = newImage();
  // The checkerboard does not depend on the settings, so it is drawn once and used for the whole
  // run.
  if (r.checkerImage == nullptr) {
    r.checkerImage = newImage();
    CheckerboardArea area;
    area.cellSize = 4;
    fillCheckerboard(r.checkerImage, area);
  }
  choosePreviewObject(r);
  renderFctgDialogPreview(r);
  showTip(d, kFctgDefaultTip);
  rebuildSettingsMenu(d, r);
  HostPrefPoint at{kNoPosition, kNoPosition};
  if (sAIPreference != nullptr &&
      sAIPreference->GetPointPreference(kSection, kPositionKey, &at) != 0)
    at = {kNoPosition, kNoPosition};
  // A stored position is used only when neither coordinate is negative and the horizontal one is
  // not the marker; otherwise the dialog stays where it opened.
  if (at.h >= 0 && at.h != kNoPosition && at.v >= 0)
    admDialogSuite->Move(d, static_cast<int32_t>(at.h), static_cast<int32_t>(at.v));
  return 0;
}

int32_t runFctgDialog(RampwrightConversions& conversions, HostPluginRef plugin) {
  // The result 2 is the same as for a cancel, so callers need no separate case for a missing
  // plugin.
  if (plugin == nullptr) return 2;
  FctgDialogRun run;
  run.conversions = &conversions;
  run.plugin = plugin;
  // The address of the local run is the dialog's user data. This is valid because the call returns
  // only after the modal dialog has ended; the images are then released by the run's destructor.
  return Eve::runModalLayout(plugin, "GRFlatColorToGradientDLOG", kLayout, &initFctgDialog,
                             reinterpret_cast<intptr_t>(&run));
}

// The run owns both images. Either can be null if the dialog ended before it was made.
FctgDialogRun::~FctgDialogRun() {
  if (previewImage) admImageSuite->Destroy(previewImage);
  if (checkerImage) admImageSuite->Destroy(checkerImage);
}

// ------------------------------------------------------------------ Manage Settings

namespace {

constexpr int32_t kManageList = 3, kManageRename = 4, kManageDelete = 5;

// This dialog has another type of user data than the main one, so runOf must not be used on it,
// nor this on the main dialog.
FctgManageRun* manageRunOf(ADMDialogRef d) {
  return reinterpret_cast<FctgManageRun*>(admDialogSuite->GetUserData(d));
}
std::vector<qxshared::SettingsFileEntry>* entriesOf(ADMDialogRef d) {
  FctgManageRun* m = manageRunOf(d);
  return m ? m->entries : nullptr;
}

ADMListRef manageList(ADMDialogRef d) {
  ADMItemRef i = itemOf(d, kManageList);
  return i ? admItemSuite->GetList(i) : nullptr;
}

// The list shows the entries not marked deleted, their working names less the prefix; each
// list entry's id is the entry's position.
void populateSettingsList(ADMListRef list, const std::vector<qxshared::SettingsFileEntry>& e) {
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  for (size_t k = 0; k < e.size(); ++k) {
    // Skipping marked entries makes row numbers differ from positions. With four entries and the
    // second one deleted, rows 0, 1 and 2 carry the ids 0, 2 and 3, so the id has to be used to
    // reach an entry.
    if (e[k].deleted) continue;
    ADMEntryRef row = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
    if (row == nullptr) continue;
    const std::u16string working = e[k].displayName;
    // A name no longer than the prefix has nothing left to show and gives an empty row, which also
    // keeps substr within its range.
    admEntrySuite->SetTextW(
        row, working.size() > kFctgPrefixUnits ? working.substr(kFctgPrefixUnits).c_str() : u"");
    admEntrySuite->SetID(row, static_cast<int32_t>(k));
  }
}

void enableManageButtons(ADMDialogRef d) {
  ADMListRef list = manageList(d);
  // Rename and Delete act on the active row, so both are disabled when there is none.
  const bool active = list != nullptr && admListSuite->GetActiveEntry(list) != nullptr;
  for (int32_t id : {kManageRename, kManageDelete})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->Enable(i, active);
}

void onSettingsListChanged(ADMItemRef i, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(i, n);
  enableManageButtons(admItemSuite->GetDialog(i));
}

void selectRow(ADMListRef list, int32_t index) {
  const int32_t count = admListSuite->NumberOfEntries(list);
  if (count == 0) return;
  // The index is clamped, so after a deletion the same number selects the next row, or the new
  // last one. Deleting row 2 of three leaves two rows, and row 1 is chosen.
  admEntrySuite->Activate(admListSuite->IndexEntry(list, std::clamp(index, 0, count - 1)));
}

// Serves both Rename and Delete and tells them apart by the item's id. Changes are made to the
// entries in memory; the files follow after OK.
void onManageButton(ADMItemRef i, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(i, n);
  ADMDialogRef d = admItemSuite->GetDialog(i);
  auto* entries = entriesOf(d);
  ADMListRef list = manageList(d);
  ADMEntryRef active = list ? admListSuite->GetActiveEntry(list) : nullptr;
  if (entries == nullptr || active == nullptr) return;
  // The row number is good for the list and the id for the vector, and the two differ once an
  // entry has been marked deleted.
  const int32_t row = admEntrySuite->GetIndex(active);
  const size_t at = static_cast<size_t>(admEntrySuite->GetID(active));
  // A negative id turns into a very large number in the cast, so this one test covers both ends of
  // the range.
  if (at >= entries->size()) return;
  if (admItemSuite->GetID(i) == kManageDelete) {
    const int32_t scroll = admListSuite->GetScrollPosition(list);
    (*entries)[at].deleted = 1;
    // The entry stays in the vector, only marked, so the ids of the remaining rows stay correct
    // and the list need not be filled again.
    admListSuite->RemoveEntry(list, row);
    selectRow(list, row);
    // Selecting a row may scroll the list, so the earlier position is put back last.
    admListSuite->SetScrollPosition(list, scroll, true);
  } else {
    RenameSettingsRequest request;
    request.oldName = (*entries)[at].displayName;
    request.entries = entries;
    FctgManageRun* m = manageRunOf(d);
    const int32_t result =
        m->runRename ? m->runRename(request) : runRenameSettingsDialog(m->plugin, request);
    // An unchanged name counts as no rename, so the entry is not marked and the list is left as it
    // is.
    if (result != 1 || request.enteredName == request.oldName) return;
    // The entered name still has its prefix, which is cut off before the call. The entry may end
    // up at another position, so the returned one is used from here on.
    const size_t moved = renameFctgEntry(*entries, at,
                                         request.enteredName.size() > kFctgPrefixUnits
                                             ? request.enteredName.substr(kFctgPrefixUnits)
                                             : std::u16string());
    // Positions may have shifted, which makes the old row ids stale, so the whole list is filled
    // again. The loop then finds the renamed entry by its id and selects it.
    populateSettingsList(list, *entries);
    for (int32_t k = 0; k < admListSuite->NumberOfEntries(list); ++k)
      if (admEntrySuite->GetID(admListSuite->IndexEntry(list, k)) == static_cast<int32_t>(moved))
        selectRow(list, k);
  }
  enableManageButtons(d);
}

}  // namespace

ADMErr initManageFctgSettingsDialog(ADMDialogRef d) {
  auto* entries = entriesOf(d);
  if (entries == nullptr) return 0;
  // Each opening starts from the file names with no marks, so leftovers of an earlier run cannot
  // reach applySettingsChanges.
  for (auto& e : *entries) {
    std::memcpy(e.displayName, e.fileName, sizeof e.displayName);
    e.renamed = e.deleted = 0;
  }
  if (ADMListRef list = manageList(d)) populateSettingsList(list, *entries);
  if (ADMItemRef i = itemOf(d, kManageList)) admItemSuite->SetNotifyProc(i, &onSettingsListChanged);
  for (int32_t id : {kManageRename, kManageDelete})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, &onManageButton);
  // Run last, because the state of the buttons depends on the filled list.
  enableManageButtons(d);
  return 0;
}

int32_t runManageFctgSettingsDialog(HostPluginRef plugin,
                                    std::vector<qxshared::SettingsFileEntry>& entries) {
  if (plugin == nullptr) return 2;
  FctgManageRun run;
  run.entries = &entries;
  run.plugin = plugin;
  const int32_t result =
      Eve::runModalLayout(plugin, "FCTGManageSettingsDLOG", kManageLayout,
                          &initManageFctgSettingsDialog, reinterpret_cast<intptr_t>(&run));
  // Deletions first, then renames; a file that cannot be deleted or moved stays as it is.
  if (result == 1) qxshared::applySettingsChanges(entries);
  // Anything other than OK is reported as 2. The entries may then still carry marks, so the caller
  // should read them again before using them.
  return result == 1 ? 1 : 2;
}

}  // namespace tracewise
