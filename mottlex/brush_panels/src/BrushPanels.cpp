/*
 * Builds the two brush panels and keeps their controls, the stored brush settings and the selected
 * tool in step. A change in a control passes through onItemNotify into the plug-in's preferences
 * and on to the paired slider or field; the hooks and tool handlers set at install carry outside
 * changes back into the panels. Both panels run through the same functions, told apart by a bool
 * that is true for the Opacity Brush, and share their dialogs and tool state in gPanels. The last
 * filled target list stays in gTargetPopup, since a choice arrives as a bare position in it.
 */
#include "mottlex/brush_panels/BrushPanels.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "mottlex/brush_panels/BrushPanelRules.h"
#include "mottlex/brushes/BrushMaskCommands.h"
#include "mottlex/brushes/OpacityBrushTool.h"
#include "mottlex/brushes/TextureBrushTool.h"
#include "mottlex/helpers/DialogItems.h"
#include "mottlex/helpers/Units.h"
#include "mottlex/shell/BrushPreferences.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/PanelChrome.h"

namespace mottlex {

namespace {

namespace kind = qxshared::panelitems::itemkind;
namespace item = brushitem;
using qxshared::panelitems::kUnitDegrees;
using qxshared::panelitems::kUnitNone;
using qxshared::panelitems::kUnitPercent;

// Item and notifier types are looked up by these names, so the spelling must match the dialog
// manager's exactly.
constexpr const char* kSlider = "ADM Slider Type";
constexpr const char* kScrolling = "ADM Scrolling Popup List Type";
constexpr const char* kFrame = "ADM Frame Type";
constexpr const char* kSpinPopup = "ADM Spin Edit Popup Type";
constexpr const char* kPictureRadio = "ADM Picture Radio Button Type";
constexpr const char* kIntermediate = "ADM Intermediate Changed Notifier";
constexpr const char* kCycle = "ADM Cycle Notifier";
constexpr int32_t kPressed = 2;
// Host panel states: 1 compact, 2 expanded.
constexpr int16_t kCompactState = 1, kExpandedState = 2, kPanelStates = 2;
// The first of these menus fills both the Size Control and the Opacity Control popup, so a change
// to its entries changes both.
constexpr int32_t kSizeControlMenu = 703, kRoundnessAngleMenu = 704, kBaseOpacityMenu = 705;
constexpr int32_t kInvertPicture = 1284, kInvertDisabledPicture = 1286;
// The dialog manager's text colour of the theme.
constexpr int32_t kThemeTextColor = 15;
constexpr const char* kTextureBrushPanelTopic = "mlxd2:a82132c7-a3ae-45ee-aee9-42332acc5d21";

// Flyout entries by position.
constexpr int32_t kToggleExpansion = 0, kResetEntry = 2, kInvertEntry = 3, kExtendOrCopy = 4,
                  kRemoveOrPaste = 5, kOpacityPreferences = 7, kTextureRemove = 6,
                  kTexturePreferences = 8;

// toolSelected is kept even while dialog is null, so a panel built after its tool was selected
// opens with its controls showing.
struct PanelState {
  ADMDialogRef dialog = nullptr;
  bool toolSelected = false;
};
// The order is fixed by stateOf and isOpacityPanel, which use index 0 for the Opacity Brush.
std::array<PanelState, 2> gPanels;  // Opacity Brush, Texture Brush
TargetPopup gTargetPopup;
// Holds the result of the last Copy in the flyout menu and gates its Paste entry; a later copy
// that reports false turns Paste off again.
bool gHasCopiedMask = false;

PanelState& stateOf(bool opacity) { return gPanels[opacity ? 0 : 1]; }

// The pointer leads straight into the plug-in's preferences, so a write through it changes the
// stored setting at once. It is null while there is no plug-in object.
BrushSettings* settingsOf(bool opacity) {
  MottlexPlugin* p = plugin();
  if (p == nullptr) return nullptr;
  return opacity ? &p->prefs.opacityBrush : &p->prefs.textureBrush;
}

bool banners() {
  MottlexPlugin* p = plugin();
  return p != nullptr && p->suitePrefs.panelBanners;
}

// Any dialog other than the recorded Opacity Brush panel, null included, counts as the Texture
// Brush's. The callbacks rely on this to find their settings, so the dialog has to be recorded
// before they can run.
bool isOpacityPanel(ADMDialogRef d) { return d != nullptr && d == gPanels[0].dialog; }

// Gives null for a panel that does not exist, which turns the helpers below into no-ops, so
// callers need not check for the dialog first.
ADMItemRef itemOf(bool opacity, int32_t id) {
  ADMDialogRef d = stateOf(opacity).dialog;
  return d != nullptr ? admDialogSuite->GetItem(d, id) : nullptr;
}
void showItem(bool opacity, int32_t id, bool on) {
  if (ADMItemRef i = itemOf(opacity, id)) admItemSuite->Show(i, on);
}
void enableItem(bool opacity, int32_t id, bool on) {
  if (ADMItemRef i = itemOf(opacity, id)) admItemSuite->Enable(i, on);
}
void setValue(bool opacity, int32_t id, double v) {
  if (ADMItemRef i = itemOf(opacity, id)) {
    admItemSuite->SetFloatValue(i, static_cast<float>(v));
    admItemSuite->Invalidate(i);
  }
}
int32_t selectLine(bool opacity) {
  return opacity ? item::kOpacitySelectLine : item::kTextureSelectLine;
}
// The show and hide loops run from 2 to this id. That leaves out the readout (1), the select line
// and the notice. The Texture Brush goes on to 33 to take in its extra frame and the target row,
// which is why its select line is 34 and not 31.
int32_t lastControl(bool opacity) { return opacity ? 30 : 33; }

// Without settings the panel counts as compact.
bool compact(bool opacity) {
  const BrushSettings* b = settingsOf(opacity);
  return b == nullptr || compactExpansion(b->panelExpansion);
}

void moveTo(bool opacity, int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (ADMItemRef i = itemOf(opacity, id)) {
    const ADMRect r{left, top, right, bottom};
    admItemSuite->SetBoundsRect(i, &r);
  }
}

// The select-tool line, the notice line and (Texture Brush) the target row at the rows of
// the current state.
void placeStateRows(bool opacity) {
  const bool c = compact(opacity), b = banners();
  const int32_t t = selectToolLineTop(opacity, c, b);
  // The select line and the notice can share a row because enableBrushPanel shows at most one of
  // them. For the expanded Texture Brush with banners the row starts at 123 + 16 = 139.
  moveTo(opacity, selectLine(opacity), 43, t, 233, t + 50);
  moveTo(opacity, item::kNotice, 33, t, 243, t + 50);
  if (!opacity) {
    const int32_t l = targetLabelTop(c, b), p = targetPopupTop(c, b);
    moveTo(false, item::kTargetLabel, 8, l, 88, l + 12);
    moveTo(false, item::kTargetPopup, 88, p, 233, p + 21);
  }
}

// With keepCorner the window bounds are set first, measured from the present top left corner, so
// the panel grows or shrinks at its lower edge. Without it just the local rectangle is set, as
// during the build and a cycle notification. An expanded Texture Brush with banners is 313 + 16 =
// 329 high.
void setPanelHeight(bool opacity, bool keepCorner) {
  ADMDialogRef d = stateOf(opacity).dialog;
  if (d == nullptr) return;
  const int32_t h = brushPanelHeight(opacity, compact(opacity), banners());
  if (keepCorner) {
    ADMRect r{};
    admDialogSuite->GetBoundsRect(d, &r);
    const ADMRect bounds{r.left, r.top, r.left + kBrushPanelWidth, r.top + h};
    admDialogSuite->SetBoundsRect(d, &bounds);
  }
  const ADMRect local{0, 0, kBrushPanelWidth, h};
  admDialogSuite->SetLocalRect(d, &local);
}

bool pluginDisabled() {
  MottlexPlugin* p = plugin();
  return p != nullptr && p->pluginDisabled;
}

// This asks the host for the tool and leaves the panel alone; the tool row's selected handler,
// wrapped in installBrushPanels, is what swaps the select line for the controls.
void selectBrushTool(bool opacity) {
  MottlexPlugin* p = plugin();
  if (p == nullptr || sAITool == nullptr || p->pluginDisabled) return;
  if (HostToolHandle tool = p->tool(opacity ? ToolId::OpacityBrush : ToolId::TextureBrush).handle)
    sAITool->SetSelectedTool(tool);
}

// The item's brush value changed in the panel.
void onItemNotify(ADMItemRef i, ADMNotifierRef notifier) {
  // The item's own handling comes first, ahead of the early returns, so it also runs for
  // notifications that are ignored below.
  admItemSuite->DefaultNotify(i, notifier);
  MottlexPlugin* p = plugin();
  const bool opacity = isOpacityPanel(admItemSuite->GetDialog(i));
  BrushSettings* b = settingsOf(opacity);
  if (p == nullptr || b == nullptr) return;
  const int32_t id = admItemSuite->GetID(i);
  // An intermediate value in a number field stops here, while one from a slider goes on, so the
  // brush and the paired field follow a drag.
  if (!itemActsOn(id, admNotifierSuite->IsNotifierType(notifier, kIntermediate) != 0)) return;
  // Opened before the switch and held to the end of the function, so the mask commands and
  // annotation calls below run inside it.
  AppContextScope context(p->pluginRef);
  const double v = admItemSuite->GetFloatValue(i);
  const bool userChanged =
      admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged) != 0;
  switch (id) {
    case item::kSizeSlider:
      // The stored size is the truncated one, and the field shows the same number: a slider at 2.3
      // gives 199.53 and so 199 in both.
      b->size = sliderToSize(v);
      setValue(opacity, item::kSize, b->size);
      if (userChanged) p->invalidateToolAnnotation();
      break;
    case item::kSize:
      // A typed size keeps its fraction, unlike one from the slider: 250.5 is stored as it is, and
      // the slider moves to its logarithm, about 2.4.
      b->size = std::clamp(v, 1.0, 1000.0);
      setValue(opacity, item::kSizeSlider, sizeToSlider(b->size));
      p->invalidateToolAnnotation();
      break;
    case item::kHardnessSlider:
    case item::kHardness:
      // Hardness is stored as the percentage itself, 0 to 100, while opacity and roundness below
      // are stored as fractions. The item that did not send the notification gets the value, which
      // keeps slider and field equal.
      b->hardness = v;
      setValue(opacity, id == item::kHardness ? item::kHardnessSlider : item::kHardness, v);
      break;
    case item::kOpacitySlider:
    case item::kOpacity:
      b->opacity = v / 100;
      setValue(opacity, id == item::kOpacity ? item::kOpacitySlider : item::kOpacity,
               b->opacity * 100);
      break;
    case item::kNoiseSlider:
    case item::kNoise:
      // Noise is stored as an integer, so the value is rounded, and the paired item shows the
      // rounded number.
      b->noise = static_cast<int32_t>(std::lround(v));
      setValue(opacity, id == item::kNoise ? item::kNoiseSlider : item::kNoise, b->noise);
      break;
    case item::kRoundness:
      b->roundness = v / 100;
      p->invalidateToolAnnotation();
      break;
    case item::kAngle:
      // The field is in degrees and the setting in radians: 90 is stored as about 1.571.
      // buildPanel converts the other way.
      b->angle = v * 3.14159265358979323846 / 180;
      p->invalidateToolAnnotation();
      break;
    case item::kSizeControl:
    case item::kOpacityControl:
    case item::kRoundnessAngleControl: {
      // The setting is the entry's position in the menu, the same number loadMenu selects by, so
      // reordering the menu would change what stored preferences mean. A negative index, for no
      // selection, leaves the setting alone.
      const int32_t chosen = qxshared::panelitems::selectedEntryIndex(i);
      if (chosen < 0) break;
      (id == item::kSizeControl      ? b->sizeControl
       : id == item::kOpacityControl ? b->opacityControl
                                     : b->roundnessAngleControl) = chosen;
      break;
    }
    case item::kBaseOpacity:
      // A value not changed by the user is not stored. The field shows the complement, so 30
      // stores 0.7. No mask command runs here; the new value is handed over with the settings at
      // the next one.
      if (userChanged) b->baseOpacity = baseOpacityFromShown(v);
      break;
    case item::kResetMask:
    case item::kInvertMask:
      if (opacity) resetOrInvertOpacityBrushMasks(*b, id == item::kInvertMask);
      else resetOrInvertTextureBrushMasks(*b, id == item::kInvertMask);
      // A mask command can change what the selection holds, so the buttons are checked again right
      // away.
      updateBrushMaskButtons(opacity);
      break;
    case item::kTargetPopup:
      if (!opacity) {
        std::string name(b->targetTextureName.begin(), b->targetTextureName.end());
        // The stored name is a fixed array that is zero after its text. Going through c_str keeps
        // just the part before the first zero, so padding cannot get into later comparisons.
        name = name.c_str();
        chooseTargetEntry(gTargetPopup, qxshared::panelitems::selectedEntryIndex(i),
                          b->targetTexture, name, b->targetTextureIndex);
        // The array is cleared first, so a shorter name leaves no tail of the old one. The step
        // through unsigned char keeps a high byte from being sign-extended: 0xE9 becomes 0x00E9,
        // not 0xFFE9.
        b->targetTextureName = {};
        for (size_t k = 0; k < name.size() && k < kPreferenceTextUnits; ++k)
          b->targetTextureName[k] = static_cast<char16_t>(static_cast<unsigned char>(name[k]));
        // Mode 2 passes on the chosen entry's texture and the other modes pass -1. With All
        // Visible, a separator, A and B in the list, a choice at position 3 passes instance 1,
        // which is B.
        chooseTargetTexture(
            b->targetTexture == 2 && gTargetPopup.selected >= 0
                ? gTargetPopup
                      .instanceOf[size_t(std::max(0, qxshared::panelitems::selectedEntryIndex(i)))]
                : -1);
        updateBrushMaskButtons(false);
      }
      break;
    default: break;
  }
}

// The setting has to change first, because the height, the host's panel state and the row
// positions below are all derived from it through compact().
void toggleExpansion(bool opacity) {
  BrushSettings* b = settingsOf(opacity);
  ADMDialogRef d = stateOf(opacity).dialog;
  if (b == nullptr || d == nullptr) return;
  b->panelExpansion = b->panelExpansion == 1 ? 0 : 1;
  setPanelHeight(opacity, true);
  // Tells the host the new state as well, since onPanelNotify reads this value back into the
  // setting when the panel is cycled from outside the menu.
  admDialogSuite->SetPanelValueB(d, compact(opacity) ? kCompactState : kExpandedState);
  placeStateRows(opacity);
  if (!opacity) {
    // Items 19 and 20 are the Size Control label and popup. In the compact Texture Brush panel the
    // target popup moves up to 158, onto the row where Size Control sits at 159, so these two must
    // be hidden. The Opacity Brush has no target row and needs no such step.
    const bool show = stateOf(false).toolSelected && !compact(false) && !pluginDisabled();
    showItem(false, 19, show);
    showItem(false, 20, show);
  }
}

// Brings the entries up to date at the moment of the press, before DefaultTrack runs at the end,
// so the menu opens with the right text and enabling. Other tracking events go straight to the
// default.
ADMBoolean trackMenu(ADMItemRef menu, ADMTrackerRef tracker) {
  const bool opacity = isOpacityPanel(admItemSuite->GetDialog(menu));
  ADMListRef list = admItemSuite->GetList(menu);
  MottlexPlugin* p = plugin();
  if (p != nullptr && list != nullptr && admTrackerSuite->GetAction(tracker) == kPressed) {
    AppContextScope context(p->pluginRef);
    if (ADMEntryRef first = admListSuite->IndexEntry(list, kToggleExpansion))
      admEntrySuite->SetText(first, compact(opacity) ? "Expand Panel" : "Compact Panel");
    auto enable = [&](int32_t at, bool on) {
      if (ADMEntryRef e = admListSuite->IndexEntry(list, at)) admEntrySuite->Enable(e, on);
    };
    if (opacity) {
      const bool masks = selectionHasOpacityBrushMask();
      for (int32_t at : {kResetEntry, kInvertEntry, kExtendOrCopy}) enable(at, masks);
    } else {
      const bool targets = countTargetTextures() > 0;
      for (int32_t at : {kResetEntry, kInvertEntry, kExtendOrCopy, kTextureRemove})
        enable(at, targets);
      // Paste needs both something to paste onto and an earlier copy.
      enable(kRemoveOrPaste, targets && gHasCopiedMask);
    }
  }
  return admItemSuite->DefaultTrack(menu, tracker);
}

// Commands are told apart by the entry's position, not by an id. Positions 4 and 5 mean different
// commands in the two panels, so those branches test the panel too; a change in the order of
// either menu must be matched in the position constants.
void onMenuNotify(ADMItemRef menu, ADMNotifierRef notifier) {
  // Without the core plug-in the panel shows only its notice: its menu does nothing.
  if (admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged) == 0 ||
      pluginDisabled())
    return;
  const bool opacity = isOpacityPanel(admItemSuite->GetDialog(menu));
  MottlexPlugin* p = plugin();
  BrushSettings* b = settingsOf(opacity);
  ADMListRef list = admItemSuite->GetList(menu);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (p == nullptr || b == nullptr || chosen == nullptr) return;
  AppContextScope context(p->pluginRef);
  const int32_t at = admEntrySuite->GetIndex(chosen);
  if (at == kToggleExpansion) {
    toggleExpansion(opacity);
  } else if (at == kResetEntry || at == kInvertEntry) {
    if (opacity) resetOrInvertOpacityBrushMasks(*b, at == kInvertEntry);
    else resetOrInvertTextureBrushMasks(*b, at == kInvertEntry);
  } else if (opacity && at == kExtendOrCopy) {
    // Like reset and invert, this gets the brush's current settings, so values changed in the
    // panel take effect without another step.
    extendOpacityBrushMasks(*b);
  } else if (opacity && at == kRemoveOrPaste) {
    removeOpacityBrushMasks();
  } else if (opacity && at == kOpacityPreferences) {
    openBrushPreferences(*p, true);
  } else if (!opacity && at == kExtendOrCopy) {
    gHasCopiedMask = copyTextureBrushMask();
  } else if (!opacity && at == kRemoveOrPaste) {
    pasteTextureBrushMask(*b);
  } else if (!opacity && at == kTextureRemove) {
    removeTextureBrushMasks(*b);
  } else if (!opacity && at == kTexturePreferences) {
    openBrushPreferences(*p, false);
  }
  // Copy, remove, extend and the others may have changed which masks exist, so the buttons are
  // checked after whichever command ran.
  updateBrushMaskButtons(opacity);
}

// A press on the banner asks for the tool even when it is already selected, unlike the select line
// and the panel background below.
ADMBoolean trackBanner(ADMItemRef banner, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) == kPressed)
    selectBrushTool(isOpacityPanel(admItemSuite->GetDialog(banner)));
  return admItemSuite->DefaultTrack(banner, tracker);
}

ADMBoolean trackSelectLine(ADMItemRef line, ADMTrackerRef tracker) {
  const bool opacity = isOpacityPanel(admItemSuite->GetDialog(line));
  if (admTrackerSuite->GetAction(tracker) == kPressed && !stateOf(opacity).toolSelected)
    selectBrushTool(opacity);
  return admItemSuite->DefaultTrack(line, tracker);
}

// Catches presses on the panel itself, so with the tool not selected a click beside the line
// selects it too. Once the tool is selected the press gets just the default tracking.
ADMBoolean trackPanel(ADMDialogRef d, ADMTrackerRef tracker) {
  const bool opacity = isOpacityPanel(d);
  if (admTrackerSuite->GetAction(tracker) == kPressed && !stateOf(opacity).toolSelected)
    selectBrushTool(opacity);
  return admDialogSuite->DefaultTrack(d, tracker);
}

void onPanelNotify(ADMDialogRef d, ADMNotifierRef notifier) {
  const bool opacity = isOpacityPanel(d);
  MottlexPlugin* p = plugin();
  // The null item marks a notification from the dialog itself; a change in one item's bounds must
  // not set off a new layout of the panel's frame.
  if (admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kBoundsChanged) != 0 &&
      admNotifierSuite->GetItem(notifier) == nullptr) {
    if (p != nullptr) qxshared::onPanelBoundsChanged(d, p->suitePrefs.helpButtons);
    admDialogSuite->DefaultNotify(d, notifier);
    return;
  }
  const bool cycle = admNotifierSuite->IsNotifierType(notifier, kCycle) != 0;
  // Here the host has already moved to its new state, so the setting follows the host, the reverse
  // of toggleExpansion. It must be stored before the height is set, since the height is computed
  // from it.
  if (BrushSettings* b = settingsOf(opacity); b != nullptr && cycle)
    b->panelExpansion = admDialogSuite->GetPanelValueB(d) == kCompactState ? 1 : 0;
  if (cycle) setPanelHeight(opacity, false);
  admDialogSuite->DefaultNotify(d, notifier);
  if (!cycle) return;
  placeStateRows(opacity);
  if (!opacity) {
    // The same condition as in toggleExpansion and enableBrushPanel; the three must agree, or Size
    // Control and the target row end up on top of each other.
    const bool show = !compact(false) && stateOf(false).toolSelected && !pluginDisabled();
    showItem(false, 19, show);
    showItem(false, 20, show);
  }
  if (!stateOf(opacity).toolSelected) admDialogSuite->Invalidate(d);
}

// Draws a horizontal line at mid-height across the narrow gap between the Base Opacity field and
// Reset Mask, tying the two together. With bounds from 0 to 19 the line lies at 9.
void drawConnector(ADMItemRef i, ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->SetADMColor(drawer, kThemeTextColor);
  const int32_t y = (r.top + r.bottom) / 2;
  const ADMPoint from{r.left, y}, to{r.right, y};
  admDrawerSuite->DrawLine(drawer, &from, &to);
  static_cast<void>(i);
}

// Clears just the dialog. toolSelected survives, so a panel that is opened again comes up in the
// right state.
void onPanelDestroyed(ADMDialogRef d) { stateOf(isOpacityPanel(d)).dialog = nullptr; }

// The rectangle is the place without banners; make adds the shift. A null text or tip means that
// call is left out.
struct Row {
  int32_t id;
  const char* type;
  ADMRect rect;
  const char* text = nullptr;
  const char* tip = nullptr;
};

ADMItemRef make(ADMDialogRef d, const Row& row, int32_t dy) {
  const ADMRect r{row.rect.left, row.rect.top + dy, row.rect.right, row.rect.bottom + dy};
  ADMItemRef i = admDialogSuite->CreateItem(d, row.id, row.type, &r, nullptr, 0, 0);
  if (i == nullptr) return nullptr;
  if (row.text != nullptr) admItemSuite->SetText(i, row.text);
  if (row.tip != nullptr) admItemSuite->SetTipString(i, row.tip);
  return i;
}

// Range, units and precision go in before the value, so the value is set under its own limits and
// not those of a fresh item.
void numeric(ADMItemRef i, double low, double high, int32_t units, bool showUnits,
             int32_t precision, double value) {
  if (i == nullptr) return;
  qxshared::panelitems::setNumeric(i, low, high, units, showUnits, precision);
  admItemSuite->SetFloatValue(i, static_cast<float>(value));
}

// Runs over all entries so that just the one at the stored position is selected. A position
// outside the menu selects none.
void loadMenu(ADMItemRef popup, HostPluginRef ref, int32_t menu, int32_t selected) {
  if (popup == nullptr) return;
  if (ADMListRef list = admItemSuite->GetList(popup)) {
    admListSuite->SetMenuID(list, ref, menu, nullptr);
    const int32_t n = admListSuite->NumberOfEntries(list);
    for (int32_t k = 0; k < n; ++k)
      admEntrySuite->Select(admListSuite->IndexEntry(list, k), k == selected);
  }
}

ADMErr buildPanel(ADMDialogRef d, bool opacity) {
  MottlexPlugin* p = plugin();
  BrushSettings* b = settingsOf(opacity);
  if (p == nullptr || b == nullptr) return hosterr::kCantHappen;
  // Recorded before any item is made: itemOf finds items through this pointer, and isOpacityPanel
  // tells the panels apart by it.
  stateOf(opacity).dialog = d;
  HostPluginRef ref = admDialogSuite->GetPluginRef(d);
  const bool withBanners = p->suitePrefs.panelBanners;
  // The result is the vertical shift for the rows below the banner. Items made with a shift of 0
  // further down get their place from placeStateRows, or are hidden like the readout.
  const int32_t a = qxshared::panelitems::createBannerRow(
      d, kProductIdentifier, opacity ? kOpacityBrushPanelTopic : kTextureBrushPanelTopic,
      kBrushPanelWidth, withBanners, p->suitePrefs.helpButtons, trackBanner);
  // Labels and frames carry bare ids because nothing but the show and hide loop touches them. A
  // new control needs an unused id no higher than lastControl, or it will stay visible when the
  // tool is deselected.
  const Row rows[] = {
      {2, kind::kStatic, {7, 14, 58, 26}, "Size:"},
      {5, kind::kStatic, {7, 42, 58, 54}, "Hardness:"},
      {8, kind::kStatic, {7, 70, 58, 82}, "Opacity:"},
      {11, kind::kStatic, {7, 98, 58, 110}, "Noise:"},
      {item::kSizeSlider, kSlider, {59, 13, 167, 25}},
      {item::kHardnessSlider, kSlider, {59, 41, 167, 53}},
      {item::kOpacitySlider, kSlider, {59, 69, 167, 81}},
      {item::kNoiseSlider, kSlider, {59, 97, 167, 109}},
      {item::kSize, kind::kSpin, {172, 10, 232, 29}},
      {item::kHardness, kind::kSpin, {172, 38, 232, 57}},
      {item::kOpacity, kind::kSpin, {172, 66, 232, 85}},
      {item::kNoise, kind::kSpin, {172, 94, 232, 113}},
      {14, kind::kStatic, {7, 126, 66, 138}, "Roundness:"},
      {item::kRoundness, kind::kSpin, {70, 122, 124, 141}},
      {16, kind::kStatic, {141, 126, 175, 138}, "Angle:"},
      {item::kAngle, kind::kSpin, {178, 122, 232, 141}},
      {19, kind::kStatic, {8, 164, 75, 176}, "Size Control:"},
      {item::kSizeControl, kScrolling, {77, 159, 173, 180}},
      {21, kind::kStatic, {8, 191, 91, 203}, "Opacity Control:"},
      {item::kOpacityControl, kScrolling, {93, 186, 189, 207}},
      {23, kind::kStatic, {8, 218, 138, 230}, "Roundness/Angle Control:"},
      {item::kRoundnessAngleControl, kScrolling, {138, 213, 233, 234}},
      {item::kBaseOpacity,
       kSpinPopup,
       {8, 252, 84, 271},
       nullptr,
       "Base Opacity of mask when reset (and when created, if preference is enabled)"},
      {item::kConnector, kind::kUser, {86, 252, 100, 271}},
      {item::kResetMask,
       kind::kPushButton,
       {102, 252, 179, 272},
       "Reset Mask",
       "Removes existing brush strokes and resets the mask to the Base Opacity"},
      {item::kInvertMask,
       kPictureRadio,
       {213, 252, 233, 272},
       nullptr,
       opacity ? "Inverts the mask" : "Invert the mask"},
      {18, kFrame, {8, 150, 232, 152}},
      {25, kFrame, {8, 242, 232, 244}},
  };
  for (const Row& row : rows) make(d, row, a);
  // Id 31 is a frame in this panel alone; in the Opacity Brush panel it is the select line.
  if (!opacity) make(d, {31, kFrame, {8, 293, 232, 295}}, a);
  make(d, {29, kFrame, {196, 251, 198, 273}}, a);

  // The range 0 to 3 is the logarithm of 1 to 1000 points, matching the limits of the size field
  // below.
  numeric(itemOf(opacity, item::kSizeSlider), 0, 3, kUnitNone, false, 2, sizeToSlider(b->size));
  if (ADMItemRef s = itemOf(opacity, item::kSizeSlider)) admItemSuite->SetItemStyle(s, 2);
  numeric(itemOf(opacity, item::kSize), 1, 1000, kUnitNone, false, 1, b->size);
  numeric(itemOf(opacity, item::kHardnessSlider), 0, 100, kUnitNone, false, 0, b->hardness);
  numeric(itemOf(opacity, item::kHardness), 0, 100, kUnitPercent, true, 0, b->hardness);
  numeric(itemOf(opacity, item::kOpacitySlider), 0, 100, kUnitNone, false, 0, b->opacity * 100);
  numeric(itemOf(opacity, item::kOpacity), 0, 100, kUnitPercent, true, 0, b->opacity * 100);
  numeric(itemOf(opacity, item::kNoiseSlider), 0, 100, kUnitNone, false, -1, b->noise);
  numeric(itemOf(opacity, item::kNoise), 0, 100, kUnitNone, false, -1, b->noise);
  // The lower limit is 10 percent, a stored 0.1, so the field does not offer a brush squeezed to
  // nothing.
  numeric(itemOf(opacity, item::kRoundness), 10, 100, kUnitPercent, true, 0, b->roundness * 100);
  numeric(itemOf(opacity, item::kAngle), -360, 360, kUnitDegrees, true, 1,
          b->angle * 180 / 3.14159265358979323846);
  numeric(itemOf(opacity, item::kBaseOpacity), 0, 100, kUnitPercent, true, 0,
          shownBaseOpacity(b->baseOpacity));
  loadMenu(itemOf(opacity, item::kSizeControl), ref, kSizeControlMenu, b->sizeControl);
  loadMenu(itemOf(opacity, item::kOpacityControl), ref, kSizeControlMenu, b->opacityControl);
  loadMenu(itemOf(opacity, item::kRoundnessAngleControl), ref, kRoundnessAngleMenu,
           b->roundnessAngleControl);
  if (ADMItemRef base = itemOf(opacity, item::kBaseOpacity))
    if (ADMListRef list = admItemSuite->GetList(base))
      admListSuite->SetMenuID(list, ref, kBaseOpacityMenu, nullptr);
  if (ADMItemRef invert = itemOf(opacity, item::kInvertMask)) {
    admItemSuite->SetPictureID(invert, kInvertPicture, nullptr);
    admItemSuite->SetDisabledPictureID(invert, kInvertDisabledPicture, nullptr);
  }
  if (ADMItemRef connector = itemOf(opacity, item::kConnector))
    admItemSuite->SetDrawProc(connector, drawConnector);
  // The notify procs go on after the ranges, values and menus are set, so loading the stored
  // settings cannot write them back through onItemNotify.
  for (int32_t id :
       {item::kSizeSlider, item::kSize, item::kHardnessSlider, item::kHardness,
        item::kOpacitySlider, item::kOpacity, item::kNoiseSlider, item::kNoise, item::kRoundness,
        item::kAngle, item::kSizeControl, item::kOpacityControl, item::kRoundnessAngleControl,
        item::kBaseOpacity, item::kResetMask, item::kInvertMask})
    if (ADMItemRef i = itemOf(opacity, id)) admItemSuite->SetNotifyProc(i, onItemNotify);
  // Both start disabled and stay so until updateBrushMaskButtons finds a mask or target to work
  // on.
  enableItem(opacity, item::kResetMask, false);
  enableItem(opacity, item::kInvertMask, false);
  if (!opacity) {
    // The target row has to move between compact and expanded, so it is placed by placeStateRows,
    // which adds the banner height itself. A shift here would count for nothing.
    make(d, {item::kTargetLabel, kind::kStatic, {8, 290, 88, 302}, "Target Texture:"}, 0);
    make(d, {item::kTargetPopup, kScrolling, {88, 285, 233, 306}}, 0);
    enableItem(false, item::kTargetLabel, false);
    enableItem(false, item::kTargetPopup, false);
    if (ADMItemRef i = itemOf(false, item::kTargetPopup))
      admItemSuite->SetNotifyProc(i, onItemNotify);
  }
  // The hidden formatter of lengths in ruler units.
  numeric(make(d, {item::kReadout, kind::kEdit, {180, 356, 212, 377}}, 0), -1e9, 1e9, kUnitNone,
          true, 3, 0);
  // The readout stays hidden for the life of the panel, and at a top of 356 it also lies below the
  // tallest panel, 329. It still turns numbers into text, which is all it is needed for.
  showItem(opacity, item::kReadout, false);
  ADMItemRef line =
      make(d,
           {selectLine(opacity),
            kind::kStatic,
            {43, 0, 233, 50},
            opacity ? "Click to select Opacity Brush tool" : "Click to select Texture Brush tool"},
           0);
  if (line != nullptr) admItemSuite->SetTrackProc(line, trackSelectLine);
  make(d, {item::kNotice, kind::kStatic, {33, 0, 243, 50}}, 0);
  showItem(opacity, item::kNotice, false);
  // Has to come after the line, the notice and the target row are made, because moveTo passes over
  // items that do not exist yet.
  placeStateRows(opacity);
  // This item is not made here; it is the dialog's own flyout menu, so it is looked up and left
  // alone if the dialog has none.
  if (ADMItemRef menu = itemOf(opacity, item::kMenu)) {
    admItemSuite->SetNotifyProc(menu, onMenuNotify);
    admItemSuite->SetTrackProc(menu, trackMenu);
    if (ADMListRef list = admItemSuite->GetList(menu))
      admListSuite->SetMenuID(list, ref, opacity ? kOpacityBrushMenu : kTextureBrushMenu, nullptr);
  }
  admDialogSuite->SetNotifyProc(d, onPanelNotify);
  // The new bit is added to the current mask, so the events the dialog already receives keep
  // coming.
  admDialogSuite->SetMask(d, admDialogSuite->GetMask(d) | 0x40000);
  admDialogSuite->SetTrackProc(d, trackPanel);
  admDialogSuite->SetDestroyProc(d, onPanelDestroyed);
  qxshared::panelitems::setPanelIconPicture(d, opacity ? (withBanners ? 8599 : 8099)
                                                       : (withBanners ? 8597 : 8097));
  admDialogSuite->SetPanelValueA(d, kPanelStates);
  admDialogSuite->SetPanelValueB(d, compact(opacity) ? kCompactState : kExpandedState);
  setPanelHeight(opacity, false);
  setBrushPanelUnits(opacity);
  // The last step, with all items in place. It uses the tool state recorded so far, so a panel
  // built while its tool is active shows its controls at once.
  enableBrushPanel(opacity, stateOf(opacity).toolSelected);
  return 0;
}

}  // namespace

ADMDialogRef brushPanel(bool opacityBrush) { return stateOf(opacityBrush).dialog; }

void setBrushPanelUnits(bool opacity) {
  ADMItemRef size = itemOf(opacity, item::kSize), readout = itemOf(opacity, item::kReadout);
  // Both items are needed; if either is missing neither changes, so field and readout do not end
  // up in different units.
  if (size == nullptr || readout == nullptr) return;
  const int32_t unit = getRulerUnitsCode();
  // One decimal fewer on the size field than the readout's (4 or 3 by the unit).
  const int32_t decimals = getUnitsPrecision(unit);
  setNumberItemUnits(size);
  // Two places fewer than the readout: 4 gives 2 and 3 gives 1.
  admItemSuite->SetPrecision(size, decimals - 2);
  admItemSuite->SetUnits(readout, unit);
  admItemSuite->ShowUnits(readout, true);
  admItemSuite->SetPrecision(readout, decimals);
  admItemSuite->Update(readout);
}

// Lets the hidden item do the formatting: the number goes in as a value and comes back as text
// with the units and precision from setBrushPanelUnits. Without the panel there is no formatter,
// and the result is an empty string.
std::string setBrushPanelReadout(bool opacity, double points) {
  ADMItemRef readout = itemOf(opacity, item::kReadout);
  if (readout == nullptr) return {};
  admItemSuite->SetFloatValue(readout, static_cast<float>(points));
  admItemSuite->Invalidate(readout);
  char text[256] = {};
  admItemSuite->GetText(readout, text, sizeof text);
  admItemSuite->Update(readout);
  return text;
}

// The two panels ask different questions: the Opacity Brush needs an existing mask in the
// selection, the Texture Brush at least one target texture.
void updateBrushMaskButtons(bool opacity) {
  if (stateOf(opacity).dialog == nullptr) return;
  const bool on = opacity ? selectionHasOpacityBrushMask() : countTargetTextures() > 0;
  enableItem(opacity, item::kResetMask, on);
  enableItem(opacity, item::kInvertMask, on);
}

void enableBrushPanel(bool opacity, bool show) {
  PanelState& s = stateOf(opacity);
  // Stored before the null check, so a tool selected while its panel is closed is remembered for
  // buildPanel.
  s.toolSelected = show;
  if (s.dialog == nullptr) return;
  if (pluginDisabled()) {
    // Without the core plug-in nothing here works: only the notice shows.
    for (int32_t id = 2; id <= lastControl(opacity); ++id) showItem(opacity, id, false);
    showItem(opacity, selectLine(opacity), false);
    if (ADMItemRef notice = itemOf(opacity, item::kNotice))
      admItemSuite->SetText(notice, kDisabledNotice);
    showItem(opacity, item::kNotice, true);
    admDialogSuite->Invalidate(s.dialog);
    admDialogSuite->Update(s.dialog);
    return;
  }
  // Clears the notice left from a disabled state, as this function runs again when the plug-in
  // becomes enabled.
  if (ADMItemRef notice = itemOf(opacity, item::kNotice)) admItemSuite->SetText(notice, "");
  for (int32_t id = 2; id <= lastControl(opacity); ++id) showItem(opacity, id, show);
  if (!opacity) {
    // The loop above has just shown items 19 and 20 along with the rest, so this must follow it to
    // hide them again in the compact panel.
    const bool rows = show && !compact(false);
    showItem(false, 19, rows);
    showItem(false, 20, rows);
  }
  showItem(opacity, selectLine(opacity), !show);
  showItem(opacity, item::kNotice, false);
  if (show) {
    // The document (and its ruler units) may have changed since.
    setBrushPanelUnits(opacity);
    // Filling comes before the button check, because it can change the target mode and the chosen
    // texture that the buttons depend on.
    if (!opacity) fillTargetTexturePopup();
    updateBrushMaskButtons(opacity);
  }
  admDialogSuite->Invalidate(s.dialog);
  admDialogSuite->Update(s.dialog);
}

// Rewrites the four slider and field pairs. Each pair is set from the stored setting, not from one
// another, so an outside change such as size 100 puts the slider at 2 and the field at 100.
void refreshBrushPanelValues(bool opacity) {
  const BrushSettings* b = settingsOf(opacity);
  if (b == nullptr || stateOf(opacity).dialog == nullptr) return;
  setValue(opacity, item::kSizeSlider, sizeToSlider(b->size));
  setValue(opacity, item::kSize, b->size);
  setValue(opacity, item::kHardnessSlider, b->hardness);
  setValue(opacity, item::kHardness, b->hardness);
  setValue(opacity, item::kOpacitySlider, b->opacity * 100);
  setValue(opacity, item::kOpacity, b->opacity * 100);
  setValue(opacity, item::kNoiseSlider, b->noise);
  setValue(opacity, item::kNoise, b->noise);
  admDialogSuite->Update(stateOf(opacity).dialog);
}

void fillTargetTexturePopup() {
  BrushSettings* b = settingsOf(false);
  ADMItemRef popup = itemOf(false, item::kTargetPopup);
  if (b == nullptr || popup == nullptr) return;
  // Copied unit by unit up to the first zero, or to the end of the array when the name fills it.
  std::string name;
  for (char16_t c : b->targetTextureName) {
    if (c == 0) break;
    name.push_back(static_cast<char>(c < 128 ? c : '?'));
  }
  // The call may change mode and index directly in the settings, but the name just in this local
  // copy, so it is written back below.
  gTargetPopup =
      fillTargetPopup(selectedTextureNames(), b->targetTexture, name, b->targetTextureIndex);
  b->targetTextureName = {};
  for (size_t k = 0; k < name.size() && k < kPreferenceTextUnits; ++k)
    b->targetTextureName[k] = static_cast<char16_t>(static_cast<unsigned char>(name[k]));
  ADMListRef list = admItemSuite->GetList(popup);
  if (list == nullptr) return;
  // Removes from the end, so the entries still in the list keep their positions.
  while (admListSuite->NumberOfEntries(list) > 0)
    admListSuite->RemoveEntry(list, admListSuite->NumberOfEntries(list) - 1);
  const bool any = gTargetPopup.kind != 0;
  enableItem(false, item::kTargetLabel, any);
  enableItem(false, item::kTargetPopup, any);
  for (size_t k = 0; k < gTargetPopup.entries.size(); ++k) {
    ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(k));
    if (e == nullptr) continue;
    admEntrySuite->SetID(e, static_cast<int32_t>(k) + 1);
    // The separator takes a real place in the list, which keeps list positions equal to indexes in
    // gTargetPopup.entries and instanceOf.
    if (gTargetPopup.entries[k].empty()) admEntrySuite->MakeSeparator(e, 1);
    else admEntrySuite->SetText(e, gTargetPopup.entries[k].c_str());
    admEntrySuite->Select(e, static_cast<int32_t>(k) == gTargetPopup.selected);
  }
  // Kinds 2 and 3 are the ones with an instance for each entry; kind 1 has an empty instanceOf and
  // must not get here. All Visible passes -1.
  if (gTargetPopup.kind >= 2 && gTargetPopup.selected >= 0)
    chooseTargetTexture(gTargetPopup.instanceOf[size_t(gTargetPopup.selected)]);
}

// Hooks the panels into the plug-in by wrapping. Where a handler is already set, the new one runs
// it first and then updates the panel, so this must run after the code that sets the handlers it
// wraps.
void installBrushPanels(MottlexPlugin& plugin) {
  // A new plug-in object (a start after a shut-down in the same process) has no panels yet.
  gPanels = {};
  plugin.hooks.panelsDestroyed = [] { gPanels = {}; };
  plugin.panel(PanelId::OpacityBrush).build = [](ADMDialogRef d) { return buildPanel(d, true); };
  plugin.panel(PanelId::TextureBrush).build = [](ADMDialogRef d) { return buildPanel(d, false); };
  for (bool opacity : {true, false}) {
    pluginbase::ToolRow& row = plugin.tool(opacity ? ToolId::OpacityBrush : ToolId::TextureBrush);
    // The capture copies the present handler before the assignment replaces it, and the test
    // allows for a tool that has none.
    row.selected = [select = row.selected, opacity] {
      if (select) select();
      enableBrushPanel(opacity, true);
    };
    row.deselected = [deselect = row.deselected, opacity] {
      if (deselect) deselect();
      enableBrushPanel(opacity, false);
    };
    // Size and hardness drags and the diameter keys change the values outside the panel.
    row.mouseUp = [up = row.mouseUp, opacity](HostToolMessage& m) -> HostErr {
      // The panel is refreshed even when the tool reports an error, and that error is passed on
      // unchanged.
      const HostErr e = up ? up(m) : 0;
      refreshBrushPanelValues(opacity);
      return e;
    };
    row.step = [step = row.step, opacity](bool up) -> HostErr {
      const HostErr e = step ? step(up) : 0;
      refreshBrushPanelValues(opacity);
      return e;
    };
  }
  // The brushes' size feedback is written by the Opacity Brush panel's readout.
  plugin.hooks.brushLengthText = [](double points) { return setBrushPanelReadout(true, points); };
  plugin.hooks.pluginDisabledChanged = [] {
    // Runs both panels through again with the tool state they already have, which swaps controls
    // and notice in either direction.
    for (bool opacity : {true, false}) enableBrushPanel(opacity, stateOf(opacity).toolSelected);
  };
  plugin.hooks.brushValuesChanged = [](bool opacity) { refreshBrushPanelValues(opacity); };
  plugin.hooks.selectionChanged = [changed = plugin.hooks.selectionChanged] {
    if (changed) changed();
    updateBrushMaskButtons(true);
    // The target popup is left alone while the tool is not selected, since enableBrushPanel fills
    // it again when the tool is next chosen. The fill comes before the buttons here too.
    if (stateOf(false).toolSelected) {
      fillTargetTexturePopup();
      updateBrushMaskButtons(false);
    }
  };
}

}  // namespace mottlex
