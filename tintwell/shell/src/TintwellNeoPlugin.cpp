#include "tintwell/shell/TintwellNeoPlugin.h"

#include <cstring>

#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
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
          .aboutText = "TintwellNeo...",
          .learnText = "Learn TintwellNeo...",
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

TintwellNeoPlugin::TintwellNeoPlugin(HostPluginRef plugin) : ProductShell(plugin, productRows()) {
  context.self = plugin;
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
  if (sAIPreference != nullptr) prefs.read(*sAIPreference);
  setPanelBanners(prefs.panelBanners != 0);
  context.stickyAutoRasterize = prefs.stickyAutoRasterize != 0;
}

HostErr TintwellNeoPlugin::stopping() {
  return sAIPreference != nullptr ? prefs.write(*sAIPreference) : 0;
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
