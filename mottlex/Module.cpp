// The composition root of Mottlex: the list of the module's parts, in install order.
#include "mottlex/shell/MottlexParts.h"
#include "mottlex/commands/TextureCommands.h"
#include "mottlex/library/LibraryInstall.h"

namespace mottlex {

const std::vector<InstallPart>& mottlexParts() {
  static const std::vector<InstallPart> parts = {installTextureCommands, installTextureLibrary};
  return parts;
}

}  // namespace mottlex
