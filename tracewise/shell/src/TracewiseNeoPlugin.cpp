// The plug-in object's life: its rows, the seeding of its random sources, the steps
// around the shell's start-up, its error reports and the playback of its actions.
#include "tracewise/shell/TracewiseNeoPlugin.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "host/AIError.h"
#include "plugin_base/ErrorReport.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/shell/HostMarks.h"
#include "Rows_p.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/Jkiss.h"
#include "products/shared/ViewState.h"
#include "products/shared/artkit/Outlines.h"
#include "products/shared/makerhelpers/WebPages.h"
#include "tracewise/shell/AboutBox.h"
#include "tracewise/shell/ImportTable.h"

namespace tracewise {

KissState makeKissState(uint32_t seed) {
  std::srand(seed);
  const qxshared::JkissState s =
      qxshared::jkissFromDraws([] { return static_cast<uint32_t>(std::rand()); });
  return {s.x, s.y, s.z, s.c};
}

namespace {

constexpr const char* kVersionQueryNotifier = "Brivel NCVersionQuery v2 Notifier";
constexpr const char* kVersionReplyNotifier = "Brivel NCVersionReply v2 Notifier";
// The toolbar warning, shown once for the whole suite (the key has no section).
constexpr const char* kToolWarningTimer = "QXToolWarningTimer";
constexpr int32_t kToolWarningPeriod = 100;
constexpr const char* kToolWarningShownKey = "BrivelToolWarningShown";
constexpr int32_t kToolWarningLayout = 16600;

// The panels' icons without and with the banner row.
struct PanelIcons {
  const char* panel;
  int32_t withoutBanner, withBanner;
};
constexpr PanelIcons kPanelIcons[] = {
    {"Gradient Foundry", 8172, 8672},  {"Rampwright", 8174, 8674},
    {"Dirodava Rido Vod", 8182, 8682}, {"Vav Arudivad", 8176, 8676},
    {"QX Layer Comps", 8178, 8678},    {"SnapActs", 8194, 8694},
};

int passCompanionMessage(const char* source, const char* message) {
  TracewiseNeoPlugin* p = tracewisePlugin();
  return p != nullptr && p->companionMessage ? p->companionMessage(source, message) : 0;
}

// The companion application's messages come to the module's handler.
pluginbase::ProductRows withCompanion(pluginbase::ProductRows rows) {
  rows.companionHandler = passCompanionMessage;
  return rows;
}

}  // namespace

TracewiseNeoPlugin* tracewisePlugin() { return static_cast<TracewiseNeoPlugin*>(gPlugin); }

TracewiseNeoPlugin::TracewiseNeoPlugin(HostPluginRef plugin)
    : ProductShell(plugin, withCompanion(productRows())),
      clock([] { return static_cast<int64_t>(std::time(nullptr)); }) {
  const auto timeBits = static_cast<uint32_t>(std::time(nullptr));
  const auto clockBits = static_cast<uint32_t>(std::clock());
  kiss = makeKissState(timeBits ^ clockBits);
  resetTransient();
  addRows();
}

TracewiseNeoPlugin::~TracewiseNeoPlugin() = default;

void TracewiseNeoPlugin::setGlobal(Plugin* plugin) { gPlugin = plugin; }

void TracewiseNeoPlugin::resetTransient() {
  twister.seed(kTwisterSeed);
  twisterIntegers.reset();
  twisterReals.reset();
  for (size_t k = 1; k <= percentTable.size(); ++k)
    percentTable[k - 1] = static_cast<uint8_t>(std::lround(static_cast<double>(k) / 100 * 255));
}

void TracewiseNeoPlugin::reloadFixup() { resetTransient(); }

void TracewiseNeoPlugin::reportError(HostErr code, const char*, const char*, HostMessageData*) {
  if (isSilentError(code)) return;
  const int64_t now = clock();
  if (code == lastErrorCode && throttleRepeats && now < lastErrorTime + repeatWindowSeconds) return;
  lastErrorCode = code;
  lastErrorTime = now;
  reportHostError(pluginRef, code);
}

int32_t readVersionReply(const char* text) {
  if (text == nullptr) return -1;
  // Any product may broadcast the notifier: nothing is read past the fifth character.
  const size_t length = strnlen(text, 5);
  if (length < 4) return -1;
  auto digit = [&](size_t i) {
    return i < length && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
  };
  return 100 * digit(0) + 10 * digit(2) + digit(4);
}

double toolUIScale(double ratio) {
  if (!std::isfinite(ratio) || ratio <= 0) return 1;
  if (ratio >= 3) return ratio / 3;
  if (ratio >= 2) return ratio * 0.5;
  return ratio;
}

bool versionMakesCirclesDynamic(int32_t version) { return version == 0 || version / 100 > 2; }

void TracewiseNeoPlugin::addRows() {
  for (const char* type : kNotifierTypes) notifierRows.push_back({type});
  for (const char* name : kAnnotatorNames) annotators.push_back({name});
  for (const pluginbase::ToolNames& names : kToolRows) tools.push_back({names});
  // Every event plays back by its code.
  for (const pluginbase::ActionNames& row : kActionRows)
    actions.push_back({row, [this](HostDoActionMessage& m) { return playAction(m); }});
  for (const pluginbase::PanelNames& names : kPanelRows) panels.push_back({names});
  // The suite's Show All and Hide All leave the SnapActs panel as it is.
  for (pluginbase::PanelRow& row : panels)
    if (pluginbase::sameName(row.name, "SnapActs")) row.apartFromShowAll = true;
  // The colour-sampling items of Object Utilities, enabled by the host on a selection.
  menuRows.push_back({"Object Utilities", kCreateColorStampKey, "Create Color Stamp", 0, -1,
                      nullptr, -1, [this]() -> HostErr {
                        return owners.createColorStamp ? owners.createColorStamp()
                                                       : hosterr::kNotHandled;
                      }});
  menuRows.push_back({"Object Utilities", kPixelsToVectorKey, "Pixels To Vector", 0, -1, nullptr,
                      -1, [this]() -> HostErr {
                        return owners.pixelsToVector ? owners.pixelsToVector()
                                                     : hosterr::kNotHandled;
                      }});
  for (pluginbase::NotifierRow& row : notifierRows)
    if (pluginbase::sameName(row.type, "AI Paint Style Gradient Stop Changed Notifier"))
      row.noReactionBecause =
          "a stop edited in the host's gradient editor is that editor's; the gradient panels "
          "read the stops again when the selection or the art's properties change";
  // What the notifiers change in the object.
  auto react = [this](const char* type, std::function<void(const HostNotifierMessage&)> f) {
    for (pluginbase::NotifierRow& row : notifierRows)
      if (pluginbase::sameName(row.type, type)) row.react = std::move(f);
  };
  auto readScale = [this](const HostNotifierMessage&) {
    double scale = 1;
    // A scale that is not finite and positive is the host's mistake: the old one stays.
    if (sAIDocument != nullptr && sAIDocument->GetDocumentScale(&scale) == 0 &&
        std::isfinite(scale) && scale > 0)
      documentScale = scale;
  };
  auto readColorModel = [this](const HostNotifierMessage&) {
    int16_t model = 0;
    if (sAIDocument != nullptr && sAIDocument->GetDocumentColorModel(&model) == 0)
      docColorModel = model;
  };
  // The toolbar warning: shown from its timer once a document shows, unless it was shown
  // before (by this product or another of the suite).
  timers.push_back({kToolWarningTimer, kToolWarningPeriod, [this]() -> HostErr {
                      HostBool shown = 0;
                      if (sAIPreference != nullptr)
                        sAIPreference->GetBooleanPreference(nullptr, kToolWarningShownKey, &shown);
                      suiteSettings.toolWarningShown = true;
                      if (shown) return 0;
                      if (sAIPreference != nullptr)
                        sAIPreference->PutBooleanPreference(nullptr, kToolWarningShownKey, 1);
                      return runModal("QXTBToolWarning", kToolWarningLayout, nullptr);
                    }});
  auto startToolWarning = [this](const HostNotifierMessage&) {
    // The key is the suite's: another product may have shown the warning since start-up.
    HostBool shown = 0;
    if (!suiteSettings.toolWarningShown && sAIPreference != nullptr &&
        sAIPreference->GetBooleanPreference(nullptr, kToolWarningShownKey, &shown) == 0 && shown)
      suiteSettings.toolWarningShown = true;
    if (suiteSettings.toolWarningShown) return;
    for (pluginbase::TimerRow& row : timers)
      if (pluginbase::sameName(row.name, kToolWarningTimer)) startTimer(row);
  };
  react("AI Document Opened Notifier",
        [readScale, readColorModel, startToolWarning](const HostNotifierMessage& m) {
          readScale(m);
          readColorModel(m);
          startToolWarning(m);
        });
  react("AI Document View Style Active View Changed Notifier", startToolWarning);
  react("AI Document Scale Converted Notifier", readScale);
  // The maker's other product answers with its version; one that makes circles dynamic
  // switches on the tools' "Make Circles Dynamic" options.
  // The tools' on-canvas sizes follow the dialog manager's UI scale from here on.
  react("AI All Plug-ins Started Notifier", [this](const HostNotifierMessage&) {
    if (sAINotifier != nullptr) sAINotifier->Notify(kVersionQueryNotifier, nullptr);
    uiScale = toolUIScale(QXDM::uiScaleFactor());
  });
  // A reply too short to hold a version fails before anything is stored; the message is
  // answered "CANT".
  react(kVersionReplyNotifier, [this](const HostNotifierMessage& m) {
    const int32_t version = readVersionReply(static_cast<const char*>(m.notifyData));
    if (version < 0) throw std::out_of_range("a version reply of fewer than four characters");
    if (versionMakesCirclesDynamic(version)) newerNC = true;
  });
  // The user may have changed the constrain angle the tools turn to; a value that is not a
  // number leaves it 0.
  react("AI Preference Changed Notifier", [this](const HostNotifierMessage&) {
    double angle = 0;
    if (sAIPreference != nullptr &&
        sAIPreference->GetRealPreference(nullptr, "constrain/angle", &angle) == 0 &&
        std::isfinite(angle))
      constrainAngle = angle;
    else constrainAngle = 0;
    readHostAnchorPreferences(tool.marks);
  });
  react("AI Document Color Model Changed Notifier", readColorModel);
  // A new UI brightness: every made panel takes its icon again, in the theme's variant.
  react("AI UI Brightness Changed Notifier", [this](const HostNotifierMessage&) {
    for (const pluginbase::PanelRow& row : panels)
      for (const PanelIcons& icons : kPanelIcons)
        if (row.dialog != nullptr && pluginbase::sameName(row.name, icons.panel))
          qxshared::panelitems::setPanelIconPicture(
              row.dialog, suiteSettings.panelBanners ? icons.withBanner : icons.withoutBanner);
  });
}

void TracewiseNeoPlugin::beforeRegistration() {
  // The shared outline helpers (text frame quads, symbol quads, mesh boundaries) read the
  // suites the import table holds in slots of their own.
  qxartkit::sAITextFrame = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
  qxartkit::sAISymbol = static_cast<const HostSymbolSuite*>(gHeldSuites[kSymbolSlot]);
  qxartkit::sAIMesh = static_cast<const HostMeshSuite*>(gHeldSuites[kMeshSlot]);
  qxartkit::sAIMeshSegment = static_cast<const HostMeshSegmentSuite*>(gHeldSuites[kMeshSlot + 1]);
  qxartkit::sAIMeshVertex = static_cast<const HostMeshVertexSuite*>(gHeldSuites[kMeshSlot + 2]);
  qxartkit::sAIMeshSelection =
      static_cast<const HostMeshSelectionSuite*>(gHeldSuites[kMeshSlot + 3]);
  gTextEngineSuite<HostATETextFrameSuite> = gHeldSuites[kATETextFrameSlot];
  readPreferences(preferences, suiteSettings);
  readHostAnchorPreferences(tool.marks);
  setPanelBanners(suiteSettings.panelBanners);
  constrainAngle = suiteSettings.constrainAngle;
  rulerQuadrant = suiteSettings.rulerIn4thQuad;
  // The support and account items belong to the first product of the maker that makes them.
  for (const SharedHelpItem& item : kSharedHelpItems) {
    bool exists = false;
    if (pluginbase::isMenuItemRegistered(item.key, exists) != 0 || exists) continue;
    menuRows.insert(menuRows.begin(),
                    {"Help Menu", item.key, item.text, 0, -1, nullptr, -1, [item]() -> HostErr {
                       qxmaker::openWebPage(item.path, "help", item.content);
                       return 0;
                     }});
  }
}

void TracewiseNeoPlugin::afterRegistration() {
  for (pluginbase::MenuRow& row : menuRows) {
    if (pluginbase::sameName(row.key, kSharedHelpItems[0].key)) supportItem = row.handle;
    if (pluginbase::sameName(row.key, kSharedHelpItems[1].key)) myAccountItem = row.handle;
    if (pluginbase::sameName(row.key, kCreateColorStampKey)) createColorStampItem = row.handle;
    if (pluginbase::sameName(row.key, kPixelsToVectorKey)) pixelsToVectorItem = row.handle;
  }
  // The host enables the two items from the selection alone.
  const std::pair<HostMenuItemHandle, int32_t> automatic[] = {
      {createColorStampItem, kAnySelection}, {pixelsToVectorItem, kRasterSelection}};
  for (const auto& [item, mask] : automatic)
    if (item != nullptr && sAIMenu != nullptr)
      sAIMenu->UpdateMenuItemAutomatically(item, kHostAutoEnable, 0, 0, mask, 0, 0, 0);
  if (sAITimer != nullptr) {
    // The gradient recalculation waits inactive until a panel asks for it; the fifth-second
    // timer runs from the start.
    // The owners' reactions (`go`), linked before start-up, stay.
    gaRecalculateTimer.name = kGARecalculateTimer, gaRecalculateTimer.period = kGARecalculatePeriod;
    oneFifthSecondTimer.name = kOneFifthSecondTimer,
    oneFifthSecondTimer.period = kOneFifthSecondPeriod;
    if (sAITimer->AddTimer(pluginRef, gaRecalculateTimer.name, gaRecalculateTimer.period,
                           &gaRecalculateTimer.handle) == 0)
      sAITimer->SetTimerActive(gaRecalculateTimer.handle, 0);
    if (sAITimer->AddTimer(pluginRef, oneFifthSecondTimer.name, oneFifthSecondTimer.period,
                           &oneFifthSecondTimer.handle) == 0)
      sAITimer->SetTimerActive(oneFifthSecondTimer.handle, 1);
  }
  if (makePanelImages) makePanelImages(images);
}

void TracewiseNeoPlugin::destroyPanelImages() {
  auto destroy = [](ADMImageRef& image) {
    if (image != nullptr) admImageSuite->Destroy(image);
    image = nullptr;
  };
  for (auto* list : {&images.foundry, &images.rampwright, &images.dirodava}) {
    for (ADMImageRef& image : *list) destroy(image);
    list->clear();
  }
  for (auto& pocket : images.pockets)
    for (ADMImageRef& image : pocket) destroy(image);
  images.pockets.clear();
}

void TracewiseNeoPlugin::applicationStarted() {
  using pluginbase::ApplicationSuite;
  // Hosts from 25.3 on turn views: the tools then convert with the view suite that turns.
  int32_t major = 0, minor = 0;
  if (sAIRuntime != nullptr && sAIRuntime->GetAppMajorVersion(&major) == 0 &&
      sAIRuntime->GetAppMinorVersion(&minor) == 0)
    tool.viewRotationAware = qxshared::hostUsesNewerViewSuites(major, minor);
  if (auto* view = applicationSuite(ApplicationSuite::DocumentView))
    sAIDocumentView = static_cast<const HostDocumentViewSuite*>(view);
  if (auto* view15 = applicationSuite(ApplicationSuite::DocumentView15))
    sAIDocumentView15 = static_cast<const HostDocumentViewSuite15*>(view15);
  if (auto* drawer = applicationSuite(ApplicationSuite::AnnotatorDrawer))
    sAIAnnotatorDrawer = static_cast<const HostAnnotatorDrawerSuite*>(drawer);
  else if (sAIAnnotatorDrawer == nullptr && gHeldSuites[kAnnotatorDrawerSlot] != nullptr)
    sAIAnnotatorDrawer =
        static_cast<const HostAnnotatorDrawerSuite*>(gHeldSuites[kAnnotatorDrawerSlot]);
  if (owners.readPockets) owners.readPockets();
  if (owners.readFlatColorSettings) owners.readFlatColorSettings();
}

HostErr TracewiseNeoPlugin::stopping() {
  writePreferences(preferences);
  if (owners.writePockets) owners.writePockets();
  if (owners.writeFlatColorSettings && owners.fctgChanged && owners.fctgChanged())
    owners.writeFlatColorSettings();
  destroyPanelImages();
  return 0;
}

HostErr TracewiseNeoPlugin::goTimer(HostMessageData* message) {
  const HostTimerHandle timer = reinterpret_cast<HostTimerMessage*>(message)->timer;
  // The fifth-second timer keeps running: its owners count their messages down on it.
  if (timer != nullptr && timer == oneFifthSecondTimer.handle)
    return oneFifthSecondTimer.go ? oneFifthSecondTimer.go() : 0;
  if (timer == nullptr || timer != gaRecalculateTimer.handle) return ProductShell::goTimer(message);
  sAITimer->SetTimerActive(timer, 0);
  return gaRecalculateTimer.go ? gaRecalculateTimer.go() : 0;
}

HostErr TracewiseNeoPlugin::goMenuItem(HostMessageData* message) {
  const HostMenuItemHandle item = reinterpret_cast<HostMenuItemMessage*>(message)->menuItem;
  const char* key = nullptr;
  if (item != nullptr && sAIMenu != nullptr && sAIMenu->GetMenuItemKeyName(item, &key) == 0 &&
      key != nullptr && pluginbase::sameName(key, productRows().aboutKey)) {
    showAboutBox();
    return 0;
  }
  return ProductShell::goMenuItem(message);
}

HostErr TracewiseNeoPlugin::playAction(const HostDoActionMessage& m) {
  if (sAIActionManager == nullptr) return hosterr::kNotHandled;
  int32_t code = 0;
  if (HostErr err = sAIActionManager->GetInteger(m.params, kCodeKey, &code)) return err;
  // A code of no action of the module plays nothing.
  if (code < 1 || code > static_cast<int32_t>(std::size(kActionRows))) return 0;
  return owners.playAction ? owners.playAction(code, m.params) : hosterr::kNotHandled;
}

HostErr TracewiseNeoPlugin::transformAgain(HostMessageData*) {
  const std::pair<const char*, const std::function<HostErr()>*> repeats[] = {
      {"Orient Tool", &owners.repeatOrient},
      {"Orient Transform Tool", &owners.repeatOrientTransform},
  };
  for (const auto& [toolName, repeat] : repeats) {
    for (const pluginbase::ToolRow& row : tools) {
      if (!row.isSelected || !pluginbase::sameName(row.name, toolName)) continue;
      return *repeat ? (*repeat)() : hosterr::kNotHandled;
    }
  }
  return 0;
}

}  // namespace tracewise
