/*
 * Runs the Perturb panel: builds its items, shows the values held in one bound model, and writes
 * edits to the targeted art that holds the effect. The panel handlers reach that model through
 * bound(), so it has to be bound before the panel is built. A user edit goes from the item into
 * the model's parameters, then key by key into the shown instance of each listed art. A refresh
 * goes the other way: it gathers the targeted art, reads the shown instance of each, blanks the
 * items whose values differ and copies the first reading into the model. Applying, selecting and
 * removing the effect work on the art directly.
 */
#include "scatterly/effects/PerturbPanel.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "QXDM/Units.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/PanelChrome.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/ViewState.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/ItemUnits.h"
#include "scatterly/Scatterly.h"
#include "scatterly/effects/SeedDialog.h"

namespace scatterly::effects {

namespace {

using namespace perturbitem;
namespace kind = qxshared::panelitems::itemkind;
using qxshared::panelitems::ItemRow;

constexpr const char* kSlider = "ADM Slider Type";
constexpr int32_t kWidth = 240, kHeight = 147;
constexpr int32_t kSliderStyle = 2;
// In points as shown in the panel, after the document scale. The model keeps the value divided by
// that scale, so at a scale of 10 a shown 500 is stored as 50.
constexpr double kShownLimit = 500;

// Rectangles are left, top, right, bottom for a panel without a banner; buildPerturbPanel passes
// the banner's height along with each row. The ids tie a row to its case in itemNotify, while 2
// and 7 are plain labels that no handler looks up.
const ItemRow kItems[] = {
    {2, kind::kStatic, {9, 15, 58, 27}, "Distance:"},
    {kDistanceSlider,
     kSlider,
     {58, 14, 158, 26},
     nullptr,
     "Maximum horizontal or vertical movement of each anchor point"},
    {kDistance,
     kind::kSpin,
     {164, 11, 231, 30},
     nullptr,
     "Maximum horizontal or vertical movement of each anchor point"},
    {kRelative,
     kind::kRadio,
     {30, 35, 92, 51},
     "Relative",
     "The distance is specified relative to the size of the art"},
    {kAbsolute,
     kind::kRadio,
     {98, 35, 162, 51},
     "Absolute",
     "The distance is specified in absolute terms"},
    {7, kind::kStatic, {9, 65, 58, 77}, "Crinkle:"},
    {kCrinkleSlider,
     kSlider,
     {58, 64, 158, 76},
     nullptr,
     "Lower crinkle causes anchor points which are near each other to move similarly"},
    {kCrinkle,
     kind::kSpin,
     {164, 61, 231, 80},
     nullptr,
     "Lower crinkle causes nearby anchor points to move similarly"},
    {kSeed,
     kind::kPushButton,
     {9, 88, 48, 107},
     "Seed",
     "Changes the random seed (Alt-click to set the seed directly)"},
    {kIgnoreGrouping,
     kind::kCheck,
     {68, 90, 168, 104},
     "Ignore Grouping",
     "Grouped items will be treated as if they were ungrouped"},
    {kApply,
     kind::kPushButton,
     {9, 119, 117, 138},
     "Apply Perturb",
     "Apply the Perturb Live Effect all selected paths"},
    {kInstances,
     kind::kPopup,
     {152, 118, 232, 139},
     nullptr,
     "When one or more paths have multiple Perturb live effects, chooses which effect instance "
     "to view"},
};

// The one model shared by the handlers, null until bindPerturbPanelModel is called. It is held by
// plain pointer and not owned, so the caller must keep it alive while the panel can still send
// notifications.
PerturbPanelModel*& bound() {
  static PerturbPanelModel* model = nullptr;
  return model;
}

ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

// The model points at the handle instead of holding a copy, so a handle filled in after binding is
// seen at the next call.
HostLiveEffectHandle effectOf(const PerturbPanelModel& m) { return m.effect ? *m.effect : nullptr; }

// A missing, zero or negative scale counts as 1, which keeps the divisions by this value defined.
double scaleOf(const PerturbPanelModel& m) {
  return m.documentScale && *m.documentScale > 0 ? *m.documentScale : 1;
}
bool absolute(const PerturbParams& p) { return p.distancemode == 1; }
// Gives the number the distance items display: points times the document scale in absolute mode,
// or a percentage from 0 to 100 in relative mode. The two are separate parameters, so changing the
// mode does not convert one into the other.
double shownDistance(const PerturbPanelModel& m) {
  return absolute(*m.params) ? m.params->distance * scaleOf(m) : m.params->distancerelative;
}
// The edit's step for a shown value.
double stepFor(double shown) { return shown <= 1 ? 0.1 : shown <= 5 ? 0.25 : 1; }

// Fits the slider and the edit field to the current mode. It has to run again when the mode or the
// ruler unit changes, and also when the shown distance changes, because the nudge step depends on
// it.
void setUpDistance(ADMDialogRef d, const PerturbPanelModel& m) {
  const bool abs = absolute(*m.params);
  if (ADMItemRef slider = itemOf(d, kDistanceSlider)) {
    admItemSuite->SetMinFloatValue(slider, 0.0f);
    // The slider is logarithmic: a value v sits at log10(v + 1), so 0 is at 0 and 9 is at 1. The
    // top is about 2.69984 for 500 points and about 2.00432 for 100 percent, plus a hair of room
    // for the narrowing to float.
    admItemSuite->SetMaxFloatValue(slider, float(std::log10(abs ? kShownLimit + 1 : 101.0) + 1e-7));
  }
  if (ADMItemRef edit = itemOf(d, kDistance)) {
    const double step = stepFor(shownDistance(m));
    if (abs) {
      // The ruler's unit with its nudges times the step; the limit a hair above 500 points
      // in millimetres, so that the field's rounding can reach 500 points.
      qxshared::panelitems::setNumeric(edit, 0, kShownLimit, QXDM::kUnitsPoints, true, 3);
      qxartkit::applyRulerUnitsToItem(edit, "Scatterly", step);
      const bool millimetres = qxshared::getRulerUnits() == QXDM::kUnitsMillimeters;
      admItemSuite->SetMaxFloatValue(edit, float(millimetres ? 500.0003356933594 : kShownLimit));
    } else {
      qxshared::panelitems::setNumeric(edit, 0, 100, QXDM::kUnitsPercent, true, 3);
      // A shown 3 percent gives a step of 0.25, hence a small nudge of 0.25 and a large one of
      // 2.5.
      admItemSuite->SetSmallIncrement(edit, float(step));
      admItemSuite->SetLargeIncrement(edit, float(10 * step));
    }
    admItemSuite->ShowUnits(edit, 1);
  }
}

// Points to the ruler's unit and back (inches, millimetres and centimetres; every other
// unit, picas included, counts in points here).
double perturbUnitFactor(int32_t unit) {
  // The factor is points per unit: divide by it to go from points to the unit, multiply to come
  // back. One inch is 72 points and a millimetre is 72 / 25.4.
  switch (unit) {
    case QXDM::kUnitsInches: return 72;
    case QXDM::kUnitsMillimeters: return 2.834645669291339;
    case QXDM::kUnitsCentimeters: return 28.346456692913385;
    default: return 1;
  }
}

// Copies the model into the items. A blank flag marks its item as not known and leaves the value
// unwritten, which is how arts that disagree are displayed. Ranges and units are set first, so
// that each distance value meets the range of its own mode.
void showValues(ADMDialogRef d, const PerturbPanelModel& m, bool distanceBlank, bool modeBlank,
                bool crinkleBlank, bool groupingBlank) {
  const PerturbParams& p = *m.params;
  setUpDistance(d, m);
  const auto known = [&](int32_t id, bool on) {
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->Known(i, on ? 1 : 0);
  };
  known(kDistanceSlider, !distanceBlank);
  known(kDistance, !distanceBlank);
  if (!distanceBlank) {
    admItemSuite->SetRealValue(itemOf(d, kDistanceSlider), std::log10(shownDistance(m) + 1));
    admItemSuite->SetRealValue(itemOf(d, kDistance), shownDistance(m));
  }
  // When the modes differ both radio buttons are off, so neither claims to speak for all the arts.
  admItemSuite->SetBooleanValue(itemOf(d, kRelative), !modeBlank && p.distancemode == 0);
  admItemSuite->SetBooleanValue(itemOf(d, kAbsolute), !modeBlank && p.distancemode == 1);
  known(kCrinkleSlider, !crinkleBlank);
  known(kCrinkle, !crinkleBlank);
  if (!crinkleBlank) {
    admItemSuite->SetIntValue(itemOf(d, kCrinkleSlider), p.crinkle);
    admItemSuite->SetIntValue(itemOf(d, kCrinkle), p.crinkle);
  }
  known(kIgnoreGrouping, !groupingBlank);
  if (!groupingBlank) admItemSuite->SetBooleanValue(itemOf(d, kIgnoreGrouping), p.ignoregrouping);
}

// The instance's parameters of the art (index -1: every instance).
void listPerturbInstances(HostArtHandle art, HostLiveEffectHandle effect,
                          std::vector<PerturbParams>& out, int32_t index, const PerturbParams& base,
                          double documentScale) {
  // Appends to the output without clearing it, so a caller can gather several arts into one
  // vector. An art without effects, or without an instance at the index, adds nothing.
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.hasEffects()) return;
  for (int32_t n = index < 0 ? 0 : index;; ++n) {
    // Instances are numbered from 0. The first number with no entry ends the walk when every
    // instance is wanted.
    HostParserLiveEffect entry = qxshared::findEffectInstance(style.parser(), effect, n);
    if (!entry) break;
    HostDictionaryRef params = nullptr;
    if (sAIArtStyleParser->GetLiveEffectParams(entry, &params) == 0 && params) {
      // Keys absent from the stored dictionary mostly fall back to the base values, so what is
      // read can depend on the panel's current parameters.
      out.push_back(readPerturbParams(params, base, documentScale));
      // The values have been copied out by now, so the dictionary reference can be given back.
      if (sAICountedObject) sAICountedObject->Release(params);
    }
    if (index >= 0) break;
  }
}

// The shown instance of every listed art that has one.
void forEligible(const std::vector<HostArtHandle>& list,
                 const std::function<void(HostArtHandle, int32_t)>& write) {
  // Dereferences the bound model unchecked; the handlers that lead here return early when none is
  // bound.
  PerturbPanelModel& m = *bound();
  for (HostArtHandle art : list) {
    int32_t total = 0, pre = 0;
    qxshared::countEffectInstances(art, effectOf(m), total, pre);
    // The index counts from 0, so with the second copy shown (index 1) an art holding a single
    // instance is passed over.
    if (total > m.instanceIndex) write(art, m.instanceIndex);
  }
}

// Takes one key at a time, so a change to one field does not carry along the panel's values for
// the others, which may differ from art to art.
void setReal(const std::vector<HostArtHandle>& list, const char* key, double v) {
  forEligible(list, [&](HostArtHandle art, int32_t n) {
    qxshared::setEffectRealParam(art, effectOf(*bound()), n, key, v);
  });
}
void setInteger(const std::vector<HostArtHandle>& list, const char* key, int32_t v) {
  forEligible(list, [&](HostArtHandle art, int32_t n) {
    qxshared::setEffectIntegerParam(art, effectOf(*bound()), n, key, v);
  });
}

// Serves both sliders. Each notification updates the model and the paired edit field, so the
// numbers follow the drag, while the art is written on the user-changed notification alone.
void sliderNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PerturbPanelModel* m = bound();
  if (!m || !m->params) return;
  const AppContextScope context(admItemSuite->GetPluginRef(item));
  ADMDialogRef d = admItemSuite->GetDialog(item);
  PerturbParams& p = *m->params;
  const int32_t id = admItemSuite->GetID(item);
  if (id == kDistanceSlider) {
    // Undoes the logarithmic position: a slider at 2 means 10^2 - 1 = 99.
    const double t = std::pow(10.0, admItemSuite->GetRealValue(item)) - 1;
    if (absolute(p)) {
      const double dPoints = std::clamp(t, 0.0, kShownLimit);
      const double factor = perturbUnitFactor(qxshared::getRulerUnits());
      const double c = dPoints / factor;
      // Rounds in the ruler's unit so the field gets a tidy number: hundredths below 1 unit,
      // tenths below 10 points, whole units otherwise. A slider at 1.5 is 30.62 points: in inches
      // that is 0.425, rounded to 0.43 (30.96 points); in millimetres it is 10.80, rounded to 11
      // (31.18 points).
      double r = c < 1          ? std::floor(c / 0.01 + 0.5) * 0.01
                 : dPoints < 10 ? std::floor(c / 0.1 + 0.5) * 0.1
                                : std::floor(c + 0.5);
      // Rounding up can pass the limit. In inches 500 points is 6.94, which rounds to 7, or 504
      // points, so the whole unit below is taken: 6 inches, or 432 points.
      if (r * factor > kShownLimit) r = std::floor(c);
      p.distance = std::clamp(r * factor, 0.0, kShownLimit) / scaleOf(*m);
    } else {
      const double c = std::clamp(t, 0.0, 100.0);
      // Percentages round to tenths below 1, to halves below 5 and to whole numbers from there:
      // 0.44 becomes 0.4 and 3.3 becomes 3.5.
      const double r = c < 1   ? std::floor(c / 0.1 + 0.5) * 0.1
                       : c < 5 ? std::floor(2 * c + 0.5) * 0.5
                               : std::floor(c + 0.5);
      p.distancerelative = std::clamp(r, 0.0, 100.0);
    }
    // The field may have been blank for differing values; a dragged slider gives it one value
    // again.
    admItemSuite->Known(itemOf(d, kDistance), 1);
    admItemSuite->SetRealValue(itemOf(d, kDistance), shownDistance(*m));
  } else {
    p.crinkle = std::clamp(admItemSuite->GetIntValue(item), 1, 100);
    admItemSuite->Known(itemOf(d, kCrinkle), 1);
    admItemSuite->SetIntValue(itemOf(d, kCrinkle), p.crinkle);
  }
  if (m->changed) m->changed();
  // The art follows when the drag ends.
  if (!admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged)) return;
  std::vector<HostArtHandle> list;
  collectPerturbArt(list);
  // The distance parameter of the mode not in use stays as stored in the art.
  if (id == kCrinkleSlider) setInteger(list, "crinkle", p.crinkle);
  else if (absolute(p)) setReal(list, "distance", p.distance);
  else setReal(list, "distancerelative", p.distancerelative);
}

// Adds a new instance with the panel's values to each targeted art, whether or not it already
// holds one; keeping the button disabled where one exists is refreshPerturbPanel's part.
void applyPerturb(ADMDialogRef d) {
  PerturbPanelModel& m = *bound();
  if (m.announce) m.announce();
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArt(set, count);
  for (size_t i = 0; set && i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art)
      applyPerturbToArt(art, *m.params, effectOf(m));
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  if (sAIUndo) pluginbase::setUndoRedoNames("Apply Perturb");
  // The art now holds the effect, which is the state in which a refresh disables the button too.
  admItemSuite->Enable(itemOf(d, kApply), 0);
}

// Handles the items other than the sliders, and acts on user-changed notifications only. After the
// default handling, the model is updated first, then the paired item, then the art, and the
// model's callback comes last.
void itemNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PerturbPanelModel* m = bound();
  if (!m || !m->params ||
      !admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged))
    return;
  const AppContextScope context(admItemSuite->GetPluginRef(item));
  ADMDialogRef d = admItemSuite->GetDialog(item);
  PerturbParams& p = *m->params;
  const int32_t id = admItemSuite->GetID(item);
  // Leaves before the art is listed and without the callback at the end, since applying changes no
  // panel value.
  if (id == kApply) return applyPerturb(d);
  std::vector<HostArtHandle> list;
  collectPerturbArt(list);
  switch (id) {
    case kDistance: {
      const double v = admItemSuite->GetRealValue(item);
      // The field shows scaled points: at a document scale of 10, a typed 50 is stored as 5.
      if (absolute(p)) p.distance = std::clamp(v, 0.0, kShownLimit) / scaleOf(*m);
      else p.distancerelative = std::clamp(v, 0.0, 100.0);
      admItemSuite->Known(itemOf(d, kDistanceSlider), 1);
      admItemSuite->SetRealValue(itemOf(d, kDistanceSlider), std::log10(shownDistance(*m) + 1));
      // The new value may call for another nudge step: going from 6 to 4 changes it from 1 to
      // 0.25.
      setUpDistance(d, *m);
      if (absolute(p)) setReal(list, "distance", p.distance);
      else setReal(list, "distancerelative", p.distancerelative);
      break;
    }
    case kRelative:
    case kAbsolute:
      // Both radio buttons end here, and the state of Absolute alone settles the mode, whichever
      // of them sent the notification.
      p.distancemode = admItemSuite->GetBooleanValue(itemOf(d, kAbsolute)) ? 1 : 0;
      // Ranges, units and the displayed number all depend on the mode, so everything is shown
      // again, and items left blank become known. Just the mode is written to the art.
      showValues(d, *m, false, false, false, false);
      setInteger(list, "distancemode", p.distancemode);
      break;
    case kCrinkle:
      p.crinkle = std::clamp(admItemSuite->GetIntValue(item), 1, 100);
      admItemSuite->Known(itemOf(d, kCrinkleSlider), 1);
      admItemSuite->SetIntValue(itemOf(d, kCrinkleSlider), p.crinkle);
      setInteger(list, "crinkle", p.crinkle);
      break;
    case kSeed:
      // The high bit of GetKeyState tells that the Alt key is down.
      if (GetKeyState(VK_MENU) & 0x8000) {
        // Instances whose seeds differ keep them unless a seed was typed.
        const bool wasMixed = m->seedsMixed;
        const int32_t before = p.seed;
        if (runSeedDialog(admItemSuite->GetPluginRef(item), p.seed, wasMixed,
                          kPerturbSeedDialogName, kPerturbSeedLayoutID) &&
            (!wasMixed || p.seed != before)) {
          m->seedsMixed = false;
          setInteger(list, "seed", p.seed);
        }
      } else {
        // Every instance its own new seed; the panel's stays.
        forEligible(list, [&](HostArtHandle art, int32_t n) {
          // Called inside the loop, once for each art written, so that arts don't share one draw.
          // Without a seed source the seed is 0.
          qxshared::setEffectIntegerParam(art, effectOf(*m), n, "seed",
                                          m->nextSeed ? m->nextSeed() : 0);
        });
      }
      break;
    case kIgnoreGrouping:
      p.ignoregrouping = admItemSuite->GetBooleanValue(item) != 0;
      forEligible(list, [&](HostArtHandle art, int32_t n) {
        qxshared::setEffectBooleanParam(art, effectOf(*m), n, "ignoregrouping", p.ignoregrouping);
      });
      break;
    case kInstances: {
      ADMListRef entries = admItemSuite->GetList(item);
      ADMEntryRef chosen = entries ? admListSuite->GetActiveEntry(entries) : nullptr;
      // Entries are inserted in instance order, so the entry's index is the instance index. The
      // refresh then loads that instance's values; nothing is written to the art.
      if (chosen) m->instanceIndex = admEntrySuite->GetIndex(chosen);
      refreshPerturbPanel(d);
      break;
    }
    default: break;
  }
  if (m->changed) m->changed();
}

}  // namespace

void bindPerturbPanelModel(PerturbPanelModel* model) { bound() = model; }

// Lists the targeted art that holds at least one instance and, as a side effect, records the
// largest instance count in the model. The result tells whether anything was targeted at all, so
// true with an empty list means there is art but none with Perturb.
bool collectPerturbArt(std::vector<HostArtHandle>& list) {
  list.clear();
  PerturbPanelModel* m = bound();
  if (m) m->maxInstances = 0;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArt(set, count);
  for (size_t i = 0; set && m && i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    int32_t total = 0, pre = 0;
    qxshared::countEffectInstances(art, effectOf(*m), total, pre);
    if (total <= 0) continue;
    list.push_back(art);
    m->maxInstances = (std::max)(m->maxInstances, total);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  return count > 0;
}

// Writes the values to a new parameter dictionary, wraps it in a parser effect, inserts that as a
// post effect and applies the style. Each step depends on the one before, so a failure returns
// false without applying the style.
bool applyPerturbToArt(HostArtHandle art, const PerturbParams& values,
                       HostLiveEffectHandle effect) {
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!parsed.parseable() || !sAILiveEffect || !effect) return false;
  HostDictionaryRef params = nullptr;
  if (sAILiveEffect->CreateLiveEffectParameters(&params) != 0 || !params) return false;
  writePerturbParams(values, params);
  HostParserLiveEffect entry = nullptr;
  const bool made = sAIArtStyleParser->NewParserLiveEffect(effect, params, &entry) == 0 && entry;
  // Our reference is given back whether or not the entry was made.
  if (sAICountedObject) sAICountedObject->Release(params);
  return made && sAIArtStyleParser->InsertNthPostEffect(parsed.parser(), -1, entry) == 0 &&
         parsed.apply();
}

// Selects the visible, unlocked art that holds the effect, together with the leaf art inside it.
// The holders are gathered before the old selection is dropped, and that selection is cleared even
// when none is found and false is returned.
bool selectPerturbEffects(HostLiveEffectHandle effect) {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(set, count, {{hostart::kAny, 0, 0}}, [](HostArtHandle art) {
    return !pluginbase::isArtOrAncestorHidden(art) && !pluginbase::isArtOrAncestorLocked(art);
  });
  std::vector<HostArtHandle> holding;
  for (size_t i = 0; set && i < count; ++i) {
    HostArtHandle art = nullptr;
    int32_t total = 0, pre = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art &&
        qxshared::countEffectInstances(art, effect, total, pre))
      holding.push_back(art);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  if (sAIMatchingArt) sAIMatchingArt->DeselectAll();
  if (holding.empty()) return false;
  qxartkit::ArtList inside;
  for (HostArtHandle art : holding) {
    inside.clear();
    qxartkit::collectLeafArt(art, inside);
    for (HostArtHandle a : inside)
      sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
  }
  if (sAIUndo) pluginbase::setUndoRedoNames("Select Perturb Effects");
  return true;
}

namespace {
// Declared ahead because refreshPerturbPanel uses it before its definition further down.
void enableRemoveAll(ADMDialogRef d);
}  // namespace

// Reads the targeted art back into the model and the items. A hidden panel is skipped here;
// panelShown catches up when it appears.
void refreshPerturbPanel(ADMDialogRef d) {
  PerturbPanelModel* m = bound();
  if (!d || !m || !m->params || !admDialogSuite->IsVisible(d)) return;
  enableRemoveAll(d);
  std::vector<HostArtHandle> list;
  const bool any = collectPerturbArt(list);
  // Apply is offered when something is targeted and none of it holds Perturb yet.
  admItemSuite->Enable(itemOf(d, kApply), any && list.empty());
  ADMItemRef popup = itemOf(d, kInstances);
  if (m->maxInstances >= 2) {
    // An index past the new maximum goes back to the first instance: with the third copy shown
    // (index 2) and at most two copies now targeted, 2 + 1 > 2 resets it to 0.
    if (m->instanceIndex + 1 > m->maxInstances) m->instanceIndex = 0;
    if (ADMListRef entries = admItemSuite->GetList(popup)) {
      while (admListSuite->NumberOfEntries(entries) > 0) admListSuite->RemoveEntry(entries, 0);
      for (int32_t k = 0; k < m->maxInstances; ++k) {
        char text[32];
        // Labels count from 1 while indexes count from 0.
        std::snprintf(text, sizeof text, "Copy %d", k + 1);
        if (ADMEntryRef e = admListSuite->InsertEntry(entries, k)) admEntrySuite->SetText(e, text);
      }
      if (ADMEntryRef e = admListSuite->IndexEntry(entries, m->instanceIndex))
        admEntrySuite->Select(e, 1);
    }
    admItemSuite->Show(popup, 1);
  } else {
    admItemSuite->Show(popup, 0);
    if (m->maxInstances == 1 && m->instanceIndex > 0) m->instanceIndex = 0;
  }
  // With no Perturb art the last values stay on show as settings for the next apply. If the items
  // were blank for differing values, the rest still runs: the list of readings is empty, no flag
  // is set, and the items become known again.
  if (list.empty() && !m->mixed) return;
  m->mixed = m->seedsMixed = false;
  // Each art gives at most one reading, its instance at the shown index; arts with fewer instances
  // give none.
  std::vector<PerturbParams> shown;
  for (HostArtHandle art : list)
    listPerturbInstances(art, effectOf(*m), shown, m->instanceIndex, *m->params, scaleOf(*m));
  bool distance = false, mode = false, relative = false, crinkle = false, grouping = false;
  for (const PerturbParams& r : shown) {
    distance = distance || r.distance != shown.front().distance;
    mode = mode || r.distancemode != shown.front().distancemode;
    relative = relative || r.distancerelative != shown.front().distancerelative;
    crinkle = crinkle || r.crinkle != shown.front().crinkle;
    grouping = grouping || r.ignoregrouping != shown.front().ignoregrouping;
    m->seedsMixed = m->seedsMixed || r.seed != shown.front().seed;
  }
  // Done after the readings, because they use the model's parameters as fallback for absent keys.
  if (!shown.empty()) *m->params = shown.front();
  if (m->changed) m->changed();
  // Taken after the model was replaced, so it is the first reading's mode when there is one.
  const int32_t dm = m->params->distancemode;
  m->mixed = mode || (dm == 1 && distance) || (dm == 0 && relative) || crinkle;
  // Only the distance of the mode in use can blank the field: two absolute arts with equal
  // distances but different relative ones still show their distance.
  const bool distanceBlank = mode || (dm == 1 && distance) || (dm != 1 && (dm != 0 || relative));
  showValues(d, *m, distanceBlank, mode, crinkle, grouping);
}

// Opens the panel on the instance that the model's parameters describe. For a new effect, showing
// the panel is enough.
void showPerturbInstance(ADMDialogRef d, bool isNew) {
  PerturbPanelModel* m = bound();
  if (!d || !m || !m->params) return;
  admDialogSuite->Show(d, 1);
  if (isNew) return;
  std::vector<HostArtHandle> list;
  collectPerturbArt(list);
  if (!list.empty() && m->maxInstances > 1) {
    std::vector<PerturbParams> all;
    listPerturbInstances(list.front(), effectOf(*m), all, -1, *m->params, scaleOf(*m));
    // Looks through the first listed art for the first instance equal to the model's parameters.
    // Its position becomes the shown index; with no match the index stays.
    const auto same = std::find(all.begin(), all.end(), *m->params);
    if (same != all.end()) m->instanceIndex = static_cast<int32_t>(same - all.begin());
    refreshPerturbPanel(d);
  }
}

namespace {

constexpr uint32_t kRemoveAllItem = 1;

const HostFlyoutMenuSuite* flyoutMenus() { return QXDM::hostSuites().flyoutMenu; }

// The entry is there to choose only while some targeted art holds Perturb.
void enableRemoveAll(ADMDialogRef d) {
  PerturbPanelModel* m = bound();
  HostFlyoutMenuRef menu = d ? admDialogSuite->GetPanelFlyoutMenu(d) : nullptr;
  if (!m || !menu || !flyoutMenus()) return;
  // One holder is enough, so the loop stops at the first hit.
  bool any = false;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  for (size_t i = 0; set && i < count && !any; ++i) {
    HostArtHandle art = nullptr;
    int32_t total = 0, pre = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art)
      any = qxshared::countEffectInstances(art, effectOf(*m), total, pre);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  flyoutMenus()->SetItemEnabled(menu, kRemoveAllItem, any ? 1 : 0);
}

void perturbFlyoutChosen(ADMDialogRef d, int32_t chosen) {
  HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
  uint32_t item = 0;
  // The chosen position counts from 1 and the menu's items from 0, so position 1 looks up item 0.
  // The id found there is what decides.
  if (chosen < 1 || !menu || !flyoutMenus() ||
      flyoutMenus()->GetItemIDAt(menu, uint32_t(chosen - 1), &item) != 0 || item != kRemoveAllItem)
    return;
  const AppContextScope context(admDialogSuite->GetPluginRef(d));
  removeAllSelectedPerturbs();
  admItemSuite->Enable(itemOf(d, kApply), 1);
}

}  // namespace

void removeAllSelectedPerturbs() {
  PerturbPanelModel* m = bound();
  if (!m || !effectOf(*m)) return;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  if (set) pluginbase::pruneArtSetByStyle(set);
  // Pruning can shrink the set, so the count obtained with it is replaced by a new one.
  count = 0;
  if (set) sAIArtSet->CountArtSet(set, &count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art)
      qxshared::removeEffectFromArt(art, effectOf(*m));
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  if (sAIUndo) pluginbase::setUndoRedoNames("Remove All Perturb Effects");
}

// Called for a ruler unit change, which matters in absolute mode alone, as relative distances are
// percentages. The stored distance is in points and doesn't change; the field gets its unit,
// nudges and value again.
void updatePerturbDistanceUnits(ADMDialogRef d) {
  PerturbPanelModel* m = bound();
  if (!d || !m || !m->params || !absolute(*m->params)) return;
  setUpDistance(d, *m);
  if (ADMItemRef edit = itemOf(d, kDistance)) admItemSuite->SetRealValue(edit, shownDistance(*m));
}

namespace {

// The banner row under the panels' own ids, laid out again when the panel is resized.
constexpr qxshared::BannerItems kBannerIDs{999, 1000};

void panelNotify(ADMDialogRef d, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(d, notifier);
  const PerturbPanelModel* m = bound();
  if (m && m->banners && admNotifierSuite->IsNotifierType(notifier, "ADM Bounds Changed Notifier"))
    qxshared::onPanelBoundsChanged(d, m->helpButtons, kBannerIDs);
}

// Shown again, the panel reads the targeted art it may have missed while hidden.
void panelShown(ADMDialogRef d, ADMBoolean shown) {
  // Hiding the panel needs no work.
  if (!shown) return;
  const AppContextScope context(admDialogSuite->GetPluginRef(d));
  refreshPerturbPanel(d);
}

}  // namespace

// Without a bound model it returns 0 and leaves the dialog empty. The items must exist before
// bounds and values are set, since those steps look them up by id.
ADMErr buildPerturbPanel(ADMDialogRef d) {
  PerturbPanelModel* m = bound();
  if (!m || !m->params) return 0;
  int32_t dy = 0;
  if (m->banners) {
    qxshared::createPanelBanner(d, kWidth, m->helpButtons, nullptr, kBannerIDs);
    qxshared::setPanelHelpTopic(d, "Scatterly", kPerturbPanelElement);
    dy = qxshared::kBannerHeight;
  }
  admDialogSuite->SetNotifyProc(d, panelNotify);
  admDialogSuite->SetPanelVisibilityProc(d, panelShown);
  for (const ItemRow& row : kItems) {
    ADMItemRef item = qxshared::panelitems::createItem(d, row, dy);
    if (!item) continue;
    // The sliders have their own handler because they must follow the drag, not just its end.
    admItemSuite->SetNotifyProc(
        item, row.id == kDistanceSlider || row.id == kCrinkleSlider ? sliderNotify : itemNotify);
    if (row.type == kSlider) admItemSuite->SetItemStyle(item, kSliderStyle);
  }
  // The same range to which readPerturbParams clamps a stored crinkle.
  for (int32_t id : {kCrinkleSlider, kCrinkle})
    qxshared::panelitems::setIntegerBounds(itemOf(d, id), 1, 100);
  if (ADMItemRef crinkle = itemOf(d, kCrinkle)) admItemSuite->ShowUnits(crinkle, 0);
  showValues(d, *m, false, false, false, false);
  // Apply starts disabled and the instance popup hidden; a refresh with the targeted art decides
  // on both.
  admItemSuite->Enable(itemOf(d, kApply), 0);
  admItemSuite->Show(itemOf(d, kInstances), 0);
  // The banner's height is added below as well, so the shifted rows still fit.
  const ADMRect size{0, 0, kWidth, kHeight + dy};
  admDialogSuite->SetLocalRect(d, &size);
  if (HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d); menu && flyoutMenus()) {
    flyoutMenus()->AppendItem(menu, kRemoveAllItem, u"Remove All Selected Perturb Effects");
    admDialogSuite->SetFlyoutMenuProc(d, perturbFlyoutChosen);
    enableRemoveAll(d);
  }
  return 0;
}

}  // namespace scatterly::effects
