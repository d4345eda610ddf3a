// The composition root of Mottlex: the list of the module's parts, in install order.
#include "mottlex/shell/MottlexParts.h"
#include "mottlex/brush_panels/BrushPanels.h"
#include "mottlex/brushes/OpacityBrushTool.h"
#include "mottlex/brushes/TextureBrushTool.h"
#include "mottlex/commands/TextureCommands.h"
#include "mottlex/convert/ConvertRaster.h"
#include "mottlex/effect/InstallTextureEffect.h"
#include "mottlex/findreplace/FindReplaceDialog.h"
#include "mottlex/import/ImportInstall.h"
#include "mottlex/library/LibraryInstall.h"
#include "mottlex/manager/ManagerDialog.h"
#include "mottlex/package/PackageInstall.h"
#include "mottlex/panel/TexturePanel.h"
#include "mottlex/tool/TextureTool.h"

namespace mottlex {

// The list is a function-local static, built on the first call and then handed out by reference,
// so callers share one vector. Its order matters: installBrushPanels wraps the tool-row handlers
// and the selectionChanged hook it finds when it runs, so it stands after both brush installers.
// An installer that assigned those handlers later would drop the panels' updates.
const std::vector<InstallPart>& mottlexParts() {
  static const std::vector<InstallPart> parts = {
      installTextureCommands, installTextureLibrary, installTexturePanel,     installTextureEffect,
      installTextureImport,   installTexturePackage, installRasterConversion, installFindReplace,
      installTextureManager,  installTextureBrush,   installOpacityBrush,     installBrushPanels,
      installTextureTool};
  return parts;
}

}  // namespace mottlex
