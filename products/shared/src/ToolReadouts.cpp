#include "products/shared/ToolReadouts.h"

#include <utility>

#include "QXDM/Units.h"

namespace qxshared {

namespace {

ReadoutSlot& slot(ViewState& view, Label label) {
  return view.readoutSlots[static_cast<int>(label)];
}
std::string& textOf(ViewState& view, Label label) {
  return label == Label::readout ? view.readoutText : view.secondReadoutText;
}

}  // namespace

void showLabel(ViewState& view, Label label, std::string text, uint32_t now) {
  textOf(view, label) = std::move(text);
  setFeedbackSlot(view, -1, label == Label::message, now);
}

void expireLabel(ViewState& view, Label label) {
  expireFeedbackSlot(view, label == Label::message);
}

void hideLabel(ViewState& view, Label label) {
  expireLabel(view, label);
  slot(view, label).active = false;
}

bool labelShown(const ViewState& view, Label label) {
  return view.readoutSlots[static_cast<int>(label)].active;
}

const std::string& labelText(const ViewState& view, Label label) {
  return label == Label::readout ? view.readoutText : view.secondReadoutText;
}

std::string rulerLengthText(double points) {
  const int32_t u = getRulerUnits();
  const bool fine =
      u == unit::kInches || u == unit::kCentimeters || (u >= unit::kFeetInches && u <= unit::kFeet);
  char text[256];
  QXDM::formatValueWithUnits(static_cast<double>(static_cast<float>(points)), text, sizeof text, u,
                             fine ? 4 : 3, true);
  return text;
}

}  // namespace qxshared
