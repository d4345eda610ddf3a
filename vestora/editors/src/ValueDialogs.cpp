#include "vestora/editors/ValueDialogs.h"

#include <string>

#include <algorithm>

#include "QXDM/ADMSuites.h"
#include "plugin_base/ProductSuites.h"
#include "eve/Layout.h"
#include "products/shared/ViewState.h"

namespace vestora {

namespace {

// Items of both layouts.
namespace item {
inline constexpr int32_t kOK = 1, kLabel = 3, kField = 4, kSecondField = 6;
}
// Units of the dialog manager's number fields.
inline constexpr int32_t kNoUnits = 0, kPercentUnits = 6, kDegreeUnits = 7;
// Angles and percentages show two decimals.
inline constexpr int32_t kFixedPrecision = 2;
// The field stands this far right of its label's text.
inline constexpr int32_t kLabelGap = 11;

// The dialog being shown (one at a time: it is modal).
const ValueDialogRequest* gRequest = nullptr;
EffectEditState* gEdit = nullptr;

void valueOK(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMItemRef field = admDialogSuite->GetItem(admItemSuite->GetDialog(ok), item::kField);
  ADMItemRef second = admDialogSuite->GetItem(admItemSuite->GetDialog(ok), item::kSecondField);
  if (gRequest && gEdit && second && gRequest->kind == ValueDialogRequest::Kind::point)
    gEdit->dialogValue2 = admItemSuite->GetRealValue(second);
  if (gRequest && gEdit && field) {
    if (gRequest->kind == ValueDialogRequest::Kind::integer)
      gEdit->dialogInteger = admItemSuite->GetIntValue(field);
    else gEdit->dialogValue = admItemSuite->GetRealValue(field);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

// The corner dialog: x and y in the ruler units and coordinates, within the document's
// bounds as the rulers give them.
void initCornerFields(ADMDialogRef dialog) {
  HostRealRect bounds{};
  if (sAIDocument) sAIDocument->GetDocumentMaxArtboardBounds(&bounds);
  double left = bounds.left, top = bounds.top, right = bounds.right, bottom = bounds.bottom;
  if (const auto& toRuler = editorEnvironment().toRuler) {
    toRuler(left, top);
    toRuler(right, bottom);
  }
  // Rulers growing upward turn top and bottom round: the limits are the smaller and the
  // larger of the two.
  const struct {
    int32_t id;
    double value, low, high;
  } fields[] = {
      {item::kField, gEdit->dialogValue, std::min(left, right), std::max(left, right)},
      {item::kSecondField, gEdit->dialogValue2, std::min(top, bottom), std::max(top, bottom)}};
  for (const auto& f : fields) {
    ADMItemRef field = admDialogSuite->GetItem(dialog, f.id);
    if (!field) continue;
    admItemSuite->SetUnits(field, qxshared::getRulerUnits());
    admItemSuite->ShowUnits(field, 1);
    admItemSuite->SetPrecision(field, gEdit->textPrecision);
    admItemSuite->SetMinFloatValue(field, static_cast<float>(f.low));
    admItemSuite->SetMaxFloatValue(field, static_cast<float>(f.high));
    admItemSuite->SetRealValue(field, f.value);
  }
  if (ADMItemRef first = admDialogSuite->GetItem(dialog, item::kField)) {
    admItemSuite->Activate(first, 1);
    admItemSuite->SelectAll(first);
  }
}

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
    const int32_t width = at.right - at.left;
    at.left = rect.left + best.h + kLabelGap;
    at.right = at.left + width;
    admItemSuite->SetLocalRect(field, &at);
  }
  using Kind = ValueDialogRequest::Kind;
  if (r.kind == Kind::point) {
    initCornerFields(dialog);
    return 0;
  }
  switch (r.kind) {
    case Kind::integer:
      admItemSuite->SetUnits(field, kNoUnits);
      admItemSuite->ShowUnits(field, 0);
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

int32_t runValueDialog(HostPluginRef plugin, const ValueDialogRequest& request,
                       EffectEditState& edit) {
  const char* name =
      request.layout == editordialog::kGaussianBlurRadius ? "ELEGaussianBlurRadiusDialog"
      : request.layout == editordialog::kCornerPosition   ? "ELEFreeDistortCornerDialog"
                                                          : "ELEGenericSingleValueDialog";
  gRequest = &request;
  gEdit = &edit;
  const int32_t closed = Eve::runModalLayout(plugin, name, request.layout, initValueDialog);
  gRequest = nullptr;
  gEdit = nullptr;
  return closed;
}

}  // namespace vestora
