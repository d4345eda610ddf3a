// Rectangle At Bounds and its text form from the SnapActs panel: the runs, their
// preferences dialogs with the colour swatches, the recorded events and their playback.
#include "SnapActsPanel_p.h"

namespace tracewise::snapactspanel {

// Both the live command and the playback of its event end here, so the help topic and the undo
// name are the same for either way in. They are set after the rectangles have been made.
void SnapActs::runRectangles(bool shift, bool alt, bool ctrl, const BoundsRectangleSettings& s) {
  runRectangleAtBounds(shift, alt, ctrl, s);
  pluginbase::showHelpTopic("twcd3:d2b99bbf-666b-47f5-be9a-74c2d02a2a62");
  pluginbase::setUndoRedoNames("Rectangle At Bounds");
}

void SnapActs::runTextRectangles(bool glyphs, const BoundsRectangleSettings& s) {
  runRectangleAtBoundsText(glyphs, s);
  pluginbase::showHelpTopic("twcd3:3d561360-1b16-478c-934b-407cd4993f92");
  pluginbase::setUndoRedoNames("Rectangle At Bounds (Text)");
}

// The preferences are read once and the same settings go to the run and to the event, so the event
// holds exactly what was drawn. The flag true selects the text form's own preferences. Shift means
// one rectangle per glyph and is stored under "glyf".
void SnapActs::runAndRecordRectangleAtBoundsText(bool shift) {
  const BoundsRectangleSettings s = rectangleSettingsFromPreferences(p_.preferences, true);
  runTextRectangles(shift, s);
  record(kTextRectangleEvent, kTextRectangleCode, [&](HostActionParamValue v) {
    sAIActionManager->SetBoolean(v, hostActionCode("glyf"), shift);
    recordRectangleSettings(v, s);
  });
}

// Playback begins with the current text preferences and lays the event's values over them, so a
// key absent from the event falls back to the preference. A missing "glyf" counts as off, whatever
// state the call left in the variable.
void SnapActs::playTextRectangles(HostActionParamValue v) {
  BoundsRectangleSettings s = rectangleSettingsFromPreferences(p_.preferences, true);
  HostBool glyphs = 0;
  if (sAIActionManager->GetBoolean(v, hostActionCode("glyf"), &glyphs) != 0) glyphs = 0;
  playRectangleSettings(v, s);
  runTextRectangles(glyphs != 0, s);
}

// The three modifier keys are recorded as booleans: ctrl as "vgrp", shift as "igng" and alt as
// "hbbx". playRectangles() must read them back under the same codes.
void SnapActs::runAndRecordRectangleAtBounds(bool shift, bool alt, bool ctrl) {
  const BoundsRectangleSettings s = rectangleSettingsFromPreferences(p_.preferences);
  runRectangles(shift, alt, ctrl, s);
  record(kRectangleEvent, kRectangleCode, [&](HostActionParamValue v) {
    const auto* a = sAIActionManager;
    a->SetBoolean(v, hostActionCode("vgrp"), ctrl);
    a->SetBoolean(v, hostActionCode("igng"), shift);
    a->SetBoolean(v, hostActionCode("hbbx"), alt);
    // This changes what the recorded step displays, not what it holds. With ctrl down the shift
    // and alt entries are hidden, otherwise the ctrl entry is. All three values stay in the event
    // and playback reads them all.
    if (ctrl) {
      a->SetValueVisible(v, hostActionCode("igng"), 0);
      a->SetValueVisible(v, hostActionCode("hbbx"), 0);
    } else {
      a->SetValueVisible(v, hostActionCode("vgrp"), 0);
    }
    recordRectangleSettings(v, s);
  });
}

// Colour and positioning are each written twice: as text for display ("colr", "poss") and as a
// value for playback ("scol", "posv"). playRectangleSettings() reads just the value forms, so the
// wording can change without affecting recorded events.
void SnapActs::recordRectangleSettings(HostActionParamValue v, const BoundsRectangleSettings& s) {
  const auto* a = sAIActionManager;
  char16_t name[256] = {};
  pluginbase::formatTintSuffix(s.strokeColor, name);
  char text[512] = {};
  pluginbase::toPlatformText(name, text, sizeof text);
  a->SetString(v, hostActionCode("colr"), text);
  // The colour goes in as the raw bytes of ParamColor. Changing that struct's size makes earlier
  // events fail the size test in playback, and their colour is then ignored.
  a->SetRawData(v, hostActionCode("scol"), sizeof s.strokeColor, &s.strokeColor);
  a->SetUnitReal(v, hostActionCode("wght"), kUnitPixels, s.strokeWeight);
  a->SetString(v, hostActionCode("poss"), positioningName(s.positioning));
  a->SetInteger(v, hostActionCode("posv"), s.positioning);
  a->SetBoolean(v, hostActionCode("kpsl"), s.keepSelection);
  a->SetBoolean(v, hostActionCode("grup"), s.groupRectangles);
}

// The caller must pass s already filled, normally from the preferences, because a field is
// replaced only when its read succeeds.
void SnapActs::playRectangleSettings(HostActionParamValue v, BoundsRectangleSettings& s) {
  const auto* a = sAIActionManager;
  uint32_t size = 0, unit = 0;
  // The size is compared first because the next read copies that many bytes into a ParamColor on
  // the stack; a longer block would run past it.
  if (a->GetRawDataSize(v, hostActionCode("scol"), &size) == 0 && size == sizeof s.strokeColor) {
    // Reading into a local keeps the caller's colour intact if the read fails halfway.
    ParamColor colour;
    if (a->GetRawData(v, hostActionCode("scol"), size, &colour) == 0)
      s.strokeColor = playedBackColor(colour);
  }
  double x = 0;
  int32_t i = 0;
  HostBool b = 0;
  if (a->GetUnitReal(v, hostActionCode("wght"), &unit, &x) == 0) s.strokeWeight = x;
  if (a->GetInteger(v, hostActionCode("posv"), &i) == 0) s.positioning = i;
  if (a->GetBoolean(v, hostActionCode("kpsl"), &b) == 0) s.keepSelection = b != 0;
  if (a->GetBoolean(v, hostActionCode("grup"), &b) == 0) s.groupRectangles = b != 0;
  // As the preference reader does: a stored colour of another kind, a weight outside
  // [0, 1000] and a positioning outside [0, 2] are not taken as they are.
  clampRectangleSettings(s);
}

void SnapActs::playRectangles(HostActionParamValue v) {
  const auto* a = sAIActionManager;
  BoundsRectangleSettings s = rectangleSettingsFromPreferences(p_.preferences);
  HostBool shift = 0, alt = 0, ctrl = 0;
  if (a->GetBoolean(v, hostActionCode("igng"), &shift) != 0) shift = 0;
  if (a->GetBoolean(v, hostActionCode("hbbx"), &alt) != 0) alt = 0;
  if (a->GetBoolean(v, hostActionCode("vgrp"), &ctrl) != 0) ctrl = 0;
  playRectangleSettings(v, s);
  runRectangles(shift != 0, alt != 0, ctrl != 0, s);
}

// The dialog edits rectWorking_, not the preferences, which are written only when the answer is 1;
// cancelling therefore changes nothing stored. rectText_ is a member because the initialising
// lambda captures nothing and reaches its state through the dialog's user data.
void SnapActs::rectanglePreferences(bool text) {
  rectText_ = text;
  rectWorking_ = rectangleSettingsFromPreferences(p_.preferences, text);
  if (rectWorking_.strokeColor.hasCustomColor()) rectWorking_.strokeColor.findMatchingSwatch();
  const int32_t answer = Eve::runModalLayout(
      p_.pluginRef, text ? "UTRectAtBoundsTextPrefsDLOG" : "UTRectAtBoundsPrefsDLOG",
      text ? 16131 : 16130,
      [](ADMDialogRef d) -> ADMErr {
        auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
        if (self == nullptr) return 0;
        const BoundsRectangleSettings& s = self->rectWorking_;
        if (ADMItemRef ok = itemOf(d, 1)) admItemSuite->SetNotifyProc(ok, &SnapActs::okRectangle);
        if (ADMItemRef swatch = itemOf(d, 4)) {
          // The swatch gets a pointer to the working colour and edits it in place, which is why
          // okRectangle() has no colour to collect. rectWorking_ must not move while the dialog is
          // open.
          installColorSwatchItem(swatch, &self->rectWorking_.strokeColor);
          char16_t name[256] = {};
          pluginbase::formatTintSuffix(s.strokeColor, name);
          char text[512] = {};
          pluginbase::toPlatformText(name, text, sizeof text);
          admItemSuite->SetTipString(swatch, text);
        }
        if (ADMItemRef weight = itemOf(d, 6)) {
          configureStrokeUnitItem(weight, weightIncrementScale(s.strokeWeight));
          // The lower limit lies just under 0.001, so an entry of 0.001 is inside the range.
          admItemSuite->SetMinFloatValue(weight, 0.000999f);
          admItemSuite->SetMaxFloatValue(weight, 1000);
          admItemSuite->SetRealValue(weight, s.strokeWeight);
          admItemSuite->SetNotifyProc(weight, &SnapActs::rectangleItemChanged);
          admItemSuite->SelectAll(weight);
        }
        if (ADMItemRef place = itemOf(d, 8)) {
          if (ADMEntryRef e = admListSuite->IndexEntry(admItemSuite->GetList(place),
                                                       std::clamp(s.positioning, 0, 2)))
            admEntrySuite->Select(e, 1);
          admItemSuite->SetNotifyProc(place, &SnapActs::rectangleItemChanged);
        }
        if (ADMItemRef keep = itemOf(d, 9)) {
          admItemSuite->SetBooleanValue(keep, s.keepSelection);
          admItemSuite->SetTipString(
              keep, self->rectText_ ? "When enabled, the selection remains on the original text "
                                      "art, not the bounds rectangles."
                                    : "When enabled, the selection remains on the original "
                                      "art, not the bounds rectangles.");
          // Keeping the selection is not offered for positioning 1. rectangleItemChanged() applies
          // the same rule when the popup changes, so the two must be altered together.
          admItemSuite->Enable(keep, s.positioning != 1);
        }
        if (ADMItemRef group = itemOf(d, 10)) {
          admItemSuite->SetBooleanValue(group, s.groupRectangles);
          admItemSuite->SetTipString(
              group, self->rectText_ ? "When using Shift to create multiple rectangles from "
                                       "each glyph, these rectangles are grouped."
                                     : "When using Shift to create multiple rectangles from "
                                       "members of a group, these rectangles are also grouped.");
        }
        return 0;
      },
      reinterpret_cast<intptr_t>(this));
  if (answer == 1) storeRectangleSettings(rectWorking_, p_.preferences, text);
}

// Shared by the weight field (item 6) and the positioning popup (item 8), told apart by ID. A
// weight change rescales the field's step to its new value; a popup change enables or disables
// item 9. DefaultNotify runs in either case.
void SnapActs::rectangleItemChanged(ADMItemRef item, ADMNotifierRef n) {
  if (admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    if (admItemSuite->GetID(item) == 6) {
      admItemSuite->SetSmallIncrement(item, weightIncrementScale(admItemSuite->GetRealValue(item)));
    } else if (ADMItemRef keep = itemOf(d, 9)) {
      admItemSuite->Enable(keep, getSelectedPopupIndex(item) != 1);
    }
  }
  admItemSuite->DefaultNotify(item, n);
}

// Copies the controls into rectWorking_ before passing the click on, so the values are there when
// the modal call returns. An item that is absent leaves its setting as it was, and a popup index
// outside 0 to 2 is brought to the nearer end.
void SnapActs::okRectangle(ADMItemRef item, ADMNotifierRef n) {
  ADMDialogRef d = admItemSuite->GetDialog(item);
  if (auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d))) {
    BoundsRectangleSettings& s = self->rectWorking_;
    if (ADMItemRef i = itemOf(d, 6)) s.strokeWeight = admItemSuite->GetRealValue(i);
    if (ADMItemRef i = itemOf(d, 8)) s.positioning = std::clamp(getSelectedPopupIndex(i), 0, 2);
    if (ADMItemRef i = itemOf(d, 9)) s.keepSelection = admItemSuite->GetBooleanValue(i) != 0;
    if (ADMItemRef i = itemOf(d, 10)) s.groupRectangles = admItemSuite->GetBooleanValue(i) != 0;
  }
  admItemSuite->DefaultNotify(item, n);
}

// The item keeps the bare pointer as its user data, so the record must outlive the item. The
// button-up bit is added to the existing mask because trackColorSwatchItem() acts on that event
// alone.
void SnapActs::installColorSwatchItem(ADMItemRef item, ParamColor* record) {
  constexpr uint32_t kButtonUpAction = 0x40000;
  admItemSuite->SetUserData(item, reinterpret_cast<intptr_t>(record));
  admItemSuite->SetMask(item, admItemSuite->GetMask(item) | kButtonUpAction);
  admItemSuite->SetDrawProc(item, &SnapActs::drawColorSwatchItem);
  admItemSuite->SetTrackProc(item, &SnapActs::trackColorSwatchItem);
  admItemSuite->Invalidate(item);
}

void SnapActs::drawColorSwatchItem(ADMItemRef item, ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  // Multiplying by 257 spreads an 8-bit level over 16 bits: 255 * 257 = 65535, and 27 becomes
  // 6939.
  const ADMRGBColor dark{27 * 257, 27 * 257, 27 * 257}, light{226 * 257, 226 * 257, 226 * 257};
  // Each call paints the rectangle and then shrinks it by one on all sides, so the order of calls
  // builds the frame. A 20 by 20 item gets a dark 20 square, a light 18 square, and the colour in
  // the remaining 16.
  const auto fill = [&](const ADMRGBColor& c) {
    admDrawerSuite->SetRGBColor(drawer, &c);
    admDrawerSuite->FillRect(drawer, &r);
    r.left += 1;
    r.top += 1;
    r.right -= 1;
    r.bottom -= 1;
  };
  fill(dark);
  fill(light);
  const auto* record = reinterpret_cast<const ParamColor*>(admItemSuite->GetUserData(item));
  uint16_t rgb[3] = {};
  if (record != nullptr && pluginbase::colorToRGB16(*record, rgb))
    fill(ADMRGBColor{rgb[0], rgb[1], rgb[2]});
  else fill(dark);
}

// Acts on release only. Alt resets the colour to black, in RGB when the document's colour model is
// 1; a plain click opens the host's colour picker.
ADMBoolean SnapActs::trackColorSwatchItem(ADMItemRef item, ADMTrackerRef tracker) {
  constexpr int32_t kMouseUp = -2;
  admItemSuite->DefaultTrack(item, tracker);
  auto* record = reinterpret_cast<ParamColor*>(admItemSuite->GetUserData(item));
  if (record == nullptr || admTrackerSuite->GetAction(tracker) != kMouseUp) return false;
  // The host calls below run from a dialog callback, so the plug-in's context is set up for the
  // rest of this function.
  AppContextScope context(admItemSuite->GetPluginRef(item));
  bool changed = false;
  if (qxshared::keyDown(VK_MENU)) {
    record->resetToBlack();
    if (pluginbase::colorEnvironment().documentColorModel == 1) record->toRGB();
    changed = true;
  } else if (const auto* picker =
                 static_cast<const HostPaintStyleSuite*>(gHeldSuites[kPaintStyleSlot])) {
    HostColor offered{};
    // The picker opens on the current colour and works on a copy; the record is overwritten only
    // when it answers 1.
    record->toAIColor(offered, false);
    if (picker->DisplayColorPicker(&offered) == 1) {
      record->assignFromAIColor(offered);
      char16_t name[256] = {};
      pluginbase::formatTintSuffix(*record, name);
      char text[512] = {};
      pluginbase::toPlatformText(name, text, sizeof text);
      admItemSuite->SetTipString(item, text);
      changed = true;
    }
  }
  if (changed) {
    admItemSuite->Invalidate(item);
    // Sent after the record holds the new colour, so a handler that reads it sees the change.
    admItemSuite->SendNotify(item, pi::kUserChanged);
  }
  return false;
}

}  // namespace tracewise::snapactspanel
