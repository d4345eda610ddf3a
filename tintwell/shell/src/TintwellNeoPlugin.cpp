#include "tintwell/shell/TintwellNeoPlugin.h"

#include "tintwell/shell/BuiltInPresets.h"
#include "tintwell/shell/CoreWarning.h"
#include "tintwell/shell/StyleEffects.h"
#include "tintwell/shell/TintwellCompanion.h"
#include "tintwell/shell/ViewEdges.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
#include "host/Notifiers.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/ArtContents.h"
#include "products/shared/artkit/BinaryStream.h"

const HostMdMemorySuite* sTintwellMdMemory = nullptr;
const HostSmoothShadingStyleSuite* sTintwellSmoothShading = nullptr;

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
              "2b0c6f1e-8d4a-4f51-9a57-3c1e7d9b6a20",
          .companionHandler = onEnvoyMessage};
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

// The panel: dialog 16001 hosted by the host's panel system, its icons without and with
// banners.
constexpr int32_t kPanelDialog = 16001;
constexpr int32_t kPanelOptions = 3;
constexpr int32_t kPlainIcon = 8110, kBannerIcon = 8610;

// What the companion application hears when Swap Fill and Stroke is used, and with Effects.
constexpr const char* kSwapTopic = "tnsd5:5d0c3a52-7e6b-4b8f-a1d2-93c4e8f07b16";
constexpr const char* kSwapEffectsTopic = "tnsd5:a83f1e47-2c59-4d06-b7e8-0f6d41c9a25e";

// The two Swap Fill and Stroke items of the objects' context menu: enabled by the host
// while a path is selected (the host's criterion is a bit per art type).
constexpr int32_t kSwapSelectedMask = 1 << hostart::kPath;

}  // namespace

TintwellNeoPlugin::TintwellNeoPlugin(HostPluginRef plugin, AdjusterInstaller install)
    : ProductShell(plugin, productRows()),
      selectCommands(makeSelectCommands(context)),
      install_(std::move(install)) {
  std::snprintf(pluginName, sizeof pluginName, "%s", "Tintwell");
  context.self = plugin;
  for (const char* type : kNotifierTypes) {
    pluginbase::NotifierRow row{.type = type};
    if (std::strcmp(type, host::notifier::kAllPlugInsStarted) == 0)
      row.owner = kAllPluginsStartedOwner;
    // Another product of the suite announced the core-missing warning (this one's own
    // announcement is not counted).
    if (std::strcmp(type, pluginbase::suitenotifier::kWarningShown) == 0)
      row.react = [this](const HostNotifierMessage&) {
        if (!announcingWarning_) warningShownElsewhere = true;
      };
    for (const char* scaled : {host::notifier::kDocumentOpened, host::notifier::kDocumentChanged})
      if (std::strcmp(type, scaled) == 0)
        row.react = [this](const HostNotifierMessage&) {
          if (!suspended) refreshDocumentScale();
        };
    if (std::strcmp(type, host::notifier::kDocumentScaleConverted) == 0)
      row.react = [this](const HostNotifierMessage&) {
        if (suspended) return;
        refreshDocumentScale();
        rerenderHalftoneArt();
      };
    // The panel hears every notification after the product's own reaction.
    row.react = [this, own = std::move(row.react), type](const HostNotifierMessage& m) {
      if (own) own(m);
      if (!suspended && panelHooks.notified) panelHooks.notified(type, m);
    };
    notifierRows.push_back(std::move(row));
  }
  // The panel's builder comes with the panel; until then the row makes no panel.
  panels.push_back({{"Tintwell", kPanelDialog, kPanelOptions, kBannerIcon, kPlainIcon,
                     "Tintwell Panel Menu Item", "Tintwell"}});
  timers.push_back({.name = kCoreWarningTimer, .period = kCoreWarningTicks, .go = [this]() {
                      return runModal(kCoreWarningDialog, kCoreWarningLayout, initCoreWarning);
                    }});
  for (const auto& [key, text] :
       {std::pair{"Tintwell SwapFillStroke", "Swap &Fill and Stroke"},
        std::pair{"Tintwell SwapFillStrokeEffects", "Swa&p Fill and Stroke with Effects"}}) {
    const bool plain = std::strcmp(key, "Tintwell SwapFillStroke") == 0;
    pluginbase::MenuRow row{.group = "Objects Paths Popup", .key = key, .text = text};
    row.go = [this, plain]() -> HostErr {
      pluginbase::showHelpTopic(plain ? kSwapTopic : kSwapEffectsTopic);
      swapFillAndStroke(plain);
      return 0;
    };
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

void TintwellNeoPlugin::refreshDocumentScale() {
  double scale = 0;
  if (sAIDocument != nullptr && sAIDocument->GetDocumentScale(&scale) == 0 && scale > 0)
    documentScale = scale;
}

void TintwellNeoPlugin::rerenderHalftoneArt() {
  if (sAIArtSet == nullptr || sAILiveEffect == nullptr) return;
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return;
  const HostMatchingArtSpec every{hostart::kAny, 0, 0};
  size_t count = 0;
  if (sAIArtSet->MatchingArtSet(&every, 1, set) != 0 || sAIArtSet->CountArtSet(set, &count) != 0)
    count = 0;
  constexpr int32_t kHalftone = static_cast<int32_t>(EffectIndex::Halftone);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr &&
        hasEffect(renderAdjusters, art, kHalftone))
      sAILiveEffect->MarkDirty(art);
  }
  sAIArtSet->DisposeArtSet(&set);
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

bool TintwellNeoPlugin::coreMissing() {
  suspended = true;
  // The panel shows the suspended state at once.
  if (panelHooks.shown) panelHooks.shown();
  if (!warningShownElsewhere && sAINotifier != nullptr) {
    announcingWarning_ = true;
    sAINotifier->Notify(pluginbase::suitenotifier::kWarningShown, nullptr);
    announcingWarning_ = false;
    startTimer(timers.front());
  }
  // The shell shows no warning of its own.
  return false;
}

namespace {
// Acquired when the application has started, each optional: Duotone's style expansion goes
// through the expand suite, colour records look names up in the open swatch libraries. The
// paint style and art converter suites the shell holds from then on.
template <class Suite>
void acquireApplicationSuite(const Suite*& slot) {
  const void* procs = nullptr;
  if (slot == nullptr && gBasicSuite != nullptr &&
      gBasicSuite->AcquireSuite(Suite::kName, Suite::kVersion, &procs) == 0)
    slot = static_cast<const Suite*>(procs);
}
template <class Suite>
void releaseApplicationSuite(const Suite*& slot) {
  if (slot != nullptr && gBasicSuite != nullptr)
    gBasicSuite->ReleaseSuite(Suite::kName, Suite::kVersion);
  slot = nullptr;
}
}  // namespace

void TintwellNeoPlugin::applicationStarted() {
  static_cast<void>(installBuiltInPresets(pluginRef));
  // The dialogs' colour pickers and Duotone use the shell's paint style suite.
  sAdjustPaintStyle = static_cast<const HostPaintStyleSuite*>(
      applicationSuite(pluginbase::ApplicationSuite::PaintStyle));
  // Halftone's clip to the object outlines the art through the shell's art converter.
  sAdjustArtConverter = static_cast<const HostArtConverterSuite*>(
      applicationSuite(pluginbase::ApplicationSuite::ArtConverter));
  acquireApplicationSuite(sAdjustExpand);
  acquireApplicationSuite(sAdjustSwatchLibraries);
  acquireApplicationSuite(sAdjustSwatchList);
}

SMenuAction* TintwellNeoPlugin::findSelectCommand(HostMenuItemHandle item) const {
  for (const auto& command : selectCommands)
    if (command != nullptr && command->ownsMenuItem(item)) return command.get();
  return nullptr;
}

void TintwellNeoPlugin::afterRegistration() {
  // A command the host refuses is left out; the others are added.
  for (auto& command : selectCommands) static_cast<void>(command->addToMenu());
}

HostErr TintwellNeoPlugin::goMenuItem(HostMessageData* message) {
  const HostMenuItemHandle item = reinterpret_cast<HostMenuItemMessage*>(message)->menuItem;
  if (SMenuAction* command = findSelectCommand(item)) {
    if (suspended) return 0;
    refreshDocumentColorModel();
    const HostErr err = command->go();
    HostBool recording = 0;
    if (command->recordsAction() && sAIActionManager != nullptr &&
        sAIActionManager->InRecordMode(&recording) == 0 && recording != 0)
      sAIActionManager->RecordActionEvent(command->getItemName(), 0, nullptr);
    return err;
  }
  const HostErr err = ProductShell::goMenuItem(message);
  // A panel its item showed is brought up to date.
  if (pluginbase::PanelRow* row = panelNamed("Tintwell");
      row != nullptr && row->menuItem == item && row->dialog != nullptr &&
      admDialogSuite->IsVisible(row->dialog) && panelHooks.shown)
    panelHooks.shown();
  return err;
}

namespace {
// The dialog statuses of a replayed action that ask for its dialog: on, and partly on
// (how the adjustments record themselves).
bool actionShowsDialog(int32_t status) { return status == 1 || status == 3; }
}  // namespace

HostErr TintwellNeoPlugin::doAction(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostDoActionMessage*>(message);
  const auto item = static_cast<HostMenuItemHandle>(m.userData);
  if (!suspended && findSelectCommand(item) != nullptr) {
    HostMenuItemMessage menu{.d = m.d, .menuItem = item};
    return goMenuItem(reinterpret_cast<HostMessageData*>(&menu));
  }
  // An adjustment's action carries its filter: the run is the filter's, with a block of
  // the action's parameters in the stream form, and its dialog first when asked.
  SAdjustmentCore* adjuster = byFilter(dialogAdjusters, static_cast<HostFilter>(m.userData));
  if (adjuster == nullptr) return 0;
  context.run.runningAsFilter = true;
  HostFilterMessage filter{.d = m.d, .filter = adjuster->filterHandle(), .parameters = nullptr};
  adjuster->parametersChanged(true);
  if (adjuster->dialogLayoutId() > 0 && m.params != nullptr && sTintwellMdMemory != nullptr) {
    // Recorded parameters that do not read whole are not replayed: the action is told.
    if (const int32_t err = adjuster->readActionParams(m.params)) return err;
    qxartkit::PMemory counter;
    adjuster->writeStream(counter);
    const size_t size = static_cast<size_t>(counter.position());
    // A block that cannot be had leaves the run with the adjuster's defaults.
    if (sTintwellMdMemory->MdMemoryNewHandle(size, &filter.parameters) != 0)
      filter.parameters = nullptr;
    void* memory = nullptr;
    if (filter.parameters != nullptr &&
        sTintwellMdMemory->MdMemoryLock(filter.parameters, &memory) == 0) {
      qxartkit::PMemory stream;
      stream.attach(memory, size);
      const int32_t written = adjuster->writeStream(stream);
      sTintwellMdMemory->MdMemoryUnLock(filter.parameters);
      if (written != 0 || !stream.isOk()) {
        sTintwellMdMemory->MdMemoryDisposeHandle(filter.parameters);
        return written != 0 ? written : code::kCantHappen;
      }
    }
  }
  auto* run = reinterpret_cast<HostMessageData*>(&filter);
  HostErr result = 0;
  if (actionShowsDialog(m.dialogStatus)) result = getFilterParameters(run);
  if (result == 0) result = goFilter(run);
  if (filter.parameters != nullptr) sTintwellMdMemory->MdMemoryDisposeHandle(filter.parameters);
  return result;
}

HostErr TintwellNeoPlugin::stopping() {
  const HostErr written = sAIPreference != nullptr ? prefs.write(*sAIPreference) : 0;
  for (size_t i = 0; i < dialogAdjusters.size(); ++i) {
    if (renderAdjusters[i] != nullptr) renderAdjusters[i]->releaseResources();
    if (dialogAdjusters[i] != nullptr) dialogAdjusters[i]->releaseResources();
  }
  releaseApplicationSuite(sAdjustSwatchList);
  releaseApplicationSuite(sAdjustSwatchLibraries);
  releaseApplicationSuite(sAdjustExpand);
  sAdjustPaintStyle = nullptr;  // the shell releases it
  sAdjustArtConverter = nullptr;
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

namespace {

// The key that marks the information render of an open effect dialog.
constexpr const char* kLiveEffectInfoKey = "LiveEffectInfo";

// What the companion application hears when an adjustment is used: applied anew as an
// effect or run as a filter, Halftone's apart from the others'.
constexpr const char* kHalftoneEffectTopic = "tnsd5:e2bbac78-cae4-47df-b0c4-ce2e37d7df1b";
constexpr const char* kEffectTopic = "tnsd5:6f5c8cca-ca9d-4734-9294-c62463c9a219";
constexpr const char* kHalftoneFilterTopic = "tnsd5:e5563a54-b137-4092-910d-d9540b73d15e";
constexpr const char* kFilterTopic = "tnsd5:e47adc15-7eb7-47a5-86f4-f5fea20da802";

const char* usageTopic(SAdjustmentCore* adjuster, bool effect) {
  const bool halftone =
      adjuster != nullptr && adjuster->effectIndex() == static_cast<int32_t>(EffectIndex::Halftone);
  if (effect) return halftone ? kHalftoneEffectTopic : kEffectTopic;
  return halftone ? kHalftoneFilterTopic : kFilterTopic;
}

bool hasTextFocus() {
  HostBool focus = 0;
  return sAIDocument != nullptr && sAIDocument->HasTextFocus(&focus) == 0 && focus != 0;
}

// The adjuster's parameters into the filter's block in their stream form: overwritten in
// place when the block has the size already, else resized (or made). A failure is
// answered; the block is then left as it was.
HostErr storeParameterBlock(SAdjustmentCore& adjuster, HostFilterMessage& m) {
  if (sTintwellMdMemory == nullptr) return code::kSuiteMissing;
  qxartkit::PMemory counter;
  adjuster.writeStream(counter);
  const size_t size = static_cast<size_t>(counter.position());
  size_t current = 0;
  if (m.parameters == nullptr) {
    if (HostErr err = sTintwellMdMemory->MdMemoryNewHandle(size, &m.parameters)) return err;
  } else if (sTintwellMdMemory->MdMemoryGetSize(m.parameters, &current) != 0 || current != size) {
    if (HostErr err = sTintwellMdMemory->MdMemoryResize(m.parameters, size)) return err;
  }
  void* memory = nullptr;
  if (HostErr err = sTintwellMdMemory->MdMemoryLock(m.parameters, &memory)) return err;
  qxartkit::PMemory stream;
  stream.attach(memory, size);
  adjuster.writeStream(stream);
  sTintwellMdMemory->MdMemoryUnLock(m.parameters);
  return stream.isOk() ? 0 : code::kCantHappen;
}

// Ends the user's apply (ApplyQuestions) when the call that runs it returns.
struct ApplyScope {
  qxadjust::ApplyQuestions& questions;
  ~ApplyScope() { questions.end(); }
};

// Art that only auto-rasterize lets the adjustment change (placed art, type 7, and type
// 14) was found by the information render; Duotone, Halftone and Prepress Correct do not
// ask.
bool needsAutoRasterize(SAdjustmentCore& adjuster, uint16_t artTypes) {
  constexpr uint16_t kRasterOnlyTypes = 0x0040 | 0x2000;
  const int32_t index = adjuster.effectIndex();
  if (index == static_cast<int32_t>(EffectIndex::Duotone) ||
      index == static_cast<int32_t>(EffectIndex::Halftone) ||
      index == static_cast<int32_t>(EffectIndex::PrepressCorrect))
    return false;
  return (artTypes & kRasterOnlyTypes) != 0 && !adjuster.autoRasterize();
}

HostArtSet selectedArtSet() {
  HostArtSet set = nullptr;
  if (sAIArtSet == nullptr || sAIArtSet->NewArtSet(&set) != 0) return nullptr;
  sAIArtSet->SelectedArtSet(set);
  return set;
}

}  // namespace

int32_t TintwellNeoPlugin::runDialog(SAdjustmentDlg& dlg) {
  context.preview = prefs.preview != 0;
  context.showMoreOptions = prefs.showMoreOptions != 0;
  context.run.adjusterDialogRunning = 1;
  const int32_t result = dlg.runAdjusterDialog();
  context.run.adjusterDialogRunning = 0;
  prefs.preview = context.preview ? 1 : 0;
  prefs.showMoreOptions = context.showMoreOptions ? 1 : 0;
  return result;
}

HostErr TintwellNeoPlugin::getFilterParameters(HostMessageData* message) {
  if (suspended) return code::kStopped;
  auto& m = *reinterpret_cast<HostFilterMessage*>(message);
  context.run.filterPreviewApplied = false;
  // The apply goes on into the filter's run when the dialog ends with OK.
  context.questions.begin();
  SAdjustmentCore* adjuster = byFilter(dialogAdjusters, m.filter);
  if (adjuster == nullptr || adjuster->dialogLayoutId() <= 0) return 0;
  refreshDocumentColorModel();
  adjuster->parametersChanged(true);
  readParameterBlock(*adjuster, m.parameters);
  const bool textFocus = hasTextFocus();
  SAdjustmentDlg dlg(*adjuster, &m, !textFocus);
  // The dialog shows what the filter will change: its targets (or the selected text), and
  // the kinds and spot colours of their paint, as an effect's dialog has them. The preview
  // is seen without the selection's edges.
  int32_t result = 0;
  {
    std::optional<HiddenViewEdges> edges;
    if (textFocus) {
      if (adjuster->acceptsTextSelection())
        qxadjust::scanTextSelectionColors(context, dlg.artTypeMask, dlg.colorContentFlags);
    } else {
      edges.emplace(true);
      adjuster->collectAdjustmentTargets(dlg.previewArtSet, &dlg.artTypeMask,
                                         &dlg.colorContentFlags);
    }
    // What the dialog shows of the targets is made before it opens (none for selected text).
    adjuster->prepareFilterDialog(dlg.previewArtSet);
    result = runDialog(dlg);
    if (dlg.previewArtSet != nullptr) sAIArtSet->DisposeArtSet(&dlg.previewArtSet);
  }
  if (result != dlgitem::kOK) {
    context.questions.end();
    return code::kStopped;
  }
  return storeParameterBlock(*adjuster, m);
}

HostErr TintwellNeoPlugin::goFilter(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostFilterMessage*>(message);
  SAdjustmentCore* adjuster = byFilter(dialogAdjusters, m.filter);
  if (!context.questions.applying) context.questions.begin();
  const ApplyScope apply{context.questions};
  pluginbase::showHelpTopic(usageTopic(adjuster, false));
  if (adjuster == nullptr) return 0;
  context.run.adjusterDialogRunning = 0;
  refreshDocumentColorModel();
  adjuster->parametersChanged(true);
  if (adjuster->dialogLayoutId() > 0) readParameterBlock(*adjuster, m.parameters);
  if (byFilter(renderAdjusters, m.filter) == nullptr) return 0;
  adjuster->beginGo();
  if (hasTextFocus()) {
    if (adjuster->acceptsTextSelection()) {
      // The text being edited is adjusted through its frame.
      HostArtSet set = selectedArtSet();
      if (set == nullptr) return code::kSuiteMissing;
      size_t count = 0;
      sAIArtSet->CountArtSet(set, &count);
      for (size_t i = 0; i < count; ++i) {
        HostArtHandle art = nullptr;
        if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr)
          static_cast<void>(adjuster->adjustText(art));
      }
      sAIArtSet->DisposeArtSet(&set);
    }
  } else {
    HostArtSet set = nullptr;
    adjuster->collectAdjustmentTargets(set, nullptr, nullptr);
    if (set != nullptr) {
      static_cast<void>(adjuster->adjustArtSet(set));
      sAIArtSet->DisposeArtSet(&set);
    }
  }
  HostBool recording = 0;
  if (sAIActionManager == nullptr || sAIActionManager->InRecordMode(&recording) != 0 ||
      recording == 0)
    return 0;
  const bool hasDialog = adjuster->dialogLayoutId() > 0;
  HostActionParamValue value = nullptr;
  if (hasDialog) {
    if (sAIActionManager->NewActionParamValue(&value) != 0 || value == nullptr) return 0;
    adjuster->writeActionParams(value);
  }
  char name[kNameBufferBytes] = {};
  adjuster->getEffectName(name);
  constexpr int32_t kDialogOnReplay = 3;
  sAIActionManager->RecordActionEvent(name, hasDialog ? kDialogOnReplay : 0, value);
  if (value != nullptr) sAIActionManager->DeleteActionParamValue(value);
  return 0;
}

HostErr TintwellNeoPlugin::editLiveEffectParameters(HostMessageData* message) {
  if (suspended) return code::kStopped;
  auto& m = *reinterpret_cast<HostLiveEffectEditParamMessage*>(message);
  SAdjustmentCore* adjuster = byEffect(dialogAdjusters, m.effect);
  if (adjuster == nullptr) return 0;
  context.questions.begin();
  const ApplyScope apply{context.questions};
  refreshDocumentColorModel();
  if (m.isNewInstance) pluginbase::showHelpTopic(usageTopic(adjuster, true));
  if (adjuster->dialogLayoutId() > 0) {
    SAdjustmentDlg dlg(*adjuster, &m);
    adjuster->parametersChanged(true);
    HostDictIterator it = nullptr;
    bool empty = true;
    if (m.parameters != nullptr && sAIDictionary->Begin(m.parameters, &it) == 0 && it != nullptr) {
      empty = sAIDictionaryIterator->AtEnd(it) != 0;
      sAIDictionaryIterator->Release(it);
    }
    if (!empty &&
        (adjuster->readDictionary(m.parameters) != 0 || adjuster->validateParameters() != 0))
      return code::kParamsUnreadable;
    if (dlg.previewAllowed && m.parameters != nullptr) {
      // The host renders the effect's art before the request returns; that render only
      // gathers what the art holds.
      currentEditDialog = &dlg;
      const HostDictKey key = sAIDictionary->Key(kLiveEffectInfoKey);
      if (sAIDictionary->SetIntegerEntry(m.parameters, key, 1) == 0) {
        static_cast<void>(sAILiveEffect->UpdateParameters(m.context));
        sAIDictionary->DeleteEntry(m.parameters, key);
      }
      currentEditDialog = nullptr;
    }
    if (needsAutoRasterize(*adjuster, dlg.artTypeMask) && panelHooks.askAutoRasterize &&
        panelHooks.askAutoRasterize())
      adjuster->enableAutoRasterize();
    int32_t result = 0;
    {
      const HiddenViewEdges edges;
      result = runDialog(dlg);
    }
    if (result != dlgitem::kOK) return code::kStopped;
    if (dlg.previewCurrent) return 0;
    if (adjuster->writeDictionary(m.parameters) != 0) return code::kStopped;
  }
  return sAILiveEffect->UpdateParameters(m.context);
}

HostErr TintwellNeoPlugin::goLiveEffect(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectGoMessage*>(message);
  if (currentEditDialog != nullptr && m.parameters != nullptr &&
      currentEditDialog->adjustment.liveEffectHandle() == m.effect) {
    if (sAIDictionary->IsKnown(m.parameters, sAIDictionary->Key(kLiveEffectInfoKey)) != 0) {
      // The art is left as it is; what it holds goes to the dialog's warnings.
      ++currentEditDialog->runCount;
      classifyArtContents(context, m.art, currentEditDialog->artTypeMask,
                          currentEditDialog->colorContentFlags);
      currentEditDialog->adjustment.noteInformationRun(m.art, currentEditDialog->runCount == 1);
      return 0;
    }
  }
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
