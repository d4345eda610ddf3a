#include "tintwell/shell/TintwellNeoPlugin.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
#include "host/Notifiers.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/BinaryStream.h"

const HostMdMemorySuite* sTintwellMdMemory = nullptr;

namespace tintwell {

namespace {

// The host's colour models as it reports them, in DocumentColorModel's order.
constexpr int16_t kHostColorModels = 3;

// The product's rows for the shell; its notifiers are owned by this name.
pluginbase::ProductRows productRows() {
  return {.about = {"TintwellNeo", "1.0.0", "tnsd5:2b0c6f1e-8d4a-4f51-9a57-3c1e7d9b6a20",
                    "https://www.brivelgraphics.com/learn/"
                    "2b0c6f1e-8d4a-4f51-9a57-3c1e7d9b6a20"},
          .effectCategory = "Tintwell",
          .notifierOwner = "TintwellPlugin",
          .aboutKey = "TintwellNeo About Menu Item",
          .learnKey = "TintwellNeo Learn Menu Item",
          .aboutText = "Tintwell...",
          .learnText = "Learn Tintwell...",
          .learnPage =
              "https://www.brivelgraphics.com/learn/"
              "2b0c6f1e-8d4a-4f51-9a57-3c1e7d9b6a20"};
}

template <class Handle>
SAdjustmentCore* findBy(const AdjusterTable& table, Handle handle,
                        Handle (SAdjustmentCore::*of)() const) {
  if (handle == nullptr) return nullptr;
  for (SAdjustmentCore* a : table)
    if (a != nullptr && (a->*of)() == handle) return a;
  return nullptr;
}

}  // namespace

namespace {

// The product's notifiers in registration order; all but the all-plug-ins-started one
// are owned by the product's owner name.
constexpr const char* kNotifierTypes[] = {
    host::notifier::kDocumentOpened,
    host::notifier::kDocumentClosed,
    host::notifier::kDocumentChanged,
    host::notifier::kDocumentViewChanged,
    host::notifier::kDocumentViewStyleActiveViewChanged,
    host::notifier::kArtSelectionChanged,
    host::notifier::kArtPropertiesChanged,
    host::notifier::kUIBrightnessChanged,
    host::notifier::kLayerSet,
    host::notifier::kCommandAfterUndo,
    host::notifier::kCommandAfterRedo,
    host::notifier::kCommandAfterSelectAll,
    pluginbase::suitenotifier::kShowAllPanels,
    host::notifier::kAllPlugInsStarted,
    host::notifier::kCommandBeforeExpandStyle,
    host::notifier::kCommandAfterExpandStyle,
    host::notifier::kCommandAfterColorModeCMYK,
    host::notifier::kCommandAfterColorModeRGB,
    host::notifier::kApplicationShutdown,
    host::notifier::kDocumentScaleConverted,
    pluginbase::suitenotifier::kWarningShown,
};
constexpr const char* kAllPluginsStartedOwner = "TintwellNeoPlugin";

// The two Swap Fill and Stroke items of the objects' context menu: enabled by the host
// with selected art.
constexpr int32_t kSwapSelectedMask = 2;

}  // namespace

TintwellNeoPlugin::TintwellNeoPlugin(HostPluginRef plugin, AdjusterInstaller install)
    : ProductShell(plugin, productRows()), install_(std::move(install)) {
  std::snprintf(pluginName, sizeof pluginName, "%s", "Tintwell");
  context.self = plugin;
  for (const char* type : kNotifierTypes) {
    pluginbase::NotifierRow row{.type = type};
    if (std::strcmp(type, host::notifier::kAllPlugInsStarted) == 0)
      row.owner = kAllPluginsStartedOwner;
    notifierRows.push_back(std::move(row));
  }
  for (const auto& [key, text] :
       {std::pair{"Tintwell SwapFillStroke", "Swap &Fill and Stroke"},
        std::pair{"Tintwell SwapFillStrokeEffects", "Swa&p Fill and Stroke with Effects"}}) {
    pluginbase::MenuRow row{.group = "Objects Paths Popup", .key = key, .text = text};
    row.autoEnable = pluginbase::MenuRow::AutoEnable{.selected = kSwapSelectedMask};
    menuRows.push_back(std::move(row));
  }
  if (install_) install_(*this);
}

TintwellNeoPlugin::~TintwellNeoPlugin() = default;

bool TintwellNeoPlugin::addAdjusterPair(std::unique_ptr<SAdjustmentCore> dialog,
                                        std::unique_ptr<SAdjustmentCore> render) {
  if (!dialog || !render) return false;
  const int32_t index = dialog->effectIndex();
  if (index < 0 || index >= kAdjusterCount || index != render->effectIndex() ||
      dialogAdjusters[index] != nullptr)
    return false;
  dialogAdjusters[index] = dialog.get();
  renderAdjusters[index] = render.get();
  owned_.push_back(std::move(dialog));
  owned_.push_back(std::move(render));
  return true;
}

SAdjustmentCore* TintwellNeoPlugin::byFilter(const AdjusterTable& table, HostFilter filter) {
  return findBy(table, filter, &SAdjustmentCore::filterHandle);
}

SAdjustmentCore* TintwellNeoPlugin::byEffect(const AdjusterTable& table,
                                             HostLiveEffectHandle effect) {
  return findBy(table, effect, &SAdjustmentCore::liveEffectHandle);
}

void TintwellNeoPlugin::refreshDocumentColorModel() {
  int16_t model = -1;
  if (sAIDocument == nullptr || sAIDocument->GetDocumentColorModel(&model) != 0) return;
  if (model >= 0 && model < kHostColorModels)
    context.documentColorModel = static_cast<DocumentColorModel>(model);
}

void TintwellNeoPlugin::beforeRegistration() {
  suspended = false;
  if (sAIPreference != nullptr) prefs.read(*sAIPreference);
  setPanelBanners(prefs.panelBanners != 0);
  context.stickyAutoRasterize = prefs.stickyAutoRasterize != 0;
  registerAdjusters();
}

void TintwellNeoPlugin::registerAdjusters() {
  // A registration the host refuses leaves that adjuster out; the others go on.
  for (SAdjustmentCore* a : dialogAdjusters)
    if (a != nullptr && !suspended) static_cast<void>(a->registerFilter());
  for (SAdjustmentCore* a : dialogAdjusters)
    if (a != nullptr && !suspended) static_cast<void>(a->registerLiveEffect());
  for (size_t i = 0; i < dialogAdjusters.size(); ++i)
    if (dialogAdjusters[i] != nullptr && renderAdjusters[i] != nullptr)
      renderAdjusters[i]->takeHandles(*dialogAdjusters[i]);
}

HostErr TintwellNeoPlugin::stopping() {
  const HostErr written = sAIPreference != nullptr ? prefs.write(*sAIPreference) : 0;
  for (size_t i = 0; i < dialogAdjusters.size(); ++i) {
    if (renderAdjusters[i] != nullptr) renderAdjusters[i]->releaseResources();
    if (dialogAdjusters[i] != nullptr) dialogAdjusters[i]->releaseResources();
  }
  return written;
}

void TintwellNeoPlugin::reloaded() {
  // Rebuilt by construction rather than re-stamped in place: the old instances hand
  // their handles over and are destroyed after the new ones exist.
  const AdjusterTable oldDialogs = dialogAdjusters;
  const AdjusterTable oldRenders = renderAdjusters;
  std::vector<std::unique_ptr<SAdjustmentCore>> old = std::move(owned_);
  owned_.clear();
  dialogAdjusters = {};
  renderAdjusters = {};
  if (install_) install_(*this);
  for (size_t i = 0; i < dialogAdjusters.size(); ++i) {
    if (dialogAdjusters[i] != nullptr && oldDialogs[i] != nullptr)
      dialogAdjusters[i]->takeHandles(*oldDialogs[i]);
    if (renderAdjusters[i] != nullptr && oldRenders[i] != nullptr)
      renderAdjusters[i]->takeHandles(*oldRenders[i]);
  }
  old.clear();
  context.run = RunFlags{};
  context.gradientCache.clear();
  context.defaultOptionsStale = true;
}

// ---------------------------------------------------------------- messages

HostErr TintwellNeoPlugin::message(const char* caller, const char* selector,
                                   HostMessageData* message) {
  // The framework tells a filter run from a live-effect run by the caller of the last
  // adjustment message; other callers leave it as it was.
  if (caller != nullptr && std::strcmp(caller, hostmsg::kFilter) == 0)
    context.run.runningAsFilter = true;
  else if (caller != nullptr && std::strcmp(caller, hostmsg::kLiveEffect) == 0)
    context.run.runningAsFilter = false;
  return ProductShell::message(caller, selector, message);
}

namespace {
TintwellNeoPlugin* gTintwell = nullptr;
}  // namespace

void TintwellNeoPlugin::setGlobal(Plugin* plugin) {
  gPlugin = plugin;
  gTintwell = static_cast<TintwellNeoPlugin*>(plugin);
}

TintwellNeoPlugin* plugin() { return gTintwell; }

namespace {

// Reads the filter's parameter block into the adjuster in its stream form; a block that
// cannot be sized or locked is left unread.
void readParameterBlock(SAdjustmentCore& adjuster, HostMdMemoryHandle block) {
  size_t size = 0;
  if (block == nullptr || sTintwellMdMemory == nullptr ||
      sTintwellMdMemory->MdMemoryGetSize(block, &size) != 0 || size == 0)
    return;
  void* memory = nullptr;
  if (sTintwellMdMemory->MdMemoryLock(block, &memory) != 0 || memory == nullptr) return;
  qxartkit::PMemory stream;
  stream.attach(memory, size);
  adjuster.readStream(stream);
  sTintwellMdMemory->MdMemoryUnLock(block);
  adjuster.validateParameters();
}

}  // namespace

HostErr TintwellNeoPlugin::goFilter(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostFilterMessage*>(message);
  SAdjustmentCore* adjuster = byFilter(dialogAdjusters, m.filter);
  if (adjuster == nullptr) return 0;
  context.run.adjusterDialogRunning = 0;
  refreshDocumentColorModel();
  adjuster->parametersChanged(true);
  if (adjuster->dialogLayoutId() > 0) readParameterBlock(*adjuster, m.parameters);
  if (byFilter(renderAdjusters, m.filter) == nullptr) return 0;
  adjuster->beginGo();
  HostArtSet set = nullptr;
  if (sAIArtSet == nullptr || sAIArtSet->NewArtSet(&set) != 0) return 0;
  if (sAIArtSet->SelectedArtSet(set) == 0) static_cast<void>(adjuster->adjustArtSet(set));
  sAIArtSet->DisposeArtSet(&set);
  return 0;
}

HostErr TintwellNeoPlugin::goLiveEffect(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectGoMessage*>(message);
  SAdjustmentCore* adjuster = byEffect(renderAdjusters, m.effect);
  if (adjuster == nullptr) return 0;
  refreshDocumentColorModel();
  adjuster->parametersChanged(true);
  if (adjuster->dialogLayoutId() > 0 &&
      (m.parameters == nullptr || adjuster->readDictionary(m.parameters) != 0 ||
       adjuster->validateParameters() != 0))
    return hosterr::kBadParameter;
  adjuster->beginGo();
  // The art may be replaced; the outcome of the walk is not the message's.
  static_cast<void>(adjuster->adjustArtTree(&m));
  return 0;
}

HostErr TintwellNeoPlugin::interpolateLiveEffectParameters(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectInterpParamMessage*>(message);
  SAdjustmentCore* adjuster = byEffect(dialogAdjusters, m.effect);
  return adjuster != nullptr ? adjuster->interpolateParameters(&m) : 0;
}

HostErr TintwellNeoPlugin::convertLiveEffectColorSpace(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectConvertColorMessage*>(message);
  SAdjustmentCore* adjuster = byEffect(dialogAdjusters, m.effect);
  return adjuster != nullptr ? adjuster->convertColorSpace(m.parameters, m.colorSpace) : 0;
}

// No adjustment parameter scales with the art.
HostErr TintwellNeoPlugin::scaleLiveEffectParameters(HostMessageData*) { return 0; }

}  // namespace tintwell
