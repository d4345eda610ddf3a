// The host's basic suites, as tables of functions acquired by name and version through
// the basic suite. Positions in each table are part of the interface: never reorder.
#pragma once

#include "host/HostTypes.h"
#include "host/Notifiers.h"

// "SP Basic Suite": handed to the module in every message header.
inline constexpr const char* kHostBasicSuite = host::suite::kBasic;
inline constexpr int32_t kHostBasicSuiteVersion = 4;
struct HostBasicSuite {
  HostErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);  // 0
  HostErr (*ReleaseSuite)(const char* name, int32_t version);  // 1
  HostBool (*IsEqual)(const char* a, const char* b);  // 2
  HostErr (*AllocateBlock)(size_t size, void** block);  // 3
  HostErr (*FreeBlock)(void* block);  // 4
  HostErr (*ReallocateBlock)(void* block, size_t newSize, void** newBlock);  // 5
  HostErr (*Undefined)();  // 6
};
static_assert(sizeof(HostBasicSuite) == 7 * sizeof(void*));
static_assert(offsetof(HostBasicSuite, AcquireSuite) == 0 * sizeof(void*));
static_assert(offsetof(HostBasicSuite, ReleaseSuite) == 1 * sizeof(void*));
static_assert(offsetof(HostBasicSuite, IsEqual) == 2 * sizeof(void*));
static_assert(offsetof(HostBasicSuite, AllocateBlock) == 3 * sizeof(void*));
static_assert(offsetof(HostBasicSuite, FreeBlock) == 4 * sizeof(void*));
static_assert(offsetof(HostBasicSuite, ReallocateBlock) == 5 * sizeof(void*));
static_assert(offsetof(HostBasicSuite, Undefined) == 6 * sizeof(void*));

// "SP Access Suite" 3: access records of loaded modules.
inline constexpr const char* kHostAccessSuite = host::suite::kAccess;
inline constexpr int32_t kHostAccessSuiteVersion = 3;
struct HostAccessSuite {
  HostErr (*AcquirePlugin)(HostPluginRef plugin, HostAccessRef* access);  // 0: counted lock
  HostErr (*ReleasePlugin)(HostAccessRef access);  // 1
  HostErr (*GetPluginAccess)(HostPluginRef plugin, HostAccessRef* access);  // 2
  HostErr (*GetAccessCount)(HostAccessRef access, int32_t* count);  // 3: locks held
  HostErr (*CallPlugin)(HostAccessRef access, const char* caller, const char* selector,
                        void* message, HostErr* result);  // 4
  HostErr (*GetAccessPlugin)(HostAccessRef access, HostPluginRef* plugin);  // 5
  HostErr (*GetPlatformAccess)(HostAccessRef access, void** moduleHandle);  // 6
};
static_assert(sizeof(HostAccessSuite) == 7 * sizeof(void*));
static_assert(offsetof(HostAccessSuite, AcquirePlugin) == 0 * sizeof(void*));
static_assert(offsetof(HostAccessSuite, ReleasePlugin) == 1 * sizeof(void*));
static_assert(offsetof(HostAccessSuite, GetPluginAccess) == 2 * sizeof(void*));
static_assert(offsetof(HostAccessSuite, GetAccessCount) == 3 * sizeof(void*));
static_assert(offsetof(HostAccessSuite, CallPlugin) == 4 * sizeof(void*));
static_assert(offsetof(HostAccessSuite, GetAccessPlugin) == 5 * sizeof(void*));
static_assert(offsetof(HostAccessSuite, GetPlatformAccess) == 6 * sizeof(void*));

// "SP Plug-ins Suite" 6: the host's records of loaded plug-ins.
inline constexpr const char* kHostPluginsSuite = host::suite::kPlugIns;
inline constexpr int32_t kHostPluginsSuiteVersion = 6;
struct HostPluginsSuite {
  HostErr (*GetPluginName)(HostPluginRef plugin, const char** name);  // 0
  HostErr (*SetPluginName)(HostPluginRef plugin, const char* name);  // 1
  HostErr (*GetPluginFilePath)(HostPluginRef plugin, const char** path);  // 2
  HostErr (*FindPlugin)(const char* name, HostPluginRef* plugin);  // 3
  HostErr (*CountPlugins)(int32_t* count);  // 4
  HostErr (*GetNthPlugin)(int32_t n, HostPluginRef* plugin);  // 5
};
static_assert(sizeof(HostPluginsSuite) == 6 * sizeof(void*));
static_assert(offsetof(HostPluginsSuite, GetPluginName) == 0 * sizeof(void*));
static_assert(offsetof(HostPluginsSuite, SetPluginName) == 1 * sizeof(void*));
static_assert(offsetof(HostPluginsSuite, GetPluginFilePath) == 2 * sizeof(void*));
static_assert(offsetof(HostPluginsSuite, FindPlugin) == 3 * sizeof(void*));
static_assert(offsetof(HostPluginsSuite, CountPlugins) == 4 * sizeof(void*));
static_assert(offsetof(HostPluginsSuite, GetNthPlugin) == 5 * sizeof(void*));

// "SP Blocks Suite" 2: host memory blocks.
inline constexpr const char* kHostBlocksSuite = host::suite::kBlocks;
inline constexpr int32_t kHostBlocksSuiteVersion = 2;
struct HostBlocksSuite {
  HostErr (*AllocateBlock)(size_t size, void** block);  // 0
  HostErr (*FreeBlock)(void* block);  // 1
  HostErr (*ReallocateBlock)(void* block, size_t newSize, void** newBlock);  // 2
  HostErr (*GetBlockSize)(void* block, size_t* size);  // 3
};
static_assert(sizeof(HostBlocksSuite) == 4 * sizeof(void*));
static_assert(offsetof(HostBlocksSuite, AllocateBlock) == 0 * sizeof(void*));
static_assert(offsetof(HostBlocksSuite, FreeBlock) == 1 * sizeof(void*));
static_assert(offsetof(HostBlocksSuite, ReallocateBlock) == 2 * sizeof(void*));
static_assert(offsetof(HostBlocksSuite, GetBlockSize) == 3 * sizeof(void*));

// "SP Suites Suite" 2: lets a plug-in publish a suite for the others.
inline constexpr const char* kHostSuitesSuite = host::suite::kSuites;
inline constexpr int32_t kHostSuitesSuiteVersion = 2;
struct HostSuitesSuite {
  // list: null for the host's own list.
  HostErr (*AddSuite)(HostSuiteListRef list, HostPluginRef host, const char* name,
                      int32_t apiVersion, int32_t internalVersion, const void* procs,
                      HostSuiteRef* suite);  // 0
  HostErr (*AcquireSuite)(HostSuiteListRef list, const char* name, int32_t apiVersion,
                          int32_t internalVersion, const void** procs);  // 1
  HostErr (*ReleaseSuite)(HostSuiteListRef list, const char* name, int32_t apiVersion,
                          int32_t internalVersion);  // 2
  HostErr (*FindSuite)(HostSuiteListRef list, const char* name, int32_t apiVersion,
                       int32_t internalVersion, HostSuiteRef* suite);  // 3
  HostErr (*RemoveSuite)(HostSuiteListRef list, HostSuiteRef suite);  // 4
};
static_assert(sizeof(HostSuitesSuite) == 5 * sizeof(void*));
static_assert(offsetof(HostSuitesSuite, AddSuite) == 0 * sizeof(void*));
static_assert(offsetof(HostSuitesSuite, AcquireSuite) == 1 * sizeof(void*));
static_assert(offsetof(HostSuitesSuite, ReleaseSuite) == 2 * sizeof(void*));
static_assert(offsetof(HostSuitesSuite, FindSuite) == 3 * sizeof(void*));
static_assert(offsetof(HostSuitesSuite, RemoveSuite) == 4 * sizeof(void*));

// "AI Notifier Suite" 4: named notifiers broadcast by type.
inline constexpr const char* kHostNotifierSuite = host::suite::kNotifier;
inline constexpr int32_t kHostNotifierSuiteVersion = 4;
struct HostNotifierSuite {
  HostErr (*AddNotifier)(HostPluginRef self, const char* name, const char* type,
                         HostNotifierHandle* notifier);  // 0
  HostErr (*GetNotifierName)(HostNotifierHandle notifier, const char** name);  // 1
  HostErr (*GetNotifierType)(HostNotifierHandle notifier, const char** type);  // 2
  HostErr (*GetNotifierActive)(HostNotifierHandle notifier, HostBool* active);  // 3
  HostErr (*SetNotifierActive)(HostNotifierHandle notifier, HostBool active);  // 4
  HostErr (*GetNotifierPlugin)(HostNotifierHandle notifier, HostPluginRef* plugin);  // 5
  HostErr (*CountNotifiers)(int32_t* count);  // 6
  HostErr (*GetNthNotifier)(int32_t n, HostNotifierHandle* notifier);  // 7
  HostErr (*Notify)(const char* type, void* notifyData);  // 8
};
static_assert(sizeof(HostNotifierSuite) == 9 * sizeof(void*));
static_assert(offsetof(HostNotifierSuite, AddNotifier) == 0 * sizeof(void*));
static_assert(offsetof(HostNotifierSuite, GetNotifierName) == 1 * sizeof(void*));
static_assert(offsetof(HostNotifierSuite, GetNotifierType) == 2 * sizeof(void*));
static_assert(offsetof(HostNotifierSuite, GetNotifierActive) == 3 * sizeof(void*));
static_assert(offsetof(HostNotifierSuite, SetNotifierActive) == 4 * sizeof(void*));
static_assert(offsetof(HostNotifierSuite, GetNotifierPlugin) == 5 * sizeof(void*));
static_assert(offsetof(HostNotifierSuite, CountNotifiers) == 6 * sizeof(void*));
static_assert(offsetof(HostNotifierSuite, GetNthNotifier) == 7 * sizeof(void*));
static_assert(offsetof(HostNotifierSuite, Notify) == 8 * sizeof(void*));

// "AI Context Suite" 10: the host application context around plug-in work.
inline constexpr const char* kHostContextSuite = host::suite::kContext;
inline constexpr int32_t kHostContextSuiteVersion = 10;
struct HostContextSuite {
  HostErr (*GetPlatformAppWindow)(void** window);  // 0
  HostErr (*PushAppContext)(HostPluginRef plugin, HostAppContext* context);  // 1
  HostErr (*PopAppContext)(HostAppContext context);  // 2
};
static_assert(sizeof(HostContextSuite) == 3 * sizeof(void*));
static_assert(offsetof(HostContextSuite, GetPlatformAppWindow) == 0 * sizeof(void*));
static_assert(offsetof(HostContextSuite, PushAppContext) == 1 * sizeof(void*));
static_assert(offsetof(HostContextSuite, PopAppContext) == 2 * sizeof(void*));

// "AI File Path Suite" 7: host file-path objects.
struct HostUnicodeStringRec;
inline constexpr const char* kHostFilePathSuite = host::suite::kFilePath;
inline constexpr int32_t kHostFilePathSuiteVersion = 7;
struct HostFilePathSuite {
  HostErr (*NewFilePath)(const char* utf8Path, HostFilePath* path);  // 0
  HostErr (*DisposeFilePath)(HostFilePath path);  // 1
  HostErr (*CopyFilePath)(HostFilePath destination, HostFilePath source);  // 2
  // Full platform text of the path; len receives the length without terminator.
  HostErr (*GetFullPath)(HostFilePath path, char* buffer, size_t capacity, size_t* len);  // 3
  HostErr (*GetFullPathW)(HostFilePath path, char16_t* buffer, size_t capacity,
                          size_t* len);  // 4
  HostErr (*AddExtension)(HostFilePath path, const char* extension);  // 5
  HostErr (*AddComponent)(HostFilePath path, const char* component);  // 6
  HostErr (*IsEmpty)(HostFilePath path, HostBool* empty);  // 7
  HostErr (*Exists)(HostFilePath path, HostBool* exists, HostBool* isFolder);  // 8
  HostErr (*SetFromString)(HostFilePath path, const char* utf8Path);  // 9
  // The last component (file or folder name) and the folder around it, under the
  // buffer rules of GetFullPath.
  HostErr (*GetFileName)(HostFilePath path, char* buffer, size_t capacity, size_t* len);  // 10
  HostErr (*GetFileExtension)(HostFilePath path, char* buffer, size_t capacity,
                              size_t* len);  // 11: without '.'
  HostErr (*GetParent)(HostFilePath path, HostFilePath parent);  // 12
  HostErr (*RemoveComponent)(HostFilePath path);  // 13
  HostErr (*RemoveExtension)(HostFilePath path);  // 14
  HostErr (*Equal)(HostFilePath a, HostFilePath b, HostBool* equal);  // 15
  HostErr (*CreateFolder)(HostFilePath path, HostBool withParents);  // 16
  HostErr (*NewFromUTF16)(const char16_t* path, HostFilePath* out);  // 17
  // AddComponent with the text of a host Unicode string ("AI Unicode String Suite").
  HostErr (*AddComponentUnicode)(HostFilePath path, HostUnicodeStringRec* component);  // 18
};
static_assert(sizeof(HostFilePathSuite) == 19 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, NewFilePath) == 0 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, DisposeFilePath) == 1 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, CopyFilePath) == 2 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, GetFullPath) == 3 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, GetFullPathW) == 4 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, AddExtension) == 5 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, AddComponent) == 6 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, IsEmpty) == 7 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, Exists) == 8 * sizeof(void*));
static_assert(offsetof(HostFilePathSuite, SetFromString) == 9 * sizeof(void*));
