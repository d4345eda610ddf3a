// The item-type registry: ADM item type names mapped to the factories that build them.
#pragma once

#include <map>
#include <string>

#include "QXDM/ADMProcs.h"

namespace QXDM {

class CoADMItem;

// (dialog, reserved (null), item id, type name, bounds in device pixels, init procedure,
// user data, options) -> the new item; may throw.
using ItemFactoryFunction = CoADMItem*(CoADMDialog* dialog, void* reserved, int32_t itemID,
                                       const char* typeName, const RECT& bounds,
                                       ADMItemInitProc initProc, intptr_t userData,
                                       int32_t options);
using ItemFactory = ItemFactoryFunction*;

std::map<std::string, ItemFactory>& itemTypeRegistry();
// Inserts a type; a name already present keeps its first factory.
void registerItemType(const char* typeName, ItemFactory factory);
// The factory of the type name (exact match) run with these arguments; null for a name
// that is not registered or when the factory throws.
CoADMItem* createItemByType(CoADMDialog* dialog, int32_t itemID, const char* typeName,
                            const RECT& bounds, ADMItemInitProc initProc, intptr_t userData,
                            int32_t options);

}  // namespace QXDM
