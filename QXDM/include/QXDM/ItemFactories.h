// The factories of the built-in ADM item types and their registration.
#pragma once

#include "QXDM/ItemTypes.h"

namespace QXDM {

// Inserts every built-in item type into the registry (names already present keep theirs).
void registerBuiltinItemTypes();

CoADMItem* newButtonItem(CoADMDialog* dialog, void* reserved, int32_t itemID, const char* typeName,
                         const RECT& bounds, ADMItemInitProc initProc, intptr_t userData,
                         int32_t options);
CoADMItem* newToggleButtonItem(CoADMDialog* dialog, void* reserved, int32_t itemID,
                               const char* typeName, const RECT& bounds, ADMItemInitProc initProc,
                               intptr_t userData, int32_t options);
CoADMItem* newUserTypeItem(CoADMDialog* dialog, void* reserved, int32_t itemID,
                           const char* typeName, const RECT& bounds, ADMItemInitProc initProc,
                           intptr_t userData, int32_t options);
CoADMItem* newLabelItem(CoADMDialog* dialog, void* reserved, int32_t itemID, const char* typeName,
                        const RECT& bounds, ADMItemInitProc initProc, intptr_t userData,
                        int32_t options);
CoADMItem* newEditTextItem(CoADMDialog* dialog, void* reserved, int32_t itemID,
                           const char* typeName, const RECT& bounds, ADMItemInitProc initProc,
                           intptr_t userData, int32_t options);
CoADMItem* newFrameItem(CoADMDialog* dialog, void* reserved, int32_t itemID, const char* typeName,
                        const RECT& bounds, ADMItemInitProc initProc, intptr_t userData,
                        int32_t options);
CoADMItem* newSliderItem(CoADMDialog* dialog, void* reserved, int32_t itemID, const char* typeName,
                         const RECT& bounds, ADMItemInitProc initProc, intptr_t userData,
                         int32_t options);
CoADMItem* newListBoxItem(CoADMDialog* dialog, void* reserved, int32_t itemID, const char* typeName,
                          const RECT& bounds, ADMItemInitProc initProc, intptr_t userData,
                          int32_t options);
CoADMItem* newPopupListItem(CoADMDialog* dialog, void* reserved, int32_t itemID,
                            const char* typeName, const RECT& bounds, ADMItemInitProc initProc,
                            intptr_t userData, int32_t options);
CoADMItem* newPopupMenuItem(CoADMDialog* dialog, void* reserved, int32_t itemID,
                            const char* typeName, const RECT& bounds, ADMItemInitProc initProc,
                            intptr_t userData, int32_t options);
CoADMItem* newItemGroupItem(CoADMDialog* dialog, void* reserved, int32_t itemID,
                            const char* typeName, const RECT& bounds, ADMItemInitProc initProc,
                            intptr_t userData, int32_t options);

}  // namespace QXDM
