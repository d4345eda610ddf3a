// Message records that the host passes to a module's PluginMain, and the caller and
// selector names of the messages.
#pragma once

#include "host/HostTypes.h"
#include "host/Notifiers.h"

struct HostBasicSuite;

// Check word at the start of every message record.
inline constexpr int32_t kHostMessageCheck = hostCode("QXmc");

// Common header of every message.
struct HostMessageData {
  int32_t check;  // kHostMessageCheck
  HostPluginRef self;  // the receiving plug-in
  void* globals;  // the plug-in's globals slot, handed back with every message
  const HostBasicSuite* basic;  // "SP Basic Suite"
};

// Entry point of a module: caller, selector, message record -> error code.
using PluginMainProc = HostErr (*)(const char* caller, const char* selector, void* message);
inline constexpr const char* kPluginMainName = "PluginMain";

// "AI Notifier" / "AI Notify"
struct HostNotifierMessage {
  HostMessageData d;
  HostNotifierHandle notifier;  // the notifier that fired
  const char* type;  // its notifier type name
  void* notifyData;  // what the broadcaster passed
};

// "AI Script Message Caller" / the command's name: a script hands a module a command and
// its input text; the module may write an answer into `output`. The host makes and
// disposes of both strings.
struct HostUnicodeStringRec;
struct HostScriptMessage {
  HostMessageData d;
  HostUnicodeStringRec* input;
  HostUnicodeStringRec* output;
};
inline constexpr const char* kHostScriptMessageCaller = "AI Script Message Caller";

// A module's property list: the host reads it from the library before it sends the
// module any message, and takes the plug-in's name from it (the module may set another
// name later through the Plug-ins suite). Exported as the data symbol
// "PluginPropertyList"; a module without one is named after its file.
inline constexpr int32_t kHostPropertyListCheck = hostCode("PiPL");
inline constexpr int32_t kHostPluginKind = hostCode("SPEA");
struct HostPropertyList {
  int32_t check;  // kHostPropertyListCheck
  int32_t kind;  // kHostPluginKind
  const char* name;  // the plug-in's name
};
inline constexpr const char* kPropertyListName = "PluginPropertyList";

// Callers and selectors.
namespace hostmsg {
inline constexpr const char* kInterface = "SP Interface";
inline constexpr const char* kStartup = "Startup";
inline constexpr const char* kShutdown = "Shutdown";
inline constexpr const char* kAbout = "About";
inline constexpr const char* kAccess = "SP Access";
inline constexpr const char* kUnload = "Unload";
inline constexpr const char* kReload = "Reload";
inline constexpr const char* kCache = "SP Cache";
inline constexpr const char* kPurge = "Plug-in Purge";
inline constexpr const char* kProperties = "SP Properties";
inline constexpr const char* kAcquire = "Acquire";
inline constexpr const char* kRelease = "Release";
inline constexpr const char* kNotifier = "AI Notifier";
inline constexpr const char* kNotify = "AI Notify";
// Host notifier types broadcast at start-up and shut-down.
inline constexpr const char* kApplicationStartedNotifier = host::notifier::kApplicationStarted;
inline constexpr const char* kAllPluginsStartedNotifier = host::notifier::kAllPlugInsStarted;
inline constexpr const char* kApplicationShutdownNotifier = host::notifier::kApplicationShutdown;
// Broadcast when the tool in effect changes (HostEffectiveToolChangedData).
inline constexpr const char* kEffectiveToolChangedNotifier = host::notifier::kEffectiveToolChanged;
}  // namespace hostmsg

// Notifier data of "AI Effective Tool Changed Notifier": the name of the tool in effect
// comes first.
struct HostEffectiveToolChangedData {
  const char* toolName;
};
