// Units and fonts the clean-ups and their dialogs share: the ruler's unit code, a numeric
// item set up in it, and an installed font found by its full name.
#pragma once

#include <string>

#include "QXDM/ADMSuites.h"
#include "host/FontSuites.h"
#include "products/shared/ViewState.h"
#include "products/shared/artkit/ItemUnits.h"

namespace pathmend {

extern const HostFontSuite* sAIFont;

// The dialog manager's unit code of the document's ruler (the application's "rulerType"
// without a document).
inline int32_t getRulerUnitsCodePM() { return qxshared::getRulerUnits(); }
// The item's unit, its nudge steps (the user's, from Pathmend's preferences) and decimals.
inline void setUnitsAndIncrements(ADMItemRef item) {
  qxartkit::applyRulerUnitsToItem(item, "Pathmend");
}

// The font's full name; empty when the host cannot give it.
std::u16string fullNameOf(HostFontKey font);
// The first installed font whose full name is `name`, unless the host says it is missing;
// otherwise the font the host gives for no name.
HostFontKey findFontByName(const std::u16string& name);

}  // namespace pathmend
