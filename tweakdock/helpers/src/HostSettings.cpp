/*
 * Reads and writes the host's constrain angle and cursor key length, marks document views for
 * redraw, and supplies the steps of numeric fields. The preference functions go through the shared
 * sAIPreference suite and do nothing without it. The two public redraw functions differ just in
 * the test they hand to redrawViews. Field steps start from a table of defaults, which stored
 * values may override, and applyRulerUnitsToItem puts the result on a dialog item.
 */
#include "tweakdock/helpers/HostSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "QXDM/ADMSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ViewState.h"
#include "tweakdock/helpers/TweakdockPreferences.h"

namespace tweakdock {

namespace {

// Steps of numeric fields by unit; the units without keys have fixed steps.
struct StepRow {
  int32_t unitCode;
  const char* smallKey;  // null: no key, the default is the step
  const char* largeKey;
  FieldSteps steps;
};
// Steps are in points, 72 to the inch: inches step by 4.5 (1/16 inch) and 36 (half an inch), yards
// by 216 (3 inches) and 2592 (one yard). Feet-and-inches shares the keys of inches, so a stored
// step changes both.
constexpr StepRow kStepRows[] = {
    {qxshared::unit::kInches, "SIInches", "LIInches", {4.5, 36}},
    {qxshared::unit::kFeetInches, "SIInches", "LIInches", {4.5, 36}},
    {qxshared::unit::kMillimeters,
     "SIMillimeters",
     "LIMillimeters",
     {2.834645669291339, 28.346456692913385}},
    {qxshared::unit::kCentimeters,
     "SICentimeters",
     "LICentimeters",
     {2.834645669291339, 28.346456692913385}},
    {qxshared::unit::kPicas, "SIPicas", "LIPicas", {1, 12}},
    {qxshared::unit::kPixels, "SIPixels", "LIPixels", {1, 10}},
    {qxshared::unit::kMeters, nullptr, nullptr, {283.46456692913387, 2834.6456692913384}},
    {qxshared::unit::kYards, nullptr, nullptr, {216, 2592}},
    {qxshared::unit::kFeet, nullptr, nullptr, {86.4, 864}},
};
// Kept out of the table because it is also the fallback for unit codes the table lacks.
constexpr StepRow kPointSteps{qxshared::unit::kPoints, "SIPoints", "LIPoints", {1, 10}};

// A stored step that is not finite is no step: the unit's own stays. A finite one is kept
// within the lengths the product stores (0 to 12960 points).
void readStep(const char* key, double& value) {
  // Units with fixed steps arrive here with a null key and keep their default. For the others a
  // stored 20000 becomes 12960 and a stored -3 becomes 0.
  if (key == nullptr || sAIPreference == nullptr) return;
  double stored = 0;
  if (sAIPreference->GetRealPreference(kPreferenceSection, key, &stored) == 0 &&
      std::isfinite(stored))
    value = std::clamp(stored, 0.0, kIncrementPresetLimit);
}

// A missing suite or a failed count is treated as no open document.
bool documentsOpen() {
  int32_t count = 0;
  return sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0;
}

template <class Wanted>
void redrawViews(const HostDocumentViewSuiteBase* views, Wanted wanted) {
  if (views == nullptr || !documentsOpen()) return;
  int32_t count = 0;
  if (views->CountDocumentViews(&count) != 0) return;
  for (int32_t i = 0; i < count; ++i) {
    HostDocumentView view = nullptr;
    HostRealRect bounds{};
    // The order of the tests matters: wanted() is called with a view that was actually fetched. A
    // view that fails is skipped and the loop goes on to the next.
    if (views->GetNthDocumentView(i, &view) != 0 || !wanted(view)) continue;
    // The view's bounds are its visible area in artwork coordinates.
    if (views->GetDocumentViewBounds(view, &bounds) == 0)
      views->SetDocumentViewInvalidDocumentRect(view, &bounds);
  }
}

}  // namespace

// Zero, -2 and NaN all give 1, which keeps the division in writeKeyboardIncrement defined.
double usableDocumentScale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1.0; }

// The three keys describe one angle and must be written together: 30 degrees goes out as 30, about
// 0.866 and 0.5. The redraw comes last so that the views are marked after the new values are
// stored.
void writeConstrainAngle(double angle, const HostDocumentViewSuiteBase* views) {
  if (sAIPreference == nullptr) return;
  const double radians = angle * std::numbers::pi / 180;
  sAIPreference->PutRealPreference(nullptr, hostpref::kConstrainAngle, angle);
  sAIPreference->PutRealPreference(nullptr, hostpref::kConstrainCos, std::cos(radians));
  sAIPreference->PutRealPreference(nullptr, hostpref::kConstrainSin, std::sin(radians));
  // The host draws the grid along the constrain angle.
  redrawGridViews(views);
}

// At scale 2 the limit is 2592, so a length of 3000 is stored as 2592 / 2 = 1296, and a length of
// 100 as 50.
void writeKeyboardIncrement(double length, double documentScale) {
  if (sAIPreference == nullptr) return;
  const double s = usableDocumentScale(documentScale);
  sAIPreference->PutRealPreference(nullptr, hostpref::kCursorKeyLength,
                                   std::min(kKeyboardIncrementLimit * s, length) / s);
}

double cursorKeyLength() {
  double length = 0;
  if (sAIPreference != nullptr)
    sAIPreference->GetRealPreference(nullptr, hostpref::kCursorKeyLength, &length);
  return length;
}

bool limitKeyboardIncrement(double documentScale) {
  if (sAIPreference == nullptr) return false;
  const double limit = kKeyboardIncrementLimit * usableDocumentScale(documentScale);
  if (!(cursorKeyLength() > limit)) return false;
  sAIPreference->PutRealPreference(nullptr, hostpref::kCursorKeyLength, limit);
  return true;
}

void redrawAllViews(const HostDocumentViewSuiteBase* views) {
  redrawViews(views, [](HostDocumentView) { return true; });
}

void redrawGridViews(const HostDocumentViewSuiteBase* views) {
  redrawViews(views, [views](HostDocumentView view) {
    HostBool show = 0, snap = 0;
    // A failed query counts as a hidden grid. The snap value is fetched because the call returns
    // both, and is not used. redrawViews has tested views for null before this runs.
    return views->GetGridOptions(view, &show, &snap) == 0 && show != 0;
  });
}

FieldSteps fieldStepsOf(int32_t unitCode) {
  const auto* found = std::find_if(std::begin(kStepRows), std::end(kStepRows),
                                   [&](const StepRow& r) { return r.unitCode == unitCode; });
  const StepRow& row = found != std::end(kStepRows) ? *found : kPointSteps;
  FieldSteps steps = row.steps;
  // The stored steps are read on each call, so a changed preference shows the next time a field is
  // set up.
  readStep(row.smallKey, steps.small);
  readStep(row.largeKey, steps.large);
  return steps;
}

void applyRulerUnitsToItem(ADMItemRef item) {
  const int32_t units = qxshared::getRulerUnits();
  const FieldSteps steps = fieldStepsOf(units);
  admItemSuite->SetUnits(item, units);
  admItemSuite->SetSmallIncrement(item, static_cast<float>(steps.small));
  admItemSuite->SetLargeIncrement(item, static_cast<float>(steps.large));
}

}  // namespace tweakdock
