// The factories of the built-in ADM item types and their registration.
#pragma once

#include "QXDM/ItemTypes.h"

namespace QXDM {

// Inserts every built-in item type into the registry (names already present keep theirs).
void registerBuiltinItemTypes();

// The factories, each with the registry's factory signature.
ItemFactoryFunction newButtonItem;
ItemFactoryFunction newToggleButtonItem;
ItemFactoryFunction newUserTypeItem;
ItemFactoryFunction newLabelItem;
ItemFactoryFunction newEditTextItem;
ItemFactoryFunction newFrameItem;
ItemFactoryFunction newSliderItem;
ItemFactoryFunction newListBoxItem;
ItemFactoryFunction newPopupListItem;
ItemFactoryFunction newPopupMenuItem;
ItemFactoryFunction newItemGroupItem;

}  // namespace QXDM
