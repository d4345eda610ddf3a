// The plug-in object's life: its rows, its parts and their context, and Vestora's steps
// around the shell's start-up, shut-down and application start.
#include "vestora/shell/VestoraPlugin.h"

#include "QXDM/ADMSuites.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/shell/EffectRows.h"
#include "vestora/shell/EnvoyHandler.h"
#include "vestora/shell/ShellSuites.h"
#include "ShellTables_p.h"

namespace vestora {

namespace {

// The host's live effects whose handles the editors and the contour control need.
constexpr const char* kEditorEffectNames[8] = {
    "Adobe Drop Shadow", "Adobe Fuzzy Mask",   "Adobe Inner Glow",  "Adobe Outer Glow",
    "Adobe Transform",   "Adobe Free Distort", "Adobe Offset Path", "Adobe PSL Gaussian Blur",
};
constexpr const char* kCurvesEffectName = "Tintwell CS Curves";

pluginbase::ProductRows vestoraRows() {
  pluginbase::ProductRows rows;
  rows.about = vestoraAboutProduct();
  rows.effectCategory = kEffectCategory;
  rows.notifierOwner = kNotifierOwner;
  // The About and Learn items have no key of their own: theirs are made from the name.
  rows.aboutKey = "Vestora About Item";
  rows.learnKey = "Vestora Learn Item";
  rows.aboutText = "Vestora...";
  rows.learnText = "Learn Vestora...";
  // The product's learning page: the maker's address for it, followed by the page's id.
  rows.learnPage =
      "https://www.brivelgraphics.com/learn/vestora/c95ceca4-74fb-4a77-9b0f-9e09297e2cfc";
  rows.companionHandler = handleEnvoyMessage;
  return rows;
}

}  // namespace

const pluginbase::AboutProduct& vestoraAboutProduct() {
  static const pluginbase::AboutProduct kVestora{
      "Vestora", "4.1.0", "vesd2:53cc6b89-db0c-44ea-a0bd-e8014008bc9e",
      "https://www.brivelgraphics.com/products/9b3f4c1e-2a7d-4e58-b6c0-71d2e8a4f935"};
  return kVestora;
}

// ---------------------------------------------------------------- life

VestoraPlugin::VestoraPlugin(HostPluginRef plugin, std::span<const PartInstall> parts)
    : ProductShell(plugin, vestoraRows()), context{hooks, state, liveEffects} {
  context.react = [this](const char* type, NotifierReaction reaction) {
    pluginbase::NotifierRow* row = notifierRow(type);
    if (row == nullptr) {
      notifierRows.push_back({type, std::move(reaction)});
      return;
    }
    if (!row->react) {
      row->react = std::move(reaction);
      return;
    }
    row->react = [before = std::move(row->react),
                  after = std::move(reaction)](const HostNotifierMessage& m) {
      before(m);
      after(m);
    };
  };
  context.pluginRef = [this] { return pluginRef; };
  // Entries whose rows are not made (a part's own test) have no handles.
  auto made = [](const auto& rows, int32_t id) {
    return id >= 0 && static_cast<size_t>(id) < rows.size();
  };
  context.toolHandle = [this, made](ToolId t) {
    return made(tools, t) ? tool(t).handle : HostToolHandle{};
  };
  context.toolSelected = [this, made](ToolId t) { return made(tools, t) && toolSelected(t); };
  context.annotatorHandle = [this, made](AnnotatorId a) {
    return made(annotators, a) ? annotator(a).handle : HostAnnotatorHandle{};
  };
  context.panelDialog = [this, made](PanelId p) {
    return made(panels, p) ? panel(p).dialog : ADMDialogRef{};
  };
  context.applicationSuite = [this](pluginbase::ApplicationSuite s) { return applicationSuite(s); };
  context.editToolOptions = [this, made](ToolId t) {
    if (made(tools, t) && tool(t).handle != nullptr && tool(t).editOptions)
      static_cast<void>(tool(t).editOptions());
  };
  addRows();
  for (PartInstall install : parts) install(context);
  addEntryRows();
}

VestoraPlugin::~VestoraPlugin() {
  // What the parts own goes in reverse order of adding.
  while (!hooks.owned.empty()) hooks.owned.pop_back();
}

void VestoraPlugin::setGlobal(Plugin* plugin) { gPlugin = plugin; }

void VestoraPlugin::reloadFixup() { state.rerenderedArt.clear(); }

void VestoraPlugin::addRows() {
  addNotifierRows();
  addMenuRows();
}

void VestoraPlugin::addEntryRows() {
  for (size_t id = annotators.size(); id < hooks.annotators.size(); ++id)
    addAnnotatorRow(static_cast<AnnotatorId>(id));
  for (size_t id = tools.size(); id < hooks.tools.size(); ++id) addToolRow(static_cast<ToolId>(id));
  for (size_t id = panels.size(); id < hooks.panels.size(); ++id)
    addPanelRow(static_cast<PanelId>(id));
}

pluginbase::NotifierRow* VestoraPlugin::notifierRow(const char* type) {
  for (pluginbase::NotifierRow& row : notifierRows)
    if (pluginbase::sameName(row.type, type)) return &row;
  return nullptr;
}

void VestoraPlugin::listHooks(pluginbase::BindingCheck& check) {
  for (const PanelEntry& panel : hooks.panels)
    check.hooks(std::string("panel ") + panel.names.name, panel.hooks);
  for (const ToolEntry& tool : hooks.tools)
    check.hooks(std::string("tool ") + tool.names.name, tool.hooks);
  check.hooks("offsetGradients", hooks.offsetGradients);
  check.hooks("mainPanel", hooks.mainPanel);
  check.hooks("files", hooks.files);
  check.hooks("preferences", hooks.preferences);
}

void VestoraPlugin::beforeRegistration() {
  state.view.decimalSeparator = decimalSeparator();
  if (hooks.files.readPreferences) hooks.files.readPreferences();
  // The panels made below read the banner setting.
  if (hooks.preferences.panelBanners) state.showPanelBanners = hooks.preferences.panelBanners();
  setPanelBanners(state.showPanelBanners);
  // A panel whose part is not in the module has no build entry and is not made.
  for (size_t i = 0; i < panels.size(); ++i) panels[i].build = hooks.panels[i].hooks.build;
}

void VestoraPlugin::afterRegistration() {
  state.editorEffectHandles.fill(nullptr);
  state.curvesEffectHandle = nullptr;
  if (hooks.files.loadFavoritesAndContourPresets) hooks.files.loadFavoritesAndContourPresets();
  for (const auto& started : hooks.started) started();
}

void VestoraPlugin::restoreToolGuides() {
  if (!holdsToolGuides) return;
  holdsToolGuides = false;
  if (sAIPreference != nullptr)
    sAIPreference->PutBooleanPreference(nullptr, "smartGuides/showToolGuides",
                                        showToolGuidesBefore);
}

HostErr VestoraPlugin::stopping() {
  // Shut down with the Vestora tool out: the host's tool guides go back as they were.
  restoreToolGuides();
  if (hooks.files.writePreferences) hooks.files.writePreferences();
  // A favourites or presets file that could not be saved is lost work: besides its alert,
  // the shut-down answers it.
  const bool saved =
      !hooks.files.saveFavoritesAndContourPresets || hooks.files.saveFavoritesAndContourPresets();
  for (auto it = hooks.stopping.rbegin(); it != hooks.stopping.rend(); ++it) (*it)();
  return saved ? 0 : hosterr::kFileError;
}

void VestoraPlugin::panelsDestroyed() {
  // What the parts own outlives their panels; it goes in reverse order of adding.
  while (!hooks.owned.empty()) hooks.owned.pop_back();
  releaseScratchBlock(state.view);
  sAIArtConverter = nullptr;
}

void VestoraPlugin::applicationStarted() {
  // The host's effects that the editors and the contour control work with.
  int32_t count = 0;
  if (sAILiveEffect != nullptr && sAILiveEffect->CountLiveEffects(&count) == 0) {
    for (size_t kind = 0; kind < state.editorEffectHandles.size(); ++kind)
      state.editorEffectHandles[kind] = findLiveEffect(kEditorEffectNames[kind]);
    state.curvesEffectHandle = findLiveEffect(kCurvesEffectName);
  }
  // Without the host's art converter, Block Shadow outlines strokes with its own geometry.
  sAIArtConverter = static_cast<const HostArtConverterSuite*>(
      applicationSuite(pluginbase::ApplicationSuite::ArtConverter));
  int32_t major = 0, minor = 0;
  if (sAIRuntime != nullptr && sAIRuntime->GetAppMajorVersion(&major) == 0 &&
      sAIRuntime->GetAppMinorVersion(&minor) == 0)
    state.view.usesNewerViewSuites = qxshared::hostUsesNewerViewSuites(major, minor);
}

}  // namespace vestora
