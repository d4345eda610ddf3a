// What the main panel's files share: the model bound to the panel, item access, the
// values each kind shows in which item, and the procedures the built items call.
// PanelItems.cpp builds the items, PanelValues.cpp maps a record's fields to them,
// PanelEditing.cpp and PanelTracking.cpp take the user's changes, PanelSync.cpp shows the
// record again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "scatterly/panel/PanelLayout.h"
#include "scatterly/panel/ScatterlyPanel.h"

namespace scatterly::panel::detail {

namespace kind = qxshared::panelitems::itemkind;
using qxshared::panelitems::kUnitDegrees;
using qxshared::panelitems::kUnitNone;
using qxshared::panelitems::kUnitPercent;
inline constexpr int32_t kUnitPoints = 1;

// Pictures: the uniform-scaling switch and the orientation grid (2020 + orientation).
inline constexpr int32_t kUniformPicture = 2764, kNonUniformPicture = 2766;
inline constexpr int32_t kFirstOrientationPicture = 2020;
// Absolute points are kept within the document's reach; shown ones may be scaled.
inline constexpr double kPointLimit = 16384, kShownPointLimit = 16384 * 100.0;
// A value list's group, by its list box L: label L - 1, add L + 1, field L + 2, remove
// L + 3, "Allow Duplicates" L + 4.
inline constexpr int32_t kValueLists[] = {7, 13, 20};
// The colour list and the swatch beside it.
inline constexpr int32_t kColorList = 100, kSwatch = 102;
inline constexpr const char* kPanelTopic = kScatterlyPanelElement;
inline constexpr const char* kPreferenceSection = "Scatterly";  // the user's units' increments

// ---------------------------------------------------------------- items

PanelModel*& boundModel();
ADMItemRef itemOf(ADMDialogRef d, int32_t id);
void selectEntry(ADMDialogRef d, int32_t id, int32_t entry);
void setPicture(ADMDialogRef d, int32_t id, int32_t picture);
// The picture of a distribution (2750 + 2 x distribution), or the switched-off one.
int32_t distributionPicture(int32_t distribution, bool on);
// The parameter popup (115) of a multi-parameter effect, or the lone parameter's name.
void showParameterChoice(ADMDialogRef d, const KindSettings& r);

// ---------------------------------------------------------------- values

// A shown value: the record's real times the factor the panel shows it with.
struct RealValue {
  int32_t item;
  double* value;
  double factor = 1;
};
struct FlagValue {
  int32_t item;
  int32_t* flag;
};
// A field's set-up: its limits in shown units, units and precision.
struct FieldSetUp {
  std::vector<int32_t> items;
  double low, high;
  int32_t units, precision;
};
struct KindValues {
  std::vector<RealValue> reals;
  std::vector<FlagValue> flags;
  std::vector<FieldSetUp> fields;
};
// The items the record's kind (or live-effect parameter) shows its fields in.
KindValues valuesOf(KindSettings& r);
const RealValue* realOf(const KindValues& v, int32_t id);
int32_t* flagOf(const KindValues& v, int32_t id);

// A live-effect position's fields: its distance and angle ranges with their switches and
// steps.
struct PositionFields {
  int32_t *distanceOn, *distanceStep, *angleOn, *angleStep;
  double *distanceLow, *distanceCentre, *distanceHigh, *distanceStepValue;
  double *angleLow, *angleCentre, *angleHigh, *angleStepValue;
};
PositionFields positionOf(KindSettings& r);
// The live-effect parameter the record edits, null for a position or none.
LiveEffectParam* slotOf(KindSettings& r);
// The record edits one of the two shadow positions.
bool editsPosition(const KindSettings& r);

// The method and first and second distributions of the record's kind or parameter.
struct Distributions {
  int32_t first = 0, second = 0;
};
Distributions distributionsOf(const KindSettings& r);
// The distribution a picture shows: the kind's one distribution, or for two ranges the
// first (item 5) or the second; null for a kind or parameter without one.
int32_t* distributionField(KindSettings& r, int32_t item);

// The list a value-list group edits, by its list box, with its allow-duplicates flag;
// nulls for a kind or parameter without one.
struct ValueList {
  std::vector<double>* values = nullptr;
  int32_t* duplicates = nullptr;
};
ValueList valueListOf(KindSettings& r, int32_t box);
const std::vector<double>* listOf(const KindSettings& r, int32_t box);
// Shown percent for opacity and scaling, stored as fractions.
double listFactor(const KindSettings& r);

// The set-value of the list beside entry field 9, 15 or 22 for the record's kind or
// parameter, as stored (opacities and scales as fractions); null for a field the kind does
// not use, or without the plug-in's set-values.
double* setValueOf(const PanelModel& m, const KindSettings& r, int32_t field);
// The entry fields show the kind's set-values (a live-effect parameter's clamped into its
// limits and kept so; whole numbers for the Tintwell parameters).
void showSetValues(ADMDialogRef d, const PanelModel& m, const KindSettings& r);
// The value a field shows, kept as its list's set-value; answers what is kept (the value
// Add adds: a Tintwell parameter's as a whole number), also without a set-value.
double keepSetValue(const PanelModel& m, const KindSettings& r, int32_t field, double shown,
                    bool adding);

// The reference point the panel edits: rotation's for the rotation kind, else scaling's.
RelativePoint& editedPoint(KindSettings& r);
PointFrame currentFrame(const PanelModel& m);

// ---------------------------------------------------------------- showing

void refillColorList(ADMDialogRef d, const KindSettings& r);
void refillList(ADMDialogRef d, const KindSettings& r, int32_t box);

// ---------------------------------------------------------------- the items' procedures

void popupNotify(ADMItemRef item, ADMNotifierRef notifier);
void itemNotify(ADMItemRef item, ADMNotifierRef notifier);
void randomizeNotify(ADMItemRef item, ADMNotifierRef notifier);
void ignoreGroupingNotify(ADMItemRef item, ADMNotifierRef notifier);
void colorListNotify(ADMItemRef item, ADMNotifierRef notifier);
void valueListButtonNotify(ADMItemRef item, ADMNotifierRef notifier);
void valueListNotify(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean trackOrientationPicker(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackDistributionPicture(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackUniformToggle(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackSetPointButton(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackColorRow(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackEntryField(ADMItemRef item, ADMTrackerRef tracker);
void drawPairListEntry(ADMEntryRef entry, ADMDrawerRef drawer);

}  // namespace scatterly::panel::detail
