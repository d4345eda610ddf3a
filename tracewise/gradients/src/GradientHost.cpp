/*
 * Copies gradients between GradientModel and the host's gradient objects through sAIGradient.
 * Model positions run from 0 to 1000 and host positions are percent, so each crossing divides or
 * multiplies by 10. Reading replaces the model's stops and pads them to two; writing refuses fewer
 * than two and reshapes an existing host gradient in place. The colour lookup builds on the
 * writer: a model without a handle is written to a temporary gradient, sampled there, and the
 * temporary is deleted.
 */
#include "tracewise/gradients/GradientHost.h"

#include <cstring>

#include "QXDM/ADMSuites.h"
#include "plugin_base/ProductSuites.h"

namespace tracewise {

namespace {

// A host stop filled from a model stop: positions in percent, the colour in the document's
// model (a custom colour by its handle and the host's tint, grey and gradients as they are).
void fillHostStop(const GradientStop& s, HostGradientStop& h) {
  h.midPoint = s.midPoint / 10;
  h.rampPoint = s.rampPoint / 10;
  h.opacity = s.opacity;
  s.color.toAIColor(h.color, false);
}

}  // namespace

void readFromGradient(GradientModel& model, HostGradientHandle handle) {
  // A null handle empties the stops but leaves the model's handle and type as they were.
  if (handle == nullptr) {
    model.stops.clear();
    return;
  }
  model.gradient = handle;
  model.type = 0;
  model.stops.clear();
  if (sAIGradient == nullptr) return;
  sAIGradient->GetGradientType(handle, &model.type);
  int16_t count = 0;
  if (sAIGradient->GetGradientStopCount(handle, &count) == 0 && count >= 2)
    for (int16_t i = 0; i < count; ++i) {
      HostGradientStop h{};
      // A stop the host does not give is left out, so the later ones move up one place.
      if (sAIGradient->GetNthGradientStop(handle, i, &h) != 0) continue;
      GradientStop s;
      s.startRampPoint = s.rampPoint = h.rampPoint * 10;
      s.startMidPoint = s.midPoint = h.midPoint * 10;
      s.color.assignFromAIColor(h.color);
      ColorRecord drawn;
      drawn.kind = h.color.kind;
      std::memcpy(drawn.components, &h.color.c, sizeof drawn.components);
      if (!pluginbase::colorToRGB16(drawn, s.displayColor))
        s.displayColor[0] = s.displayColor[1] = s.displayColor[2] = 0;
      s.opacity = h.opacity;
      model.stops.push_back(s);
    }
  // With one readable stop, one black stop is appended; with none, two are.
  while (model.stops.size() < 2) {
    GradientStop s;
    s.reset();
    s.color.updateLabel();
    model.stops.push_back(s);
  }
  model.layoutStopRows();
}

bool writeToGradient(const GradientModel& model, HostGradientHandle handle) {
  if (sAIGradient == nullptr || model.stops.size() < 2) return false;
  if (!sAIGradient->ValidateGradient(handle)) {
    if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert("Gradient invalid!");
    return false;
  }
  int16_t n = 0;
  if (sAIGradient->GetGradientStopCount(handle, &n) != 0 || n < 2) return false;
  // Deleting from the end keeps the lower indices valid: with n = 5, stops 4, 3 and 2 go, and 0
  // and 1 remain.
  for (int16_t i = static_cast<int16_t>(n - 1); i >= 2; --i)
    sAIGradient->DeleteGradientStop(handle, i);
  // The two left in a known order before they are overwritten.
  HostGradientStop h{};
  if (sAIGradient->GetNthGradientStop(handle, 0, &h) == 0) {
    h.rampPoint = 0;
    sAIGradient->SetNthGradientStop(handle, 0, &h);
  }
  if (sAIGradient->GetNthGradientStop(handle, 1, &h) == 0) {
    h.rampPoint = 1;
    sAIGradient->SetNthGradientStop(handle, 1, &h);
  }
  if (sAIGradient->GetNthGradientStop(handle, 1, &h) == 0) {
    fillHostStop(model.stops[1], h);
    sAIGradient->SetNthGradientStop(handle, 1, &h);
  }
  // Each added stop starts from h, the host's stop 1, so fields that fillHostStop does not set
  // still hold host values. Stop 0 is filled after this loop because it reuses h.
  for (size_t i = 2; i < model.stops.size(); ++i) {
    HostGradientStop added = h;
    fillHostStop(model.stops[i], added);
    sAIGradient->InsertGradientStop(handle, static_cast<int16_t>(i), &added);
  }
  if (sAIGradient->GetNthGradientStop(handle, 0, &h) == 0) {
    fillHostStop(model.stops[0], h);
    sAIGradient->SetNthGradientStop(handle, 0, &h);
  }
  sAIGradient->SetGradientType(handle, model.type);
  return true;
}

bool hostColorAt(const GradientModel& model, double location, HostColor& colour) {
  if (sAIGradient == nullptr) return false;
  // A model with a handle is answered from the host's gradient, not from its stops; stop edits not
  // yet written do not show.
  if (model.gradient != nullptr)
    return sAIGradient->GetGradientColorAt(static_cast<HostGradientHandle>(model.gradient),
                                           location, &colour) == 0;
  HostGradientHandle temporary = nullptr;
  if (sAIGradient->NewGradient(&temporary) != 0 || temporary == nullptr) return false;
  const bool ok = writeToGradient(model, temporary) &&
                  sAIGradient->GetGradientColorAt(temporary, location, &colour) == 0;
  sAIGradient->DeleteGradient(temporary);
  return ok;
}

}  // namespace tracewise
