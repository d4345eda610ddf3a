// Basic types of the host application's plug-in interface: error codes, opaque
// references and the export marker of a module's entry point.
#pragma once

#include <cstddef>
#include <cstdint>

// Marks a function that a module exports to the host (all else stays hidden).
#ifdef _WIN32
#define QX_EXPORT extern "C" __declspec(dllexport)
#else
#define QX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using HostErr = int32_t;

// A four-character code: the first character in the most significant byte.
constexpr HostErr hostCode(const char (&c)[5]) {
  return static_cast<HostErr>((static_cast<uint32_t>(static_cast<unsigned char>(c[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(c[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(c[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(c[3])));
}

namespace hosterr {
inline constexpr HostErr kNoError = 0;
inline constexpr HostErr kOutOfMemory = hostCode("!MEM");
inline constexpr HostErr kBadParameter = hostCode("PARM");
inline constexpr HostErr kSuiteNotFound = hostCode("S!Fd");
inline constexpr HostErr kCantAcquire = hostCode("!Acq");
inline constexpr HostErr kUnimplemented = hostCode("UNIM");
inline constexpr HostErr kNotHandled = hostCode("!MSG");
inline constexpr HostErr kCantHappen = hostCode("CANT");
inline constexpr HostErr kNotFound = hostCode("!Fnd");
inline constexpr HostErr kCacheFreed = hostCode("pFls");
inline constexpr HostErr kNoConnection = hostCode("NCON");
inline constexpr HostErr kPending = hostCode("PEND");
inline constexpr HostErr kSuiteInUse = hostCode("Suse");
inline constexpr HostErr kFileError = hostCode("FILE");
}  // namespace hosterr

// Opaque references handed out by the host; a module never looks inside them.
struct HostPluginRec;
using HostPluginRef = HostPluginRec*;
struct HostAccessRec;
using HostAccessRef = HostAccessRec*;
struct HostSuiteListRec;
using HostSuiteListRef = HostSuiteListRec*;
struct HostSuiteRec;
using HostSuiteRef = HostSuiteRec*;
struct HostNotifierRec;
using HostNotifierHandle = HostNotifierRec*;
struct HostAppContextRec;
using HostAppContext = HostAppContextRec*;
struct HostFilePathRec;
using HostFilePath = HostFilePathRec*;

using HostBool = int32_t;  // 0 or 1 across the interface
