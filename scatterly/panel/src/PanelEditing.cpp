// The main panel's changes: the popups' choices, a typed field or switch taken by its
// kind's rule, the value lists' and the colour list's buttons, Randomize and Ignore
// Grouping.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/PanelRules.h"
#include <windows.h>
#include "MainPanel_p.h"

namespace scatterly::panel::detail {

namespace {


// A typed X (46) or Y (48) in ruler coordinates, stored in document coordinates.
bool pointEdited(const PanelModel& m, KindSettings& r, int32_t id, double typed) {
  if (id != 46 && id != 48) return false;
  double* x = nullptr;
  double* y = nullptr;
  if (r.kind == kRotation || r.kind == kScaling) {
    x = &editedPoint(r).absolute_x;
    y = &editedPoint(r).absolute_y;
  } else if (r.kind == kOffsetDA) {
    x = &r.offsetA_relative_startX;
    y = &r.offsetA_relative_startY;
  } else {
    return true;
  }
  const PointFrame frame = currentFrame(m);
  const double stored = id == 46 ? storedX(frame, typed) : storedY(frame, typed);
  if (std::isfinite(stored)) *(id == 46 ? x : y) = std::clamp(stored, -kPointLimit, kPointLimit);
  return true;
}

// The radio pairs: the reference point relative or absolute (40, 41), the angle absolute
// or relative to a start point (61, 62).
bool radioEdited(KindSettings& r, int32_t id, bool on) {
  switch (id) {
    case 40: editedPoint(r).relative = on ? 1 : 0; return true;
    case 41: editedPoint(r).relative = on ? 0 : 1; return true;
    case 61: r.offsetA_relative = on ? 0 : 1; return true;
    case 62: r.offsetA_relative = on ? 1 : 0; return true;
    default: return false;
  }
}
bool userChanged(ADMNotifierRef notifier) {
  return admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier") != 0;
}

// The triples of range fields (low, centre, high).
constexpr std::array<std::array<int32_t, 3>, 6> kRangeFields = {
    {{25, 26, 27}, {30, 31, 32}, {33, 34, 35}, {71, 72, 73}, {80, 81, 82}, {89, 90, 91}}};

// Groups of switches of which one stays on (the edited one's successor comes back).
constexpr std::array<std::array<int32_t, 3>, 5> kKeepOneOn = {
    {{53, 54, 0}, {57, 58, 0}, {108, 109, 0}, {28, 29, 0}, {70, 79, 88}}};

// A typed range field by the range rule of its kind; false for a field of no range.
bool rangeEdited(KindSettings& r, const KindValues& v, int32_t id, double shown) {
  for (size_t t = 0; t < kRangeFields.size(); ++t) {
    const auto& ids = kRangeFields[t];
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) continue;
    const RealValue *low = realOf(v, ids[0]), *centre = realOf(v, ids[1]),
                    *high = realOf(v, ids[2]);
    if (!low || !centre || !high) return false;
    const RangeRef range{low->value, centre->value, high->value};
    const auto field = RangeField(at - ids.begin());
    const double value = shown / low->factor;
    if (ids[0] == 71) applyHueRule(range, field, value);
    else if (r.kind == kScaling)
      applyLogRangeRule(range, field, value,
                        ids[0] == 30 ? r.scalingH_distribution : r.scalingV_distribution);
    else applyRangeRule(range, field, value);
    return true;
  }
  return false;
}

// A switch, keeping its group's rule: rotation's affect boxes keep "Objects" when all go;
// the pairs and the colour channels turn the next one back on; uniform scaling keeps its
// first range on.
void switchEdited(KindSettings& r, const KindValues& v, int32_t id, bool on) {
  if (id == 28 && r.kind == kScaling && r.scaling_uniform && !on) return;
  if (id >= 50 && id <= 52) {
    int32_t* group[] = {flagOf(v, 50), flagOf(v, 51), flagOf(v, 52)};
    if (!group[0] || !group[1] || !group[2]) return;
    bool boxes[] = {*group[0] != 0, *group[1] != 0, *group[2] != 0};
    boxes[id - 50] = on;
    setAllOrFirst(group, boxes);
    return;
  }
  for (const auto& g : kKeepOneOn) {
    const auto at = std::find(g.begin(), g.end(), id);
    if (at == g.end()) continue;
    std::vector<int32_t*> group;
    for (int32_t member : g)
      if (member != 0)
        if (int32_t* f = flagOf(v, member)) group.push_back(f);
    if (group.size() < 2) break;
    setKeepingOneOn(group, size_t(at - g.begin()), on);
    return;
  }
  if (int32_t* f = flagOf(v, id)) *f = on ? 1 : 0;
}

}  // namespace

void popupNotify(ADMItemRef item, ADMNotifierRef) {
  PanelModel* m = boundModel();
  if (!m || !m->current || !m->remembered) return;
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr;
  const int32_t entry = chosen ? admEntrySuite->GetIndex(chosen) : -1;
  switch (admItemSuite->GetID(item)) {
    case 1:
      chooseKind(*m->current, *m->remembered, entry);
      resampleColorPreview(admItemSuite->GetDialog(item));
      break;
    case 3: chooseMethod(*m->current, entry); break;
    case 113: chooseEffect(*m->current, m->lastEffectParameter, entry); break;
    case 115: chooseParameter(*m->current, m->lastEffectParameter, entry); break;
    case 42:
      if (entry >= 0 && entry <= 3) editedPoint(*m->current).relative_type = entry;
      break;
    case 69:
      if (entry >= 0 && entry <= 2) m->current->offsetA_relative_endpoint_type = entry;
      break;
    default: break;
  }
  // Whatever was chosen, the strip stops until the preview's repaint starts it again.
  m->preview.animation = false;
  syncPanel(admItemSuite->GetDialog(item));
}

// The shared notification of the fields and boxes: the record takes the change by its
// rule and the panel shows the record again.
void itemNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (!userChanged(notifier) || !m || !m->current) return;
  KindSettings& r = *m->current;
  const KindValues v = valuesOf(r);
  const int32_t id = admItemSuite->GetID(item);
  const std::string type = admItemSuite->GetItemType(item);
  const bool allChannelsOn = r.colorH_rangeEnable && r.colorS_rangeEnable && r.colorB_rangeEnable;
  if (type == kind::kRadio) {
    radioEdited(r, id, admItemSuite->GetBooleanValue(item) != 0);
  } else if (type == kind::kCheck && (id == 11 || id == 17 || id == 24)) {
    if (const ValueList list = valueListOf(r, id - 4); list.values && list.duplicates) {
      *list.duplicates = admItemSuite->GetBooleanValue(item) != 0;
      if (!*list.duplicates) dropAdjacentDuplicates(*list.values);
    }
  } else if (type == kind::kCheck && id == 104 && r.kind == kColor) {
    r.color_set_values_allowDups = admItemSuite->GetBooleanValue(item) != 0;
    if (!r.color_set_values_allowDups) dropDuplicateColors(r);
  } else if (type == kind::kCheck) {
    switchEdited(r, v, id, admItemSuite->GetBooleanValue(item) != 0);
  } else if (setValueOf(*m, r, id)) {
    keepSetValue(*m, r, id, admItemSuite->GetRealValue(item), false);
  } else if (pointEdited(*m, r, id, admItemSuite->GetRealValue(item))) {
  } else if (!rangeEdited(r, v, id, admItemSuite->GetRealValue(item))) {
    if (const RealValue* value = realOf(v, id))
      *value->value = admItemSuite->GetRealValue(item) / value->factor;
  }
  // A channel switched off, or other colours affected: the preview samples the selection.
  const bool channelOff = (id == 70 || id == 79 || id == 88) && allChannelsOn &&
                          !(r.colorH_rangeEnable && r.colorS_rangeEnable && r.colorB_rangeEnable);
  if (r.kind == kColor && (channelOff || id == 108 || id == 109 || id == 110)) {
    const AppContextScope context(admDialogSuite->GetPluginRef(admItemSuite->GetDialog(item)));
    resampleColorPreview(admItemSuite->GetDialog(item));
  }
  syncPanel(admItemSuite->GetDialog(item));
}

// Remove is enabled while entries are selected.
// One selected entry becomes the list's set-value, shown in the field beside it.
void valueListNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  ADMListRef list = admItemSuite->GetList(item);
  const int32_t selected = list ? admListSuite->NumberOfSelectedEntries(list) : 0;
  ADMDialogRef d = admItemSuite->GetDialog(item);
  const int32_t box = admItemSuite->GetID(item);
  admItemSuite->Enable(itemOf(d, box + 3), selected > 0);
  PanelModel* m = boundModel();
  if (selected != 1 || !m || !m->current) return;
  ADMEntryRef entry = admListSuite->IndexSelectedEntry(list, 0);
  const int32_t at = entry ? admEntrySuite->GetIndex(entry) : -1;
  const std::vector<ColorEntry>& colours = m->current->color_set_values;
  if (box == kColorList) {
    // The picked colour becomes the swatch's.
    if (m->current->kind != kColor || at < 0 || size_t(at) >= colours.size()) return;
    m->currentColor = colours[size_t(at)];
    ADMItemRef swatch = itemOf(d, kSwatch);
    admItemSuite->SetTipStringW(swatch, m->currentColor.label);
    admItemSuite->Invalidate(swatch);
    admItemSuite->Update(swatch);
    return;
  }
  const std::vector<double>* values = listOf(*m->current, box);
  if (!values || at < 0 || size_t(at) >= values->size()) return;
  const double shown = (*values)[size_t(at)] * listFactor(*m->current);
  admItemSuite->SetRealValue(itemOf(d, box + 2), shown);
  keepSetValue(*m, *m->current, box + 2, shown, false);
}

// A value list's Add (8, 14, 21: the field beside it) and Remove (10, 16, 23).
void valueListButtonNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (!userChanged(notifier) || !m || !m->current) return;
  KindSettings& r = *m->current;
  ADMDialogRef d = admItemSuite->GetDialog(item);
  const int32_t id = admItemSuite->GetID(item);
  const bool add = id == 8 || id == 14 || id == 21;
  const int32_t box = add ? id - 1 : id - 3;
  const ValueList chosen = valueListOf(r, box);
  std::vector<double>* list = chosen.values;
  if (!list || !chosen.duplicates) return;
  if (add) {
    addListValue(*list,
                 keepSetValue(*m, r, id + 1, admItemSuite->GetRealValue(itemOf(d, id + 1)), true),
                 *chosen.duplicates != 0);
    refillList(d, r, box);
    admItemSuite->Enable(itemOf(d, box + 3), 0);
    return;
  }
  ADMListRef entries = admItemSuite->GetList(itemOf(d, box));
  std::vector<int32_t> selected;
  const int32_t n = entries ? admListSuite->NumberOfSelectedEntries(entries) : 0;
  for (int32_t i = 0; i < n; ++i)
    if (ADMEntryRef e = admListSuite->IndexSelectedEntry(entries, i))
      selected.push_back(admEntrySuite->GetID(e));
  if (selected.empty()) return;
  const int32_t next = removeSelectedEntries(*list, selected);
  refillList(d, r, box);
  admItemSuite->Enable(itemOf(d, box + 3), 0);
  if (next >= 0)
    if (ADMEntryRef e = admListSuite->IndexEntry(entries, next)) {
      admEntrySuite->Select(e, 1);
      admItemSuite->Enable(itemOf(d, box + 3), 1);
    }
}

// The colour list's Add (101), Remove (103) and "Art" (106).
void colorListNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (!userChanged(notifier) || !m || !m->current || m->current->kind != kColor) return;
  KindSettings& r = *m->current;
  ADMDialogRef d = admItemSuite->GetDialog(item);
  const AppContextScope context(admDialogSuite->GetPluginRef(d));
  switch (admItemSuite->GetID(item)) {
    case 101: addListColor(r, m->currentColor); break;
    case 103: {
      ADMListRef list = admItemSuite->GetList(itemOf(d, 100));
      std::vector<int32_t> selected;
      const int32_t n = list ? admListSuite->NumberOfSelectedEntries(list) : 0;
      for (int32_t i = 0; i < n; ++i)
        if (ADMEntryRef e = admListSuite->IndexSelectedEntry(list, i))
          selected.push_back(admEntrySuite->GetID(e));
      const bool everything = (GetKeyState(VK_SHIFT) & 0x8000) && (GetKeyState(VK_MENU) & 0x8000);
      const int32_t next = everything ? -1 : removeSelectedEntries(r.color_set_values, selected);
      if (everything) r.color_set_values.clear();
      refillColorList(d, r);
      // The preview shows the list that is left.
      refreshColorPreview(d);
      if (next >= 0)
        if (ADMEntryRef e = admListSuite->IndexEntry(list, next)) {
          admEntrySuite->Select(e, 1);
          admItemSuite->Enable(itemOf(d, 103), 1);
        }
      return;
    }
    case 106:
      if (m->selectionColors) addSelectionColors(r, m->selectionColors(r));
      break;
    case 107: addSelectionColors(r, collectSelectedSwatchColors()); break;
    default: return;
  }
  refillColorList(d, r);
  refreshColorPreview(d);
}

void randomizeNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (!userChanged(notifier) || !m || !m->current || !m->remembered) return;
  const AppContextScope context(admDialogSuite->GetPluginRef(admItemSuite->GetDialog(item)));
  // The companion hears which panel worked: the panel's own topic (the product's topics are
  // "scy1:" and a UUID; "lop8:j5jvg789-..." would be neither).
  pluginbase::showHelpTopic(kPanelTopic);
  if (m->randomize) m->randomize(*m->current, m->ignoreGrouping && *m->ignoreGrouping);
  const int32_t kind = m->current->kind;
  if (kind >= 0 && kind < kKindCount) (*m->remembered)[size_t(kind)] = *m->current;
}

void ignoreGroupingNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (userChanged(notifier) && m && m->ignoreGrouping)
    *m->ignoreGrouping = admItemSuite->GetBooleanValue(item) != 0;
}

}  // namespace scatterly::panel::detail
