#include "scatterly/effects/OpacityRandomizerDialog.h"

#include <windows.h>

#include <cmath>

#include "QXDM/ADMSuites.h"
#include "QXDM/Units.h"
#include "eve/Layout.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace scatterly::effects {

namespace {

using namespace opacityitem;

constexpr const char* kPreferencePrefix = "Scatterly";
constexpr const char* kPositionPreference = "OpacityRandomizerLEDlgPos";
constexpr double kNoPosition = 99999;
constexpr int32_t kPatternMode = 5, kRandomMode = 6;

// The running dialog's record and the message it edits (one modal dialog at a time).
struct Running {
  OpacityRandomizerParams record;
  HostLiveEffectEditParamMessage* message = nullptr;
  const OpacityDialogContext* context = nullptr;
};
Running& running() {
  static Running r;
  return r;
}

ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
ADMDialogRef dialogOf(ADMItemRef item) { return admItemSuite->GetDialog(item); }

void setInt(ADMDialogRef d, int32_t id, int32_t v) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetIntValue(i, v);
}
void setBool(ADMDialogRef d, int32_t id, bool v) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetBooleanValue(i, v ? 1 : 0);
}
void enable(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->Enable(i, on ? 1 : 0);
}
void show(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->Show(i, on ? 1 : 0);
}

void selectIndex(ADMItemRef popup, int32_t index) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  if (!list) return;
  if (ADMEntryRef e = admListSuite->IndexEntry(list, index)) admEntrySuite->Select(e, 1);
}
int32_t chosenIndex(ADMItemRef popup) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr;
  return chosen ? admEntrySuite->GetIndex(chosen) : -1;
}

// The count or chance field as the mode has it: a whole count in the first two modes, a
// percentage with three decimals otherwise.
void setUpIndexValue(ADMDialogRef d, const OpacityRandomizerParams& p) {
  ADMItemRef field = itemOf(d, kIndexValue);
  if (!field) return;
  if (p.filterindexmode <= 1) {
    admItemSuite->SetUnits(field, QXDM::kUnitsNone);
    admItemSuite->ShowUnits(field, 0);
    admItemSuite->SetPrecision(field, 0);
    admItemSuite->SetMinIntValue(field, 1);
    admItemSuite->SetMaxIntValue(field, 99999);
    admItemSuite->SetIntValue(field, p.filterindexmode == 0 ? p.filterindexfirstcount
                                                            : p.filterindexlastcount);
  } else {
    admItemSuite->SetUnits(field, QXDM::kUnitsPercent);
    admItemSuite->ShowUnits(field, 1);
    admItemSuite->SetPrecision(field, 3);
    admItemSuite->SetMinFloatValue(field, 0.0f);
    admItemSuite->SetMaxFloatValue(field, 100.0f);
    admItemSuite->SetRealValue(field, p.filterindexrandomval);
  }
}

// Which of the mode's items show (the filter seed's button only by the mode's own change).
void showForMode(ADMDialogRef d, int32_t mode, bool withSeedButton) {
  show(d, kIndexValue, mode <= 1 || mode == kRandomMode);
  for (int32_t id = kInitialSkipLabel; id <= kSkipField; ++id) show(d, id, mode == kPatternMode);
  if (withSeedButton) show(d, kFilterSeed, mode == kRandomMode);
}

void refreshOpacityRandomizerDialog(ADMDialogRef d, const OpacityRandomizerParams& p) {
  setInt(d, kVariationField, p.variation);
  setInt(d, kVariationSlider, p.variation);
  setBool(d, kStep, p.step != 0);
  setInt(d, kStepValue, p.stepval);
  enable(d, kStepValue, p.step != 0);
  setBool(d, kLinear, p.distribution == 0);
  setBool(d, kNormal, p.distribution == 1);
  if (ADMItemRef level = itemOf(d, kGroupingLevel))
    admItemSuite->SetRealValue(level, p.groupinglevel);
  setBool(d, kByType, p.filterbytype != 0);
  const int32_t types[] = {p.filtertypepath, p.filtertypetext, p.filtertypeimage, p.filtertypemesh,
                           p.filtertypesymbol};
  for (int32_t i = 0; i < 5; ++i) {
    setBool(d, kTypePath + i, types[i] != 0);
    enable(d, kTypePath + i, p.filterbytype != 0);
  }
  setBool(d, kByIndex, p.filterbyindex != 0);
  selectIndex(itemOf(d, kIndexMode), p.filterindexmode);
  enable(d, kIndexMode, p.filterbyindex != 0);
  enable(d, kIndexValue, p.filterbyindex != 0);
  setUpIndexValue(d, p);
  setInt(d, 26, p.filterindexpatterninitskip);
  setInt(d, 28, p.filterindexpatternmatch);
  setInt(d, kSkipField, p.filterindexpatternskip);
  showForMode(d, p.filterindexmode, false);
}

// The edited record into the instance's dictionary; the host redraws the preview.
void writeAndUpdate() {
  Running& r = running();
  writeOpacityRandomizerParams(r.record, r.message->parameters);
  if (sAILiveEffect) sAILiveEffect->UpdateParameters(r.message->context);
}

void setEdges(bool on) {
  if (sAIDocumentView) sAIDocumentView->SetShowEdges(nullptr, on ? 1 : 0);
  if (sAIDocument) sAIDocument->RedrawDocument();
}

int32_t newSeed() {
  const OpacityDialogContext& c = *running().context;
  return c.nextSeed ? c.nextSeed() : 0;
}

// One item's new value into the record; false when nothing more may happen (Preview
// switched off).
bool storeItem(ADMItemRef item) {
  Running& r = running();
  OpacityRandomizerParams& p = r.record;
  const OpacityDialogContext& c = *r.context;
  ADMDialogRef d = dialogOf(item);
  const int32_t id = admItemSuite->GetID(item);
  const bool on = admItemSuite->GetBooleanValue(item) != 0;
  switch (id) {
    case kVariationField:
    case kVariationSlider:
      p.variation = admItemSuite->GetIntValue(item);
      clampOpacityRandomizerParams(p);
      setInt(d, id == kVariationField ? kVariationSlider : kVariationField, p.variation);
      break;
    case kStep:
      p.step = on;
      enable(d, kStepValue, on);
      break;
    case kStepValue: p.stepval = admItemSuite->GetIntValue(item); break;
    case kLinear: p.distribution = on ? 0 : 1; break;
    case kNormal: p.distribution = on ? 1 : 0; break;
    case kSeed: p.seed = newSeed(); break;
    case kFilterSeed: p.filterindexpatternseed = newSeed(); break;
    case kGroupingLevel:
      p.groupinglevel = static_cast<int32_t>(std::lround(admItemSuite->GetRealValue(item)));
      break;
    case kByType:
      p.filterbytype = on;
      for (int32_t i = kTypePath; i <= kTypeSymbol; ++i) enable(d, i, on);
      break;
    case 16: p.filtertypepath = on; break;
    case 17: p.filtertypetext = on; break;
    case 18: p.filtertypeimage = on; break;
    case 19: p.filtertypemesh = on; break;
    case 20: p.filtertypesymbol = on; break;
    case kByIndex:
      p.filterbyindex = on;
      for (int32_t i = kIndexMode; i <= kSkipField; ++i) enable(d, i, on);
      break;
    case kIndexMode:
      if (const int32_t mode = chosenIndex(item); mode >= 0) p.filterindexmode = mode;
      showForMode(d, p.filterindexmode, true);
      setUpIndexValue(d, p);
      break;
    case kIndexValue:
      if (p.filterindexmode == 0) p.filterindexfirstcount = admItemSuite->GetIntValue(item);
      else if (p.filterindexmode == 1) p.filterindexlastcount = admItemSuite->GetIntValue(item);
      else p.filterindexrandomval = admItemSuite->GetRealValue(item);
      break;
    case 26: p.filterindexpatterninitskip = admItemSuite->GetIntValue(item); break;
    case 28: p.filterindexpatternmatch = admItemSuite->GetIntValue(item); break;
    case kSkipField: p.filterindexpatternskip = admItemSuite->GetIntValue(item); break;
    case kPreview:
      if (c.previewOn) *c.previewOn = on;
      if (!on) return false;
      break;
    case kShowEdges:
      if (c.showEdges) *c.showEdges = on;
      setEdges(on);
      break;
    case kDefaultsMenu: {
      const int32_t entry = chosenIndex(item);
      if (entry == 0 && c.customDefaults) {
        *c.customDefaults = p;
        saveOpacityRandomizerCustomDefaults(*c.customDefaults);
      } else if ((entry == 1 || entry == 2) && c.customDefaults) {
        if (entry == 1) {
          *c.customDefaults = OpacityRandomizerParams{};
          saveOpacityRandomizerCustomDefaults(*c.customDefaults);
        }
        p = *c.customDefaults;
        refreshOpacityRandomizerDialog(d, p);
      }
      break;
    }
    case kHelp:
      if (c.showHelp) c.showHelp(kOpacityDialogHelpTopic);
      break;
    default: break;
  }
  clampOpacityRandomizerParams(p);
  return true;
}

void opacityRandomizerItemNotify(ADMItemRef item, ADMNotifierRef notifier) {
  Running& r = running();
  if (!r.context) return;
  const int32_t id = admItemSuite->GetID(item);
  if (id == kVariationSlider &&
      admNotifierSuite->IsNotifierType(notifier, "ADM Intermediate Changed Notifier")) {
    r.record.variation = admItemSuite->GetIntValue(item);
    clampOpacityRandomizerParams(r.record);
    setInt(dialogOf(item), kVariationField, r.record.variation);
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  if (!admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier")) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  if (!storeItem(item)) return;
  if (r.context->goInProgress && *r.context->goInProgress) return;
  if (r.context->previewOn && *r.context->previewOn) writeAndUpdate();
  admItemSuite->DefaultNotify(item, notifier);
}

void opacityRandomizerDialogOkNotify(ADMItemRef item, ADMNotifierRef notifier) {
  const OpacityDialogContext& c = *running().context;
  ADMDialogRef d = dialogOf(item);
  if (c.previewOn) *c.previewOn = admItemSuite->GetBooleanValue(itemOf(d, kPreview)) != 0;
  if (sAIPreference) {
    ADMRect bounds{};
    admDialogSuite->GetBoundsRect(d, &bounds);
    sAIPreference->PutPointPreference(kPreferencePrefix, kPositionPreference,
                                      {double(bounds.left), double(bounds.top)});
  }
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initOpacityRandomizerDialog(ADMDialogRef d) {
  Running& r = running();
  const OpacityDialogContext& c = *r.context;
  if (ADMItemRef ok = itemOf(d, kOK))
    admItemSuite->SetNotifyProc(ok, opacityRandomizerDialogOkNotify);
  if (ADMItemRef slider = itemOf(d, kVariationSlider)) {
    admItemSuite->SetMinIntValue(slider, 0);
    admItemSuite->SetMaxIntValue(slider, 100);
  }
  for (int32_t id = 4; id <= kSkipField; ++id)
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, opacityRandomizerItemNotify);
  for (int32_t id : {kPreview, kShowEdges, kDefaultsMenu, kHelp})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, opacityRandomizerItemNotify);
  refreshOpacityRandomizerDialog(d, r.record);
  enable(d, kFilterSeed, r.record.filterbyindex != 0);
  show(d, kFilterSeed, r.record.filterindexmode == kRandomMode);
  setBool(d, kPreview, c.previewOn && *c.previewOn);
  const bool edges = c.showEdges && *c.showEdges;
  setBool(d, kShowEdges, edges);
  setEdges(edges);
  if (ADMItemRef warning = itemOf(d, kNoArtWarning)) {
    admItemSuite->SetTipString(warning, "No artwork is selected");
    admItemSuite->Show(warning, c.noArtSelected ? 1 : 0);
  }
  if (c.previewOn && *c.previewOn && sAILiveEffect)
    sAILiveEffect->UpdateParameters(r.message->context);
  if (sAIPreference) {
    HostPrefPoint at{kNoPosition, kNoPosition};
    sAIPreference->GetPointPreference(kPreferencePrefix, kPositionPreference, &at);
    if (at.h != kNoPosition)
      admDialogSuite->Move(d, static_cast<int32_t>(at.h), static_cast<int32_t>(at.v));
  }
  return 0;
}

}  // namespace

HostErr editOpacityRandomizerParams(HostLiveEffectEditParamMessage& message,
                                    const OpacityDialogContext& context) {
  Running& r = running();
  r.record = context.customDefaults ? *context.customDefaults : OpacityRandomizerParams{};
  readOpacityRandomizerParams(message.parameters, r.record);
  r.message = &message;
  r.context = &context;
  HostBool edgesBefore = 0;
  if (sAIDocumentView) sAIDocumentView->GetShowEdges(nullptr, &edgesBefore);
  const int32_t endedBy = Eve::runModalLayout(context.plugin, kOpacityDialogName, kOpacityLayoutID,
                                              initOpacityRandomizerDialog);
  if (sAIDocumentView) sAIDocumentView->SetShowEdges(nullptr, edgesBefore);
  const bool preview = context.previewOn && *context.previewOn;
  r.context = nullptr;
  r.message = nullptr;
  if (endedBy != kOK) return liveeffect::kCanceled;
  if (!preview) {
    writeOpacityRandomizerParams(r.record, message.parameters);
    if (sAILiveEffect) sAILiveEffect->UpdateParameters(message.context);
  }
  return 0;
}

}  // namespace scatterly::effects
