// The catalogue of the live effects the Parameter Editor edits: for each known effect its
// registered name, the name shown to the user and one entry per editable parameter (its
// dictionary key, value type, unit, range, scaling, control and choice names). The keys,
// types and ranges of the rows of the host's effects and of the suite's other products
// are the contract with their parameter dictionaries.
//
// Built once each time the host runs (when every plug-in has started) into a list the
// module keeps; an effect whose registered name is in no row cannot be edited.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostTypes.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

// How a parameter is stored in the dictionary (EffectParamInfo::valueType).
namespace paramtype {
inline constexpr int32_t kBoolean = 0, kReal = 1, kRealChoice = 2, kInteger = 3, kEnumeration = 4,
                         kColour = 5, kText = 6;
}
// How a number is shown (EffectParamInfo::unit).
namespace paramunit {
inline constexpr int32_t kNone = 0, kDistance = 1, kPercent = 2, kAngle = 3;
}
// The control that edits the value (EffectParamInfo::controlKind).
namespace paramcontrol {
inline constexpr int32_t kNumberField = 0, kNumberFieldWithSuffix = 1, kPopupList = 2,
                         kRadioPair = 3, kColourSwatch = 4, kReferencePoint = 5;
}

// One instance of a known effect in the targets: the effect, the art and how many times
// the effect stands in that art's style.
struct EffectInstanceRef {
  HostLiveEffectHandle effect = nullptr;
  HostArtHandle art = nullptr;
  int32_t count = 0;
};

// One row. In EffectParamInfo, `secondFactor` is the step factor of a choice stored as a
// real, `choiceNames` the names of the choices, `choiceValues` and `choiceValues2` the
// position of each stored value and the stored value of each position (both empty: the
// stored value is the position), `furtherList` the widths of a two-choice entry's names
// (the panel's) and `suffixFlag` marks a count per unit of length.
struct EffectCatalogueEntry {
  std::string effectName;  // registered with the host; the lookup key
  std::string displayName;
  std::vector<EffectParamInfo> params;
  // Empty in the catalogue; the Parameter Editor fills its own copy of a row.
  std::vector<EffectInstanceRef> instances;
};

// Appends every row in catalogue order (the list is not emptied first).
void buildEffectCatalogue(std::vector<EffectCatalogueEntry>& catalogue);
// The first row whose effect name equals `effectName` byte for byte; null when none.
const EffectCatalogueEntry* findCatalogueEntry(const std::vector<EffectCatalogueEntry>& catalogue,
                                               std::string_view effectName);

// Shown and stored values of a number or choice. A length is shown times the document
// scale factor and a count per length divided by it; `displayFactor` scales the shown
// value (truncated to a whole factor for integers and enumerations, at least 1); a choice
// stored as a real is stored as its position times the step factor.
double shownValueOf(const EffectParamInfo& info, double stored, double documentScale);
double storedValueOf(const EffectParamInfo& info, double shown, double documentScale);
double storedChoiceOf(const EffectParamInfo& info, int32_t position);
// What is written under the alternate key together with a real stored under the key.
double alternateValueOf(const EffectParamInfo& info, double stored);

// The catalogue as a part of the module: built by the shell's hook when every plug-in has
// started; catalogue() is the module's list (empty before).
void installEffectCatalogue(PartContext& context);
const std::vector<EffectCatalogueEntry>& effectCatalogue();

}  // namespace vestora
