// The composition root of Dotsmith: the list of the module's parts, in install order.
#include "dotsmith/effects/StippleEffect.h"
#include "dotsmith/effects/SymbolStippleEffect.h"
#include "dotsmith/shell/DotsmithParts.h"

namespace dotsmith {

const std::vector<InstallPart>& dotsmithParts() {
  static const std::vector<InstallPart> parts = {installStippleEffect, installSymbolStippleEffect};
  return parts;
}

}  // namespace dotsmith
