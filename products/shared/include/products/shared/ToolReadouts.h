// The two feedback labels an effect tool shows beside the cursor, kept in the view state:
// the readout of what a drag sets (slot 0, ViewState::readoutText) and a short message
// (slot 1, ViewState::secondReadoutText), each shown until its lifetime has passed; and
// lengths written in the ruler units for them.
#pragma once

#include <cstdint>
#include <string>

#include "products/shared/ViewState.h"

namespace qxshared {

enum class Label { readout = 0, message = 1 };

void showLabel(ViewState& view, Label label, std::string text, uint32_t now);
// Moves the label's time stamp back by its lifetime, so the next pass hides it.
void expireLabel(ViewState& view, Label label);
void hideLabel(ViewState& view, Label label);
bool labelShown(const ViewState& view, Label label);
const std::string& labelText(const ViewState& view, Label label);

// A length in points in the ruler units, with their suffix (4 decimals for inches,
// centimetres, feet and inches, metres, yards and feet; 3 otherwise).
std::string rulerLengthText(double points);

}  // namespace qxshared
