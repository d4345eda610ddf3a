// The Texture Preferences dialog (layout 16011): the tool's annotation colour and slow-drag
// divider, the defaults of new textures, cropping, downsampling and the previews'
// background. Opened from the tool's options and the Texture panel.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/helpers/DialogItems.h"
#include "mottlex/library/TextureLibrary.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "mottlex/tool/TextureHandles.h"
#include "mottlex/tool/TextureTool.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/AnnotationColors.h"

namespace mottlex {

namespace {

namespace item {
// The ids have to match the items of layout 16011. The ranges in kHints and the loop at the end of
// initDialog use the same numbering, and kOk is also the result that marks the dialog as
// confirmed.
inline constexpr int32_t kOk = 1, kHint = 4, kColour = 6, kDivider = 8, kScale = 10,
                         kAutocover = 12, kCrop = 13, kPadding = 14, kCropWarning = 16,
                         kDownsample = 17, kResolution = 18, kGrid = 21, kSpecific = 22,
                         kSwatch = 23, kHelp = 24;
}
constexpr const char* kHelpTopic = "mlxd2:98c8a728-9682-4353-b3c3-00e0eb8fdfc1";
// Values that GetAction reports, compared one by one. They are not bits and can't be combined like
// the masks below.
constexpr int32_t kMouseEntered = 11, kMouseExited = -11, kMouseUp = -2;
// The tracker masks: entering and leaving an item, the button's release.
constexpr uint32_t kEnterAndLeave = 0x8000800u, kButtonUpAction = 0x40000u;
constexpr int32_t kTextColor = 15;

// Each row covers an inclusive range of ids, so ids 5 and 6 show the same text. Entering an item
// without a row, such as 20, leaves the hint as it is.
constexpr struct {
  int32_t first, last;
  const char* text;
} kHints[] = {
    {5, 6,
     "Color of the annotations which the tool uses to control the live effect parameters "
     "(change on the fly with the 'C' key)"},
    {7, 8, "Specifies the factor by which to divide the movement of the cursor when slow-dragging"},
    {9, 10, "The scaling value to use when adding a new texture or resetting an existing texture"},
    {11, 12,
     "The autocover setting to use when adding a new texture or resetting an existing texture"},
    {13, 13,
     "When enabled, textures are cropped down to the smallest size necessary to cover the "
     "artwork (plus the padding value)"},
    {14, 15, "Amount of padding to use when cropping textures"},
    {17, 17,
     "Textures with scaled resolutions higher than the entered value will be downsampled when "
     "the artwork has its appearance expanded"},
    {18, 19, "Resolution of the downsampled textures"},
    {21, 21, "Texture previews use a checkered transparency grid for their background"},
    {22, 22, "Texture previews use the specified color for their background"},
    {23, 23, "Color to use for texture preview backgrounds (click to change)"},
    {24, 24, "Click for help (opens in Brivel Manager)"},
};

// The dialog that runs, with its copy of the background colour.
struct Open {
  // Null while no dialog runs. The hint, swatch and OK callbacks test it before they use the
  // preferences.
  MottlexPlugin* plugin = nullptr;
  double red = 0, green = 0, blue = 0;
};
// The item callbacks receive no pointer to this state, so it sits at file scope, which allows one
// open dialog at a time.
Open gOpen;

ADMItemRef itemIn(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
ADMItemRef sibling(ADMItemRef any, int32_t id) {
  return admDialogSuite->GetItem(admItemSuite->GetDialog(any), id);
}

// A missing popup, list or selection reads as position 0, the first entry.
int32_t selectedPosition(ADMItemRef popup) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef e = list ? admListSuite->IndexSelectedEntry(list, 0) : nullptr;
  return e ? admEntrySuite->GetIndex(e) : 0;
}
void selectPosition(ADMItemRef popup, int32_t position) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  if (ADMEntryRef e = list ? admListSuite->IndexEntry(list, position) : nullptr)
    admEntrySuite->Select(e, true);
}

// The buffer is cleared first so that no tail of a longer earlier text can remain. The caller has
// to invalidate the hint item to make the new text visible.
void setHint(const char* text) {
  if (gOpen.plugin == nullptr) return;
  PreferenceHint& hint = gOpen.plugin->preferenceHint;
  hint.fill(0);
  pluginbase::toWideText(text, hint.data(), hint.size());
}

// The default tracking runs first and its result is returned, so the item behaves as it would
// without a hint.
ADMBoolean trackHint(ADMItemRef it, ADMTrackerRef tracker) {
  const ADMBoolean result = admItemSuite->DefaultTrack(it, tracker);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  const int32_t id = admItemSuite->GetID(it);
  bool changed = false;
  if (action == kMouseEntered) {
    // The ranges don't overlap, so at most one row matches and the loop needs no early exit.
    for (const auto& h : kHints)
      if (id >= h.first && id <= h.last) {
        setHint(h.text);
        changed = true;
      }
  } else if (action == kMouseExited && gOpen.plugin != nullptr) {
    setDefaultPreferenceHint(gOpen.plugin->preferenceHint);
    changed = true;
  }
  // A repaint is requested only when the text was replaced; drawHint then reads it from the
  // plugin.
  if (changed)
    if (ADMItemRef hint = sibling(it, item::kHint)) admItemSuite->Invalidate(hint);
  return result;
}

void drawHint(ADMItemRef it, ADMDrawerRef drawer) {
  if (gOpen.plugin != nullptr) drawPreferenceHint(it, drawer, gOpen.plugin->preferenceHint);
}

// Converts a channel from 0..1 to 16 bits. Values outside the range are clamped first, because the
// cast would wrap them: 0.5 gives 32768 and 1.7 gives 65535.
uint16_t sixteen(double v) {
  return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
}

// The swatch: the working colour inside a frame of two levels.
void drawSwatch(ADMItemRef it, ADMDrawerRef drawer) {
  ADMRect r{};
  admItemSuite->GetLocalRect(it, &r);
  admDrawerSuite->SetADMColor(drawer, kTextColor);
  admDrawerSuite->FillRect(drawer, &r);
  // The three rectangles are painted over one another, so their order matters. The insets of 1 and
  // 3 leave an outline one unit wide and a white band two units wide around the colour.
  const ADMRect light{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  const ADMRGBColor white{65535, 65535, 65535};
  admDrawerSuite->SetRGBColor(drawer, &white);
  admDrawerSuite->FillRect(drawer, &light);
  const ADMRect inner{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
  const ADMRGBColor c{sixteen(gOpen.red), sixteen(gOpen.green), sixteen(gOpen.blue)};
  admDrawerSuite->SetRGBColor(drawer, &c);
  admDrawerSuite->FillRect(drawer, &inner);
}

// A click on the swatch runs the host's colour picker on the working colour; a picked
// colour switches the background to it.
ADMBoolean trackSwatch(ADMItemRef it, ADMTrackerRef tracker) {
  // Hints for the swatch come through this call, since initDialog gives the swatch this tracker
  // and not trackHint.
  const ADMBoolean result = trackHint(it, tracker);
  if (admTrackerSuite->GetAction(tracker) != kMouseUp || gOpen.plugin == nullptr) return result;
  const auto* paint = static_cast<const HostPaintStyleSuite*>(
      gOpen.plugin->applicationSuite(pluginbase::ApplicationSuite::PaintStyle));
  if (paint == nullptr || paint->DisplayColorPicker == nullptr) return result;
  HostColor colour{};
  colour.kind = colorkind::kThree;
  colour.c.three = {gOpen.red, gOpen.green, gOpen.blue};
  // A false result or a colour of another kind leaves the working colour and both background
  // buttons untouched.
  if (!paint->DisplayColorPicker(&colour) || colour.kind != colorkind::kThree) return result;
  // The picked value goes through the same 16-bit rounding as the painting, so the stored colour
  // is the one shown: 0.5 becomes 32768 / 65535.
  gOpen.red = sixteen(colour.c.three.red) / 65535.0;
  gOpen.green = sixteen(colour.c.three.green) / 65535.0;
  gOpen.blue = sixteen(colour.c.three.blue) / 65535.0;
  admItemSuite->Invalidate(it);
  // Both buttons are set explicitly so that they stay opposite. okPressed reads only kGrid.
  admItemSuite->SetBooleanValue(sibling(it, item::kGrid), false);
  admItemSuite->SetBooleanValue(sibling(it, item::kSpecific), true);
  return result;
}

// After the default handling the warning is shown exactly while cropping is off, the same rule
// that initDialog applies at the start.
void cropToggled(ADMItemRef it, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(it, notifier);
  if (ADMItemRef warning = sibling(it, item::kCropWarning))
    admItemSuite->Show(warning, !admItemSuite->GetBooleanValue(it));
}

void helpPressed(ADMItemRef it, ADMNotifierRef notifier) {
  pluginbase::showHelpTopic(kHelpTopic);
  sendDocsRequest(kHelpTopic);
  admItemSuite->DefaultNotify(it, notifier);
}

// The one place where the dialog writes the preferences, so closing it in another way changes
// nothing. DefaultNotify comes last, after the item values have been read.
void okPressed(ADMItemRef it, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(it);
  if (MottlexPlugin* p = gOpen.plugin) {
    MottlexPreferences& prefs = p->prefs;
    prefs.annotationColor = selectedPosition(itemIn(d, item::kColour));
    prefs.slowDragDivider = admItemSuite->GetRealValue(itemIn(d, item::kDivider));
    // The field shows a percentage and the preference holds a factor: 250 is stored as 2.5.
    prefs.defaultScale = admItemSuite->GetRealValue(itemIn(d, item::kScale)) / 100;
    // Position 1 means on and position 0 off, matching the selection made in initDialog.
    prefs.defaultAutoCover = selectedPosition(itemIn(d, item::kAutocover)) == 1;
    prefs.cropTextures = admItemSuite->GetBooleanValue(itemIn(d, item::kCrop));
    prefs.paddingValue = admItemSuite->GetRealValue(itemIn(d, item::kPadding));
    prefs.downsample = admItemSuite->GetBooleanValue(itemIn(d, item::kDownsample));
    // The range is applied again on reading, whatever the field's own limits let through: 5000
    // would be stored as 1200.
    prefs.downsampleValue =
        std::clamp(admItemSuite->GetIntValue(itemIn(d, item::kResolution)), 1, 1200);
    prefs.backgroundUseTG = admItemSuite->GetBooleanValue(itemIn(d, item::kGrid));
    prefs.backgroundRed = gOpen.red;
    prefs.backgroundGreen = gOpen.green;
    prefs.backgroundBlue = gOpen.blue;
  }
  admItemSuite->DefaultNotify(it, notifier);
}

void setReal(ADMItemRef item, double value, int32_t precision) {
  if (item == nullptr) return;
  admItemSuite->SetPrecision(item, precision);
  admItemSuite->SetRealValue(item, value);
}

// Fills the items from the preferences and attaches the callbacks. gOpen.plugin has to be set
// before the layout runs, because it is read here without a test.
ADMErr initDialog(ADMDialogRef d) {
  const MottlexPreferences& prefs = gOpen.plugin->prefs;
  // The popup's face and each of its entries show a swatch of their colour.
  qxshared::useAnnotationColorPopup(itemIn(d, item::kColour));
  // The clamp keeps a stored index within the five positions 0 to 4, the same five that the 'C'
  // key steps through during a drag.
  selectPosition(itemIn(d, item::kColour), std::clamp(prefs.annotationColor, 0, 4));
  setReal(itemIn(d, item::kDivider), prefs.slowDragDivider, 3);
  if (ADMItemRef scale = itemIn(d, item::kScale)) {
    admItemSuite->SetUnits(scale, 6);
    admItemSuite->ShowUnits(scale, true);
    // A stored factor of 1.5 shows as 150.00; okPressed divides by 100 again.
    setReal(scale, prefs.defaultScale * 100, 2);
  }
  selectPosition(itemIn(d, item::kAutocover), prefs.defaultAutoCover ? 1 : 0);
  admItemSuite->SetBooleanValue(itemIn(d, item::kCrop), prefs.cropTextures);
  if (ADMItemRef padding = itemIn(d, item::kPadding)) {
    setNumberItemUnits(padding);
    // The limits are in place before the value is set.
    admItemSuite->SetMinFloatValue(padding, 1);
    admItemSuite->SetMaxFloatValue(padding, 1000);
    setReal(padding, prefs.paddingValue, 1);
  }
  if (ADMItemRef warning = itemIn(d, item::kCropWarning)) {
    ADMRect r{};
    admItemSuite->GetBoundsRect(warning, &r);
    // Top and bottom move by the same amount, so the warning shifts down and keeps its height.
    r.top += 4;
    r.bottom += 4;
    admItemSuite->SetBoundsRect(warning, &r);
    admItemSuite->SetTipString(
        warning, "When texture cropping is disabled, the file size may become very large");
    admItemSuite->Show(warning, !prefs.cropTextures);
  }
  admItemSuite->SetBooleanValue(itemIn(d, item::kDownsample), prefs.downsample);
  if (ADMItemRef res = itemIn(d, item::kResolution)) {
    admItemSuite->SetMinIntValue(res, 1);
    admItemSuite->SetMaxIntValue(res, 1200);
    admItemSuite->SetIntValue(res, std::clamp(prefs.downsampleValue, 1, 1200));
  }
  admItemSuite->SetBooleanValue(itemIn(d, item::kGrid), prefs.backgroundUseTG);
  admItemSuite->SetBooleanValue(itemIn(d, item::kSpecific), !prefs.backgroundUseTG);
  // The swatch works on this copy, so a picked colour reaches the preferences only through
  // okPressed.
  gOpen.red = prefs.backgroundRed;
  gOpen.green = prefs.backgroundGreen;
  gOpen.blue = prefs.backgroundBlue;
  admItemSuite->SetNotifyProc(itemIn(d, item::kOk), okPressed);
  admItemSuite->SetNotifyProc(itemIn(d, item::kCrop), cropToggled);
  admItemSuite->SetNotifyProc(itemIn(d, item::kHelp), helpPressed);
  admItemSuite->SetDrawProc(itemIn(d, item::kHint), drawHint);
  if (ADMItemRef swatch = itemIn(d, item::kSwatch)) {
    admItemSuite->SetDrawProc(swatch, drawSwatch);
    // The bits are added to the existing mask so that the actions the item already receives keep
    // coming. The release bit is there for the kMouseUp test in trackSwatch.
    admItemSuite->SetMask(swatch, admItemSuite->GetMask(swatch) | kEnterAndLeave | kButtonUpAction);
    admItemSuite->SetTrackProc(swatch, trackSwatch);
  }
  // The warning has its own tip text, and the swatch already has a tracker that calls trackHint;
  // setting trackHint on it here would replace the colour picker.
  for (int32_t id = 5; id <= item::kHelp; ++id) {
    if (id == item::kCropWarning || id == item::kSwatch) continue;
    if (ADMItemRef it = itemIn(d, id)) {
      admItemSuite->SetMask(it, admItemSuite->GetMask(it) | kEnterAndLeave);
      admItemSuite->SetTrackProc(it, trackHint);
    }
  }
  return 0;
}

// After a larger padding, the targets' textures that cover their art automatically or
// repeat are placed again.
void placeAgainAfterPadding() {
  const TextureLibraryState& library = textureLibrary();
  TextureToolState& tool = textureToolState();
  for (TextureToolTarget& t : tool.targets)
    for (TextureEditor& e : t.editors) {
      // A negative index means that the library has no such texture, which then counts as not
      // repeating.
      const int32_t bound = findLibraryTexture(library, e.record.hash, e.record.name.data());
      const bool repeating = bound >= 0 && library.entries[static_cast<size_t>(bound)]->repeating;
      if (!e.record.autocover && !repeating) continue;
      if (recomputeTextureGeometry(t.art, e, true)) refreshTextureHandleGeometry(e);
    }
}

}  // namespace

// Returns true only when the dialog ends with OK.
bool showMottlexPreferencesDialog(bool placeAgain) {
  MottlexPlugin* p = plugin();
  if (p == nullptr || admDialogSuite == nullptr || admItemSuite == nullptr) return false;
  setDefaultPreferenceHint(p->preferenceHint);
  // Taken before the dialog runs, since okPressed overwrites the preference that it is compared
  // with below.
  const double padding = p->prefs.paddingValue;
  gOpen = {p, 0, 0, 0};
  const int32_t result = Eve::runModalLayout(p->pluginRef, "MXPreferencesDLOG", 16011, initDialog);
  // Drops the plugin pointer, so a callback arriving later finds null and does nothing with the
  // preferences.
  gOpen = {};
  if (result != item::kOk) return false;
  // Only growth counts: going from 5 to 8 places the textures again, going from 8 to 5 does not.
  if (placeAgain && p->prefs.paddingValue > padding) placeAgainAfterPadding();
  // The annotation colour may have changed, so the tool's drawing is requested anew.
  p->invalidateToolAnnotation();
  return true;
}

}  // namespace mottlex
