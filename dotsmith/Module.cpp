// The composition root of Dotsmith: the list of the module's parts, in install order.
#include "dotsmith/dialogs/SymbolVariantsCommand.h"
#include "dotsmith/effects/StippleEffect.h"
#include "dotsmith/effects/SymbolStippleEffect.h"
#include "dotsmith/shell/DotsmithParts.h"

namespace dotsmith {

const std::vector<InstallPart>& dotsmithParts() {
  static const std::vector<InstallPart> parts = {installStippleEffect, installSymbolStippleEffect,
                                                 installSymbolVariantsCommand};
  return parts;
}

}  // namespace dotsmith
