// The base class of every product's plug-in object, the module's entry point and the
// module-wide pointer to the plug-in object.
//
// A product module:
//   - derives its class from Plugin and overrides the operations it needs (keep the
//     declaration order below when adding overrides: it is the slot order);
//   - defines createPlugin, reloadFixup and gImportSuites (SuiteSet.h);
//   - overrides setGlobal with `gPlugin = plugin;`;
//   - exports its entry point with QX_DEFINE_PLUGIN_MAIN() in one source file.
//
// Modules that need one more host message link one of the variants of the library
// (plugin_base_tool_query, plugin_base_transform_again, plugin_base_script_message),
// which define QX_PLUGIN_EXTRA_OP for every source of the module, and so get the class
// with that sixty-first operation in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "host/HostMessages.h"
#include "plugin_base/SuiteSet.h"

#define QX_PLUGIN_EXTRA_NONE 0
#define QX_PLUGIN_EXTRA_TOOL_QUERY 1  // "AI Tool" / "AI Alternate Selection Tool Query"
#define QX_PLUGIN_EXTRA_TRANSFORM_AGAIN 2  // "AI Transform Again" / "AI Go"
#define QX_PLUGIN_EXTRA_SCRIPT_MESSAGE 3  // "AI Script Message Caller" / any selector
#ifndef QX_PLUGIN_EXTRA_OP
#define QX_PLUGIN_EXTRA_OP QX_PLUGIN_EXTRA_NONE
#endif

inline constexpr size_t kPluginNameSize = 256;

// The state of Plugin, kept apart from its operations so that reloadFixup can carry it
// over while the product's object is rebuilt in place.
struct PluginFields {
  HostPluginRef pluginRef = nullptr;
  char pluginName[kPluginNameSize] = {};
  SuiteSet* suiteSet = nullptr;  // owned; null before start-up and after unload
  int32_t lockCount = 0;
  HostAccessRef accessRef = nullptr;  // held while lockCount is above 0
  int32_t lastErrorCode = 0;
  int32_t repeatWindowSeconds = 5;
  HostBool throttleRepeats = 1;
  int64_t lastErrorTime = 0;  // seconds since 1970
};

class Plugin : public PluginFields {
 public:
  explicit Plugin(HostPluginRef plugin);
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  virtual ~Plugin();
  virtual void reportError(HostErr code, const char* caller, const char* selector,
                           HostMessageData* message);
  virtual HostErr lockPlugin(bool lock);
  virtual HostErr startup(HostMessageData* message);
  virtual HostErr postStartup();
  virtual HostErr shutdown(HostMessageData* message);
  virtual HostErr unload(HostMessageData* message);
  virtual HostErr reload(HostMessageData* message);
  virtual HostErr acquireProperty(HostMessageData* message);
  virtual HostErr releaseProperty(HostMessageData* message);
  virtual size_t getPluginName(char* buffer, size_t size);
  virtual HostErr about(HostMessageData* message);
  virtual bool purgeCache();
  virtual HostErr message(const char* caller, const char* selector, HostMessageData* message);
  virtual void setGlobal(Plugin* plugin);
  virtual HostErr addFeatures();
  virtual HostErr afterStartup();
  virtual HostErr unloadHook(HostMessageData* message);
  virtual HostErr preMessage(const char* caller, const char* selector, HostMessageData* message);
  virtual HostErr notify(HostMessageData* message);
  virtual HostErr doAction(HostMessageData* message);
  virtual HostErr goMenuItem(HostMessageData* message);
  virtual HostErr updateMenuItem(HostMessageData* message);
  virtual HostErr getFilterParameters(HostMessageData* message);
  virtual HostErr goFilter(HostMessageData* message);
  virtual HostErr notifyPluginGroupEdits(HostMessageData* message);
  virtual HostErr updatePluginGroup(HostMessageData* message);
  virtual HostErr getFileFormatParameters(HostMessageData* message);
  virtual HostErr goFileFormat(HostMessageData* message);
  virtual HostErr checkFileFormat(HostMessageData* message);
  virtual HostErr updateFileFormat(HostMessageData* message);
  virtual HostErr fileFormatDoAction(HostMessageData* message);
  virtual HostErr editTool(HostMessageData* message);
  virtual HostErr trackToolCursor(HostMessageData* message);
  virtual HostErr toolMouseDown(HostMessageData* message);
  virtual HostErr toolMouseDrag(HostMessageData* message);
  virtual HostErr toolMouseUp(HostMessageData* message);
  virtual HostErr selectTool(HostMessageData* message);
  virtual HostErr deselectTool(HostMessageData* message);
  virtual HostErr reselectTool(HostMessageData* message);
  virtual HostErr decreaseDiameter(HostMessageData* message);
  virtual HostErr increaseDiameter(HostMessageData* message);
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TOOL_QUERY
  virtual HostErr alternateSelectionToolQuery(HostMessageData* message);
#endif
  virtual HostErr drawAnnotation(HostMessageData* message);
  virtual HostErr invalidateAnnotation(HostMessageData* message);
  virtual HostErr editLiveEffectParameters(HostMessageData* message);
  virtual HostErr goLiveEffect(HostMessageData* message);
  virtual HostErr interpolateLiveEffectParameters(HostMessageData* message);
  virtual HostErr getLiveEffectInputType(HostMessageData* message);
  virtual HostErr convertLiveEffectColorSpace(HostMessageData* message);
  virtual HostErr scaleLiveEffectParameters(HostMessageData* message);
  virtual HostErr adjustLiveEffectColors(HostMessageData* message);
  virtual HostErr mergeLiveEffect(HostMessageData* message);
  virtual HostErr goTimer(HostMessageData* message);
  virtual HostErr goClipboard(HostMessageData* message);
  virtual HostErr canCopyClipboard(HostMessageData* message);
  virtual HostErr cloneClipboard(HostMessageData* message);
  virtual HostErr disposeClipboard(HostMessageData* message);
  virtual HostErr writeWorkspace(HostMessageData* message);
  virtual HostErr restoreWorkspace(HostMessageData* message);
  virtual HostErr defaultWorkspace(HostMessageData* message);
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN
  virtual HostErr transformAgain(HostMessageData* message);
#elif QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_SCRIPT_MESSAGE
  virtual HostErr scriptMessage(const char* selector, HostMessageData* message);
#endif

 private:
  HostErr handleNotifier(const char* selector, HostMessageData* message);
  HostErr createSuiteSet();
};

// The module's plug-in object while it is started (written only by setGlobal).
extern Plugin* gPlugin;

// Supplied by the product module.
// Allocates the product's object without throwing (null when that fails).
Plugin* createPlugin(HostPluginRef plugin);
// Rebuilds the product's part of the object that survived an unload (see
// reinstallPlugin), leaving the Plugin part as it was.
void reloadFixup(Plugin* plugin);

// Re-installs the product class `Product` in an object that survived an unload:
// constructs a fresh `Product` in the same storage with `args` and restores the Plugin
// fields (reference, name, suite set, lock and error state). Product must derive from
// Plugin alone. The usual body of reloadFixup.
template <class Product, class... Args>
Product* reinstallPlugin(Plugin* object, Args&&... args) {
  const PluginFields saved = *object;
  Product* fresh = ::new (static_cast<void*>(object)) Product(static_cast<Args&&>(args)...);
  static_cast<PluginFields&>(*fresh) = saved;
  return fresh;
}

// The host code of the exception being handled (call only inside a catch): its ai::Error
// code, '!MEM' for an allocation failure, 'CANT' for anything else.
[[nodiscard]] HostErr codeOfCurrentException() noexcept;

// True for "SP Access" / "Reload".
bool isReloadMessage(const char* caller, const char* selector);

// The module's entry point: the exported PluginMain of every product module calls it.
// Never lets an exception out: a throw becomes its ai::Error code or 'CANT'.
[[nodiscard]] HostErr runPluginMain(const char* caller, const char* selector,
                                    void* message) noexcept;

#define QX_DEFINE_PLUGIN_MAIN()                                                           \
  QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) { \
    return runPluginMain(caller, selector, message);                                      \
  }
