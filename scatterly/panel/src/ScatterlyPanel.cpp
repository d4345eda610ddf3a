// The main panel's colour list kept in line with the document: colours added from the
// swatch, the selection and the swatch panel, duplicates dropped, the list converted to
// the document's colour model and linked again to its swatches.
#include "scatterly/panel/ScatterlyPanel.h"

#include <vector>

#include "products/shared/artkit/ColorEntries.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/PanelRules.h"
#include "scatterly/settings/SettingsFile.h"
#include "MainPanel_p.h"

namespace scatterly::panel {

using namespace detail;

const HostLayerSuite* sAILayer = nullptr;
const HostThemeSuite* sAITheme = nullptr;
bool addListColor(KindSettings& r, const ColorEntry& colour) {
  // A list longer than a settings file holds would not read back.
  if (r.color_set_values.size() >= static_cast<size_t>(kListValuesMax)) return false;
  if (!r.color_set_values_allowDups)
    for (const ColorEntry& c : r.color_set_values)
      if (colorEntriesEqual(c, colour)) return false;
  r.color_set_values.push_back(colour);
  qxartkit::sortColorList(r.color_set_values);
  return true;
}

bool addSelectionColors(KindSettings& r, const std::vector<HostColor>& colours) {
  std::vector<ColorEntry> taken;
  for (const HostColor& colour : colours) {
    // Process, custom and RGB colours only: greys, patterns, gradients and none are not.
    if (colour.kind != colorkind::kFour && colour.kind != colorkind::kCustom &&
        colour.kind != colorkind::kThree)
      continue;
    ColorEntry entry;
    entry.assignFromAIColor(colour);
    bool seen = false;
    for (const ColorEntry& t : taken) seen = seen || colorEntriesEqual(t, entry);
    if (seen) continue;
    taken.push_back(entry);
  }
  bool added = false;
  for (const ColorEntry& entry : taken) {
    if (r.color_set_values.size() >= static_cast<size_t>(kListValuesMax)) break;
    bool present = false;
    if (!r.color_set_values_allowDups)
      for (const ColorEntry& c : r.color_set_values)
        present = present || colorEntriesEqual(c, entry);
    if (present) continue;
    r.color_set_values.push_back(entry);
    added = true;
  }
  if (added) qxartkit::sortColorList(r.color_set_values);
  return added;
}

bool dropDuplicateColors(KindSettings& r) {
  return dropAdjacentDuplicates(r.color_set_values, colorEntriesEqual);
}

void selectionChanged(ADMDialogRef d) {
  refreshPanelButtons(d);
  if (resampleColorPreview(d)) refreshColorPreview(d);
}

void colorModelChanged(ADMDialogRef d, int32_t documentColorModel) {
  refreshPanelColors(d, true, documentColorModel);
}

bool convertPanelColors(KindSettings& r, ColorEntry& currentColor, int32_t documentColorModel) {
  const auto convert =
      documentColorModel == 1 ? qxartkit::toRGBKeepingCustom : qxartkit::toCMYKKeepingCustom;
  convert(currentColor);
  for (ColorEntry& entry : r.color_set_values) convert(entry);
  return !r.color_set_values_allowDups && dropDuplicateColors(r);
}
bool refreshPanelColors(ADMDialogRef d, bool convert, int32_t documentColorModel) {
  PanelModel* m = boundModel();
  if (!m || !m->current) return false;
  KindSettings& r = *m->current;
  bool changed = qxartkit::relinkByName(m->currentColor);
  for (ColorEntry& e : r.color_set_values) changed = qxartkit::relinkByName(e) || changed;
  bool shorter = false;
  if (convert) shorter = convertPanelColors(r, m->currentColor, documentColorModel);
  if (!d || !(changed || convert) || !admDialogSuite->IsVisible(d) || r.kind != kColor)
    return changed;
  if (shorter) refillColorList(d, r);
  if (r.color_method == 1) {
    admItemSuite->Invalidate(itemOf(d, 100));
    admItemSuite->Invalidate(itemOf(d, 102));
    admItemSuite->SetTipStringW(itemOf(d, 102), m->currentColor.label);
    refreshColorPreview(d);
  }
  return changed;
}

}  // namespace scatterly::panel
