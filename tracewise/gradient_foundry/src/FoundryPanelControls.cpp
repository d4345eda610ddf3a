// The Gradient Foundry panel's item procedures: the controls' settings and the commands
// on the stops, the information text and the help topics.
#include "FoundryPanel_p.h"

namespace tracewise::foundrypanel {

namespace {

// Each command's help topic.
struct Topic {
  int32_t id;
  const char* topic;
};
// The lookup is a linear scan that compares ids, so the order of rows does not matter, but an id
// listed twice would open two topics. Two ids may share a topic, as 32 and 34 do.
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

}  // namespace

// Default handling runs first for every notification, and just a user change goes further. Ids
// outside 3 to 72 are dropped, and an item without a panel in its user data gets the default
// handling alone.
void Panel::notify(ADMItemRef i, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(i, n);
  if (!admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) return;
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  // The modifier keys are read once here and passed down, so releasing a key while a command's
  // dialog is open does not change which variant of the command runs.
  const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
  if (self == nullptr) return;
  const int32_t id = admItemSuite->GetID(i);
  if (id < 3 || id > 72) return;
  // The scope lasts until the function returns, so everything act does, including its dialogs and
  // commits, runs inside it.
  AppContextScope context(self->p_.pluginRef);
  self->act(i, id, shift, alt);
}

// An id with no row in the table shows nothing, so callers may pass a command's id without
// checking it first.
void Panel::topic(int32_t id) {
  for (const Topic& t : kTopics)
    if (t.id == id) pluginbase::showHelpTopic(t.topic);
}

// Controls get the first look, because settings must work even when no gradient is loaded. The
// commands on stops come second and need at least one stop.
void Panel::act(ADMItemRef i, int32_t id, bool shift, bool alt) {
  if (actOnControl(i, id)) return;
  if (edited_.stops.empty()) return;
  actOnStops(id, shift, alt);
}

// Returns true when the id belongs to a control, even if the new value changed nothing or was
// rejected. False comes from the default case alone and passes the id on to actOnStops.
bool Panel::actOnControl(ADMItemRef i, int32_t id) {
  TracewisePreferences& s = p_.preferences;
  switch (id) {
    case item::kSourcePopup: {
      const bool fill = pi::selectedEntryIndex(i) == 0;
      // Choosing the entry that is already in force stops here, which avoids a needless change of
      // the active paint and a reload of the panel.
      if (fill == s.GFPreferFillSource) return true;
      s.GFPreferFillSource = fill;
      PaintStyle paint;
      if (paint) paint->SetFillActive(fill ? 1 : 0);
      syncPanelToSource();
      return true;
    }
    case item::kTypePopup: {
      const int32_t type = pi::selectedEntryIndex(i);
      // A negative index means that no entry is selected. Stopping on an unchanged type also keeps
      // an empty step out of the undo history.
      if (type < 0 || type == edited_.type || edited_.stops.empty()) return true;
      topic(id);
      edited_.type = static_cast<int16_t>(type);
      commit("Change Gradient Type");
      return true;
    }
    case item::kEditingPopup: {
      const bool global = pi::selectedEntryIndex(i) == 1;
      // The tip belongs to the change from off to on, so this has to be worked out before the
      // preference is overwritten. Choosing global editing again while it is on shows no tip.
      const bool switchedOn = global && !s.GFGlobalEditing;
      s.GFGlobalEditing = global;
      if (switchedOn && !s.GFGlobalEditingTipDisabled &&
          runTip(kGlobalTipLayout, "GFGlobalEditingTipDLOG"))
        s.GFGlobalEditingTipDisabled = true;
      return true;
    }
    case item::kLivePreview: s.GFLivePreview = admItemSuite->GetBooleanValue(i) != 0; return true;
    case item::kLocation: {
      const std::string text =
          setSelectionLocation(edited_, sel_, static_cast<double>(admItemSuite->GetFloatValue(i)));
      // An empty text means that there is nothing to commit, so neither the help topic nor the
      // commit happens. Otherwise the text returned by the edit is what commit receives.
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
      // The five entries map to kSnapValues by position. No selection, or an index past the fifth
      // entry, falls back to 10.
      s.GFSnapLocationValue = k >= 0 && k < 5 ? kSnapValues[k] : 10;
      invalidate(item::kRamp);
      return true;
    }
    case item::kSnapCentres: s.GFSnapToCenters = admItemSuite->GetBooleanValue(i) != 0; return true;
    case item::kMoveAmount:
      // The preference holds ten times the amount in the field, so 2.5 in the field is stored as
      // 25. Code that shows the preference in the field has to divide by ten.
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
      // The slider's id is one below its field's, so the three fields can share this code as long
      // as each pair keeps neighbouring ids.
      if (ADMItemRef slider = itemOf(dialog_, id - 1)) admItemSuite->SetIntValue(slider, v);
      return true;
    }
    case 58:
    case 62:
    case 66:
    // The four component fields are four ids apart, so the division gives their index: 58 gives 0,
    // 62 gives 1, 66 gives 2 and 70 gives 3.
    case 70: componentFieldChanged(i, (id - 58) / 4); return true;
    case 72: colorModelChosen(i); return true;
    case 50: {
      // The one entry switches Adjust between HSL and HSLuv.
      ADMListRef list = admItemSuite->GetList(i);
      ADMEntryRef entry = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
      if (entry == nullptr || admEntrySuite->GetIndex(entry) != 0) return true;
      s.GFUseHSLuv = !s.GFUseHSLuv;
      admEntrySuite->Check(entry, s.GFUseHSLuv);
      // The indicator needs both conditions, so switching HSLuv on outside the adjusting mode
      // stores the choice without showing the indicator.
      show(item::kHsluvIndicator, s.GFAdjustingColorMode && s.GFUseHSLuv);
      return true;
    }
    default: return false;
  }
}

// Selection commands end with afterSelectionChange and return, since they edit no colours or
// locations. The editing commands leave the text for the undo step in text and break out to the
// one commit at the end.
void Panel::actOnStops(int32_t id, bool shift, bool alt) {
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
      // 50 is the easing for a plain click. Alt asks for another value, and Shift is handed on to
      // distributeStops separately, so the two keys can be combined.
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
      // The alert is for the stop limit alone; other refusals pass without a message. The basic
      // suite is tested because the alert is its only use here.
      if (refusal == MirrorRefusal::TooManyStops && admBasicSuite != nullptr)
        admBasicSuite->MessageAlert(kMirrorLimitAlert);
      break;
    }
    case item::kMoveLeft:
    case item::kMoveRight:
      topic(id);
      // The flag is true for a move to the right. The amount is the stored preference, which is
      // ten times the figure in the field.
      text = moveSelectedStops(edited_, sel_, id == item::kMoveRight, s.GFShiftValue, shift);
      break;
    case item::kRotateLeft:
    case item::kRotateRight:
      topic(id);
      // Here the flag is true for the left command, the opposite sense to the one used for moving
      // stops.
      text = rotateStopColors(edited_, id == item::kRotateLeft);
      break;
    case item::kRandomize:
      topic(id);
      text = randomizeStopColors(edited_, random_);
      break;
    case item::kAdjust:
      // False means that there is nothing to commit, either because all amounts are zero or
      // because Alt was held.
      if (!adjustColors(shift, alt, text)) return;
      break;
    default: return;
  }
  commit(text);
}

// Applies the three stored amounts to the stops and puts the text for the undo step in text. It
// passes undo_ along with edited_, because hovering over the button has already put a preview in
// edited_ and the stops from before it in undo_.
bool Panel::adjustColors(bool shift, bool alt, std::string& text) {
  TracewisePreferences& s = p_.preferences;
  AdjustAmounts amounts{s.GFAdjustHueValue, s.GFAdjustSaturationValue, s.GFAdjustLightnessValue};
  // With Alt held the call goes ahead even when every amount is zero; a plain click with nothing
  // to apply ends here, before any help topic.
  if (!alt && amounts.hue == 0 && amounts.saturation == 0 && amounts.lightness == 0) return false;
  if (!alt) topic(item::kAdjust);
  text = adjustStopColors(edited_, undo_, amounts, alt, shift,
                          pluginbase::colorEnvironment().documentColorModel, s.GFUseHSLuv);
  // The amounts are written back after the call, and the loop below copies them to the controls,
  // so preferences, sliders and fields agree.
  s.GFAdjustHueValue = amounts.hue;
  s.GFAdjustSaturationValue = amounts.saturation;
  s.GFAdjustLightnessValue = amounts.lightness;
  // Each pair is a slider and its field: 40 and 41 show hue, 43 and 44 saturation, 46 and 47
  // lightness. The comparisons rely on this ascending order of ids.
  for (int32_t field : {40, 41, 43, 44, 46, 47}) {
    const int32_t v = field <= 41   ? amounts.hue
                      : field <= 44 ? amounts.saturation
                                    : amounts.lightness;
    if (ADMItemRef f = itemOf(dialog_, field)) admItemSuite->SetIntValue(f, v);
  }
  // The Alt variant redraws the ramp itself, because returning false makes the caller skip the
  // commit.
  if (alt) {
    renderRamp();
    invalidate(item::kRamp);
    return false;
  }
  return true;
}

// A cancelled dialog gives the neutral 50 and leaves the preference alone, but the distribution
// still goes ahead. An accepted value is stored as entered and returned mirrored: 30 is kept as 30
// and handed back as 70.
double Panel::runDistributeEasing() {
  const std::optional<double> value =
      runDistributeEasingDialog(p_.pluginRef, p_.preferences.GFDistributeEasingValue);
  if (!value) return 50;
  p_.preferences.GFDistributeEasingValue = *value;
  return 100 - *value;
}

ADMBoolean Panel::trackLabel(ADMItemRef i, ADMTrackerRef tracker) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  if (self == nullptr || !admItemSuite->IsEnabled(i)) return admItemSuite->DefaultTrack(i, tracker);
  const int32_t id = admItemSuite->GetID(i);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  // The source label offers its hint just while item 3 is visible, since there would be no menu to
  // switch otherwise.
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
      // Entries are read by index from 0 but chosen by id from 1. Index 0 therefore goes to id 2,
      // and any other index goes back to id 1.
      pi::selectEntryById(popup, index == 0 ? 2 : 1);
      // Setting the entry in code is followed by an explicit notification, so the popup's own
      // handler carries out the change just as if the user had picked it.
      admItemSuite->SendNotify(popup, pi::kUserChanged);
    }
  }
  return false;
}

// Default tracking runs first and its result is dropped. On entry the result comes from
// infoTextOnEnter, which depends on the adjusting mode and the shown colour model; otherwise it is
// true.
ADMBoolean Panel::trackInfoTextItem(ADMItemRef i, ADMTrackerRef tracker) {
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

AdjustAmounts Panel::adjustAmounts() const {
  const TracewisePreferences& s = p_.preferences;
  return {s.GFAdjustHueValue, s.GFAdjustSaturationValue, s.GFAdjustLightnessValue};
}

// Each preview starts again from the snapshot in undo_, so amounts do not pile up: dragging from
// 10 to 20 shows 20, not 30. The caller must have filled undo_ beforehand.
void Panel::previewOnRamp(const AdjustAmounts& a) {
  edited_ = undo_;
  previewAdjustment(edited_, a, documentColorModel(), p_.preferences.GFUseHSLuv);
  edited_.layoutStopRows();
  renderRamp();
  invalidate(item::kRamp);
}

// Drops the preview by going back to the snapshot. The rows are laid out before rendering, since
// the ramp is drawn from the restored stops.
void Panel::restoreRamp() {
  edited_ = undo_;
  edited_.layoutStopRows();
  renderRamp();
  invalidate(item::kRamp);
}

// Hovering previews the adjustment on the ramp and leaving undoes it. With all amounts zero
// neither happens, so undo_ is not overwritten for nothing.
ADMBoolean Panel::trackAdjustButton(ADMItemRef i, ADMTrackerRef tracker) {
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

ADMBoolean Panel::trackAdjustSlider(ADMItemRef i, ADMTrackerRef tracker) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  if (self == nullptr) return admItemSuite->DefaultTrack(i, tracker);
  TracewisePreferences& s = self->p_.preferences;
  // Outside the adjusting mode the sliders are inert: the event is answered here without default
  // tracking.
  if (!s.GFAdjustingColorMode) return true;
  const int32_t id = admItemSuite->GetID(i);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action == kPointerEnter) {
    if (const char* text = colorSectionInfoText(id)) self->infoText_ = text;
    self->showInfoText(true);
  } else if (action == kPointerLeave) {
    self->showInfoText(false);
  } else if (action == kButtonDown) {
    // Ids 39, 42 and 45 reset their amount when pressed, and the two ids after each are its slider
    // and field. A press on 42 clears saturation and sets 43 and 44 to 0.
    if (id == 39 || id == 42 || id == 45) {
      (id == 39   ? s.GFAdjustHueValue
       : id == 42 ? s.GFAdjustSaturationValue
                  : s.GFAdjustLightnessValue) = 0;
      for (int32_t k : {id + 1, id + 2})
        if (ADMItemRef f = itemOf(self->dialog_, k)) admItemSuite->SetIntValue(f, 0);
    } else {
      // The stops are saved before the drag begins, because the previews sent during the drag
      // rebuild edited_ from this snapshot.
      self->undo_ = self->edited_;
    }
  }
  return admItemSuite->DefaultTrack(i, tracker);
}

// While the slider moves, the field follows and the ramp shows a preview, but the preference stays
// as it was. The final notification stores the amount and takes the preview away, so the slider
// sets an amount and does not itself change the gradient.
void Panel::notifyAdjustSlider(ADMItemRef i, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(i, n);
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  if (self == nullptr || self->edited_.stops.empty()) return;
  const int32_t id = admItemSuite->GetID(i);
  const int32_t v = admItemSuite->GetIntValue(i);
  // Starts from the stored amounts and replaces the one being moved, so the preview shows all
  // three together.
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

ADMBoolean Panel::trackColorHeading(ADMItemRef i, ADMTrackerRef tracker) {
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
    // The mode is flipped before the calls below, because they bring the section, the scroll
    // buttons and the control states in line with the new value.
    s.GFAdjustingColorMode = !s.GFAdjustingColorMode;
    admItemSuite->SetPictureID(i, s.GFAdjustingColorMode ? 2784 : 2786, nullptr);
    admItemSuite->Invalidate(i);
    self->showColorSection();
    self->updateSwatchScrollButtons();
    self->applyControlStates();
    // Going back to colour editing sets up the fields for the model last shown; the adjusting mode
    // has no need of them.
    if (!s.GFAdjustingColorMode) self->setColorModel(self->editor_.shownModel);
    return false;
  }
  return admItemSuite->DefaultTrack(i, tracker);
}

}  // namespace tracewise::foundrypanel
