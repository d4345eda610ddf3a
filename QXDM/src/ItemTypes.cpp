// The item-type registry.
#include "QXDM/ItemTypes.h"

#include "QXDM/Item.h"
#include "QXDM/ItemFactories.h"

namespace QXDM {

// Keeps the map from type names to factories and builds items by name through it. The map is
// created on first use, so a static initializer in any source can register a type, whatever the
// order in which sources are initialized.
std::map<std::string, ItemFactory>& itemTypeRegistry() {
  static std::map<std::string, ItemFactory> registry;
  return registry;
}

namespace {
// The built-in types are in the registry before any dialog exists.
const bool builtinsRegistered = (registerBuiltinItemTypes(), true);
}  // namespace

void registerItemType(const char* typeName, ItemFactory factory) {
  if (!typeName || !factory) return;
  // emplace() leaves an existing name alone: the first registration wins.
  itemTypeRegistry().emplace(typeName, factory);
}

CoADMItem* createItemByType(CoADMDialog* dialog, int32_t itemID, const char* typeName,
                            const RECT& bounds, ADMItemInitProc initProc, intptr_t userData,
                            int32_t options) {
  if (!typeName) return nullptr;
  auto& registry = itemTypeRegistry();
  auto it = registry.find(typeName);
  if (it == registry.end()) return nullptr;
  try {
    return it->second(dialog, nullptr, itemID, typeName, bounds, initProc, userData, options);
  } catch (...) {
    // A factory that throws looks to the caller like an unknown type name.
    return nullptr;
  }
}

}  // namespace QXDM
