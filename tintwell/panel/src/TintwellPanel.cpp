// The panel's items made in code, their refresh from the targeted art, and what each
// control changes.
#include "tintwell/panel/TintwellPanel.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "QXDM/ADMSuites.h"
#include "host/Notifiers.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/PanelChrome.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "products/shared/TargetedArt.h"
#include "products/shared/ViewState.h"
#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/adjusters/ColorShift.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/HueSaturation.h"
#include "tintwell/adjusters/SwitchAdjusters.h"
#include "tintwell/adjusters/TemperatureTint.h"
#include "tintwell/panel/PanelAdjusters.h"
#include "tintwell/panel/PanelEffects.h"
#include "tintwell/panel/PanelWarnings.h"
#include "tintwell/panel/SameParameters.h"
#include "tintwell/shell/SelectCommands.h"
#include "tintwell/shell/ViewEdges.h"

namespace tintwell {

namespace {

using E = EffectIndex;

constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kBoundsChanged = "ADM Bounds Changed Notifier";
constexpr const char* kPanelEffectTopic = "tnsd5:6f3b2a81-94c7-4e0d-b5a6-1d28c7e9f043";
constexpr const char* kHalftoneTopic = "tnsd5:c41e9d07-3b6a-4f25-8e19-70a2d5b8c6e4";
constexpr const char* kPanelTopic = "tnsd5:0a7d4e93-2f1c-4b68-9d35-e8c1f6a2b057";
constexpr int32_t kFlyoutMenu = 750;
constexpr int32_t kPlainIcon = 8110, kBannerIcon = 8610;
constexpr int32_t kTipPicture = 3008;
constexpr int32_t kButtonUp = -2;
// Tracker modifiers.
constexpr uint32_t kModShift = 0x20, kModAlt = 0x80;
constexpr uint32_t kButtonUpMask = 0x40000;
constexpr uint32_t kEveryAction = 0xFFFFFFFF;
constexpr int32_t kItemStyle2 = 2;
constexpr int32_t kPercentUnits = 6;
constexpr int32_t kCmyk = 2;
// Shortens the cast from effect type to the plain index that the tables and helpers take.
constexpr int i(E e) { return static_cast<int>(e); }

// The panel's shared memory. The refresh writes into it what the targets hold, the control
// handlers read it when they make new effects, and the tip bubble flag in it tells both layout and
// refresh what to keep hidden.
TintwellPanelState gState;
// Set by installTintwellPanel; until then thePlugin() falls back on plugin(), and callers still
// test the result for null.
TintwellNeoPlugin* gPlugin = nullptr;

TintwellNeoPlugin* thePlugin() { return gPlugin != nullptr ? gPlugin : plugin(); }

// Null when the panel's dialog is not there or has no such item. The helpers below build on this:
// showing and enabling then do nothing, and the two queries answer false.
ADMItemRef itemOf(int32_t id) {
  ADMDialogRef d = tintwellPanelDialog();
  return d != nullptr ? admDialogSuite->GetItem(d, id) : nullptr;
}
void showItem(int32_t id, bool on) {
  if (ADMItemRef it = itemOf(id)) admItemSuite->Show(it, on);
}
void enableItem(int32_t id, bool on) {
  if (ADMItemRef it = itemOf(id)) admItemSuite->Enable(it, on);
}
bool boolValue(int32_t id) {
  ADMItemRef it = itemOf(id);
  return it != nullptr && admItemSuite->GetBooleanValue(it) != 0;
}
// False for an item in the mixed state, which the refresh sets through Known, and also for an item
// that is not there.
bool known(int32_t id) {
  ADMItemRef it = itemOf(id);
  return it != nullptr && admItemSuite->IsKnown(it) != 0;
}

bool shiftDown() { return pluginbase::isKeyDown(VK_SHIFT); }
bool altDown() { return pluginbase::isKeyDown(VK_MENU); }


// ---- the targets

struct Targets {
  std::vector<HostArtHandle> art;  // one null art: the current style
  bool none = false;
};

// The list is never empty: with nothing targeted it holds one null handle and none is set. Loops
// over the targets therefore need no special case, and a null handle stands for the current style.
Targets collectTargets() {
  Targets t;
  HostArtSet set = nullptr;
  size_t count = 0;
  qxshared::collectTargetedStyledArt(set, count);
  for (size_t k = 0; k < count; ++k) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, k, &a) == 0 && a != nullptr) t.art.push_back(a);
  }
  // The handles have been copied out by now, so the set can go before the targets are used.
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  if (t.art.empty()) {
    t.art.push_back(nullptr);
    t.none = true;
  }
  return t;
}

// ---- new effects

void writeApplyTo(SAdjustment& a) {
  // A mixed box counts as ticked, so a new effect applies there. With Fill mixed, Stroke 0 and
  // Text 1 the options become 1, 0, 1.
  a.options.adjustFill = gState.applyToFillMixed ? 1 : gState.applyToFill;
  a.options.adjustStroke = gState.applyToStrokeMixed ? 1 : gState.applyToStroke;
  a.options.adjustText = gState.applyToTextMixed ? 1 : gState.applyToText;
}

// One new effect of the type on the target, `set` giving it the row's parameters.
bool appendNewEffect(TintwellNeoPlugin& p, HostArtHandle target, int32_t type, bool userChanged,
                     bool askRaster, const std::function<void(SAdjustment&)>& set) {
  // Not every type has a panel adjuster; without one nothing is appended and the caller's appended
  // flag stays as it was.
  std::unique_ptr<SAdjustment> a = newPanelAdjuster(p, type);
  if (a == nullptr) return false;
  writeApplyTo(*a);
  set(*a);
  // Help and the rasterize question are kept for a finished change. During a slider's live preview
  // this function runs again and again, and a dialog there would interrupt the drag.
  if (userChanged) {
    pluginbase::showHelpTopic(kPanelEffectTopic);
    bool raster = false;
    // Without askRaster the flag stays false, so the question is not put. Prepress Correct is
    // added this way.
    if (askRaster) containsPlacedOrFreeformGradient(target, raster);
    if (raster && askAutoRasterize(p)) a->enableAutoRasterize();
  }
  return appendAdjusterEffect(*a, target);
}

// A value row: the targets with the effect get the change, the others a new effect.
struct RowResult {
  bool appended = false;
};

// The change function works on the adjuster, whether it was read from an existing effect or newly
// made. For a new effect its result is dropped, as the effect is appended in any case. One call
// can do both: of three targets with one effect among them, one is rewritten and two get a new
// effect.
template <class Adjuster>
void valueRow(TintwellNeoPlugin& p, const Targets& t, int32_t type, bool userChanged,
              const std::function<bool(Adjuster&)>& change, RowResult& r) {
  for (HostArtHandle art : t.art) {
    if (hasEffect(p.renderAdjusters, art, type)) {
      rewritePanelEffect(p, art, type,
                         [&](SAdjustment& a) { return change(static_cast<Adjuster&>(a)); });
    } else {
      r.appended |= appendNewEffect(p, art, type, userChanged, true, [&](SAdjustment& a) {
        static_cast<void>(change(static_cast<Adjuster&>(a)));
      });
    }
  }
}

void showTipBubble() {
  // Hides items 1 to 75 except the eight section icons, which stay visible beside the bubble.
  for (int32_t id = 1; id <= 75; ++id) {
    const bool icon = id == 16 || id == 24 || id == 34 || id == 40 || id == 50 || id == 56 ||
                      id == 62 || id == 68;
    if (!icon) showItem(id, false);
  }
  // The bubble is built disabled and hidden, so both have to be turned on.
  enableItem(tpitem::kTipBubble, true);
  showItem(tpitem::kTipBubble, true);
  // From here on relayout and refresh keep the other items hidden, until the bubble's close mark
  // clears the flag.
  gState.tipBubbleVisible = true;
  if (ADMDialogRef d = tintwellPanelDialog()) admDialogSuite->Update(d);
}

// The Prepress Correct values of a new effect or of the layers' effects: the changed
// item's own, the others from the panel's state.
struct PrepressChange {
  int32_t item;
  bool on;
  double value;
};

void applyPrepressChange(SAdjustment& a, const PrepressChange& c) {
  const PanelEffectState& s = gState.panelState;
  // A new effect needs all four values, so the three that were not touched come from what the
  // panel shows. Ticking black while white is on gives an effect with both.
  bool white = s.removeOverprintWhite, black = s.overprintPureBlack,
       text = s.overprintPureBlackText;
  double minimum = s.overprintPureBlackValue;
  switch (c.item) {
    case tpitem::kRemoveOverprintWhite: white = c.on; break;
    case tpitem::kOverprintPureBlack: black = c.on; break;
    case tpitem::kOverprintMinimum: minimum = c.value; break;
    default: text = c.on; break;
  }
  // Overprint holds 2 for removing white overprint and 3 for leaving it; the same pair is used
  // wherever this option is written.
  a.options.Overprint = white ? 2 : 3;
  a.options.overprintPureBlack = black ? 1 : 0;
  a.options.overprintPureBlackValue = minimum;
  a.options.overprintPureBlackText = text ? 1 : 0;
}

// An existing Prepress Correct effect gets only the changed item's value.
bool changePrepress(SAdjustment& a, const PrepressChange& c) {
  // The other three values are left alone, so targets that differ in them keep their own. Writing
  // the panel's state here would make them all alike.
  switch (c.item) {
    case tpitem::kRemoveOverprintWhite: a.options.Overprint = c.on ? 2 : 3; break;
    case tpitem::kOverprintPureBlack: a.options.overprintPureBlack = c.on ? 1 : 0; break;
    case tpitem::kOverprintMinimum: a.options.overprintPureBlackValue = c.value; break;
    default: a.options.overprintPureBlackText = c.on ? 1 : 0; break;
  }
  return true;
}

// Indexed by the item id less kRemoveOverprintWhite, so the texts must follow the order of the
// four ids, which have to be consecutive.
constexpr const char* kPrepressUndo[] = {
    "Change Remove Overprinted White", "Change Overprint Pure Black",
    "Change Overprint Pure Black Minimum", "Change Overprint Pure Black Text Only"};

// The remove buttons by item, with their effect types and undo texts.
struct RemoveRow {
  // The default branch of changeItem searches these rows by item id. A remove button without a row
  // here does nothing.
  int32_t item, type;
  const char* undo;
};
constexpr RemoveRow kRemoveRows[] = {
    {5, i(E::Levels), "Remove Tintwell Levels"},
    {6, i(E::Curves), "Remove Tintwell Curves"},
    {7, i(E::Duotone), "Remove Tintwell Duotone"},
    {8, i(E::Halftone), "Remove Tintwell Halftone"},
    {21, i(E::BrightnessContrast), "Remove Tintwell Brightness/Contrast"},
    {31, i(E::HueSaturation), "Remove Tintwell Hue/Saturation"},
    {37, i(E::Exposure), "Remove Exposure Effect"},
    {47, i(E::TemperatureTint), "Remove Tintwell Temperature/Tint"},
    {53, i(E::ColorShift), "Remove Tintwell Shift to Color"},
    {59, i(E::Invert), "Remove Tintwell Invert"},
    {65, i(E::Desaturate), "Remove Tintwell Desaturate"},
    {74, i(E::PrepressCorrect), "Remove Tintwell Prepress Correct"},
};

// The items that may preview while being dragged. Other controls act on the finished change alone.
bool isSlider(int32_t id) {
  switch (id) {
    case 18:
    case 20:
    case 26:
    case 28:
    case 30:
    case 36:
    case 43:
    case 46:
    case 52: return true;
    default: return false;
  }
}

// Effect editing from the effect buttons and icons.
void editPanelEffect(TintwellNeoPlugin& p, int32_t type, bool shiftHeld);

// The short names of the adjusters run as filters from the panel, by effect type.
constexpr const char* kShortNames[kAdjusterCount] = {
    "Invert",   "Brightness/Contrast", "Desaturate",       "Curves",   "Hue/Saturation",
    "Levels",   "Shift to Color",      "Temperature/Tint", "Exposure", "Duotone",
    "Halftone", "Prepress Correct"};

// With Alt: the adjuster runs as a filter on the selection, its dialog first; a cancelled
// dialog leaves no undo step.
void runPanelFilter(TintwellNeoPlugin& p, int32_t type) {
  // The range test guards both the adjuster table here and the name table below, which are indexed
  // by the same type.
  SAdjustmentCore* a = type >= 0 && type < kAdjusterCount ? p.dialogAdjusters[type] : nullptr;
  if (a == nullptr || a->filterHandle() == nullptr) return;
  // Told of a change before the dialog, since this instance is registered with the plug-in and
  // lives on between runs.
  a->parametersChanged(true);
  HostFilterMessage m{};
  m.d = {kHostMessageCheck, p.pluginRef, nullptr, nullptr};
  m.filter = a->filterHandle();
  // Zero means that the dialog was accepted. The undo name is set before the filter runs, so that
  // the step carries it.
  if (p.getFilterParameters(&m.d) == 0) {
    pluginbase::setUndoRedoNames(kShortNames[type]);
    static_cast<void>(p.goFilter(&m.d));
  } else if (sAIUndo != nullptr) {
    // Cancelled: what the dialog did meanwhile (the scratch raster of Levels' histogram)
    // is taken back, so that no step is left.
    sAIUndo->UndoChanges();
  }
  // Reached after a run and after a cancel alike, since the dialog step may have allocated the
  // handle in both cases.
  if (m.parameters != nullptr && sTintwellMdMemory != nullptr)
    sTintwellMdMemory->MdMemoryDisposeHandle(m.parameters);
}

// The change of one item over the targets; false when nothing is to be said for undo.
const char* changeItem(TintwellNeoPlugin& p, ADMItemRef item, int32_t id, bool userChanged,
                       const Targets& t, RowResult& r) {
  // Both readings are taken at once and each case uses the one that suits its control; a few cases
  // read a real value of their own.
  const int32_t v = admItemSuite->GetIntValue(item);
  const bool on = admItemSuite->GetBooleanValue(item) != 0;
  switch (id) {
    case tpitem::kBrightness:
    case tpitem::kContrast: {
      // The scales must match those of the refresh: brightness 51 becomes 51 / 255 = 0.2, contrast
      // 20 becomes 20 / 100 = 0.2.
      const double x = valueFromSlider(v, id == tpitem::kBrightness ? 255 : 100);
      valueRow<SBrightnessContrast>(
          p, t, i(E::BrightnessContrast), userChanged,
          [&](SBrightnessContrast& a) {
            (id == tpitem::kBrightness ? a.brightness : a.contrast) = x;
            return true;
          },
          r);
      return id == tpitem::kBrightness ? "Change Brightness" : "Change Contrast";
    }
    case tpitem::kHue:
    case tpitem::kSaturation:
    case tpitem::kLightness: {
      valueRow<SHueSaturation>(
          p, t, i(E::HueSaturation), userChanged,
          [&](SHueSaturation& a) {
            // An effect in colorize mode does not use the master values, so none is written and
            // the change reports false.
            if (a.colorize != 0) return false;
            int16_t& field = id == tpitem::kHue          ? a.masterHue
                             : id == tpitem::kSaturation ? a.masterSaturation
                                                         : a.masterLightness;
            // The position is the value itself here; hue, saturation and lightness need no scale.
            field = static_cast<int16_t>(v);
            return true;
          },
          r);
      return id == tpitem::kHue          ? "Change Hue"
             : id == tpitem::kSaturation ? "Change Saturation"
                                         : "Change Lightness";
    }
    case tpitem::kExposure: {
      // Read as a real number, because the exposure slider runs on the bent scale of
      // exposureSliderValue: position 6000 is an exposure of 2.
      const double e = exposureFromSlider(admItemSuite->GetRealValue(item));
      valueRow<SExposure>(
          p, t, i(E::Exposure), userChanged,
          [&](SExposure& a) {
            a.exposure = e;
            return true;
          },
          r);
      return "Change Exposure";
    }
    case tpitem::kTemperature:
    case tpitem::kTint: {
      const double x = valueFromSlider(v, 100);
      valueRow<STemperatureTint>(
          p, t, i(E::TemperatureTint), userChanged,
          [&](STemperatureTint& a) {
            (id == tpitem::kTemperature ? a.temperature : a.tint) = x;
            return true;
          },
          r);
      return id == tpitem::kTemperature ? "Change Temperature" : "Change Tint";
    }
    case tpitem::kShiftSwatch:
    case tpitem::kShiftAmount: {
      // The picked colour goes to all targets, so the swatch no longer stands for different ones.
      if (id == tpitem::kShiftSwatch) gState.shiftColorMixed = false;
      const double x = valueFromSlider(v, 100);
      // A copy, taken from the state into which the swatch's tracker has put the picked colour.
      const AdjustmentColorRecord colour = gState.panelState.shiftColor;
      // A new colour counts as a finished change in any case, as there is no dragging of a swatch.
      valueRow<SColorShift>(
          p, t, i(E::ColorShift), userChanged || id == tpitem::kShiftSwatch,
          [&](SColorShift& a) {
            if (id == tpitem::kShiftSwatch) a.target = colour;
            else a.shift = x;
            return true;
          },
          r);
      return "Change Color Shift";
    }
    case tpitem::kInvert:
    case tpitem::kDesaturate: {
      const bool invert = id == tpitem::kInvert;
      const int32_t type = invert ? i(E::Invert) : i(E::Desaturate);
      const int32_t partner = invert ? tpitem::kInvertAppearance : tpitem::kGrayTone;
      for (HostArtHandle art : t.art) {
        const bool has = hasEffect(p.renderAdjusters, art, type);
        // Targets already in the wanted state are left alone. With the box ticked, one target with
        // the effect keeps it and its settings, and one without gets a new effect.
        if (!on && has) removeEffect(p.renderAdjusters, art, type);
        if (on && !has)
          r.appended |= appendNewEffect(p, art, type, true, true, [&](SAdjustment& a) {
            auto& s = static_cast<SSwitchAdjustment&>(a);
            // The two flags run in opposite senses. For Invert, a ticked or mixed appearance box
            // gives 0 and a clear one gives 1; for Desaturate, a box that is known and ticked
            // gives 1, and a mixed one gives 0.
            if (invert) s.flag = (boolValue(partner) || !known(partner)) ? 0 : 1;
            else s.flag = known(partner) && boolValue(partner) ? 1 : 0;
          });
      }
      // The undo text is set even when no target changed.
      return invert ? "Change Invert" : "Change Desaturate";
    }
    case tpitem::kInvertAppearance:
    case tpitem::kGrayTone: {
      const bool invert = id == tpitem::kInvertAppearance;
      for (HostArtHandle art : t.art)
        rewritePanelEffect(p, art, invert ? i(E::Invert) : i(E::Desaturate), [&](SAdjustment& a) {
          // The same opposite senses as in a new effect: ticking stores 0 for Invert and 1 for
          // Desaturate.
          static_cast<SSwitchAdjustment&>(a).flag = invert ? (on ? 0 : 1) : (on ? 1 : 0);
          return true;
        });
      return invert ? "Change Invert Appearance" : "Change Desaturate Gray Tone";
    }
    case tpitem::kRemoveOverprintWhite:
    case tpitem::kOverprintPureBlack:
    case tpitem::kOverprintMinimum:
    case tpitem::kOverprintTextOnly: {
      // One change record serves all four controls, each using the part that suits it. The minimum
      // is shown in percent and stored as a fraction, so 85 becomes 0.85.
      const PrepressChange c{id, on, admItemSuite->GetRealValue(item) / 100};
      const int32_t type = i(E::PrepressCorrect);
      // In the all-layers mode with nothing targeted, the controls stand for the layers' effects,
      // just as the refresh shows them. Layers without the effect are passed over and get none
      // here.
      if (t.none && documentHasPCAllLayers()) {
        for (HostArtHandle layer : layerGroups())
          if (hasEffect(p.renderAdjusters, layer, type))
            rewritePanelEffect(p, layer, type,
                               [&](SAdjustment& a) { return changePrepress(a, c); });
      } else {
        for (HostArtHandle art : t.art) {
          if (hasEffect(p.renderAdjusters, art, type)) {
            rewritePanelEffect(p, art, type, [&](SAdjustment& a) { return changePrepress(a, c); });
          } else {
            r.appended |= appendNewEffect(p, art, type, true, false,
                                          [&](SAdjustment& a) { applyPrepressChange(a, c); });
          }
        }
      }
      // Named here and not by the caller, so that the name is in place before the warning's dialog
      // opens. The null returned afterwards tells the caller that there is nothing left to name.
      pluginbase::setUndoRedoNames(kPrepressUndo[id - tpitem::kRemoveOverprintWhite]);
      warnPrepressCorrectInRGB(p);
      return nullptr;
    }
    case tpitem::kAllLayers:
      if (on) {
        PanelEffectState& l = gState.allLayersPrepressState;
        const PanelEffectState& s = gState.panelState;
        // The four values must be stored first, because applyPrepressCorrectToLayers builds its
        // effect from this state and not from the controls.
        l.removeOverprintWhite = s.removeOverprintWhite;
        l.overprintPureBlack = s.overprintPureBlack;
        l.overprintPureBlackValue = s.overprintPureBlackValue;
        l.overprintPureBlackText = s.overprintPureBlackText;
        applyPrepressCorrectToLayers(p);
        setPCAllLayersFlag();
        warnPrepressCorrectInRGB(p);
      } else {
        // The reverse of ticking: the effects go first, then the document's flag that marks the
        // mode.
        removePrepressCorrectFromLayers(p);
        clearPCAllLayersFlag();
      }
      return "Change Apply Overprint Rules to All Layers";
    case tpitem::kApplyFill:
    case tpitem::kApplyStroke:
    case tpitem::kApplyText: {
      const char* undo = nullptr;
      if (id == tpitem::kApplyFill) {
        // The state is set even if no target has an effect, because new effects take their
        // apply-to options from it.
        gState.applyToFill = on ? 1 : 0;
        gState.applyToFillMixed = false;
        undo = "Change Apply To Fill";
      } else if (id == tpitem::kApplyStroke) {
        gState.applyToStroke = on ? 1 : 0;
        gState.applyToStrokeMixed = false;
        undo = "Change Apply To Stroke";
      } else {
        gState.applyToText = on ? 1 : 0;
        gState.applyToTextMixed = false;
        undo = "Change Apply To Text";
      }
      bool any = false;
      for (HostArtHandle art : t.art) {
        if (!styleHasTintwellEffect(p.renderAdjusters, art)) continue;
        any = true;
        // All three options are written, not just the clicked one, and a mixed one is written as
        // true. Clearing Fill while Stroke is mixed therefore turns Stroke on for the targets with
        // an effect.
        setApplyToOptions(p.renderAdjusters, art,
                          gState.applyToFillMixed ? true : gState.applyToFill != 0,
                          gState.applyToStrokeMixed ? true : gState.applyToStroke != 0,
                          gState.applyToTextMixed ? true : gState.applyToText != 0);
      }
      // Without an affected target no undo name is given, as the art did not change.
      return any ? undo : nullptr;
    }
    default:
      // What is left are the remove buttons. The undo text comes back whether or not a target had
      // the effect; an id without a row gives null.
      for (const RemoveRow& row : kRemoveRows)
        if (row.item == id) {
          for (HostArtHandle art : t.art)
            if (hasEffect(p.renderAdjusters, art, row.type))
              removeEffect(p.renderAdjusters, art, row.type);
          return row.undo;
        }
      return nullptr;
  }
}

void onPanelItemChanged(ADMItemRef item, ADMNotifierRef notifier) {
  // Runs before the early returns, so the control's own behaviour is kept even while the plug-in
  // is suspended.
  admItemSuite->DefaultNotify(item, notifier);
  TintwellNeoPlugin* p = thePlugin();
  if (p == nullptr || p->suspended) return;
  const int32_t id = admItemSuite->GetID(item);
  const bool userChanged = admNotifierSuite->IsNotifierType(notifier, kUserChanged) != 0;
  // Shift turns the preference round while it is held: with live preview on it stops the preview,
  // with it off it starts one. Notifications that are neither finished changes nor previews end
  // below.
  const bool preview =
      !userChanged && isSlider(id) && ((p->prefs.sliderLivePreview != 0) != shiftDown());
  if (!userChanged && !preview) return;
  AppContextScope context(p->pluginRef);
  const bool alt = altDown();
  // The four top buttons open an effect instead of changing a value. Their ids run from 1, so id -
  // 1 picks the type, and the order of kTypes must follow the ids.
  if (id >= tpitem::kLevels && id <= tpitem::kHalftone) {
    constexpr int32_t kTypes[] = {i(E::Levels), i(E::Curves), i(E::Duotone), i(E::Halftone)};
    if (alt) runPanelFilter(*p, kTypes[id - 1]);
    else editPanelEffect(*p, kTypes[id - 1], shiftDown());
    return;
  }
  Targets t = collectTargets();
  RowResult r;
  const char* undo = changeItem(*p, item, id, userChanged, t, r);
  // A preview makes the real change, has it drawn and takes it back at once. Each step of a drag
  // thus starts from the untouched art, and the lasting change comes with the final notification.
  if (preview) {
    if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
    if (sAIUndo != nullptr) sAIUndo->UndoChanges();
    return;
  }
  if (undo != nullptr) pluginbase::setUndoRedoNames(undo);
  const PanelFlags f = tintwellPanelFlags(*p);
  bool anySection = false;
  for (PanelSection s : kAdjusterSections) anySection |= f[s];
  // The bubble points at the section icons, so it needs a visible section. It comes after a newly
  // added effect, not after the change of an existing one.
  if (r.appended && anySection && p->prefs.showTipBubble != 0) showTipBubble();
}

// ---- editing an effect in its dialog

// The adjuster dialog over several targets: its preview, and OK with the preview off,
// give every target the dialog's effect in place of the one it had (as its last
// post-effect).
class PanelEffectDialog : public SAdjustmentDlg {
 public:
  // The targets are moved into the base class, which holds them for applyToTargets; the plug-in is
  // kept by reference and must outlive the dialog.
  PanelEffectDialog(TintwellNeoPlugin& plugin, SAdjustmentCore& adjuster, int32_t type,
                    std::vector<HostArtHandle> targets)
      : SAdjustmentDlg(adjuster, std::move(targets)), plugin_(plugin), type_(type) {}

 protected:
  void applyToTargets() override {
    for (HostArtHandle art : panelTargets) {
      // Removing first keeps one effect of the type per target when this runs again for the next
      // preview. A target that lacked the effect skips this step.
      if (hasEffect(plugin_.renderAdjusters, art, type_))
        removeEffect(plugin_.renderAdjusters, art, type_);
      appendAdjusterEffect(adjustment, art);
    }
  }

 private:
  TintwellNeoPlugin& plugin_;
  int32_t type_;
};

// The reference adjuster: the parameters of `from`'s entry of the type, in a fresh
// adjuster, or in the registered dialog instance for the types the panel does not make.
SAdjustmentCore* readReferenceAdjuster(TintwellNeoPlugin& p, int32_t type, HostArtHandle from,
                                       std::unique_ptr<SAdjustment>& fresh) {
  HostDictionaryRef params = nullptr;
  qxshared::ParsedStyle style(from);
  if (style.parseable()) {
    const auto entries = styleEffectEntries(style.parser());
    const int32_t k = firstMatch(p.renderAdjusters, entries, type);
    // The result code is not needed here: a failed call leaves params null, which is tested next.
    if (k >= 0) sAIArtStyleParser->GetLiveEffectParams(entries[k].entry, &params);
  }
  if (params == nullptr) return nullptr;
  SAdjustmentCore* adjuster = nullptr;
  // The caller owns the fresh adjuster and must keep it as long as it uses the returned pointer,
  // which points into it. For the registered instance, fresh stays null.
  fresh = makePanelAdjuster(p, type);
  if (fresh != nullptr) {
    // Parameters that cannot be read give null, and the caller then opens no dialog.
    if (readPanelAdjuster(*fresh, params)) adjuster = fresh.get();
  } else if (SAdjustmentCore* dialog = p.dialogAdjusters[type]) {
    dialog->parametersChanged(true);
    if (dialog->readDictionary(params) == 0) {
      dialog->validateParameters();
      adjuster = dialog;
    }
  }
  // Both ways of reading are done by now, so the reference is given back on success and on
  // failure.
  if (sAICountedObject != nullptr) sAICountedObject->Release(params);
  return adjuster;
}

// Several targets: the adjuster dialog on the parameters of the reference target's
// effect, editing every target's effect at once; Cancel takes back what its preview did.
void editEffectOnTargets(TintwellNeoPlugin& p, int32_t type,
                         const std::vector<HostArtHandle>& targets, HostArtHandle reference) {
  p.refreshDocumentColorModel();
  std::unique_ptr<SAdjustment> fresh;
  SAdjustmentCore* adjuster = readReferenceAdjuster(p, type, reference, fresh);
  // An adjuster without a dialog layout has nothing to show, so the effect is left as it is.
  if (adjuster == nullptr || adjuster->dialogLayoutId() <= 0) return;
  PanelEffectDialog dlg(p, *adjuster, type, targets);
  int32_t result = 0;
  {
    // The inner block ends right after the dialog, so the edges are handled before the undo work
    // below and not at the end of the function.
    const HiddenViewEdges edges;
    result = p.runDialog(dlg);
  }
  // After OK the changes stay and the step gets the effect's title. Any other result, a failure
  // included, takes the preview's changes back.
  if (result == dlgitem::kOK) {
    char title[256] = {};
    adjuster->getEffectTitle(title);
    pluginbase::setUndoRedoNames(title);
  } else if (sAIUndo != nullptr) {
    sAIUndo->UndoChanges();
  }
}


// Three ways lead on from here. If no target has the effect, it is added to all of them without a
// dialog. If several are targeted, one dialog edits them together, after a check that they agree.
// A single target goes to the host's own editing.
void editPanelEffect(TintwellNeoPlugin& p, int32_t type, bool shiftHeld) {
  Targets t = collectTargets();
  std::vector<HostArtHandle> with;
  for (HostArtHandle art : t.art)
    if (hasEffect(p.renderAdjusters, art, type)) with.push_back(art);
  if (with.empty()) {
    std::unique_ptr<SAdjustment> a = newPanelAdjuster(p, type);
    if (a != nullptr) {
      writeApplyTo(*a);
      a->validateParameters();
      // The one adjuster is appended to every target, so they all start from equal parameters.
      for (HostArtHandle art : t.art) appendAdjusterEffect(*a, art);
    }
    pluginbase::showHelpTopic(type == i(E::Halftone) ? kHalftoneTopic : kPanelEffectTopic);
    if (a != nullptr)
      pluginbase::setUndoRedoNames(
          std::string(adjusterName(static_cast<E>(type)).effectTitle).c_str());
    return;
  }
  // The targets agree when every one has the effect with the same parameters as the last
  // one: every parameter its dialog edits, not only those the panel shows.
  bool agree = with.size() == t.art.size();
  // A single effect agrees with itself, so nothing is read for it.
  if (agree && with.size() > 1) {
    const std::unique_ptr<SAdjustmentCore> reference = readTargetAdjuster(p, type, with.back());
    // The last target with the effect is the reference, and the same one later supplies the
    // dialog's values. With three targets, the first and the second are compared with the third,
    // and the first difference ends the loop.
    for (size_t k = 0; agree && k + 1 < with.size(); ++k) {
      const std::unique_ptr<SAdjustmentCore> other = readTargetAdjuster(p, type, with[k]);
      agree =
          reference != nullptr && other != nullptr && sameAdjustmentParameters(*reference, *other);
    }
  }
  // Targets that disagree are unified when Shift is held or the preference is off, without a
  // question. Otherwise the warning decides, and with the warning silenced nothing happens at all.
  if (!agree && p.prefs.shiftUnifies != 0 && !shiftHeld) {
    if (p.prefs.showMixedParamsWarning == 0) return;
    // A warning that cannot be shown counts as Cancel: nothing is unified unasked.
    const int32_t answer = runMixedParamsWarning(p);
    if (answer != kUnifyButton) return;
  }
  // The dialog gets all targets and not only those that have the effect, so the ones without it
  // receive it too.
  if (t.art.size() > 1) {
    editEffectOnTargets(p, type, t.art, with.back());
    return;
  }
  // One target: the host's own edit of that effect.
  qxshared::ParsedStyle style(with.front());
  // From here the style has exactly one owner: the single target, which is known to have the
  // effect.
  if (!style.parseable()) return;
  const auto entries = styleEffectEntries(style.parser());
  const int32_t k = firstMatch(p.renderAdjusters, entries, type);
  if (k >= 0) sAIArtStyleParser->EditEffectParameters(style.parser(), entries[k].entry);
}

// ---- icons, indicators, the tip bubble and the swatch

int32_t iconType(int32_t id) {
  // The ids are those of the section icons. The default stands for the last of them, so this must
  // not be asked about other items.
  switch (id) {
    case 16: return i(E::BrightnessContrast);
    case 24: return i(E::HueSaturation);
    case 34: return i(E::Exposure);
    case 40: return i(E::TemperatureTint);
    case 50: return i(E::ColorShift);
    case 56: return i(E::Invert);
    case 62: return i(E::Desaturate);
    default: return i(E::PrepressCorrect);
  }
}

ADMBoolean trackPanelEffectIcon(ADMItemRef item, ADMTrackerRef tracker) {
  TintwellNeoPlugin* p = thePlugin();
  // Acts on the release of the button, and not while the tip bubble is up, since the icons stay
  // visible beside it.
  if (p == nullptr || admTrackerSuite->GetAction(tracker) != kButtonUp || gState.tipBubbleVisible)
    return 0;
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  // A release outside the icon cancels the click, as with a normal button.
  if (at.h < r.left || at.h > r.right || at.v < r.top || at.v > r.bottom) return 0;
  // Tracking ends before a dialog can open, so the icon does not hold the mouse meanwhile.
  admTrackerSuite->Abort(tracker);
  const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
  AppContextScope context(p->pluginRef);
  // Using an icon turns the tip off; it stays off until the warnings are reset from the menu.
  p->prefs.showTipBubble = 0;
  const int32_t type = iconType(admItemSuite->GetID(item));
  // Alt is accepted from the tracker or from the keyboard and runs the filter, Shift is passed on
  // for the unify question.
  if ((mods & kModAlt) != 0 || altDown()) runPanelFilter(*p, type);
  else editPanelEffect(*p, type, (mods & kModShift) != 0);
  return 0;
}

struct IndicatorRow {
  int32_t item;
  const char* undo;
  int32_t types[4];
  // Tells how many entries of types are used. The rest are zero, which is the index of Invert, so
  // a loop over all four would also show hidden Invert effects.
  int32_t count;
};
constexpr IndicatorRow kIndicators[] = {
    {9, "Show Tintwell Effects", {i(E::Levels), i(E::Curves), i(E::Duotone), i(E::Halftone)}, 4},
    {22, "Show Tintwell Brightness/Contrast", {i(E::BrightnessContrast)}, 1},
    {32, "Show Tintwell Hue/Saturation", {i(E::HueSaturation)}, 1},
    {38, "Show Tintwell Exposure", {i(E::Exposure)}, 1},
    {48, "Show Tintwell Temperature/Tint", {i(E::TemperatureTint)}, 1},
    {54, "Show Tintwell Shift to Color", {i(E::ColorShift)}, 1},
    {60, "Show Tintwell Invert", {i(E::Invert)}, 1},
    {66, "Show Tintwell Desaturate", {i(E::Desaturate)}, 1},
    {75, "Show Tintwell Prepress Correct", {i(E::PrepressCorrect)}, 1},
};

ADMBoolean trackHiddenEffectIndicator(ADMItemRef item, ADMTrackerRef tracker) {
  TintwellNeoPlugin* p = thePlugin();
  if (p != nullptr && admTrackerSuite->GetAction(tracker) == kButtonUp) {
    AppContextScope context(p->pluginRef);
    const int32_t id = admItemSuite->GetID(item);
    Targets t = collectTargets();
    for (const IndicatorRow& row : kIndicators) {
      if (row.item != id) continue;
      pluginbase::setUndoRedoNames(row.undo);
      for (HostArtHandle art : t.art)
        for (int32_t k = 0; k < row.count; ++k)
          if (hasEffect(p->renderAdjusters, art, row.types[k]))
            showEffect(p->renderAdjusters, art, row.types[k]);
    }
  }
  // The default tracking runs for every event, handled above or not.
  return admItemSuite->DefaultTrack(item, tracker);
}

void drawPanelTipBubble(ADMItemRef item, ADMDrawerRef drawer) {
  TintwellNeoPlugin* p = thePlugin();
  // The item draws nothing while the bubble is off, even if the host asks for it.
  if (!gState.tipBubbleVisible || p == nullptr) return;
  const ADMPoint origin{0, 0};
  admDrawerSuite->DrawResPicture(drawer, p->pluginRef, kTipPicture, &origin);
  static_cast<void>(item);
}

// The close mark of the bubble's picture, at 100 % of the UI scale.
constexpr ADMRect kTipCloseArea{151, 52, 184, 67};

ADMBoolean trackPanelTipBubble(ADMItemRef item, ADMTrackerRef tracker) {
  TintwellNeoPlugin* p = thePlugin();
  if (p == nullptr || admTrackerSuite->GetAction(tracker) != kButtonUp) return 0;
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  // The item's pixels follow the UI scale; the close area scales with them.
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  // 193 is the picture's width at 100 %. An item 386 wide gives a scale of 2, and the close area
  // becomes 302 to 368 across and 104 to 134 down.
  const double scale = (local.right - local.left) / 193.0;
  if (at.h < kTipCloseArea.left * scale || at.h > kTipCloseArea.right * scale ||
      at.v < kTipCloseArea.top * scale || at.v > kTipCloseArea.bottom * scale)
    return 0;
  AppContextScope context(p->pluginRef);
  // Closing the bubble is lasting: it does not return until the warnings are reset.
  p->prefs.showTipBubble = 0;
  showItem(tpitem::kTipBubble, false);
  enableItem(tpitem::kTipBubble, false);
  // Cleared before the relayout and refresh below, since both read it and would otherwise leave
  // the items hidden.
  gState.tipBubbleVisible = false;
  // The four top buttons have to be shown here, because neither the relayout nor the refresh
  // touches them.
  for (int32_t id = tpitem::kLevels; id <= tpitem::kHalftone; ++id) showItem(id, true);
  relayoutTintwellPanel();
  refreshTintwellPanel();
  admTrackerSuite->Abort(tracker);
  return 0;
}

void drawShiftColorSwatch(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  ADMRGBColor rgb{};
  // A mixed colour is not resolved at all. It and a colour that cannot be resolved both end in the
  // question mark.
  const bool shown = !gState.shiftColorMixed && qxadjust::resolveCustomColorToProcess(
                                                    gState.panelState.shiftColor.color, &rgb);
  if (shown) {
    const ADMRGBColor dark{0x1B00, 0x1B00, 0x1B00}, light{0xE200, 0xE200, 0xE200};
    admDrawerSuite->SetRGBColor(drawer, &dark);
    admDrawerSuite->FillRect(drawer, &r);
    // Each step shrinks the rectangle by a pixel on every side, so the fills leave a dark and a
    // light frame. An item of 20 by 20 keeps 16 by 16 for the colour.
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    admDrawerSuite->SetRGBColor(drawer, &light);
    admDrawerSuite->FillRect(drawer, &r);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    admDrawerSuite->SetRGBColor(drawer, &rgb);
    admDrawerSuite->FillRect(drawer, &r);
  } else {
    const ADMRGBColor frame{0x6363, 0x6363, 0x6363};
    admDrawerSuite->SetRGBColor(drawer, &frame);
    admDrawerSuite->DrawRect(drawer, &r);
    constexpr int32_t kTextColor = 15;
    admDrawerSuite->SetADMColor(drawer, kTextColor);
    r.left += 1;
    r.bottom -= 2;
    admDrawerSuite->DrawTextCentered(drawer, "?", &r);
  }
}

// A click on the swatch picks the shift colour, then the swatch tells its change. (The
// adjuster dialogs' tracker reads their dialog's colour model, which the panel has not.)
ADMBoolean trackPanelShiftSwatch(ADMItemRef item, ADMTrackerRef tracker) {
  // Runs first and for every event, so the item keeps its normal tracking even if the click is not
  // taken.
  admItemSuite->DefaultTrack(item, tracker);
  TintwellNeoPlugin* p = thePlugin();
  if (p == nullptr || !admItemSuite->IsEnabled(item) ||
      admTrackerSuite->GetAction(tracker) != kButtonUp || sAdjustPaintStyle == nullptr)
    return 0;
  admTrackerSuite->Abort(tracker);
  AppContextScope context(p->pluginRef);
  p->refreshDocumentColorModel();
  AdjustmentColorRecord& record = gState.panelState.shiftColor;
  // The picker works on a copy, so a cancelled choice leaves the panel's colour as it was.
  HostColor picked = record.color;
  if (sAdjustPaintStyle->DisplayColorPicker(&picked) != 1) return 0;
  if (picked.kind == colorkind::kCustom) {
    qxadjust::colorRecordFromPaint(record, picked, p->context.documentColorModel);
  } else {
    record.color = picked;
    // The old record's other flags describe the old colour and are dropped; the owner bits stay.
    record.flags &= qxadjust::colorflag::kOwnerBits;
    // Must be cleared, or sameShiftColors would go on comparing by the old custom colour and
    // overlook the new components.
    record.customColor = nullptr;
  }
  admItemSuite->Invalidate(item);
  // This brings the change to onPanelItemChanged, which gives the colour now in the state to the
  // targets. The state must therefore be set before.
  admItemSuite->SendNotify(item, kUserChanged);
  return 0;
}

// ---- the dialog's own notifications and the flyout menu

void onTintwellPanelNotify(ADMDialogRef dialog, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(dialog, notifier);
  TintwellNeoPlugin* p = thePlugin();
  // Only a change of the dialog's own bounds counts; one that comes from an item is ignored.
  // Without banners there is nothing to place anew.
  if (p == nullptr || admNotifierSuite->IsNotifierType(notifier, kBoundsChanged) == 0 ||
      admNotifierSuite->GetItem(notifier) != nullptr || p->prefs.panelBanners == 0)
    return;
  qxshared::onPanelBoundsChanged(dialog, p->prefs.helpButtons != 0);
}

// The position has two meanings: the index of the menu entry, and the section counted from
// ApplyTo. Another order here would need the menu and the sections to change with it.
int32_t TintwellPreferences::*const kMenuFlags[] = {
    &TintwellPreferences::showApplyTo,         &TintwellPreferences::showBrightnessContrast,
    &TintwellPreferences::showHueSaturation,   &TintwellPreferences::showExposure,
    &TintwellPreferences::showTemperatureTint, &TintwellPreferences::showShiftToColor,
    &TintwellPreferences::showInvert,          &TintwellPreferences::showDesaturate,
    &TintwellPreferences::showPrepressCorrect,
};
constexpr int32_t kShiftUnifiesEntry = 10, kLivePreviewEntry = 11, kResetWarningsEntry = 12;
constexpr int32_t kButtonDown = 2;

ADMBoolean updatePanelMenu(ADMItemRef item, ADMTrackerRef tracker) {
  TintwellNeoPlugin* p = thePlugin();
  ADMListRef list = admItemSuite->GetList(item);
  // The marks are brought up to date on the press, before the default tracking below opens the
  // menu, so preferences changed elsewhere show correctly.
  if (p != nullptr && list != nullptr && admTrackerSuite->GetAction(tracker) == kButtonDown) {
    AppContextScope context(p->pluginRef);
    auto check = [&](int32_t index, bool on) {
      if (ADMEntryRef e = admListSuite->IndexEntry(list, index)) admEntrySuite->Check(e, on);
    };
    for (int32_t k = 0; k < 9; ++k) check(k, p->prefs.*kMenuFlags[k] != 0);
    check(kShiftUnifiesEntry, p->prefs.shiftUnifies != 0);
    check(kLivePreviewEntry, p->prefs.sliderLivePreview != 0);
    if (ADMEntryRef e = admListSuite->IndexEntry(list, kResetWarningsEntry))
      admEntrySuite->Enable(e, resetWarningsEnabled(p->prefs));
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void onPanelMenuChosen(ADMItemRef item, ADMNotifierRef notifier) {
  TintwellNeoPlugin* p = thePlugin();
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  // While the bubble is up the menu changes nothing, so the layout cannot move under it.
  // Notifications other than a user's choice go to the default handling too.
  if (p == nullptr || gState.tipBubbleVisible || chosen == nullptr ||
      admNotifierSuite->IsNotifierType(notifier, kUserChanged) == 0) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  AppContextScope context(p->pluginRef);
  const int32_t index = admEntrySuite->GetIndex(chosen);
  // The first nine entries show or hide sections and so need a new layout. The others change
  // preferences that are read when they are next used.
  if (index >= 0 && index < 9) {
    int32_t& flag = p->prefs.*kMenuFlags[index];
    flag = flag != 0 ? 0 : 1;
    relayoutTintwellPanel();
  } else if (index == kShiftUnifiesEntry) {
    p->prefs.shiftUnifies = p->prefs.shiftUnifies != 0 ? 0 : 1;
  } else if (index == kLivePreviewEntry) {
    p->prefs.sliderLivePreview = p->prefs.sliderLivePreview != 0 ? 0 : 1;
  } else if (index == kResetWarningsEntry) {
    resetPanelWarnings(p->prefs);
  }
}

// ---- building

void setupItem(ADMItemRef item, const PanelItemSpec& spec) {
  // In the item table, 0 and null mean that a picture or text is not given.
  if (spec.picture != 0) admItemSuite->SetPictureID(item, spec.picture, nullptr);
  if (spec.disabledPicture != 0)
    admItemSuite->SetDisabledPictureID(item, spec.disabledPicture, nullptr);
  if (spec.text != nullptr) admItemSuite->SetText(item, spec.text);
  if (spec.tip != nullptr) admItemSuite->SetTipString(item, spec.tip);
  switch (spec.kind) {
    case PanelItemKind::Slider:
      admItemSuite->SetMinIntValue(item, static_cast<int32_t>(spec.minimum));
      admItemSuite->SetMaxIntValue(item, static_cast<int32_t>(spec.maximum));
      admItemSuite->SetPrecision(item, -1);
      admItemSuite->SetIntValue(item, 0);
      // Attached after the starting value, here and for the other kinds, so that setting this
      // value cannot reach the handler.
      admItemSuite->SetNotifyProc(item, onPanelItemChanged);
      break;
    case PanelItemKind::RealSlider:
      admItemSuite->SetMinFloatValue(item, spec.minimum);
      admItemSuite->SetMaxFloatValue(item, spec.maximum);
      admItemSuite->SetPrecision(item, 4);
      admItemSuite->SetRealValue(item, 0);
      admItemSuite->SetNotifyProc(item, onPanelItemChanged);
      break;
    case PanelItemKind::Popup:
      admItemSuite->SetMinFloatValue(item, spec.minimum);
      admItemSuite->SetMaxFloatValue(item, spec.maximum);
      admItemSuite->SetUnits(item, kPercentUnits);
      admItemSuite->SetRealValue(item, 100);
      // Starts at 100 % and disabled; the refresh enables it once black overprint is on for all
      // targets.
      admItemSuite->Enable(item, false);
      admItemSuite->SetNotifyProc(item, onPanelItemChanged);
      break;
    case PanelItemKind::CheckBox:
      admItemSuite->SetBooleanValue(item, false);
      admItemSuite->SetNotifyProc(item, onPanelItemChanged);
      break;
    case PanelItemKind::PictureButton: admItemSuite->SetNotifyProc(item, onPanelItemChanged); break;
    default: break;
  }
}

ADMErr buildTintwellPanel(ADMDialogRef dialog) {
  TintwellNeoPlugin* p = thePlugin();
  if (p == nullptr) return 0;
  const PanelFlags f = tintwellPanelFlags(*p);
  if (f.banners) {
    qxshared::createPanelBanner(dialog, kTintwellPanelWidth, f.helpButtons, nullptr);
    qxshared::setPanelHelpTopic(dialog, "TintwellNeo", kPanelTopic);
  }
  for (const PanelItemSpec& spec : panelItemTable()) {
    // The place depends on which sections are shown, so hidden ones take no room from the start.
    const ADMRect r = placedItemRect(spec, f);
    ADMItemRef item =
        admDialogSuite->CreateItem(dialog, spec.id, itemTypeName(spec.kind), &r, nullptr, 0, 0);
    // A failed item ends the building with an error; later items, the bubble and the menu are then
    // not made.
    if (item == nullptr) return 1;
    setupItem(item, spec);
    const SectionItems* section = sectionOfItem(spec.id);
    if (spec.kind == PanelItemKind::PictureStatic && section != nullptr &&
        (spec.id == section->icon)) {
      // The icon is a plain picture, so it needs the mask and the tracker to answer clicks.
      admItemSuite->SetMask(item, kEveryAction);
      admItemSuite->SetTrackProc(item, trackPanelEffectIcon);
      admItemSuite->SetItemStyle(item, kItemStyle2);
    }
    if (spec.id == tpitem::kTopRowIndicator ||
        (section != nullptr && spec.id == section->indicator)) {
      admItemSuite->SetTrackProc(item, trackHiddenEffectIndicator);
      admItemSuite->SetItemStyle(item, kItemStyle2);
    }
    if (spec.id >= 41 && spec.id <= 45 && spec.id != 43)
      admItemSuite->SetItemStyle(item, kItemStyle2);
    if (spec.id == tpitem::kShiftSwatch) {
      // The button-up action is added to the item's own mask; without it the tracker would not see
      // the release it acts on.
      admItemSuite->SetMask(item, admItemSuite->GetMask(item) | qxadjust::kButtonUpAction);
      admItemSuite->SetDrawProc(item, drawShiftColorSwatch);
      admItemSuite->SetTrackProc(item, trackPanelShiftSwatch);
      // The swatch gets the common handler here, as the tracker's notification is what applies the
      // colour.
      admItemSuite->SetNotifyProc(item, onPanelItemChanged);
    }
    // These depend on another box, the colour model or an open document, so they start disabled
    // until a refresh or updatePanelDocumentItems enables them.
    if (spec.id == tpitem::kInvertAppearance || spec.id == tpitem::kGrayTone ||
        spec.id == tpitem::kOverprintTextOnly || spec.id == tpitem::kAllLayers)
      admItemSuite->Enable(item, false);
    if (spec.id == tpitem::kApplyFill || spec.id == tpitem::kApplyStroke ||
        spec.id == tpitem::kApplyText)
      admItemSuite->SetBooleanValue(item, true);
    // The top buttons have no menu entry and count as on; every other section follows its flag.
    const bool sectionOn = spec.section == PanelSection::EffectButtons || f[spec.section];
    admItemSuite->Show(item, spec.initiallyShown && sectionOn);
  }
  const ADMRect bubble = tipBubbleRect(f);
  if (ADMItemRef tip = admDialogSuite->CreateItem(dialog, tpitem::kTipBubble, "ADM User Type",
                                                  &bubble, nullptr, 0, 0)) {
    admItemSuite->SetDrawProc(tip, drawPanelTipBubble);
    admItemSuite->SetMask(tip, kButtonUpMask);
    admItemSuite->SetTrackProc(tip, trackPanelTipBubble);
    // Made with the panel but kept off; showTipBubble turns it on.
    admItemSuite->Enable(tip, false);
    admItemSuite->Show(tip, false);
  }
  const ADMRect noticeRect = suspendedNoticeRect(f);
  if (ADMItemRef notice = admDialogSuite->CreateItem(
          dialog, tpitem::kSuspendedNotice, "ADM Text Static Type", &noticeRect, nullptr, 0, 0)) {
    admItemSuite->SetText(notice, kSuspendedNoticeText);
    admItemSuite->Show(notice, false);
  }
  if (ADMItemRef flyout = admDialogSuite->GetItem(dialog, tpitem::kFlyout)) {
    admItemSuite->SetNotifyProc(flyout, onPanelMenuChosen);
    admItemSuite->SetTrackProc(flyout, updatePanelMenu);
    // The menu belongs to the list of the flyout item, so it can be attached only after that item
    // exists.
    if (ADMListRef list = admItemSuite->GetList(flyout))
      admListSuite->SetMenuID(list, admDialogSuite->GetPluginRef(dialog), kFlyoutMenu, nullptr);
  }
  admDialogSuite->SetNotifyProc(dialog, onTintwellPanelNotify);
  const ADMRect local{0, 0, kTintwellPanelWidth, tintwellPanelHeight(f)};
  admDialogSuite->SetLocalRect(dialog, &local);
  return 0;
}

}  // namespace

TintwellPanelState& tintwellPanelState() { return gState; }

// Looked up anew on each call, so no pointer to a closed dialog is kept. Null when the plug-in,
// the row or the dialog is missing.
ADMDialogRef tintwellPanelDialog() {
  TintwellNeoPlugin* p = thePlugin();
  pluginbase::PanelRow* row = p != nullptr ? p->panelNamed("Tintwell") : nullptr;
  return row != nullptr ? row->dialog : nullptr;
}

PanelFlags tintwellPanelFlags(const TintwellNeoPlugin& p) {
  PanelFlags f;
  f.banners = p.prefs.panelBanners != 0;
  f.helpButtons = p.prefs.helpButtons != 0;
  // Entry k of the menu flags belongs to the k-th section from ApplyTo on; 9 is the number of rows
  // in kMenuFlags.
  for (int32_t k = 0; k < 9; ++k)
    f.shown[static_cast<int32_t>(PanelSection::ApplyTo) + k] = p.prefs.*kMenuFlags[k] != 0;
  return f;
}

void relayoutTintwellPanel() {
  TintwellNeoPlugin* p = thePlugin();
  ADMDialogRef dialog = tintwellPanelDialog();
  if (p == nullptr || dialog == nullptr) return;
  const PanelFlags f = tintwellPanelFlags(*p);
  ADMRect bounds{};
  admDialogSuite->GetBoundsRect(dialog, &bounds);
  // The upper left corner stays where the user has it; width and height follow from the sections
  // shown.
  bounds.right = bounds.left + kTintwellPanelWidth;
  bounds.bottom = bounds.top + tintwellPanelHeight(f);
  admDialogSuite->SetBoundsRect(dialog, &bounds);
  const bool bubble = gState.tipBubbleVisible;
  for (int32_t id = 10; id <= 14; ++id) showItem(id, f[PanelSection::ApplyTo] && !bubble);
  for (const SectionItems& s : sectionItems()) {
    const bool on = f[s.section];
    // The ids of a section run without gaps from its separator up to its remove button, which the
    // loop leaves out. While the bubble is up, the icon is all that stays.
    for (int32_t id = s.separator; id < s.removeButton; ++id)
      showItem(id, on && (!bubble || id == s.icon));
    // The remove button and the indicator need more than a visible section: they follow the merged
    // state of the last refresh.
    showItem(s.removeButton, on && !bubble && gState.panelState.present(s.effectIndex));
    showItem(s.indicator, on && !bubble && gState.panelState.hidden(s.effectIndex));
  }
  for (const PanelItemSpec& spec : panelItemTable()) {
    // Nothing stands above these two groups that could be hidden, so they keep their places.
    if (spec.section == PanelSection::EffectButtons || spec.section == PanelSection::ApplyTo)
      continue;
    ADMItemRef item = itemOf(spec.id);
    if (item == nullptr) continue;
    ADMRect now{};
    admItemSuite->GetBoundsRect(item, &now);
    const ADMRect placed = placedItemRect(spec, f);
    // Just the vertical edges come from the layout; the left and right ones stay as the item has
    // them now.
    const ADMRect moved{now.left, placed.top, now.right, placed.bottom};
    admItemSuite->SetBoundsRect(item, &moved);
  }
  if (ADMItemRef tip = itemOf(tpitem::kTipBubble)) {
    ADMRect now{};
    admItemSuite->GetBoundsRect(tip, &now);
    const ADMRect placed = tipBubbleRect(f);
    const ADMRect moved{now.left, placed.top, now.right, placed.bottom};
    admItemSuite->SetBoundsRect(tip, &moved);
  }
}

namespace {
// Without the core plug-in nothing of the panel works: the notice takes the top row's
// place and every other item is disabled.
void showSuspendedState() {
  // Items 1 to 9: the buttons, their remove buttons and the indicator, whose place the notice
  // takes.
  for (int32_t id = tpitem::kLevels; id <= tpitem::kTopRowIndicator; ++id) showItem(id, false);
  for (const PanelItemSpec& spec : panelItemTable()) enableItem(spec.id, false);
  showItem(tpitem::kTipBubble, false);
  enableItem(tpitem::kTipBubble, false);
  showItem(tpitem::kSuspendedNotice, true);
}
}  // namespace

void refreshTintwellPanel() {
  TintwellNeoPlugin* p = thePlugin();
  ADMDialogRef dialog = tintwellPanelDialog();
  if (p == nullptr || dialog == nullptr) return;
  // Nothing is read from the art in this state; the panel just shows its notice.
  if (p->suspended) {
    showSuspendedState();
    return;
  }
  HostArtSet set = nullptr;
  size_t count = 0;
  qxshared::collectTargetedStyledArt(set, count);
  std::vector<PanelEffectState> records;
  if (set != nullptr) {
    records = readTargetsPanelStates(*p, set, count);
    // The records hold what was read, so the set can be disposed of before they are merged.
    sAIArtSet->DisposeArtSet(&set);
  }
  const bool none = records.empty();
  // Without targets the current style is read, so the merge has at least one record and the
  // controls show what new art would get.
  if (none) records.push_back(readArtPanelState(*p, nullptr));
  PanelMerge m = mergePanelStates(records);
  bool prepressMixed[4] = {m.mixed.removeOverprintWhite, m.mixed.overprintPureBlack,
                           m.mixed.overprintPureBlackValue, m.mixed.overprintPureBlackText};
  // In the all-layers mode with no target, the four prepress controls show the layers' effects and
  // not the current style. The other values still come from the record above.
  if (none && documentHasPCAllLayers()) {
    std::vector<PanelEffectState> layers;
    for (HostArtHandle g : layerGroups()) layers.push_back(readArtPanelState(*p, g));
    const PrepressMerge lm = mergePrepressValues(layers);
    // Kept as well, because applyPrepressCorrectToLayers later builds the effects of new layers
    // from these values.
    PanelEffectState& l = gState.allLayersPrepressState;
    l.removeOverprintWhite = lm.values.removeOverprintWhite;
    l.overprintPureBlack = lm.values.overprintPureBlack;
    l.overprintPureBlackValue = lm.values.overprintPureBlackValue;
    l.overprintPureBlackText = lm.values.overprintPureBlackText;
    m.state.removeOverprintWhite = l.removeOverprintWhite;
    m.state.overprintPureBlack = l.overprintPureBlack;
    m.state.overprintPureBlackValue = l.overprintPureBlackValue;
    m.state.overprintPureBlackText = l.overprintPureBlackText;
    for (int k = 0; k < 4; ++k) prepressMixed[k] = lm.mixed[k];
  }
  // Stored before the controls are set, since the swatch's drawing and the handlers read the state
  // and not the local merge.
  gState.panelState = m.state;
  gState.mixed = m.mixed;
  for (int k = 0; k < 4; ++k) gState.prepressMixed[k] = prepressMixed[k];
  const PanelEffectState& s = gState.panelState;
  const PanelMixedFlags& x = gState.mixed;
  const PanelFlags f = tintwellPanelFlags(*p);
  const bool bubble = gState.tipBubbleVisible;

  for (int32_t k = 0; k < 4; ++k) {
    constexpr int32_t kTop[] = {i(E::Levels), i(E::Curves), i(E::Duotone), i(E::Halftone)};
    // Items 5 to 8 are the remove buttons of the top row, shown when one target or more has the
    // effect.
    showItem(5 + k, !bubble && s.present(kTop[k]));
  }
  showItem(tpitem::kTopRowIndicator, !bubble && s.topRowHidden);

  auto applyTo = [&](int32_t id, const ApplyToValue& v, int32_t& value, bool& mixed) {
    ADMItemRef it = itemOf(id);
    mixed = v.mixed;
    // If no target has an effect, v.set is false and the last value stays. A user who cleared Fill
    // and then selects plain art still finds Fill cleared, and a new effect gets it so. A mixed
    // value does not touch the old one either.
    if (!v.mixed && v.set) value = v.value;
    if (it == nullptr) return;
    admItemSuite->Known(it, !v.mixed);
    if (!v.mixed) admItemSuite->SetBooleanValue(it, value != 0);
    admItemSuite->Invalidate(it);
  };
  applyTo(tpitem::kApplyFill, m.fill, gState.applyToFill, gState.applyToFillMixed);
  applyTo(tpitem::kApplyStroke, m.stroke, gState.applyToStroke, gState.applyToStrokeMixed);
  applyTo(tpitem::kApplyText, m.text, gState.applyToText, gState.applyToTextMixed);

  auto intSlider = [&](int32_t id, bool mixed, int32_t value) {
    ADMItemRef it = itemOf(id);
    if (it == nullptr) return;
    // A mixed slider is marked as unknown and its number left alone, so that no target's value is
    // shown as if it held for all.
    admItemSuite->Known(it, !mixed);
    if (!mixed) admItemSuite->SetIntValue(it, value);
    admItemSuite->Invalidate(it);
  };
  // The scales are those used to read the sliders in changeItem; 0.2 comes out as position 51 here
  // and is read back from 51 there.
  intSlider(tpitem::kBrightness, x.brightness, sliderPosition(s.brightness, 255));
  intSlider(tpitem::kContrast, x.contrast, sliderPosition(s.contrast, 100));
  intSlider(tpitem::kHue, x.hue, s.hue);
  intSlider(tpitem::kSaturation, x.saturation, s.saturation);
  intSlider(tpitem::kLightness, x.lightness, s.lightness);
  if (ADMItemRef it = itemOf(tpitem::kExposure)) {
    admItemSuite->Known(it, !x.exposure);
    // The bent exposure scale needs a real value, so this slider does not go through intSlider.
    if (!x.exposure) admItemSuite->SetRealValue(it, exposureSliderValue(s.exposure));
    admItemSuite->Invalidate(it);
  }
  intSlider(tpitem::kTemperature, x.temperature, sliderPosition(s.temperature, 100));
  intSlider(tpitem::kTint, x.tint, sliderPosition(s.tint, 100));
  intSlider(tpitem::kShiftAmount, x.shiftAmount, sliderPosition(s.shiftAmount, 100));
  gState.shiftColorMixed = x.shiftColor;
  // A record without a colour gets the default red, so the swatch has something to draw and to
  // pick from.
  if (!x.shiftColor && gState.panelState.shiftColor.color.kind == colorkind::kNone)
    gState.panelState.shiftColor = defaultShiftColor();
  if (ADMItemRef it = itemOf(tpitem::kShiftSwatch)) admItemSuite->Invalidate(it);

  const bool cmyk = static_cast<int32_t>(p->context.documentColorModel) == kCmyk;
  auto check = [&](int32_t id, bool mixed, bool value) {
    ADMItemRef it = itemOf(id);
    if (it == nullptr) return;
    admItemSuite->Known(it, !mixed);
    if (!mixed) admItemSuite->SetBooleanValue(it, value);
    admItemSuite->Invalidate(it);
  };
  check(tpitem::kInvert, x.invertPresent, s.invertPresent);
  check(tpitem::kInvertAppearance, x.invertAppearance, s.invertAppearance != 0);
  // The box is live only if every target has the effect and the document is CMYK. An effect on
  // some of the targets makes the presence mixed and disables it.
  enableItem(tpitem::kInvertAppearance, !x.invertPresent && s.invertPresent && cmyk);
  check(tpitem::kDesaturate, x.desaturatePresent, s.desaturatePresent);
  check(tpitem::kGrayTone, x.grayTone, s.grayTone != 0);
  enableItem(tpitem::kGrayTone, !x.desaturatePresent && s.desaturatePresent && cmyk);
  check(tpitem::kRemoveOverprintWhite, prepressMixed[0], s.removeOverprintWhite);
  check(tpitem::kOverprintPureBlack, prepressMixed[1], s.overprintPureBlack);
  if (ADMItemRef it = itemOf(tpitem::kOverprintMinimum)) {
    // An empty field stands for differing minimums. Otherwise the fraction is shown in percent,
    // 0.85 as 85.
    if (prepressMixed[2]) admItemSuite->SetText(it, "");
    else admItemSuite->SetRealValue(it, s.overprintPureBlackValue * 100);
    admItemSuite->Invalidate(it);
  }
  check(tpitem::kOverprintTextOnly, prepressMixed[3], s.overprintPureBlackText);
  // The minimum and the text-only box refine black overprint, so they are live only when it is on
  // for all. A mixed box counts as off here.
  const bool blackOn = !prepressMixed[1] && s.overprintPureBlack;
  enableItem(tpitem::kOverprintMinimum, blackOn);
  enableItem(tpitem::kOverprintTextOnly, blackOn);

  for (const SectionItems& sec : sectionItems()) {
    const bool on = f[sec.section] && !bubble;
    // Of a section's items only these two follow the targets. The others change with the menu or
    // the bubble and are left to the relayout.
    showItem(sec.removeButton, on && s.present(sec.effectIndex));
    showItem(sec.indicator, on && s.hidden(sec.effectIndex));
  }
  admDialogSuite->Invalidate(dialog);
  admDialogSuite->Update(dialog);
}

void updatePanelDocumentItems() {
  TintwellNeoPlugin* p = thePlugin();
  if (p == nullptr || tintwellPanelDialog() == nullptr) return;
  const bool open = qxshared::documentOpen();
  // The mode is stored in the document, so without one its box is disabled and cleared.
  enableItem(tpitem::kAllLayers, open);
  if (ADMItemRef it = itemOf(tpitem::kAllLayers)) {
    admItemSuite->SetBooleanValue(it, open && documentHasPCAllLayers());
    admItemSuite->Invalidate(it);
  }
  if (!open) return;
  // Refreshed before the test, since this runs when documents or colour modes change and the
  // stored model may be out of date.
  p->refreshDocumentColorModel();
  const bool cmyk = static_cast<int32_t>(p->context.documentColorModel) == kCmyk;
  // Goes by the box itself and not by the merged state, so no target has to be read for it.
  enableItem(tpitem::kInvertAppearance, boolValue(tpitem::kInvert) && cmyk);
  enableItem(tpitem::kGrayTone, boolValue(tpitem::kDesaturate) && cmyk);
}

// ---- the all-layers mode

namespace {

// The caller owns the reference and gives it back through release(). Null means no suite or no
// dictionary, as when no document is open.
HostDictionaryRef documentDictionary() {
  HostDictionaryRef d = nullptr;
  if (sAIDocument == nullptr || sAIDocument->GetDictionary(&d) != 0) return nullptr;
  return d;
}
void release(HostDictionaryRef d) {
  if (d != nullptr && sAICountedObject != nullptr) sAICountedObject->Release(d);
}

}  // namespace

bool documentHasPCAllLayers() {
  HostDictionaryRef d = documentDictionary();
  if (d == nullptr) return false;
  // The key's presence is what marks the mode; its value is not read. That is why clearing the
  // mode deletes the entry and does not store 0.
  const bool has = sAIDictionary->IsKnown(d, sAIDictionary->Key(kAllLayersKey)) != 0;
  release(d);
  return has;
}

void setPCAllLayersFlag() {
  HostDictionaryRef d = documentDictionary();
  if (d == nullptr) return;
  const HostDictKey key = sAIDictionary->Key(kAllLayersKey);
  // A document already marked is not written again.
  if (!sAIDictionary->IsKnown(d, key)) sAIDictionary->SetBooleanEntry(d, key, 1);
  release(d);
}

void clearPCAllLayersFlag() {
  HostDictionaryRef d = documentDictionary();
  if (d == nullptr) return;
  const HostDictKey key = sAIDictionary->Key(kAllLayersKey);
  if (sAIDictionary->IsKnown(d, key)) sAIDictionary->DeleteEntry(d, key);
  release(d);
}

// Gives the first art of every layer, in the order the host walks them. A layer whose group cannot
// be had is passed over, and an error in walking ends the list with those found so far.
std::vector<HostArtHandle> layerGroups() {
  std::vector<HostArtHandle> out;
  if (sTintwellLayer == nullptr) return out;
  HostLayerHandle layer = nullptr;
  if (sTintwellLayer->GetFirstLayer(&layer) != 0) return out;
  while (layer != nullptr) {
    HostArtHandle group = nullptr;
    if (sAIArt->GetFirstArtOfLayer(layer, &group) == 0 && group != nullptr) out.push_back(group);
    HostLayerHandle next = nullptr;
    if (sTintwellLayer->GetNextLayer(layer, &next) != 0) break;
    layer = next;
  }
  return out;
}

// Uses the values in allLayersPrepressState, so callers that change them must store them there
// first.
void applyPrepressCorrectToLayers(TintwellNeoPlugin& p) {
  const int32_t type = i(E::PrepressCorrect);
  std::unique_ptr<SAdjustment> a = newPanelAdjuster(p, type);
  if (a == nullptr) return;
  CommonAdjustmentOptions& o = a->options;
  p.context.loadDefaultOptions(o);
  const PanelEffectState& l = gState.allLayersPrepressState;
  // The effect is meant for whole layers, so it applies to fills, strokes and text whatever the
  // panel's boxes say.
  o.adjustFill = o.adjustStroke = o.adjustText = 1;
  // The colour-changing options are set to fixed values after the defaults are loaded, so that the
  // user's defaults cannot add other corrections to the overprint rules.
  o.safeCMYK = 0;
  o.safeCMYKignorePureBlack = 1;
  o.useCMYKAppearance = o.ignoreWhite = o.ignoreBlack = o.ignorePureBlack = 0;
  o.convertRichBlack = o.convertRichBlackText = o.accurateGradient = 0;
  o.ignoreWhiteValue = 0.0;
  o.ignoreBlackValue = o.ignorePureBlackValue = o.convertRichBlackValue = 1.0;
  o.accurateGradientStops = 50;
  o.Overprint = l.removeOverprintWhite ? 2 : 3;
  o.overprintPureBlack = l.overprintPureBlack ? 1 : 0;
  o.overprintPureBlackValue = l.overprintPureBlackValue;
  o.overprintPureBlackText = l.overprintPureBlackText ? 1 : 0;
  // Layers that have the effect are left as they are. Repeated calls therefore add no second
  // effect, but they do not bring new values to old ones either.
  for (HostArtHandle group : layerGroups())
    if (!hasEffect(p.renderAdjusters, group, type)) appendAdjusterEffect(*a, group);
}

void removePrepressCorrectFromLayers(TintwellNeoPlugin& p) {
  const int32_t type = i(E::PrepressCorrect);
  // Goes by the effect type alone, so a Prepress Correct effect put on a layer by hand is removed
  // as well.
  for (HostArtHandle group : layerGroups())
    if (hasEffect(p.renderAdjusters, group, type)) removeEffect(p.renderAdjusters, group, type);
}

// ---- installing

void installTintwellPanel(TintwellNeoPlugin& plugin) {
  // The address is kept here and in the hooks, so the plug-in object must outlive the panel.
  gPlugin = &plugin;
  qxshared::setBannerPictures({5120, 5124, 5126});
  // The row is where the dialog is found later; the build function runs when the host makes the
  // panel.
  if (pluginbase::PanelRow* row = plugin.panelNamed("Tintwell")) row->build = buildTintwellPanel;
  plugin.panelHooks.askAutoRasterize = [&plugin] { return askAutoRasterize(plugin); };
  plugin.panelHooks.notified = [](const char* type, const HostNotifierMessage& m) {
    TintwellNeoPlugin* p = thePlugin();
    if (p == nullptr) return;
    using namespace host::notifier;
    auto is = [&](const char* t) { return std::strcmp(type, t) == 0; };
    if (is(kArtSelectionChanged)) {
      // Remembered so that a property change carrying the same stamp is recognised below and does
      // not refresh the panel a second time.
      gState.lastSelectionStamp = reinterpret_cast<intptr_t>(m.notifyData);
      refreshTintwellPanel();
    } else if (is(kArtPropertiesChanged)) {
      if (reinterpret_cast<intptr_t>(m.notifyData) != gState.lastSelectionStamp)
        refreshTintwellPanel();
    } else if (is(kCommandAfterUndo) || is(kCommandAfterRedo)) {
      // Undo and redo can bring the document's flag back without the effects. The first layer is
      // looked at as a sample, and if its effect is missing, all layers without one get it.
      if (documentHasPCAllLayers()) {
        const std::vector<HostArtHandle> groups = layerGroups();
        if (!groups.empty() &&
            !hasEffect(p->renderAdjusters, groups.front(), i(E::PrepressCorrect)))
          applyPrepressCorrectToLayers(*p);
      }
      refreshTintwellPanel();
    } else if (is(kLayerSet)) {
      // A layer just added lacks the effect; the others are passed over inside the call.
      if (documentHasPCAllLayers()) applyPrepressCorrectToLayers(*p);
    } else if (is(kCommandBeforeExpandStyle)) {
      // Cleared at the start, so that an early return below cannot leave a request from an earlier
      // expand.
      gState.reapplyAfterExpand = false;
      if (!documentHasPCAllLayers()) return;
      // Only layers holding nothing but their Prepress Correct effect are taken off, so
      // that expanding does not bake the layer effects into the art.
      PanelEffectState last;
      for (HostArtHandle group : layerGroups()) {
        qxshared::ParsedStyle style(group);
        // One layer that cannot be read or that carries another effect stops the whole step. As
        // nothing is removed before the loop has ended, the layers are then untouched.
        if (!style.parseable()) return;
        const auto entries = styleEffectEntries(style.parser());
        if (entries.empty()) continue;
        if (entries.size() != 1 ||
            effectIndexOf(p->renderAdjusters, entries[0].entry) != i(E::PrepressCorrect))
          return;
        PanelEffectState read;
        readPanelEffectState(*p, entries, read);
        if (!read.prepressPresent) return;
        last = read;
      }
      // The values of the last layer read are saved before the removal, because the effects put
      // back after expanding are built from them.
      PanelEffectState& l = gState.allLayersPrepressState;
      l.removeOverprintWhite = last.removeOverprintWhite;
      l.overprintPureBlack = last.overprintPureBlack;
      l.overprintPureBlackValue = last.overprintPureBlackValue;
      l.overprintPureBlackText = last.overprintPureBlackText;
      removePrepressCorrectFromLayers(*p);
      gState.reapplyAfterExpand = true;
    } else if (is(kCommandAfterExpandStyle)) {
      // Puts back what the step before expanding took off, and only if it did take it off. The
      // flag is cleared afterwards in either case.
      if (gState.reapplyAfterExpand) applyPrepressCorrectToLayers(*p);
      gState.reapplyAfterExpand = false;
    } else if (is(kDocumentOpened) || is(kDocumentClosed) || is(kDocumentChanged) ||
               is(kCommandAfterColorModeCMYK) || is(kCommandAfterColorModeRGB)) {
      updatePanelDocumentItems();
      // A change of colour mode needs just the document's items. A new or other document can also
      // have other targets, so the whole panel is read again.
      if (is(kDocumentOpened) || is(kDocumentChanged)) refreshTintwellPanel();
    }
  };
  // Changes made while the panel was hidden are caught up here, the document's items first,
  // because that call refreshes the colour model the second one tests.
  plugin.panelHooks.shown = [] {
    updatePanelDocumentItems();
    refreshTintwellPanel();
  };
}

}  // namespace tintwell
