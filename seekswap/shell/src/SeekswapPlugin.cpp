// The Seekswap plug-in object on the product shell: its rows (menus, the 22 notifiers,
// the annotator, the message timer, the select action and the panel), the state the
// notifiers keep current, the status line and the located-art invalidation.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "QXDM/Startup.h"
#include "host/AIError.h"
#include "host/Notifiers.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/MakerMenus.h"
#include "products/shared/ViewState.h"
#include "products/shared/makerhelpers/WebPages.h"
#include "seekswap/Seekswap.h"

namespace seekswap {

namespace {

namespace notifier = host::notifier;

Plugin* gSeekswap = nullptr;

constexpr int32_t kAboutLayout = 16000;
constexpr int32_t kPanelLayout = 16100;
constexpr int32_t kPanelOptions = 3;  // a tabbed floating panel
constexpr int32_t kBannerIcon = 8636, kPlainIcon = 8136;
// A tenth of a second of host clock ticks.
constexpr int32_t kMessageTimerPeriod = 6;
// The located art's marks reach this far (view pixels at UI scale 1) beyond its bounds.
constexpr double kAnnotationMargin = 16.0;
constexpr const char* kLearnTopic = "skw1:1f6f1cc7-4ec5-4fba-9b97-6c0ae6c11512";
constexpr const char* kLearnPage = "https://www.brivelgraphics.com/learn/seekswap";

// The companion's messages reach the part that reads them.
int companionTrampoline(const char*, const char* message) {
  SeekswapPlugin* p = seekswapPlugin();
  return p != nullptr && p->hooks.companionMessage ? p->hooks.companionMessage(message) : 0;
}

void openMakerPage(const char* path, const char* medium, const char* content) {
  qxmaker::openWebPage(path, medium, content);
}

// Fractional view conversions from host 25.3 on.
bool hostHasFractionalViews() {
  int32_t major = 0, minor = 0;
  if (sAIRuntime == nullptr) return false;
  sAIRuntime->GetAppMajorVersion(&major);
  sAIRuntime->GetAppMinorVersion(&minor);
  return major > 25 || (major == 25 && minor > 2);
}

}  // namespace

HostRealRect unionOfRects(const std::vector<HostRealRect>& rects) {
  HostRealRect u = rects.empty() ? HostRealRect{} : rects.front();
  for (const HostRealRect& r : rects) {
    u.left = std::min(u.left, r.left);
    u.top = std::max(u.top, r.top);
    u.right = std::max(u.right, r.right);
    u.bottom = std::min(u.bottom, r.bottom);
  }
  return u;
}

HostViewRect growByAnnotationMargin(const HostViewRect& v, double annotationScale) {
  const auto m = static_cast<int32_t>(kAnnotationMargin * annotationScale);
  return {v.left - m, v.top - m, v.right + m, v.bottom + m};
}

SeekswapPlugin* seekswapPlugin() { return static_cast<SeekswapPlugin*>(gSeekswap); }

int32_t parseVersionReply(const char* text) {
  // "M.m.p": a digit, a point, a digit, a point, a digit; "M.m." without its patch digit
  // reads the patch as 0.
  if (text == nullptr || std::strlen(text) < 4) return -1;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(text[0]) || text[1] != '.' || !digit(text[2]) || text[3] != '.') return -1;
  if (text[4] == '\0') return 100 * (text[0] - '0') + 10 * (text[2] - '0');
  if (!digit(text[4])) return -1;
  return 100 * (text[0] - '0') + 10 * (text[2] - '0') + (text[4] - '0');
}

std::array<PanelImage, 8> makePanelImages() {
  constexpr uint32_t kChipGrey = 0xFFCBCBCB;  // grey 203, opaque
  constexpr uint32_t kWhite = 0xFFFFFFFF;
  constexpr int32_t kSquare = 2;
  const auto image = [](int32_t side, uint32_t fill) {
    return PanelImage{side, side, std::vector<uint32_t>(static_cast<size_t>(side * side), fill)};
  };
  std::array<PanelImage, 8> images = {image(20, 0), image(48, kWhite), image(48, 0), image(20, 0),
                                      image(20, 0), image(20, 0),      image(20, 0), image(64, 0)};
  PanelImage& board = images[0];
  for (int32_t y = 0; y < board.height; ++y) {
    for (int32_t x = 0; x < board.width; ++x) {
      board.pixels[static_cast<size_t>(y * board.width + x)] =
          ((x / kSquare + y / kSquare) % 2 == 0) ? kChipGrey : kWhite;
    }
  }
  return images;
}

SeekswapPlugin::SeekswapPlugin(HostPluginRef plugin)
    : ProductShell(plugin, {.about = {"Seekswap", "1.0.0", kLearnTopic, kLearnPage, kAboutLayout,
                                      "https://www.brivelgraphics.com/myaccount"},
                            .notifierOwner = kSeekswapNotifierOwner,
                            .aboutKey = "Seekswap About Menu Item",
                            .learnKey = "Seekswap Learn Menu Item",
                            .aboutText = "Seekswap...",
                            .learnText = "Learn Seekswap...",
                            .learnPage = kLearnPage,
                            .companionHandler = companionTrampoline}) {
  addNotifierRows();
  annotators.push_back(
      {.name = kAnnotatorName,
       .activeAtStart = true,
       .draw = [this](HostAnnotatorMessage& m) -> HostErr {
         return hooks.drawLocatedArt ? hooks.drawLocatedArt(m) : 0;
       },
       .invalidate = [this](HostAnnotatorMessage& m) { invalidateLocatedArt(m.view); }});
  timers.push_back({.name = kMessageTimerName,
                    .period = kMessageTimerPeriod,
                    .go = [this]() -> HostErr {
                      tick();
                      return 0;
                    },
                    .madeAtStartup = true});
  pluginbase::ActionRow select{{kSelectAction, "Seekswap", {}}};
  const pluginbase::ActionKey keys[] = {
      {hostActionCode("cmnd"), "Select Art", kHostActionString, true},
      {hostActionCode("code"), "", kHostActionInteger, false},
      {hostActionCode("kind"), "Kind: ", kHostActionString, true},
      {hostActionCode("kndc"), "", kHostActionInteger, false},
      {hostActionCode("schs"), "Within: ", kHostActionString, true},
      {hostActionCode("scha"), "", kHostActionInteger, false},
      {hostActionCode("rndf"), "Random Fraction: ", kHostActionUnitReal, true},
  };
  std::copy(std::begin(keys), std::end(keys), select.keys);
  actions.push_back(select);
  // The panel part gives the row its builder.
  panels.push_back({{"Seekswap Art", kPanelLayout, kPanelOptions, kBannerIcon, kPlainIcon,
                     "Seekswap Art Panel Menu Item", "Seekswap Art"}});
  images = makePanelImages();
}

void SeekswapPlugin::setGlobal(Plugin* plugin) { gSeekswap = plugin; }

void SeekswapPlugin::addNotifierRows() {
  const auto nothing = [](const HostNotifierMessage&) {};
  const auto viewState = [this](const HostNotifierMessage&) { refreshViewState(); };
  // Guides shown, hidden, locked or unlocked: matches that may be guides no longer hold, so
  // the next operation searches again.
  const auto guidesChanged = [this](const HostNotifierMessage&) {
    const int32_t kind = searches.panelCriteria.art_kind;
    if (!locatedValid || (kind != kAnyKind && kind != kGuideKind)) return;
    if (hooks.locatedMatchesStale) {
      hooks.locatedMatchesStale();
    } else {
      locatedValid = false;
      findNextArmed = false;
      locatedArtBounds.clear();
    }
  };
  notifierRows = {
      {notifier::kPreferenceChanged,
       [this](const HostNotifierMessage&) {
         prefs.suite.constrainAngle = 0;
         if (sAIPreference)
           sAIPreference->GetRealPreference(nullptr, "constrain/angle",
                                            &prefs.suite.constrainAngle);
       }},
      {notifier::kDocumentOpened,
       [this](const HostNotifierMessage&) {
         refreshViewState();
         readUnitScale();
         if (hooks.refreshUnits) hooks.refreshUnits();
         if (hooks.customColorsChanged) hooks.customColorsChanged();
         if (hooks.documentChanged) hooks.documentChanged();
         if (hooks.selectionChanged) hooks.selectionChanged();
       }},
      {notifier::kDocumentChanged,
       [this](const HostNotifierMessage&) {
         if (qxshared::documentOpen()) refreshViewState();
         else documentView = nullptr;
         readUnitScale();
         // The host sends this notice after every change of a document: what the panel
         // knew of the selection, the chips, units and located matches is read anew.
         selectionCandidates.clear();
         selectedGroups.clear();
         if (hooks.customColorsChanged) hooks.customColorsChanged();
         if (hooks.colorModelChanged) hooks.colorModelChanged();
         if (hooks.refreshUnits) hooks.refreshUnits();
         if (hooks.documentChanged) hooks.documentChanged();
         // The host closes every change with this notice, the panel's own too: the change
         // Replace announced keeps the located matches, whether or not it changed the
         // selection, and spends what is left of its announcement.
         const bool kept = keepLocatedThroughChange_ || selectionChangeSkips > 0;
         keepLocatedThroughChange_ = false;
         selectionChangeSkips = 0;
         if (kept) {
           if (hooks.selectionChangeKept) hooks.selectionChangeKept();
         } else {
           // The panel invalidates the marks it drops.
           if (hooks.selectionChanged) hooks.selectionChanged();
           locatedArtBounds.clear();
         }
       }},
      {notifier::kDocumentViewChanged, viewState},
      {"AI Document View Style Active View Changed Notifier", viewState},
      {notifier::kArtSelectionChanged,
       [this](const HostNotifierMessage&) {
         // A change Replace announced keeps the located matches; the items follow it all
         // the same.
         if (selectionChangeSkips > 0) {
           --selectionChangeSkips;
           keepLocatedThroughChange_ = true;
           if (hooks.selectionChangeKept) hooks.selectionChangeKept();
           return;
         }
         if (hooks.selectionChanged) hooks.selectionChanged();
         locatedArtBounds.clear();
       }},
      {notifier::kLayerOptions, nothing},
      {"AI Command Notifier: After Undo", nothing},
      {"AI Command Notifier: After Redo", nothing},
      {"AI Command Notifier: After Show/Hide Guides", guidesChanged},
      {"AI Command Notifier: After Lock/Unlock Guides", guidesChanged},
      {"AI Current Coordinate System Changed Notifier", nothing},
      {notifier::kDocumentColorModelChanged,
       [this](const HostNotifierMessage&) {
         if (hooks.colorModelChanged) hooks.colorModelChanged();
       }},
      {"AI Art Custom Color Changed Notifier",
       [this](const HostNotifierMessage&) {
         if (hooks.customColorsChanged) hooks.customColorsChanged();
       }},
      {"AI Document Ruler Unit Changed Notifier",
       [this](const HostNotifierMessage&) {
         if (hooks.refreshUnits) hooks.refreshUnits();
       }},
      // The shell sets the panel's icon from the banner setting.
      {notifier::kUIBrightnessChanged, nothing},
      {"AI Art Symbol Set Changed Notifier",
       [this](const HostNotifierMessage&) {
         if (hooks.symbolsChanged) hooks.symbolsChanged();
       }},
      // The shell shows or hides the panel.
      {pluginbase::suitenotifier::kShowAllPanels, nothing},
      {kVersionReplyNotifier,
       [this](const HostNotifierMessage& m) {
         const int32_t version = parseVersionReply(static_cast<const char*>(m.notifyData));
         if (version < 0) return;  // another form: the version known stays
         ncVersion = version;
         ncIsV3 = version >= 300;
       }},
      {notifier::kAllPlugInsStarted, [this](const HostNotifierMessage&) { allPluginsStarted(); }},
      {notifier::kApplicationShutdown, nothing},
      {"AI Document Scale Converted Notifier",
       [this](const HostNotifierMessage&) { readUnitScale(); }},
  };
}

void SeekswapPlugin::beforeRegistration() {
  prefs.read(searches.historyIndex);
  setPanelBanners(prefs.suite.panelBanners);
  qxshared::addMakerHelpItems(menuRows, openMakerPage);
}

void SeekswapPlugin::afterRegistration() {
  // The message timer runs from registration to shut-down.
  for (pluginbase::TimerRow& row : timers) {
    if (row.handle != nullptr) startTimer(row);
  }
}

HostErr SeekswapPlugin::stopping() {
  prefs.write(searches.historyIndex);
  // A search that could not be saved is lost work: besides its alert, the shut-down
  // answers it.
  const bool saved = !hooks.storeSearches || hooks.storeSearches();
  return saved ? 0 : hosterr::kFileError;
}

void SeekswapPlugin::applicationStarted() {
  fractionalViews = hostHasFractionalViews();
  if (hooks.restoreSearches) hooks.restoreSearches();
  panelKindAtStart = searches.panelCriteria.art_kind;
}

void SeekswapPlugin::allPluginsStarted() {
  if (sAINotifier) sAINotifier->Notify(kVersionQueryNotifier, nullptr);
  uiScale = QXDM::uiScaleFactor();
  annotationScale = annotationScaleOf(uiScale);
}

void SeekswapPlugin::readUnitScale() {
  double scale = 1.0;
  if (!qxshared::documentOpen() || sAIDocument == nullptr ||
      sAIDocument->GetDocumentScale(&scale) != 0 || !std::isfinite(scale) || scale <= 0) {
    scale = 1.0;
  }
  unitScale = scale;
}

void SeekswapPlugin::refreshViewState() {
  const auto* views = static_cast<const HostDocumentViewSuiteBase*>(
      applicationSuite(pluginbase::ApplicationSuite::DocumentView));
  documentView = nullptr;
  if (views == nullptr || !qxshared::documentOpen() ||
      views->GetNthDocumentView(0, &documentView) != 0) {
    documentView = nullptr;
    return;
  }
  // The view's artwork bounds, and their bottom-right corner in view pixels as its size.
  views->GetDocumentViewBounds(documentView, &viewBounds);
  HostViewPoint corner{};
  const HostRealPoint bottomRight{viewBounds.right, viewBounds.bottom};
  views->ArtworkPointToViewPoint(documentView, &bottomRight, &corner);
  viewPixelRect = {0, 0, corner.h, corner.v};
}

void SeekswapPlugin::showStatusMessage(const std::string& text) {
  statusText_ = text;
  messageCountdown_ = kStatusTicks;
}

void SeekswapPlugin::showStatusMessageUntilChanged(const std::string& text) {
  statusText_ = text;
  messageCountdown_ = -1;
}

void SeekswapPlugin::tick() {
  // A negative countdown never reaches 0: a message kept until changed stays.
  if (--messageCountdown_ == 0) {
    statusText_.clear();
    messageCountdown_ = -1;
  }
  if (messageCountdown_ < -1) messageCountdown_ = -1;
  for (pluginbase::TimerRow& row : timers) {
    if (std::strcmp(row.name, kMessageTimerName) == 0) startTimer(row);  // it runs until shut-down
  }
}

HostErr SeekswapPlugin::invalidateLocatedArt(HostDocumentView view) {
  if (locatedArtBounds.empty() || sAIAnnotator == nullptr) return 0;
  const HostRealRect u = unionOfRects(locatedArtBounds);
  HostViewRect v{};
  const auto* views14 = static_cast<const HostDocumentViewSuiteBase*>(
      applicationSuite(pluginbase::ApplicationSuite::DocumentView));
  const auto* views15 = static_cast<const HostDocumentViewSuiteBase*>(
      applicationSuite(pluginbase::ApplicationSuite::DocumentView15));
  if (fractionalViews && views15 != nullptr) {
    HostRealRect f{};
    if (views15->ArtworkRectToViewRect(view, &u, &f) != 0) return 0;
    v = {static_cast<int32_t>(f.left), static_cast<int32_t>(f.top), static_cast<int32_t>(f.right),
         static_cast<int32_t>(f.bottom)};
  } else if (views14 != nullptr) {
    HostViewPoint a{}, b{};
    const HostRealPoint topLeft{u.left, u.top}, bottomRight{u.right, u.bottom};
    views14->ArtworkPointToViewPoint(view, &topLeft, &a);
    views14->ArtworkPointToViewPoint(view, &bottomRight, &b);
    v = {a.h, a.v, b.h, b.v};
  } else {
    return 0;
  }
  v = growByAnnotationMargin(v, annotationScale);
  return sAIAnnotator->InvalAnnotationRect(view, &v);
}

}  // namespace seekswap
