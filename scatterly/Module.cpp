// The composition root of the module: what each part gives the plug-in object's hooks.
// Adding a part to Scatterly is one line in kParts.
#include <iterator>

#include "scatterly/Scatterly.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/engine/StackingShuffle.h"
#include "scatterly/playback/ApplySettings.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly {

namespace {

using PartInstall = void (*)(ScatterlyPlugin&);

// The module's generators: the plug-in's Twister (seeded from the plug-in's first JKISS
// step), the Gaussian Twister at its default seed and the shuffle's own Twister.
struct Generators {
  GaussianSource gaussian;
  RandomDraws draws{gaussian};
  SeedGenerator seeds;
  ShuffleGenerator shuffle{kDefaultEngineSeed};
};

Generators& generators() {
  static Generators g;
  return g;
}

// The LastUsed files of the panel's record and the nine remembered ones.
void installLastUsedFiles(ScatterlyPlugin& p) {
  p.hooks.loadLastUsed = [](KindSettings& record, const std::string& name) {
    static_cast<void>(loadLastUsedSettings(record, name));
  };
  p.hooks.saveLastUsed = saveLastUsedSettings;
}

// The engine's generators start from the plug-in's seed source; the playback draws from
// them and hands the seed source's state back to the plug-in object.
void installPlayback(ScatterlyPlugin& p) {
  Generators& g = generators();
  g.draws.reseed(p.firstEngineSeed);
  p.hooks.applySettings = [&p, &g](int32_t kind, const std::string& name, bool ignoreGrouping,
                                   bool textAsCharacters) {
    g.seeds.setState({p.kissState.x, p.kissState.y, p.kissState.z, p.kissState.c});
    PlaybackContext context{g.draws,         g.seeds,
                            g.shuffle,       p.preferences.textAsCharacters,
                            p.documentScale, p.docColorModel};
    const bool played = applySettingsAction(context, kind, name, ignoreGrouping, textAsCharacters);
    const SeedState& s = g.seeds.state();
    p.kissState = {s.x, s.y, s.z, s.c};
    return played;
  };
}

constexpr PartInstall kParts[] = {installLastUsedFiles, installPlayback};

}  // namespace

void installParts(ScatterlyPlugin& plugin) {
  for (PartInstall install : kParts) install(plugin);
}

}  // namespace scatterly
