/*
 * Shows one modal dialog for one or two numbers and puts the accepted numbers back into the
 * caller's edit state. runValueDialog parks its two arguments in file-wide pointers, through which
 * the dialog callbacks reach them; initValueDialog then fills the fields by the request's kind,
 * and valueOK reads them back when OK is pressed. The offset kind adds a notifier that converts
 * between x, y and distance, angle as the user edits. The pointers hold only while runValueDialog
 * is running, so the helpers that use them must be called from inside it.
 */
#include "vestora/editors/ValueDialogs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "QXDM/ADMSuites.h"
#include "plugin_base/ProductSuites.h"
#include "eve/Layout.h"
#include "products/shared/ViewState.h"

namespace vestora {

namespace {

// Items of the layouts: the first and second fields of every one, and the offset dialog's
// distance and angle.
namespace item {
inline constexpr int32_t kOK = 1, kLabel = 3, kField = 4, kSecondField = 6, kDistance = 8,
                         kAngle = 10;
}
constexpr const char* kUserChanged = "ADM User Changed Notifier";
// Radians times this are degrees, and degrees divided by it are radians: pi / 2 gives 90.
constexpr double kDegrees = 180 / std::numbers::pi;
// The scaling dialog's percentages show three decimals.
inline constexpr int32_t kScalingPrecision = 3;
// Units of the dialog manager's number fields.
inline constexpr int32_t kNoUnits = 0, kPercentUnits = 6, kDegreeUnits = 7;
// Angles and percentages show two decimals.
inline constexpr int32_t kFixedPrecision = 2;
// The field stands this far right of its label's text.
inline constexpr int32_t kLabelGap = 11;

// The dialog being shown (one at a time: it is modal).
const ValueDialogRequest* gRequest = nullptr;
// Both source and target of the numbers: the fields start from its dialog values, and here only
// valueOK writes them, so a dialog left without OK changes nothing.
EffectEditState* gEdit = nullptr;

// Reads the first field with the counterpart of the call that filled it: GetIntValue for the
// integer kind, GetRealValue for the rest.
void valueOK(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMItemRef field = admDialogSuite->GetItem(admItemSuite->GetDialog(ok), item::kField);
  ADMItemRef second = admDialogSuite->GetItem(admItemSuite->GetDialog(ok), item::kSecondField);
  using Kind = ValueDialogRequest::Kind;
  // Only these kinds fill the second field, so for the others dialogValue2 stays untouched even if
  // the layout has such an item. The offset dialog's distance and angle are not read, as
  // offsetChanged turns them into x and y.
  const bool pair = gRequest && (gRequest->kind == Kind::point || gRequest->kind == Kind::offset ||
                                 gRequest->kind == Kind::scaling);
  if (gEdit && second && pair) gEdit->dialogValue2 = admItemSuite->GetRealValue(second);
  if (gRequest && gEdit && field) {
    if (gRequest->kind == ValueDialogRequest::Kind::integer)
      gEdit->dialogInteger = admItemSuite->GetIntValue(field);
    else gEdit->dialogValue = admItemSuite->GetRealValue(field);
  }
  // Handed on last, since the default handling of OK ends the dialog and the fields must be read
  // before that.
  admItemSuite->DefaultNotify(ok, notifier);
}

// A negative precision in the request selects the text precision of the edit state; 0 is a real
// choice and shows whole numbers. gEdit must be set.
int32_t lengthPrecision(const ValueDialogRequest& r) {
  return r.precision >= 0 ? r.precision : gEdit->textPrecision;
}

struct FieldSetup {
  int32_t id, units, precision;
  double low, high, value;
};

// Items that the layout lacks are skipped. The limits are narrowed to float, while the value goes
// in as a double.
void setUpFields(ADMDialogRef dialog, std::initializer_list<FieldSetup> fields) {
  for (const FieldSetup& f : fields) {
    ADMItemRef field = admDialogSuite->GetItem(dialog, f.id);
    if (!field) continue;
    admItemSuite->SetUnits(field, f.units);
    admItemSuite->ShowUnits(field, 1);
    admItemSuite->SetPrecision(field, f.precision);
    admItemSuite->SetMinFloatValue(field, static_cast<float>(f.low));
    admItemSuite->SetMaxFloatValue(field, static_cast<float>(f.high));
    admItemSuite->SetRealValue(field, f.value);
  }
  // The first field takes the keyboard with its text selected, so typing replaces the old value.
  if (ADMItemRef first = admDialogSuite->GetItem(dialog, item::kField)) {
    admItemSuite->Activate(first, 1);
    admItemSuite->SelectAll(first);
  }
}

// The corner dialog: x and y in the ruler units and coordinates, within the document's
// bounds as the rulers give them.
void initCornerFields(ADMDialogRef dialog) {
  // Zeroed so that without the document suite the limits come from the point 0, 0 and not from
  // stray memory.
  HostRealRect bounds{};
  if (sAIDocument) sAIDocument->GetDocumentMaxArtboardBounds(&bounds);
  double left = bounds.left, top = bounds.top, right = bounds.right, bottom = bounds.bottom;
  // The converter changes its two arguments in place, so each call takes one whole corner: left
  // with top, right with bottom. With none installed the bounds are used as they are.
  if (const auto& toRuler = editorEnvironment().toRuler) {
    toRuler(left, top);
    toRuler(right, bottom);
  }
  // Rulers growing upward turn top and bottom round: the limits are the smaller and the
  // larger of the two.
  const int32_t units = qxshared::getRulerUnits(), places = gEdit->textPrecision;
  // Converted edges of top 600 and bottom 0 give y the limits 0 to 600; taken as they come, the
  // minimum would exceed the maximum.
  setUpFields(dialog, {{item::kField, units, places, std::min(left, right), std::max(left, right),
                        gEdit->dialogValue},
                       {item::kSecondField, units, places, std::min(top, bottom),
                        std::max(top, bottom), gEdit->dialogValue2}});
}

// The angle of an offset as the rulers show it: y grows upward in the angle's eyes.
double offsetAngle(double x, double y) {
  // The result lies in -180 to 180, and an offset of 0, 0 gives 0. With rulers growing down, x 0
  // and y 10 give -90; growing up, 90.
  return std::atan2(rulersGrowDown() ? -y : y, x) * kDegrees;
}

// The offset dialog keeps its two forms in step: x and y give the distance and angle, the
// distance and angle give x and y.
void offsetChanged(ADMItemRef changed, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(changed, notifier);
  // Other notices stop here: only an edit by the user recomputes the other pair.
  if (!admNotifierSuite->IsNotifierType(notifier, kUserChanged)) return;
  ADMDialogRef dialog = admItemSuite->GetDialog(changed);
  ADMItemRef x = admDialogSuite->GetItem(dialog, item::kField),
             y = admDialogSuite->GetItem(dialog, item::kSecondField),
             distance = admDialogSuite->GetItem(dialog, item::kDistance),
             angle = admDialogSuite->GetItem(dialog, item::kAngle);
  if (!x || !y || !distance || !angle) return;
  const int32_t id = admItemSuite->GetID(changed);
  // An edit of x or y leads: 3 and 4 give distance 5 and, with rulers growing up, angle 53.13.
  if (id == item::kField || id == item::kSecondField) {
    const double h = admItemSuite->GetRealValue(x), v = admItemSuite->GetRealValue(y);
    admItemSuite->SetRealValue(distance, std::hypot(h, v));
    admItemSuite->SetRealValue(angle, offsetAngle(h, v));
  } else {
    // The sine's sign flips under the same condition as in offsetAngle, so the two directions undo
    // each other. Distance 10 at 30 degrees gives x 8.66 and y 5, or y -5 when the rulers grow
    // down. A negative distance points the opposite way.
    const double d = admItemSuite->GetRealValue(distance),
                 a = admItemSuite->GetRealValue(angle) / kDegrees;
    admItemSuite->SetRealValue(x, d * std::cos(a));
    admItemSuite->SetRealValue(y, d * std::sin(rulersGrowDown() ? -a : a));
  }
}

void initOffsetFields(ADMDialogRef dialog, const ValueDialogRequest& r) {
  const double x = gEdit->dialogValue, y = gEdit->dialogValue2;
  const int32_t units = qxshared::getRulerUnits(), places = lengthPrecision(r);
  // The distance when x and y both stand at the maximum: 100 each way reaches 141.42.
  const double reach = r.maximum * std::numbers::sqrt2;
  setUpFields(dialog,
              {{item::kField, units, places, r.minimum, r.maximum, x},
               {item::kSecondField, units, places, r.minimum, r.maximum, y},
               {item::kDistance, units, places, -reach, reach, std::hypot(x, y)},
               {item::kAngle, kDegreeUnits, r.anglePrecision, -360, 360, offsetAngle(x, y)}});
  // Attached after the starting values are in, so that offsetChanged is not yet there while the
  // fields are filled. All four need it, because an edit of either pair rewrites the other.
  for (int32_t id : {item::kField, item::kSecondField, item::kDistance, item::kAngle})
    if (ADMItemRef field = admDialogSuite->GetItem(dialog, id))
      admItemSuite->SetNotifyProc(field, offsetChanged);
}

// Handed to runModalLayout as the dialog's set-up step. It returns 0 on every path, also when
// there is no request or the first field is missing.
ADMErr initValueDialog(ADMDialogRef dialog) {
  if (!gRequest || !gEdit) return 0;
  const ValueDialogRequest& r = *gRequest;
  admDialogSuite->SetText(dialog, r.title);
  admItemSuite->SetNotifyProc(admDialogSuite->GetItem(dialog, item::kOK), valueOK);
  ADMItemRef label = admDialogSuite->GetItem(dialog, item::kLabel);
  ADMItemRef field = admDialogSuite->GetItem(dialog, item::kField);
  if (!field) return 0;
  if (label && r.layout == editordialog::kSingleValue) {
    // The label fits its text ("Blur:"), the field follows it.
    admItemSuite->SetText(label, (std::string(r.name) + ":").c_str());
    ADMPoint best{};
    admItemSuite->GetBestSize(label, &best);
    ADMRect rect{}, at{};
    admItemSuite->GetLocalRect(label, &rect);
    rect.right = rect.left + best.h + 2;
    admItemSuite->SetLocalRect(label, &rect);
    admItemSuite->GetLocalRect(field, &at);
    // The field moves but keeps its width. With a label starting at 20 and 40 wide, the label ends
    // at 62, the field starts at 71, and a field 60 wide ends at 131.
    const int32_t width = at.right - at.left;
    at.left = rect.left + best.h + kLabelGap;
    at.right = at.left + width;
    admItemSuite->SetLocalRect(field, &at);
  }
  using Kind = ValueDialogRequest::Kind;
  // The three kinds with two values set up everything through setUpFields and return; the switch
  // below serves the kinds with one.
  if (r.kind == Kind::point) {
    initCornerFields(dialog);
    return 0;
  }
  if (r.kind == Kind::offset) {
    initOffsetFields(dialog, r);
    return 0;
  }
  if (r.kind == Kind::scaling) {
    setUpFields(dialog, {{item::kField, kPercentUnits, kScalingPrecision, r.minimum, r.maximum,
                          gEdit->dialogValue},
                         {item::kSecondField, kPercentUnits, kScalingPrecision, r.minimum,
                          r.maximum, gEdit->dialogValue2}});
    return 0;
  }
  switch (r.kind) {
    case Kind::integer:
      admItemSuite->SetUnits(field, kNoUnits);
      admItemSuite->ShowUnits(field, 0);
      // The limits are cut towards zero, so a maximum of 10.9 allows 10.
      admItemSuite->SetMinIntValue(field, static_cast<int32_t>(r.minimum));
      admItemSuite->SetMaxIntValue(field, static_cast<int32_t>(r.maximum));
      admItemSuite->SetIntValue(field, gEdit->dialogInteger);
      break;
    default: {
      struct Units {
        Kind kind;
        int32_t units;
        bool shown;
      };
      // Built on each call because the ruler units are read at run time. A kind without a row here
      // would keep the units of the layout.
      const Units table[] = {{Kind::angle, kDegreeUnits, true},
                             {Kind::percent, kPercentUnits, true},
                             {Kind::length, qxshared::getRulerUnits(), true},
                             {Kind::pixels, kNoUnits, false}};
      for (const Units& u : table)
        if (u.kind == r.kind) {
          admItemSuite->SetUnits(field, u.units);
          admItemSuite->ShowUnits(field, u.shown ? 1 : 0);
        }
      const bool measured = r.kind == Kind::length || r.kind == Kind::pixels;
      admItemSuite->SetPrecision(field, measured ? gEdit->textPrecision : kFixedPrecision);
      admItemSuite->SetMinFloatValue(field, static_cast<float>(r.minimum));
      admItemSuite->SetMaxFloatValue(field, static_cast<float>(r.maximum));
      admItemSuite->SetRealValue(field, gEdit->dialogValue);
      break;
    }
  }
  admItemSuite->Activate(field, 1);
  admItemSuite->SelectAll(field);
  return 0;
}

}  // namespace

// The request and the edit state need to live only as long as this call. The result is what
// runModalLayout reports, passed on unchanged.
int32_t runValueDialog(HostPluginRef plugin, const ValueDialogRequest& request,
                       EffectEditState& edit) {
  struct Layout {
    int32_t id;
    const char* name;
  };
  constexpr Layout kLayouts[] = {{editordialog::kDropShadowOffset, "ELEDropShadowOffsetDialog"},
                                 {editordialog::kGaussianBlurRadius, "ELEGaussianBlurRadiusDialog"},
                                 {editordialog::kCornerPosition, "ELEFreeDistortCornerDialog"},
                                 {editordialog::kTransformScaling, "ELETransformScalingDialog"}};
  // The fallback for every layout id that the table does not list.
  const char* name = "ELEGenericSingleValueDialog";
  for (const Layout& l : kLayouts)
    if (l.id == request.layout) name = l.name;
  // Set before the dialog runs, since initValueDialog does nothing without them, and cleared after
  // it so that no pointer to the caller's objects outlives the call.
  gRequest = &request;
  gEdit = &edit;
  const int32_t closed = Eve::runModalLayout(plugin, name, request.layout, initValueDialog);
  gRequest = nullptr;
  gEdit = nullptr;
  return closed;
}

}  // namespace vestora
