// The composition root of the module: what each part gives the plug-in object's hooks.
// Adding a part to Scatterly is one line in kParts.
#include <iterator>

#include "scatterly/Scatterly.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly {

namespace {

using PartInstall = void (*)(ScatterlyPlugin&);

// The LastUsed files of the panel's record and the nine remembered ones.
void installLastUsedFiles(ScatterlyPlugin& p) {
  p.hooks.loadLastUsed = [](KindSettings& record, const std::string& name) {
    static_cast<void>(loadLastUsedSettings(record, name));
  };
  p.hooks.saveLastUsed = saveLastUsedSettings;
}

constexpr PartInstall kParts[] = {installLastUsedFiles};

}  // namespace

void installParts(ScatterlyPlugin& plugin) {
  for (PartInstall install : kParts) install(plugin);
}

}  // namespace scatterly
