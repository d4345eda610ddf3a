// The composition root of Mottlex: the list of the module's parts, in install order.
#include "mottlex/shell/MottlexParts.h"
#include "mottlex/commands/TextureCommands.h"

namespace mottlex {

const std::vector<InstallPart>& mottlexParts() {
  static const std::vector<InstallPart> parts = {installTextureCommands};
  return parts;
}

}  // namespace mottlex
