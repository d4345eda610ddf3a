// Huefinder's entry, plug-in-wide state and message routing. The module has no plug-in
// object: its exported entry switches over the host's caller and selector itself, and what
// must outlive an unload of the module lives in one block the host keeps for it (the
// message globals, `PluginGlobals`). The module-wide objects (the menu commands and the two
// Swap Channels instances) are static objects of the composition root, handed to the shell
// as tables before the first message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/ActionSuites.h"
#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
#include "host/FontSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostMessages.h"
#include "host/HostSuites.h"
#include "host/PlumbingSuites.h"
#include "host/RasterSuites.h"
#include "host/ServiceSuites.h"
#include "host/ArtSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/StyleSuites.h"
#include "host/SuiteRow.h"
#include "host/TextEngineSuites.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"
#include "products/shared/adjust/SAdjustment.h"

namespace huefinder {

inline constexpr const char* kProductName = "Huefinder";
inline constexpr const char* kProductVersion = "1.0.0";
inline constexpr const char* kProductId = "com.brivelgraphics.huefinder";
inline constexpr const char* kPreferenceSection = "Huefinder";
// The live effect the colour-adjustment product registers for Swap Channels; documents
// holding it keep rendering through this module when that product is absent.
inline constexpr const char* kLegacySwapEffect = "Tintwell CS Swap Channels";
inline constexpr int32_t kLegacyEffectInput = 0xECFF;
inline constexpr int32_t kLegacyEffectFlags = 0x40002;
// The Separations panel's topic, and the product's learning topic.
inline constexpr const char* kSeparationsTopic = "uahx6:3458lzx8-10f5-36j8-hj45-833102y08q55";
inline constexpr const char* kLearnTopic = "hfnd2:95338717-6138-4d1d-900d-7c417fc2027d";
inline constexpr const char* kLearnPageId = "ec84a17f-3ad2-46bc-938b-8069724471ad";

// Notifier names and the types they listen to.
inline constexpr const char* kAppStartedName = "Huefinder";
inline constexpr const char* kAllStartedName = "HuefinderAllPluginsStarted";
inline constexpr const char* kShowAllName = "HuefinderShowAll";
inline constexpr const char* kDocumentOpenedName = "HuefinderDocumentOpened";
inline constexpr const char* kShowAllNotifier = "Brivel Show All Panels Notifier";
inline constexpr const char* kDocumentOpenedNotifier = "AI Document Opened Notifier";

// A growing list kept in a host block: {data, capacity in bytes, count}.
struct BlockList {
  void* data;
  uint32_t capacity;
  uint32_t count;
};

struct ScratchSlot {
  void* block;
  uint32_t size;
};

inline constexpr int kScratchSlots = 4;
inline constexpr uint32_t kGradientCacheStep = 16;  // entries
inline constexpr uint32_t kSpotInkStep = 8;  // handles
inline constexpr uint32_t kNameSlotBytes = 512;  // 256 UTF-16 characters

// One entry of the gradient and paint caches.
struct CacheEntry {
  void* source;
  void* replacement;
  int32_t inUse;
};

// The plug-in-wide state block, allocated zero-filled through the host's block suite with
// room for one handle per command menu item at its end. Plain data only: the host keeps it
// through an unload of the module's code.
struct PluginGlobals {
  qxadjust::CommonAdjustmentOptions defaultOptions;
  int32_t preview;
  int32_t moreOptions;
  int32_t dialogValues[4];
  BlockList gradientCache;
  BlockList secondPaintCache;
  BlockList spotInks;
  BlockList optionNames;
  BlockList presetNames;
  ScratchSlot scratch[kScratchSlots];
  int32_t frameworkState;
  void* frameworkPointers[6];
  HostNotifierHandle appStartedNotifier;
  HostNotifierHandle allStartedNotifier;
  HostNotifierHandle showAllNotifier;
  HostNotifierHandle documentOpenedNotifier;
  HostMenuItemHandle aboutItem;
  HostMenuItemHandle supportItem;
  HostMenuItemHandle learnItem;
  HostMenuItemHandle accountItem;
  HostFilter filter;
  HostLiveEffectHandle liveEffect;
  // The live effect registered under the legacy name, kept here too so that a reload
  // still serves the documents that hold it.
  HostLiveEffectHandle legacyEffect;
  uint32_t commandItemCount;
  HostMenuItemHandle commandItems[1];  // commandItemCount of them
};

// Bytes of a block with room for `items` command menu item handles.
size_t pluginGlobalsSize(uint32_t items);

// A menu command of the module: its menu items come first; the shell walks the commands
// in table order for every command-wide operation.
class SMenuAction {
 public:
  virtual ~SMenuAction() = default;
  // Adds the command's menu items to the host's menus.
  virtual HostErr addMenuItems() = 0;
  virtual bool isRecordable() { return false; }
  // Removes every item whose handle is set and clears the handle.
  virtual void removeMenuItems();
  // The key of its menu item, and the name of its recorded event.
  virtual const char* commandName() = 0;
  virtual HostMenuItemHandle menuItem(int index) const;
  virtual void setMenuItem(int index, HostMenuItemHandle item);
  virtual int menuItemCount() const { return static_cast<int>(items_.size()); }
  // Whether the item is one of the command's; it then becomes the current item.
  virtual bool ownsMenuItem(HostMenuItemHandle item);
  virtual HostErr go() = 0;
  // 0: not handled.
  virtual HostErr notify(HostNotifierMessage* /*message*/) { return 0; }
  virtual HostErr updateMenuItems() { return 0; }

 protected:
  explicit SMenuAction(int items) : items_(static_cast<size_t>(items), nullptr) {}
  std::vector<HostMenuItemHandle> items_;
  int current_ = 0;
};

// The module-wide flags that the adjustment framework shares, in one object.
struct HuefinderContext {
  qxadjust::AdjustContext adjust;
  // True while a filter run or a replayed filter action runs, false during a live-effect
  // message.
  bool filterMode = false;
  bool dialogShown = false;
  // The framework adjusts placed images only through this; null until the registrations
  // are done and while the features are withdrawn.
  const HostPlacedSuite* placed = nullptr;
  // The document's colour model (-1 until read).
  int16_t colorModel = -1;
  HostPluginRef self = nullptr;
  PluginGlobals* globals = nullptr;
};

HuefinderContext& context();

// The tables the composition root gives the shell before the first message.
struct ModuleTables {
  std::span<SMenuAction* const> commands;
  // The first Swap Channels instance (registers and runs the filter and live effect) and
  // the second (copies of its handles, and the live effect under the legacy name).
  qxadjust::SAdjustmentCore* filterAdjuster = nullptr;
  qxadjust::SAdjustmentCore* runAdjuster = nullptr;
  // The cache operations of the two instances.
  void (*initLists)(qxadjust::SAdjustmentCore&) = nullptr;
  void (*freeLists)(qxadjust::SAdjustmentCore&) = nullptr;
  // The adjustment's filter, replay and live-effect messages (null: not served).
  HostErr (*filterParameters)(HostFilterMessage*) = nullptr;
  HostErr (*filterGo)(HostFilterMessage*) = nullptr;
  HostErr (*doAction)(HostDoActionMessage*) = nullptr;
  HostErr (*editParameters)(HostLiveEffectEditParamMessage*) = nullptr;
  HostErr (*goLive)(HostLiveEffectGoMessage*) = nullptr;
  // The Separations panel: built at start-up with the plug-in reference, destroyed at
  // shut-down, shown or hidden (null: no panel).
  void (*createPanel)(HostPluginRef) = nullptr;
  void (*destroyPanel)() = nullptr;
  void (*showPanel)(bool) = nullptr;
  // Generate Separations, for the Output Preview dialog's button (null: not served).
  void (*generateSeparations)() = nullptr;
};
void setModuleTables(const ModuleTables& tables);
const ModuleTables& moduleTables();
// The handle of the live effect registered under the legacy name (null: none of ours).
HostLiveEffectHandle legacyEffect();

// The entry.
HostErr pluginMain(const char* caller, const char* selector, void* message) noexcept;
HostErr reloadPlugin(HostMessageData* message);
HostErr unloadPlugin(HostMessageData* message);
HostErr startupPlugin(HostMessageData* message);
HostErr shutdownPlugin(HostMessageData* message);
HostErr handleNotify(HostNotifierMessage* message);
void withdrawFeatures();
SMenuAction* findMenuCommand(HostMenuItemHandle item);

// Menus, About and the companion (HuefinderMenus.cpp).
void registerMenus();
HostErr handleMenuGo(HostMenuItemMessage* message);
int32_t showHuefinderAbout();
void sendDocsRequest();
int handleCompanionMessage(const char* source, const char* text);
// Learn: the topic to the companion application's tray, then the learning page.
void showLearnPage();
// The maker's pages; addresses are built at run time.
std::string makerPage(const char* path);

// Entry `index` of string list `list` of the module's resources, at most `capacity` - 1
// bytes; empty when there is none.
std::string resourceString(int32_t list, int32_t index, int32_t capacity = 256);
// The dialog manager's error alert.
void errorAlert(const char* text);

// The module's own suite pointers beside the shared tier's.
extern const HostMdMemorySuite* sHuefinderMdMemory;
extern const HostLayerSuite* sHuefinderLayer;
// Hidden from the recursive steps of an art walk that reports foreign contents once.
extern const HostFOConversionSuite* sHuefinderFOConversion;
// The text engine's, for the paint of text runs.
extern const HostATETextRangeSuite* sHuefinderTextRange;
extern const HostATETextRangesSuite* sHuefinderTextRanges;
extern const HostATETextRunsIteratorSuite* sHuefinderTextRuns;
extern const HostATECharFeaturesSuite* sHuefinderCharFeatures;
extern const HostATEApplicationPaintSuite* sHuefinderApplicationPaint;
extern const HostTextEnginePaintSuite* sHuefinderTextPaint;
// The colour-bar labels: their font and their centred paragraphs.
extern const HostFontSuite* sHuefinderFont;
extern const HostATEParaFeaturesSuite* sHuefinderParaFeatures;
// The overlays' opacity masks and blending modes.
extern const HostMaskSuite* sHuefinderMask;
extern const HostBlendStyleSuite* sHuefinderBlendStyle;
extern const HostColorSpaceSuite* sHuefinderColorSpace;
// Art the colour rules cannot reach: smooth shading rasterised, plug-in groups expanded.
extern const HostRasterizeSuite* sHuefinderRasterize;
extern const HostExpandSuite* sHuefinderExpand;
extern const HostSmoothShadingStyleSuite* sHuefinderSmoothShading;
// The colour picker of Swap Channels' "New Color...".
extern const HostPaintStyleSuite* sHuefinderPaintStyle;
// The separations: isolation mode makes them unavailable; the canvas size of a new one.
extern const HostIsolationModeSuite* sHuefinderIsolationMode;
extern const HostLimitsSuite* sHuefinderLimits;
// The separations' flattening of the copied artwork.
extern const HostMaskFlattenerSuite* sHuefinderMaskFlattener;

// The module's suite rows in acquisition order (70 rows; the rasterize suite twice).
std::span<const HostSuiteRow> suiteRows();
// Release order of the rows at unload: indexes into suiteRows().
std::span<const int> releaseOrder();
// The adjustment framework's text walk (fills and strokes of characters) through the text
// suites of the table: pointed at them once they are held, cleared before they are
// released.
void shareTextSuites();
void unshareTextSuites();
// Reads the document's colour model into the context (-1 kept when none can be read).
void readDocumentColorModel();

}  // namespace huefinder
