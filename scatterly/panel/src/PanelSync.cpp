// The main panel shown again from the bound record: its kind's items placed, the popups'
// choices and labels, the pictures, the fields' set-ups and values, the lists, what is
// enabled, the panel's height; the fields of lengths in the document's units and the
// buttons that follow the selection.
#include <initializer_list>
#include <string>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ItemUnits.h"
#include "scatterly/panel/ColorRamps.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/PanelChoices.h"
#include "scatterly/panel/PanelTexts.h"
#include "MainPanel_p.h"

namespace scatterly::panel {

namespace detail {

// The colour list, entry id = position; the entries draw their colour and label.
void refillColorList(ADMDialogRef d, const KindSettings& r) {
  ADMListRef list = admItemSuite->GetList(itemOf(d, 100));
  if (!list) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  if (r.kind != kColor) return;
  for (size_t i = 0; i < r.color_set_values.size(); ++i)
    if (ADMEntryRef e = admListSuite->InsertEntry(list, int32_t(i))) {
      admEntrySuite->SetID(e, int32_t(i));
    }
  admItemSuite->Enable(itemOf(d, 103), 0);  // until entries are selected
}

// Shown percent for opacity and scaling, stored as fractions.
double listFactor(const KindSettings& r) {
  return r.kind == kOpacity || r.kind == kScaling ? 100 : 1;
}

void refillList(ADMDialogRef d, const KindSettings& r, int32_t box) {
  ADMListRef list = admItemSuite->GetList(itemOf(d, box));
  if (!list) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  const std::vector<double>* values = listOf(r, box);
  if (!values) return;
  for (size_t i = 0; i < values->size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, int32_t(i));
    if (!e) continue;
    admEntrySuite->SetID(e, int32_t(i));
    admEntrySuite->SetTextW(e, valueEntryText(r, box, (*values)[i]).c_str());
  }
}

namespace {

// Which texts the labels and range switches take for the kind.
void writeTexts(ADMDialogRef d, const KindSettings& r) {
  auto text = [&](int32_t id, const char* t) { admItemSuite->SetText(itemOf(d, id), t); };
  const bool uniform = r.kind == kScaling && r.scaling_uniform;
  const char* first = "Horizontal:";
  const char* second = "Vertical:";
  if (uniform) first = "Uniform:", second = "";
  if (r.kind == kOffsetDA || (r.kind == kLiveEffect && r.leparam_type == kDropShadowPositionType))
    first = "Distance:", second = "Angle:";
  if (r.kind == kLiveEffect && r.leparam_type == kBlockShadowPositionType)
    first = "Length:", second = "Angle:";
  text(12, first);
  text(19, second);
  // The range switches name their range without the colon.
  std::string a(first), b(second);
  if (!a.empty() && a.back() == ':' && r.kind != kLiveEffect) a.pop_back();
  if (!b.empty() && b.back() == ':' && r.kind != kLiveEffect) b.pop_back();
  text(28, a.c_str());
  text(29, b.c_str());
  text(59, "Distance:");
  text(60, "Angle:");
}

void placeBottomRows(ADMDialogRef d, int32_t height, bool banners) {
  for (int32_t id : {117, 118, 119}) {
    const ItemRect r = placedRect({id}, height, banners);
    const ADMRect a{r.left, r.top, r.right, r.bottom};
    admItemSuite->SetBoundsRect(itemOf(d, id), &a);
  }
}

bool documentIsOpen() {
  int32_t documents = 0;
  return sAIDocumentList && sAIDocumentList->Count(&documents) == 0 && documents > 0;
}

// The fields that hold lengths take the document's ruler units (stroke weights the units
// the user chose for strokes); the lists that show lengths are drawn again.
void refreshPanelUnits(ADMDialogRef d, const KindSettings& r) {
  if (!sAIPreference || !documentIsOpen()) return;
  const auto ruler = [&](std::initializer_list<int32_t> ids) {
    for (int32_t id : ids)
      if (ADMItemRef it = itemOf(d, id)) qxartkit::applyRulerUnitsToItem(it, kPreferenceSection);
  };
  const auto redraw = [&](std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) admItemSuite->Invalidate(itemOf(d, id));
  };
  ruler({46, 48});
  const int32_t t = r.leparam_type;
  const bool lengthParameter =
      t == 7 || t == 9 || t == 13 || t == 14 || t == 15 || t == 17 || t == 19;
  if (r.kind == kOffsetXY) {
    ruler({15, 30, 31, 32, 33, 34, 35, 38});
    redraw({13, 20});
  } else if (r.kind == kOffsetDA) {
    ruler({15, 30, 31, 32, 64});
    redraw({13, 20});
  } else if (r.kind == kStrokeWeight) {
    int32_t preference = kStrokeUnitsDefault;
    if (sAIPreference->GetIntegerPreference(nullptr, kStrokeUnitsPreference, &preference) != 0)
      preference = kStrokeUnitsDefault;
    const StrokeUnits u = strokeUnitsFor(preference);
    for (int32_t id : {9, 25, 26, 27, 38})
      if (ADMItemRef it = itemOf(d, id)) {
        admItemSuite->SetUnits(it, u.itemUnits);
        admItemSuite->SetSmallIncrement(it, u.smallIncrement);
        admItemSuite->SetLargeIncrement(it, u.largeIncrement);
        admItemSuite->SetPrecision(it, u.precision);
      }
    redraw({7});
  } else if (r.kind == kLiveEffect && lengthParameter) {
    ruler({9, 25, 26, 27, 38});
    redraw({7});
  } else if (r.kind == kLiveEffect &&
             (t == kBlockShadowPositionType || t == kDropShadowPositionType)) {
    ruler({15, 30, 31, 32, 64});
    redraw({13});
  }
}

// What a range's switch and step switch enable: the range's fields and distribution
// picture, the step box and, with the step on, its value.
void enableRangeItems(ADMDialogRef d, const KindSettings& r, const KindValues& v) {
  const auto flag = [&](int32_t id) {
    const int32_t* f = flagOf(v, id);
    return f && *f != 0;
  };
  const auto enable = [&](std::initializer_list<int32_t> ids, bool on) {
    for (int32_t id : ids)
      if (ADMItemRef it = itemOf(d, id)) admItemSuite->Enable(it, on);
  };
  const bool position = editsPosition(r);
  if (r.kind == kScaling || r.kind == kOffsetXY || position) {
    const bool uniform = r.kind == kScaling && r.scaling_uniform;
    const bool first = flag(28) || uniform, second = flag(29) && !uniform;
    enable({5, 30, 31, 32}, first);
    enable({6, 33, 34, 35}, second);
    if (r.kind == kScaling) {
      enable({19, 20, 21, 22, 24}, !uniform);
      if (uniform) enable({23}, false);
    }
    if (position) {
      enable({63}, first);
      enable({64}, first && flag(63));
      enable({65}, second);
      enable({66}, second && flag(65));
    }
  } else if (r.kind == kOffsetDA) {
    enable({64}, flag(63));
    enable({66}, flag(65));
  } else if (r.kind == kColor) {
    for (int32_t channel : {70, 79, 88}) {
      const bool on = flag(channel);
      enable({channel + 1, channel + 2, channel + 3, channel + 7}, on);
      enable({channel + 8}, on && flag(channel + 7));
    }
  }
}

// Everything but the kind popup and the bottom rows goes, then the kind's items come back
// at their places.
void placeKindItems(ADMDialogRef d, const KindSettings& r, int32_t height, bool banners) {
  for (int32_t id = 2; id <= 116; ++id)
    if (ADMItemRef it = itemOf(d, id)) admItemSuite->Show(it, 0);
  for (const ShownItem& s : shownItems(r)) {
    ADMItemRef it = itemOf(d, s.id);
    if (!it) continue;
    if (s.id < 117) {
      const ItemRect p = placedRect(s, height, banners);
      const ADMRect a{p.left, p.top, p.right, p.bottom};
      admItemSuite->SetBoundsRect(it, &a);
    }
    admItemSuite->Show(it, 1);
  }
}

// The popups' choices and the labels.
void showChoices(ADMDialogRef d, KindSettings& r) {
  selectEntry(d, 1, kindMenuEntry(r.kind));
  if (const int32_t* method = methodField(r)) selectEntry(d, 3, *method);
  writeTexts(d, r);
  if (r.kind == kLiveEffect) {
    selectEntry(d, 113, effectMenuEntry(r.leparam_type));
    showParameterChoice(d, r);
  }
}

// Pictures: the distributions (dimmed while their range is off), the uniform switch, the
// reference point's orientation; and the reference point's and the angle's radio pairs.
void showPicturesAndPoints(ADMDialogRef d, KindSettings& r) {
  const Distributions dist = distributionsOf(r);
  setPicture(d, 4, distributionPicture(dist.first, true));
  const bool uniform = r.kind == kScaling && r.scaling_uniform;
  const bool position = editsPosition(r);
  PositionFields noPosition{};
  const PositionFields pf = position ? positionOf(r) : noPosition;
  const bool firstOn = r.kind == kScaling    ? uniform || r.scalingH_rangeEnable
                       : r.kind == kOffsetXY ? r.offsetX_rangeEnable != 0
                       : position            ? *pf.distanceOn != 0
                                             : true;
  const bool secondOn = r.kind == kScaling    ? !uniform && r.scalingV_rangeEnable
                        : r.kind == kOffsetXY ? r.offsetY_rangeEnable != 0
                        : position            ? *pf.angleOn != 0
                                              : true;
  setPicture(d, 5, distributionPicture(dist.first, firstOn));
  setPicture(d, 6, distributionPicture(dist.second, secondOn));
  setPicture(d, 18, uniform ? kUniformPicture : kNonUniformPicture);
  setPicture(d, 36, uniform ? kUniformPicture : kNonUniformPicture);
  const RelativePoint& point = r.kind == kRotation ? r.rotation_tpoint : r.scaling_tpoint;
  setPicture(d, 43, kFirstOrientationPicture + point.orientation);
  admItemSuite->SetBooleanValue(itemOf(d, 40), point.relative != 0);
  admItemSuite->SetBooleanValue(itemOf(d, 41), point.relative == 0);
  selectEntry(d, 42, point.relative_type);
  admItemSuite->SetBooleanValue(itemOf(d, 61), r.offsetA_relative == 0);
  admItemSuite->SetBooleanValue(itemOf(d, 62), r.offsetA_relative != 0);
  selectEntry(d, 69, r.offsetA_relative_endpoint_type);
}

// The fields: their set-up first, so that the values are not held to another kind's.
void showFieldValues(ADMDialogRef d, const KindValues& values) {
  for (const FieldSetUp& f : values.fields)
    for (int32_t id : f.items)
      if (ADMItemRef it = itemOf(d, id))
        qxshared::panelitems::setNumeric(it, f.low, f.high, f.units, f.units != kUnitNone,
                                         f.precision);
  for (const RealValue& v : values.reals)
    admItemSuite->SetRealValue(itemOf(d, v.item), *v.value * v.factor);
  for (const FlagValue& f : values.flags)
    admItemSuite->SetBooleanValue(itemOf(d, f.item), *f.flag != 0);
}

// The value lists and the colour list filled, Remove off until entries are selected; the
// step field, the range items and Ignore Grouping enabled as the record says.
void showListsAndEnables(ADMDialogRef d, const PanelModel& m, const KindValues& values) {
  const KindSettings& r = *m.current;
  for (int32_t box : kValueLists) {
    refillList(d, r, box);
    admItemSuite->Enable(itemOf(d, box + 3), 0);
  }
  refillColorList(d, r);
  int32_t stepOn = 0;
  for (const FlagValue& f : values.flags)
    if (f.item == 37) stepOn = *f.flag;
  admItemSuite->Enable(itemOf(d, 38), stepOn != 0);
  enableRangeItems(d, r, values);
  // Corners and Strokes and Effects act on the objects: they wait for scaling's Objects.
  if (r.kind == kScaling)
    for (int32_t id : {55, 56})
      if (ADMItemRef it = itemOf(d, id)) admItemSuite->Enable(it, r.scaling_affect_objects != 0);
  admItemSuite->Enable(itemOf(d, 119), r.kind != kStackingOrder);
  admItemSuite->SetBooleanValue(itemOf(d, 119), m.ignoreGrouping && *m.ignoreGrouping);
}

}  // namespace

}  // namespace detail

using namespace detail;

void syncPanel(ADMDialogRef d) {
  PanelModel* m = boundModel();
  if (!m || !m->current || !d) return;
  KindSettings& r = *m->current;
  const int32_t height = panelHeight(r, m->banners);
  placeKindItems(d, r, height, m->banners);
  showChoices(d, r);
  showPicturesAndPoints(d, r);
  const KindValues values = valuesOf(r);
  showFieldValues(d, values);
  showSetValues(d, *m, r);
  showAbsolutePoint(d);
  showListsAndEnables(d, *m, values);
  const ADMRect local{0, 0, kPanelWidth, height};
  admDialogSuite->SetLocalRect(d, &local);
  placeBottomRows(d, height, m->banners);
  refreshPanelButtons(d);
  refreshPanelUnits(d, r);
  if (r.kind == kColor) {
    repaintDependentRamps(d, true, true);
    refreshColorPreview(d);
  }
  admDialogSuite->Invalidate(d);
}

void showAbsolutePoint(ADMDialogRef d) {
  PanelModel* m = boundModel();
  if (!m || !m->current || !d) return;
  KindSettings& r = *m->current;
  double x = 0, y = 0;
  if (r.kind == kRotation || r.kind == kScaling) {
    x = editedPoint(r).absolute_x;
    y = editedPoint(r).absolute_y;
  } else if (r.kind == kOffsetDA) {
    x = r.offsetA_relative_startX;
    y = r.offsetA_relative_startY;
  } else {
    return;
  }
  const PointFrame frame = currentFrame(*m);
  for (int32_t id : {46, 48})
    if (ADMItemRef it = itemOf(d, id))
      qxshared::panelitems::setNumeric(it, -kShownPointLimit, kShownPointLimit, kUnitPoints, true,
                                       3);
  admItemSuite->SetRealValue(itemOf(d, 46), shownX(frame, x));
  admItemSuite->SetRealValue(itemOf(d, 48), shownY(frame, y));
}

bool anyLayerFlagged() {
  if (!sAILayer) return false;
  HostLayerHandle layer = nullptr;
  HostBool has = 0;
  if (sAILayer->GetCurrentLayer(&layer) != 0 || !layer) return false;
  if (sAILayer->LayerHasSelectedArt(layer, &has) == 0 && has) return true;
  int32_t layers = 0;
  sAILayer->CountLayers(&layers);
  for (int32_t i = 0; i < layers; ++i)
    if (sAILayer->GetNthLayer(i, &layer) == 0 && sAILayer->LayerHasSelectedArt(layer, &has) == 0 &&
        has)
      return true;
  return false;
}

void refreshPanelButtons(ADMDialogRef d) {
  if (!d) return;
  const bool document = documentIsOpen();
  const bool selected = document && anyLayerFlagged();
  for (int32_t id : {106, 118})
    if (ADMItemRef it = itemOf(d, id)) admItemSuite->Enable(it, selected);
  // "Swatches" while swatches are selected in the host's swatch panel.
  if (ADMItemRef swatches = itemOf(d, 107))
    admItemSuite->Enable(swatches, document && !collectSelectedSwatchColors().empty());
}

void refreshPanelUnitsAndButtons(ADMDialogRef d) {
  PanelModel* m = boundModel();
  if (!d || !m || !m->current || !admDialogSuite->IsVisible(d)) return;
  refreshPanelUnits(d, *m->current);
  refreshPanelButtons(d);
}

}  // namespace scatterly::panel
