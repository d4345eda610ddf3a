#include "mottlex/library/LibraryInstall.h"

#include "mottlex/library/TextureImage.h"
#include "mottlex/library/TextureLibraryLoad.h"
#include "plugin_base/DialogManagerSeam.h"
#include "products/shared/artkit/PngiResources.h"

namespace mottlex {

void loadLibraryAtStartup(MottlexPlugin& plugin) {
  TextureLibraryState& library = textureLibrary();
  writeNoiseTexture(library);
  if (!plugin.prefs.sampleTexturesWritten) {
    HostPluginRef ref = plugin.pluginRef;
    plugin.prefs.sampleTexturesWritten =
        writeSampleTextures([ref](int32_t id, const uint8_t*& bytes, uint32_t& size) {
          return qxartkit::loadPNGIResource(ref, id, bytes, size);
        });
  }
  if (loadTextureLibrary(library) > 0) pbdm::errorAlert(kUnreadableTexturesAlert);
  removeOrphanTextureMetadata(library);
  const int32_t found = findLibraryTextureByName(library, plugin.prefs.currentTexture.data());
  library.currentIndex = library.entries.empty() ? -1 : (found < 0 ? 0 : found);
  if (library.currentIndex < 0) return;
  const TextureLibraryEntry& entry = *library.entries[static_cast<size_t>(library.currentIndex)];
  library.currentDigest = entry.digest;
  library.currentName = entry.name;
}

void installTextureLibrary(MottlexPlugin& plugin) {
  plugin.hooks.loadTextureLibrary = [&plugin] { loadLibraryAtStartup(plugin); };
  // The library lives from the start-up load to the shut-down: its entries hold the
  // host's file paths, which go with the host.
  plugin.hooks.flushTextureLibrary = [] {
    TextureLibraryState& library = textureLibrary();
    flushTextureLibrary(library);
    library.recentlyUsed.clear();
    library.entries.clear();
    library.currentIndex = -1;
  };
  // An import, the folder picker or a library dialog (Manage Textures, packaging, the
  // conversion of raster art) is running: a refresh asked for meanwhile waits for its end.
  plugin.hooks.libraryBusy = [] {
    const TextureLibraryState& library = textureLibrary();
    return library.libraryBusy || library.importRunning || library.folderPickerOpen;
  };
  plugin.hooks.refreshTextureLibrary = [&plugin] {
    plugin.libraryRefreshPending = false;
    if (plugin.panel(PanelId::Texture).dialog == nullptr) return;
    if (reloadTextureLibrary(textureLibrary()) > 0) pbdm::errorAlert(kUnreadableTexturesAlert);
  };
}

}  // namespace mottlex
